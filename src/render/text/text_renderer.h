#pragma once

#include <string>

#include "area/area_tree.h"
#include "render/text/text_render_options.h"

namespace lorp {

// The text of every page in reading order: a form feed and "--- Page N ---"
// heading before every page after the first, header and footer text set off
// by rules, footnotes marked "[Footnote]". Trailing white space is dropped and
// a non-empty result ends with exactly one line feed. Cannot fail.
std::string render_text(const AreaTree& tree);

// The same with the page breaks and region order of `options`; the defaults
// give what render_text(tree) gives.
std::string render_text(const AreaTree& tree, const TextRenderOptions& options);

}  // namespace lorp
