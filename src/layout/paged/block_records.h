#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "area/area_tree.h"
#include "area/shared_traits.h"
#include "error/result.h"
#include "layout/paged/page_items.h"

namespace lorp {

// What placing needs of a block between its start and end items: where its
// border box lies across the region, how it draws, and what its fragments
// keep at a page break.
struct BlockRecord {
    SharedTraits traits;  // as the whole block draws: background, borders, clipping
    std::int32_t x = 0;   // border box, from the start of the region's content
    std::int32_t width = 0;
    SideLengths border{};  // top, right, bottom, left
    // Padding and border a fragment keeps at a page break: at the top of the
    // fragment after it and the bottom of the one before.
    std::int32_t retained_before = 0;
    std::int32_t retained_after = 0;
    bool border_before_retained = false;
    bool border_after_retained = false;
    // A table's header and footer shown again where a page break cuts
    // it: areas at the top of each later fragment and the bottom of each
    // earlier one, their heights counted in the retained lengths above.
    std::optional<AreaId> repeated_header;
    std::optional<AreaId> repeated_footer;
    std::int32_t repeated_header_height = 0;
};

// The records of the blocks between their start and their end, in slots
// that are used again once a block has been placed to its end, so the
// table holds about as many records as blocks are open or waiting on a page.
class BlockTable {
public:
    BlockSlot add(BlockRecord record) {
        if (!free_.empty()) {
            const BlockSlot slot = free_.back();
            free_.pop_back();
            records_[slot] = std::move(record);
            return slot;
        }
        records_.push_back(std::move(record));
        return static_cast<BlockSlot>(records_.size() - 1);
    }
    const BlockRecord& at(BlockSlot slot) const { return records_[slot]; }
    BlockRecord& edit(BlockSlot slot) { return records_[slot]; }
    void release(BlockSlot slot) {
        if (records_[slot].repeated_header || records_[slot].repeated_footer) {
            std::erase(repeated_, slot);
        }
        records_[slot] = BlockRecord();
        free_.push_back(slot);
    }
    // Notes that the block at `slot` has been given a repeated header or
    // footer, so that the look below passes over the blocks without.
    void note_repeated(BlockSlot slot) {
        if (std::find(repeated_.begin(), repeated_.end(), slot) == repeated_.end()) {
            repeated_.push_back(slot);
        }
    }
    // The first of the repeated headers and footers of the blocks not yet
    // placed to their end: later pages copy them, so they must be kept.
    std::optional<AreaId> first_repeated_area() const {
        std::optional<AreaId> first;
        for (const BlockSlot slot : repeated_) {
            const BlockRecord& r = records_[slot];
            for (const std::optional<AreaId>& area : {r.repeated_header, r.repeated_footer}) {
                if (area && (!first || *area < *first)) {
                    first = area;
                }
            }
        }
        return first;
    }

    // Hands each repeated header and footer of the blocks not yet placed to
    // their end to `renew`, which answers the id to keep in its place (the
    // same, or a copy) or a failure.
    template <class Renew>
    Status renew_repeated(Renew&& renew) {
        for (const BlockSlot slot : repeated_) {
            BlockRecord& r = records_[slot];
            for (std::optional<AreaId>* area : {&r.repeated_header, &r.repeated_footer}) {
                if (!*area) {
                    continue;
                }
                Result<AreaId> kept = renew(**area);
                if (!kept.ok()) {
                    return std::move(kept).error();
                }
                *area = *kept;
            }
        }
        return ok_status();
    }

private:
    std::vector<BlockRecord> records_;
    std::vector<BlockSlot> free_;
    std::vector<BlockSlot> repeated_;  // the blocks with a repeated header or footer
};

}  // namespace lorp
