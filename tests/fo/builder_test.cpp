/*
 * Tests build_fo_tree, which parses an XML string into an FoTree of numbered element and text
 * nodes under either the Simple or the Xsl11 dialect. in_root wraps a body in an fo:root that
 * binds the fo prefix, and shape renders a whole tree as one pre-order string, so a single
 * expected string fixes both structure and text. shape_of and error_of reduce a build result to
 * one comparable string, either the shape or the error message. The tests cover namespace
 * resolution, text trimming and dropping, ID registration, markup captured by
 * instream-foreign-object, property list parents, error wording and order, dialect differences,
 * truncated input and very deep nesting.
 */
#include "fo/builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "properties/property_list.h"

namespace lorp {
namespace {

// Namespace declaration that binds the fo prefix to the XSL-FO URI, spliced into start tags by
// tests that write their own fo:root attributes.
constexpr const char* kFo = "xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"";

// "<fo:root xmlns:fo=...>" + body + "</fo:root>".
std::string in_root(std::string_view body) {
    // fo:root is built first, so it is node 0 and the first XSL-FO node of the body is node 1; the
    // ID and attribute tests below index nodes on that basis.
    return std::string("<fo:root ") + kFo + ">" + std::string(body) + "</fo:root>";
}

// The tree in pre-order: element names with their children in parentheses,
// texts quoted, roots separated by spaces.
std::string shape(const FoTree& tree) {
    // Walks the tree with an explicit stack rather than recursion, so the depth of the tree does
    // not deepen the call stack.
    std::string out;
    // A step either visits a node or, when close is set, only emits the ')' that ends that node's
    // child list.
    struct Step {
        NodeId node;
        bool close;
    };
    std::vector<Step> stack;
    // Counting down with n-- > 0 visits node_count()-1 through 0 without unsigned wrap-around;
    // pushing roots in descending order makes them pop in ascending order.
    for (NodeId n = tree.node_count(); n-- > 0;) {
        // A node whose parent() tests false is a root; several roots appear when XSL-FO elements
        // sit in foreign markup with no XSL-FO ancestor.
        if (!tree.node(n).parent()) {
            stack.push_back({n, false});
        }
    }
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        if (step.close) {
            out += ')';
            continue;
        }
        // A space separates siblings but never follows '(': for example, after "inline('b')" the
        // next sibling becomes " 'c'".
        if (!out.empty() && out.back() != '(') {
            out += ' ';
        }
        const FoNode& node = tree.node(step.node);
        // Text is written verbatim between quotes with no escaping, and a text node never has
        // children.
        if (const TextNode* text = node.text()) {
            out += '\'';
            out += text->text;
            out += '\'';
            continue;
        }
        out += element_name(node.element()->kind());
        // Copied into a vector so the children can be pushed in reverse.
        const std::vector<NodeId> children = tree.children(step.node).to_vector();
        // A childless element is written as its bare name, as in "inline" rather than "inline()".
        if (children.empty()) {
            continue;
        }
        out += '(';
        // The close marker goes on the stack before the children, so it pops only after every
        // descendant has been written.
        stack.push_back({step.node, true});
        // Reverse order leaves the first child on top of the stack, so the children come out in
        // document order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back({*it, false});
        }
    }
    return out;
}

// Folds a failure into an "error: " string so that one case table can expect either a tree or a
// failure.
std::string shape_of(std::string_view document, Dialect dialect = Dialect::Simple) {
    Result<FoTree> tree = build_fo_tree(document, dialect);
    if (!tree) {
        return "error: " + display(tree.error());
    }
    return shape(tree.value());
}

// Returns "no error" on success so that cases can expect success as an ordinary string.
std::string error_of(std::string_view document, Dialect dialect = Dialect::Simple) {
    Result<FoTree> tree = build_fo_tree(document, dialect);
    return tree ? std::string("no error") : display(tree.error());
}

