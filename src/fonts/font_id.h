#pragma once

#include <cstddef>
#include <cstdint>

namespace lorp {

// A face loaded by a FontCatalog, numbered from 0 in loading order. Later
// stages keep ids, never pointers into the catalog.
enum class FontId : std::uint16_t {};

inline constexpr std::size_t kMaxFontFaces = 0x10000;

constexpr std::size_t index_of(FontId id) {
    return static_cast<std::size_t>(id);
}

}  // namespace lorp
