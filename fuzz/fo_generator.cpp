/*
 * Builds one random XSL-FO document as text, every decision drawn from a Choices object, so the
 * same choices always give the same text. Generator appends to out_ as it goes: document() writes
 * the layout master set, then the page sequences, and finally inserts the declarations and
 * bookmark tree at an offset it saved earlier. begin(), attribute() and used_ together keep an
 * element from getting the same attribute twice. ids_ gathers the ids already written so that
 * later references can cite them, and strict_, drawn at construction, decides whether property
 * values stay within what each property accepts. masters_ and sequence_master_ must be set before
 * any page sequence is written, because master() reads them.
 */
#include "fo_generator.h"

#include <array>
#include <deque>
#include <span>
#include <string_view>

#include "properties/property_catalogue.h"
#include "properties/property_id.h"
#include "properties/property_validation.h"

namespace lorp_fuzz {

namespace {

using Pool = std::span<const std::string_view>;

// The first six are lengths every length property accepts.
constexpr std::string_view kLengths[] = {
    "12pt",  "3mm",   "1.5em", "150%", "2in",  "7cm",
    "0",     "0pt",   "-4pt",  "1pc",  "100000pt", "auto", "inherit",
    "0.1px", "1e3pt", "(5cm * 1cm) div 2cm", "2pt + 10%", "max(3pt, 1em)", "-1000cm"};
// In a strict document count-like properties only get the entries at index 1 and 2, "1" and "2".
constexpr std::string_view kNumbers[] = {"0", "1", "2", "-1", "3.5", "999", "1000000000", "0.0001"};
// Strict documents draw colours only from the first five entries; the last three appear only in
// the unrestricted branch of value_for.
constexpr std::string_view kColours[] = {"red",   "#00f",          "#aabbcc", "rgb(10,20,30)",
                                         "black", "transparent", "#12345",  "rgb-icc(1,2,3,x)"};
// Index 5, proportional-column-width(2), is the only entry value_for picks directly, for
// column-width.
constexpr std::string_view kFunctions[] = {"label-end()",
                                           "body-start()",
                                           "from-parent(font-size)",
                                           "from-nearest-specified-value(margin-left)",
                                           "inherited-property-value(color)",
                                           "proportional-column-width(2)",
                                           "from-table-column(column-width)",
                                           "floor(2.5)",
                                           "abs(-3pt)"};
// value_for's strict branch takes only the first five entries, the font-family names.
constexpr std::string_view kStrings[] = {"serif", "sans-serif", "Courier, monospace", "DejaVu Sans",
                                         "'Liberation Serif'", "x", "1 solid", "url('a.png')", ""};
// Text content: several scripts, an emoji, character and entity references, whitespace-only words
// and one very long word.
constexpr std::string_view kWords[] = {
    "the",        "formatter",   "breaks",     "lines",        "and",       "pages",
    "hyphenation", "Silbentrennung", "extraordinarily", "a", "Grüße",     "Привет",
    "Ελληνικά",   "½€",          "漢字かな",    "שלום",          "مرحبا",      "😀",
    "&amp;",      "&#x20AC;",    "&lt;tag&gt;", "x/y/z",        "well-known", "A",
    "supercalifragilisticexpialidociousandthensomemoretomakeitwiderthanaline",
    "\t",         "\n",          "  "};
// page_master names its masters after the first three entries, and "seq" matches the name
// sequence_master writes; no master is ever named "nomaster", so it only appears as a reference
// from a non-strict master().
constexpr std::string_view kMasters[] = {"m0", "m1", "m2", "seq", "nomaster"};
// flow-name values for static-content, including the body region's own name and one name that
// matches no region.
constexpr std::string_view kRegions[] = {"xsl-region-before", "xsl-region-after",
                                         "xsl-region-start", "xsl-region-end",
                                         "xsl-footnote-separator", "xsl-region-body", "other"};
// Shared by fo:marker and both retrieve elements, so a retrieval can find a marker of its class.
constexpr std::string_view kMarkerClasses[] = {"c0", "c1"};
constexpr std::string_view kRetrievePositions[] = {
    "first-starting-within-page", "first-including-carryover", "last-starting-within-page",
    "last-ending-within-page"};
constexpr std::string_view kRetrieveBoundaries[] = {"page", "page-sequence", "document"};
constexpr std::string_view kTableRetrievePositions[] = {
    "first-starting", "first-including-carryover", "last-starting", "last-ending"};
constexpr std::string_view kTableRetrieveBoundaries[] = {"table", "table-fragment", "page"};
// A 1x1 PNG and BMP, and one that is not an image at all.
constexpr std::string_view kGraphics[] = {
    "url('data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
    "+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==')",
    "url('data:image/bmp;base64,Qk06AAAAAAAAADYAAAAoAAAAAQAAAAEAAAABABgAAAAAAAQAAAATCwAAEwsAAAAAAAA"
    "AAAAAAAD/AA==')",
    "url('data:image/png;base64,AAAA')", "missing.png", "../outside.png", "/etc/passwd",
    "http://example.org/a.png"};

// Properties that steer layout, chosen more often than the rest.
constexpr std::string_view kLayoutProperties[] = {
    "font-size",         "line-height",          "space-before",         "space-after",
    "keep-with-next",    "keep-together",        "break-before",         "break-after",
    "text-align",        "margin",               "padding",              "border",
    "width",             "height",               "column-width",         "number-columns-spanned",
    "number-rows-spanned", "span",               "hyphenate",            "language",
    "white-space",       "writing-mode",         "reference-orientation", "absolute-position",
    "display-align",     "overflow",             "linefeed-treatment",   "start-indent",
    "end-indent",        "text-indent",          "widows",               "orphans",
    "font-weight",       "font-family",          "leader-pattern",       "leader-length",
    "table-layout",      "border-collapse",      "column-count",         "float",
    "provisional-distance-between-starts",      "baseline-shift",        "text-decoration",
    "letter-spacing",    "word-spacing",         "block-progression-dimension",
    "inline-progression-dimension",             "content-width",         "scaling",
    "force-page-count",  "initial-page-number",  "format"};

// Returns a uniformly chosen entry of a fixed-size array; this relies on below(N) staying under N.
template <std::size_t N>
std::string_view pick(Choices& c, const std::string_view (&pool)[N]) {
    return pool[c.below(N)];
}

class Generator {
public:
    // The caller's Choices must outlive the generator. Because c_ is declared before strict_, it
    // is bound before strict_'s initializer calls it, so constructing the object already uses up
    // one choice.
    explicit Generator(Choices& c) : c_(c) {}

