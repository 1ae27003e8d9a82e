#pragma once

#include <string>

#include "error/result.h"
#include "render/pdf/page_contents.h"
#include "render/pdf/pdf_document.h"

namespace lorp {

// Serialises the document as a PDF file with a classic cross-reference table:
// header, the indirect objects in number order (see ObjectNumbers), the table
// and a trailer that carries the information dictionary directly, or, in an
// encrypted file, names it as an object after all the others. The outline,
// conformance objects and encryption are written when the model asks for
// them. The bytes are the same for the same model. Consumes the model. Fails
// when the program of an embedded font cannot be parsed again, with "Failed
// to parse TTF for subsetting: " and the reason, and, before writing
// anything, when the encryption's file key is too short or long for its
// variant.
Result<std::string> write_pdf(PdfDocument document);

// The same file, with each page's content stream drawn by contents as the
// writer reaches it instead of taken from the model.
Result<std::string> write_pdf(PdfDocument document, const PageContents& contents);

}  // namespace lorp
