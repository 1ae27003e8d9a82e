/*
 * Builds the FO document that the benchmarks read and provides two shared yardsticks to measure
 * against. bench_document() returns one process-wide string. It is either the bytes of the file
 * named by LORP_BENCH_FO or generate_bench_document(20000), built on the first call and reused by
 * every later one. BM_LibXml2ReadMemory parses that string into a full libxml2 DOM on each
 * iteration. time_fop runs an `fop` found on the PATH once over a file on disk and returns its
 * wall time.
 */
#include "bench_document.h"

#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace lorp_bench {

// Blocks with text and references, inlines, links, citations, leaders,
// markers, footnotes and containers, with a spread of properties.
std::string generate_bench_document(int blocks) {
    // The prolog declares one A4 page master and opens a single page-sequence and flow. Every
    // block from the loop lands in that flow, which is closed after the loop.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">\n"
        "<fo:layout-master-set><fo:simple-page-master master-name=\"A4\" page-width=\"210mm\" "
        "page-height=\"297mm\" margin=\"2cm\"><fo:region-body margin-top=\"1cm\"/>"
        "</fo:simple-page-master></fo:layout-master-set>\n"
        "<fo:page-sequence master-reference=\"A4\"><fo:flow flow-name=\"xsl-region-body\">\n";
    for (int i = 0; i < blocks; ++i) {
        const std::string n = std::to_string(i);
        // The eight shapes repeat in turn, so each one appears about blocks/8 times. For example,
        // i = 13 gives 13 % 8 = 5, a footnote block.
        switch (i % 8) {
            case 0:
                // Only case 0 gives a block an id, "b" plus its number. Block 0 always takes this
                // case, so "b0" exists whenever blocks >= 1.
                out += "<fo:block id=\"b" + n +
                       "\" font-size=\"12pt\" space-before=\"3pt\">Paragraph " + n +
                       ": Fish &amp; Chips &#x41;&#66; and some plain text to fill the "
                       "line.</fo:block>";
                break;
            case 1:
                out +=
                    "<fo:block background-color=\"#eeeeee\" border=\"0.5pt solid black\" "
                    "padding=\"2pt\">Block " +
                    n +
                    " with <fo:inline color=\"red\" "
                    "font-weight=\"bold\">inline " +
                    n + "</fo:inline> text.</fo:block>";
                break;
            case 2:
                out +=
                    "<fo:block start-indent=\"1cm\" end-indent=\"5mm\" text-indent=\"12pt\">"
                    "<fo:basic-link external-destination=\"https://example.org/" +
                    n + "\">link " + n +
                    "</fo:basic-link> see page <fo:page-number-citation ref-id=\"b0\"/></fo:block>";
                break;
            case 3:
                out += "<fo:block>Chapter " + n +
                       "<fo:leader leader-pattern=\"dots\"/>"
                       "<fo:page-number/></fo:block>";
                break;
            case 4:
                out +=
                    "<fo:block font-family=\"Helvetica, sans-serif\" font-size=\"10pt\" "
                    "color=\"#336699\" border-bottom=\"1pt dashed blue\"><fo:marker "
                    "marker-class-name=\"head\">Section " +
                    n + "</fo:marker>Section " + n + " text</fo:block>";
                break;
            case 5:
                out += "<fo:block>Note " + n +
                       "<fo:footnote><fo:inline>*</fo:inline><fo:footnote-body>"
                       "<fo:block font-size=\"8pt\">Footnote " +
                       n +
                       "</fo:block></fo:footnote-body>"
                       "</fo:footnote></fo:block>";
                break;
            case 6:
                out +=
                    "<fo:block-container overflow=\"hidden\" background-color=\"yellow\"><fo:block>"
                    "Container " +
                    n + "</fo:block></fo:block-container>";
                break;
            default:
                out +=
                    "<fo:block font=\"italic bold 11pt/1.2 Times, serif\" margin=\"1pt 2pt\">Rule "
                    "<fo:leader leader-pattern=\"rule\" rule-thickness=\"1pt\" "
                    "rule-style=\"dashed\"/> " +
                    n + "</fo:block>";
                break;
        }
        out += '\n';
    }
    out += "</fo:flow></fo:page-sequence>\n</fo:root>\n";
    return out;
}

const std::string& bench_document() {
    // A function-local static is initialized once, even with concurrent callers, so the
    // environment variable is read only on the first call and later changes to it have no effect.
    static const std::string text = [] {
        // An unset or empty variable falls back to the generated document.
        if (const char* path = std::getenv("LORP_BENCH_FO"); path != nullptr && *path != '\0') {
            // Read straight into one string of the file's size, so the
            // document costs its own size once in the peak memory.
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            // An unopenable file ends the process with status 1 instead of benchmarking an empty
            // document.
            if (!in) {
                std::cerr << "cannot read LORP_BENCH_FO=" << path << '\n';
                std::exit(1);
            }
            // Opening with ios::ate puts the position at the end, so tellg() is the file size; the
            // seekg(0) on the next line rewinds before the read.
            std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
            in.seekg(0);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return bytes;
        }
        // At 20000 blocks this is the roughly 3 MB default described in the header.
        return generate_bench_document(20000);
    }();
    return text;
}

void BM_LibXml2ReadMemory(benchmark::State& state) {
    const std::string& text = bench_document();
    for (auto _ : state) {
        // XML_PARSE_NONET keeps libxml2 from fetching anything over the network, and
        // XML_PARSE_HUGE lifts its default size limits so that large LORP_BENCH_FO files parse.
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "bench.fo",
                                      nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
        // A failed parse stops the benchmark with an error rather than timing failures.
        if (doc == nullptr) {
            state.SkipWithError("xmlReadMemory failed");
            return;
        }
        // Freeing inside the loop means the DOM teardown is counted in each iteration's time.
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    // Throughput is reported in input bytes: iterations times the document's size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

std::optional<double> time_fop(const std::string& fo_path, const std::string& label) {
    // `command -v` exits nonzero when fop is not found, so a missing fop is reported as such
    // rather than as a failed run.
    if (std::system("command -v fop > /dev/null 2>&1") != 0) {
        std::cerr << label << ": fop is not on the PATH, lorp is reported alone\n";
        return std::nullopt;
    }
    // The PDF goes beside the input and is removed right after the run, whether fop succeeded or
    // not.
    const std::string pdf = fo_path + ".fop.pdf";
    const auto start = std::chrono::steady_clock::now();
    const int status =
        std::system(("fop -fo '" + fo_path + "' -pdf '" + pdf + "' > /dev/null 2>&1").c_str());
    // A duration<double> built from the steady_clock difference holds seconds as a double.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::remove(pdf.c_str());
    std::cerr << label << ": FOP " << (status == 0 ? "took " : "failed after ") << took.count()
              << " s\n";
    // A failed run yields nothing, so callers never compare against the time of an aborted
    // conversion.
    if (status != 0) {
        return std::nullopt;
    }
    return took.count();
}

}  // namespace lorp_bench