    // Called once per Generator: it returns out_ by moving it.
    std::string document() {
        // The namespace declaration is written straight into out_, bypassing attribute(), so used_
        // does not record it.
        ids_.clear();
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        begin("root");
        out_ += " xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"";
        attributes(1);
        out_ += "><fo:layout-master-set>";
        // Between one and three masters, named m0 to m2. This must be set before sequence_master()
        // and page_sequence(), which index kMasters with it.
        masters_ = 1 + c_.below(3);
        for (std::size_t m = 0; m < masters_; ++m) {
            page_master(m);
        }
        // Also read by master(), which may only name "seq" in a strict document when this master
        // was written.
        sequence_master_ = c_.chance(128);
        if (sequence_master_) {
            sequence_master();
        }
        out_ += "</fo:layout-master-set>";
        // The offset just after the layout master set, where the front matter is inserted.
        const std::size_t front = out_.size();
        const std::size_t sequences = 1 + c_.below(3);
        for (std::size_t s = 0; s < sequences; ++s) {
            page_sequence();
        }
        // Chosen last, so that inputs made before it give the documents
        // they gave; it stands before the page sequences, whose ids it cites.
        if (!c_.chance(192)) {
            // The insertion is made after the page sequences exist, so ids_ now holds every id in
            // the document and bookmarks can cite ids from any sequence.
            out_.insert(front, front_matter());
        }
        out_ += "</fo:root>";
        return std::move(out_);
    }

private:
    // "<fo:name", its attributes still to come.
    void begin(std::string_view name) {
        // Starting a new element clears used_, so duplicates are only refused within a single
        // element.
        out_ += "<fo:";
        out_ += name;
        used_.clear();
    }
    void open(std::string_view name, unsigned extra_attributes) {
        begin(name);
        attributes(extra_attributes);
        out_ += '>';
    }
    void close(std::string_view name) {
        out_ += "</fo:";
        out_ += name;
        out_ += '>';
    }
    // Writes the attribute unless the element has one of that name already.
    void attribute(std::string_view name, std::string_view value) {
        // The key has a leading space and a trailing '=' so that one name cannot match inside
        // another. For example, " width=" is not found in " page-width=", because a '-' comes
        // before "width" there. Attributes written explicitly before a call to attributes()
        // therefore win over any random attribute with the same name.
        std::string key = " ";
        key += name;
        key += '=';
        if (used_.find(key) != std::string::npos) {
            return;
        }
        used_ += key;
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        out_ += value;
        out_ += '"';
    }

