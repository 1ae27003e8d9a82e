/*
 * Decodes a TIFF held in memory into an RgbaFrame through libtiff's client-open interface. An
 * Input is the handle passed to every callback: read_input and seek_input move its cursor over the
 * span, input_size reports its length, and the write, close and map callbacks do nothing, so
 * libtiff only reads. keep_complaint stores libtiff's first error message in that same Input, and
 * tiff_error turns it into the returned error. decode_tiff opens the file, checks the pixel count
 * against the limit, reads the first image top-left first into a packed 32-bit raster, then splits
 * each word into four bytes.
 */
#include "image/tiff_reader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace lorp {

namespace {

// The file in memory and where libtiff reads, with its first complaint.
struct Input {
    std::span<const std::uint8_t> bytes;
    // Cursor into `bytes`; seek_input may put it past the end, and read_input then returns 0.
    toff_t at = 0;
    // Only the first error is kept, so the message names the failure that started the trouble.
    std::string complaint;
};

// Copies up to `wanted` bytes from the cursor and advances it. Returns 0 for a non-positive
// request or at the end, which libtiff reads as end of data. Example: 10 bytes, at 8, wanted 5:
// copies 2 and at becomes 10.
tmsize_t read_input(thandle_t handle, void* out, tmsize_t wanted) {
    auto* input = static_cast<Input*>(handle);
    if (wanted <= 0 || input->at >= input->bytes.size()) {
        return 0;
    }
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(wanted), input->bytes.size() - input->at);
    std::memcpy(out, input->bytes.data() + input->at, n);
    input->at += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t write_nothing(thandle_t, void*, tmsize_t) {
    return 0;
}

// Any whence other than SEEK_CUR or SEEK_END leaves base at 0, so it acts as SEEK_SET. Returns the
// new cursor position.
toff_t seek_input(thandle_t handle, toff_t offset, int whence) {
    auto* input = static_cast<Input*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) {
        base = input->at;
    } else if (whence == SEEK_END) {
        base = input->bytes.size();
    }
    input->at = base + offset;
    return input->at;
}

int close_nothing(thandle_t) {
    return 0;
}

toff_t input_size(thandle_t handle) {
    return static_cast<Input*>(handle)->bytes.size();
}

int map_nothing(thandle_t, void**, toff_t*) {
    return 0;
}

void unmap_nothing(thandle_t, void*, toff_t) {}

// Returning 1 marks the message as handled, so libtiff does not pass it on. Messages longer than
// 255 characters are cut to fit the buffer.
int keep_complaint(TIFF*, void* user, const char*, const char* format, va_list args) {
    auto* input = static_cast<Input*>(user);
    if (input != nullptr && input->complaint.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        input->complaint = text;
    }
    return 1;
}

int ignore_warning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// Lets the unique_ptr close the TIFF on every return path.
struct CloseTiff {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Example: complaint "X" gives "TIFF decode error: X"; with no complaint the message is just "TIFF
// decode error".
ConversionError tiff_error(const Input& input) {
    std::string message = "TIFF decode error";
    if (!input.complaint.empty()) {
        message += ": ";
        message += input.complaint;
    }
    return ConversionError::generic(std::move(message));
}

}  // namespace

// "II" is little-endian and "MM" big-endian, each followed by 42 in its own byte order. Fewer than
// 4 bytes gives false.
bool is_tiff(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && (std::memcmp(bytes.data(), "II*\0", 4) == 0 ||
                                 std::memcmp(bytes.data(), "MM\0*", 4) == 0);
}

Result<RgbaFrame> decode_tiff(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    Input input;
    input.bytes = bytes;
    // Complaints go to this read's own handlers, never to stderr.
    std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                             TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keep_complaint, &input);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignore_warning, &input);
    // The "m" in the mode keeps libtiff from memory-mapping the file, which map_nothing could not
    // provide anyway.
    std::unique_ptr<TIFF, CloseTiff> tiff(
        TIFFClientOpenExt("image", "rm", &input, read_input, write_nothing, seek_input,
                          close_nothing, input_size, map_nothing, unmap_nothing, options.get()));
    if (!tiff) {
        return tiff_error(input);
    }
    // Both start at 0, so a missing tag leaves 0 and the size check below rejects the file.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    // The product is 64-bit, so 65536 by 65536 does not overflow before the comparison.
    const std::uint64_t pixels = std::uint64_t{width} * height;
    if (pixels == 0 || pixels > max_pixels) {
        return ConversionError::generic("TIFF image too large");
    }
    // One packed 32-bit word per pixel; TIFFGetR, TIFFGetG, TIFFGetB and TIFFGetA pull the
    // channels out below.
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(pixels));
    if (TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT,
                                  0) == 0) {
        return tiff_error(input);
    }
    RgbaFrame frame;
    frame.width = width;
    frame.height = height;
    frame.samples.resize(raster.size() * 4);
    // Pixel i takes bytes 4i to 4i+3, in R, G, B, A order.
    for (std::size_t i = 0; i < raster.size(); ++i) {
        frame.samples[i * 4] = static_cast<std::uint8_t>(TIFFGetR(raster[i]));
        frame.samples[i * 4 + 1] = static_cast<std::uint8_t>(TIFFGetG(raster[i]));
        frame.samples[i * 4 + 2] = static_cast<std::uint8_t>(TIFFGetB(raster[i]));
        frame.samples[i * 4 + 3] = static_cast<std::uint8_t>(TIFFGetA(raster[i]));
    }
    return frame;
}

}  // namespace lorp
