/*
 * Decodes a Windows bitmap into an RGBA frame. read_layout parses the file and bitmap headers into
 * a Layout (size, row order, depth, compression, palette or channel masks) and rejects
 * combinations it does not handle. decode_bmp then checks the pixel count and fills the frame with
 * its starting colour. It hands a Painter to decode_rows for uncompressed data or to decode_runs
 * for RLE8/RLE4. The Painter turns stored row order into top-down frame rows and drops writes that
 * fall outside the picture.
 */
#include "image/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace lorp {

namespace {

// These are the values stored in the info header's compression field; read_layout's switch refuses
// any other value.
enum class Compression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    Bitfields = 3,
    AlphaBitfields = 6,
};

// Sizes in bytes: the file header, the 12-byte core header, and the 40-byte info header that
// longer headers extend.
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kCoreHeader = 12;
constexpr std::size_t kInfoHeader = 40;

// Little-endian, so bytes 0x36 0x04 give 0x0436. Callers check bounds before reading.
std::uint32_t u16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8;
}

std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return u16(bytes, at) | u16(bytes, at + 2) << 16;
}

ConversionError bmp_error(const char* what) {
    return ConversionError::generic(std::string("BMP decode error: ") + what);
}

// One colour of a direct pixel: where its bits lie, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;  // the largest value the bits hold

    // shift is the mask's lowest set bit and top is the mask moved down to bit 0, so mask 0x7C00
    // gives shift 10 and top 31. A zero mask leaves top at 0, which marks the channel absent.
    static Channel of(std::uint32_t mask) {
        Channel c;
        if (mask != 0) {
            c.mask = mask;
            c.shift = std::countr_zero(mask);
            c.top = mask >> c.shift;
        }
        return c;
    }

    // Scales the field to 0..255 with rounding. With top 31, a value of 16 gives (16*255+15)/31 =
    // 132 and 31 gives 255. A channel with no mask returns absent, so a missing alpha can read as
    // opaque.
    std::uint8_t get(std::uint32_t pixel, std::uint8_t absent) const {
        if (top == 0) {
            return absent;
        }
        const std::uint64_t value = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
    }
};

// What the headers say about the pixels.
struct Layout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool top_down = false;
    std::uint32_t bits = 0;
    Compression compression = Compression::Rgb;
    std::size_t pixels_at = 0;
    std::array<std::array<std::uint8_t, 3>, 256> palette{};  // entries past the table stay black
    std::array<Channel, 4> channels;                         // red, green, blue, alpha
};

