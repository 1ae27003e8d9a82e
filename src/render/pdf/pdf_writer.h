#pragma once

#include <cstddef>
#include <span>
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

// The file write_pdf makes of a model, measured first and written later
// into storage made at its size, such as a Python bytes object, so it is
// never held anywhere else. Measuring keeps no bytes; writing consumes the
// model, releasing each page's content once it is in place.
class SizedPdf {
public:
    SizedPdf() = default;
    SizedPdf(SizedPdf&&) noexcept = default;
    SizedPdf& operator=(SizedPdf&&) noexcept = default;
    ~SizedPdf();

    std::size_t size() const { return size_; }
    // Fills storage, which holds exactly size() bytes. Fails as write_pdf
    // fails, which measuring has ruled out but for the system running out
    // of what it lends (FreeType, the cipher), and for storage of another
    // size, which is written no further than its end.
    Status write_to(std::span<char> storage) &&;

private:
    friend Result<SizedPdf> size_pdf(PdfDocument document);

    PdfDocument document_;
    std::size_t size_ = 0;
};

// Fails as write_pdf fails.
Result<SizedPdf> size_pdf(PdfDocument document);

}  // namespace lorp