    // A fresh identifier, and one that may or may not have been given.
    void new_id() {
        // Ids are "i0", "i1", … in the order they are written, so each is unique.
        ids_.push_back("i" + std::to_string(ids_.size()));
        attribute("id", ids_.back());
    }
    // A master name: in a strict document one that exists.
    std::string_view master() {
        // Non-strict documents may name a master that was never defined.
        if (!strict_) {
            return pick(c_, kMasters);
        }
        // With masters_ = 2 and a sequence master, k comes from below(3): 0 gives m0, 1 gives m1
        // and 2 gives "seq".
        const std::size_t k = c_.below(masters_ + (sequence_master_ ? 1 : 0));
        return k < masters_ ? kMasters[k] : std::string_view("seq");
    }
    std::string_view some_id() {
        // Two of the slots go to "missing". With three ids, k in 0..2 cites i0..i2, and 3 or 4
        // gives "missing". Inside the page sequences only ids written earlier can be cited.
        const std::size_t k = c_.below(ids_.size() + 2);
        return k < ids_.size() ? std::string_view(ids_[k]) : std::string_view("missing");
    }

    // Metadata in fo:declarations and a bookmark tree, nested as the
    // choices say, its bookmarks citing ids that may or may not exist.
    std::string front_matter() {
        // The metadata block is always the same; only the bookmark tree varies.
        std::string front =
            "<fo:declarations><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>T &amp; "
            "\xC3\xA9</dc:title></rdf:Description></rdf:RDF></x:xmpmeta></fo:declarations>"
            "<fo:bookmark-tree>";
        // depth counts the bookmarks opened and not yet closed that enclose the next bookmark.
        std::size_t depth = 0;
        const std::size_t count = 1 + c_.below(8);
        for (std::size_t k = 0; k < count; ++k) {
            front += "<fo:bookmark internal-destination=\"";
            front += some_id();
            // Each bookmark is written unclosed, so the next one can be its child.
            front += c_.chance(64) ? "\" starting-state=\"hide\">" : "\">";
            front += "<fo:bookmark-title>b";
            front += std::to_string(k);
            front += "</fo:bookmark-title>";
            if (c_.chance(128)) {
                ++depth;  // the next one nests inside
                continue;
            }
            front += "</fo:bookmark>";
            // After closing itself, a bookmark also closes from zero to depth of its ancestors.
            // Example: b0 stays open (depth 1), then b1 closes itself and below(2) returns 1,
            // which closes b0 and brings depth back to 0.
            for (std::size_t up = c_.below(depth + 1); up > 0; --up, --depth) {
                front += "</fo:bookmark>";
            }
        }
        // Closes any bookmarks still open, so the tree is always well formed.
        for (; depth > 0; --depth) {
            front += "</fo:bookmark>";
        }
        return front + "</fo:bookmark-tree>";
    }

    // Up to `most` properties with values they may or may not accept.
    void attributes(unsigned most) {
        // n is between 0 and most. Duplicates are dropped by attribute(), so an element may end up
        // with fewer than n.
        const std::size_t n = c_.below(most + 1);
        for (std::size_t i = 0; i < n; ++i) {
            std::string_view name;
            // Non-strict documents sometimes pick from the whole property catalogue (ids start at
            // 1). A name that comes back empty is skipped.
            if (strict_ || c_.chance(220)) {
                name = pick(c_, kLayoutProperties);
            } else {
                const auto id = static_cast<lorp::PropertyId>(1 + c_.below(lorp::kPropertyCount));
                name = lorp::property_name(id);
            }
            if (!name.empty()) {
                attribute(name, value_for(name));
            }
        }
    }

