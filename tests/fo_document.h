#pragma once

#include <string>
#include <string_view>

namespace lorp::testing {

inline constexpr std::string_view kFoNamespace = "http://www.w3.org/1999/XSL/Format";

// A document with the given master set content and page sequences.
inline std::string fo_document(std::string_view masters, std::string_view sequences) {
    std::string doc = "<fo:root xmlns:fo=\"";
    doc += kFoNamespace;
    doc += "\"><fo:layout-master-set>";
    doc += masters;
    doc += "</fo:layout-master-set>";
    doc += sequences;
    doc += "</fo:root>";
    return doc;
}

// One page sequence on an A4 master without margins on the body, holding
// the flow content given; the body region is (72000, 72000, 451276, 697890).
inline std::string flow_document(std::string_view flow_content,
                                 std::string_view flow_attributes = "") {
    std::string seq =
        "<fo:page-sequence master-reference=\"A4\"><fo:flow flow-name=\"xsl-region-body\"";
    if (!flow_attributes.empty()) {
        seq += ' ';
        seq += flow_attributes;
    }
    seq += '>';
    seq += flow_content;
    seq += "</fo:flow></fo:page-sequence>";
    return fo_document(
        "<fo:simple-page-master master-name=\"A4\"><fo:region-body/>"
        "</fo:simple-page-master>",
        seq);
}

// `inner` wrapped in `depth` pairs of the open and close tags given.
inline std::string nested(std::string_view open, std::string_view inner, std::string_view close,
                          int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) {
        out += open;
    }
    out += inner;
    for (int i = 0; i < depth; ++i) {
        out += close;
    }
    return out;
}

}  // namespace lorp::testing
