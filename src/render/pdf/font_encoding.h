#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lorp {

// How the text of a standard-14 face is stored: the Latin faces take
// Windows-1252 bytes (/WinAnsiEncoding); Symbol and ZapfDingbats keep the
// encodings built into their fonts.
enum class FontEncoding : std::uint8_t { WinAnsi, Symbol, ZapfDingbats };

// Appends UTF-8 text as the encoding's bytes, one per character. A
// character the encoding lacks, and each malformed UTF-8 byte, becomes "?",
// or a blank in ZapfDingbats, which has no question mark.
void append_encoded(std::string& out, std::string_view utf8, FontEncoding encoding);

}  // namespace lorp
