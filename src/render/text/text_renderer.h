#pragma once

#include <cstdint>
#include <string>

#include "area/area_tree.h"
#include "area/page_sink.h"
#include "error/result.h"
#include "render/text/text_render_options.h"

namespace lorp {

// The text of every page in reading order: a form feed and "--- Page N ---"
// heading before every page after the first, header and footer text set off
// by rules, footnotes marked "[Footnote]". Trailing white space is dropped and
// a non-empty result ends with exactly one line feed. Cannot fail.
std::string render_text(const AreaTree& tree);

// The same with the page breaks and region order of `options`; the defaults
// give what render_text(tree) gives.
std::string render_text(const AreaTree& tree, const TextRenderOptions& options);

// The text of a layout's pages, written as each page comes: what render_text
// gives for the whole tree.
class TextStream final : public PageSink {
public:
    explicit TextStream(const TextRenderOptions& options) : options_(options) {}

    void begin_pass() override;
    Status page(const AreaTree& tree, AreaId page) override;
    Status end_pass(const AreaTree&) override { return ok_status(); }

    // The text; consumes what the pages left.
    std::string finish();

private:
    TextRenderOptions options_;
    std::string out_;
    std::int64_t pages_ = 0;
};

}  // namespace lorp
