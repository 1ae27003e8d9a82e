// Paged layout of a table of n rows of five bordered cells under a header
// repeated on every page: build_fo_tree once, then layout_paged timed. Run
// at 1,000 to 10,000 rows, the fitted complexity should stay O(N).
//
//   table_bench --benchmark_filter=BM_PagedTable

#include <benchmark/benchmark.h>

#include <string>

#include "fo/builder.h"
#include "layout/paged/paged_layout.h"

namespace {

std::string table_document(int rows) {
    std::string doc =
        "<?xml version=\"1.0\"?><fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">"
        "<fo:layout-master-set><fo:simple-page-master master-name=\"A4\" page-width=\"595pt\" "
        "page-height=\"842pt\" margin=\"36pt\"><fo:region-body/></fo:simple-page-master>"
        "</fo:layout-master-set><fo:page-sequence master-reference=\"A4\">"
        "<fo:flow flow-name=\"xsl-region-body\"><fo:table table-layout=\"fixed\" width=\"100%\">"
        "<fo:table-column column-width=\"proportional-column-width(1)\" "
        "number-columns-repeated=\"5\"/><fo:table-header><fo:table-row>";
    const std::string cell =
        "<fo:table-cell border=\"0.5pt solid black\" padding=\"2pt\"><fo:block>";
    for (int c = 0; c < 5; ++c) {
        doc += cell + "Head " + std::to_string(c) + "</fo:block></fo:table-cell>";
    }
    doc += "</fo:table-row></fo:table-header><fo:table-body>";
    for (int r = 0; r < rows; ++r) {
        doc += "<fo:table-row>";
        for (int c = 0; c < 5; ++c) {
            doc += cell + "Row " + std::to_string(r) + " cell " + std::to_string(c) +
                   "</fo:block></fo:table-cell>";
        }
        doc += "</fo:table-row>";
    }
    doc += "</fo:table-body></fo:table></fo:flow></fo:page-sequence></fo:root>";
    return doc;
}

void BM_PagedTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    lorp::Result<lorp::FoTree> tree =
        lorp::build_fo_tree(table_document(rows), lorp::Dialect::Xsl11);
    if (!tree.ok()) {
        state.SkipWithError(lorp::display(tree.error()).c_str());
        return;
    }
    std::size_t areas = 0;
    for (auto _ : state) {
        lorp::Result<lorp::AreaTree> laid_out =
            lorp::layout_paged(*tree, lorp::PagedLayoutOptions{});
        if (!laid_out.ok()) {
            state.SkipWithError(lorp::display(laid_out.error()).c_str());
            return;
        }
        areas = laid_out->size();
        benchmark::DoNotOptimize(areas);
    }
    state.counters["areas"] = static_cast<double>(areas);
    state.SetComplexityN(rows);
}

}  // namespace

BENCHMARK(BM_PagedTable)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
