#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lorp {

// Helvetica, Times and Courier are written with WinAnsiEncoding (Windows-1252):
// each character is one byte. ASCII and U+00A0..U+00FF keep their value; 27
// more characters sit in 0x80..0x9F.
std::optional<std::uint8_t> win_ansi_code(char32_t code_point);

// What the writer puts for a character the code page cannot hold.
inline constexpr char kWinAnsiReplacement = '?';

// Text shown with the built-in Helvetica is stored as Windows-1252 bytes, the
// encoding its font object declares (/WinAnsiEncoding). Each character of the
// UTF-8 input becomes its one Windows-1252 byte; a character the code page
// cannot hold, and each malformed UTF-8 byte, becomes "?". ASCII is unchanged.
void append_win_ansi(std::string& out, std::string_view utf8);
std::string to_win_ansi(std::string_view utf8);

}  // namespace lorp