TEST(FoTreeBuilder, BuildsElementsAndTextInDocumentOrder) {
    struct Case {
        std::string document;
        std::string shape;
    };
    // Expected shapes list nodes in document order; text runs appear trimmed because Simple is the
    // default dialect.
    const Case cases[] = {
        {in_root(""), "root"},
        {in_root("<fo:block>Fish &amp; Chips</fo:block>"), "root(block('Fish & Chips'))"},
        {in_root("<fo:block> a <fo:inline>b</fo:inline> c <fo:inline/>d</fo:block>"),
         "root(block('a' inline('b') 'c' inline 'd'))"},
        // Text where the kind takes none is dropped; white-space-only runs produce nothing.
        {in_root("<fo:flow flow-name='b'>lost<fo:table-cell>lost</fo:table-cell>\n  \t"
                 "<fo:block>&#32;</fo:block></fo:flow>"),
         "root(flow(table-cell block))"},
        // Trimming is of Unicode white space, after expansion, at both ends only.
        {in_root("<fo:block>&#xA0; x\xC2\xA0 y \xE3\x80\x80</fo:block>"),
         "root(block('x\xC2\xA0 y'))"},
        // CDATA is kept verbatim: neither expanded nor trimmed; an empty one makes nothing.
        {in_root("<fo:block><![CDATA[ &amp; <b> ]]><![CDATA[]]></fo:block>"),
         "root(block(' &amp; <b> '))"},
        // A foreign root around fo:root, and foreign elements inside a block, make no
        // node; the block stays current for what follows them.
        {std::string("<doc xmlns:fo='http://www.w3.org/1999/XSL/Format'><fo:root>"
                     "<fo:block>a<x:b xmlns:x='urn:x'>b<fo:inline>c</fo:inline></x:b>d"
                     "<fo:inline>e</fo:inline></fo:block></fo:root></doc>"),
         "root(block('a' 'b' inline('c') 'd' inline('e')))"},
        // Nesting is not checked here.
        {in_root("<fo:block><fo:table-cell/></fo:block>"), "root(block(table-cell))"},
        // XSL-FO elements outside every other one are roots of their own.
        {std::string("<d xmlns:fo='http://www.w3.org/1999/XSL/Format'><fo:block>a</fo:block>"
                     "<fo:block>b</fo:block></d>"),
         "block('a') block('b')"},
    };
    // Streaming the document after a failed comparison shows which case failed.
    for (const Case& c : cases) {
        EXPECT_EQ(shape_of(c.document), c.shape) << c.document;
    }
}

TEST(FoTreeBuilder, ElementsAreResolvedThroughTheDeclaredNamespaces) {
    // An expected shape of "" means the build succeeded but made no node, because no element
    // resolved to the XSL-FO namespace.
    const std::pair<std::string, std::string> cases[] = {
        // A declaration stays in force after its element has closed.
        {"<d><a xmlns:f='http://www.w3.org/1999/XSL/Format'/><f:root/></d>", "root"},
        {"<root xmlns='http://www.w3.org/1999/XSL/Format'><block>x</block></root>",
         "root(block('x'))"},
        {"<xsl:root xmlns:xsl='http://www.w3.org/1999/XSL/Format'/>", "root"},
        // No default namespace, another URI, an undeclared prefix: all foreign, no error.
        {"<root><block>x</block></root>", ""},
        {"<fo:root xmlns:fo='http://www.w3.org/1999/XSL/Format/'/>", ""},
        {"<q:root/>", ""},
        // A later binding of the prefix replaces the earlier one.
        {"<d xmlns:fo='http://www.w3.org/1999/XSL/Format'><fo:root/>"
         "<e xmlns:fo='urn:other'/><fo:block/></d>",
         "root"},
    };
    for (const auto& [document, expected] : cases) {
        EXPECT_EQ(shape_of(document), expected) << document;
    }
}

TEST(FoTreeBuilder, LanguageComesFromTheFirstLangAttributeOfRoot) {
    // Language is read from whichever of xml:lang and xml-lang comes first in the start tag; an
    // empty value stays distinct from nullopt.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {std::string("<fo:root ") + kFo + "/>", std::nullopt},
        {std::string("<fo:root ") + kFo + " xml:lang='de' xml-lang='fr'/>", "de"},
        {std::string("<fo:root xml-lang='fr' ") + kFo + " xml:lang='de'/>", "fr"},
        {std::string("<fo:root ") + kFo + " xml:lang=''/>", ""},
        // Only fo:root sets it; a later root replaces it.
        {std::string("<d ") + kFo + "><fo:root xml:lang='en'><fo:block xml:lang='it'/></fo:root>" +
             "<fo:root xml:lang='nl'/></d>",
         "nl"},
    };
    for (const auto& [document, language] : cases) {
        Result<FoTree> tree = build_fo_tree(document);
        ASSERT_TRUE(tree) << display(tree.error());
        EXPECT_EQ(tree->language(), language) << document;
    }
}

