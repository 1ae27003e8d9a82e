#include "text/hyphenator.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/hyphen_dictionary_names.h"
#include "text/hyphen_dictionary_store.h"

namespace lorp {
namespace {

TEST(HyphenDictionaryNames, FallFromRegionToLanguageToItsUsualRegion) {
    struct Case {
        std::string_view tag;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"en", {"hyph_en.dic", "hyph_en_US.dic"}},
        {"en-GB", {"hyph_en_GB.dic", "hyph_en.dic", "hyph_en_US.dic"}},
        {"DE_at", {"hyph_de_AT.dic", "hyph_de.dic", "hyph_de_DE.dic"}},
        {"de-DE-1996", {"hyph_de_DE.dic", "hyph_de.dic"}},
        {"sr-Latn-RS", {"hyph_sr_RS.dic", "hyph_sr.dic", "hyph_sr_SR.dic"}},
        // Nothing but letters reaches a file name.
        {"en-../../x", {"hyph_en.dic", "hyph_en_US.dic"}},
        {"../etc", {}},
        {"", {}},
        {"e", {}},
        {"english", {}},
        {"e1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hyphen_dictionary_names(c.tag), c.names) << c.tag;
    }
}

// The word with "-" at each hyphenation point.
std::string hyphenated(Hyphenator& hyphenator, std::string_view language, std::string_view word,
                       HyphenationCounts counts = {}) {
    std::vector<std::uint32_t> points;
    hyphenator.hyphenate(hyphenator.dictionary_for(language), word, counts, points);
    std::string out;
    std::size_t previous = 0;
    for (std::uint32_t at : points) {
        out.append(word.substr(previous, at - previous)).append("-");
        previous = at;
    }
    return out.append(word.substr(previous));
}

TEST(Hyphenator, HyphenatesEnglishAndGermanWithinTheCounts) {
    Hyphenator hyphenator;  // over the system's dictionaries
    struct Case {
        std::string_view language;
        std::string_view word;
        HyphenationCounts counts;
        std::string_view expected;
    };
    const Case cases[] = {
        {"en", "hyphenation", {2, 2}, "hy-phen-ation"},
        {"en-US", "hyphenation", {3, 4}, "hyphen-ation"},
        {"en", "internationalization", {2, 2}, "in-ter-na-tion-al-iza-tion"},
        // Capitals and the punctuation around a word do not matter; British
        // patterns break differently.
        {"en-GB", "(Hyphenation,", {2, 2}, "(Hy-phen-a-tion,"},
        // Counts are in characters: "ré" is two of them in three bytes.
        {"en", "résumé", {2, 2}, "ré-sumé"},
        {"de", "Silbentrennung", {2, 2}, "Sil-ben-tren-nung"},
        {"de-DE", "Silbentrennung", {4, 5}, "Silben-trennung"},
        // The German patterns are ISO 8859-1; the offsets are still UTF-8's.
        {"de-AT", "Bücher", {1, 1}, "Bü-cher"},
        {"de", "großartig", {2, 2}, "groß-ar-tig"},
        // Counts of 0 act as 1; counts longer than the word leave it whole.
        {"de", "Bücher", {0, 0}, "Bü-cher"},
        {"en", "hyphenation", {6, 6}, "hyphenation"},
        // Non-letters inside, or letters the patterns cannot hold: no points.
        {"en", "co-operation", {2, 2}, "co-operation"},
        {"en", "hyphenation's", {2, 2}, "hyphenation's"},
        {"en", "hyphen2ation", {2, 2}, "hyphen2ation"},
        {"de", "Dvořákstraße", {2, 2}, "Dvořákstraße"},
        // Languages without patterns are not hyphenated.
        {"xx", "hyphenation", {2, 2}, "hyphenation"},
        {"", "hyphenation", {2, 2}, "hyphenation"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hyphenated(hyphenator, c.language, c.word, c.counts), c.expected)
            << c.language << " " << c.word;
    }
    // Tags naming one file share its dictionary.
    EXPECT_EQ(hyphenator.dictionary_for("de-CH"), hyphenator.dictionary_for("de"));
    EXPECT_NE(hyphenator.dictionary_for("de"), hyphenator.dictionary_for("en"));
    EXPECT_EQ(hyphenator.dictionary_for("xx"), nullptr);
}

class HyphenatorFiles : public testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("lorp_hyphen_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void write(const std::string& name, std::string_view content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }

    std::filesystem::path dir_;
};

TEST_F(HyphenatorFiles, ReadsTheCharsetLineAndFallsBackToTheUsualRegion) {
    // "1b": a hyphen may go before every b.
    write("hyph_qq_QQ.dic", "UTF-8\n1b\n");
    write("hyph_qq_RR.dic", "KOI8-R\n1b\n");
    write("hyph_qr.dic", "ISO8859-1\n1\xfc\n");  // before every ü
    HyphenDictionaryStore store(dir_.string());
    Hyphenator hyphenator(store);

    EXPECT_EQ(hyphenated(hyphenator, "qq", "ababab", {1, 1}), "a-ba-ba-b");
    EXPECT_EQ(hyphenated(hyphenator, "qq-AT", "ababab", {2, 1}), "aba-ba-b");
    // A charset libhyphen's callers cannot convert to: no dictionary, and the
    // language falls back to the next file.
    EXPECT_EQ(hyphenator.dictionary_for("qq-RR"), hyphenator.dictionary_for("qq"));
    EXPECT_EQ(hyphenated(hyphenator, "qr", "aüaüa", {1, 1}), "a-üa-üa");
    EXPECT_EQ(hyphenator.dictionary_for("qs"), nullptr);
}

}  // namespace
}  // namespace lorp
