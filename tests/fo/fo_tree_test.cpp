/*
 * Tests for FoTree. Nodes are created unlinked through add_node and joined with append_child.
 * add_text creates and attaches in one call, keeping text only under certain parent kinds, while
 * add_text_node accepts any element parent. Node ids are indices handed out in creation order from
 * 0, and the tests name nodes by those numbers. IDs are handled separately through register_id,
 * lookup_id and id_of. Failures come back as a Status whose message is compared word for word.
 */
#include "fo/fo_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorp {
namespace {

// Builds an element node with no parent; linking it into the tree takes a separate append_child
// call.
NodeId add_element(FoTree& tree, FoElement kind, std::optional<std::string_view> id = {}) {
    return tree.add_node(id, FoElementData(kind));
}

// Turns a Status into a comparable string: "ok" on success, otherwise the displayed error, so a
// failed EXPECT_EQ prints the actual message.
std::string message_of(const Status& status) {
    return status ? std::string("ok") : display(status.error());
}

// Builds root 0 and block 1, then "one" 2, inline 3, "two" 4, "inner" 5 under the inline node and
// "three" 6, so seven nodes in all.
TEST(FoTree, ChildrenKeepAttachOrderAcrossTextAndElements) {
    FoTree tree;
    const NodeId root = add_element(tree, FoElement::Root);
    const NodeId block = add_element(tree, FoElement::Block);
    ASSERT_TRUE(tree.append_child(root, block));
    tree.add_text(block, "one");
    const NodeId inline_node = add_element(tree, FoElement::Inline);
    ASSERT_TRUE(tree.append_child(block, inline_node));
    tree.add_text(block, "two");
    tree.add_text(inline_node, "inner");
    tree.add_text(block, "three");

    EXPECT_EQ(root, 0u);
    EXPECT_EQ(tree.node_count(), 7u);
    // Node 5 is missing from this list because it hangs under the inline node. The rest keep
    // attach order even though text and element children are mixed.
    EXPECT_EQ(tree.children(block).to_vector(), (std::vector<NodeId>{2, 3, 4, 6}));
    std::vector<std::string> texts;
    for (NodeId child : tree.children(block)) {
        const FoNode& node = tree.node(child);
        EXPECT_EQ(node.parent(), block);
        // An element child is shown through element_name, which is why Inline appears as "inline".
        texts.push_back(node.text() ? std::string(node.text()->text)
                                    : std::string(element_name(node.element()->kind())));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "inline", "two", "three"}));
    EXPECT_EQ(tree.node(5).parent(), inline_node);
    EXPECT_FALSE(tree.node(root).parent());
    // Node 6 was the last child attached to block, so it has no next sibling.
    EXPECT_FALSE(tree.node(6).next_sibling());
    // An id past the end of the tree gives an empty child range rather than an error.
    EXPECT_TRUE(tree.children(99).empty());
}

TEST(FoTree, TextIsKeptOnlyUnderKindsThatTakeText) {
    struct Case {
        FoElement parent;
        bool kept;
    };
    const Case cases[] = {
        {FoElement::Block, true},         {FoElement::Inline, true},
        {FoElement::BasicLink, true},     {FoElement::BookmarkTitle, true},
        {FoElement::Marker, true},        {FoElement::FootnoteBody, true},
        {FoElement::Flow, false},         {FoElement::TableCell, false},
        {FoElement::ListItemBody, false}, {FoElement::Wrapper, false},
        {FoElement::Leader, false},       {FoElement::PageNumber, false},
        {FoElement::Root, false},         {FoElement::InstreamForeignObject, false},
    };
    // Each case uses a fresh tree holding one parent element. A count of 2 means the text was
    // stored, and 1 means it was silently dropped.
    for (const Case& c : cases) {
        FoTree tree;
        const NodeId parent = add_element(tree, c.parent);
        tree.add_text(parent, "text");
        EXPECT_EQ(tree.node_count(), c.kept ? 2u : 1u) << element_name(c.parent);
        EXPECT_EQ(tree.children(parent).empty(), !c.kept) << element_name(c.parent);
    }

    FoTree tree;
    // The next three calls use no parent, a missing parent (7) and a text parent (node 1). Each
    // one drops its text, leaving only block 0 and its text 1.
    tree.add_text(std::nullopt, "no parent");
    tree.add_text(NodeId{7}, "missing parent");
    const NodeId block = add_element(tree, FoElement::Block);
    tree.add_text(block, "t");
    tree.add_text(NodeId{1}, "under a text node");
    EXPECT_EQ(tree.node_count(), 2u);
    // Node 1 is the text "t", and it has no ID.
    EXPECT_FALSE(tree.id_of(1));
}

