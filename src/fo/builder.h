#pragma once

#include <string_view>

#include "error/result.h"
#include "fo/fo_tree.h"
#include "properties/dialect.h"

namespace lorp {

// Reads a whole XSL-FO document into its tree: one node per XSL-FO element and
// per retained text run. The first failure ends the parse and no tree is returned.
//
// The dialect (see Dialect) decides which runs are retained and how: the
// Simple reading trims them and keeps them under the six kinds that take
// text; the Xsl11 reading keeps them as written wherever XSL 1.1 allows
// character data (a wrapper, multi-case or multi-toggle where its parent
// would), white-space-only runs included, and drops text only where just
// elements may stand (flow, table parts, list parts, page masters, ...).
Result<FoTree> build_fo_tree(std::string_view document, Dialect dialect = Dialect::Simple);

}  // namespace lorp
