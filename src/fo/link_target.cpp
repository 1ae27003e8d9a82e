/*
 * The external destination, passed through uri_reference, takes precedence over the internal one;
 * with neither, there is no target.
 */
#include "fo/link_target.h"

#include "types/uri_reference.h"

namespace lorp {

std::optional<LinkTarget> link_target(const LinkAttributes& link) {
    if (link.external_destination) {
        return LinkTarget{uri_reference(*link.external_destination), true};
    }
    if (link.internal_destination) {
        return LinkTarget{*link.internal_destination, false};
    }
    return std::nullopt;
}

}  // namespace lorp