TEST(FoTreeBuilder, IdsAreRegisteredForXslFoElementsOnly) {
    // Numbering: the foreign x makes no node, the first block is node 1, its text is node 2 and
    // the second block is node 3.
    Result<FoTree> tree =
        build_fo_tree(in_root("<x id='a'/><fo:block id='a'>t</fo:block><fo:block id='A' ID='b'/>"));
    ASSERT_TRUE(tree) << display(tree.error());
    EXPECT_EQ(tree->lookup_id("a"), NodeId{1});
    EXPECT_EQ(tree->lookup_id("A"), NodeId{3});
    // ID is a separate attribute name from id, so its value is never registered; attribute names
    // are matched case-sensitively.
    EXPECT_FALSE(tree->lookup_id("b"));
    // id_of maps a node back to its ID, the reverse of lookup_id.
    EXPECT_EQ(tree->id_of(1), "a");
    EXPECT_FALSE(tree->id_of(2));  // the text node

    // The second 'a' belongs to the inline, node 3, and the block holding it is node 2; the
    // message names the first owner and the node that reused the ID.
    EXPECT_EQ(error_of(in_root("<fo:block id='a'/><fo:block><fo:inline id='a'/></fo:block>")),
              "Duplicate ID 'a': already used by node 1 (attempted reuse at node 3)");
}

TEST(FoTreeBuilder, ForeignMarkupIsCopiedIntoInstreamForeignObject) {
    // Declares the svg prefix on the copied root element itself, so the captured markup carries
    // the declaration with it.
    const std::string svg = "xmlns:svg='http://www.w3.org/2000/svg'";
    struct Case {
        std::string content;  // inside <fo:instream-foreign-object>
        std::string markup;
    };
    // Captured markup keeps each attribute's original quote character, writes self-closing
    // elements as start and end tag pairs, and drops text outside the foreign root.
    const Case cases[] = {
        {"dropped <svg:svg " + svg + " width=\"10\">\n  <svg:circle r='5'/>\n</svg:svg> dropped",
         "<svg:svg " + svg + " width=\"10\"><svg:circle r='5'></svg:circle></svg:svg>"},
        // Runs are stripped of XML white space, then expanded; what could break the
        // markup is written as a reference again.
        {"<t>\n a &lt; b &amp;&amp; c &#62; \xC2\xA0</t>",
         "<t>a &lt; b &amp;&amp; c &gt; \xC2\xA0</t>"},
        {"<t> x > y </t>", "<t>x > y</t>"},
        // XSL-FO elements inside foreign content are copied and make no node;
        // comments, processing instructions and CDATA are dropped.
        {"<g><fo:block id='z'>in</fo:block><!-- c --><?pi x?><![CDATA[cd]]></g>",
         "<g><fo:block id='z'>in</fo:block></g>"},
    };
    for (const Case& c : cases) {
        // In this wrapper fo:root is node 0, the block is node 1, the object is node 2 and 'after'
        // is node 3.
        const std::string document =
            in_root("<fo:block><fo:instream-foreign-object content-width='5pt'>" + c.content +
                    "</fo:instream-foreign-object>after</fo:block>");
        Result<FoTree> tree = build_fo_tree(document);
        ASSERT_TRUE(tree) << display(tree.error());
        EXPECT_EQ(shape(*tree), "root(block(instream-foreign-object 'after'))");
        // The id on an fo:block inside copied markup is never registered, because that element
        // makes no node.
        EXPECT_FALSE(tree->lookup_id("z"));
        const auto* ifo = tree->node(2).element()->attributes<InstreamForeignObjectAttributes>();
        ASSERT_NE(ifo, nullptr);
        EXPECT_EQ(ifo->captured_markup, c.markup) << c.content;
        // Presentation attributes on the object itself are read alongside the captured markup.
        EXPECT_EQ(ifo->content_width, "5pt");
    }
}

