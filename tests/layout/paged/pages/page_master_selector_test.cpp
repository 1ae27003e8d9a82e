// Which simple-page-master each page of a page-sequence takes.
#include "layout/paged/pages/page_master_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fo/builder.h"
#include "layout/engine/fo_access.h"
#include "layout/layout_fixture.h"

namespace lorp {
namespace {

using testing::fo_document;

// Masters named for the page they are meant for.
constexpr std::string_view kMasters =
    "<fo:simple-page-master master-name=\"first\"><fo:region-body/></fo:simple-page-master>"
    "<fo:simple-page-master master-name=\"rest\"><fo:region-body/></fo:simple-page-master>"
    "<fo:simple-page-master master-name=\"last\"><fo:region-body/></fo:simple-page-master>"
    "<fo:simple-page-master master-name=\"odd\"><fo:region-body/></fo:simple-page-master>"
    "<fo:simple-page-master master-name=\"even\"><fo:region-body/></fo:simple-page-master>"
    "<fo:simple-page-master master-name=\"blank\"><fo:region-body/></fo:simple-page-master>"
    "<fo:simple-page-master master-name=\"only\"><fo:region-body/></fo:simple-page-master>";

// Builds a repeatable-page-master-alternatives around the given conditional references;
// `attributes` carries maximum-repeats where a case sets it.
std::string alternatives(std::string_view conditions, std::string_view attributes = "") {
    return "<fo:repeatable-page-master-alternatives " + std::string(attributes) + ">" +
           std::string(conditions) + "</fo:repeatable-page-master-alternatives>";
}

// A single-page-master-reference. The cases show it gives one page, or goes on giving its master
// when it is the final sub-sequence.
std::string single(std::string_view master) {
    return "<fo:single-page-master-reference master-reference=\"" + std::string(master) + "\"/>";
}

// A repeatable-page-master-reference; with no maximum-repeats, the cases show it repeating without
// limit.
std::string repeatable(std::string_view master, std::string_view attributes = "") {
    return "<fo:repeatable-page-master-reference master-reference=\"" + std::string(master) +
           "\" " + std::string(attributes) + "/>";
}

// A conditional-page-master-reference. `attributes` holds page-position, odd-or-even or
// blank-or-not-blank, and with none the reference fits every page.
std::string condition(std::string_view master, std::string_view attributes = "") {
    return "<fo:conditional-page-master-reference master-reference=\"" + std::string(master) +
           "\" " + std::string(attributes) + "/>";
}

// Documents are read as XSL 1.1, which has single and repeatable references.
Result<FoTree> build(const std::string& document) {
    return build_fo_tree(document, Dialect::Xsl11);
}

// A document whose one page-sequence refers to `reference`; `sequence_master`
// holds the sub-sequences of a page-sequence-master named "psm".
std::string document(std::string_view sequence_master, std::string_view reference = "psm") {
    // Every document defines all seven masters of kMasters and the page-sequence-master "psm".
    // Passing a master name as `reference` makes the page-sequence use that simple-page-master
    // directly, leaving "psm" unused.
    return fo_document(std::string(kMasters) + "<fo:page-sequence-master master-name=\"psm\">" +
                           std::string(sequence_master) + "</fo:page-sequence-master>",
                       "<fo:page-sequence master-reference=\"" + std::string(reference) +
                           "\"><fo:flow flow-name=\"xsl-region-body\"/></fo:page-sequence>");
}

// Returns the first page-sequence in node order. If there is none, it records a failure and
// returns 0 so the caller still gets an id.
NodeId page_sequence(const FoTree& tree) {
    for (NodeId id = 0; id < tree.node_count(); ++id) {
        if (is_element(tree, id, FoElement::PageSequence)) {
            return id;
        }
    }
    ADD_FAILURE() << "no page-sequence";
    return 0;
}

// The layout-master-set is read anew from the tree on each call.
Result<PageMasterSelector> selector_of(const FoTree& tree) {
    return PageMasterSelector::for_page_sequence(tree, LayoutMasterSet::read(tree),
                                                 page_sequence(tree));
}

// Pages 1..count of one sequence, the last one known to be last, numbered
// from `first_number`; `blank` lists blank pages by position from 0.
std::vector<PageFacts> pages(std::uint64_t count, std::uint64_t first_number = 1,
                             std::vector<std::uint64_t> blank = {}) {
    // The fields are set in order as number, first-page flag, last flag and blank. For example,
    // pages(4, 1, {1, 2}) gives numbers 1 to 4, with only index 0 first, only index 3 last, and
    // indices 1 and 2 blank.
    std::vector<PageFacts> out;
    for (std::uint64_t i = 0; i < count; ++i) {
        PageFacts page{first_number + i, i == 0, i + 1 == count, false};
        for (std::uint64_t b : blank) {
            // ORing over the list lets any entry mark the page; entries at or past `count` mark
            // nothing.
            page.blank = page.blank || b == i;
        }
        out.push_back(page);
    }
    return out;
}

// The master name of each page in turn, "error: ..." for a failed choice,
// after which no page is asked for.
std::vector<std::string> chosen(const FoTree& tree, const PageMasterSelector& selector,
                                const std::vector<PageFacts>& facts) {
    std::vector<std::string> names;
    // The cursor starts default-constructed and is replaced by each choice's `next`. So all
    // progress through the sub-sequences travels in it, while choose is called on a const
    // selector.
    SelectionCursor cursor;
    for (const PageFacts& page : facts) {
        Result<PageMasterChoice> choice = selector.choose(cursor, page);
        if (!choice.ok()) {
            names.push_back("error: " + display(choice.error()));
            // A failed choice ends the run, so later pages are never asked for and the error is
            // the last name.
            break;
        }
        // master_index must point at the same node in masters() as the master returned with it.
        EXPECT_EQ(selector.masters()[choice->master_index], choice->master);
        // The name is read back from the chosen master's own master-name attribute, which is how
        // the expected lists name masters.
        names.push_back(attributes_of<MasterNameAttributes>(tree, choice->master)->master_name);
        cursor = choice->next;
    }
    return names;
}

using Names = std::vector<std::string>;

// Each case runs its pages through the selector from a fresh cursor and compares the master names
// chosen in turn.
TEST(PageMasterSelectorTest, DocumentsChooseMastersPageByPage) {
    // first_rest has no last condition, so a final page that is not first falls to rest.
    // first_rest_last adds one. On a one-page sequence, which is first and last at once, the
    // alternative listed first wins.
    const std::string first_rest = alternatives(condition("first", "page-position=\"first\"") +
                                                condition("rest", "page-position=\"rest\""));
    const std::string first_rest_last = alternatives(condition("first", "page-position=\"first\"") +
                                                     condition("rest", "page-position=\"rest\"") +
                                                     condition("last", "page-position=\"last\""));
    // page-position only fits a one-page sequence; on a longer sequence the last page is not only,
    // so it takes rest.
    const std::string only_first_rest = alternatives(condition("only", "page-position=\"only\"") +
                                                     condition("first", "page-position=\"first\"") +
                                                     condition("rest", "page-position=\"rest\""));
    // odd_even goes by page number, not position, so pages(2, 2), numbered 2 and 3, gives even
    // then odd.
    const std::string odd_even = alternatives(condition("odd", "odd-or-even=\"odd\"") +
                                              condition("even", "odd-or-even=\"even\""));
    // In the three-condition case, pages 1 to 5 have indices 1 to 3 blank. "blank" needs a rest
    // page that is even and blank, which pages 2 and 4 are. Page 1 is first, page 3 is odd and
    // page 5 is not blank, so they take the unconditional rest. With maximum-repeats 2, the first
    // sub-sequence gives two pages; 0 gives none; no-limit or -1 never hands on.
    const struct {
        const char* name;
        std::string document;
        std::vector<PageFacts> pages;
        Names expected;
    } cases[] = {
        {"a simple-page-master repeats without limit",
         document("", "rest"),
         pages(4),
         {"rest", "rest", "rest", "rest"}},
        {"without a last condition the final page is rest",
         document(first_rest),
         pages(3),
         {"first", "rest", "rest"}},
        {"first, rest and last", document(first_rest_last), pages(3), {"first", "rest", "last"}},
        {"an only page takes the first alternative that fits",
         document(first_rest_last),
         pages(1),
         {"first"}},
        {"last listed first wins an only page",
         document(alternatives(condition("last", "page-position=\"last\"") +
                               condition("first", "page-position=\"first\""))),
         pages(1),
         {"last"}},
        {"odd and even by page number", document(odd_even), pages(3), {"odd", "even", "odd"}},
        {"numbering that starts even", document(odd_even), pages(2, 2), {"even", "odd"}},
        {"blank pages",
         document(alternatives(condition("blank", "blank-or-not-blank=\"blank\"") +
                               condition("rest", "blank-or-not-blank=\"not-blank\""))),
         pages(4, 1, {1, 2}),
         {"rest", "blank", "blank", "rest"}},
        {"all three conditions at once",
         document(alternatives(condition("blank",
                                         "page-position=\"rest\" odd-or-even=\"even\" "
                                         "blank-or-not-blank=\"blank\"") +
                               condition("rest"))),
         pages(5, 1, {1, 2, 3}),
         {"rest", "blank", "rest", "blank", "rest"}},
        {"maximum-repeats ends a sub-sequence",
         document(alternatives(condition("first"), "maximum-repeats=\"2\"") +
                  alternatives(condition("rest"))),
         pages(4),
         {"first", "first", "rest", "rest"}},
        {"maximum-repeats 0 gives no page",
         document(alternatives(condition("first"), "maximum-repeats=\"0\"") +
                  alternatives(condition("rest"))),
         pages(2),
         {"rest", "rest"}},
        {"no-limit and a negative count repeat without limit",
         document(alternatives(condition("first"), "maximum-repeats=\"no-limit\"") +
                  alternatives(condition("rest"), "maximum-repeats=\"-1\"")),
         pages(3),
         {"first", "first", "first"}},
        {"a page no alternative fits moves on to the next sub-sequence",
         document(alternatives(condition("first", "page-position=\"first\"")) +
                  alternatives(condition("rest"))),
         pages(3),
         {"first", "rest", "rest"}},
        {"single, twice, then without limit",
         document(single("first") + repeatable("rest", "maximum-repeats=\"2\"") +
                  repeatable("last")),
         pages(5),
         {"first", "rest", "rest", "last", "last"}},
        {"a single reference gives one page",
         document(single("first") + single("rest") + repeatable("last")),
         pages(3),
         {"first", "rest", "last"}},
        {"a final single reference goes on giving its master",
         document(repeatable("rest", "maximum-repeats=\"2\"") + single("first")),
         pages(4),
         {"rest", "rest", "first", "first"}},
        {"a final repeatable reference is spent",
         document(single("first") + repeatable("rest", "maximum-repeats=\"1\"")),
         pages(3),
         {"first", "rest",
          "error: The sub-sequences of page-sequence-master \"psm\" are exhausted: no page "
          "master is left for page 3"}},
        {"only on an only page", document(only_first_rest), pages(1), {"only"}},
        {"only is no last page of a longer sequence",
         document(only_first_rest),
         pages(3),
         {"first", "rest", "rest"}},
        {"spent alternatives are an error",
         document(alternatives(condition("first"), "maximum-repeats=\"2\"")),
         pages(3),
         {"first", "first",
          "error: The sub-sequences of page-sequence-master \"psm\" are exhausted: no page "
          "master is left for page 3"}},
        {"a page-sequence-master without sub-sequences",
         document(""),
         pages(1),
         {"error: The sub-sequences of page-sequence-master \"psm\" are exhausted: no page "
          "master is left for page 1"}},
    };
    // ASSERT stops the whole test at the first case whose document or selector fails to build,
    // naming the case.
    for (const auto& c : cases) {
        Result<FoTree> tree = build(c.document);
        ASSERT_TRUE(tree.ok()) << c.name << ": " << display(tree.error());
        Result<PageMasterSelector> selector = selector_of(*tree);
        ASSERT_TRUE(selector.ok()) << c.name << ": " << display(selector.error());
        EXPECT_EQ(chosen(*tree, *selector, c.pages), c.expected) << c.name;
    }
}

// Page 2 is asked for twice from the same cursor, first as not last and then as last. The master
// differs, last instead of rest, but `next` is the same. So a caller can choose tentatively and
// ask again once it knows the page is last, without moving its place in the sub-sequences.
TEST(PageMasterSelectorTest, AskingAgainAsTheLastPageChangesNothing) {
    Result<FoTree> tree = build(
        document(alternatives(condition("first", "page-position=\"first\"") +
                              condition("last", "page-position=\"last\"") + condition("rest"))));
    ASSERT_TRUE(tree.ok());
    Result<PageMasterSelector> selector = selector_of(*tree);
    ASSERT_TRUE(selector.ok());
    // depends_on_last is true here and for the only condition below, and false for a page-sequence
    // naming a simple-page-master.
    EXPECT_TRUE(selector->depends_on_last());
    // A default cursor is the start of the sequence; page 1 is first and not last, so it takes
    // "first".
    const PageMasterChoice first = selector->choose({}, PageFacts{1, true, false, false}).value();
    const PageFacts second{2, false, false, false};
    const PageMasterChoice tentative = selector->choose(first.next, second).value();
    PageFacts final_page = second;
    final_page.last = true;
    const PageMasterChoice last = selector->choose(first.next, final_page).value();
    // Asking the non-last question again, after the last one, still gives the same master.
    EXPECT_EQ(selector->choose(first.next, second).value().master, tentative.master);
    EXPECT_NE(last.master, tentative.master);
    EXPECT_EQ(last.next, tentative.next);
    // masters() lists the three masters the alternatives refer to, not all seven the document
    // defines.
    EXPECT_EQ(selector->masters().size(), 3u);

    Result<FoTree> plain = build(document("", "rest"));
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(selector_of(*plain)->depends_on_last());
    Result<FoTree> only =
        build(document(alternatives(condition("only", "page-position=\"only\""))));
    ASSERT_TRUE(only.ok());
    EXPECT_TRUE(selector_of(*only)->depends_on_last());
}

// Reference errors come from building the selector, before any page is chosen. Each message names
// the missing master and where it was referred to.
TEST(PageMasterSelectorTest, MissingMastersAreNamed) {
    const struct {
        std::string document;
        const char* message;
    } cases[] = {
        {document("", "nowhere"),
         "No simple-page-master or page-sequence-master is named \"nowhere\" (the "
         "master-reference of a page-sequence)"},
        {document(alternatives(condition("rest") + condition("gone"))),
         "No simple-page-master is named \"gone\" (a master-reference in page-sequence-master "
         "\"psm\")"},
        {document(single("first") + repeatable("gone")),
         "No simple-page-master is named \"gone\" (a master-reference in page-sequence-master "
         "\"psm\")"},
        // Page-sequence-masters are not simple-page-masters.
        {document(alternatives(condition("psm"))),
         "No simple-page-master is named \"psm\" (a master-reference in page-sequence-master "
         "\"psm\")"},
    };
    // The tree itself builds, so each error comes from the selector.
    for (const auto& c : cases) {
        Result<FoTree> tree = build(c.document);
        ASSERT_TRUE(tree.ok());
        Result<PageMasterSelector> selector = selector_of(*tree);
        ASSERT_FALSE(selector.ok()) << c.message;
        EXPECT_EQ(display(selector.error()), c.message);
    }
}

// Both a simple-page-master and a page-sequence-master are named "rest". The page-sequence gets
// "rest", not the "first" that the sequence master would choose.
TEST(PageMasterSelectorTest, SimplePageMasterWinsOverASequenceMasterOfTheSameName) {
    Result<FoTree> tree = build(fo_document(
        std::string(kMasters) + "<fo:page-sequence-master master-name=\"rest\">" +
            alternatives(condition("first")) + "</fo:page-sequence-master>",
        "<fo:page-sequence master-reference=\"rest\"><fo:flow flow-name=\"xsl-region-body\"/>"
        "</fo:page-sequence>"));
    ASSERT_TRUE(tree.ok());
    EXPECT_EQ(chosen(*tree, selector_of(*tree).value(), pages(1)), Names{"rest"});
}

}  // namespace
}  // namespace lorp
