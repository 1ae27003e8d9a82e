/*
 * Tests decode_bmp on bitmaps that bmp_file builds from a BmpSpec, each decoded under kLimit.
 * Uncompressed, palette, bitfield and RLE layouts must come out as RGBA rows from top to bottom,
 * and skipped RLE pixels must be transparent. Bad or unsupported files must give exact error
 * messages. plain_png must rewrite a bitmap as a PNG.
 */
#include "image/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/plain_png.h"
#include "image/png_reader.h"

namespace lorp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 2^20 = 1,048,576. The 2000 by 1000 case, at 2,000,000 pixels, exceeds it.
constexpr std::uint64_t kLimit = 1 << 20;

// Little-endian, low byte first. Each cast keeps only the low eight bits.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A bitmap as a writer lays it out: file header, a `header`-byte info header
// (masks inside from 52 bytes on, after it at 40), colour table, pixels.
struct BmpSpec {
    std::uint32_t header = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top-down
    std::uint32_t bits = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks;  // red, green, blue[, alpha]
    Bytes palette;                     // blue, green, red, 0 per entry
    Bytes pixels;
};

Bytes bmp_file(const BmpSpec& spec) {
    Bytes info;
    // A 12-byte core header has 16-bit width and height and no compression, size or mask fields.
    if (spec.header == 12) {
        put32(info, 12);
        put16(info, static_cast<std::uint32_t>(spec.width));
        put16(info, static_cast<std::uint32_t>(spec.height));
        put16(info, 1);
        put16(info, spec.bits);
    } else {
        put32(info, spec.header);
        put32(info, static_cast<std::uint32_t>(spec.width));
        put32(info, static_cast<std::uint32_t>(spec.height));
        put16(info, 1);
        put16(info, spec.bits);
        put32(info, spec.compression);
        // The image-size field is taken from the pixel bytes given.
        put32(info, static_cast<std::uint32_t>(spec.pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, 0);
        put32(info, 0);
        // Masks are appended straight after the 40 fixed bytes. A 40-byte header therefore gets
        // them after it, while a header of 52 bytes or more contains them.
        for (std::uint32_t mask : spec.masks) {
            put32(info, mask);
        }
        // Pads up to the declared header size. When the masks already run past it, as with 40 plus
        // 12 bytes, nothing changes.
        info.resize(std::max<std::size_t>(info.size(), spec.header), 0);
    }
    // Pixel data start after the 14-byte file header, the info header and the colour table. This
    // offset is also written into the file header.
    const std::size_t pixels_at = 14 + info.size() + spec.palette.size();
    Bytes out = {'B', 'M'};
    put32(out, static_cast<std::uint32_t>(pixels_at + spec.pixels.size()));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(pixels_at));
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), spec.palette.begin(), spec.palette.end());
    out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
    return out;
}

// Black, white, red and blue as table entries.
const Bytes kPalette = {0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0};

constexpr std::uint8_t W = 255;

// In the first case, stored rows are BGR and bottom-up, each padded from 6 to 8 bytes. So the
// first stored pixel 1,2,3 becomes 3,2,1 in the second output row. In the 4-bit case, 0x23 selects
// red and blue, and index 15 in 0xF0 has no entry, so it becomes black.
TEST(BmpReader, DecodesEachPixelLayoutToRgbaRowsTopToBottom) {
    struct Case {
        const char* name;
        BmpSpec spec;  // header, width, height, bits, compression, masks, palette, pixels
        Bytes rgba;
    };
    const Bytes two_entries(kPalette.begin(), kPalette.begin() + 8);
    const Case cases[] = {
        {"24 bits, bottom-up, rows padded to four bytes",
         {40, 2, 2, 24, 0, {}, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}},
         {9, 8, 7, W, 12, 11, 10, W, 3, 2, 1, W, 6, 5, 4, W}},
        {"32 bits top-down: the fourth byte is not alpha",
         {40, 1, -2, 32, 0, {}, {}, {1, 2, 3, 0, 4, 5, 6, 0}},
         {3, 2, 1, W, 6, 5, 4, W}},
        {"1 bit through the table",
         {40, 3, 1, 1, 0, {}, two_entries, {0xA0, 0, 0, 0}},
         {W, W, W, W, 0, 0, 0, W, W, W, W, W}},
        {"4 bits, odd width; an index past the table is black",
         {40, 3, 1, 4, 0, {}, kPalette, {0x23, 0xF0, 0, 0}},
         {W, 0, 0, W, 0, 0, W, W, 0, 0, 0, W}},
        {"8 bits, with a core header's three-byte entries",
         {12, 2, 1, 8, 0, {}, {0, 0, 255, 255, 0, 0}, {1, 0, 0, 0}},
         {0, 0, W, W, W, 0, 0, W}},
        {"16 bits default 5-5-5",
         {40, 2, 1, 16, 0, {}, {}, {0x00, 0x7C, 0x1F, 0x00}},
         {W, 0, 0, W, 0, 0, W, W}},
        {"16 bits 5-6-5 masks after an info header",
         {40, 1, 1, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, {0xE0, 0x07, 0, 0}},
         {0, W, 0, W}},
        {"32 bits with alpha in a V5 header",
         {124, 1, 1, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}, {30, 20, 10, 128}},
         {10, 20, 30, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = decode_bmp(bmp_file(c.spec), kLimit);
        ASSERT_TRUE(frame.ok()) << display(frame.error());
        EXPECT_EQ(frame->width, static_cast<std::uint32_t>(c.spec.width));
        EXPECT_EQ(frame->height, static_cast<std::uint32_t>(std::abs(c.spec.height)));
        EXPECT_EQ(frame->samples, c.rgba);
    }
}

