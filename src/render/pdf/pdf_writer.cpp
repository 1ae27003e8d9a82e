/*
 * Serializes a PdfDocument model into PDF bytes through PdfOutput. write_document numbers every
 * object and sizes the output from expected_size. It then writes the objects in a fixed order:
 * header, catalog, page tree, default font, outline, encryption dictionary, conformance objects,
 * fonts, images, shadings, graphics states, each page with its content stream, link annotations
 * and an optional information object. It closes with the cross-reference table and trailer. The
 * same routine serves three targets: the own buffer for write_pdf, a measure for size_pdf, and
 * caller storage for SizedPdf::write_to, which must reproduce the measured bytes exactly.
 */
#include "render/pdf/pdf_writer.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "fonts/freetype_library.h"
#include "render/pdf/conformance_objects.h"
#include "render/pdf/encryption_dictionary.h"
#include "render/pdf/font_objects.h"
#include "render/pdf/object_encryption.h"
#include "render/pdf/object_numbers.h"
#include "render/pdf/outline_objects.h"
#include "render/pdf/pdf_output.h"
#include "render/pdf/pdf_strings.h"
#include "render/pdf/shading_objects.h"

namespace lorp {

namespace {

// Room for everything: streams in the model are counted exactly, drawn
// contents by their guess.
std::size_t expected_size(const PdfDocument& document, const ObjectNumbers& numbers,
                          const PageContents* contents) {
    // The number of shared resources matters because every page's /Resources lists each of them.
    std::size_t resources = document.fonts.size() + document.standard_fonts.size() +
                            document.images.size() + document.shadings.size() +
                            document.ext_gstates.size();
    // A fixed allowance plus 24 bytes per object number. With numbers.last 9, that is 1024 + 240 =
    // 1264 bytes before any page.
    std::size_t size = 1024 + 24 * (numbers.last + 1);
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        const PdfPage& page = document.pages[i];
        // With 5 shared resources, a 1000-byte model content and 2 links, a page adds 384 + 160 +
        // 1000 + 400 = 1944 bytes.
        size += 384 + 32 * resources + page.content.size() + 200 * page.links.size();
        if (contents != nullptr) {
            // Deferred contents are empty in the model, so their guessed size is added separately.
            size += contents->expected_size(i);
        }
    }
    size += 128 * document.standard_fonts.size();
    for (const auto& image : document.images) {
        size += 256 + image.data.size();
    }
    for (std::size_t k = 0; k < document.fonts.size(); ++k) {
        size += 2048 + document.fonts[k].data.size();
        if (k < document.used_chars.size() && !document.used_chars[k].empty()) {
            // CMap lines, widths and the two-byte glyph map up to the last code.
            const std::set<char32_t>& used = document.used_chars[k];
            // The set is ordered, so rbegin is its largest code. That code is capped at 0xFFFF, so
            // a supplementary character adds at most 2 * 0xFFFF bytes.
            size += 48 * used.size() + 2 * std::min<std::size_t>(*used.rbegin(), 0xFFFF);
        }
    }
    return size;
}

std::int64_t as_int(std::size_t number) {
    return static_cast<std::int64_t>(number);
}

void write_header(PdfOutput& out, const PdfDocument& document) {
    // The version is written exactly as the model holds it.
    out.raw("%PDF-").raw(document.version).raw("\n");
    // Bytes above 127 tell transfer programs that the file is binary.
    out.raw("%\xE2\xE3\xCF\xD3\n");
}

// "/Names" with the /Dests name tree of the ids that internal links name and
// layout placed, sorted by name; the first place of an id wins. Nothing
// without internal links.
void write_named_destinations(PdfOutput& out, const PdfDocument& document,
                              const ObjectNumbers& numbers) {
    // Views into the model's link targets, which stay valid for the whole call.
    std::vector<std::string_view> linked;
    for (const PdfPage& page : document.pages) {
        for (const LinkAnnotation& link : page.links) {
            if (link.kind == LinkKind::Internal) {
                linked.push_back(link.target);
            }
        }
    }
    if (linked.empty()) {
        return;
    }
    // Sorted so that each destination's name can be checked with binary_search.
    std::sort(linked.begin(), linked.end());
    std::vector<const NamedDestination*> named;
    for (const NamedDestination& destination : document.destinations) {
        // A destination is kept only when some internal link names it and its page index lies
        // inside the document's pages.
        if (std::binary_search(linked.begin(), linked.end(), destination.name) &&
            destination.page < document.pages.size()) {
            named.push_back(&destination);
        }
    }
    if (named.empty()) {
        return;
    }
    // stable_sort keeps the model's order among equal names, so the duplicate skip below keeps the
    // first place of each id.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto* a, const auto* b) { return a->name < b->name; });
    out.raw("/Names <<\n/Dests <<\n/Names [");
    const std::string* previous = nullptr;
    for (const NamedDestination* destination : named) {
        if (previous != nullptr && *previous == destination->name) {
            continue;
        }
        previous = &destination->name;
        out.literal(destination->name).raw(" [").reference(numbers.page(destination->page));
        out.raw(" /XYZ ").shortest(destination->left).raw(" ").shortest(destination->top);
        out.raw(" null]\n");
    }
    out.raw("]\n>>\n>>\n");
}

void write_catalog(PdfOutput& out, const PdfDocument& document, const ObjectNumbers& numbers) {
    out.begin_dictionary(ObjectNumbers::kCatalog);
    out.raw("/Type /Catalog\n/Pages ").reference(ObjectNumbers::kPageTree).raw("\n");
    // A number of 0 means the object is absent, so its entry is left out.
    if (numbers.outline_root != 0) {
        out.raw("/Outlines ").reference(numbers.outline_root).raw("\n");
    }
    if (numbers.metadata != 0) {
        out.raw("/Metadata ").reference(numbers.metadata).raw("\n");
    }
    if (numbers.output_intent != 0) {
        out.raw("/OutputIntents [").reference(numbers.output_intent).raw("]\n");
    }
    // A structure tree also brings /MarkInfo, a /Lang that falls back to en-US when the document
    // has none, and DisplayDocTitle.
    if (numbers.struct_tree_root != 0) {
        out.raw("/MarkInfo <<\n/Marked true\n>>\n");
        out.raw("/Lang ");
        out.literal(
            pdf_text_bytes(document.lang ? *document.lang : "en-US", document.text_strings));
        out.raw("\n");
        out.raw("/StructTreeRoot ").reference(numbers.struct_tree_root).raw("\n");
        out.raw("/ViewerPreferences <<\n/DisplayDocTitle true\n>>\n");
    } else if (document.lang) {
        out.raw("/Lang ").literal(pdf_text_bytes(*document.lang, document.text_strings));
        out.raw("\n");
    }
    write_named_destinations(out, document, numbers);
    out.end_dictionary();
}

void write_page_tree(PdfOutput& out, const PdfDocument& document, const ObjectNumbers& numbers) {
    out.begin_dictionary(ObjectNumbers::kPageTree);
    out.raw("/Type /Pages\n/Kids [");
    // Kids lists the pages in document order, which is the same order write_page uses for their
    // numbers.
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        out.reference(numbers.page(i)).raw(" ");
    }
    out.raw("]\n/Count ").integer(as_int(document.pages.size())).raw("\n");
    out.end_dictionary();
}

