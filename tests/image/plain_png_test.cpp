/*
 * Checks plain_png, which rewrites GIF, TIFF, palette PNG and 16-bit PNG input as a plain PNG and
 * leaves 8-bit PNG, JPEG and unknown bytes alone. The inputs are built in memory with giflib,
 * libtiff and the shared PNG and JPEG fixtures. Each rewritten result goes through rewritten,
 * which decodes it back with decode_png_frame, so the tests compare width, height, channel count
 * and raw samples. Inputs that cannot be read are checked only by the start of their error
 * message.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/plain_png.h"
#include "image/png_reader.h"
#include "image_fixtures.h"

namespace lorp {
namespace {

using image_test::Bytes;

// Size limit handed to every plain_png call here, 1,048,576. The 2000 by 1000 GIF screen below has
// 2,000,000 pixels, so it is over this limit however many bytes each pixel takes.
constexpr std::uint64_t kLimit = 1 << 20;

// Output callback for EGifOpen. It appends each chunk giflib emits to the Bytes passed as user
// data and returns the full length, which giflib reads as every byte written.
int append_gif(GifFileType* file, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(file->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// A screen of `screen_w` by `screen_h` holding one frame of `w` by `h` at
// (left, top), with colours red, green, blue and white and index 3 transparent
// when `transparent`.
Bytes gif_file(int screen_w, int screen_h, int left, int top, int w, int h,
               const std::vector<GifPixelType>& pixels, bool transparent) {
    Bytes out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, append_gif, &error);
    GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // GIF89 is needed for the graphics control extension that carries the transparent index.
    EGifSetGifVersion(file, true);
    // Colour resolution 2 and background index 0. Even so, screen pixels the frame leaves
    // uncovered come back as transparent white in the first test, not as red.
    EGifPutScreenDesc(file, screen_w, screen_h, 2, 0, map);
    if (transparent) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        // Index 3, white in the map, becomes the transparent index.
        control.TransparentColor = 3;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    }
    // No local colour map, so the four-colour global map applies. The image is not interlaced, so
    // rows go out top to bottom.
    EGifPutImageDesc(file, left, top, w, h, false, nullptr);
    std::vector<GifPixelType> row;
    for (int r = 0; r < h; ++r) {
        // pixels is row-major with w entries per row. Each row is copied into a mutable buffer
        // because EGifPutLine takes a non-const pointer.
        row.assign(pixels.begin() + r * w, pixels.begin() + (r + 1) * w);
        EGifPutLine(file, row.data(), w);
    }
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return out;
}

// A 2 by 1 RGB TIFF, written through a file as libtiff writes.
Bytes tiff_file() {
    // One file per test and process: ctest runs this binary's tests side by side.
    const std::string path = testing::TempDir() + "lorp_plain_png_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(getpid()) + ".tif";
    // libtiff writes to a path, so the image goes to a temporary file. It is read back whole and
    // the file is then removed.
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Two pixels, (10, 20, 30) and (200, 150, 100), LZW-compressed. The opaque test expects
    // exactly these samples back.
    std::uint8_t row[6] = {10, 20, 30, 200, 150, 100};
    TIFFWriteScanline(tiff, row, 0, 0);
    TIFFClose(tiff);
    std::ifstream in(path, std::ios::binary);
    Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return out;
}

// What plain_png made, decoded back.
PngFrame rewritten(const Bytes& bytes) {
    auto plain = plain_png(bytes, kLimit);
    EXPECT_TRUE(plain.ok()) << (plain.ok() ? "" : display(plain.error()));
    // An ok result holding nothing means plain_png left the input as it was. Callers of this
    // helper count that as a failure.
    if (!plain.ok() || !*plain) {
        ADD_FAILURE() << "nothing rewritten";
        return {};
    }
    auto frame = decode_png_frame(**plain);
    EXPECT_TRUE(frame.ok());
    // Returning an empty frame on failure makes the caller's comparisons fail instead of touching
    // an absent value.
    return frame.ok() ? *frame : PngFrame{};
}

TEST(PlainPng, GifFrameLandsOnItsScreenWithTransparencyAsAlpha) {
    // A 2x2 frame at (1, 0) of a 3x2 screen; index 3 is transparent.
    const PngFrame frame = rewritten(gif_file(3, 2, 1, 0, 2, 2, {0, 1, 2, 3}, true));
    EXPECT_EQ(frame.width, 3u);
    EXPECT_EQ(frame.height, 2u);
    ASSERT_EQ(frame.channels, 4);
    // RGBA row by row. Column 0 lies outside the frame. Indices 0, 1 and 2 map to red, green and
    // blue, and index 3 keeps its white colour with alpha 0.
    const Bytes expected = {
        255, 255, 255, 0, 255, 0, 0,   255, 0,   255, 0,   255,  // screen, red, green
        255, 255, 255, 0, 0,   0, 255, 255, 255, 255, 255, 0,    // screen, blue, transparent
    };
    EXPECT_EQ(frame.samples, expected);
}

TEST(PlainPng, OpaquePicturesBecomeRgb) {
    // Without a transparent index there is no alpha, so indices 2 and 3 give blue and white as
    // three-channel samples.
    const PngFrame gif = rewritten(gif_file(2, 1, 0, 0, 2, 1, {2, 3}, false));
    EXPECT_EQ(gif.channels, 3);
    EXPECT_EQ(gif.samples, (Bytes{0, 0, 255, 255, 255, 255}));

    const PngFrame tiff = rewritten(tiff_file());
    EXPECT_EQ(tiff.channels, 3);
    EXPECT_EQ(tiff.samples, (Bytes{10, 20, 30, 200, 150, 100}));

    // A palette PNG: a 1-bit row of black and white.
    image_test::PngSpec palette;
    palette.width = 2;
    palette.color_type = PNG_COLOR_TYPE_PALETTE;
    palette.bit_depth = 1;
    // 0x40 is binary 01000000, so the first two 1-bit pixels are indices 0 and 1. They come out as
    // black and white.
    palette.rows = {0x40};
    const PngFrame indexed = rewritten(image_test::png_file(palette));
    EXPECT_EQ(indexed.channels, 3);
    EXPECT_EQ(indexed.samples, (Bytes{0, 0, 0, 255, 255, 255}));

    // 16-bit gray: the high bytes.
    image_test::PngSpec deep;
    deep.color_type = PNG_COLOR_TYPE_GRAY;
    deep.bit_depth = 16;
    // One 16-bit pixel, 0x8001. Only its high byte 0x80 is kept, copied to all three channels.
    deep.rows = {0x80, 0x01};
    const PngFrame gray = rewritten(image_test::png_file(deep));
    EXPECT_EQ(gray.channels, 3);
    EXPECT_EQ(gray.samples, (Bytes{0x80, 0x80, 0x80}));
}

TEST(PlainPng, LeavesWhatTheRenderersTakeAndReportsWhatItCannotRead) {
    image_test::PngSpec rgb;
    rgb.rows = {1, 2, 3};
    // A plain RGB PNG, an RGB JPEG and bytes of no image format all come back ok and empty,
    // because there is nothing to rewrite.
    for (const Bytes& fine :
         {image_test::png_file(rgb), image_test::jpeg_file(2, 2, 3, JCS_RGB, JCS_RGB, 128),
          Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}}) {
        auto plain = plain_png(fine, kLimit);
        ASSERT_TRUE(plain.ok());
        EXPECT_FALSE(*plain);
    }

    struct Case {
        const char* name;
        Bytes bytes;
        std::string message_start;
    };
    Bytes cut = gif_file(2, 1, 0, 0, 2, 1, {0, 1}, false);
    // Cut to 16 bytes, well short of the image data, so decoding must fail.
    cut.resize(16);
    Bytes bad_tiff = tiff_file();
    // Cut to the first 12 bytes so the TIFF cannot be decoded.
    bad_tiff.resize(12);
    const Case cases[] = {
        {"a GIF cut short", cut, "GIF decode error: "},
        {"a GIF screen past the limit", gif_file(2000, 1000, 0, 0, 1, 1, {0}, false),
         "GIF image too large"},
        {"a TIFF cut short", bad_tiff, "TIFF decode error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plain = plain_png(c.bytes, kLimit);
        ASSERT_FALSE(plain.ok());
        // rfind at position 0 matches only at the start, so this checks that the message begins
        // with message_start. The full text is printed when it does not.
        EXPECT_EQ(display(plain.error()).rfind(c.message_start, 0), 0u) << display(plain.error());
    }
}

}  // namespace
}  // namespace lorp
