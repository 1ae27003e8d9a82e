#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lorp {

// The XMP metadata packet of a file: its title ("Untitled" when absent,
// escaped as XML text), format and creating tool, and the PDF/A-1b and
// PDF/UA-1 identification blocks the conformance bits ask for.
std::string xmp_packet(const std::optional<std::string>& title, std::uint8_t conformance);

}  // namespace lorp