void write_default_font(PdfOutput& out) {
    out.begin_dictionary(ObjectNumbers::kDefaultFont);
    // Text for this font is stored as Windows-1252 bytes.
    out.raw("/Type /Font\n/Subtype /Type1\n/BaseFont /Helvetica\n/Encoding /WinAnsiEncoding\n");
    out.end_dictionary();
}

void write_standard_font(PdfOutput& out, Core14Font font, std::size_t number) {
    out.begin_dictionary(number);
    out.raw("/Type /Font\n/Subtype /Type1\n/BaseFont /");
    out.raw(core14_metrics(font).postscript_name).raw("\n");
    // Fonts for which uses_builtin_encoding holds get no /Encoding entry.
    if (!uses_builtin_encoding(font)) {
        out.raw("/Encoding /WinAnsiEncoding\n");
    }
    out.end_dictionary();
}

// Each font's six objects; the font programs are parsed again with a
// library of this write's own.
Status write_embedded_fonts(PdfOutput& out, const PdfDocument& document,
                            const ObjectNumbers& numbers) {
    // No FreeType library is created when nothing is embedded.
    if (document.fonts.empty()) {
        return ok_status();
    }
    Result<FreeTypeLibrary> library = FreeTypeLibrary::create();
    if (!library.ok()) {
        return std::move(library).error();
    }
    static const std::set<char32_t> kNothingDrawn;
    for (std::size_t k = 0; k < document.fonts.size(); ++k) {
        // A font with no entry in used_chars, supplementary_order or glyph_texts is given an empty
        // set, span or map instead.
        const std::set<char32_t>& used =
            k < document.used_chars.size() ? document.used_chars[k] : kNothingDrawn;
        const std::span<const char32_t> order =
            k < document.supplementary_order.size()
                ? std::span<const char32_t>(document.supplementary_order[k])
                : std::span<const char32_t>();
        static const std::map<char32_t, std::u32string> kNoShapedGlyphs;
        const std::map<char32_t, std::u32string>& texts =
            k < document.glyph_texts.size() ? document.glyph_texts[k] : kNoShapedGlyphs;
        // The first font that fails to write stops the loop and its status is returned.
        Status written = write_font_objects(out, library->get(), document.fonts[k], used, order,
                                            texts, numbers.font(k), numbers.font_cid_sets);
        if (!written.ok()) {
            return written;
        }
    }
    return ok_status();
}