    // In a strict document, a value of the kind the property takes, judged
    // by its keywords and its name; otherwise now and then anything.
    std::string_view value_for(std::string_view name) {
        const lorp::PropertyId id = lorp::property_id(name);
        const std::span<const std::string_view> keywords = lorp::allowed_keywords(id);
        const auto has = [&](std::string_view part) {
            return name.find(part) != std::string_view::npos;
        };
        // Length-valued properties are recognised by substrings of their names, so for instance
        // "border-width" counts as lengthy.
        const bool lengthy = has("size") || has("height") || has("width") || has("margin") ||
                             has("space") || has("indent") || has("padding") || has("extent") ||
                             has("length") || has("spacing") || has("dimension") ||
                             has("distance") || has("separation") || has("shift") ||
                             has("gap") || has("thickness");
        // Non-strict documents also take this branch for most of their values.
        if (strict_ || c_.chance(230)) {
            // A lengthy property with keywords gets a keyword only about half the time, so it also
            // receives real lengths.
            if (!keywords.empty() && (!lengthy || c_.chance(128))) {
                return keywords[c_.below(keywords.size())];
            }
            // These tests run in order, so the first match wins. "border-color" gets a colour here
            // before the border test is reached, and "border-width" skips the border case because
            // it is lengthy and gets a length further down.
            if (has("color")) {
                return kColours[c_.below(5)];
            }
            if (has("family")) {
                return kStrings[c_.below(5)];
            }
            if (name == "border" || (has("border") && keywords.empty() && !lengthy)) {
                return "solid 1pt red";
            }
            // "number-columns-spanned" and "column-count" land here through "number" and "count".
            if (has("count") || has("widows") || has("orphans") || has("number") ||
                has("repeats") || has("precedence") || has("spanned")) {
                return kNumbers[1 + c_.below(2)];
            }
            // column-width is lengthy, so it must be tested before the general length case below.
            if (name == "column-width") {
                return c_.chance(128) ? kFunctions[5] : kLengths[c_.below(5)];
            }
            if (lengthy) {
                return kLengths[c_.below(6)];
            }
            if (!keywords.empty()) {
                return keywords[c_.below(keywords.size())];
            }
            return kStrings[c_.below(5)];
        }
        // Cases 0 and 1 both give lengths, so lengths come up twice as often as each of the other
        // pools.
        switch (c_.below(6)) {
            case 0:
            case 1:
                return pick(c_, kLengths);
            case 2:
                return pick(c_, kNumbers);
            case 3:
                return pick(c_, kColours);
            case 4:
                return pick(c_, kFunctions);
            default:
                return pick(c_, kStrings);
        }
    }

    // m is below masters_, so it is at most 2 and the name is always m0, m1 or m2.
    void page_master(std::size_t m) {
        begin("simple-page-master");
        attribute("master-name", kMasters[m]);
        if (c_.chance(200)) {
            // 19 is the size of kLengths, so non-strict pages may get any length, including
            // negative, huge, keyword or expression values; strict pages keep to the first six.
            attribute("page-width", c_.chance(200) ? "300pt" : kLengths[c_.below(strict_ ? 6 : 19)]);
            attribute("page-height", c_.chance(200) ? "400pt" : kLengths[c_.below(strict_ ? 6 : 19)]);
        }
        attributes(3);
        out_ += '>';
        // region-body is always present, self-closed, and written before the optional outer
        // regions.
        begin("region-body");
        if (c_.chance(60)) {
            attribute("column-count", strict_ ? kNumbers[1 + c_.below(2)] : pick(c_, kNumbers));
        }
        attributes(3);
        out_ += "/>";
        for (std::string_view region :
             {"region-before", "region-after", "region-start", "region-end"}) {
            if (c_.chance(90)) {
                begin(region);
                attribute("extent", kLengths[c_.below(strict_ ? 6 : 19)]);
                attributes(2);
                out_ += "/>";
            }
        }
        close("simple-page-master");
    }

