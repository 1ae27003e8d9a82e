// Rendering and writing a PDF of 10,000 text runs in one embedded TrueType
// font (DejaVu Sans through a font-file map), against the same runs in the
// built-in Helvetica. Each iteration makes both files; the counters give the
// time of each and their ratio (embedded over Helvetica).
//
//   pdf_fonts_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "area/area_tree.h"
#include "render/pdf/pdf_renderer.h"
#include "render/pdf/pdf_writer.h"

namespace {

constexpr int kRuns = 10'000;
constexpr int kRunsPerPage = 50;

// 200 US Letter pages of 50 runs of mixed Latin, Cyrillic and Greek text.
lorp::AreaTree ten_thousand_runs() {
    lorp::AreaTree tree;
    lorp::AreaId page = 0;
    for (int i = 0; i < kRuns; ++i) {
        if (i % kRunsPerPage == 0) {
            page = tree.add(lorp::Area::at(lorp::AreaKind::Page, 0, 0, 612000, 792000));
        }
        const std::int32_t y = 36000 + 14000 * (i % kRunsPerPage);
        lorp::Area run = lorp::Area::at(lorp::AreaKind::Text, 72000, y, 468000, 14000);
        tree.set_text(run, "Run " + std::to_string(i) +
                               ": Gr\xC3\xBC\xC3\x9F"
                               "e, \xD0\x9F\xD1\x80\xD0\xB8"
                               "\xD0\xB2\xD0\xB5\xD1\x82, \xCE\x95\xCE\xBB\xCE\xBB"
                               "\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC");
        run.traits.edit().font_family = "DejaVu Sans";
        (void)tree.attach_child(page, tree.add(std::move(run)));
    }
    return tree;
}

std::size_t pdf_size(const lorp::AreaTree& tree, const lorp::FontFileMap& fonts) {
    lorp::Result<lorp::PdfDocument> document = lorp::render_pdf(tree, fonts);
    if (!document.ok()) {
        return 0;
    }
    lorp::Result<std::string> bytes = lorp::write_pdf(std::move(document).value());
    return bytes.ok() ? bytes->size() : 0;
}

void BM_EmbeddedAgainstHelvetica(benchmark::State& state) {
    const lorp::AreaTree tree = ten_thousand_runs();
    const lorp::FontFileMap embedded{
        {"dejavu sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}};
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> helvetica_time{0};
    std::chrono::duration<double> embedded_time{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(pdf_size(tree, {}));
        const auto middle = Clock::now();
        const std::size_t size = pdf_size(tree, embedded);
        if (size == 0) {
            state.SkipWithError("the embedded font cannot be read");
            return;
        }
        benchmark::DoNotOptimize(size);
        helvetica_time += middle - start;
        embedded_time += Clock::now() - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["helvetica_ms"] = 1000 * helvetica_time.count() / iterations;
    state.counters["embedded_ms"] = 1000 * embedded_time.count() / iterations;
    state.counters["embedded_to_helvetica"] = embedded_time.count() / helvetica_time.count();
}
BENCHMARK(BM_EmbeddedAgainstHelvetica)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
