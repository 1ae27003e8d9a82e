#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "convert/formatter.h"

namespace lorp_bench {

// Makes the paged layout's PDF of `document` once per iteration of `state`
// and returns the wall seconds all of them took, with the last PDF's size in
// `output_bytes`; nothing once a run fails, which `state` is told.
inline std::optional<double> time_paged_pdf(benchmark::State& state, const std::string& document,
                                            std::size_t& output_bytes) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lorp::Result<std::string> pdf =
            lorp::format_document(document, lorp::FormatterOptions{}, lorp::OutputFormat::Pdf);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds += took.count();
        if (!pdf.ok()) {
            state.SkipWithError(lorp::display(pdf.error()).c_str());
            return std::nullopt;
        }
        output_bytes = pdf->size();
        benchmark::DoNotOptimize(pdf->data());
    }
    return seconds;
}

}  // namespace lorp_bench
