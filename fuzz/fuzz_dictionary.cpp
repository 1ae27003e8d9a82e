// Writes the libFuzzer dictionary of the FO language to stdout, from the
// element and property catalogues: every element's start tag, every
// property's attribute name and every keyword a property accepts.
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "fo/fo_element.h"
#include "properties/dialect.h"
#include "properties/property_catalogue.h"
#include "properties/property_id.h"
#include "properties/property_validation.h"

namespace {

// A dictionary entry: the text in double quotes, with quotes and
// backslashes escaped.
void entry(std::string_view text) {
    std::string line = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            line += '\\';
        }
        line += c;
    }
    line += "\"\n";
    std::fputs(line.c_str(), stdout);
}

}  // namespace

int main() {
    for (std::size_t k = 0; k < lorp::kXsl11ElementCount; ++k) {
        const std::string_view name = lorp::element_name(static_cast<lorp::FoElement>(k));
        entry("<fo:" + std::string(name));
        entry("</fo:" + std::string(name) + ">");
    }
    std::set<std::string_view> keywords;
    for (std::uint16_t raw = 1; raw <= lorp::kPropertyCount; ++raw) {
        const auto id = static_cast<lorp::PropertyId>(raw);
        entry(" " + std::string(lorp::property_name(id)) + "=\"");
        for (std::string_view keyword : lorp::allowed_keywords(id)) {
            keywords.insert(keyword);
        }
    }
    for (std::string_view keyword : keywords) {
        entry(keyword);
    }
    return 0;
}