    // The name "seq" is fixed so that master() can refer to it.
    void sequence_master() {
        out_ += "<fo:page-sequence-master master-name=\"seq\">";
        const std::size_t refs = 1 + c_.below(3);
        for (std::size_t r = 0; r < refs; ++r) {
            switch (c_.below(3)) {
                case 0:
                    begin("single-page-master-reference");
                    // References in the sequence master only name masters that exist, because
                    // below(masters_) stays within the ones page_master wrote.
                    attribute("master-reference", kMasters[c_.below(masters_)]);
                    out_ += "/>";
                    break;
                case 1:
                    begin("repeatable-page-master-reference");
                    attribute("master-reference", kMasters[c_.below(masters_)]);
                    attributes(1);
                    out_ += "/>";
                    break;
                default: {
                    out_ += "<fo:repeatable-page-master-alternatives>";
                    // The alternatives element holds one to four conditional references.
                    const std::size_t n = 1 + c_.below(4);
                    for (std::size_t i = 0; i < n; ++i) {
                        begin("conditional-page-master-reference");
                        attribute("master-reference", kMasters[c_.below(masters_)]);
                        attributes(3);
                        out_ += "/>";
                    }
                    out_ += "</fo:repeatable-page-master-alternatives>";
                }
            }
        }
        out_ += "</fo:page-sequence-master>";
    }

    void page_sequence() {
        begin("page-sequence");
        // master-reference is written first, so attributes() cannot replace it.
        attribute("master-reference", master());
        if (c_.chance(80)) {
            new_id();
        }
        attributes(3);
        out_ += '>';
        // Up to two static contents, whose flow names are random and may repeat or name no region.
        const std::size_t statics = c_.below(3);
        for (std::size_t s = 0; s < statics; ++s) {
            begin("static-content");
            attribute("flow-name", pick(c_, kRegions));
            out_ += '>';
            // Starting static content at depth 2 makes its children fewer and shallower than those
            // of the flow.
            blocks(2);
            close("static-content");
        }
        begin("flow");
        attribute("flow-name", "xsl-region-body");
        attributes(2);
        out_ += '>';
        // The flow starts at depth 0, where up to twelve top-level children are allowed.
        blocks(0);
        if (c_.chance(12)) {
            // The very deep chain comes after the ordinary blocks, inside the same flow.
            deep_chain();
        }
        close("flow");
        close("page-sequence");
    }

    // Block-level content, at most kMaxDepth levels of structure.
    void blocks(unsigned depth) {
        // Stops early once the choices are exhausted, so a container can be left with no children.
        const std::size_t n = 1 + c_.below(depth == 0 ? 12 : 4);
        for (std::size_t i = 0; i < n && !c_.exhausted(); ++i) {
            block_level(depth);
        }
    }

    void block_level(unsigned depth) {
        // At the depth limit only text is written, which stops the recursion.
        if (depth >= kMaxDepth) {
            words();
            return;
        }
        // The default covers cases 5 to 8, so a plain block is chosen four times out of nine.
        switch (c_.below(9)) {
            case 0:
                open("block-container", 4);
                blocks(depth + 1);
                close("block-container");
                break;
            case 1:
                table(depth);
                break;
            case 2:
                list(depth);
                break;
            case 3:
                open("wrapper", 2);
                blocks(depth + 1);
                close("wrapper");
                break;
            case 4:
                begin("float");
                // Gives "before" half the time, and otherwise "start" or "end".
                attribute("float", c_.chance(128) ? "before" : c_.chance(128) ? "start" : "end");
                out_ += '>';
                blocks(depth + 1);
                close("float");
                if (c_.chance(64)) {
                    // A clearing block after the float, so clearance past floats gets exercised.
                    out_ += "<fo:block clear=\"both\">clear</fo:block>";
                }
                break;
            default:
                block(depth);
        }
    }

    void block(unsigned depth) {
        begin("block");
        if (c_.chance(60)) {
            new_id();
        }
        attributes(5);
        out_ += '>';
        // The marker is written before any other content of the block.
        if (c_.chance(30)) {
            begin("marker");
            attribute("marker-class-name", pick(c_, kMarkerClasses));
            out_ += '>';
            words();
            close("marker");
        }
        const std::size_t n = 1 + c_.below(8);
        for (std::size_t i = 0; i < n && !c_.exhausted(); ++i) {
            // Block-level children are only allowed while depth + 1 is under the limit; otherwise
            // inline content is written.
            if (c_.chance(40) && depth + 1 < kMaxDepth) {
                block_level(depth + 1);
            } else {
                inline_level(depth);
            }
        }
        close("block");
    }

