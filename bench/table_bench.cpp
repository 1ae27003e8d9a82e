// Paged layout of a table of n rows of five bordered cells under a header
// repeated on every page, of one list item whose body holds n paragraphs,
// and of n lists nested each in the last item of the one before:
// build_fo_tree once, then layout_paged timed. The fitted complexity of each
// should stay O(N), and so should the `areas` counter: a page under the
// nested lists copies only the few dozen lists around its lines that are
// open across it, however many are.
//
//   table_bench --benchmark_filter=BM_PagedTable
//
// BM_TablePdf makes the whole PDF of the 10,000-row table through the
// Formatter, against FOP run once on the same file in the same run (the
// counters fop_s and x_faster_than_fop; lorp alone without `fop`).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench_document.h"
#include "convert/formatter.h"
#include "fo/builder.h"
#include "layout/paged/paged_layout.h"
#include "paged_pdf_runs.h"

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

const char* const kListPage =
    "<?xml version=\"1.0\"?><fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">"
    "<fo:layout-master-set><fo:simple-page-master master-name=\"A4\" page-width=\"595pt\" "
    "page-height=\"842pt\" margin=\"36pt\"><fo:region-body/></fo:simple-page-master>"
    "</fo:layout-master-set><fo:page-sequence master-reference=\"A4\">"
    "<fo:flow flow-name=\"xsl-region-body\">";
const char* const kLabel =
    "<fo:list-item><fo:list-item-label end-indent=\"label-end()\"><fo:block>*</fo:block>"
    "</fo:list-item-label><fo:list-item-body start-indent=\"body-start()\">";

std::string long_item_document(int paragraphs) {
    std::string doc = std::string(kListPage) + "<fo:list-block>" + kLabel;
    for (int i = 0; i < paragraphs; ++i) {
        doc += "<fo:block>Paragraph " + std::to_string(i) +
               " of the one item, with words enough to fill a line or so.</fo:block>";
    }
    return doc +
           "</fo:list-item-body></fo:list-item></fo:list-block></fo:flow>"
           "</fo:page-sequence></fo:root>";
}

// Nested lists do not indent, so every level has room for its line.
std::string nested_lists_document(int depth) {
    std::string doc = kListPage;
    for (int i = 0; i < depth; ++i) {
        doc += std::string("<fo:list-block provisional-distance-between-starts=\"0pt\">") + kLabel +
               "<fo:block>Level " + std::to_string(i) + "</fo:block>";
    }
    for (int i = 0; i < depth; ++i) {
        doc += "</fo:list-item-body></fo:list-item></fo:list-block>";
    }
    return doc + "</fo:flow></fo:page-sequence></fo:root>";
}

void run_layout(benchmark::State& state, const std::string& document) {
    lorp::Result<lorp::FoTree> tree = lorp::build_fo_tree(document, lorp::Dialect::Xsl11);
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
    state.SetComplexityN(state.range(0));
}

void BM_PagedTable(benchmark::State& state) {
    run_layout(state, table_document(static_cast<int>(state.range(0))));
}

void BM_LongListItem(benchmark::State& state) {
    run_layout(state, long_item_document(static_cast<int>(state.range(0))));
}

void BM_NestedLists(benchmark::State& state) {
    run_layout(state, nested_lists_document(static_cast<int>(state.range(0))));
}

void BM_TablePdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string document = table_document(rows);
    static std::optional<double> fop_seconds;
    static bool fop_ran = false;
    if (!fop_ran) {
        fop_ran = true;
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("lorp_table_bench_" + std::to_string(rows) + ".fo"))
                                     .string();
        std::ofstream(path, std::ios::binary) << document;
        fop_seconds = lorp_bench::time_fop(path, std::to_string(rows) + " rows");
        std::remove(path.c_str());
    }
    std::size_t output = 0;
    const std::optional<double> seconds = lorp_bench::time_paged_pdf(state, document, output);
    if (!seconds) {
        return;
    }
    state.counters["output_bytes"] = static_cast<double>(output);
    if (fop_seconds) {
        state.counters["fop_s"] = *fop_seconds;
        state.counters["x_faster_than_fop"] =
            *fop_seconds / (*seconds / static_cast<double>(state.iterations()));
    }
}

}  // namespace

BENCHMARK(BM_TablePdf)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PagedTable)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LongListItem)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_NestedLists)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