TEST(FoTreeBuilder, AnXslFoElementDirectlyInsideTheObjectEndsTheCopy) {
    // Node numbering: root 0, first object 1, block 2, 't' 3, second object 4, g:block 5.
    Result<FoTree> tree = build_fo_tree(
        in_root("<fo:instream-foreign-object><a/><fo:block>t<b/></fo:block><c/>"
                "</fo:instream-foreign-object>"
                "<fo:instream-foreign-object><d xmlns:g='http://www.w3.org/1999/XSL/Format'/>"
                "</fo:instream-foreign-object><g:block/>"));
    ASSERT_TRUE(tree) << display(tree.error());
    // Namespace declarations inside copied markup count for the rest of the document.
    EXPECT_EQ(shape(*tree),
              "root(instream-foreign-object(block('t')) instream-foreign-object block)");
    // Reads the captured markup of the instream-foreign-object at node n.
    auto markup = [&](NodeId n) {
        return tree->node(n)
            .element()
            ->attributes<InstreamForeignObjectAttributes>()
            ->captured_markup;
    };
    // The foreign b inside the fo:block is still appended to the first object's markup, while c
    // after the block is not.
    EXPECT_EQ(markup(1), "<a></a><b></b>");
    // The g prefix declared inside this copy is what makes the later g:block resolve as an XSL-FO
    // block, node 5.
    EXPECT_EQ(markup(4), "<d xmlns:g='http://www.w3.org/1999/XSL/Format'></d>");
}

TEST(FoTreeBuilder, PropertyListsLinkToTheEnclosingElementsList) {
    // Nodes: root 0, page-sequence 1, block 2, inline 3, page-sequence-master 4, block 5; the
    // foreign x:w makes no node.
    Result<FoTree> tree = build_fo_tree(
        in_root("<fo:page-sequence master-reference='m'><x:w xmlns:x='urn:x'>"
                "<fo:block color='red'><fo:inline/></fo:block></x:w></fo:page-sequence>"
                "<fo:page-sequence-master><fo:block/></fo:page-sequence-master>"));
    ASSERT_TRUE(tree) << display(tree.error());
    ASSERT_EQ(shape(*tree), "root(page-sequence(block(inline)) page-sequence-master(block))");
    auto list = [&](NodeId n) { return tree->node(n).element()->properties(); };
    EXPECT_EQ(list(0), nullptr);  // fo:root keeps none
    ASSERT_NE(list(1), nullptr);
    // The page-sequence's list has no parent because fo:root keeps none to link to.
    EXPECT_EQ(list(1)->parent(), nullptr);
    EXPECT_EQ(list(2)->parent(), list(1));  // across the foreign element
    EXPECT_EQ(list(3)->parent(), list(2));
    // The inline sets no colour, so red reaches it only by looking up through its parent list, the
    // block's.
    const Color* inherited = list(3)->value(PropertyId::Color).color();
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(*inherited, (Color{255, 0, 0, 255}));
    // In the Simple dialect page-sequence-master keeps no list, so the block inside it, node 5,
    // starts a fresh chain.
    EXPECT_EQ(list(4), nullptr);
    ASSERT_NE(list(5), nullptr);
    EXPECT_EQ(list(5)->parent(), nullptr);
}