Result<Layout> read_layout(std::span<const std::uint8_t> bytes) {
    // The file header and the four-byte size field of the bitmap header must both be present
    // before either is read.
    if (bytes.size() < kFileHeader + 4) {
        return bmp_error("file cut short");
    }
    Layout layout;
    layout.pixels_at = u32(bytes, 10);
    const std::size_t header = u32(bytes, kFileHeader);
    // Only the 12-byte core header or a header of 40 bytes or more is accepted; sizes in between
    // are refused.
    if (header != kCoreHeader && header < kInfoHeader) {
        return bmp_error("unknown header");
    }
    // After this check, every field inside the declared header lies within the bytes.
    if (header > bytes.size() - kFileHeader) {
        return bmp_error("file cut short");
    }
    const std::size_t at = kFileHeader;
    std::size_t table_at = at + header;
    // Palette entries are four bytes (blue, green, red, unused) after an info header and three
    // after a core header.
    std::size_t entry = 4;
    std::uint32_t colors_used = 0;
    if (header == kCoreHeader) {
        layout.width = u16(bytes, at + 4);
        layout.height = u16(bytes, at + 6);
        layout.bits = u16(bytes, at + 10);
        entry = 3;
    } else {
        // The info header's fields are signed; a negative height means rows are stored top-down.
        const auto width = static_cast<std::int32_t>(u32(bytes, at + 4));
        const auto height = static_cast<std::int32_t>(u32(bytes, at + 8));
        // INT32_MIN is refused because negating it would overflow.
        if (width <= 0 || height == 0 || height == INT32_MIN) {
            return bmp_error("bad size");
        }
        layout.width = static_cast<std::uint32_t>(width);
        layout.top_down = height < 0;
        layout.height = static_cast<std::uint32_t>(height < 0 ? -height : height);
        layout.bits = u16(bytes, at + 14);
        layout.compression = static_cast<Compression>(u32(bytes, at + 16));
        colors_used = u32(bytes, at + 32);
    }
    // The core header's unsigned 16-bit fields can still be zero.
    if (layout.width == 0 || layout.height == 0) {
        return bmp_error("bad size");
    }

    const std::uint32_t bits = layout.bits;
    switch (layout.compression) {
        case Compression::Rgb:
            if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                return bmp_error("unsupported bits per pixel");
            }
            break;
        case Compression::Rle8:
        case Compression::Rle4:
            if (bits != (layout.compression == Compression::Rle8 ? 8u : 4u)) {
                return bmp_error("unsupported bits per pixel");
            }
            break;
        case Compression::Bitfields:
        case Compression::AlphaBitfields:
            if (bits != 16 && bits != 32) {
                return bmp_error("unsupported bits per pixel");
            }
            break;
        default:
            return bmp_error("unsupported compression");
    }

    // Direct pixels get default masks: 8 bits per channel for 24 and 32 bits, 5 bits each for 16
    // bits. No alpha mask is set, so every pixel reads as opaque.
    if (bits > 8) {
        std::array<std::uint32_t, 4> masks = {0xFF0000, 0xFF00, 0xFF, 0};
        if (bits == 16) {
            masks = {0x7C00, 0x3E0, 0x1F, 0};
        }
        if (layout.compression == Compression::Bitfields ||
            layout.compression == Compression::AlphaBitfields) {
            // Later headers hold the masks; after an info header they follow it.
            const std::size_t count = layout.compression == Compression::AlphaBitfields ? 4 : 3;
            const std::size_t masks_at = at + kInfoHeader;
            if (header == kInfoHeader) {
                // With a bare info header the masks follow it, so the colour table starts after
                // them.
                table_at += 4 * count;
            }
            if (masks_at + 4 * count > bytes.size()) {
                return bmp_error("file cut short");
            }
            for (std::size_t i = 0; i < 4; ++i) {
                // The alpha mask is also read for plain bit fields when the header is 56 bytes or
                // longer and therefore contains it.
                const bool read = i < count || header >= kInfoHeader + 16;
                masks[i] = read ? u32(bytes, masks_at + 4 * i) : 0;
            }
        }
        for (std::size_t i = 0; i < 4; ++i) {
            layout.channels[i] = Channel::of(masks[i]);
        }
    } else {
        // The palette takes colors_used entries, capped at 2^bits and then limited to whole
        // entries between the table's start and the pixel data or file end. For example, with 8
        // bits, no colors_used, pixels at 1078 and the table at 54: (1078 - 54) / 4 = 256 entries.
        const std::size_t full = std::size_t{1} << bits;
        std::size_t count = colors_used != 0 ? std::min<std::size_t>(colors_used, full) : full;
        const std::size_t table_end = std::min(bytes.size(), std::max(layout.pixels_at, table_at));
        count = std::min(count, table_end > table_at ? (table_end - table_at) / entry : 0);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* bgr = &bytes[table_at + i * entry];
            // Entries are stored as blue, green, red and kept as red, green, blue.
            layout.palette[i] = {bgr[2], bgr[1], bgr[0]};
        }
    }
    return layout;
}

// Writes pixels into the frame by stored row, which runs bottom-up unless the
// header says otherwise; pixels outside the picture are dropped.
class Painter {
public:
    Painter(const Layout& layout, RgbaFrame& frame) : layout_(layout), frame_(frame) {}

    // row is the stored row index. Any x or row at or past the frame's width or height is ignored,
    // which also absorbs run-length deltas that move off the picture.
    void put(std::uint64_t x, std::uint64_t row, std::uint8_t red, std::uint8_t green,
             std::uint8_t blue, std::uint8_t alpha) {
        if (x >= frame_.width || row >= frame_.height) {
            return;
        }
        // Bottom-up files store the picture's last row first, so stored row 0 lands on frame row
        // height - 1.
        const std::uint64_t y = layout_.top_down ? row : frame_.height - 1 - row;
        std::uint8_t* out = &frame_.samples[(y * frame_.width + x) * 4];
        out[0] = red;
        out[1] = green;
        out[2] = blue;
        out[3] = alpha;
    }

    void put_index(std::uint64_t x, std::uint64_t row, std::uint32_t index) {
        // Masking to 8 bits keeps the index inside the 256-entry palette; entries never read from
        // the file stay black.
        const auto& color = layout_.palette[index & 0xFF];
        put(x, row, color[0], color[1], color[2], 255);
    }

private:
    const Layout& layout_;
    RgbaFrame& frame_;
};

