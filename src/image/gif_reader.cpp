/*
 * Decodes the first frame of a GIF through giflib into an RGBA frame the size of the logical
 * screen. giflib pulls its input through read_input from an Input span that shrinks as bytes are
 * consumed. The unique_ptr with CloseGif closes the file on every return path. decode_gif checks
 * the screen size and reads the whole file. It then picks the first image's colour table and
 * transparent index and copies the on-screen pixels over a transparent white background.
 */
#include "image/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace lorp {

namespace {

// The unread rest of the file, for giflib's read callback.
struct Input {
    std::span<const std::uint8_t> rest;
};

// Copies up to wanted bytes and returns how many were copied. A negative request reads nothing,
// and near the end of the data it returns fewer bytes than asked.
int read_input(GifFileType* file, GifByteType* out, int wanted) {
    auto* input = static_cast<Input*>(file->UserData);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)), input->rest.size());
    std::memcpy(out, input->rest.data(), n);
    input->rest = input->rest.subspan(n);
    return static_cast<int>(n);
}

struct CloseGif {
    void operator()(GifFileType* file) const {
        int error = 0;
        DGifCloseFile(file, &error);
    }
};

// A fallback text covers codes for which GifErrorString gives no message.
ConversionError gif_error(int code) {
    const char* message = GifErrorString(code);
    return ConversionError::generic(std::string("GIF decode error: ") +
                                    (message != nullptr ? message : "unknown error"));
}

}  // namespace

bool is_gif(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                                 std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

Result<RgbaFrame> decode_gif(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    Input input{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, CloseGif> file(DGifOpen(&input, read_input, &error));
    if (!file) {
        return gif_error(error);
    }
    // The screen's size is checked before giflib allocates the frames.
    const std::uint64_t screen_pixels =
        std::uint64_t(std::max(file->SWidth, 0)) * std::uint64_t(std::max(file->SHeight, 0));
    // A zero-sized screen is refused too, since there would be nothing to paint.
    if (screen_pixels == 0 || screen_pixels > max_pixels) {
        return ConversionError::generic("GIF image too large");
    }
    if (DGifSlurp(file.get()) != GIF_OK) {
        return gif_error(file->Error);
    }
    if (file->ImageCount < 1) {
        return ConversionError::generic("GIF decode error: no image in the file");
    }
    const SavedImage& image = file->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    // A frame's own colour table takes precedence over the screen's global one.
    const ColorMapObject* colors = desc.ColorMap != nullptr ? desc.ColorMap : file->SColorMap;
    if (colors == nullptr) {
        return ConversionError::generic("GIF decode error: no colour table");
    }
    GraphicsControlBlock control{};
    // Preset so that a frame without a control block keeps no transparent index.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(file.get(), 0, &control);

    RgbaFrame frame;
    frame.width = static_cast<std::uint32_t>(file->SWidth);
    frame.height = static_cast<std::uint32_t>(file->SHeight);
    // The screen starts transparent white; the frame is painted where it lies.
    frame.samples.assign(static_cast<std::size_t>(screen_pixels) * 4, 0);
    for (std::size_t i = 0; i < frame.samples.size(); i += 4) {
        frame.samples[i] = frame.samples[i + 1] = frame.samples[i + 2] = 255;
    }
    const int rows = std::max(desc.Height, 0);
    const int columns = std::max(desc.Width, 0);
    for (int r = 0; r < rows; ++r) {
        // The frame's Left and Top may place rows and columns off the screen; those pixels are
        // skipped rather than written.
        const std::int64_t y = std::int64_t{desc.Top} + r;
        if (y < 0 || y >= file->SHeight) {
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const std::int64_t x = std::int64_t{desc.Left} + c;
            if (x < 0 || x >= file->SWidth) {
                continue;
            }
            const int index = image.RasterBits[static_cast<std::size_t>(r) * columns + c];
            // Transparent pixels and indices past the end of the table leave the background
            // showing.
            if (index == control.TransparentColor || index >= colors->ColorCount) {
                continue;
            }
            const GifColorType& color = colors->Colors[index];
            std::uint8_t* out = &frame.samples[(static_cast<std::size_t>(y) * frame.width + x) * 4];
            out[0] = color.Red;
            out[1] = color.Green;
            out[2] = color.Blue;
            out[3] = 255;
        }
    }
    return frame;
}

}  // namespace lorp
