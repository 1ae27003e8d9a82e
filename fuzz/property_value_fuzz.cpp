// libFuzzer target: any bytes as an attribute value, read in both dialects for
// a length property and a text-valued one, and printed back through the
// display form. Beyond the sanitizers it checks the shape of every expression
// tree the Xsl11 reading makes, in the value and in the items of a list
// (expression_check.h).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "expression_check.h"
#include "properties/parse/value_parser.h"

namespace {

void check_value(const lorp::PropertyValue& value) {
    if (const lorp::Expression* expression = value.expression()) {
        lorp_fuzz::check_expression(*expression);
    }
    if (const std::vector<lorp::PropertyValue>* items = value.list()) {
        for (const lorp::PropertyValue& item : *items) {
            if (const lorp::Expression* expression = item.expression()) {
                lorp_fuzz::check_expression(*expression);
            }
        }
    }
    (void)lorp::display(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    for (lorp::PropertyId id : {lorp::PropertyId::Width, lorp::PropertyId::XAltText}) {
        check_value(lorp::parse_value(id, value, lorp::Dialect::Simple));
        check_value(lorp::parse_value(id, value, lorp::Dialect::Xsl11));
    }
    return 0;
}
