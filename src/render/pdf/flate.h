#pragma once

#include <string>
#include <string_view>

namespace lorp {

// The bytes as a zlib stream, which a PDF reader takes through /FlateDecode.
std::string flate_compress(std::string_view bytes);

}  // namespace lorp
