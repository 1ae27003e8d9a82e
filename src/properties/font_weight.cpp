/*
 * Maps font-weight keywords to numeric weights; bolder and lighter choose by thresholds on the
 * inherited weight.
 */
#include "properties/font_weight.h"

namespace lorp {

std::uint16_t keyword_font_weight(keyword::FontWeight keyword, std::uint16_t inherited) {
    switch (keyword) {
        case keyword::FontWeight::Normal:
            return 400;
        case keyword::FontWeight::Bold:
            return 700;
        case keyword::FontWeight::Bolder:
            // An inherited 500 is not below 400 but is below 600, so bolder gives 700.
            return inherited < 400 ? 400 : inherited < 600 ? 700 : 900;
        case keyword::FontWeight::Lighter:
            return inherited < 600 ? 100 : inherited < 800 ? 400 : 700;
    }
    return 400;
}

}  // namespace lorp
