/*
 * Reads a document's language, its Dublin Core title, creator and description from an XMP block
 * inside fo:declarations, and its bookmark tree, in one forward pass that stops at the first page
 * sequence. FrontMatterReader pulls items from an XmlReader. start and end keep a running depth
 * and note the depth at which each element of interest opened, so a closing tag is matched by
 * comparing depths. Text is gathered only while a Dublin Core field or a bookmark title is open,
 * and text() routes it to the right buffer. A parse error ends the pass with whatever was gathered
 * so far.
 */
#include "fo/front_matter.h"

#include "types/white_space.h"
#include "xml/attribute_list.h"
#include "xml/entity_references.h"
#include "xml/namespace_table.h"
#include "xml/xml_reader.h"

namespace lorp {

namespace {

constexpr std::string_view kXmpNamespace = "adobe:ns:meta/";
constexpr std::string_view kRdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view kDublinCoreNamespace = "http://purl.org/dc/elements/1.1/";

// The element's namespace and local name.
struct QualifiedName {
    std::string_view uri;
    std::string_view local;
};

// A name without a colon looks up the empty prefix, the default namespace. An unknown prefix gives
// an empty uri that matches none of the namespace constants. For example, "fo:root" splits into
// prefix "fo" and local "root".
QualifiedName qualified(const NamespaceTable& namespaces, std::string_view name) {
    const std::size_t colon = name.find(':');
    const std::string_view prefix = colon == std::string_view::npos ? "" : name.substr(0, colon);
    const std::string* uri = namespaces.lookup(prefix);
    return {uri ? std::string_view(*uri) : std::string_view(),
            colon == std::string_view::npos ? name : name.substr(colon + 1)};
}

bool is_xml_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text with each run of XML white space made one space, none at the ends.
std::string finished(std::string text) {
    // kept is the write position in the same buffer, never ahead of the read position. space is
    // set only once something has been kept, so leading white space is dropped. A trailing run
    // sets space but is never written. Trace: "  a \n b " becomes "a b".
    std::size_t kept = 0;
    bool space = false;
    for (char c : text) {
        if (is_xml_space(c)) {
            space = kept > 0;
            continue;
        }
        if (space) {
            text[kept++] = ' ';
            space = false;
        }
        text[kept++] = c;
    }
    text.resize(kept);
    return text;
}

// A Dublin Core element being read: its own text and its rdf:li items.
struct DublinCoreField {
    std::optional<std::string>* target = nullptr;
    bool join_items = false;     // dc:creator lists every item
    std::size_t depth = 0;       // of the element
    std::size_t item_depth = 0;  // of the open rdf:li, 0 outside one
    std::string own;
    std::vector<std::string> items;

    // When the element has rdf:li items, its own text is discarded, so white space between
    // container elements such as rdf:Seq never leaks in. Only dc:creator joins every item: items
    // "A" and "B" give "A, B". Other fields take the first item.
    void finish() {
        if (items.empty()) {
            *target = finished(std::move(own));
            return;
        }
        std::string joined = finished(std::move(items.front()));
        for (std::size_t k = 1; join_items && k < items.size(); ++k) {
            joined += ", ";
            joined += finished(std::move(items[k]));
        }
        *target = std::move(joined);
    }
};

class FrontMatterReader {
public:
    explicit FrontMatterReader(std::string_view document)
        : document_(document), reader_(document) {}

    // A reader error and the end of the document both return the matter gathered up to that point.
    FrontMatter run() {
        for (;;) {
            Result<XmlItem> next = reader_.next();
            if (!next) {
                return std::move(matter_);
            }
            const XmlItem& item = next.value();
            switch (item.kind) {
                case XmlItemKind::StartTag:
                    if (!start(item)) {
                        return std::move(matter_);
                    }
                    break;
                case XmlItemKind::EndTag:
                    end();
                    break;
                case XmlItemKind::Text:
                    // Entity references are expanded only for text that is kept. expanded_ is a
                    // buffer reused between runs. A failed expansion ends the pass.
                    if (text_wanted()) {
                        expanded_.clear();
                        if (!append_expanded(expanded_, item.text, document_)) {
                            return std::move(matter_);
                        }
                        text(expanded_);
                    }
                    break;
                case XmlItemKind::CData:
                    if (text_wanted()) {
                        // CDATA is taken as it stands, with no entity expansion.
                        text(item.text);
                    }
                    break;
                case XmlItemKind::EndOfDocument:
                    return std::move(matter_);
            }
        }
    }

private:
    // False once the first page sequence starts: nothing after it is read.
    bool start(const XmlItem& item) {
        // The depth is raised before anything else, so every marker set below records this
        // element's own depth, with the root at 1.
        ++depth_;
        // The element's own namespace declarations are recorded before its name is resolved,
        // because they apply to the element itself.
        namespaces_.record_namespaces(item);
        const QualifiedName name = qualified(namespaces_, item.name);
        const bool fo = name.uri == kXslFoNamespace;
        if (fo && (name.local == "page-sequence" || name.local == "page-sequence-wrapper")) {
            return false;
        }
        // Only one branch runs per element. Each marker is taken only while it is 0, so the first
        // fo:declarations, x:xmpmeta and fo:bookmark-tree win, and nested repeats are ignored.
        if (depth_ == 1 && fo && name.local == "root") {
            read_language(item);
        } else if (fo && name.local == "declarations" && declarations_ == 0) {
            declarations_ = depth_;
        } else if (declarations_ != 0 && name.uri == kXmpNamespace && name.local == "xmpmeta" &&
                   xmpmeta_ == 0) {
            xmpmeta_ = depth_;
        } else if (xmpmeta_ != 0 && field_.target == nullptr && name.uri == kDublinCoreNamespace) {
            start_field(name.local);
        } else if (field_.target != nullptr && field_.item_depth == 0 &&
                   name.uri == kRdfNamespace && name.local == "li") {
            field_.item_depth = depth_;
            field_.items.emplace_back();
        } else if (fo && name.local == "bookmark-tree" && !matter_.bookmarks) {
            matter_.bookmarks.emplace();
            bookmark_tree_ = depth_;
        } else if (bookmark_tree_ != 0 && fo && name.local == "bookmark") {
            start_bookmark(item);
        } else if (!open_bookmarks_.empty() && fo && name.local == "bookmark-title" &&
                   bookmark_title_ == 0) {
            bookmark_title_ = depth_;
        }
        return true;
    }

