#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fonts/core14_font.h"
#include "render/pdf/encryption_settings.h"
#include "render/pdf/pdf_ext_gstate.h"
#include "render/pdf/pdf_font.h"
#include "render/pdf/pdf_image.h"
#include "render/pdf/pdf_shading.h"

namespace lorp {

enum class LinkKind : std::uint8_t { Internal, External };

// A clickable rectangle on a page, in PDF user space points (origin at the
// bottom-left corner of the page).
struct LinkAnnotation {
    LinkKind kind = LinkKind::Internal;
    std::string target;  // destination name, or the URI of an external link
    double x1 = 0;       // lower left
    double y1 = 0;
    double x2 = 0;  // upper right
    double y2 = 0;
};

struct PdfPage {
    std::string content;  // the finished content stream
    // The content is Flate-compressed already (the file's compression is
    // Flate), so the writer stores it as it is.
    bool content_compressed = false;
    std::vector<LinkAnnotation> links;
    std::int32_t width = 0;  // millipoints
    std::int32_t height = 0;
};

// A place an internal link can go to: the top-left corner of where layout
// put the element with this id, in PDF user space points.
struct NamedDestination {
    std::string name;
    std::size_t page = 0;  // index into the pages
    double left = 0;
    double top = 0;
};

// A bookmark. A page index past the last page gives the item no destination.
// A closed item shows its children only once it is opened.
struct OutlineItem {
    std::string title;  // UTF-8
    std::optional<std::size_t> page;
    std::vector<OutlineItem> children;
    bool open = true;
    // Where on the page the item goes, when the layout placed its target;
    // else the top of a US Letter page at its left edge.
    std::optional<double> left = std::nullopt;
    std::optional<double> top = std::nullopt;
};

// How the writer stores the streams it makes: content streams, font
// programs and the fonts' maps (images keep their own filters).
enum class StreamCompression : std::uint8_t { None, Flate };

// Bits of PdfDocument::conformance.
inline constexpr std::uint8_t kConformancePdfA1b = 1;
inline constexpr std::uint8_t kConformancePdfUa1 = 2;

// The whole PDF file before serialisation. The page renderer fills it; the
// writer consumes it. Every shared resource (image, shading, graphics state,
// font) is listed in the resources of every page, by its index.
struct PdfDocument {
    std::string version = "1.4";
    std::vector<PdfPage> pages;
    std::vector<PdfImage> images;
    std::vector<PdfShading> shadings;
    std::vector<PdfExtGState> ext_gstates;
    std::vector<PdfFont> fonts;
    // Drawn without a font program as "/Std{index}"; text in the Latin faces
    // is stored as Windows-1252 bytes, in Symbol and ZapfDingbats in their
    // built-in encodings.
    std::vector<Core14Font> standard_fonts;
    std::vector<std::set<char32_t>> used_chars;  // one set per font, same order
    // Per font, the characters above U+FFFF in the order they took their
    // codes (CidEncoding); those missing take the next codes in ascending
    // order.
    std::vector<std::vector<char32_t>> supplementary_order;
    // Per font, the characters each shaped glyph's key stands for, in
    // logical order.
    std::vector<std::map<char32_t, std::u32string>> glyph_texts;
    // Where the ids are; the catalog resolves those that internal links name.
    std::vector<NamedDestination> destinations;
    // The information dictionary's and the catalog's texts, UTF-8.
    std::optional<std::string> title;
    std::optional<std::string> author;
    std::optional<std::string> subject;
    std::optional<std::string> creation_date;  // a PDF date string, written verbatim
    std::optional<std::string> lang;
    std::optional<std::vector<OutlineItem>> outline;  // present means an outline root
    std::optional<EncryptionSettings> encryption;
    std::optional<std::string> file_id;  // raw bytes
    std::uint8_t conformance = 0;        // kConformance* bits
    StreamCompression compression = StreamCompression::None;
    // Whether the built-in Helvetica is declared, as "/F1" (object 3);
    // without it, object 3 is a free entry.
    bool builtin_helvetica = true;
    // Whether the texts of the information dictionary, the outline and
    // /Lang are written as PDF text strings (see pdf_text_string) or as the
    // bytes they hold.
    bool text_strings = false;
    // Whether each embedded font's descriptor lists the CIDs its program
    // holds (/CIDSet), as PDF/A-1 wants of subset fonts.
    bool font_cid_sets = false;
};

}  // namespace lorp
