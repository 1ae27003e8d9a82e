#pragma once

#include <optional>

#include "layout/paged/page_items.h"
#include "style/computed_style.h"

namespace lorp {

// How a keep holds a gap: a keep within a page (a column is a page while
// there are no columns).
BreakRule rule_of(const KeepStrength& strength);
BreakRule rule_of(const Keep& keep);

// The page a break-before or break-after asks for; nothing for "auto".
std::optional<BreakTarget> target_of(keyword::Break value);

}  // namespace lorp