    // Every check compares against depth_ before it is lowered, which is the depth of the element
    // now closing. The item is closed before the field, so the field's own end tag is what calls
    // finish.
    void end() {
        if (field_.target != nullptr) {
            if (depth_ == field_.item_depth) {
                field_.item_depth = 0;
            } else if (depth_ == field_.depth) {
                field_.finish();
                // Resetting field_ clears its target, which lets a later Dublin Core element open
                // a new field.
                field_ = DublinCoreField{};
            }
        }
        if (depth_ == bookmark_title_) {
            std::string& title = titled().title;
            title = finished(std::move(title));
            bookmark_title_ = 0;
        }
        // Bookmarks close innermost first, matching the order they were pushed.
        if (!open_bookmarks_.empty() && depth_ == open_bookmarks_.back().depth) {
            open_bookmarks_.pop_back();
        }
        bookmark_tree_ = depth_ == bookmark_tree_ ? 0 : bookmark_tree_;
        xmpmeta_ = depth_ == xmpmeta_ ? 0 : xmpmeta_;
        declarations_ = depth_ == declarations_ ? 0 : declarations_;
        --depth_;
    }

    // Outside a field or a bookmark title, text is skipped without expansion.
    bool text_wanted() const { return field_.target != nullptr || bookmark_title_ != 0; }

    void text(std::string_view run) {
        // A bookmark title takes precedence over a field. Within a field, text goes to the open
        // rdf:li or else to the element's own text.
        if (bookmark_title_ != 0) {
            titled().title += run;
        } else if (field_.item_depth != 0) {
            field_.items.back() += run;
        } else {
            field_.own += run;
        }
    }

    void read_language(const XmlItem& root) {
        if (!attributes_.decode(root, document_)) {
            return;
        }
        // xml:lang is searched for across all attributes before language is tried. A value that is
        // blank after trimming counts as absent. If decoding fails, no language is set.
        for (std::string_view wanted : {"xml:lang", "language"}) {
            for (const XmlAttribute& a : attributes_.items()) {
                if (a.name == wanted && !trim_white_space(a.value).empty()) {
                    matter_.language = std::string(trim_white_space(a.value));
                    return;
                }
            }
        }
    }

    void start_field(std::string_view local) {
        std::optional<std::string>* target = local == "title"         ? &matter_.title
                                             : local == "creator"     ? &matter_.creator
                                             : local == "description" ? &matter_.description
                                                                      : nullptr;
        // Elements other than these three are ignored, as is a field already filled, so the first
        // occurrence of each field wins.
        if (target == nullptr || target->has_value()) {
            return;
        }
        field_.target = target;
        field_.join_items = local == "creator";
        field_.depth = depth_;
    }

    void start_bookmark(const XmlItem& item) {
        FrontMatterBookmark bookmark;
        // The depth is the number of bookmarks open now, so children of the tree get 0 and their
        // children get 1.
        bookmark.depth = static_cast<std::uint32_t>(open_bookmarks_.size());
        if (attributes_.decode(item, document_)) {
            for (const XmlAttribute& a : attributes_.items()) {
                if (a.name == "internal-destination") {
                    bookmark.target = trim_white_space(a.value);
                } else if (a.name == "starting-state") {
                    // Only a starting-state of exactly "hide", after trimming, closes the
                    // bookmark; any other value leaves it open.
                    bookmark.open = trim_white_space(a.value) != "hide";
                }
            }
        }
        // The bookmark is appended before its children are seen, so the vector is in document
        // order with each parent ahead of its descendants. The stored index lets a title find its
        // entry.
        open_bookmarks_.push_back({depth_, matter_.bookmarks->size()});
        matter_.bookmarks->push_back(std::move(bookmark));
    }

    // The bookmark whose fo:bookmark-title is open: the innermost one.
    FrontMatterBookmark& titled() { return (*matter_.bookmarks)[open_bookmarks_.back().index]; }

    std::string_view document_;
    XmlReader reader_;
    NamespaceTable namespaces_;
    AttributeList attributes_;
    std::string expanded_;
    FrontMatter matter_;
    // Depths of the elements being read (the root is 1); 0 outside them.
    std::size_t depth_ = 0;
    std::size_t declarations_ = 0;
    std::size_t xmpmeta_ = 0;
    std::size_t bookmark_tree_ = 0;
    std::size_t bookmark_title_ = 0;
    struct OpenBookmark {
        std::size_t depth;  // of its element
        std::size_t index;  // in the bookmarks
    };
    // The bookmark elements open now, innermost last.
    std::vector<OpenBookmark> open_bookmarks_;
    // The Dublin Core element being read; its target is null outside one.
    DublinCoreField field_;
};

}  // namespace

FrontMatter read_front_matter(std::string_view document) {
    return FrontMatterReader(document).run();
}

}  // namespace lorp
