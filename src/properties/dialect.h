#pragma once

#include <cstdint>

namespace lorp {

// How a document is read into its FO tree.
//
// Simple is the reading of the simple layout engine and of validate: text runs
// are trimmed and kept only under block, inline, basic-link, bookmark-title,
// marker and footnote-body; the element catalogue is the 59 kinds the simple
// engine knows; property values follow the fixed token rules and validation
// table.
//
// Xsl11 is the reading of the paged engine, which does XSL white-space
// handling itself: text runs are kept as written (after reference expansion)
// wherever XSL 1.1 allows character data, every XSL 1.1 formatting object is
// accepted and keeps its properties, and the values XSL 1.1 defines (its
// keywords, expressions and property functions) are stored for layout to
// evaluate instead of being rejected.
enum class Dialect : std::uint8_t { Simple, Xsl11 };

}  // namespace lorp
