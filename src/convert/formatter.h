#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/convert_file.h"
#include "convert/formatter_options.h"
#include "convert/output_format.h"
#include "error/result.h"
#include "render/pdf/pdf_writer.h"

namespace lorp {

// One document, start to end: `fo` (UTF-8) is parsed, laid out by the engine
// the options choose and rendered in `format`. With the simple engine and no
// page limit the result is exactly convert(fo, format)'s. With the paged
// engine several pages are stacked one below another in SVG and separated by
// a lone form feed in text, whose regions come in reading order. A PDF file
// carries the document settings (see document_settings) when the document
// options are engaged; otherwise it is the renderer's with the options'
// fonts and compression (the converter's, with the simple engine). The first
// failing stage's error is returned unchanged; a document of more than
// max_pages pages fails.
Result<std::string> format_document(std::string_view fo, const FormatterOptions& options,
                                    OutputFormat format);

// The PDF file format_document makes, measured, to be written into storage
// of its size.
Result<SizedPdf> format_sized_pdf(std::string_view fo, const FormatterOptions& options);

// Reads `input_path` (its encoding found as decode_document finds it), formats
// it in the format chosen from `output_path` as convert_file chooses, and
// replaces `output_path` with the result (see replace_whole_file): on any
// failure an existing output file is left as it was. Read and decoding
// failures are FileReadErrors, write failures FileWriteErrors. Nothing on
// success.
std::optional<ConvertFileError> format_file(std::string_view input_path,
                                            std::string_view output_path,
                                            const FormatterOptions& options);

}  // namespace lorp