    void inline_level(unsigned depth) {
        // The default covers cases 11 to 13, so plain words come up three times out of fourteen.
        switch (c_.below(14)) {
            case 0:
                open("inline", 4);
                if (depth + 1 < kMaxDepth) {
                    // Recursing with depth + 1 bounds how deep a chain of nested fo:inline can
                    // grow.
                    inline_level(depth + 1);
                }
                words();
                close("inline");
                break;
            case 1:
                begin("character");
                attribute("character", c_.chance(128) ? "x" : "\xE2\x82\xAC");
                attributes(2);
                out_ += "/>";
                break;
            case 2:
                open("page-number", 2);
                close("page-number");
                break;
            case 3:
                begin(c_.chance(128) ? "page-number-citation" : "page-number-citation-last");
                attribute("ref-id", some_id());
                out_ += "/>";
                break;
            case 4:
                begin("basic-link");
                // The attribute name and the value are drawn separately, so an internal
                // destination can carry the URL and an external one can carry an id.
                attribute(c_.chance(128) ? "internal-destination" : "external-destination",
                          c_.chance(128) ? some_id() : "url('https://example.org/')");
                out_ += '>';
                words();
                close("basic-link");
                break;
            case 5:
                open("leader", 4);
                close("leader");
                break;
            case 6:
                begin("external-graphic");
                attribute("src", pick(c_, kGraphics));
                attributes(3);
                out_ += "/>";
                break;
            case 7:
                out_ += "<fo:footnote><fo:inline>*</fo:inline><fo:footnote-body>";
                // At the limit the footnote body stays empty.
                if (depth + 1 < kMaxDepth) {
                    blocks(depth + 1);
                }
                out_ += "</fo:footnote-body></fo:footnote>";
                break;
            case 8:
                open("inline-container", 3);
                if (depth + 1 < kMaxDepth) {
                    blocks(depth + 1);
                }
                close("inline-container");
                break;
            case 9:
                begin("retrieve-marker");
                attribute("retrieve-class-name", pick(c_, kMarkerClasses));
                if (c_.chance(128)) {
                    attribute("retrieve-position", pick(c_, kRetrievePositions));
                    attribute("retrieve-boundary", pick(c_, kRetrieveBoundaries));
                }
                attributes(2);
                out_ += "/>";
                break;
            case 10:
                open("instream-foreign-object", 2);
                out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
                close("instream-foreign-object");
                break;
            default:
                words();
        }
    }

    void words() {
        // Usually up to twelve words, sometimes up to two hundred, to force line breaking.
        const std::size_t n = 1 + c_.below(c_.chance(30) ? 200 : 12);
        for (std::size_t i = 0; i < n; ++i) {
            out_ += pick(c_, kWords);
            // Sometimes no space follows a word, so neighbouring words run together.
            out_ += c_.chance(220) ? " " : "";
        }
    }

