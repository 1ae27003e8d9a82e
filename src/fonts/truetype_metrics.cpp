/*
 * Reads the metrics a PDF font needs from an open sfnt face through FreeType's parsed head, hhea,
 * OS/2 and post tables. Where a table or field is missing or unusable, FreeType's own face fields,
 * the top of a measured glyph outline or fixed defaults fill in. choose_ascent_descent decides
 * between the typographic and hhea line pairs, and glyph_top measures cap and x heights for old
 * OS/2 tables.
 */
#include "fonts/truetype_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace lorp {

namespace {

// sFamilyClass high bytes of the serif classes: oldstyle, transitional,
// modern, Clarendon, slab and freeform serifs.
bool serif_class(FT_Short family_class) {
    // The high byte is the class and the low byte the subclass: 0x0105 is class 1 and counts as
    // serif, while class 8 does not.
    switch (family_class >> 8) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 7:
            return true;
        default:
            return false;
    }
}

// The top of a glyph's outline, for fonts whose OS/2 table predates the
// cap and x heights.
std::optional<std::int32_t> glyph_top(FT_Face face, char32_t code_point) {
    FT_UInt glyph = FT_Get_Char_Index(face, code_point);
    // Unscaled and unhinted loading gives the outline in font units; it overwrites the face's
    // glyph slot.
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        return std::nullopt;
    }
    // horiBearingY is the height of the outline's top above the baseline.
    return static_cast<std::int32_t>(face->glyph->metrics.horiBearingY);
}

}  // namespace

AscentDescent choose_ascent_descent(std::int32_t units_per_em,
                                    const std::optional<AscentDescent>& typographic,
                                    AscentDescent hhea) {
    // Descent is negative, so the difference is the full span: with 1000 units, 800 and -200 spans
    // 1000 and is kept, while 1100 and -300 spans 1400 and hhea is used.
    if (typographic && typographic->ascent - typographic->descent <= units_per_em) {
        return *typographic;
    }
    return hhea;
}

FontMetrics read_truetype_metrics(FT_Face face) {
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));

    FontMetrics metrics;
    metrics.units_per_em = face->units_per_EM;
    if (head != nullptr) {
        metrics.bbox = {head->xMin, head->yMin, head->xMax, head->yMax};
    }
    std::optional<AscentDescent> typographic;
    if (os2 != nullptr) {
        // Any OS/2 table supplies the typographic pair, whatever its version.
        typographic = AscentDescent{os2->sTypoAscender, os2->sTypoDescender};
    }
    AscentDescent line = hhea != nullptr ? AscentDescent{hhea->Ascender, hhea->Descender}
                                         : AscentDescent{face->ascender, face->descender};
    line = choose_ascent_descent(metrics.units_per_em, typographic, line);
    metrics.ascent = line.ascent;
    metrics.descent = line.descent;

    // sCapHeight and sxHeight exist only from OS/2 version 2 on.
    const bool has_heights = os2 != nullptr && os2->version >= 2;
    metrics.cap_height = has_heights && os2->sCapHeight > 0
                             ? os2->sCapHeight
                             : glyph_top(face, U'H').value_or(metrics.ascent);
    metrics.x_height =
        has_heights && os2->sxHeight > 0 ? os2->sxHeight : glyph_top(face, U'x').value_or(0);

    if (post != nullptr) {
        // italicAngle is 16.16 fixed point: -786432 gives -12 degrees.
        metrics.italic_angle = static_cast<double>(post->italicAngle) / 65536.0;
    }
    const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    metrics.flags.fixed_pitch = FT_IS_FIXED_WIDTH(face) || (post != nullptr && post->isFixedPitch);
    metrics.flags.serif = os2 != nullptr && serif_class(os2->sFamilyClass);
    metrics.flags.symbolic =
        face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE;
    metrics.flags.italic =
        (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 || metrics.italic_angle != 0;
    metrics.flags.bold = bold;
    const bool usable_weight =
        os2 != nullptr && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000;
    // Weights outside 1 to 1000, or no OS/2 table, fall back to 700 or 400 from the bold flag.
    metrics.weight = usable_weight ? os2->usWeightClass : (bold ? 700 : 400);

    if (const char* name = FT_Get_Postscript_Name(face)) {
        metrics.postscript_name = name;
    }
    if (face->family_name != nullptr) {
        metrics.family_name = face->family_name;
    }
    return metrics;
}

}  // namespace lorp
