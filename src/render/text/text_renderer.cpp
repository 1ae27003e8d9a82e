#include "render/text/text_renderer.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "area/area_walker.h"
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

class TextWriter {
public:
    TextWriter(const AreaTree& tree, std::string& out) : tree_(tree), out_(out), walker_(tree) {}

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

    void render_subtree(AreaId root) { walker_.walk(root, out_.size(), *this); }

private:
    friend class AreaWalker<std::size_t>;

    // Writes what the area starts with. Its children are visited next unless
    // it stands for them; the frame holds the buffer's length then, where a
    // header's or footer's text begins.
    std::optional<std::size_t> enter(AreaId id, std::size_t) {
        const Area& area = tree_.get(id);
        gap_ = gap_ || area.gap_before;
        switch (area.kind) {
            case AreaKind::Text:
                if (const auto text = tree_.text(area); text && !text->empty()) {
                    write_run(*text);
                }
                break;
            case AreaKind::Inline:
                break;
            case AreaKind::Image:
                end_run();
                if (area.has_image()) {
                    out_ += "[IMAGE]";
                    return std::nullopt;  // the marker stands for the image's content
                }
                break;
            case AreaKind::Footnote:
                end_run();
                out_ += "\n[Footnote] ";
                break;
            case AreaKind::FootnoteSeparator:
                end_run();
                out_ += "\n---\n";
                break;
            case AreaKind::Page:
            case AreaKind::RegionBody:
            case AreaKind::RegionBefore:
            case AreaKind::RegionAfter:
            case AreaKind::RegionStart:
            case AreaKind::RegionEnd:
            case AreaKind::Block:
            case AreaKind::Float:
                end_run();
                break;
        }
        return out_.size();
    }

    void leave(AreaId id, std::size_t mark) {
        const AreaKind kind = tree_.get(id).kind;
        if (kind != AreaKind::Inline && kind != AreaKind::Text) {
            end_run();
        }
        switch (kind) {
            case AreaKind::Block:
            case AreaKind::Footnote:
                out_ += '\n';
                break;
            case AreaKind::RegionBefore:
            case AreaKind::RegionAfter:
                finish_rule_region(id, mark);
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
    void finish_rule_region(AreaId region, std::size_t mark) {
        const std::string text(trim_white_space(std::string_view(out_).substr(mark)));
        out_.resize(mark);
        if (text.empty()) {
            return;
        }
        if (tree_.get(region).kind == AreaKind::RegionBefore) {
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

    // A run's text, one blank after the run before it in the same block
    // when the source had white space between them.
    void write_run(std::string_view text) {
        if (gap_ && in_run_ && white_space_length_at(out_, out_.size() - 1) == 0) {
            out_ += ' ';
        }
        out_ += text;
        in_run_ = true;
        gap_ = false;
    }
    // Anything but a run or an inline ends the line of runs a gap may join.
    void end_run() {
        in_run_ = false;
        gap_ = false;
    }

    const AreaTree& tree_;
    std::string& out_;
    AreaWalker<std::size_t> walker_;
    bool in_run_ = false;  // the last thing written is a run of this block
    bool gap_ = false;     // white space stood before the next run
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
