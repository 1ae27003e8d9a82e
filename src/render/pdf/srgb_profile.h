#pragma once

#include <string>

namespace lorp {

// The 476-byte ICC version 2.1 sRGB display profile of the PDF/A output
// intent: header, nine tags, D50 white point, the sRGB primaries and a
// gamma 2.2 curve shared by the three channels.
std::string srgb_profile();

}  // namespace lorp
