#pragma once

#include <optional>
#include <string_view>

#include "area/trait_record.h"
#include "render/pdf/page_rect.h"
#include "render/pdf/pdf_document.h"

namespace lorp {

// External for destinations starting "http://", "https://" or "mailto:";
// internal (a named destination) for every other text.
LinkKind link_kind(std::string_view destination);

// The annotation of a link over the rectangle, converted to points, or none
// when the destination must not become a link. An internal destination is
// always a named destination. An external one is a URI action for the
// schemes http, https, mailto, ftp and tel, and a named destination when it
// is "#" and a name; any other external destination makes no link. A
// destination of unstated kind is read by link_kind.
std::optional<LinkAnnotation> link_annotation(std::string_view destination,
                                              LinkDestinationKind kind, const PageRect& rect);

}  // namespace lorp