TEST(FoTreeBuilder, FailuresEndTheParseWithTheirMessage) {
    struct Case {
        std::string document;
        std::string message;
    };
    // The first failure ends the build, so each case expects exactly one message.
    const Case cases[] = {
        {in_root("<fo:block><fo:foo/></fo:block>"), "Invalid element: Unknown FO element: foo"},
        {in_root("<fo:page-sequence-master><fo:single-page-master-reference master-reference='a'/>"
                 "</fo:page-sequence-master>"),
         "Invalid element: Unknown FO element: single-page-master-reference"},
        {in_root("<fo:flow/>"), "Missing required attribute flow-name on element flow"},
        {in_root("<fo:page-number-citation/>"),
         "Missing required attribute ref-id on element page-number-citation"},
        // Within one start tag: attribute list, then factory, then id registration.
        {in_root("<fo:block id='a'/><fo:flow id='a'/>"),
         "Missing required attribute flow-name on element flow"},
        {in_root("<fo:block id='a'/><fo:foo id='a'/>"), "Invalid element: Unknown FO element: foo"},
        {in_root("<fo:foo id='&bad;'/>"),
         "XML parsing error at line 1, column 63: Attribute value decode error: unknown entity "
         "&bad; in attribute id"},
        {in_root("<fo:block>a &nbsp; b</fo:block>"),
         "Entity resolution error at line 1, column 67: Unknown entity: &nbsp;"},
        {in_root("<fo:flow flow-name='x'>&#xD800;</fo:flow>"),
         "Entity resolution error at line 1, column 78: Invalid hexadecimal character reference: "
         "#xD800"},
        {in_root("<fo:instream-foreign-object><t>&#-1;</t></fo:instream-foreign-object>"),
         "Entity resolution error at line 1, column 86: Invalid decimal character reference: #-1"},
        {in_root("<fo:block></fo:inline>"),
         "XML parsing error at line 1, column 65: XML parsing error: expected </fo:block>, "
         "found </fo:inline>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(c.document), c.message) << c.document;
    }
    // A bad property value is reported before the element itself is looked at.
    for (const char* element : {"foo", "flow"}) {
        const std::string message =
            error_of(in_root(std::string("<fo:") + element + " column-count='0'/>"));
        // rfind with position 0 only matches at the start, so this is a prefix test that ignores
        // the rest of the validator's wording.
        EXPECT_EQ(message.rfind("Property validation error for column-count: ", 0), 0u) << message;
    }
    // Attributes of foreign elements are only looked at for namespace declarations.
    EXPECT_EQ(error_of(in_root("<x a='&bad;'/>")), "no error");
}

TEST(FoTreeBuilder, Xsl11DialectKeepsRawTextWhereXsl11AllowsCharacterData) {
    struct Case {
        std::string body;  // inside fo:root
        std::string simple;
        std::string xsl11;
    };
    // Each case gives the expected shape under Simple and under Xsl11 for the same body.
    const Case cases[] = {
        // The blank between two inlines is content.
        {"<fo:block><fo:inline>a</fo:inline> <fo:inline>b</fo:inline></fo:block>",
         "root(block(inline('a') inline('b')))", "root(block(inline('a') ' ' inline('b')))"},
        // Runs are expanded, not trimmed; where only elements stand, text goes.
        {"<fo:flow flow-name='b'>\n lost <fo:block>&#32;x&#xA0;&amp;\n</fo:block>\n</fo:flow>",
         "root(flow(block('x\xC2\xA0&')))", "root(flow(block(' x\xC2\xA0&\n')))"},
        {"<fo:layout-master-set>\n <fo:simple-page-master master-name='m'>\n  <fo:region-body/>"
         "\n </fo:simple-page-master>\n</fo:layout-master-set>",
         "root(layout-master-set(simple-page-master(region-body)))",
         "root(layout-master-set(simple-page-master(region-body)))"},
        {"<fo:table><fo:table-body> <fo:table-row> <fo:table-cell> <fo:block>c</fo:block> "
         "</fo:table-cell> </fo:table-row> </fo:table-body></fo:table>",
         "root(table(table-body(table-row(table-cell(block('c'))))))",
         "root(table(table-body(table-row(table-cell(block('c'))))))"},
        // A wrapper, multi-case or multi-toggle takes text where its parent would.
        {"<fo:block>a <fo:wrapper font-weight='bold'>b </fo:wrapper>c</fo:block>",
         "root(block('a' wrapper 'c'))", "root(block('a ' wrapper('b ') 'c'))"},
        {"<fo:flow flow-name='b'><fo:wrapper> lost <fo:block/> </fo:wrapper></fo:flow>",
         "root(flow(wrapper(block)))", "root(flow(wrapper(block)))"},
        {"<fo:block><fo:multi-switch> <fo:multi-case><fo:wrapper>t</fo:wrapper></fo:multi-case>"
         "</fo:multi-switch></fo:block>",
         "root(block(multi-switch(multi-case(wrapper))))",
         "root(block(multi-switch(multi-case(wrapper('t')))))"},
        // Elements whose content model holds character data.
        {"<fo:block><fo:leader>. </fo:leader><fo:bidi-override direction='rtl'> ab"
         "</fo:bidi-override><fo:page-number> lost</fo:page-number></fo:block>",
         "root(block(leader bidi-override page-number))",
         "root(block(leader('. ') bidi-override(' ab') page-number))"},
        // fo:footnote-body holds blocks only.
        {"<fo:block>x<fo:footnote><fo:inline>1</fo:inline><fo:footnote-body>note "
         "<fo:block>n</fo:block></fo:footnote-body></fo:footnote></fo:block>",
         "root(block('x' footnote(inline('1') footnote-body('note' block('n')))))",
         "root(block('x' footnote(inline('1') footnote-body(block('n')))))"},
        {"<fo:page-sequence master-reference='m'><fo:title> My <fo:inline>doc</fo:inline>"
         "</fo:title></fo:page-sequence>",
         "error: Invalid element: Unknown FO element: title",
         "root(page-sequence(title(' My ' inline('doc'))))"},
        // CDATA is kept as written in both, where text is kept.
        {"<fo:block><![CDATA[ & ]]></fo:block><fo:table-cell><![CDATA[ ]]></fo:table-cell>",
         "root(block(' & ') table-cell)", "root(block(' & ') table-cell)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape_of(in_root(c.body)), c.simple) << c.body;
        EXPECT_EQ(shape_of(in_root(c.body), Dialect::Xsl11), c.xsl11) << c.body;
    }

    // Nodes: root 0, block 1, text 2. Xsl11 stores the run untrimmed and leaves trimming to the
    // reader.
    Result<FoTree> tree = build_fo_tree(in_root("<fo:block> a b\n</fo:block>"), Dialect::Xsl11);
    ASSERT_TRUE(tree) << display(tree.error());
    EXPECT_EQ(tree->dialect(), Dialect::Xsl11);
    const TextNode* text = tree->node(2).text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, " a b\n");
    EXPECT_EQ(text->trimmed(), "a b");
    // The trimmed view starts one byte into the stored text, past the leading space, which shows
    // it points into the same buffer.
    EXPECT_EQ(text->trimmed().data(), text->text.data() + 1);  // a slice, not a copy
}

TEST(FoTreeBuilder, WhatTheSimpleDialectRejectsTheXsl11DialectMayAccept) {
    struct Case {
        std::string body;  // inside fo:root
        std::string simple;
        std::string xsl11;
    };
    // Shared message prefixes; each case appends the element name or the property detail.
    const std::string unknown = "Invalid element: Unknown FO element: ";
    const std::string invalid = "Property validation error for ";
    // Xsl11 accepts extra elements and property keywords and evaluates expressions, so for most
    // cases it succeeds where Simple fails.
    const Case cases[] = {
        {"<fo:page-sequence-master master-name='p'>"
         "<fo:single-page-master-reference master-reference='a'/></fo:page-sequence-master>",
         unknown + "single-page-master-reference", "no error"},
        {"<fo:page-sequence-master master-name='p'><fo:repeatable-page-master-reference "
         "master-reference='a' maximum-repeats='no-limit'/></fo:page-sequence-master>",
         unknown + "repeatable-page-master-reference", "no error"},
        {"<fo:single-page-master-reference/>", unknown + "single-page-master-reference",
         "Missing required attribute master-reference on element single-page-master-reference"},
        {"<fo:table><fo:table-header><fo:retrieve-table-marker retrieve-class-name='c'/>"
         "</fo:table-header></fo:table>",
         unknown + "retrieve-table-marker", "no error"},
        {"<fo:index-page-citation-list><fo:index-key-reference ref-index-key='k'/>"
         "</fo:index-page-citation-list>",
         unknown + "index-page-citation-list", "no error"},
        {"<fo:foo/>", unknown + "foo", unknown + "foo"},
        {"<fo:block border-style='hidden'/>",
         invalid + "border-bottom-style: String(\"hidden\") - 'hidden' is not a valid value "
                   "Suggestion: Use one of: none, solid, dashed, dotted, double, groove, ridge, "
                   "inset, outset",
         "no error"},
        {"<fo:block-container overflow='error-if-overflow'/>",
         invalid + "overflow: String(\"error-if-overflow\") - 'error-if-overflow' is not a valid "
                   "value Suggestion: Use one of: visible, hidden, scroll, auto",
         "no error"},
        {"<fo:block text-align='inside'/>",
         invalid + "text-align: String(\"inside\") - 'inside' is not a valid value Suggestion: "
                   "Use one of: start, end, center, justify, left, right",
         "no error"},
        {"<fo:block line-height='2'/>",
         invalid + "line-height: Integer(2) - Invalid line-height value Suggestion: Use a positive "
                   "length, positive number, or 'normal'",
         "no error"},
        {"<fo:block font-size='from-parent(font-size) * 0.8'/>",
         invalid + "font-size: List([String(\"from-parent(font-size)\"), String(\"*\"), "
                   "Number(0.8)]) - Expected length value",
         "no error"},
        {"<fo:block font-size='10pt - 10pt'/>",
         invalid + "font-size: List([Length(Length(10pt)), String(\"-\"), Length(Length(10pt))]) "
                   "- Expected length value",
         invalid + "font-size: Length(Length(0pt)) - Length value 0 must be positive Suggestion: "
                   "Font size must be greater than 0"},
        {"<fo:block text-align='Center'/>",
         invalid + "text-align: String(\"Center\") - 'Center' is not a valid value Suggestion: "
                   "Use one of: start, end, center, justify, left, right",
         invalid + "text-align: String(\"Center\") - 'Center' is not a valid value Suggestion: "
                   "Use one of: start, end, center, justify, left, right, inside, outside, or a "
                   "quoted string"},
    };
    // Every body is checked under both dialects, so a change to one dialect cannot silently alter
    // the other.
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(in_root(c.body)), c.simple) << c.body;
        EXPECT_EQ(error_of(in_root(c.body), Dialect::Xsl11), c.xsl11) << c.body;
    }
}

