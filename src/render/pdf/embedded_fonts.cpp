/*
 * Finds, loads and registers the TrueType fonts an area tree's text is drawn with, and records for
 * each font the characters and shaped glyphs it uses, with their widths and CID codes.
 * register_embedded_fonts calls begin, then note for every area in id order, then finish; note
 * does nothing before begin, and finish closes the faces and gives each PdfFont its program,
 * subset or whole. FontRegistration parses each file and face once, appending to document.fonts,
 * used_chars, its faces and its bytes together so they share one index. An area finds its font
 * through its glyph run's face, then its font family, then the fallback font.
 */
#include "render/pdf/embedded_fonts.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>

#include "fonts/font_subset.h"
#include "fonts/freetype_library.h"
#include "fonts/truetype_font.h"
#include "render/pdf/glyph_space.h"
#include "types/ascii_case.h"
#include "types/utf8.h"

namespace lorp {

namespace {

// None if the file cannot be opened or a read error leaves the stream bad.
std::optional<std::string> read_font_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(bytes).str();
}

// Out-of-range metrics saturate instead of wrapping: 40000 becomes 32767.
std::int16_t to_int16(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The font record of a parsed face, without its file's bytes.
PdfFont pdf_font(const TrueTypeFont& face) {
    const FontDescriptor descriptor = face.descriptor();
    PdfFont font;
    // A face without a PostScript name is given a fixed one.
    font.name = descriptor.postscript_name.empty() ? "CustomFont" : descriptor.postscript_name;
    font.bbox = {to_int16(descriptor.bbox.x_min), to_int16(descriptor.bbox.y_min),
                 to_int16(descriptor.bbox.x_max), to_int16(descriptor.bbox.y_max)};
    font.flags = descriptor.flags;
    font.italic_angle = to_int16(descriptor.italic_angle);
    font.ascent = to_int16(descriptor.ascent);
    font.descent = to_int16(descriptor.descent);
    font.cap_height = to_int16(descriptor.cap_height);
    font.stem_v = to_int16(descriptor.stem_v);
    font.units_per_em = static_cast<std::uint16_t>(descriptor.units_per_em);
    // Advances of the 95 printable ASCII codes, 32 through 126, in font units, clamped to 0
    // through 65535.
    font.ascii_widths.reserve(95);
    for (char32_t code = 32; code <= 126; ++code) {
        const std::int32_t advance = face.advance(face.glyph(code));
        font.ascii_widths.push_back(
            static_cast<std::uint16_t>(std::clamp<std::int32_t>(advance, 0, 0xFFFF)));
    }
    return font;
}

std::string lower_case(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
    return lower;
}

bool draws_text(const Area& area) {
    // Text areas with a leader pattern are left out, so they add no characters to any font.
    return area.kind == AreaKind::Text && area.has_text() && !area.traits->leader_pattern;
}

// Six capital letters from the glyph set, so that two subsets of one font
// in a file have different names, and a document always gets the same one.
std::string subset_tag(std::span<const GlyphId> glyphs) {
    // A multiply-and-XOR hash over the glyph ids, so an equal set of glyphs always gives an equal
    // tag.
    std::uint64_t hash = 14695981039346656037ULL;
    for (GlyphId glyph : glyphs) {
        hash = (hash ^ glyph) * 1099511628211ULL;
    }
    std::string tag(6, 'A');
    // The hash is read out as base-26 digits, lowest first: a remainder of 0 gives 'A' and 25
    // gives 'Z'.
    for (char& letter : tag) {
        letter = static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

}  // namespace

// Registration's state. Each font's file is read once and its face stays
// open until registration ends, for the widths of the characters it draws;
// the library is started for the first file.
class FontRegistration {
public:
    FontRegistration(const FontFileMap& font_files, PdfDocument& document,
                     const PdfFileOptions& options)
        : font_files_(font_files), document_(document), options_(options) {}
    FontRegistration(const FontRegistration&) = delete;
    FontRegistration& operator=(const FontRegistration&) = delete;

    // The font `path` gives, once per file and face. None when the file
    // cannot be read or parsed, or cannot be embedded whole as a TrueType
    // program: a collection's face, or CFF outlines.
    std::optional<std::uint32_t> file_font(const std::string& path, std::uint32_t face_index) {
        // The NUL keeps path and face apart: path "f" with face 12 and path "f1" with face 2 give
        // different keys.
        std::string key = path;
        key += '\0';
        key += std::to_string(face_index);
        if (auto it = files_.find(key); it != files_.end()) {
            return it->second;
        }
        std::optional<std::uint32_t> index = load(path, face_index);
        // Failures are stored as well, so an unreadable file is not tried again.
        files_.emplace(std::move(key), index);
        return index;
    }

    std::optional<std::uint32_t> family_font(const std::string& family) {
        // The family is looked up in lower case, so it only matches map keys that are lower case.
        const auto it = font_files_.find(lower_case(family));
        if (it == font_files_.end()) {
            return std::nullopt;
        }
        return file_font(it->second, 0);
    }

    const TrueTypeFont& face(std::uint32_t font) const { return faces_[font]; }

    // Closes the faces and hands each font its program: the file's bytes,
    // or their subset. A font that cannot be subset keeps the whole file.
    void finish() {
        // load appends to data_, faces_, document_.fonts and used_chars together, so k names the
        // same font in each.
        for (std::size_t k = 0; k < data_.size(); ++k) {
            PdfFont& font = document_.fonts[k];
            if (options_.font_program == FontProgram::Subset) {
                const std::set<char32_t>& used = document_.used_chars[k];
                std::vector<GlyphId> glyphs;
                glyphs.reserve(used.size());
                std::vector<char32_t> chars;
                chars.reserve(used.size());
                for (char32_t c : used) {
                    // A glyph key carries its glyph id and has no character to map.
                    if (is_glyph_key(c)) {
                        glyphs.push_back(static_cast<GlyphId>(c - kFirstGlyphKey));
                        continue;
                    }
                    glyphs.push_back(faces_[k].glyph(c));
                    chars.push_back(c);
                }
                // A symbol font maps its 8-bit codes at U+F0xx.
                for (char32_t c : used) {
                    if (c < 0x100) {
                        chars.push_back(0xF000 + c);
                    }
                }
                Result<std::string> subset = subset_font(data_[k].view(), 0, glyphs, chars);
                if (subset) {
                    // Sorting makes the tag depend on the set of glyphs alone, not on the order
                    // the characters gave them.
                    std::sort(glyphs.begin(), glyphs.end());
                    font.name = subset_tag(glyphs) + "+" + font.name;
                    // A subset's widths are written for the used characters only.
                    font.width_runs = WidthRuns::UsedOnly;
                    font.data = std::move(subset).value();
                    continue;
                }
            }
            // Reached when subsetting is off or the subset failed; shared bytes are copied, owned
            // ones moved.
            font.data = data_[k].take();
        }
        // Faces go before their bytes, since a face reads the bytes in place.
        faces_.clear();
        data_.clear();
    }

private:
    std::optional<std::uint32_t> load(const std::string& path, std::uint32_t face_index) {
        FT_LibraryRec_* ft = library();
        // Only face 0 can be embedded, so any other index gives none.
        if (ft == nullptr || face_index != 0) {
            return std::nullopt;
        }
        FontBytes data;
        // Bytes the options' font sources already hold are used before the file is read.
        if (const LoadedFont* loaded =
                options_.fonts ? options_.fonts->file(FontFile{path, face_index}) : nullptr) {
            data.shared = loaded;
        } else if (std::optional<std::string> bytes = read_font_file(path)) {
            // The face reads the bytes where they are, so they stay put.
            data.owned = std::make_unique<std::string>(std::move(*bytes));
        } else {
            return std::nullopt;
        }
        Result<TrueTypeFont> face = TrueTypeFont::from_bytes(ft, data.view());
        if (!face.ok() || !face->has_truetype_outlines()) {
            return std::nullopt;
        }
        // The new font's index is its place at the end of document_.fonts.
        const auto index = static_cast<std::uint32_t>(document_.fonts.size());
        document_.fonts.push_back(pdf_font(*face));
        document_.used_chars.emplace_back();
        faces_.push_back(std::move(face).value());
        data_.push_back(std::move(data));
        return index;
    }

    // FreeType starts at the first load; if it cannot start, every load gives none.
    FT_LibraryRec_* library() {
        if (!library_) {
            Result<FreeTypeLibrary> library = FreeTypeLibrary::create();
            if (!library.ok()) {
                return nullptr;
            }
            library_.emplace(std::move(library).value());
        }
        return library_->get();
    }

    // A font file's bytes: read for this registration, or held by the
    // options' font sources, which outlive it.
    struct FontBytes {
        std::unique_ptr<std::string> owned;
        const LoadedFont* shared = nullptr;

        std::string_view view() const { return owned ? *owned : shared->bytes; }
        // Moving out of owned empties it, so take is called at most once per font.
        std::string take() { return owned ? std::move(*owned) : shared->bytes; }
    };

    const FontFileMap& font_files_;
    PdfDocument& document_;
    // A copy of the options, kept for the rest of registration.
    PdfFileOptions options_;
    std::unordered_map<std::string, std::optional<std::uint32_t>> files_;
    // Declared in this order so that the faces close before their bytes go
    // and before the library does.
    std::optional<FreeTypeLibrary> library_;
    std::vector<FontBytes> data_;
    std::vector<TrueTypeFont> faces_;
};

// The fallback is used only when the area has no font of its own.
std::optional<std::uint32_t> EmbeddedFonts::font_of(const AreaTree& tree, const Area& area) const {
    const std::optional<std::uint32_t> own = own_font(tree, area);
    return own ? own : fallback_;
}

std::optional<std::uint32_t> EmbeddedFonts::own_font(const AreaTree& tree, const Area& area) const {
    // A glyph run's face decides first; a face that note has not sized for falls through to the
    // family.
    if (area.glyph_run != kNoGlyphRun) {
        const UsedFontId face = tree.glyph_run(area.glyph_run).font;
        if (face < run_fonts_.size()) {
            return run_fonts_[face];
        }
    }
    const SharedText& family = area.traits->font_family;
    // Families are only looked up once note has stored them; an unknown family gives none.
    if (families_.empty() || !family) {
        return std::nullopt;
    }
    const auto it = families_.find(std::string_view(*family));
    return it != families_.end() ? it->second : std::nullopt;
}

// A character note never recorded for the font has width 0.
std::int64_t EmbeddedFonts::width(std::uint32_t font, char32_t code_point) const {
    const auto& widths = widths_[font];
    const auto it = widths.find(code_point);
    return it != widths.end() ? it->second : 0;
}

EmbeddedFonts::EmbeddedFonts() = default;
EmbeddedFonts::~EmbeddedFonts() = default;
EmbeddedFonts::EmbeddedFonts(EmbeddedFonts&&) noexcept = default;
EmbeddedFonts& EmbeddedFonts::operator=(EmbeddedFonts&&) noexcept = default;

void EmbeddedFonts::begin(const FontFileMap& font_files, PdfDocument& document,
                          const PdfFileOptions& options) {
    *this = EmbeddedFonts{};
    font_files_ = &font_files;
    document_ = &document;
    fallback_path_ = options.fallback_font;
    registration_ = std::make_unique<FontRegistration>(font_files, document, options);
}

void EmbeddedFonts::note(const AreaTree& tree, const Area& area) {
    if (!registration_) {
        return;
    }
    const SharedText& family = area.traits->font_family;
    // Each family is resolved once, for non-text areas too, and a failed lookup is stored as none.
    if (!font_files_->empty() && family && !families_.contains(std::string_view(*family))) {
        families_.emplace(*family, registration_->family_font(*family));
    }
    if (!draws_text(area)) {
        return;
    }
    const std::vector<UsedFont>& faces = tree.fonts();
    // The per-face vectors grow with the tree's font list and are indexed by UsedFontId.
    if (run_fonts_.size() < faces.size()) {
        run_fonts_.resize(faces.size());
        embedded_faces_.resize(faces.size());
        faces_seen_.resize(faces.size());
    }
    if (area.glyph_run != kNoGlyphRun) {
        const UsedFontId face = tree.glyph_run(area.glyph_run).font;
        // Each face is registered once, at its first text area.
        if (face < faces.size() && !faces_seen_[face]) {
            faces_seen_[face] = true;
            const UsedFont& used = faces[face];
            // Standard 14 faces and faces without a file are not embedded and keep no font.
            if (!used.standard14 && !used.file.empty()) {
                run_fonts_[face] = registration_->file_font(used.file, used.face_index);
                embedded_faces_[face] = run_fonts_[face].has_value();
            }
        }
    }
    std::optional<std::uint32_t> font = font_of(tree, area);
    // The fallback file is loaded at most once; after a failure no later area tries again.
    if (!font && !fallback_path_.empty() && !fallback_failed_) {
        fallback_ = registration_->file_font(fallback_path_, 0);
        fallback_failed_ = !fallback_;
        font = fallback_;
    }
    if (!font) {
        return;
    }
    const std::size_t fonts = document_->fonts.size();
    // The per-font vectors grow to cover fonts that registration has just added.
    if (encodings_.size() < fonts) {
        encodings_.resize(fonts);
        widths_.resize(fonts);
        seen_.resize(fonts);
    }
    // A character joins its font's set once, however often it is drawn.
    std::set<char32_t>& used = document_->used_chars[*font];
    std::vector<bool>& seen = seen_[*font];
    // A bitmap over the Basic Multilingual Plane makes the repeat check cheap for those
    // characters; characters above U+FFFF are checked in the used set.
    seen.resize(0x10000);
    const GlyphSpace em{document_->fonts[*font].units_per_em};
    const std::string_view text = *tree.text(area);
    // Shaped runs record glyphs, not characters.
    if (area.glyph_run != kNoGlyphRun && tree.glyph_run(area.glyph_run).shaped) {
        note_shaped(text, tree.glyphs(tree.glyph_run(area.glyph_run)), *font, em);
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const char32_t c = decode_utf8(text, i, length);
        i += length;
        if (c <= 0xFFFF) {
            if (seen[c]) {
                continue;
            }
            seen[c] = true;
        } else if (used.contains(c)) {
            continue;
        }
        used.insert(c);
        encodings_[*font].add(c);
        // Width comes from the character's glyph, scaled by the font's units per em.
        widths_[*font].emplace(c, glyph_width(registration_->face(*font), em, c));
    }
}

void EmbeddedFonts::note_shaped(std::string_view text, std::span<const std::int32_t> glyphs,
                                std::uint32_t font, GlyphSpace em) {
    // glyph_texts grows to match the font list so that any font index is valid.
    if (document_->glyph_texts.size() < document_->fonts.size()) {
        document_->glyph_texts.resize(document_->fonts.size());
    }
    std::set<char32_t>& used = document_->used_chars[font];
    std::map<char32_t, std::u32string>& texts = document_->glyph_texts[font];
    // The text runs in visual order: the characters a ligature took come
    // just before (right to left) the one holding its glyph. A glyph stands
    // for its characters in that order too, as readers take a line's
    // characters in the order they show and reorder the whole line.
    std::u32string taken;
    std::size_t k = 0;
    // k moves one glyph per character. With characters "f", "i" and glyphs -1, 57, "f" is taken
    // and glyph 57's key stands for "fi".
    for (std::size_t i = 0; i < text.size() && k < glyphs.size(); ++k) {
        std::size_t length = 1;
        const char32_t c = decode_utf8(text, i, length);
        i += length;
        if (glyphs[k] < 0) {
            taken.push_back(c);
            continue;
        }
        const char32_t key = glyph_key(static_cast<std::uint32_t>(glyphs[k]));
        // Only a glyph's first use sets its code, width and text; a later use that covers other
        // characters keeps the first text.
        if (used.insert(key).second) {
            encodings_[font].add(key);
            widths_[font].emplace(
                key, em(registration_->face(font).advance(static_cast<GlyphId>(glyphs[k]))));
            std::u32string& stands_for = texts[key];
            stands_for = taken;
            stands_for.push_back(c);
        }
        // The taken characters belong to this glyph alone.
        taken.clear();
    }
}

void EmbeddedFonts::finish() {
    if (registration_) {
        // Each font's codes above U+FFFF are kept in the order they were given; fonts without an
        // encoding keep an empty order.
        document_->supplementary_order.resize(document_->fonts.size());
        for (std::size_t k = 0; k < encodings_.size(); ++k) {
            document_->supplementary_order[k] = encodings_[k].supplementary();
        }
        // Called after the orders are copied; registration then closes the faces and hands over
        // the font programs.
        registration_->finish();
        registration_.reset();
    }
}

void register_embedded_fonts(const AreaTree& tree, const FontFileMap& font_files,
                             PdfDocument& document, EmbeddedFonts& fonts,
                             const PdfFileOptions& options) {
    fonts.begin(font_files, document, options);
    // Areas are noted in id order, and that order decides which characters above U+FFFF get the
    // lower codes.
    for (AreaId id = 0; id < tree.size(); ++id) {
        fonts.note(tree, tree.get(id));
    }
    fonts.finish();
}

}  // namespace lorp
