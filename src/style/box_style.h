#pragma once

#include "style/computed_style.h"
#include "style/style_sources.h"

namespace lorp {

// The box part of a computed style: margins, padding and borders on the
// sides the writing mode names, indents, spaces and dimensions. `style`
// holds the parent's values and the element's writing mode, font size and
// colour already.
void compute_box(ComputedStyle& style, const ComputedStyle& parent, const StyleSources& from);

}  // namespace lorp