TEST(FoTreeBuilder, Xsl11DialectReadsPageMastersAndInheritsFromRoot) {
    // Nodes: root 0, layout-master-set 1, page-sequence-master 2, single 3, repeatable 4,
    // alternatives 5, conditional 6, page-sequence 7, flow 8, block 9.
    Result<FoTree> tree = build_fo_tree(
        std::string("<fo:root font-family='Times' ") + kFo +
            "><fo:layout-master-set><fo:page-sequence-master master-name='p'>"
            "<fo:single-page-master-reference master-reference='first'/>"
            "<fo:repeatable-page-master-reference master-reference='rest' maximum-repeats='3'/>"
            "<fo:repeatable-page-master-alternatives><fo:conditional-page-master-reference "
            "master-reference='even' odd-or-even='even' page-position='rest' "
            "blank-or-not-blank='not-blank'/></fo:repeatable-page-master-alternatives>"
            "</fo:page-sequence-master></fo:layout-master-set>"
            "<fo:page-sequence master-reference='p'><fo:flow flow-name='b'>"
            "<fo:block space-before='1.5em'/></fo:flow></fo:page-sequence></fo:root>",
        Dialect::Xsl11);
    ASSERT_TRUE(tree) << display(tree.error());
    ASSERT_EQ(shape(*tree),
              "root(layout-master-set(page-sequence-master(single-page-master-reference "
              "repeatable-page-master-reference repeatable-page-master-alternatives("
              "conditional-page-master-reference))) page-sequence(flow(block)))");
    const FoElementData* single = tree->node(3).element();
    EXPECT_EQ(single->attributes<MasterReferenceAttributes>()->master_reference, "first");
    const auto* repeatable = tree->node(4).element()->attributes<RepeatableReferenceAttributes>();
    EXPECT_EQ(repeatable->master_reference, "rest");
    // maximum-repeats='3' is parsed to the integer 3, not kept as text.
    EXPECT_EQ(repeatable->maximum_repeats, 3);
    const auto* conditional = tree->node(6).element()->attributes<ConditionalReferenceAttributes>();
    EXPECT_EQ(conditional->master_reference, "even");
    EXPECT_EQ(conditional->odd_or_even, OddOrEven::Even);
    EXPECT_EQ(conditional->page_position, PagePosition::Rest);
    EXPECT_EQ(conditional->blank_or_not_blank, BlankOrNotBlank::NotBlank);

    // Every element keeps its list, so fo:root's properties reach the block.
    const PropertyList* block = tree->node(9).element()->properties();
    ASSERT_NE(block, nullptr);
    // Times is set only on fo:root, so finding it on the block shows that Xsl11 keeps root's list
    // in the parent chain, which Simple does not.
    EXPECT_EQ(display(block->value(PropertyId::FontFamily)), "String(\"Times\")");
    // space-before='1.5em' stays an unevaluated expression rather than being turned into a length.
    EXPECT_EQ(display(block->value(PropertyId::SpaceBefore)), "Expression(Em(1.5))");
    // Under Xsl11 page-sequence-master keeps a list, unlike the Simple case checked in the
    // property-list test.
    EXPECT_NE(tree->node(2).element()->properties(), nullptr);
}

