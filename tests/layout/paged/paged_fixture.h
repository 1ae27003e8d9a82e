#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "area/area_tree.h"
#include "fo/builder.h"
#include "fo_document.h"
#include "layout/paged/paged_layout.h"

namespace lorp::paged_testing {

// Points as millipoints, the area tree's unit.
constexpr std::int32_t pt(double points) {
    return static_cast<std::int32_t>(points * 1000);
}

// A document of one page-sequence on pages 200pt square without margins:
// the body is 200pt wide and 180pt high, above a 20pt region-after. Text is
// Helvetica 10pt on 12pt lines, 15 lines to a page. `flow` is the flow's
// content, `extra` children of the page-sequence before the flow (static
// content).
inline std::string page_document(std::string_view flow, std::string_view extra = "",
                                 std::string_view sequence_attributes = "") {
    std::string sequence =
        "<fo:page-sequence master-reference=\"p\" font-family=\"Helvetica\" font-size=\"10pt\" "
        "line-height=\"12pt\" ";
    sequence += sequence_attributes;
    sequence += '>';
    sequence += extra;
    sequence += "<fo:flow flow-name=\"xsl-region-body\">";
    sequence += flow;
    sequence += "</fo:flow></fo:page-sequence>";
    return testing::fo_document(
        "<fo:simple-page-master master-name=\"p\" page-width=\"200pt\" page-height=\"200pt\">"
        "<fo:region-body margin-bottom=\"20pt\"/><fo:region-after extent=\"20pt\"/>"
        "</fo:simple-page-master>",
        sequence);
}

inline Result<AreaTree> try_lay_out(const std::string& document, PagedLayoutOptions options = {}) {
    Result<FoTree> tree = build_fo_tree(document, Dialect::Xsl11);
    if (!tree) {
        return std::move(tree).error();
    }
    return layout_paged(*tree, options);
}

inline AreaTree lay_out(const std::string& document, PagedLayoutOptions options = {}) {
    Result<AreaTree> areas = try_lay_out(document, std::move(options));
    EXPECT_TRUE(areas.ok()) << (areas.ok() ? "" : display(areas.error()));
    return areas.ok() ? std::move(areas).value() : AreaTree();
}

inline std::vector<AreaId> pages(const AreaTree& tree) {
    std::vector<AreaId> out;
    for (AreaId id = 0; id < tree.size(); ++id) {
        if (tree.get(id).kind == AreaKind::Page) {
            out.push_back(id);
        }
    }
    return out;
}

// A line as the tests read it: its text and its place on the page.
struct Line {
    std::string text;
    std::int32_t x = 0;  // page coordinates of the line area
    std::int32_t y = 0;
    std::int32_t height = 0;
};

// The lines below an area in drawing order: Block areas whose children are
// Text, Image or leader areas, their runs' texts joined.
inline std::vector<Line> lines_of(const AreaTree& tree, AreaId root) {
    std::vector<Line> out;
    struct Cursor {
        AreaId id;
        std::int32_t x, y;
    };
    std::vector<Cursor> stack{{root, 0, 0}};
    std::vector<Cursor> order;
    while (!stack.empty()) {
        const Cursor c = stack.back();
        stack.pop_back();
        const Area& area = tree.get(c.id);
        const std::int32_t x = c.x + area.x;
        const std::int32_t y = c.y + area.y;
        const std::vector<AreaId> children = tree.children(c.id);
        bool line = area.kind == AreaKind::Block && !children.empty();
        std::string text;
        for (AreaId child : children) {
            const Area& a = tree.get(child);
            if (a.kind == AreaKind::Block) {
                line = false;
            } else if (const auto t = tree.text(a)) {
                text += *t;
            } else if (a.kind == AreaKind::Image) {
                text += "[image]";
            }
        }
        if (line) {
            out.push_back(Line{text, x, y, area.height});
            continue;
        }
        for (std::size_t k = children.size(); k-- > 0;) {
            stack.push_back(Cursor{children[k], x, y});
        }
    }
    return out;
}

inline std::vector<std::string> texts(const std::vector<Line>& lines) {
    std::vector<std::string> out;
    for (const Line& l : lines) {
        out.push_back(l.text);
    }
    return out;
}

// The line texts of each page's body region.
inline std::vector<std::vector<std::string>> body_texts(const AreaTree& tree) {
    std::vector<std::vector<std::string>> out;
    for (AreaId page : pages(tree)) {
        for (AreaId child : tree.children(page)) {
            if (tree.get(child).kind == AreaKind::RegionBody) {
                out.push_back(texts(lines_of(tree, child)));
            }
        }
    }
    return out;
}

// Each page's region-after text: its lines joined.
inline std::vector<std::string> folios(const AreaTree& tree) {
    std::vector<std::string> out;
    for (AreaId page : pages(tree)) {
        std::string folio;
        for (AreaId region : tree.children(page)) {
            if (tree.get(region).kind == AreaKind::RegionAfter) {
                for (const Line& line : lines_of(tree, region)) {
                    folio += line.text;
                }
            }
        }
        out.push_back(folio);
    }
    return out;
}

}  // namespace lorp::paged_testing
