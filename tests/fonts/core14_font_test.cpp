#include "fonts/core14_font.h"

#include <gtest/gtest.h>

#include <optional>

#include "fonts/font_face.h"

namespace lorp {
namespace {

TEST(Core14Font, HelveticaMeasuresHelloWorldWithTheAfmWidths) {
    // Helvetica.afm: H 722, e 556, l 222, o 556, comma 278, space 278, W 944, r 333, d 556.
    const std::int64_t units =
        722 + 556 + 222 + 222 + 556 + 278 + 278 + 944 + 556 + 333 + 222 + 556;
    ASSERT_EQ(units, 5445);
    const FontFace helvetica(Core14Font::Helvetica);
    EXPECT_EQ(helvetica.measure_utf8("Hello, World", 12000), units * 12);  // 65.34pt

    std::int64_t by_character = 0;
    for (char c : std::string_view("Hello, World")) {
        by_character += helvetica.advance_millipoints(static_cast<char32_t>(c), 12000);
    }
    EXPECT_EQ(by_character, units * 12);
}

// Flags spelled as letters: f fixed pitch, s serif, y symbolic, i italic, b bold.
FontFlags flags_of(std::string_view letters) {
    auto has = [&](char c) { return letters.find(c) != std::string_view::npos; };
    return {has('f'), has('s'), has('y'), has('i'), has('b')};
}

TEST(Core14Font, FacesGiveTheirAfmValues) {
    struct Case {
        Core14Font font;
        const char* postscript_name;
        char32_t character;
        std::int32_t width;  // the AFM's WX
        std::int32_t ascent;
        std::int32_t descent;
        double italic_angle;
        const char* flags;
    };
    const Case cases[] = {
        {Core14Font::Helvetica, "Helvetica", U'A', 667, 718, -207, 0, ""},
        {Core14Font::TimesBoldItalic, "Times-BoldItalic", U'A', 667, 683, -217, -15, "sib"},
        {Core14Font::TimesItalic, "Times-Italic", U'A', 611, 683, -217, -15.5, "si"},
        {Core14Font::CourierOblique, "Courier-Oblique", U'A', 600, 629, -157, -12, "fsi"},
        // Symbol and ZapfDingbats give no ascender: their bounding box stands in.
        {Core14Font::Symbol, "Symbol", U'\u03B1', 631, 1010, -293, 0, "y"},
        {Core14Font::ZapfDingbats, "ZapfDingbats", U'\u2708', 791, 820, -143, 0, "y"},
    };
    for (const Case& c : cases) {
        const FontFace face(c.font);
        const FontMetrics& metrics = face.metrics();
        EXPECT_EQ(metrics.postscript_name, c.postscript_name);
        EXPECT_EQ(metrics.units_per_em, 1000) << c.postscript_name;
        EXPECT_EQ(face.advance(face.glyph(c.character)), c.width) << c.postscript_name;
        EXPECT_EQ(metrics.ascent, c.ascent) << c.postscript_name;
        EXPECT_EQ(metrics.descent, c.descent) << c.postscript_name;
        EXPECT_EQ(metrics.italic_angle, c.italic_angle) << c.postscript_name;
        EXPECT_EQ(metrics.flags, flags_of(c.flags)) << c.postscript_name;
    }
}

TEST(Core14Font, CharactersReachGlyphsOnlyThroughTheFontsEncoding) {
    struct Case {
        Core14Font font;
        char32_t character;
        std::optional<std::uint8_t> byte;
        bool has_glyph;
    };
    const Case cases[] = {
        {Core14Font::Helvetica, U'A', 0x41, true},
        {Core14Font::Helvetica, U'\u00E9', 0xE9, true},
        {Core14Font::Helvetica, U'\u20AC', 0x80, true},           // euro, in the 0x80 row
        {Core14Font::Helvetica, U'\u0152', 0x8C, true},           // OE
        {Core14Font::Helvetica, U'\u013D', std::nullopt, false},  // L caron: in the AFM only
        {Core14Font::Helvetica, U'\u0416', std::nullopt, false},
        {Core14Font::Helvetica, U'\t', 0x09, false},  // encoded, but no glyph
        {Core14Font::Symbol, U'\u03B1', 0x61, true},
        {Core14Font::Symbol, U'\u03A9', 0x57, true},      // Greek Omega and the ohm
        {Core14Font::Symbol, U'\u2126', 0x57, true},      // sign share one glyph
        {Core14Font::Symbol, U'A', std::nullopt, false},  // Symbol's 0x41 is Alpha
        {Core14Font::ZapfDingbats, U'\u2701', 0x21, true},
        {Core14Font::ZapfDingbats, U'a', std::nullopt, false},
    };
    for (const Case& c : cases) {
        const FontFace face(c.font);
        const auto label = static_cast<std::uint32_t>(c.character);
        EXPECT_EQ(face.encoded_byte(c.character), c.byte) << label;
        EXPECT_EQ(face.glyph(c.character) != 0, c.has_glyph) << label;
    }
}

TEST(Core14Font, MeasuresWhatTheWriterShows) {
    const FontFace helvetica(Core14Font::Helvetica);
    struct Case {
        const char* name;
        std::string_view text;
        std::int64_t units;
    };
    const Case cases[] = {
        // The writer shows a character WinAnsi lacks, and a malformed byte, as "?" (556).
        {"missing character", "\xD0\x96", 556},
        {"malformed byte", "a\xFF", 556 + 556},
        {"no-break space is the space glyph", "\xC2\xA0", 278},
        {"soft hyphen is the hyphen glyph", "\xC2\xAD", 333},
        // Kerning (A V -70 in the AFM) is not applied.
        {"kerning pair", "AV", 667 + 667},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(helvetica.measure_utf8(c.text, 1000), c.units) << c.name;
    }
    EXPECT_EQ(helvetica.kerning(helvetica.glyph(U'A'), helvetica.glyph(U'V')), -70);
    EXPECT_EQ(helvetica.kerning(helvetica.glyph(U'V'), helvetica.glyph(U'V')), 0);
}

}  // namespace
}  // namespace lorp
