#include "layout/paged/paged_layout.h"

namespace lorp {

Result<AreaTree> layout_paged(const FoTree& /*tree*/, const PagedLayoutOptions& /*options*/) {
    return ConversionError::generic("The paged layout engine is not available yet");
}

}  // namespace lorp
