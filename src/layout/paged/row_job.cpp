/*
 * Lays out a group of cells side by side, one cell at a time, then builds the group's area and
 * hands it to the stacker that asked for it. advance builds a BlockStacker for the current cell
 * and steps it. When that stacker has no more lines, finish_cell places its items into a content
 * area and records the cell's height. Once the last cell is done, compose sizes the rows, puts
 * background, border and content areas under one group area, and cuts a breakable group into
 * bands. A nested group pushes its own job, which RowJobs advances first.
 */
#include "layout/paged/row_job.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "layout/engine/saturating.h"
#include "layout/paged/area_copy.h"
#include "layout/paged/block_stacker.h"
#include "layout/paged/page_placement.h"
#include "layout/paged/paged_context.h"

namespace lorp {

namespace {

using side::kBottom;
using side::kLeft;
using side::kRight;
using side::kTop;

}  // namespace

RowJob::RowJob(PagedRun& run, BlockTable& blocks, BlockStacker& requester, RowSpec spec)
    : run_(run),
      blocks_(blocks),
      requester_(requester),
      spec_(std::move(spec)),
      oldest_(run.pass.areas.size()) {
    contents_.resize(spec_.cells.size());
    heights_.resize(spec_.cells.size());
}

RowJob::~RowJob() = default;

Status RowJob::advance(RowJobs& jobs) {
    // All cells are done, or the group has none: compose the group.
    if (current_ == spec_.cells.size()) {
        return compose();
    }
    const RowCell& cell = spec_.cells[current_];
    // A new cell. Its stacker measures from the content width, which is the slot minus its left
    // and right content insets and never below 0, or a frame's inner width. Page text, markers,
    // inserts and position reference come from the requesting stacker.
    if (!stacker_) {
        CellReference reference;
        reference.width = std::max(
            0, sat_sub(sat_sub(cell.width, cell.content_inset[kLeft]), cell.content_inset[kRight]));
        if (cell.frame) {
            reference.width = cell.frame->inner_width;
        }
        reference.ref_start = cell.ref_start;
        reference.ref_width = cell.ref_width;
        reference.fix = cell.fix;
        stacker_ = std::make_unique<BlockStacker>(run_, cell.node, blocks_, reference, jobs);
        stacker_->set_page_text(requester_.page_text());
        stacker_->set_markers(requester_.markers());
        stacker_->set_table_markers(requester_.table_markers());
        stacker_->set_position_reference(requester_.position_reference());
        stacker_->set_inserts(requester_.footnotes(), requester_.floats());
        items_.clear();
    }
    const std::size_t depth = jobs.size();
    Result<bool> more = stacker_->produce(items_);
    if (!more) {
        return std::move(more).error();
    }
    // A grown RowJobs means a nested group was pushed, and that group's job runs next as the
    // innermost; this cell resumes on a later call.
    if (jobs.size() != depth || *more) {
        return ok_status();  // a group within the cell goes first, or more lines follow
    }
    return finish_cell();
}

Status RowJob::finish_cell() {
    const RowCell& cell = spec_.cells[current_];
    const std::int32_t width =
        cell.frame ? cell.frame->inner_width
                   : std::max(0, sat_sub(sat_sub(cell.width, cell.content_inset[kLeft]),
                                         cell.content_inset[kRight]));
    AreaTree& areas = run_.pass.areas;
    // Each line lowers oldest_ to its own oldest area, or to the first area below it, found with
    // walk_ as scratch.
    for (const PageItem& item : items_) {
        if (const auto* line = std::get_if<LineItem>(&item)) {
            oldest_ = std::min(
                oldest_, line->oldest ? *line->oldest : first_area_below(areas, line->area, walk_));
        }
    }
    // The content area starts at 0,0 with no height; its height is set from the placer below, and
    // compose moves it into the cell's slot.
    const AreaId content = areas.add(Area::at(AreaKind::Block, 0, 0, width, 0));
    oldest_ = std::min(oldest_, content);
    PagePlacer placer(areas, blocks_);
    if (Status s = placer.place_page(items_, content, laid_.anchors); !s.ok()) {
        return s;
    }
    areas.get(content).height = placer.content_bottom();
    contents_[current_] = content;
    // A framed cell needs the frame box around its content, any other cell only its content;
    // compose adds the content insets.
    heights_[current_] = cell.frame ? frame_box_height(*cell.frame, placer.content_bottom())
                                    : placer.content_bottom();
    for (const PageNumberRun& r : stacker_->page_number_runs()) {
        laid_.page_numbers.push_back(r);
    }
    stacker_.reset();
    items_.clear();
    ++current_;
    return ok_status();
}

Status RowJob::compose() {
    // Each row is as high as its highest cell and its own least height; a
    // cell spanning rows that outgrows them lengthens the last it spans.
    const std::size_t row_count = spec_.rows.size();
    std::vector<std::int32_t> row_heights(row_count);
    for (std::size_t r = 0; r < row_count; ++r) {
        row_heights[r] = spec_.rows[r].min_height;
    }
    const auto needs = [&](std::size_t i) {
        const RowCell& c = spec_.cells[i];
        return sat_add(sat_add(c.content_inset[kTop], heights_[i]), c.content_inset[kBottom]);
    };
    // Single-row cells are measured first, so that spanning cells below see the final heights of
    // their rows.
    for (std::size_t i = 0; i < spec_.cells.size(); ++i) {
        const RowCell& c = spec_.cells[i];
        if (c.rows == 1 && c.row < row_count) {
            row_heights[c.row] = std::max(row_heights[c.row], needs(i));
        }
    }
    const auto span_height = [&](const RowCell& c) {
        std::int32_t h = 0;
        const std::size_t end = std::min<std::size_t>(row_count, c.row + c.rows);
        for (std::size_t r = c.row; r < end; ++r) {
            h = sat_add(h, row_heights[r]);
            if (r + 1 < end) {
                h = sat_add(h, spec_.spacing);
            }
        }
        return h;
    };
    // A spanning cell that needs more than its rows and the spacing between them give lengthens
    // only its last row. With rows of 10 and 10 and spacing 2 the span gives 22, so a cell needing
    // 30 adds 8 to the second row. Spans running past the last row are cut at it.
    for (std::size_t i = 0; i < spec_.cells.size(); ++i) {
        const RowCell& c = spec_.cells[i];
        if (c.rows > 1 && c.row < row_count) {
            const std::int32_t short_by = sat_sub(needs(i), span_height(c));
            if (short_by > 0) {
                const std::size_t last = std::min<std::size_t>(row_count, c.row + c.rows) - 1;
                row_heights[last] = sat_add(row_heights[last], short_by);
            }
        }
    }
    std::vector<std::int32_t> row_tops(row_count);
    // Rows start after space_above, and y ends as the group's height: space_above, then the rows
    // with spacing between them.
    std::int32_t y = spec_.space_above;
    for (std::size_t r = 0; r < row_count; ++r) {
        row_tops[r] = y;
        y = sat_add(y, row_heights[r]);
        if (r + 1 < row_count) {
            y = sat_add(y, spec_.spacing);
        }
    }

    AreaTree& areas = run_.pass.areas;
    const AreaId group = areas.add(Area::at(AreaKind::Block, spec_.x, 0, spec_.width, y));
    const auto attach = [&](Area area) -> Status {
        const AreaId id = areas.add(std::move(area));
        return areas.attach_child(group, id);
    };
    // Children are attached in this order: column backgrounds from the first row to the bottom,
    // row backgrounds, each styled cell's area inside area_inset, and then the contents.
    if (row_count > 0) {
        for (const ColumnBackground& column : spec_.columns) {
            Area area = Area::at(AreaKind::Block, column.x, row_tops[0], column.width,
                                 sat_sub(y, row_tops[0]));
            area.traits = column.traits;
            if (Status s = attach(std::move(area)); !s.ok()) {
                return s;
            }
        }
    }
    for (std::size_t r = 0; r < row_count; ++r) {
        if (!spec_.rows[r].traits.empty()) {
            Area area = Area::at(AreaKind::Block, 0, row_tops[r], spec_.width, row_heights[r]);
            area.traits = spec_.rows[r].traits;
            if (Status s = attach(std::move(area)); !s.ok()) {
                return s;
            }
        }
    }
    for (std::size_t i = 0; i < spec_.cells.size(); ++i) {
        const RowCell& c = spec_.cells[i];
        if (c.traits.empty() || c.row >= row_count) {
            continue;
        }
        const SideLengths& in = c.area_inset;
        Area area =
            Area::at(AreaKind::Block, sat_add(c.x, in[kLeft]), sat_add(row_tops[c.row], in[kTop]),
                     sat_sub(sat_sub(c.width, in[kLeft]), in[kRight]),
                     sat_sub(sat_sub(span_height(c), in[kTop]), in[kBottom]));
        area.traits = c.traits;
        if (Status s = attach(std::move(area)); !s.ok()) {
            return s;
        }
    }
    // room is the span's height less what the cell needs: with 40 and 30, center shifts by 5 and
    // after by 10. Framed cells ignore the shift, and max() keeps content from moving upwards.
    for (std::size_t i = 0; i < spec_.cells.size(); ++i) {
        const RowCell& c = spec_.cells[i];
        const std::int32_t top = c.row < row_count ? row_tops[c.row] : 0;
        const std::int32_t room = c.row < row_count ? sat_sub(span_height(c), needs(i)) : 0;
        std::int32_t shift = 0;
        if (c.align == keyword::DisplayAlign::Center) {
            shift = room / 2;
        } else if (c.align == keyword::DisplayAlign::After) {
            shift = room;
        }
        // A framed cell hands its inner rectangle and its content area to place_in_frame instead
        // of being attached here.
        if (c.frame) {
            const SideLengths& in = c.content_inset;
            if (Status s = place_in_frame(areas, group, *c.frame, sat_add(c.x, in[kLeft]),
                                          sat_add(top, in[kTop]),
                                          sat_sub(sat_sub(c.width, in[kLeft]), in[kRight]),
                                          sat_sub(sat_sub(span_height(c), in[kTop]), in[kBottom]),
                                          contents_[i], areas.get(contents_[i]).height);
                !s.ok()) {
                return s;
            }
            continue;
        }
        Area& content = areas.get(contents_[i]);
        content.x = sat_add(c.x, c.content_inset[kLeft]);
        content.y = sat_add(sat_add(top, c.content_inset[kTop]), std::max(0, shift));
        if (Status s = areas.attach_child(group, contents_[i]); !s.ok()) {
            return s;
        }
    }

    laid_.area = group;
    laid_.height = y;
    laid_.oldest = std::min(oldest_, group);
    if (spec_.breakable && laid_.page_numbers.empty()) {
        // Bands between the cells' lines; the first and last gaps hold as
        // two-line orphans and widows do.
        const std::vector<RowSlice> slices = slice_row(areas, group);
        if (slices.size() > 1) {
            laid_.banded = true;
            laid_.height = slices.front().height;
            for (std::size_t k = 1; k < slices.size(); ++k) {
                // The gaps before the second and before the last band are Forbidden. With four
                // bands only the gap before the third takes keep_together, and with two or three
                // bands no gap may break.
                const bool edge = k == 1 || k + 1 == slices.size();
                laid_.more.emplace_back(slices[k],
                                        edge ? BreakRule::Forbidden : spec_.keep_together);
            }
        }
    }
    laid_.keep_with_previous = spec_.keep_with_previous;
    laid_.keep_with_next = spec_.keep_with_next;
    laid_.break_before = spec_.break_before;
    laid_.break_after = spec_.break_after;
    for (PageNumberRun& r : laid_.page_numbers) {
        r.line = group;
    }
    // laid_ is moved out next, so finished_ lets RowJobs drop this job before advance could run
    // compose again.
    finished_ = true;
    requester_.accept_row(std::move(laid_));
    return ok_status();
}

RowJobs::RowJobs() = default;
RowJobs::~RowJobs() = default;

Status RowJobs::advance() {
    // jobs_ must not be empty here, as back() needs a job.
    RowJob& top = *jobs_.back();
    Status s = top.advance(*this);
    if (s.ok() && top.finished()) {
        // The job may have pushed nothing since it finished, so it is still on top.
        jobs_.pop_back();
    }
    return s;
}

}  // namespace lorp
