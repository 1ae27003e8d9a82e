#include "render/text/text_renderer.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "types/number_text.h"
#include "types/white_space.h"

namespace lorp {

namespace {

constexpr std::string_view kRule = "----------------------------------------";
static_assert(kRule.size() == 40);

// A page's children in reading order: the header, the start region, what is
// neither, the end region, the footer.
int reading_rank(AreaKind kind) {
    switch (kind) {
        case AreaKind::RegionBefore:
            return 0;
        case AreaKind::RegionStart:
            return 1;
        case AreaKind::RegionEnd:
            return 3;
        case AreaKind::RegionAfter:
            return 4;
        case AreaKind::Page:
        case AreaKind::RegionBody:
        case AreaKind::Block:
        case AreaKind::Inline:
        case AreaKind::Text:
        case AreaKind::Image:
        case AreaKind::Footnote:
        case AreaKind::FootnoteSeparator:
        case AreaKind::Float:
            break;
    }
    return 2;
}
constexpr int kReadingRanks = 5;

struct Frame {
    AreaId area;
    std::optional<AreaId> next_child;
    std::size_t mark;  // buffer length when a header or footer began
};

class TextWriter {
public:
    TextWriter(const AreaTree& tree, std::string& out) : tree_(tree), out_(out) {}

    // The page's children one rank after another; each pass looks at every
    // child once, so a page costs a fixed number of passes over them.
    void render_page_in_reading_order(AreaId page) {
        for (int rank = 0; rank < kReadingRanks; ++rank) {
            for (std::optional<AreaId> child = tree_.first_child(page); child;
                 child = tree_.next_sibling(*child)) {
                if (reading_rank(tree_.get(*child).kind) == rank) {
                    render_subtree(*child);
                }
            }
        }
    }

    // Depth first below `root` with an explicit stack: the nesting depth is
    // the document's to choose.
    void render_subtree(AreaId root) {
        enter(root);
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next_child) {
                const AreaId child = *top.next_child;
                top.next_child = tree_.next_sibling(child);
                enter(child);
            } else {
                const Frame done = top;
                stack_.pop_back();
                leave(done);
            }
        }
    }

private:
    void enter(AreaId id) {
        const Area& area = tree_.get(id);
        switch (area.kind) {
            case AreaKind::Text:
                if (const std::string* text = area.text()) {
                    out_ += *text;
                }
                break;
            case AreaKind::Image:
                if (std::holds_alternative<ImageContent>(area.content)) {
                    out_ += "[IMAGE]";
                    return;  // the marker stands for the image's content
                }
                break;
            case AreaKind::Footnote:
                out_ += "\n[Footnote] ";
                break;
            case AreaKind::FootnoteSeparator:
                out_ += "\n---\n";
                break;
            case AreaKind::Page:
            case AreaKind::RegionBody:
            case AreaKind::RegionBefore:
            case AreaKind::RegionAfter:
            case AreaKind::RegionStart:
            case AreaKind::RegionEnd:
            case AreaKind::Block:
            case AreaKind::Inline:
            case AreaKind::Float:
                break;
        }
        stack_.push_back(Frame{id, tree_.first_child(id), out_.size()});
    }

    void leave(const Frame& frame) {
        switch (tree_.get(frame.area).kind) {
            case AreaKind::Block:
            case AreaKind::Footnote:
                out_ += '\n';
                break;
            case AreaKind::RegionBefore:
            case AreaKind::RegionAfter:
                finish_rule_region(frame);
                break;
            case AreaKind::Page:
            case AreaKind::RegionBody:
            case AreaKind::RegionStart:
            case AreaKind::RegionEnd:
            case AreaKind::Inline:
            case AreaKind::Text:
            case AreaKind::Image:
            case AreaKind::FootnoteSeparator:
            case AreaKind::Float:
                break;
        }
    }

    // A header or footer is cut out of the buffer, trimmed, and written back
    // with its rule; one with only white space leaves no trace.
    void finish_rule_region(const Frame& frame) {
        const std::string text(trim_white_space(std::string_view(out_).substr(frame.mark)));
        out_.resize(frame.mark);
        if (text.empty()) {
            return;
        }
        if (tree_.get(frame.area).kind == AreaKind::RegionBefore) {
            out_ += text;
            out_ += '\n';
            out_ += kRule;
            out_ += '\n';
        } else {
            out_ += kRule;
            out_ += '\n';
            out_ += text;
            out_ += '\n';
        }
    }

    const AreaTree& tree_;
    std::string& out_;
    std::vector<Frame> stack_;
};

}  // namespace

std::string render_text(const AreaTree& tree) {
    return render_text(tree, TextRenderOptions{});
}

std::string render_text(const AreaTree& tree, const TextRenderOptions& options) {
    TextStream stream(options);
    stream.begin_pass();
    for (AreaId id = 0; id < tree.size(); ++id) {
        if (tree.get(id).kind == AreaKind::Page) {
            (void)stream.page(tree, id);  // cannot fail
        }
    }
    return stream.finish();
}

void TextStream::begin_pass() {
    out_.clear();
    pages_ = 0;
}

Status TextStream::page(const AreaTree& tree, AreaId page) {
    ++pages_;
    if (pages_ > 1) {
        out_ += '\f';
        switch (options_.page_break) {
            case TextPageBreak::FormFeedAndHeading:
                out_ += "--- Page ";
                append_integer(out_, pages_);
                out_ += " ---\n\n";
                break;
            case TextPageBreak::FormFeed:
                break;
        }
    }
    TextWriter writer(tree, out_);
    switch (options_.region_order) {
        case TextRegionOrder::AreaTree:
            writer.render_subtree(page);
            break;
        case TextRegionOrder::Reading:
            writer.render_page_in_reading_order(page);
            break;
    }
    return ok_status();
}

std::string TextStream::finish() {
    // Only the end is trimmed: the trimmed view's end is where the trailing
    // white space starts.
    const std::string_view kept = trim_white_space(out_);
    if (kept.empty()) {
        return std::string();
    }
    out_.resize(static_cast<std::size_t>(kept.data() + kept.size() - out_.data()));
    out_ += '\n';
    return std::move(out_);
}

}  // namespace lorp
