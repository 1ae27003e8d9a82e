// libFuzzer target: any bytes as a document, through validate, the
// converter's three conversions and both engines of the formatter, with the
// agreement checks of pipeline_check.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pipeline_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lorp_fuzz::check_pipeline(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
