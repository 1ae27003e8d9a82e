/*
 * Builds link annotations. The destination kind decides how the string is used: taken as given,
 * classified by prefix, or parsed as a URI whose scheme must be on an allow list. The page
 * rectangle is then converted from millipoints to points.
 */
#include "render/pdf/link_annotation.h"

#include <string>

#include "types/ascii_case.h"
#include "types/uri_reference.h"

namespace lorp {

namespace {

// The target of an external destination, or none when it must not be
// followed: other schemes can run code or read local files.
std::optional<std::pair<LinkKind, std::string_view>> external_target(std::string_view destination) {
    const std::string_view uri = uri_reference(destination);
    // A reference starting with '#' becomes an internal link to the fragment after it, so "#sec2"
    // targets "sec2".
    if (uri.starts_with('#')) {
        return std::pair{LinkKind::Internal, uri.substr(1)};
    }
    const std::string_view scheme = uri_scheme(uri);
    // The scheme is compared ignoring case, so "HTTPS" passes; any other scheme yields none.
    for (std::string_view allowed : {"http", "https", "mailto", "ftp", "tel"}) {
        if (equals_ignoring_case(scheme, allowed)) {
            return std::pair{LinkKind::External, uri};
        }
    }
    return std::nullopt;
}

}  // namespace

LinkKind link_kind(std::string_view destination) {
    // This prefix test is case-sensitive and omits ftp and tel, so such unstated destinations are
    // classed as internal.
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (destination.starts_with(scheme)) {
            return LinkKind::External;
        }
    }
    return LinkKind::Internal;
}

std::optional<LinkAnnotation> link_annotation(std::string_view destination,
                                              LinkDestinationKind kind, const PageRect& rect) {
    LinkAnnotation link;
    switch (kind) {
        case LinkDestinationKind::Unstated:
            link.kind = link_kind(destination);
            link.target = std::string(destination);
            break;
        case LinkDestinationKind::Internal:
            link.kind = LinkKind::Internal;
            link.target = std::string(destination);
            break;
        case LinkDestinationKind::External: {
            const auto target = external_target(destination);
            // A rejected external destination yields no annotation at all, not an internal one.
            if (!target) {
                return std::nullopt;
            }
            link.kind = target->first;
            link.target = std::string(target->second);
            break;
        }
    }
    // Each coordinate is divided by 1000 to give points; (x2, y2) is the corner at x + width and y
    // + height.
    link.x1 = static_cast<double>(rect.x) / 1000.0;
    link.y1 = static_cast<double>(rect.y) / 1000.0;
    link.x2 = static_cast<double>(rect.x + rect.width) / 1000.0;
    link.y2 = static_cast<double>(rect.y + rect.height) / 1000.0;
    return link;
}

}  // namespace lorp
