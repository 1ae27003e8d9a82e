#pragma once

#include <cstdint>
#include <string>

namespace lorp {

// A TrueType or OpenType face on disk: the file and the face's index in it
// (collections hold several). The PDF writer embeds from here.
struct FontFile {
    std::string path;
    std::uint32_t face_index = 0;

    friend bool operator==(const FontFile&, const FontFile&) = default;
};

}  // namespace lorp
