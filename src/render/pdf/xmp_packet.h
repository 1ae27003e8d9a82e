#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lorp {

// The XMP metadata packet of a file: its title ("Untitled" when absent),
// author and subject when present, all escaped as XML text, format and
// creating tool, and the PDF/A-1b and PDF/UA-1 identification blocks the
// conformance bits ask for.
std::string xmp_packet(const std::optional<std::string>& title, std::uint8_t conformance,
                       const std::optional<std::string>& author = std::nullopt,
                       const std::optional<std::string>& subject = std::nullopt);

}  // namespace lorp
