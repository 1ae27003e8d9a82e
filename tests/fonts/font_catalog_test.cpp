/*
 * Tests FontCatalog. find turns a family, weight and style into a FontId, and it succeeds with no
 * value when nothing matches. face gives the loaded FontFace, and face_count counts distinct faces
 * loaded. Registered families beat standard aliases, and FontSources set with use_sources beat
 * both standard and installed faces. Standard names resolve either to the built-in core faces or,
 * in Embedded mode, to installed metric-compatible files. face_for and fallback find an installed
 * face for characters the chosen faces lack. Several tests need the installed files listed in
 * system_font_files.h.
 */
#include "fonts/font_catalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "system_font_files.h"

namespace lorp {
namespace {

// Compares faces by PostScript name, which is the name each case expects.
const std::string& postscript_name(const FontCatalog& catalog, FontId id) {
    return catalog.face(id).metrics().postscript_name;
}

// Family names match without regard to case, after trimming spaces and one pair of quotes. Weight
// 599 stays regular while 600 picks bold. Italic and Oblique both choose the slanted face. Symbol
// and ZapfDingbats ignore weight and style.
TEST(FontCatalog, AliasesResolveToStandardFaces) {
    struct Case {
        const char* family;
        FontWeight weight;
        FontStyle style;
        const char* face;
    };
    const Case cases[] = {
        {"sans-serif", 400, FontStyle::Normal, "Helvetica"},
        {"ARIAL", 700, FontStyle::Italic, "Helvetica-BoldOblique"},
        {"helvetica", 400, FontStyle::Oblique, "Helvetica-Oblique"},
        {"serif", 599, FontStyle::Normal, "Times-Roman"},
        {"  'Times New Roman' ", 600, FontStyle::Normal, "Times-Bold"},
        {"\"Times\"", 900, FontStyle::Italic, "Times-BoldItalic"},
        {"Times-Roman", 100, FontStyle::Oblique, "Times-Italic"},
        {"monospace", 400, FontStyle::Normal, "Courier"},
        {"Courier New", 800, FontStyle::Oblique, "Courier-BoldOblique"},
        {"courier", 700, FontStyle::Normal, "Courier-Bold"},
        {"Symbol", 700, FontStyle::Italic, "Symbol"},
        {"zapfdingbats", 400, FontStyle::Normal, "ZapfDingbats"},
    };
    FontCatalog catalog;
    for (const Case& c : cases) {
        Result<std::optional<FontId>> id = catalog.find(c.family, c.weight, c.style);
        ASSERT_TRUE(id.ok()) << c.family;
        ASSERT_TRUE(id->has_value()) << c.family;
        EXPECT_EQ(postscript_name(catalog, **id), c.face) << c.family;
        // Built-in standard faces have no file behind them.
        EXPECT_EQ(catalog.face(**id).file(), nullptr) << c.family;
    }
    // Each face is loaded once, whatever name reached it.
    EXPECT_EQ(*catalog.find("Arial", 400, FontStyle::Normal).value(),
              *catalog.find("Helvetica", 400, FontStyle::Normal).value());
    // The twelve cases reach twelve different faces, and the two extra lookups reuse Helvetica, so
    // the count stays at 12.
    EXPECT_EQ(catalog.face_count(), 12u);
}

TEST(FontCatalog, UnknownFamiliesResolveToNothing) {
    FontCatalog catalog;
    // Unknown, empty, blank and empty-quoted names are not errors: find succeeds and returns no
    // face. "cursive" has no alias.
    for (const char* family : {"No Such Family 7", "cursive", "", "  ", "''"}) {
        Result<std::optional<FontId>> id = catalog.find(family, 400, FontStyle::Normal);
        ASSERT_TRUE(id.ok()) << family;
        EXPECT_FALSE(id->has_value()) << family;
    }
}

// Matching ignores case here too. Weights 700 and 600 pick the bold files, whose flags report
// bold, while 400 picks the regular file.
TEST(FontCatalog, FontconfigFindsInstalledFacesByFamilyWeightAndStyle) {
    struct Case {
        const char* family;
        FontWeight weight;
        const char* path;
        const char* face;
    };
    const Case cases[] = {
        {"DejaVu Sans", 700, font_test::kDejaVuSansBold, "DejaVuSans-Bold"},
        {"dejavu sans", 400, font_test::kDejaVuSans, "DejaVuSans"},
        {"Liberation Serif", 600, font_test::kLiberationSerifBold, "LiberationSerif-Bold"},
    };
    FontCatalog catalog;
    for (const Case& c : cases) {
        Result<std::optional<FontId>> id = catalog.find(c.family, c.weight, FontStyle::Normal);
        ASSERT_TRUE(id.ok()) << display(id.error());
        ASSERT_TRUE(id->has_value()) << c.family;
        const FontFace& face = catalog.face(**id);
        ASSERT_NE(face.file(), nullptr);
        EXPECT_EQ(face.file()->path, c.path);
        EXPECT_EQ(face.metrics().postscript_name, c.face);
        EXPECT_EQ(face.metrics().flags.bold, c.weight >= 600) << c.family;
    }
}

TEST(FontCatalog, RegisteredFontsComeFirst) {
    FontCatalog catalog;
    // A registered family takes the name of a standard face away from it.
    ASSERT_TRUE(catalog.find("Helvetica", 400, FontStyle::Normal).ok());
    // Helvetica was already resolved to the built-in face before this call. After registration,
    // any weight or style of the name reaches the one registered face.
    Result<FontId> helvetica = catalog.register_font("Helvetica", {font_test::kLiberationSans});
    ASSERT_TRUE(helvetica.ok()) << display(helvetica.error());
    EXPECT_EQ(catalog.find("HELVETICA", 700, FontStyle::Italic).value(), *helvetica);

    // The call without a weight serves as the regular face of "Body", next to the 700 face.
    Result<FontId> regular = catalog.register_font("Body", {font_test::kLiberationSerif});
    Result<FontId> bold = catalog.register_font("Body", {font_test::kLiberationSerifBold}, 700);
    ASSERT_TRUE(regular.ok() && bold.ok());
    struct Case {
        FontWeight weight;
        FontStyle style;
        FontId expected;
    };
    // With no exact match, the nearest face is chosen: an italic request gets the upright face of
    // the same weight, and 900 oblique gets the 700 face.
    const Case cases[] = {
        {400, FontStyle::Normal, *regular},
        {700, FontStyle::Normal, *bold},
        {400, FontStyle::Italic, *regular},  // nearest: the other slant, same weight
        {900, FontStyle::Oblique, *bold},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalog.find("body", c.weight, c.style).value(), c.expected) << c.weight;
    }
    // The same file registered again is the same face.
    EXPECT_EQ(catalog.register_font("Other", {font_test::kLiberationSerif}).value(), *regular);
}

TEST(FontCatalog, RegisteringAMissingFileFailsNamingIt) {
    FontCatalog catalog;
    Result<FontId> id = catalog.register_font("Body", {"/nonexistent/body.ttf"});
    ASSERT_FALSE(id.ok());
    EXPECT_EQ(display(id.error()),
              "Cannot load font file '/nonexistent/body.ttf': the file does not exist");
    // The failed registration leaves "Body" unknown, so find succeeds with no face.
    EXPECT_FALSE(catalog.find("Body", 400, FontStyle::Normal).value().has_value());
}

TEST(FontCatalog, CharactersAFamilyLacksFallBackToAnInstalledFace) {
    FontCatalog catalog;
    const FontId helvetica = *catalog.find("Helvetica", 400, FontStyle::Normal).value();
    const FontId faces[] = {helvetica};
    // Helvetica has no glyph for Cyrillic zhe (U+0416), so face_for must look beyond the listed
    // faces.
    ASSERT_EQ(catalog.face(helvetica).glyph(U'\u0416'), 0);

    // A character the listed face has stays with that face.
    EXPECT_EQ(catalog.face_for(U'a', faces, 400, FontStyle::Normal), helvetica);
    const FontId zhe = catalog.face_for(U'\u0416', faces, 400, FontStyle::Normal);
    ASSERT_NE(zhe, helvetica);
    EXPECT_NE(catalog.face(zhe).glyph(U'\u0416'), 0);
    ASSERT_NE(catalog.face(zhe).file(), nullptr);

    // Answers are remembered, and a fallback face in use serves its neighbours.
    const std::size_t faces_loaded = catalog.face_count();
    EXPECT_EQ(catalog.fallback(U'\u0416', 400, FontStyle::Normal), zhe);
    EXPECT_EQ(catalog.fallback(U'\u0436', 400, FontStyle::Normal), zhe);
    EXPECT_EQ(catalog.face_count(), faces_loaded);

    // Nothing installed has a private-use character of plane 16; the first face's .notdef shows it.
    EXPECT_FALSE(catalog.fallback(U'\U0010FFFD', 400, FontStyle::Normal).has_value());
    EXPECT_EQ(catalog.face_for(U'\U0010FFFD', faces, 400, FontStyle::Normal), helvetica);
}

TEST(FontCatalog, EmbeddedStandardFontsResolveToMetricCompatibleFaces) {
    FontCatalog catalog;
    // With null sources and Embedded mode, standard names resolve to installed files; Symbol and
    // ZapfDingbats have none and resolve to nothing.
    catalog.use_sources(nullptr, StandardFontUse::Embedded);
    struct Case {
        const char* family;
        FontWeight weight;
        FontStyle style;
        const char* face;  // null: none
    };
    const Case cases[] = {
        {"Helvetica", 400, FontStyle::Normal, "LiberationSans"},
        {"sans-serif", 700, FontStyle::Italic, "LiberationSans-BoldItalic"},
        {"Times New Roman", 400, FontStyle::Normal, "LiberationSerif"},
        {"monospace", 700, FontStyle::Normal, "LiberationMono-Bold"},
        {"Symbol", 400, FontStyle::Normal, nullptr},
        {"ZapfDingbats", 400, FontStyle::Normal, nullptr},
    };
    for (const Case& c : cases) {
        Result<std::optional<FontId>> id = catalog.find(c.family, c.weight, c.style);
        ASSERT_TRUE(id.ok()) << c.family;
        ASSERT_EQ(id->has_value(), c.face != nullptr) << c.family;
        if (c.face != nullptr) {
            EXPECT_EQ(postscript_name(catalog, **id), c.face) << c.family;
            EXPECT_NE(catalog.face(**id).file(), nullptr) << c.family;
        }
    }
}

TEST(FontCatalog, SourceFacesComeBeforeStandardAndInstalledOnes) {
    auto sources = std::make_shared<FontSources>();
    // add_face returns no error on success and strips quotes from the family ("'Body'"). An
    // unreadable path reports Unreadable, while a readable non-font file reports Unusable with the
    // path quoted in its message.
    ASSERT_FALSE(sources->add_face("Helvetica", 400, FontStyle::Normal, font_test::kDejaVuSans));
    ASSERT_FALSE(sources->add_face("'Body'", 700, FontStyle::Normal, font_test::kDejaVuSansBold));
    std::optional<FontSourceError> missing =
        sources->add_face("Body", 400, FontStyle::Normal, "/nonexistent/body.ttf");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, FontSourceFailure::Unreadable);
    EXPECT_EQ(missing->path, "/nonexistent/body.ttf");
    std::optional<FontSourceError> not_font =
        sources->add_face("Body", 400, FontStyle::Normal, "/etc/hostname");
    ASSERT_TRUE(not_font);
    EXPECT_EQ(not_font->kind, FontSourceFailure::Unusable);
    EXPECT_NE(not_font->message.find("'/etc/hostname'"), std::string::npos) << not_font->message;

    FontCatalog catalog;
    catalog.use_sources(sources, StandardFontUse::Builtin);
    // Every query asks for italic, which no source face has, so these results also show that style
    // is matched to the nearest available face.
    const auto name_of = [&](std::string_view family, FontWeight weight) {
        return postscript_name(catalog, *catalog.find(family, weight, FontStyle::Italic).value());
    };
    // The source Helvetica serves any weight in place of the standard face, yet Arial still
    // reaches the built-in Helvetica-Oblique, so the source face replaces only the name it was
    // added under.
    EXPECT_EQ(name_of("helvetica", 700), "DejaVuSans");
    // Both 400 additions failed, so the bold face is the only one and serves a 400 request.
    EXPECT_EQ(name_of("BODY", 400), "DejaVuSans-Bold");  // its only face
    EXPECT_EQ(name_of("Arial", 400), "Helvetica-Oblique");
    EXPECT_EQ(catalog.face(*catalog.find("Body", 700, FontStyle::Normal).value()).file()->path,
              font_test::kDejaVuSansBold);
}

}  // namespace
}  // namespace lorp
