/*
 * Runs one whole file conversion and sorts its failures. The input is read as UTF-8, converted to
 * the format the output path selects, and written over the output. A failing stage becomes one
 * alternative of ConvertFileError and stops the stages after it. read_failure and write_failure
 * share one message builder, and display turns any alternative into text.
 */
#include "convert/convert_file.h"

#include <utility>

#include "convert/conversion.h"
#include "convert/file_access.h"
#include "convert/output_format.h"

namespace lorp {

namespace {

// Builds "Failed to <verb> <path>: <why>"; verb read, path a.fo and why x give "Failed to read
// a.fo: x".
std::string failure_message(std::string_view verb, std::string_view path, std::string_view why) {
    std::string message = "Failed to ";
    message += verb;
    message += ' ';
    message += path;
    message += ": ";
    message += why;
    return message;
}

}  // namespace

FileReadError read_failure(std::string_view path, std::string_view why) {
    return FileReadError{failure_message("read", path, why)};
}

FileWriteError write_failure(std::string_view path, std::string_view why) {
    return FileWriteError{failure_message("write", path, why)};
}

std::optional<ConvertFileError> convert_file(std::string_view input_path,
                                             std::string_view output_path) {
    std::variant<std::string, IoFailure> input = read_utf8_file(input_path);
    if (const IoFailure* failure = std::get_if<IoFailure>(&input)) {
        return read_failure(input_path, failure->text);
    }
    const std::string document = std::move(std::get<std::string>(input));

    Result<std::string> output = convert(document, output_format_for(output_path));
    if (!output.ok()) {
        return std::move(output).error();
    }

    // The output is touched only after conversion has succeeded, so a conversion error never
    // reaches the output path.
    if (std::optional<IoFailure> failure = replace_whole_file(output_path, output.value())) {
        return write_failure(output_path, failure->text);
    }
    return std::nullopt;
}

std::string display(const ConvertFileError& error) {
    struct Message {
        std::string operator()(const FileReadError& e) const { return e.message; }
        std::string operator()(const ConversionError& e) const { return display(e); }
        std::string operator()(const FileWriteError& e) const { return e.message; }
    };
    return std::visit(Message{}, error);
}

}  // namespace lorp
