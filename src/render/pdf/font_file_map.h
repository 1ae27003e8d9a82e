#pragma once

#include <map>
#include <string>

namespace lorp {

// Font-family name to the path of a TrueType file to embed for it. The
// renderer looks a family up by its name made lower case, so keys are
// lower-case names.
using FontFileMap = std::map<std::string, std::string>;

}  // namespace lorp