void write_image(PdfOutput& out, const PdfImage& image, std::size_t number) {
    out.begin_dictionary(number);
    out.raw("/Type /XObject\n/Subtype /Image\n/Width ").integer(image.width);
    out.raw("\n/Height ").integer(image.height);
    out.raw("\n/ColorSpace /").raw(image.color_space);
    out.raw("\n/BitsPerComponent ").integer(image.bits_per_component);
    out.raw("\n/Filter /").raw(image.filter).raw("\n");
    // Image data is already encoded by image.filter, so it is written as it is, never compressed
    // again.
    out.end_with_encoded_stream(image.data);
}

void write_ext_gstate(PdfOutput& out, const PdfExtGState& state, std::size_t number) {
    out.begin_dictionary(number);
    // Three decimals are always written: an alpha of 0.5 is written as 0.500.
    out.raw("/Type /ExtGState\n/ca ").fixed(state.fill_alpha, 3);
    out.raw("\n/CA ").fixed(state.stroke_alpha, 3).raw("\n");
    out.end_dictionary();
}

// One "    /{prefix}{k} {n} 0 R\n" line per shared resource, inside a
// subdictionary of /Resources.
template <class NumberOf>
void write_resource_group(PdfOutput& out, std::string_view group, std::string_view prefix,
                          std::size_t count, NumberOf number_of) {
    // An empty group is left out entirely, so no empty XObject, Shading or ExtGState dictionary
    // appears.
    if (count == 0) {
        return;
    }
    out.raw("  /").raw(group).raw(" <<\n");
    for (std::size_t k = 0; k < count; ++k) {
        // For image 0 with object number 12, this writes "    /Im0 12 0 R".
        out.raw("    /").raw(prefix).integer(as_int(k)).raw(" ");
        out.reference(number_of(k)).raw("\n");
    }
    out.raw("  >>\n");
}

void write_resources(PdfOutput& out, const PdfDocument& document, const ObjectNumbers& numbers) {
    // /Font is always written, even when empty. F1 is the built-in Helvetica and embedded font k
    // is /F{k+2}, so the first embedded font is /F2.
    out.raw("/Resources <<\n  /Font <<\n");
    if (document.builtin_helvetica) {
        out.raw("    /F1 ").reference(ObjectNumbers::kDefaultFont).raw("\n");
    }
    for (std::size_t k = 0; k < document.fonts.size(); ++k) {
        out.raw("    /F").integer(as_int(k + 2)).raw(" ");
        out.reference(numbers.font_type0(k)).raw("\n");
    }
    for (std::size_t k = 0; k < document.standard_fonts.size(); ++k) {
        out.raw("    /Std").integer(as_int(k)).raw(" ");
        out.reference(numbers.standard_font(k)).raw("\n");
    }
    out.raw("  >>\n");
    write_resource_group(out, "XObject", "Im", document.images.size(),
                         [&](std::size_t k) { return numbers.image(k); });
    write_resource_group(out, "Shading", "Sh", document.shadings.size(),
                         [&](std::size_t k) { return numbers.shading_dictionary(k); });
    write_resource_group(out, "ExtGState", "GS", document.ext_gstates.size(),
                         [&](std::size_t k) { return numbers.ext_gstate(k); });
    out.raw(">>\n");
}

