/*
 * Resolves a line-height to a length for a font size: normal scales by 1.2, a factor by itself, a
 * length stays unchanged.
 */
#include "style/computed_style.h"

namespace lorp {

Length LineHeight::resolve(Length font_size) const {
    switch (kind) {
        case Kind::Normal:
            return font_size.scaled(kNormalFactor);
        case Kind::Factor:
            return font_size.scaled(factor);
        case Kind::Length:
            return length;
    }
    return length;
}

}  // namespace lorp
