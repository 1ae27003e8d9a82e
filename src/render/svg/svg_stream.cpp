/*
 * Builds an SVG document one page at a time. Before each page, and again at the end of the pass,
 * see() turns the bytes of newly added Image areas into data URIs and drops the URIs of areas
 * below the tree's first kept id. Each page becomes its own indented group string. The first page
 * is also drawn without a group, for use when the document has only one page. finish() chooses the
 * outer svg element from the page count and arrangement, then joins the header and the groups into
 * one buffer.
 */
#include "render/svg/svg_stream.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "render/svg/data_uri.h"
#include "render/svg/svg_element.h"
#include "types/huge_pages.h"
#include "types/number_text.h"

namespace lorp {

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";

// An svg start tag with a size and a view box of that size from the origin.
void sized_start_tag(std::string& out, std::int64_t width, std::int64_t height) {
    // Sizes are in millipoints, so dividing by 1000 gives points: a width of 595000 gives 595 user
    // units in the view box.
    std::string view_box = "0 0 ";
    append_shortest(view_box, static_cast<double>(width) / 1000.0);
    view_box += ' ';
    append_shortest(view_box, static_cast<double>(height) / 1000.0);
    SvgElement element(out, "svg");
    element.raw("xmlns", kSvgNamespace).raw("xmlns:xlink", kXlinkNamespace);
    element.length("width", width).length("height", height);
    element.raw("viewBox", view_box).start_tag();
}

}  // namespace

// Clears all per-pass state so the stream can run another pass. first_width_ and first_height_ are
// set again by that pass's first page.
void SvgStream::begin_pass() {
    images_.clear();
    imaged_.clear();
    seen_ = 0;
    clip_ids_ = ClipIds{};
    groups_.clear();
    group_bytes_ = 0;
    single_.clear();
    width_ = 0;
    height_ = 0;
}

Status SvgStream::see(const AreaTree& tree) {
    // Starts after the last id already looked at and never below tree.first_kept(), so each Image
    // area is converted at most once and earlier areas are skipped.
    for (AreaId id = std::max(seen_, tree.first_kept()); id < tree.size(); ++id) {
        const Area& area = tree.get(id);
        if (area.kind != AreaKind::Image || !area.has_image()) {
            continue;
        }
        Result<std::string> uri = image_data_uri(tree.image(area));
        // Returns at once on a failed conversion, leaving seen_ as it was and the later areas
        // unconverted.
        if (!uri.ok()) {
            return std::move(uri).error();
        }
        images_.emplace(id, std::move(uri).value());
        imaged_.push_back(id);
    }
    seen_ = tree.size();
    // Ids were pushed in increasing order, so popping from the front until the first kept id
    // removes exactly the URIs of ids below it.
    while (!imaged_.empty() && imaged_.front() < tree.first_kept()) {
        images_.erase(imaged_.front());
        imaged_.pop_front();
    }
    return ok_status();
}

Status SvgStream::page(const AreaTree& tree, AreaId page) {
    if (Status s = see(tree); !s.ok()) {
        return s;
    }
    const Area& area = tree.get(page);
    // groups_ is empty only for the first page of a pass.
    if (groups_.empty()) {
        // Alone, the page is drawn without a group; its clip ids are the
        // same either way.
        ClipIds alone = clip_ids_;
        draw_svg_page(tree, page, images_, alone, "  ", single_);
        first_width_ = area.width;
        first_height_ = area.height;
    } else {
        // A second page means the one-page form will not be used, so the ungrouped copy is freed.
        // Swapping with an empty string also releases its capacity.
        std::string().swap(single_);
        // The gap is added before this page's offset is read. With pages 842000 high, page 1 is
        // translated by 0, page 2 by 852, and height_ ends at 1694000.
        height_ += kSvgStackedPageGap;
    }
    std::string& out = groups_.emplace_back();
    out += "  ";
    std::string id = "page-";
    // Pages are numbered from 1: this is the count of groups including the one just added.
    append_integer(id, static_cast<std::int64_t>(groups_.size()));
    SvgElement group(out, "g");
    group.raw("id", id);
    // Overlaid pages get no transform, so every group is drawn at the origin.
    if (options_.pages == SvgPageArrangement::Stacked) {
        std::string shift = "translate(0 ";
        append_shortest(shift, static_cast<double>(height_) / 1000.0);
        shift += ')';
        group.raw("transform", shift);
    }
    group.start_tag();
    out += '\n';
    draw_svg_page(tree, page, images_, clip_ids_, "      ", out);
    out += "  </g>\n";
    // Each group is kept until finish(), so its spare capacity is released. group_bytes_ then sums
    // the exact sizes for finish()'s single reserve.
    out.shrink_to_fit();
    group_bytes_ += out.size();
    width_ = std::max<std::int64_t>(width_, area.width);
    height_ += area.height;
    return ok_status();
}

Status SvgStream::end_pass(const AreaTree& tree) {
    // Picks up Image areas added after the last page, so a conversion failure there still fails
    // the pass.
    return see(tree);
}

std::string SvgStream::finish() {
    std::string header(kDeclaration);
    // With no pages, the result is the declaration followed directly by an empty svg element, with
    // no line feed between them.
    if (groups_.empty()) {
        SvgElement(header, "svg").raw("xmlns", kSvgNamespace).empty();
        return header;
    }
    header += '\n';
    // With one page, the ungrouped drawing is wrapped in an svg element sized to that page. This
    // form ends without the final line feed that the several-page form has.
    if (groups_.size() == 1) {
        groups_.clear();
        sized_start_tag(header, first_width_, first_height_);
        header += '\n';
        header += single_;
        header += "</svg>";
        return header;
    }
    // With several pages, overlaid pages share an unsized svg element, while stacked ones need the
    // widest width and the summed height with gaps.
    switch (options_.pages) {
        case SvgPageArrangement::Overlaid:
            SvgElement(header, "svg")
                .raw("xmlns", kSvgNamespace)
                .raw("xmlns:xlink", kXlinkNamespace)
                .start_tag();
            break;
        case SvgPageArrangement::Stacked:
            sized_start_tag(header, width_, height_);
            break;
    }
    header += '\n';
    constexpr std::string_view kEnd = "</svg>\n";
    std::string out;
    // Sized once: a document of many megabytes would otherwise be copied at
    // every doubling and fault in each new buffer.
    out.reserve(header.size() + group_bytes_ + kEnd.size());
    advise_huge_pages(out.data(), out.capacity());
    out += header;
    // Each group is freed as soon as it is copied, so peak memory stays near the output plus the
    // groups not yet copied.
    for (std::string& group : groups_) {
        out += group;
        std::string().swap(group);
    }
    groups_.clear();
    out += kEnd;
    return out;
}

}  // namespace lorp
