// libFuzzer target: any bytes as a property value token, fed to every value
// parser (calc(), gradients, colours, lengths, percentages) and printed back
// through their display forms. Beyond the sanitizers it checks the calc() tree
// shape (expression_check.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "expression_check.h"
#include "types/color.h"
#include "types/expression.h"
#include "types/gradient.h"
#include "types/length.h"
#include "types/percentage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view value(reinterpret_cast<const char*>(data), size);
    std::string shown;
    lorp::Result<lorp::Expression> expression = lorp::parse_calc(value);
    if (expression.ok()) {
        lorp_fuzz::check_expression(*expression);
        shown += lorp::display(*expression);
    } else {
        shown += lorp::display(expression.error());
    }
    if (std::optional<lorp::Gradient> gradient = lorp::parse_gradient(value)) {
        shown += lorp::display(*gradient);
    }
    if (std::optional<lorp::Color> color = lorp::parse_color(value)) {
        shown += lorp::display(*color);
    }
    (void)lorp::parse_length_token(value);
    (void)lorp::parse_percentage(value);
    return 0;
}