TEST(FoTreeBuilder, EveryTruncationOfADocumentIsAnXmlError) {
    // The document includes an entity, CDATA, a comment and an empty element, so cuts land inside
    // each kind of construct.
    const std::string document = in_root(
        "<fo:flow flow-name='b'><fo:block id='x'>Fish &amp; Chips<![CDATA[c]]>"
        "<!-- note --><fo:inline/></fo:block></fo:flow>");
    // The whole document must build, so any error below can only come from the cut.
    ASSERT_EQ(error_of(document), "no error");
    // Lengths 1 through size()-1 cover every proper prefix, and each must fail as XML with a
    // position rather than yield a partial tree.
    for (std::size_t length = 1; length < document.size(); ++length) {
        const std::string message = error_of(std::string_view(document).substr(0, length));
        EXPECT_EQ(message.rfind("XML parsing error at line 1, column ", 0), 0u)
            << length << ": " << message;
    }
}

TEST(FoTreeBuilder, DeepNestingNeitherRecursesNorOverflows) {
    // Deep enough that a recursive builder or property lookup would likely exhaust the stack.
    constexpr int kDepth = 100000;
    // Returns open repeated kDepth times, then "x", then close repeated kDepth times.
    auto nest = [](std::string_view open, std::string_view close) {
        std::string body;
        // Reserving the final size up front avoids repeated reallocation while the string grows.
        body.reserve((open.size() + close.size()) * kDepth);
        for (int i = 0; i < kDepth; ++i)
            body += open;
        body += "x";
        for (int i = 0; i < kDepth; ++i)
            body += close;
        return body;
    };
    {
        Result<FoTree> tree = build_fo_tree(in_root(nest("<fo:block>", "</fo:block>")));
        ASSERT_TRUE(tree) << display(tree.error());
        // One root, kDepth nested blocks and one text node give kDepth + 2 nodes.
        EXPECT_EQ(tree->node_count(), std::size_t{kDepth} + 2);
        // The text is the last node, and its parent is the innermost block at index kDepth.
        EXPECT_EQ(tree->node(kDepth + 1).parent(), NodeId{kDepth});
        const PropertyList* deepest = tree->node(kDepth).element()->properties();
        // No font-size is set anywhere, yet the innermost list still resolves 12pt through 100000
        // ancestors.
        EXPECT_EQ(deepest->font_size(), Length::from_points(12));
    }
    {
        Result<FoTree> tree =
            build_fo_tree(in_root("<fo:block>" + nest("<a>", "</a>") + "</fo:block>"));
        ASSERT_TRUE(tree) << display(tree.error());
        // The 100000 foreign wrappers make no nodes, so the text attaches straight to the block.
        EXPECT_EQ(shape(*tree), "root(block('x'))");
    }
    {
        Result<FoTree> tree =
            build_fo_tree(in_root("<fo:instream-foreign-object>" + nest("<a>", "</a>") +
                                  "</fo:instream-foreign-object>"));
        ASSERT_TRUE(tree) << display(tree.error());
        const auto* ifo = tree->node(1).element()->attributes<InstreamForeignObjectAttributes>();
        // Each copied "<a></a>" is 7 bytes, and the one "x" adds 1, giving 7 * kDepth + 1.
        EXPECT_EQ(ifo->captured_markup.size(), std::size_t{7} * kDepth + 1);
    }
}

}  // namespace
}  // namespace lorp
