// libFuzzer target: the bytes choose a well-formed FO document
// (fo_generator.h), which then goes through every conversion with the
// agreement checks of pipeline_check.h. Mutating choices rather than text
// keeps the documents well formed, so layout's deep paths are reached.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fo_generator.h"
#include "pipeline_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lorp_fuzz::Choices choices(data, size);
    const std::string document = lorp_fuzz::generate_fo(choices);
    // LORP_FUZZ_SHOW=1 prints each document, to turn a finding into a file.
    if (std::getenv("LORP_FUZZ_SHOW") != nullptr) {
        std::fwrite(document.data(), 1, document.size(), stderr);
        std::fputc('\n', stderr);
    }
    lorp_fuzz::check_pipeline(document);
    return 0;
}
