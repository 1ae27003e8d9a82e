/*
 * Cuts one face of an in-memory font down to a set of glyphs and code points with HarfBuzz,
 * returning the subset as a standalone font file in a string. Each HarfBuzz object sits in a
 * unique_ptr whose deleter calls the matching destroy function, so every early return frees what
 * was made so far. The steps run in order: wrap the bytes in a blob, open the face, fill the
 * subset input's glyph and unicode sets, subset with glyph ids kept, then copy the serialized
 * subset out.
 */
#include "fonts/font_subset.h"

#include <hb-subset.h>
#include <hb.h>

#include <limits>
#include <memory>

namespace lorp {

namespace {

struct BlobRelease {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceRelease {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputRelease {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
using Blob = std::unique_ptr<hb_blob_t, BlobRelease>;
using Face = std::unique_ptr<hb_face_t, FaceRelease>;

}  // namespace

Result<std::string> subset_font(std::string_view data, std::uint32_t face_index,
                                std::span<const GlyphId> glyphs,
                                std::span<const char32_t> code_points) {
    // HarfBuzz takes lengths as unsigned int, so a larger view would be cut short by the cast
    // below.
    if (data.size() > std::numeric_limits<unsigned int>::max()) {
        return ConversionError::generic("Font subsetting failed: the font file is too large");
    }
    // The blob reads the caller's bytes in place; the subset owns its own.
    Blob blob(hb_blob_create_or_fail(data.data(), static_cast<unsigned int>(data.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    // HarfBuzz answers unreadable data with a face that has no glyphs rather than with null, so
    // the glyph-count test below is what turns such data into the parse error.
    Face face(blob ? hb_face_create(blob.get(), face_index) : nullptr);
    std::unique_ptr<hb_subset_input_t, InputRelease> input(hb_subset_input_create_or_fail());
    if (!face || !input || hb_face_get_glyph_count(face.get()) == 0) {
        return ConversionError::generic("Font subsetting failed: the font cannot be parsed");
    }
    hb_set_t* glyph_set = hb_subset_input_glyph_set(input.get());
    // Glyph 0 goes in whatever the caller passes, so an empty `glyphs` is allowed, and the set
    // ignores a repeated 0.
    hb_set_add(glyph_set, 0);
    for (GlyphId glyph : glyphs) {
        hb_set_add(glyph_set, glyph);
    }
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (char32_t c : code_points) {
        // Code points put in the unicode set keep their cmap entries, and HarfBuzz also keeps the
        // glyphs they map to.
        hb_set_add(unicodes, c);
    }
    // With RETAIN_GIDS, kept glyphs keep their ids and the ones left out become empty slots:
    // keeping glyphs 0 and 37 gives a font of 38 glyphs, with 1 to 36 empty.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) {
        return ConversionError::generic("Font subsetting failed: the font cannot be subset");
    }
    // The serialized subset is copied into the returned string before `bytes` drops its reference.
    Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned int length = 0;
    const char* start = bytes ? hb_blob_get_data(bytes.get(), &length) : nullptr;
    if (start == nullptr || length == 0) {
        return ConversionError::generic("Font subsetting failed: the subset is empty");
    }
    return std::string(start, length);
}

}  // namespace lorp
