#pragma once

#include "area/area_tree.h"
#include "error/result.h"

namespace lorp {

// Takes the pages of a layout one at a time, as soon as each is final, so
// that the layout can release their areas. A pass of the layout hands on its
// pages between begin_pass and end_pass; a pass begun again drops what the
// one before handed on, as a layout whose page numbers did not settle is done
// again.
//
// Everything the tree holds is seen in id order: page() may read any area the
// tree keeps, the pages still to come among them, and end_pass() the areas
// made after the last page. What was kept when a page was handed on is kept
// until the next call.
class PageSink {
public:
    virtual ~PageSink() = default;

    virtual void begin_pass() = 0;
    // `page` is a Page area of `tree`, its areas final.
    virtual Status page(const AreaTree& tree, AreaId page) = 0;
    virtual Status end_pass(const AreaTree& tree) = 0;
};

}  // namespace lorp
