#include "render/pdf/outline_objects.h"

#include <cstdint>
#include <string>

#include "render/pdf/pdf_strings.h"

namespace lorp {

namespace {

// What an item's object needs beyond the item itself, in number order.
struct ItemPlace {
    const OutlineItem* item = nullptr;
    std::size_t parent = 0;
    std::size_t first_child = 0;  // 0 without children
    bool has_prev = false;
    bool has_next = false;
};

// The places of all items, entry k for object first_outline_item + k. A
// group's items are numbered when it opens; the children of its item j open
// once the subtrees of items 0 to j-1 are numbered, so the next free number
// is then exactly their first child's.
std::vector<ItemPlace> place_items(const std::vector<OutlineItem>& outline,
                                   const ObjectNumbers& numbers) {
    struct OpenGroup {
        const std::vector<OutlineItem>* items;
        std::size_t first;  // number of the group's first item
        std::size_t next_child;
    };
    std::vector<ItemPlace> places(numbers.outline_items);
    std::vector<OpenGroup> open;
    std::size_t next = numbers.first_outline_item;
    const auto open_group = [&](const std::vector<OutlineItem>& items, std::size_t parent) {
        for (std::size_t k = 0; k < items.size(); ++k) {
            places[next + k - numbers.first_outline_item] =
                ItemPlace{&items[k], parent, 0, k > 0, k + 1 < items.size()};
        }
        open.push_back(OpenGroup{&items, next, 0});
        next += items.size();
    };
    open_group(outline, numbers.outline_root);
    while (!open.empty()) {
        OpenGroup& group = open.back();
        if (group.next_child == group.items->size()) {
            open.pop_back();
            continue;
        }
        const std::size_t k = group.next_child++;
        const OutlineItem& item = (*group.items)[k];
        if (!item.children.empty()) {
            const std::size_t number = group.first + k;
            places[number - numbers.first_outline_item].first_child = next;
            open_group(item.children, number);  // may move `group`
        }
    }
    return places;
}

std::int64_t as_int(std::size_t n) {
    return static_cast<std::int64_t>(n);
}

// The items a reader shows before any is opened or closed: the top level
// and the children of open items whose ancestors are all open.
std::size_t count_visible_items(const std::vector<OutlineItem>& outline) {
    std::vector<const std::vector<OutlineItem>*> groups{&outline};
    std::size_t total = 0;
    while (!groups.empty()) {
        const auto* group = groups.back();
        groups.pop_back();
        total += group->size();
        for (const OutlineItem& item : *group) {
            if (item.open && !item.children.empty()) {
                groups.push_back(&item.children);
            }
        }
    }
    return total;
}

}  // namespace

void write_outline(PdfOutput& out, const PdfDocument& document, const ObjectNumbers& numbers) {
    const std::vector<OutlineItem>& outline = *document.outline;
    out.begin_dictionary(numbers.outline_root);
    out.raw("/Type /Outlines\n");
    if (!outline.empty()) {
        out.raw("/First ").reference(numbers.first_outline_item).raw("\n");
        out.raw("/Last ").reference(numbers.first_outline_item + outline.size() - 1).raw("\n");
    }
    out.raw("/Count ").integer(as_int(count_visible_items(outline))).raw("\n");
    out.end_dictionary();

    const std::vector<ItemPlace> places = place_items(outline, numbers);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const ItemPlace& place = places[k];
        const std::size_t number = numbers.first_outline_item + k;
        out.begin_dictionary(number);
        out.raw("/Title ")
            .literal(pdf_text_bytes(place.item->title, document.text_strings))
            .raw("\n");
        out.raw("/Parent ").reference(place.parent).raw("\n");
        if (place.has_prev) {
            out.raw("/Prev ").reference(number - 1).raw("\n");
        }
        if (place.has_next) {
            out.raw("/Next ").reference(number + 1).raw("\n");
        }
        if (place.item->page && *place.item->page < document.pages.size()) {
            out.raw("/Dest [").reference(numbers.page(*place.item->page));
            if (place.item->left && place.item->top) {
                out.raw(" /XYZ ").shortest(*place.item->left).raw(" ").shortest(*place.item->top);
                out.raw(" 0]\n");
            } else {
                // The top of a US Letter page, whatever the page's own height.
                out.raw(" /XYZ 0 792 0]\n");
            }
        }
        const std::size_t children = place.item->children.size();
        if (children > 0) {
            out.raw("/First ").reference(place.first_child).raw("\n");
            out.raw("/Last ").reference(place.first_child + children - 1).raw("\n");
            // A closed item's count is negative.
            const std::int64_t count = as_int(children);
            out.raw("/Count ").integer(place.item->open ? count : -count).raw("\n");
        }
        out.end_dictionary();
    }
}

void dismantle_outline(std::vector<OutlineItem>& items) {
    std::vector<std::vector<OutlineItem>> pending;
    pending.push_back(std::move(items));
    items.clear();
    while (!pending.empty()) {
        std::vector<OutlineItem> group = std::move(pending.back());
        pending.pop_back();
        for (OutlineItem& item : group) {
            if (!item.children.empty()) {
                pending.push_back(std::move(item.children));
            }
        }
        // Every item of the group is childless now.
    }
}

}  // namespace lorp
