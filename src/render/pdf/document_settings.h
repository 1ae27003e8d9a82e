#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/pdf/encryption_settings.h"
#include "render/pdf/pdf_document.h"

namespace lorp {

// A bookmark as the document writes it, before its target has a page: the
// items of a tree in document order, each one level deeper than the one
// before it at most.
struct PdfBookmark {
    std::string title;   // UTF-8
    std::string target;  // an id; one that no page holds leads to the first page
    std::uint32_t depth = 0;
    bool open = true;
};

// What a file says about itself beyond its pages. Absent fields leave the
// model's own.
struct DocumentSettings {
    std::optional<std::string> title;  // UTF-8, as the other texts
    std::optional<std::string> author;
    std::optional<std::string> subject;
    std::optional<std::string> lang;
    std::optional<std::vector<PdfBookmark>> bookmarks;  // present: an outline
    bool pdf_a = false;                                 // PDF/A-1b
    std::optional<EncryptionSettings> encryption;
    std::optional<std::string> file_id;  // raw bytes
};

// Sets the settings' fields in the model, whose texts are then written as
// PDF text strings. Bookmarks nest as their depths
// say and lead to the page of their target among the model's destinations
// (the first place of an id wins), or to the first page. No recursion: the
// nesting is the document's to choose.
void apply_document_settings(PdfDocument& document, const DocumentSettings& settings);

}  // namespace lorp
