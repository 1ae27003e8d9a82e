/*
 * Decides whether an image must be re-encoded as a plain 8-bit PNG, and does the re-encoding.
 * needs_plain_png always selects GIF, TIFF and BMP, and selects PNG only when its depth is not 8
 * bits or it uses a palette. plain_png decodes the image with the matching reader into an RGBA
 * frame. encode_png then writes it out with libpng's simplified API, dropping alpha when every
 * pixel is opaque.
 */
#include "image/plain_png.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "image/bmp_reader.h"
#include "image/gif_reader.h"
#include "image/image_probe.h"
#include "image/png_reader.h"
#include "image/rgba_frame.h"
#include "image/tiff_reader.h"

namespace lorp {

namespace {

bool is_png(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

Result<std::vector<std::uint8_t>> encode_png(RgbaFrame& frame) {
    bool opaque = true;
    // Stops at the first alpha below 255; an empty frame counts as opaque.
    for (std::size_t i = 3; i < frame.samples.size() && opaque; i += 4) {
        opaque = frame.samples[i] == 255;
    }
    if (opaque) {
        // Three samples a pixel; the alpha of each is dropped in place.
        std::size_t out = 0;
        // Compacting in place works because writing never overtakes reading: pixel n's three
        // samples are read from 4n and written to 3n.
        for (std::size_t in = 0; in < frame.samples.size(); in += 4) {
            frame.samples[out++] = frame.samples[in];
            frame.samples[out++] = frame.samples[in + 1];
            frame.samples[out++] = frame.samples[in + 2];
        }
        frame.samples.resize(out);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = frame.width;
    image.height = frame.height;
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the encoded size. A row stride of 0 lets libpng
    // derive the stride from the width and format.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, frame.samples.data(), 0, nullptr) ==
        0) {
        return ConversionError::generic(std::string("PNG encode error: ") + image.message);
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, frame.samples.data(), 0, nullptr) ==
        0) {
        return ConversionError::generic(std::string("PNG encode error: ") + image.message);
    }
    // The second write can use less than the reported size, so the buffer is trimmed to what was
    // written.
    out.resize(size);
    return out;
}

}  // namespace

bool needs_plain_png(std::span<const std::uint8_t> bytes) {
    if (is_gif(bytes) || is_tiff(bytes) || is_bmp(bytes)) {
        return true;
    }
    if (!is_png(bytes)) {
        return false;
    }
    Result<ImageHeader> header = read_image_header(bytes);
    if (header.ok()) {
        // A PNG that reads cleanly needs rewriting only when its samples are not 8 bits.
        return header->bits_per_component != 8;
    }
    // Palette PNGs fail the header read with exactly this message, which marks them for rewriting.
    // Any other failure is left for the probe to report.
    return display(header.error()) == "Indexed PNG images are not supported";
}

Result<std::optional<std::vector<std::uint8_t>>> plain_png(std::span<const std::uint8_t> bytes,
                                                           std::uint64_t max_pixels) {
    using Rewritten = std::optional<std::vector<std::uint8_t>>;
    if (!needs_plain_png(bytes)) {
        return Rewritten();
    }
    Result<RgbaFrame> frame = [&]() -> Result<RgbaFrame> {
        if (is_gif(bytes)) {
            return decode_gif(bytes, max_pixels);
        }
        if (is_tiff(bytes)) {
            return decode_tiff(bytes, max_pixels);
        }
        if (is_bmp(bytes)) {
            return decode_bmp(bytes, max_pixels);
        }
        // Only PNGs reach this point, since needs_plain_png accepted nothing else.
        return decode_png_rgba(bytes, max_pixels);
    }();
    if (!frame) {
        return std::move(frame).error();
    }
    Result<std::vector<std::uint8_t>> png = encode_png(*frame);
    if (!png) {
        return std::move(png).error();
    }
    return Rewritten(std::move(png).value());
}

}  // namespace lorp