Status decode_rows(std::span<const std::uint8_t> bytes, const Layout& layout, Painter& painter) {
    // Each stored row is padded to a multiple of four bytes. For example, 3 pixels at 24 bits are
    // 72 bits, or 9 bytes of data, with a stride of 12.
    const std::uint64_t row_bits = std::uint64_t{layout.width} * layout.bits;
    const std::uint64_t stride = (row_bits + 31) / 32 * 4;
    // The last row's padding may be missing.
    const std::uint64_t needed = stride * (layout.height - 1) + (row_bits + 7) / 8;
    // The subtraction runs only after pixels_at is known to be within the bytes, so it cannot
    // wrap.
    if (layout.pixels_at > bytes.size() || needed > bytes.size() - layout.pixels_at) {
        return bmp_error("pixel data cut short");
    }
    const std::size_t pixel_bytes = layout.bits / 8;
    const auto& [red, green, blue, alpha] = layout.channels;
    for (std::uint64_t row = 0; row < layout.height; ++row) {
        const std::uint8_t* in = &bytes[layout.pixels_at + row * stride];
        for (std::uint64_t x = 0; x < layout.width; ++x) {
            switch (layout.bits) {
                case 1:
                    // Depths below 8 bits pack the leftmost pixel into the highest bits of each
                    // byte.
                    painter.put_index(x, row, in[x / 8] >> (7 - x % 8) & 1);
                    break;
                case 4:
                    painter.put_index(x, row, in[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0xF);
                    break;
                case 8:
                    painter.put_index(x, row, in[x]);
                    break;
                default: {
                    std::uint32_t pixel = 0;
                    // Direct pixels of 2, 3 or 4 bytes are assembled little-endian before the
                    // masks are applied.
                    for (std::size_t i = 0; i < pixel_bytes; ++i) {
                        pixel |= std::uint32_t{in[x * pixel_bytes + i]} << (8 * i);
                    }
                    painter.put(x, row, red.get(pixel, 0), green.get(pixel, 0), blue.get(pixel, 0),
                                alpha.get(pixel, 255));
                }
            }
        }
    }
    return ok_status();
}

// Run-length pixels: each step reads two bytes at least, so the loop ends with
// the data.
Status decode_runs(std::span<const std::uint8_t> bytes, const Layout& layout, Painter& painter) {
    if (layout.pixels_at > bytes.size()) {
        return bmp_error("pixel data cut short");
    }
    const bool nibbles = layout.compression == Compression::Rle4;
    // RLE4 alternates between the byte's high and low nibble, starting with the high one; RLE8
    // uses the whole byte.
    const auto index = [&](std::uint32_t byte, std::uint32_t i) -> std::uint32_t {
        return nibbles ? (i % 2 == 0 ? byte >> 4 : byte & 0xF) : byte;
    };
    std::size_t at = layout.pixels_at;
    std::uint64_t x = 0;
    std::uint64_t row = 0;
    while (at + 2 <= bytes.size() && row < layout.height) {
        const std::uint32_t count = bytes[at];
        const std::uint32_t value = bytes[at + 1];
        at += 2;
        // An encoded run paints count pixels of the same value; in RLE4 these are the two
        // alternating nibble indices.
        if (count > 0) {
            for (std::uint32_t i = 0; i < count; ++i) {
                painter.put_index(x++, row, index(value, i));
            }
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > bytes.size()) {
                return bmp_error("pixel data cut short");
            }
            x += bytes[at];
            row += bytes[at + 1];
            at += 2;
        } else {
            // A literal run, padded to an even number of bytes.
            const std::size_t length = nibbles ? (value + 1) / 2 : value;
            // length is the bytes the literal run occupies; for example, 5 RLE4 pixels take 3
            // bytes. A pad byte then keeps the next step on an even boundary.
            if (length > bytes.size() - at) {
                return bmp_error("pixel data cut short");
            }
            for (std::uint32_t i = 0; i < value; ++i) {
                painter.put_index(x++, row, index(bytes[at + (nibbles ? i / 2 : i)], i));
            }
            // Clamped so that a missing final pad byte ends the loop instead of moving past the
            // data.
            at = std::min(bytes.size(), at + length + length % 2);
        }
    }
    return ok_status();
}

}  // namespace

bool is_bmp(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

Result<RgbaFrame> decode_bmp(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    Result<Layout> layout = read_layout(bytes);
    if (!layout) {
        return std::move(layout).error();
    }
    // Both factors are below 2^32, so the 64-bit product cannot overflow.
    const std::uint64_t pixels = std::uint64_t{layout->width} * layout->height;
    if (pixels > max_pixels) {
        return ConversionError::generic("BMP image too large");
    }
    RgbaFrame frame;
    frame.width = layout->width;
    frame.height = layout->height;
    const bool runs =
        layout->compression == Compression::Rle8 || layout->compression == Compression::Rle4;
    // Pixels the runs skip stay transparent white, as a GIF's screen does.
    frame.samples.assign(static_cast<std::size_t>(pixels) * 4, runs ? 0 : 255);
    if (runs) {
        for (std::size_t i = 0; i < frame.samples.size(); i += 4) {
            frame.samples[i] = frame.samples[i + 1] = frame.samples[i + 2] = 255;
        }
    }
    Painter painter(*layout, frame);
    Status status =
        runs ? decode_runs(bytes, *layout, painter) : decode_rows(bytes, *layout, painter);
    if (!status) {
        return std::move(status).error();
    }
    return frame;
}

}  // namespace lorp
