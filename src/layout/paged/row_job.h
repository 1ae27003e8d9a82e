#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "area/shared_traits.h"
#include "area/trait_record.h"
#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/block_records.h"
#include "layout/paged/containers/container_frame.h"
#include "layout/paged/line_builder.h"
#include "layout/paged/page_items.h"
#include "layout/paged/row_slices.h"
#include "properties/keywords.h"

namespace lorp {

class BlockStacker;
struct PagedRun;

// What to add to the start and end indents a cell's content inherits to
// make them hold from the cell's reference: a list item's label and body
// compute label-end() and body-start() as nothing, and their content
// inherits that. A block giving its own indent ends the correction.
struct IndentFix {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// One cell of a row group: a list item's label or body, or a table cell.
// Horizontal places are from the group's start; `rect` sides run top,
// right, bottom, left, as the area tree's do.
struct RowCell {
    NodeId node = 0;
    std::uint32_t row = 0;   // the group's row it starts in
    std::uint32_t rows = 1;  // rows it spans
    std::int32_t x = 0;      // the cell's slot between its grid lines
    std::int32_t width = 0;
    // From the slot's edges to the area that draws the cell's background
    // and borders, and to its content.
    SideLengths area_inset{};
    SideLengths content_inset{};
    // The reference that the content's indents measure from, relative to
    // the content's start.
    std::int32_t ref_start = 0;
    std::int32_t ref_width = 0;
    IndentFix fix;
    SharedTraits traits;  // none: the cell draws nothing of its own
    keyword::DisplayAlign align = keyword::DisplayAlign::Auto;
    // A block-container laid out whole: its content goes into this frame.
    std::optional<ContainerFrame> frame;
};

// A row of a group: what it draws behind its cells and its least height.
struct RowLine {
    SharedTraits traits;
    std::int32_t min_height = 0;
};

// A table column's background, drawn behind the group's rows from the
// first to the last; x from the group's start.
struct ColumnBackground {
    std::int32_t x = 0;
    std::int32_t width = 0;
    SharedTraits traits;
};

// Cells side by side in one or more rows, laid out as one piece: a list
// item, or table rows bound together by cells that span them.
struct RowSpec {
    std::int32_t x = 0;  // from the start of the content row the group is placed in
    std::int32_t width = 0;
    std::int32_t space_above = 0;  // before the first row
    std::int32_t spacing = 0;      // between rows
    std::vector<RowLine> rows;
    std::vector<RowCell> cells;
    std::vector<ColumnBackground> columns;
    BreakRule keep_with_previous = BreakRule::Free;
    BreakRule keep_with_next = BreakRule::Free;
    std::optional<BreakTarget> break_before;
    std::optional<BreakTarget> break_after;
    // Whether a page may break between the lines of the group's cells, and
    // how strongly the group holds together there.
    bool breakable = false;
    BreakRule keep_together = BreakRule::Free;
};

// A group laid out: its area, and what its cells hold that later stages ask for.
struct LaidRow {
    AreaId area = 0;
    std::int32_t height = 0;
    // When the group is cut into bands, `area` is the whole group and
    // `height` its first band's; the others follow in `more`.
    bool banded = false;
    std::optional<AreaId> oldest;  // the oldest area below `area`, when known
    std::vector<AnchorItem> anchors;
    std::vector<PageNumberRun> page_numbers;  // their lines are the group's area
    // Bands of a breakable group after the first (`area`, `height`), each
    // with how strongly the gap before it holds.
    std::vector<std::pair<RowSlice, BreakRule>> more;
    BreakRule keep_with_previous = BreakRule::Free;
    BreakRule keep_with_next = BreakRule::Free;
    std::optional<BreakTarget> break_before;
    std::optional<BreakTarget> break_after;
};

class RowJobs;

// Lays out a group's cells one after another, each with a stacker of its
// own, and hands the finished group to the stacker that met it as its next
// line. A cell meeting a group of its own pushes a job above this one, so
// however deep groups nest, the work goes through one loop and one stack.
class RowJob {
public:
    RowJob(PagedRun& run, BlockTable& blocks, BlockStacker& requester, RowSpec spec);
    ~RowJob();

    // One step: a line of the current cell, or the group's end.
    Status advance(RowJobs& jobs);
    bool finished() const { return finished_; }

private:
    Status finish_cell();
    Status compose();

    PagedRun& run_;
    BlockTable& blocks_;
    BlockStacker& requester_;
    RowSpec spec_;
    std::size_t current_ = 0;
    std::unique_ptr<BlockStacker> stacker_;
    std::vector<PageItem> items_;
    std::vector<AreaId> contents_;  // per cell
    std::vector<std::int32_t> heights_;
    std::vector<AreaId> walk_;  // scratch for first_area_below
    AreaId oldest_;             // the oldest area the cells hold
    LaidRow laid_;
    bool finished_ = false;
};

// The jobs of the groups being laid out, innermost last.
class RowJobs {
public:
    RowJobs();
    ~RowJobs();
    bool empty() const { return jobs_.empty(); }
    std::size_t size() const { return jobs_.size(); }
    void push(std::unique_ptr<RowJob> job) { jobs_.push_back(std::move(job)); }
    // Advances the innermost job, dropping it once its group is handed on.
    Status advance();

private:
    std::vector<std::unique_ptr<RowJob>> jobs_;
};

}  // namespace lorp