// add_text_node does not apply add_text's kind filter. Text is kept under Flow, which add_text
// rejects, and the spaces are stored as given.
TEST(FoTree, TextNodesGoUnderAnyElementButNeverUnderText) {
    FoTree tree(Dialect::Xsl11);
    const NodeId flow = add_element(tree, FoElement::Flow);
    tree.add_text_node(flow, " raw ");
    // Node 1 is the text just added, so this call and the one for the nonexistent node 7 both add
    // nothing.
    tree.add_text_node(1, "under a text node");
    tree.add_text_node(7, "missing parent");
    EXPECT_EQ(tree.node_count(), 2u);
    EXPECT_EQ(tree.children(flow).to_vector(), std::vector<NodeId>{1});
    EXPECT_EQ(tree.node(1).text()->text, " raw ");
    EXPECT_EQ(tree.dialect(), Dialect::Xsl11);
    EXPECT_EQ(FoTree().dialect(), Dialect::Simple);
}

// When both nodes are missing (9 and 8), the message names the child, which shows the child is
// checked first.
TEST(FoTree, AppendChildRefusesMissingNodesChildFirst) {
    FoTree tree;
    add_element(tree, FoElement::Root);
    EXPECT_EQ(message_of(tree.append_child(0, 5)), "Child node 5 does not exist");
    EXPECT_EQ(message_of(tree.append_child(9, 0)), "Parent node 9 does not exist");
    EXPECT_EQ(message_of(tree.append_child(9, 8)), "Child node 8 does not exist");

    // A text node takes no children: its links would stop marking it as text.
    tree.add_text(std::nullopt, "dropped");
    // The parentless text above was dropped, so block is node 1 and its text becomes node 2.
    const NodeId block = add_element(tree, FoElement::Block);
    ASSERT_TRUE(tree.append_child(0, block));
    tree.add_text(block, "text");
    const NodeId inner = add_element(tree, FoElement::Inline);
    EXPECT_EQ(message_of(tree.append_child(2, inner)), "Parent node 2 is a text node");
    // The refused append leaves node 2 a text node with its text unchanged.
    ASSERT_NE(tree.node(2).text(), nullptr);
    EXPECT_EQ(tree.node(2).text()->text, "text");
}

// IDs match exactly, with case kept and no trimming. "Intro" and "intro" are different keys,
// "Intro " misses, and the empty string is a valid ID.
TEST(FoTree, IdsAreExactTextAndUniqueWithTheMessageNamingBothNodes) {
    FoTree tree;
    const NodeId a = add_element(tree, FoElement::Block, "Intro");
    const NodeId b = add_element(tree, FoElement::Block, "intro");
    const NodeId c = add_element(tree, FoElement::Block, "");
    ASSERT_TRUE(tree.register_id("Intro", a));
    ASSERT_TRUE(tree.register_id("intro", b));
    ASSERT_TRUE(tree.register_id("", c));
    EXPECT_EQ(tree.lookup_id("Intro"), a);
    EXPECT_EQ(tree.lookup_id("intro"), b);
    EXPECT_EQ(tree.lookup_id(""), c);
    EXPECT_FALSE(tree.lookup_id("Intro "));
    EXPECT_EQ(tree.id_of(a), "Intro");
    EXPECT_EQ(tree.id_of(c), "");
    EXPECT_FALSE(tree.id_of(99));

    // d is node 3. The failed registration names the current holder (0) and the new node (3), and
    // "Intro" still points at a.
    const NodeId d = add_element(tree, FoElement::Inline, "Intro");
    EXPECT_EQ(message_of(tree.register_id("Intro", d)),
              "Duplicate ID 'Intro': already used by node 0 (attempted reuse at node 3)");
    EXPECT_EQ(tree.lookup_id("Intro"), a);
}

// The identifier is longer than a small-string buffer usually holds. Overwriting it after
// registration proves the tree keeps its own copy of the key and not a view into the caller's
// storage.
TEST(FoTree, IdKeysOutliveTheCallersText) {
    FoTree tree;
    {
        std::string transient = "a-long-identifier-that-is-not-inline";
        const NodeId n = add_element(tree, FoElement::Block, transient);
        ASSERT_TRUE(tree.register_id(transient, n));
        transient.assign(transient.size(), 'x');
    }
    EXPECT_EQ(tree.lookup_id("a-long-identifier-that-is-not-inline"), NodeId{0});
}

// Builds 200000 siblings under one parent and a chain of 100001 nested blocks. Both finish only if
// the cost of each append does not grow with the sibling count or the chain depth.
TEST(FoTree, ManyChildrenAndDeepChainsStayLinear) {
    FoTree tree;
    const NodeId parent = add_element(tree, FoElement::Block);
    for (int i = 0; i < 200000; ++i) {
        tree.add_text(parent, "x");
    }
    EXPECT_EQ(tree.children(parent).to_vector().size(), 200000u);

    FoTree chain;
    NodeId last = add_element(chain, FoElement::Block);
    for (int i = 0; i < 100000; ++i) {
        const NodeId next = add_element(chain, FoElement::Block);
        ASSERT_TRUE(chain.append_child(last, next));
        last = next;
    }
    // Each chain node is created right after its parent, so the last node (100000) has parent
    // 99999.
    EXPECT_EQ(chain.node(last).parent(), last - 1);
}

}  // namespace
}  // namespace lorp