// first_link is the number of the page's first link annotation. A spent
// content is released once written.
void write_page(PdfOutput& out, const PdfDocument& document, const ObjectNumbers& numbers,
                std::size_t index, std::size_t first_link, const PageContents* contents,
                bool content_spent) {
    const PdfPage& page = document.pages[index];
    out.begin_dictionary(numbers.page(index));
    out.raw("/Type /Page\n/Parent ").reference(ObjectNumbers::kPageTree);
    // Model sizes are divided by 1000 for the MediaBox: a width of 595276 becomes 595.276.
    out.raw("\n/MediaBox [0 0 ").shortest(page.width / 1000.0);
    out.raw(" ").shortest(page.height / 1000.0).raw("]\n");
    write_resources(out, document, numbers);
    out.raw("/Contents ").reference(numbers.content(index)).raw("\n");
    if (!page.links.empty()) {
        out.raw("/Annots [");
        for (std::size_t k = 0; k < page.links.size(); ++k) {
            // A page's link annotations have consecutive numbers starting at first_link, matching
            // the order write_document writes them in.
            out.reference(first_link + k).raw(" ");
        }
        out.raw("]\n");
    }
    out.end_dictionary();
    out.begin_dictionary(numbers.content(index));
    // The content is drawn straight into the file, or written as already-compressed model content,
    // or written as plain model content that end_with_stream compresses when the output compresses
    // streams.
    if (contents != nullptr) {
        out.end_with_appended_stream([&](std::string& bytes) { contents->append(index, bytes); });
    } else if (page.content_compressed) {
        out.raw("/Filter /FlateDecode\n").end_with_encoded_stream(page.content, content_spent);
    } else {
        out.end_with_stream(page.content, content_spent);
    }
}

void write_link(PdfOutput& out, const PdfDocument& document, const LinkAnnotation& link,
                std::size_t number, std::size_t page) {
    out.begin_dictionary(number);
    // Rectangle coordinates always have two decimals.
    out.raw("/Type /Annot\n/Subtype /Link\n/Rect [").fixed(link.x1, 2);
    out.raw(" ").fixed(link.y1, 2).raw(" ").fixed(link.x2, 2).raw(" ").fixed(link.y2, 2);
    out.raw("]\n/P ").reference(page).raw("\n/Border [0 0 0]\n");
    // PDF/A-1b output sets the print flag on every link.
    if (document.conformance & kConformancePdfA1b) {
        out.raw("/F 4\n");  // printed, as PDF/A wants every annotation
    }
    switch (link.kind) {
        case LinkKind::Internal:
            out.raw("/Dest ").literal(link.target).raw("\n");
            break;
        case LinkKind::External:
            out.raw("/A <<\n  /S /URI\n  /URI ").literal(link.target).raw("\n>>\n");
            break;
    }
    out.end_dictionary();
}

void write_info_entry(PdfOutput& out, std::string_view key, const std::optional<std::string>& value,
                      bool text_string) {
    if (value) {
        // An absent value writes no line.
        out.raw("  /").raw(key).raw(" ").literal(pdf_text_bytes(*value, text_string)).raw("\n");
    }
}

bool has_info(const PdfDocument& document) {
    return document.title || document.author || document.subject || document.creation_date;
}

void write_info_entries(PdfOutput& out, const PdfDocument& document) {
    write_info_entry(out, "Title", document.title, document.text_strings);
    write_info_entry(out, "Author", document.author, document.text_strings);
    write_info_entry(out, "Subject", document.subject, document.text_strings);
    // CreationDate is never turned into a text string.
    write_info_entry(out, "CreationDate", document.creation_date, false);
}

// info_object is the number of an information dictionary written as an
// object of its own, or 0 for one written directly in the trailer.
void write_trailer(PdfOutput& out, const PdfDocument& document, const ObjectNumbers& numbers,
                   std::size_t info_object) {
    // The table covers the information object when it lies past numbers.last.
    out.cross_reference_table(std::max(numbers.last, info_object));
    out.raw("/Root ").reference(ObjectNumbers::kCatalog).raw("\n");
    if (numbers.encryption != 0) {
        out.raw("/Encrypt ").reference(numbers.encryption).raw("\n");
    }
    if (document.file_id) {
        // The same file identifier is written as both elements of /ID.
        out.raw("/ID [").hex(*document.file_id).raw(" ").hex(*document.file_id).raw("]\n");
    }
    if (info_object != 0) {
        out.raw("/Info ").reference(info_object).raw("\n");
    } else if (has_info(document)) {
        out.raw("/Info <<\n");
        write_info_entries(out, document);
        out.raw(">>\n");
    }
    out.raw(">>\n");
    out.finish();
}

// What a write leaves: the file, in the output's own buffer, and its size.
struct WrittenFile {
    std::string bytes;  // empty for the other targets
    std::size_t size = 0;
};