    void table(unsigned depth) {
        // columns is between 1 and 4; rows may have one more cell than this.
        const std::size_t columns = 1 + c_.below(4);
        const bool caption = c_.chance(30);
        if (caption) {
            // The caption is written inside table-and-caption, before the table it wraps.
            open("table-and-caption", 2);
            out_ += "<fo:table-caption>";
            blocks(depth + 1);
            out_ += "</fo:table-caption>";
        }
        open("table", 4);
        for (std::size_t col = 0; col < columns; ++col) {
            begin("table-column");
            attribute("column-width", c_.chance(128) ? "proportional-column-width(1)"
                                                     : kLengths[c_.below(strict_ ? 6 : 19)]);
            attributes(2);
            out_ += "/>";
        }
        // Parts are written in the order header, footer, body; header and footer are optional and
        // the body always appears.
        for (std::string_view part : {"table-header", "table-footer", "table-body"}) {
            if (part != "table-body" && !c_.chance(70)) {
                continue;
            }
            open(part, 2);
            const std::size_t rows = 1 + c_.below(part == "table-body" ? 8 : 2);
            // Each part either wraps its rows in table-row or marks the first cell of each row
            // with starts-row.
            const bool row_elements = c_.chance(220);
            for (std::size_t r = 0; r < rows; ++r) {
                if (row_elements) {
                    open("table-row", 3);
                }
                // cells is between 1 and columns + 1. For example, with 2 columns a row gets 1, 2
                // or 3 cells.
                const std::size_t cells = 1 + c_.below(columns + 1);
                for (std::size_t k = 0; k < cells; ++k) {
                    begin("table-cell");
                    if (c_.chance(40)) {
                        attribute(c_.chance(128) ? "number-columns-spanned" : "number-rows-spanned",
                                  strict_ ? kNumbers[1 + c_.below(2)] : pick(c_, kNumbers));
                    }
                    if (!row_elements && k == 0) {
                        attribute("starts-row", "true");
                    }
                    attributes(3);
                    out_ += '>';
                    // Markers only go into body cells, while header and footer cells may retrieve
                    // them with retrieve-table-marker.
                    if (part == "table-body" && c_.chance(40)) {
                        begin("marker");
                        attribute("marker-class-name", pick(c_, kMarkerClasses));
                        out_ += '>';
                        words();
                        close("marker");
                    } else if (part != "table-body" && c_.chance(60)) {
                        out_ += "<fo:block>";
                        begin("retrieve-table-marker");
                        attribute("retrieve-class-name", pick(c_, kMarkerClasses));
                        if (c_.chance(128)) {
                            attribute("retrieve-position-within-table",
                                      pick(c_, kTableRetrievePositions));
                            attribute("retrieve-boundary-within-table",
                                      pick(c_, kTableRetrieveBoundaries));
                        }
                        out_ += "/></fo:block>";
                    }
                    // Cell content comes after any marker, one level deeper.
                    blocks(depth + 1);
                    close("table-cell");
                }
                if (row_elements) {
                    close("table-row");
                }
            }
            close(part);
        }
        close("table");
        if (caption) {
            close("table-and-caption");
        }
    }

    void list(unsigned depth) {
        open("list-block", 4);
        const std::size_t items = 1 + c_.below(6);
        for (std::size_t i = 0; i < items; ++i) {
            open("list-item", 3);
            // The label and body indents use the list functions, so provisional distances are
            // used.
            out_ += "<fo:list-item-label end-indent=\"label-end()\">";
            blocks(depth + 1);
            out_ += "</fo:list-item-label><fo:list-item-body start-indent=\"body-start()\">";
            blocks(depth + 1);
            out_ += "</fo:list-item-body>";
            close("list-item");
        }
        close("list-block");
    }

    // Elements nested thousands deep, written without recursion: blocks,
    // inlines, block-containers or list items.
    void deep_chain() {
        // Each pair holds one opening level and its matching closing text; a level may open more
        // than one element.
        static constexpr std::array<std::array<std::string_view, 2>, 4> kChains = {{
            {"<fo:block>x", "</fo:block>"},
            {"<fo:block><fo:inline>y", "</fo:inline></fo:block>"},
            {"<fo:block-container><fo:block>z", "</fo:block></fo:block-container>"},
            {"<fo:list-block><fo:list-item><fo:list-item-label><fo:block/></fo:list-item-label>"
             "<fo:list-item-body><fo:block>w",
             "</fo:block></fo:list-item-body></fo:list-item></fo:list-block>"},
        }};
        const auto& chain = kChains[c_.below(kChains.size())];
        // Between 100 and 3099 levels. All openings are written before all closings, so this is
        // the nesting depth, and kMaxDepth does not apply here.
        const std::size_t depth = 100 + c_.below(3000);
        for (std::size_t i = 0; i < depth; ++i) {
            out_ += chain[0];
        }
        for (std::size_t i = 0; i < depth; ++i) {
            out_ += chain[1];
        }
    }

    // Bounds the nesting of blocks, inlines, tables and lists made by the recursive methods.
    static constexpr unsigned kMaxDepth = 8;
    Choices& c_;
    // Documents with only values their properties accept reach layout; the
    // rest test the refusals.
    bool strict_ = c_.chance(200);
    // Ids in the order they were written; some_id() and new_id() rely on each id's index matching
    // its number.
    std::deque<std::string> ids_;
    // Overwritten by document() before anything reads it.
    std::size_t masters_ = 1;
    bool sequence_master_ = false;
    // The document text built so far.
    std::string out_;
    // The " name=" keys of the element currently being written.
    std::string used_;
};

}  // namespace

// A fresh Generator for each call, so no ids or master counts carry over from one document to the
// next.
std::string generate_fo(Choices& choices) {
    return Generator(choices).document();
}

}  // namespace lorp_fuzz
