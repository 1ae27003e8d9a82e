/*
 * Reads the values a PDF font descriptor needs from an open sfnt face through FreeType's table
 * accessors. read_font_descriptor takes the PostScript name from the name table, the box from
 * head, ascent and descent from OS/2 or hhea, cap height and stem width from OS/2 with fallbacks,
 * and the flags and italic angle from post and OS/2. A table the face lacks leaves the struct's
 * default for its fields. Name records are turned into UTF-8 by one of two decoders, chosen by the
 * record's platform.
 */
#include "fonts/font_descriptor.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <limits>
#include <optional>

#include "types/utf8.h"

namespace lorp {

namespace {

// PDF font-descriptor flag bits, counting from 1 as PDF does: FixedPitch is bit 1, Nonsymbolic bit
// 6, Italic bit 7 and ForceBold bit 19.
constexpr std::uint32_t kFlagFixedPitch = 1;
constexpr std::uint32_t kFlagNonsymbolic = 32;
constexpr std::uint32_t kFlagItalic = 64;
constexpr std::uint32_t kFlagForceBold = 262144;

// Bits of OS/2 fsSelection: bit 5 is BOLD and bit 7 USE_TYPO_METRICS. Name ID 6 marks a
// PostScript-name record.
constexpr FT_UShort kSelectionBold = 1u << 5;
constexpr FT_UShort kSelectionUseTypoMetrics = 1u << 7;
constexpr FT_UShort kPostScriptNameId = 6;

// UTF-16BE as UTF-8; none for an odd length or a lone surrogate.
std::optional<std::string> decode_utf16be(const FT_Byte* bytes, FT_UInt length) {
    // Each code unit takes two bytes, so an odd length cannot be whole UTF-16.
    if (length % 2 != 0) {
        return std::nullopt;
    }
    std::string text;
    for (FT_UInt i = 0; i < length; i += 2) {
        char32_t unit = static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]);
        // A low surrogate with no high one before it is rejected.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The pair needs two more bytes. For example, length 4 with a high surrogate at i = 2
            // fails because 5 >= 4.
            if (i + 3 >= length) {
                return std::nullopt;
            }
            const char32_t low = static_cast<char32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i then
            // skips the low unit.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        // An embedded NUL makes the whole name unusable rather than cutting it short.
        if (unit == 0) {
            return std::nullopt;
        }
        append_utf8(text, unit);
    }
    return text;
}

// Single-byte names (Macintosh, ISO) decode when they are plain ASCII, which
// PostScript names are.
std::optional<std::string> decode_ascii(const FT_Byte* bytes, FT_UInt length) {
    std::string text;
    for (FT_UInt i = 0; i < length; ++i) {
        if (bytes[i] == 0 || bytes[i] >= 0x80) {
            return std::nullopt;
        }
        text += static_cast<char>(bytes[i]);
    }
    return text;
}

// The first PostScript-name record of a known platform that decodes to text.
std::string postscript_name(FT_Face face) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != kPostScriptNameId ||
            name.platform_id >= 5) {
            continue;
        }
        // Unicode (0) and Microsoft (3) names are UTF-16BE; the other platforms below 5 are read
        // as single bytes.
        const bool wide = name.platform_id == TT_PLATFORM_APPLE_UNICODE ||
                          name.platform_id == TT_PLATFORM_MICROSOFT;
        std::optional<std::string> text = wide ? decode_utf16be(name.string, name.string_len)
                                               : decode_ascii(name.string, name.string_len);
        // A record that fails to decode, or decodes empty, lets the next one be tried. With none
        // left, the name is empty.
        if (text && !text->empty()) {
            return *text;
        }
    }
    return {};
}

// Narrows a derived value into the int16 range of the OS/2 and hhea fields, so a scaled ascent
// stays in that range.
std::int32_t clamp16(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::int32_t stem_v_of_weight(std::uint16_t weight_class) {
    std::int32_t weight = weight_class;
    // Light weights take the normal stem: 300 becomes 400, giving (400 - 300) / 5 = 20. Weight 700
    // gives 80, and 1000 clamps to 900, giving 120.
    if (weight == 100 || weight == 200 || weight == 300) {
        weight = 400;
    }
    weight = std::clamp(weight, 400, 900);
    return (weight - 300) / 5;
}

FontDescriptor read_font_descriptor(FT_Face face) {
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version == 0xFFFF) {
        os2 = nullptr;  // FreeType's mark of a font without the table
    }
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));

    FontDescriptor descriptor;
    descriptor.postscript_name = postscript_name(face);
    descriptor.units_per_em = face->units_per_EM;
    if (head != nullptr) {
        descriptor.bbox = {head->xMin, head->yMin, head->xMax, head->yMax};
    }
    // From the table itself: FreeType's face ascender already follows OS/2's
    // USE_TYPO_METRICS, whatever the table's version.
    const std::int32_t hhea_ascent = hhea != nullptr ? hhea->Ascender : 0;
    // USE_TYPO_METRICS counts only from OS/2 version 4, so an older table falls back to hhea even
    // with the bit set.
    const bool typographic =
        os2 != nullptr && os2->version >= 4 && (os2->fsSelection & kSelectionUseTypoMetrics) != 0;
    if (typographic) {
        descriptor.ascent = os2->sTypoAscender;
        descriptor.descent = os2->sTypoDescender;
    } else if (hhea != nullptr) {
        descriptor.ascent = hhea->Ascender;
        descriptor.descent = hhea->Descender;
    }
    const bool has_cap_height = os2 != nullptr && os2->version >= 2;
    // Without OS/2 version 2's sCapHeight, an hhea ascender of 1900 gives 1900 * 0.7 = 1330, and
    // with no hhea the result is 0. The hhea value is used even when ascent came from the
    // typographic pair.
    descriptor.cap_height =
        has_cap_height ? os2->sCapHeight : clamp16(static_cast<std::int64_t>(hhea_ascent * 0.7));
    // A face without OS/2 is taken as weight 400, which gives stem 20.
    descriptor.stem_v = stem_v_of_weight(os2 != nullptr ? os2->usWeightClass : std::uint16_t{400});
    descriptor.flags = kFlagNonsymbolic;
    if (post != nullptr) {
        if (post->isFixedPitch != 0) {
            descriptor.flags |= kFlagFixedPitch;
        }
        // Any nonzero post angle sets Italic, even one under a degree whose truncated italic_angle
        // is 0.
        if (post->italicAngle != 0) {
            descriptor.flags |= kFlagItalic;
        }
        // 16.16 fixed point, truncated toward zero.
        descriptor.italic_angle = static_cast<std::int32_t>(post->italicAngle / 65536);
    }
    // ForceBold follows the BOLD selection bit alone, not the weight class.
    if (os2 != nullptr && (os2->fsSelection & kSelectionBold) != 0) {
        descriptor.flags |= kFlagForceBold;
    }
    return descriptor;
}

}  // namespace lorp
