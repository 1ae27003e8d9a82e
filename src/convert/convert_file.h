#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "error/conversion_error.h"

namespace lorp {

// The input could not be read or was not UTF-8: "Failed to read {}: {}" with
// the input path as given and the failure text.
struct FileReadError {
    std::string message;
};

// The output could not be written: "Failed to write {}: {}".
struct FileWriteError {
    std::string message;
};

// "Failed to read {}: {}" and "Failed to write {}: {}" with the path as given
// and why.
FileReadError read_failure(std::string_view path, std::string_view why);
FileWriteError write_failure(std::string_view path, std::string_view why);

// What ended convert_file. File failures are not ConversionErrors: callers
// report them apart (the Python module raises OSError for them and
// RuntimeError for a conversion failure).
using ConvertFileError = std::variant<FileReadError, ConversionError, FileWriteError>;

// Reads `input_path` in full, converts it to the format chosen from
// `output_path` (see output_format_for) and replaces the output with the
// result (see replace_whole_file): a failing conversion or write leaves an
// existing output as it was. Nothing on success.
std::optional<ConvertFileError> convert_file(std::string_view input_path,
                                             std::string_view output_path);

// The message a caller shows for `error`.
std::string display(const ConvertFileError& error);

}  // namespace lorp
