// Width of a long text through the font catalog, against FreeType's own
// lookups on the same face in the same run: FT_Get_Char_Index and
// FT_Get_Advance (unscaled) per character, the work the catalog's per-face
// cache saves.
//
//   fonts_bench

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <string>

#include "fonts/font_catalog.h"
#include "types/utf8.h"

namespace {

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::int64_t kSize = 12000;  // 12pt in millipoints

// About 2 MB of one sentence: mostly ASCII, with accented Latin, Cyrillic and
// typographic quotes.
const std::string& text() {
    static const std::string words = [] {
        const std::string sentence =
            "The quick brown fox jumps over the lazy dog, caf\xC3\xA9 na\xC3\xAFve "
            "\xD0\x96\xD1\x83\xD0\xBA 1234 \xE2\x80\x9Cquoted\xE2\x80\x9D. ";
        std::string out;
        out.reserve(2'000'000 + sentence.size());
        while (out.size() < 2'000'000) {
            out += sentence;
        }
        return out;
    }();
    return words;
}

void BM_CatalogMeasure(benchmark::State& state) {
    lorp::FontCatalog catalog;
    lorp::Result<lorp::FontId> id = catalog.register_font("Bench", {kFace});
    if (!id.ok()) {
        state.SkipWithError(lorp::display(id.error()).c_str());
        return;
    }
    const lorp::FontFace& face = catalog.face(*id);
    for (auto _ : state) {
        benchmark::DoNotOptimize(face.measure_utf8(text(), kSize));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void BM_CatalogMeasureHelvetica(benchmark::State& state) {
    lorp::FontCatalog catalog;
    const lorp::FontFace& face =
        catalog.face(*catalog.find("Helvetica", 400, lorp::FontStyle::Normal).value());
    for (auto _ : state) {
        benchmark::DoNotOptimize(face.measure_utf8(text(), kSize));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

// The yardstick: the same decoding, then FreeType per character.
void BM_FreeTypeAdvance(benchmark::State& state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFace, 0, &face) != 0) {
        state.SkipWithError("FreeType cannot open the face");
        FT_Done_FreeType(library);
        return;
    }
    const std::string& words = text();
    for (auto _ : state) {
        std::int64_t units = 0;
        for (std::size_t i = 0; i < words.size();) {
            std::size_t length = 1;
            const char32_t c = lorp::decode_utf8(words, i, length);
            FT_Fixed advance = 0;
            FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &advance);
            units += advance;
            i += length;
        }
        benchmark::DoNotOptimize(units * kSize / face->units_per_EM);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

BENCHMARK(BM_CatalogMeasure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogMeasureHelvetica)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeAdvance)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
