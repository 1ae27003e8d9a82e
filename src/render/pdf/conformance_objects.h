#pragma once

#include "render/pdf/object_numbers.h"
#include "render/pdf/pdf_document.h"
#include "render/pdf/pdf_output.h"

namespace lorp {

// The objects the conformance bits ask for, each only when its number is
// set: the XMP metadata stream (PDF/A-1b or PDF/UA-1), the sRGB output
// intent and its ICC profile stream (PDF/A-1b), and an empty structure tree
// root (PDF/UA-1).
void write_conformance_objects(PdfOutput& out, const PdfDocument& document,
                               const ObjectNumbers& numbers);

}  // namespace lorp
