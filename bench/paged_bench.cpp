// The paged engine, end to end (parse, layout, PDF), over the documents
// `gen_fo.py N 1 portable` writes for N = 20,000 and 200,000 blocks, against
// FOP run once on the 20,000-block file, in the same run (FOP needs some
// 20 s and 800 MB there, ten times that at 200,000). The goal: at
// 20,000 blocks at least 20 times faster than FOP, and time linear in the
// blocks from 20,000 to 200,000 (the counter us_per_block stays level).
//
//   LORP_GEN_FO=/path/to/gen_fo.py paged_bench
//
// Without LORP_GEN_FO the benchmark says so and skips; without `fop` on the
// PATH it says so and reports lorp alone. Peak memory of one conversion:
//
//   LORP_GEN_FO=... /usr/bin/time -v paged_bench --benchmark_filter=/200000
//
// (the largest size run by that filter sets the figure).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "bench_document.h"
#include "convert/formatter.h"
#include "paged_pdf_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFopMaxBlocks = 20000;

struct Sample {
    std::string text;
    double fop_seconds = 0;  // 0 when FOP did not run
};

int run(const std::string& command) {
    return std::system(command.c_str());
}

// The document of `blocks` blocks and FOP's time on it, made once per size.
const Sample* sample(std::size_t blocks, std::string& why_not) {
    static std::map<std::size_t, Sample> samples;
    if (auto it = samples.find(blocks); it != samples.end()) {
        return &it->second;
    }
    const char* generator = std::getenv("LORP_GEN_FO");
    if (generator == nullptr) {
        why_not = "LORP_GEN_FO does not name gen_fo.py";
        return nullptr;
    }
    const fs::path dir = fs::temp_directory_path();
    const fs::path fo = dir / ("lorp_paged_bench_" + std::to_string(blocks) + ".fo");
    if (run("python3 '" + std::string(generator) + "' " + std::to_string(blocks) +
            " 1 portable > '" + fo.string() + "'") != 0) {
        why_not = "gen_fo.py failed";
        return nullptr;
    }
    Sample s;
    std::ifstream in(fo, std::ios::binary);
    s.text.assign(std::istreambuf_iterator<char>(in), {});
    if (blocks > kFopMaxBlocks) {
        std::cerr << blocks << " blocks: FOP is run up to " << kFopMaxBlocks << " blocks only\n";
    } else if (const std::optional<double> fop =
                   lorp_bench::time_fop(fo.string(), std::to_string(blocks) + " blocks")) {
        s.fop_seconds = *fop;
    }
    fs::remove(fo);
    return &samples.emplace(blocks, std::move(s)).first->second;
}

void BM_PagedPdf(benchmark::State& state) {
    const auto blocks = static_cast<std::size_t>(state.range(0));
    std::string why_not;
    const Sample* s = sample(blocks, why_not);
    if (s == nullptr) {
        state.SkipWithError(why_not.c_str());
        return;
    }
    std::size_t output = 0;
    const std::optional<double> seconds = lorp_bench::time_paged_pdf(state, s->text, output);
    if (!seconds) {
        return;
    }
    const double per_run = *seconds / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s->text.size()));
    state.counters["output_bytes"] = static_cast<double>(output);
    state.counters["us_per_block"] = per_run * 1e6 / static_cast<double>(blocks);
    if (s->fop_seconds > 0) {
        state.counters["fop_s"] = s->fop_seconds;
        state.counters["x_faster_than_fop"] = s->fop_seconds / per_run;
    }
}

BENCHMARK(BM_PagedPdf)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
