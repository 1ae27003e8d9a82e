#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lorp {

// The bytes of base64 text (RFC 4648's alphabet, "=" padding optional, ASCII
// white space ignored, as data: URIs carry it); nothing when a character is
// outside the alphabet or the length cannot end a quantum.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace lorp
