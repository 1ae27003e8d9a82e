#pragma once

#include "layout/paged/inline_items.h"

namespace lorp {

struct PagedRun;

// Whether a character is of the Arabic script (its letters, marks and
// presentation forms), whose letters join and so must be shaped.
bool joins_in_arabic(char32_t c);

// Shapes each run of Arabic characters of a paragraph that one TrueType or
// OpenType face shows, right to left: its characters take the glyphs and
// advances the face's joining forms and ligatures give (the first character
// of a cluster its glyph, a character whose glyph a ligature took none and
// no advance). Runs in a standard-14 face stay as they are.
void shape_joining_scripts(PagedRun& run, const Paragraph& paragraph, ShapedParagraph& shaped);

}  // namespace lorp
