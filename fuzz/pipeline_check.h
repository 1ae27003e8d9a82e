#pragma once

#include <string_view>

namespace lorp_fuzz {

// Runs one document through every conversion and aborts, after saying why on
// stderr, when they disagree: validate against the three conversions of the
// converter, the three formats of each engine of the formatter against one
// another, and each produced PDF and SVG against what a reader needs (a PDF
// starts with "%PDF-" and ends with "%%EOF"; an SVG parses as XML). The
// formatter's simple engine must give exactly the conversions' bytes.
void check_pipeline(std::string_view document);

}  // namespace lorp_fuzz
