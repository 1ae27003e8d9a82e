/*
 * Checks link_annotation. An Internal destination is kept as it is. For an External one, url(...)
 * is unwrapped along with its quotes and spaces, only certain schemes are kept, a "#" target
 * becomes an internal link, and everything else is dropped. The rectangle goes in as position and
 * size in millipoints and comes back as corner points. The second test follows internal links
 * through the writer into the catalog's named destinations.
 */
#include "render/pdf/link_annotation.h"

#include <gtest/gtest.h>

#include "render/pdf/pdf_test_support.h"

namespace lorp {
namespace {

using pdf_test::object_text;
using pdf_test::page;
using pdf_test::written;

TEST(LinkAnnotation, StatedKindsAndSchemes) {
    using K = LinkDestinationKind;
    struct Case {
        const char* destination;
        K kind;
        std::optional<std::pair<LinkKind, const char*>> expected;  // none: no link
    };
    const Case cases[] = {
        {"http://example.org/", K::Internal, std::pair{LinkKind::Internal, "http://example.org/"}},
        {"ch1", K::Internal, std::pair{LinkKind::Internal, "ch1"}},
        {"url('https://x/a b')", K::External, std::pair{LinkKind::External, "https://x/a b"}},
        {" url( \"HTTP://x\" ) ", K::External, std::pair{LinkKind::External, "HTTP://x"}},
        {"url(mailto:a@b)", K::External, std::pair{LinkKind::External, "mailto:a@b"}},
        {"ftp://x", K::External, std::pair{LinkKind::External, "ftp://x"}},
        {"tel:+1", K::External, std::pair{LinkKind::External, "tel:+1"}},
        {"url(#sec)", K::External, std::pair{LinkKind::Internal, "sec"}},
        {"javascript:alert(1)", K::External, std::nullopt},
        {"url('file:///etc/passwd')", K::External, std::nullopt},
        {"data:text/html,x", K::External, std::nullopt},
        {"relative.html", K::External, std::nullopt},
        {"", K::External, std::nullopt},
    };
    for (const Case& c : cases) {
        // {1000, 2000, 3000, 4000} yields 1, 2, 1 + 3 = 4 and 2 + 4 = 6 points.
        const auto link = link_annotation(c.destination, c.kind, PageRect{1000, 2000, 3000, 4000});
        ASSERT_EQ(link.has_value(), c.expected.has_value()) << c.destination;
        if (link) {
            EXPECT_EQ(link->kind, c.expected->first) << c.destination;
            EXPECT_EQ(link->target, c.expected->second) << c.destination;
            EXPECT_EQ((std::array{link->x1, link->y1, link->x2, link->y2}),
                      (std::array{1.0, 2.0, 4.0, 6.0}));
        }
    }
}

TEST(LinkAnnotation, NamedDestinationsResolveInternalLinks) {
    PdfDocument document;
    document.pages = {page(612000, 792000), page(612000, 792000)};
    document.pages[0].links.push_back({LinkKind::Internal, "b(2)", 0, 0, 1, 1});
    document.pages[0].links.push_back({LinkKind::Internal, "a", 0, 0, 1, 1});
    document.pages[0].links.push_back({LinkKind::Internal, "never placed", 0, 0, 1, 1});
    document.pages[0].links.push_back({LinkKind::External, "https://x/", 0, 0, 1, 1});
    // Only names that some internal link targets are listed, sorted by name, each at its page
    // object (page 0 is object 4, page 1 is 6). For the repeated a, the first place wins. The
    // external link's target gets no entry even though it matches a name.
    document.destinations = {{"b(2)", 1, 72, 720.5},
                             {"unlinked", 0, 0, 0},
                             {"a", 0, 10, 20},
                             {"a", 1, 30, 40},  // a second place of the same id
                             {"https://x/", 0, 0, 0}};
    // Copied before document is moved into written.
    const PdfDocument without_links = [&] {
        PdfDocument d = document;
        d.pages[0].links.clear();
        return d;
    }();
    EXPECT_EQ(object_text(written(std::move(document)), 1),
              "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n/Names <<\n/Dests <<\n/Names ["
              "(a) [4 0 R /XYZ 10 20 null]\n(b\\(2\\)) [6 0 R /XYZ 72 720.5 null]\n"
              "]\n>>\n>>\n>>\nendobj\n");
    // With no links, the catalog gets no /Names at all.
    EXPECT_EQ(object_text(written(without_links), 1),
              "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n");
}

}  // namespace
}  // namespace lorp
