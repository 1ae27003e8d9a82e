#pragma once

#include <cstddef>
#include <vector>

#include "render/pdf/object_numbers.h"
#include "render/pdf/pdf_document.h"
#include "render/pdf/pdf_output.h"

namespace lorp {

// The outline root and one object per item. Each sibling group takes
// consecutive numbers; after it come the subtree of its first item, then of
// its second, and so on. An item points at the top of its page when its
// page index is one of the document's pages. An item's /Count is its number
// of children, negative when it is closed; the root's is the number of items
// shown before any is opened. No recursion: the nesting depth
// is the producer's to choose.
void write_outline(PdfOutput& out, const PdfDocument& document, const ObjectNumbers& numbers);

// Empties the outline one level at a time, so a deep one is not destroyed
// by a recursion as deep as its nesting.
void dismantle_outline(std::vector<OutlineItem>& items);

}  // namespace lorp
