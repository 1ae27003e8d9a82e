/*
 * Tests TrueTypeFont through a fixture that creates one FreeTypeLibrary per test and a fresh
 * temporary directory named after the test. Installed fonts are opened as face 0 of their path, or
 * read whole with contents() and loaded from memory with from_bytes. Copies that are cut short or
 * edited are written into the directory with put(). The checks cover advances against Helvetica,
 * the ascent/descent rule, metrics and descriptors, and error messages for missing, non-font and
 * truncated data. A last check covers the weight-to-StemV mapping.
 */
#include "fonts/truetype_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fonts/font_descriptor.h"
#include "fonts/font_face.h"
#include "fonts/freetype_library.h"
#include "fonts/truetype_metrics.h"
#include "system_font_files.h"

namespace lorp {
namespace {

namespace fs = std::filesystem;

class TrueTypeFontTest : public ::testing::Test {
protected:
    // Library creation must succeed before anything else runs, so its failure ends the test here.
    // Naming the directory after the test keeps tests from sharing files.
    void SetUp() override {
        Result<FreeTypeLibrary> library = FreeTypeLibrary::create();
        ASSERT_TRUE(library.ok());
        library_.emplace(std::move(library).value());
        dir_ = fs::path(::testing::TempDir()) /
               ("lorp_fonts_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first removes files left by an earlier aborted run of the same test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Also deletes every file that put() wrote.
    void TearDown() override { fs::remove_all(dir_); }

    // Always face 0. It relies on SetUp having filled library_.
    Result<TrueTypeFont> open(const std::string& path) {
        return TrueTypeFont::open(library_->get(), FontFile{path, 0});
    }
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before the path is returned. A repeated name overwrites the earlier file.
    std::string put(const char* name, const std::string& bytes) const {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A missing or unreadable file yields an empty string, which the callers' size checks or later
    // load failures expose.
    static std::string contents(const char* path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // An optional, so that it can be filled from the Result in SetUp.
    std::optional<FreeTypeLibrary> library_;
    fs::path dir_;
};

TEST_F(TrueTypeFontTest, LiberationSansHasHelveticasAsciiWidths) {
    Result<TrueTypeFont> font = open(font_test::kLiberationSans);
    ASSERT_TRUE(font.ok()) << display(font.error());
    const FontFace liberation(std::move(font).value());
    const FontFace helvetica(Core14Font::Helvetica);
    const std::int32_t em = liberation.metrics().units_per_em;
    ASSERT_EQ(em, 2048);
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        const std::int32_t units = liberation.advance(liberation.glyph(c));
        // This rounds half up to a 1000-unit em. For example, 'i' gives (455 * 1000 + 1024) / 2048
        // = 222.
        const std::int32_t per_thousand = (units * 1000 + em / 2) / em;
        EXPECT_EQ(per_thousand, helvetica.advance(helvetica.glyph(c)))
            << "character " << static_cast<char>(c);
    }
    // A run is rounded once: four i (455 units each) at 10pt are 8886.7 millipoints, where
    // rounding each would give 4 * 2222.
    ASSERT_EQ(liberation.advance(liberation.glyph(U'i')), 455);
    EXPECT_EQ(liberation.measure_utf8("iiii", 10000), 8887);
    // A single 'i' is 455 * 10000 / 2048 = 2221.7 millipoints, which rounds to 2222.
    EXPECT_EQ(liberation.advance_millipoints(U'i', 10000), 2222);
}

// The typographic pair wins when ascent minus descent is at most the em. 1556 + 492 = 2048
// qualifies, while 1557 + 492 = 2049 falls back to hhea, as does a missing OS/2 pair.
TEST(AscentRule, TypographicValuesWhenTheySpanNoMoreThanTheEm) {
    struct Case {
        const char* name;
        std::optional<AscentDescent> typographic;
        AscentDescent expected;
    };
    const AscentDescent hhea{1901, -483};
    const Case cases[] = {
        {"within the em", AscentDescent{1491, -431}, {1491, -431}},
        {"exactly the em", AscentDescent{1556, -492}, {1556, -492}},
        {"one unit over the em", AscentDescent{1557, -492}, hhea},
        {"no OS/2 table", std::nullopt, hhea},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choose_ascent_descent(2048, c.typographic, hhea), c.expected) << c.name;
    }
}

// metrics() follows choose_ascent_descent, so both fonts report their OS/2 pair: DejaVu spans
// exactly 2048 and Liberation spans 1922. The descriptor of the same DejaVu file reports hhea
// instead.
TEST_F(TrueTypeFontTest, SystemFontsFollowTheAscentRule) {
    struct Case {
        const char* path;
        AscentDescent expected;  // from OS/2; hhea says otherwise
        std::int32_t cap_height;
        const char* postscript_name;
    };
    const Case cases[] = {
        {font_test::kDejaVuSans, {1556, -492}, 1493, "DejaVuSans"},          // hhea 1901/-483
        {font_test::kLiberationSans, {1491, -431}, 1409, "LiberationSans"},  // hhea 1854/-434
    };
    for (const Case& c : cases) {
        Result<TrueTypeFont> font = open(c.path);
        ASSERT_TRUE(font.ok()) << display(font.error());
        const FontMetrics metrics = font->metrics();
        EXPECT_EQ((AscentDescent{metrics.ascent, metrics.descent}), c.expected) << c.path;
        EXPECT_EQ(metrics.cap_height, c.cap_height) << c.path;
        EXPECT_EQ(metrics.postscript_name, c.postscript_name);
        // The stored path is the one passed to open, unchanged.
        EXPECT_EQ(font->file().path, c.path);
    }
}

TEST_F(TrueTypeFontTest, BadFilesFailWithAnErrorNamingThem) {
    const std::string ttf = contents(font_test::kDejaVuSans);
    // Guards that the font was really read. An empty string would make the cut-short cases
    // meaningless.
    ASSERT_GT(ttf.size(), 4096u);
    // A PNG signature and header chunk, renamed.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 29);
    struct Case {
        std::string path;
        const char* reason;
    };
    // The directory case passes an existing path that is not a file. The 12- and 100-byte cuts
    // keep a valid start of a real font, so they fail as damaged rather than as "not a font".
    const Case cases[] = {
        {(dir_ / "missing.ttf").string(), "the file does not exist"},
        {dir_.string(), "it is not a regular file"},
        {put("empty.ttf", ""), "the file is empty"},
        {put("image.ttf", png), "it is not a TrueType or OpenType font"},
        {put("text.ttf", "not a font at all"), "it is not a TrueType or OpenType font"},
        {put("header_only.ttf", ttf.substr(0, 12)), "the font data are damaged or cut short"},
        {put("half_table_directory.ttf", ttf.substr(0, 100)),
         "the font data are damaged or cut short"},
    };
    for (const Case& c : cases) {
        Result<TrueTypeFont> font = open(c.path);
        ASSERT_FALSE(font.ok()) << c.path;
        const std::string message = display(font.error());
        // Every file error carries the quoted path before the reason.
        EXPECT_NE(message.find("Cannot load font file '" + c.path + "': "), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // Asks for face index 3 of the file, so the error comes from the face lookup rather than from
    // reading the file.
    Result<TrueTypeFont> no_such_face =
        TrueTypeFont::open(library_->get(), {font_test::kDejaVuSans, 3});
    ASSERT_FALSE(no_such_face.ok());
    EXPECT_NE(display(no_such_face.error()).find("the file has no face 3"), std::string::npos);
}

// Each cut must either fail with an error naming the path, or load and then measure a string with
// a multi-byte character without a negative result.
TEST_F(TrueTypeFontTest, TruncatedFilesFailOrMeasureWithoutHarm) {
    const std::string ttf = contents(font_test::kLiberationSans);
    // Cuts through the table directory, the small tables and the glyph data.
    for (std::size_t cut : {std::size_t{1}, std::size_t{300}, std::size_t{1000}, std::size_t{5000},
                            ttf.size() / 4, ttf.size() / 2, ttf.size() - 1}) {
        // The same name is reused, so each cut overwrites the last one.
        const std::string path = put("cut.ttf", ttf.substr(0, cut));
        Result<TrueTypeFont> font = open(path);
        if (!font.ok()) {
            EXPECT_NE(display(font.error()).find(path), std::string::npos);
            continue;
        }
        const FontFace face(std::move(font).value());
        EXPECT_GE(face.measure_utf8("Hello, \xD0\x96orld", 12000), 0) << "cut at " << cut;
    }
}

TEST_F(TrueTypeFontTest, FontsInMemoryReadAsTheirFilesDo) {
    const std::string ttf = contents(font_test::kDejaVuSans);
    Result<TrueTypeFont> from_file = open(font_test::kDejaVuSans);
    Result<TrueTypeFont> in_memory = TrueTypeFont::from_bytes(library_->get(), ttf);
    ASSERT_TRUE(from_file.ok() && in_memory.ok());
    // Includes a character beyond the Basic Multilingual Plane to compare cmap lookups outside
    // 16-bit code points.
    for (char32_t c : {U'A', U'\u00E9', U'\u0416', U'\U0001D538'}) {
        EXPECT_EQ(in_memory->glyph(c), from_file->glyph(c));
        EXPECT_EQ(in_memory->advance(in_memory->glyph(c)), from_file->advance(from_file->glyph(c)));
    }
    EXPECT_TRUE(in_memory->has_truetype_outlines());
    // Unlike metrics(), the descriptor ignores the span rule and takes hhea unless OS/2 sets
    // USE_TYPO_METRICS.
    const FontDescriptor descriptor = in_memory->descriptor();
    EXPECT_EQ(descriptor.postscript_name, "DejaVuSans");
    EXPECT_EQ(descriptor.units_per_em, 2048);
    // No USE_TYPO_METRICS: hhea's pair.
    EXPECT_EQ(descriptor.ascent, 1901);
    EXPECT_EQ(descriptor.descent, -483);

    const struct {
        std::string bytes;
        const char* reason;
    } bad[] = {
        {"", "the font data are empty"},
        {std::string(64, 'x'), "it is not a TrueType or OpenType font"},
        {ttf.substr(0, 100), "the font data are damaged or cut short"},
    };
    for (const auto& c : bad) {
        Result<TrueTypeFont> font = TrueTypeFont::from_bytes(library_->get(), c.bytes);
        ASSERT_FALSE(font.ok()) << c.reason;
        // rfind with position 0 checks that the message starts with the reason. Memory data have
        // no path, so no "Cannot load font file" prefix comes before it. Note that empty data read
        // "the font data are empty", not "the file is empty".
        EXPECT_EQ(display(font.error()).rfind(c.reason, 0), 0u) << display(font.error());
    }
}

// Liberation Sans with its OS/2 table (version 3) given another version and
// selection flags; the table lies at byte 440.
std::string liberation_with_os2(std::uint16_t version, std::uint16_t selection) {
    // Each call re-reads the installed file, so the edits never accumulate.
    std::ifstream in(font_test::kLiberationSans, std::ios::binary);
    std::string font{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t kOs2 = 440;
    // This checks that version 3 is at offset 440 in this build of the font. It is an EXPECT, so
    // the edit still goes ahead if the check fails.
    EXPECT_EQ(font.compare(kOs2, 2, std::string("\0\3", 2)), 0) << "OS/2 moved";
    // OS/2 fields are big-endian, so the high byte goes first.
    font[kOs2] = static_cast<char>(version >> 8);
    font[kOs2 + 1] = static_cast<char>(version & 0xFF);
    // fsSelection lies at byte 62 of the OS/2 table. Bit 0x80 is USE_TYPO_METRICS and 0x40 is
    // REGULAR.
    font[kOs2 + 62] = static_cast<char>(selection >> 8);
    font[kOs2 + 63] = static_cast<char>(selection & 0xFF);
    return font;
}

// Only version 4 or later with bit 0x80 set switches to the typographic 1491/-431. Every other
// case keeps hhea's 1854/-434.
TEST_F(TrueTypeFontTest, DescriptorsTakeTheTypographicPairOnlyWhenOs2AsksForIt) {
    const struct {
        std::uint16_t version;
        std::uint16_t selection;
        std::int32_t ascent;
        std::int32_t descent;
    } cases[] = {
        {3, 0x40, 1854, -434},  // as shipped: hhea
        {3, 0xC0, 1854, -434},  // USE_TYPO_METRICS means nothing before version 4
        {4, 0x40, 1854, -434},  // version 4 without the bit
        {4, 0xC0, 1491, -431},  // the typographic pair
    };
    for (const auto& c : cases) {
        const std::string bytes = liberation_with_os2(c.version, c.selection);
        Result<TrueTypeFont> font = TrueTypeFont::from_bytes(library_->get(), bytes);
        ASSERT_TRUE(font.ok()) << display(font.error());
        const FontDescriptor descriptor = font->descriptor();
        EXPECT_EQ(descriptor.ascent, c.ascent) << c.version << " " << c.selection;
        EXPECT_EQ(descriptor.descent, c.descent) << c.version << " " << c.selection;
    }
}

// After clamping to 400..900, the expected values fit 20 + (weight − 400) / 5. For example, 550
// gives 20 + 30 = 50, and 1000 clamps to 900 and gives 120.
TEST(StemV, WeightClassesClampIntoFourToNineHundred) {
    const std::pair<std::uint16_t, std::int32_t> cases[] = {
        {0, 20}, {100, 20}, {300, 20}, {400, 20}, {550, 50}, {700, 80}, {900, 120}, {1000, 120}};
    for (const auto& [weight, stem_v] : cases) {
        EXPECT_EQ(stem_v_of_weight(weight), stem_v) << weight;
    }
}

}  // namespace
}  // namespace lorp
