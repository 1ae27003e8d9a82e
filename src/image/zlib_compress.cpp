/*
 * Compresses a byte span into a single zlib stream. Deflater owns the z_stream: it initialises it
 * when constructed and ends it on destruction, but only if initialisation succeeded. zlib_compress
 * feeds the input in parts of at most input_step bytes with Z_NO_FLUSH, then calls Z_FINISH until
 * zlib reports Z_STREAM_END. Each call to step appends up to 32 KiB of output to the same string.
 */
#include "image/zlib_compress.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace lorp {

namespace {

constexpr std::size_t output_step = 32 * 1024;
constexpr int compression_level = 6;
// zlib counts input in 32-bit units; larger inputs are fed in parts.
constexpr std::size_t input_step = std::size_t{1} << 30;

class Deflater {
public:
    // stream_ is value-initialised, so its allocator fields are null and zlib uses its defaults.
    Deflater() { status_ = deflateInit(&stream_, compression_level); }
    ~Deflater() {
        if (status_ == Z_OK) {
            deflateEnd(&stream_);
        }
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    int init_status() const { return status_; }

    // One deflate call with a fresh 32 KiB of room at the end of `out`.
    int step(std::string& out, int flush) {
        // Example: out holds 100 bytes and deflate writes 500. out grows to 32868, avail_out drops
        // to 32268, and the trim leaves 600 bytes.
        std::size_t used = out.size();
        out.resize(used + output_step);
        stream_.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream_.avail_out = static_cast<uInt>(output_step);
        int code = deflate(&stream_, flush);
        out.resize(used + output_step - stream_.avail_out);
        return code;
    }

    z_stream& stream() { return stream_; }

    // Uses the stream's own message when zlib set one, otherwise zlib's generic text for the code.
    ConversionError error(const char* prefix, int code) const {
        const char* text = stream_.msg != nullptr ? stream_.msg : zError(code);
        return ConversionError::generic(std::string(prefix) + text);
    }

private:
    z_stream stream_{};
    int status_ = Z_OK;
};

}  // namespace

Result<std::string> zlib_compress(std::span<const std::uint8_t> input) {
    Deflater deflater;
    if (deflater.init_status() != Z_OK) {
        return deflater.error("Compression error: ", deflater.init_status());
    }
    z_stream& stream = deflater.stream();
    std::string out;
    std::size_t fed = 0;
    while (fed < input.size()) {
        std::size_t part = std::min(input.size() - fed, input_step);
        // zlib reads through a non-const pointer but never writes the input.
        stream.next_in = const_cast<Bytef*>(input.data() + fed);
        stream.avail_in = static_cast<uInt>(part);
        fed += part;
        // Each pass gets fresh output room, so this ends once deflate has taken the whole part.
        while (stream.avail_in > 0) {
            int code = deflater.step(out, Z_NO_FLUSH);
            if (code != Z_OK) {
                return deflater.error("Compression error: ", code);
            }
        }
    }
    // Z_OK here means the output room filled before the stream ended, so loop for more. Empty
    // input skips the feeding loop and still yields a complete stream.
    for (;;) {
        int code = deflater.step(out, Z_FINISH);
        if (code == Z_STREAM_END) {
            return out;
        }
        if (code != Z_OK) {
            return deflater.error("Compression finish error: ", code);
        }
    }
}

}  // namespace lorp