// Skipped pixels come out as 255,255,255 with alpha 0.
TEST(BmpReader, RunsPaintEncodedAndLiteralPixelsAndLeaveSkippedOnesTransparent) {
    const Bytes clear = {W, W, W, 0};
    const Bytes white = {W, W, W, W};
    const Bytes red = {W, 0, 0, W};
    const Bytes black = {0, 0, 0, W};
    const auto row = [](std::initializer_list<Bytes> pixels) {
        Bytes out;
        for (const Bytes& p : pixels) {
            out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    };
    // Bottom row: two red, end of line; top row: a skip of one, a literal
    // white, black, white (padded), end of bitmap.
    BmpSpec rle8{40, 4, 2, 8, 1, {}, kPalette, {}};
    // Read in order: a run of 2 of index 2, end of line, a delta of 1 right and 0 up, a literal of
    // 3 plus a pad byte to keep an even length, and end of bitmap.
    rle8.pixels = {2, 2, 0, 0, 0, 2, 1, 0, 0, 3, 1, 0, 1, 0, 0, 1};
    auto frame = decode_bmp(bmp_file(rle8), kLimit);
    ASSERT_TRUE(frame.ok()) << display(frame.error());
    // The file is bottom-up, so the row written second comes first in the output.
    Bytes expected = row({clear, white, black, white});
    const Bytes bottom = row({red, red, clear, clear});
    expected.insert(expected.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(frame->samples, expected);

    // Four bits: a run alternates its two nibbles; a literal of three.
    BmpSpec rle4{40, 6, 1, 4, 2, {}, kPalette, {}};
    // Here 3,0x12 paints indices 1,2,1. The literal 0,3 takes the nibbles 2,0,1 from two bytes,
    // followed by end of bitmap.
    rle4.pixels = {3, 0x12, 0, 3, 0x20, 0x10, 0, 1};
    frame = decode_bmp(bmp_file(rle4), kLimit);
    ASSERT_TRUE(frame.ok()) << display(frame.error());
    EXPECT_EQ(frame->samples, row({white, red, white, red, black, white}));
}

TEST(BmpReader, RefusesBadFiles) {
    const BmpSpec good{40, 2, 2, 24, 0, {}, {}, Bytes(16, 0)};
    const auto spoiled = [&](auto edit) {
        BmpSpec spec = good;
        edit(spec);
        return bmp_file(spec);
    };
    // 30 bytes keep the 14-byte file header and only 16 bytes of the info header.
    Bytes cut_header = bmp_file(good);
    cut_header.resize(30);
    Bytes cut_pixels = bmp_file(good);
    cut_pixels.resize(cut_pixels.size() - 6);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"a header cut short", cut_header, "BMP decode error: file cut short"},
        {"pixels cut short", cut_pixels, "BMP decode error: pixel data cut short"},
        {"an unknown header", spoiled([](BmpSpec& s) { s.header = 20; }),
         "BMP decode error: unknown header"},
        {"no width", spoiled([](BmpSpec& s) { s.width = 0; }), "BMP decode error: bad size"},
        {"2 bits a pixel", spoiled([](BmpSpec& s) { s.bits = 2; }),
         "BMP decode error: unsupported bits per pixel"},
        {"RLE8 on 24 bits", spoiled([](BmpSpec& s) { s.compression = 1; }),
         "BMP decode error: unsupported bits per pixel"},
        {"embedded JPEG", spoiled([](BmpSpec& s) { s.compression = 4; }),
         "BMP decode error: unsupported compression"},
        {"a literal run past the end", spoiled([](BmpSpec& s) {
             s.bits = 8;
             s.compression = 1;
             // A literal of 8 indices with only two bytes behind it.
             s.pixels = {0, 8, 1, 2};
         }),
         "BMP decode error: pixel data cut short"},
        {"more pixels than the limit", spoiled([](BmpSpec& s) {
             s.width = 2000;
             // Only 16 pixel bytes exist, so this expects the size limit to be reported rather
             // than the short data.
             s.height = -1000;
         }),
         "BMP image too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = decode_bmp(c.bytes, kLimit);
        ASSERT_FALSE(frame.ok());
        EXPECT_EQ(display(frame.error()), c.message);
    }
}

TEST(BmpReader, PlainPngRewritesBitmaps) {
    const Bytes bmp = bmp_file({40, 1, 1, 24, 0, {}, {}, {1, 2, 3, 0}});
    auto plain = plain_png(bmp, kLimit);
    // plain_png must both succeed and produce a PNG for a bitmap input.
    ASSERT_TRUE(plain.ok() && *plain);
    auto frame = decode_png_frame(**plain);
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame->channels, 3);
    // The BGR bytes 1,2,3 come back as RGB 3,2,1, with no alpha channel.
    EXPECT_EQ(frame->samples, (Bytes{3, 2, 1}));
}

}  // namespace
}  // namespace lorp
