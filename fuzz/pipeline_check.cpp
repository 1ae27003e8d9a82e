/*
 * Runs one document through validate, the converter and both engines of the formatter, and aborts
 * with a reason on stderr at the first disagreement. convert_all runs one way of converting for
 * PDF, SVG and text, in kFormats order, and holds that way to its own rules: one success verdict
 * for all three formats, sound output on success and a message on failure. check_pipeline then
 * compares validate's verdict and message with the converter's three results. Last, it requires
 * the simple engine to reproduce the converter's results, format by format. Every results array is
 * indexed like kFormats, so index i names the same format in every comparison.
 */
#include "pipeline_check.h"

#include <libxml/parser.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "convert/conversion.h"
#include "convert/formatter.h"
#include "convert/validation.h"
#include "error/conversion_error.h"

namespace lorp_fuzz {

namespace {

using lorp::OutputFormat;
using lorp::Result;

// The order fixes what each index means in every results array, so the verbose lines, which show
// index 0, report the PDF outcome.
constexpr std::array<OutputFormat, 3> kFormats = {OutputFormat::Pdf, OutputFormat::Svg,
                                                  OutputFormat::Text};

// %.*s prints the view by its length, so `detail` needs no NUL terminator; abort makes the fuzzer
// record the input.
[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "pipeline check failed: %s %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

// A folder of its own, empty, that relative resource paths resolve against:
// what a document names can never reach files beside the fuzzer.
const std::string& resource_folder() {
    // Made once per process, on the first call; if mkdtemp fails, /nonexistent stands in, so
    // base_dir is never empty.
    static const std::string folder = [] {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array rather
        // than a literal.
        char pattern[] = "/tmp/lorp-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/nonexistent");
    }();
    return folder;
}

// Only newlines, carriage returns and spaces are dropped, so "...%%EOF\r\n" passes the check below
// while a trailing tab would not.
std::string_view trimmed_end(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) {
        s.remove_suffix(1);
    }
    return s;
}

void check_output(OutputFormat format, const std::string& out) {
    if (format == OutputFormat::Pdf) {
        // rfind from position 0 can only match at the start, so this is a prefix test.
        if (out.rfind("%PDF-", 0) != 0) {
            fail("a PDF does not start with %PDF-");
        }
        const std::string_view end = trimmed_end(out);
        // The size guard keeps substr from starting before the beginning of a view shorter than
        // five characters.
        if (end.size() < 5 || end.substr(end.size() - 5) != "%%EOF") {
            fail("a PDF does not end with %%EOF");
        }
    } else if (format == OutputFormat::Svg) {
        // NONET keeps libxml2 off the network, and the two quiet flags stop it printing while
        // fuzzing; text output has no check.
        xmlDocPtr doc = xmlReadMemory(out.data(), static_cast<int>(out.size()), "out.svg", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (doc == nullptr) {
            // At most the first 2000 characters of the SVG go into the message.
            fail("an SVG does not parse as XML:", out.substr(0, 2000));
        }
        xmlFreeDoc(doc);
    }
}

// The three formats of one way of converting: each produced output is sound,
// and they all succeed or all fail.
template <typename Convert>
std::array<Result<std::string>, 3> convert_all(Convert convert, const char* way) {
    // All three formats are converted before any check.
    std::array<Result<std::string>, 3> results = {convert(kFormats[0]), convert(kFormats[1]),
                                                  convert(kFormats[2])};
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Comparing each result with the first is enough to make all three share one verdict.
        if (results[i].ok() != results[0].ok()) {
            fail("formats disagree on success in", way);
        }
        if (results[i].ok()) {
            check_output(kFormats[i], results[i].value());
        } else if (lorp::display(results[i].error()).empty()) {
            fail("an error without a message in", way);
        }
    }
    return results;
}

}  // namespace

void check_pipeline(std::string_view document) {
    // LORP_FUZZ_VERBOSE=1 says how each way of converting ended.
    const bool verbose = std::getenv("LORP_FUZZ_VERBOSE") != nullptr;
    const lorp::ValidationResult validation = lorp::validate(document);
    const auto converted = convert_all(
        [&](OutputFormat format) { return lorp::convert(document, format); }, "the converter");
    // An empty text is a valid, empty tree; a document validate refuses has
    // no nodes and says why.
    if (!validation.valid) {
        // A refused document must carry its error and report zero nodes.
        if (!validation.error || validation.nodes != 0) {
            fail("an invalid document without its error, or with nodes");
        }
        for (const auto& result : converted) {
            if (result.ok()) {
                fail("a document validate refuses converts");
            }
            // Each conversion's displayed error must equal validate's message exactly, so both
            // report the same failure in the same words.
            if (lorp::display(result.error()) != *validation.error) {
                fail("validate and a conversion report different errors:", *validation.error);
            }
        }
    } else if (validation.error) {
        fail("a valid document with an error");
    }
    // When the document is valid, the conditional never dereferences validation.error.
    if (verbose) {
        std::fprintf(stderr, "  validate: %s\n  converter: %s\n",
                     validation.valid ? "valid" : validation.error->c_str(),
                     converted[0].ok() ? "ok" : lorp::display(converted[0].error()).c_str());
    }

    // Each engine starts from default options.
    for (lorp::LayoutEngine engine : {lorp::LayoutEngine::Simple, lorp::LayoutEngine::Paged}) {
        lorp::FormatterOptions options;
        options.engine = engine;
        // Both engines resolve relative paths against the same empty folder.
        options.base_dir = resource_folder();
        const bool simple = engine == lorp::LayoutEngine::Simple;
        // The simple engine without a page limit is the converter itself.
        if (!simple) {
            // Past 200 pages the paged engine fails, which convert_all accepts as long as all
            // three formats fail.
            options.max_pages = 200;
            options.document.from_document = true;  // metadata and bookmarks too
        }
        const auto formatted = convert_all(
            [&](OutputFormat format) { return lorp::format_document(document, options, format); },
            simple ? "the simple formatter" : "the paged formatter");
        if (verbose) {
            std::fprintf(stderr, "  %s formatter: %s\n", simple ? "simple" : "paged",
                         formatted[0].ok() ? "ok" : lorp::display(formatted[0].error()).c_str());
        }
        // Only the simple engine, with no page limit, is compared with the converter, index by
        // index, on verdict and bytes.
        if (simple) {
            for (std::size_t i = 0; i < formatted.size(); ++i) {
                if (formatted[i].ok() != converted[i].ok() ||
                    (formatted[i].ok() && formatted[i].value() != converted[i].value())) {
                    fail("the simple formatter differs from the converter");
                }
            }
        }
    }
}

}  // namespace lorp_fuzz