// Each page's content is released once it is written: the model is
// consumed, except by a measure.
Result<WrittenFile> write_document(PdfDocument& document, const PageContents* contents,
                                   PdfTarget target) {
    // A measure must leave the model intact for the real write that follows, so only the other
    // targets release contents and the outline.
    const bool consume = target.kind != PdfTarget::Kind::Measure;
    std::optional<ObjectEncryption> encryption;
    if (document.encryption) {
        Result<ObjectEncryption> created = ObjectEncryption::create(*document.encryption);
        if (!created.ok()) {
            if (document.outline) {
                // The outline is dismantled on this early return as well.
                dismantle_outline(*document.outline);
            }
            return std::move(created).error();
        }
        encryption.emplace(std::move(created).value());
    }
    const ObjectNumbers numbers = number_objects(document);
    PdfOutput out(expected_size(document, numbers, contents), document.compression, target);
    // Readers decrypt every string outside the encryption dictionary and
    // /ID, so an encrypted file's information dictionary is an object of its
    // own after the last one, with encrypted strings.
    const std::size_t info_object = encryption && has_info(document) ? numbers.last + 1 : 0;
    if (encryption) {
        out.encrypt_with(*encryption);
    }

    // Objects must begin in increasing number order, so this order follows the numbering from
    // number_objects.
    write_header(out, document);
    write_catalog(out, document, numbers);
    write_page_tree(out, document, numbers);
    if (document.builtin_helvetica) {
        write_default_font(out);
    }
    if (document.outline) {
        write_outline(out, document, numbers);
        if (consume) {
            dismantle_outline(*document.outline);
        }
    }
    if (document.encryption) {
        write_encryption_dictionary(out, *document.encryption, numbers.encryption);
    }
    write_conformance_objects(out, document, numbers);
    for (std::size_t k = 0; k < document.standard_fonts.size(); ++k) {
        write_standard_font(out, document.standard_fonts[k], numbers.standard_font(k));
    }
    if (Status fonts = write_embedded_fonts(out, document, numbers); !fonts.ok()) {
        return std::move(fonts).error();
    }
    for (std::size_t k = 0; k < document.images.size(); ++k) {
        write_image(out, document.images[k], numbers.image(k));
    }
    for (std::size_t k = 0; k < document.shadings.size(); ++k) {
        write_shading_objects(out, document.shadings[k], numbers.shading_function(k));
    }
    for (std::size_t k = 0; k < document.ext_gstates.size(); ++k) {
        write_ext_gstate(out, document.ext_gstates[k], numbers.ext_gstate(k));
    }
    std::size_t link = numbers.first_link;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        // consume doubles as content_spent, so storage can give back the content's memory while it
        // writes it.
        write_page(out, document, numbers, i, link, contents, consume);
        if (consume) {
            // Swapping with an empty string frees the page's content memory immediately.
            std::string().swap(document.pages[i].content);
        }
        // first_link advances by each page's link count, so page i's /Annots names the link
        // objects the next loop writes in the same order.
        link += document.pages[i].links.size();
    }
    link = numbers.first_link;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        for (const auto& annotation : document.pages[i].links) {
            write_link(out, document, annotation, link++, numbers.page(i));
        }
    }
    if (info_object != 0) {
        out.begin_dictionary(info_object);
        write_info_entries(out, document);
        out.end_dictionary();
    }
    write_trailer(out, document, numbers, info_object);
    // The size is read before take, which moves the buffer out.
    const std::size_t size = out.size();
    return WrittenFile{std::move(out).take(), size};
}

Result<std::string> write_into_own_buffer(PdfDocument& document, const PageContents* contents) {
    Result<WrittenFile> written = write_document(document, contents, PdfTarget{});
    if (!written.ok()) {
        return std::move(written).error();
    }
    return std::move(written->bytes);
}

}  // namespace

Result<std::string> write_pdf(PdfDocument document) {
    return write_into_own_buffer(document, nullptr);
}

Result<std::string> write_pdf(PdfDocument document, const PageContents& contents) {
    return write_into_own_buffer(document, &contents);
}

Result<SizedPdf> size_pdf(PdfDocument document) {
    // The measure leaves the document unconsumed, so it can be moved into the SizedPdf and written
    // again later.
    Result<WrittenFile> measured = write_document(document, nullptr, PdfTarget::measure());
    if (!measured.ok()) {
        if (document.outline) {
            dismantle_outline(*document.outline);
        }
        return std::move(measured).error();
    }
    SizedPdf sized;
    sized.document_ = std::move(document);
    sized.size_ = measured->size;
    return sized;
}

SizedPdf::~SizedPdf() {
    if (document_.outline) {
        dismantle_outline(*document_.outline);
    }
}

// The document is written a second time, now into the caller's storage.
Status SizedPdf::write_to(std::span<char> storage) && {
    Result<WrittenFile> written = write_document(document_, nullptr, PdfTarget::into(storage));
    if (!written.ok()) {
        return std::move(written).error();
    }
    // The two passes make the same bytes; a difference would leave the
    // storage cut short or partly unwritten.
    if (written->size != size_ || storage.size() != size_) {
        return ConversionError::generic("The PDF file changed size between measuring and writing");
    }
    return ok_status();
}

}  // namespace lorp
