#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "area/page_sink.h"
#include "error/result.h"
#include "render/svg/clip_ids.h"
#include "render/svg/svg_page_drawing.h"
#include "render/svg/svg_render_options.h"

namespace lorp {

// The SVG document of a layout's pages, drawn as each page comes; what
// render_svg gives for the whole tree, byte for byte. The outer svg element
// is sized by all the pages, so each page's group is kept apart until the
// end, when the document is put together in one buffer of its exact size,
// each group let go of once copied.
class SvgStream final : public PageSink {
public:
    explicit SvgStream(const SvgRenderOptions& options) : options_(options) {}

    void begin_pass() override;
    Status page(const AreaTree& tree, AreaId page) override;
    Status end_pass(const AreaTree& tree) override;

    // The document; consumes what the pages left.
    std::string finish();

private:
    // Converts the images of the areas not seen yet.
    Status see(const AreaTree& tree);

    SvgRenderOptions options_;
    ImageUris images_;
    std::deque<AreaId> imaged_;  // the areas with an entry in images_, in id order
    AreaId seen_ = 0;
    ClipIds clip_ids_;
    std::vector<std::string> groups_;  // a page each
    std::size_t group_bytes_ = 0;
    std::string single_;       // the first page as a document of one page shows it
    std::int64_t width_ = 0;   // of the widest page
    std::int64_t height_ = 0;  // of the pages with the gaps between them
    std::int64_t first_width_ = 0;
    std::int64_t first_height_ = 0;
};

}  // namespace lorp
