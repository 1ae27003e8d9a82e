#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/formatter_options.h"
#include "fonts/font_sources.h"
#include "render/pdf/document_settings.h"

namespace lorp {

// The settings of one document's PDF file: the options, with what they
// leave absent taken from the document's front matter (its language,
// metadata and bookmark tree), PDF/A-1b marking, and a fresh file key for
// a file with a password. A file that is PDF/A or encrypted is identified
// by the MD5 of the document.
DocumentSettings document_settings(std::string_view fo, const DocumentOptions& options);

// The installed TrueType face that stands in for Helvetica with its widths,
// which draws a PDF/A file's text that has no other font; none when it is
// not installed.
std::optional<std::string> helvetica_stand_in(const FontSources& sources);

}  // namespace lorp
