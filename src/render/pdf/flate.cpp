#include "render/pdf/flate.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace lorp {

// zlib's counts are 32-bit, so the input goes in pieces and the output comes
// through a buffer, as zlib's own example does it.
std::string flate_compress(std::string_view bytes) {
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    std::string out;
    out.reserve(bytes.size() / 3 + 64);
    std::array<char, 1 << 16> buffer;
    std::size_t read = 0;
    int flush = Z_NO_FLUSH;
    do {
        const std::size_t piece = std::min(kPiece, bytes.size() - read);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + read));
        stream.avail_in = static_cast<uInt>(piece);
        read += piece;
        flush = read == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        // Each round fills the buffer or takes all the input there is.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            out.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

}  // namespace lorp
