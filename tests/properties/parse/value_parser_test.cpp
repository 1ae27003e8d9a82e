/*
 * Tests parse_value, which reads one property's text into a PropertyValue and is checked through
 * display(). By default, whole-value keywords, lengths, font-size keywords and calc() are
 * recognised, and whitespace-separated tokens become items of a List. The Xsl11 dialect also folds
 * constant arithmetic and keeps expressions that need a reference value as trees, up to
 * kMaxExpressionDepth levels. The last tests check that very long values parse in linear time and
 * that values nested too deep fall back to the plain reading.
 */
#include "properties/parse/value_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace lorp {
namespace {

TEST(ValueParser, WholeValueKeywordsListsAndFontSizeKeywords) {
    // Whole-value keywords match after trimming the whole text, but font-size keywords match only
    // the exact text and only for FontSize, so " large" stays a String. Lists split at whitespace
    // only, so "Times," keeps its comma. Empty or blank text gives an empty String, and a calc()
    // that does not parse stays as its text.
    const struct {
        PropertyId id;
        std::string_view text;
        const char* display;
    } cases[] = {
        {PropertyId::Color, "auto", "Auto"},
        {PropertyId::Color, "none", "None"},
        {PropertyId::Color, "inherit", "Inherit"},
        {PropertyId::Color, "from-parent()", "Inherit"},
        {PropertyId::Color, "from-nearest-specified-value()", "Inherit"},
        {PropertyId::Color, " inherit ", "Inherit"},  // trimmed, then read as a token
        {PropertyId::FontSize, "large", "RelativeFontSize(Large)"},
        {PropertyId::FontSize, "xx-small", "RelativeFontSize(XxSmall)"},
        {PropertyId::FontSize, "larger", "RelativeFontSize(Larger)"},
        {PropertyId::FontSize, " large", "String(\"large\")"},
        {PropertyId::FontSize, "Large", "String(\"Large\")"},
        {PropertyId::FontWeight, "large", "String(\"large\")"},
        {PropertyId::MarginLeft, "2cm", "Length(Length(56.693pt))"},
        {PropertyId::MarginLeft, " \t2cm\n", "Length(Length(56.693pt))"},
        {PropertyId::BorderTop, "1pt solid", "List([Length(Length(1pt)), String(\"solid\")])"},
        {PropertyId::FontFamily, "Times, serif", "List([String(\"Times,\"), String(\"serif\")])"},
        {PropertyId::FontFamily, "Helvetica", "String(\"Helvetica\")"},
        {PropertyId::Width, "50 %", "List([Integer(50), String(\"%\")])"},
        {PropertyId::Width, "auto auto", "List([Auto, Auto])"},
        {PropertyId::Width, "1pt\xc2\xa0\xe3\x80\x80 2pt",
         "List([Length(Length(1pt)), Length(Length(2pt))])"},
        {PropertyId::Width, "", "String(\"\")"},
        {PropertyId::Width, "   ", "String(\"\")"},
        {PropertyId::Width, "calc(10pt + 5%)",
         "Expression(Add(Literal(Length(10pt)), Percentage(Percentage(5%))))"},
        {PropertyId::Width, " calc( (1pt + 2pt) * 2 ) ",
         "Expression(Mul(Add(Literal(Length(1pt)), Literal(Length(2pt))), 2.0))"},
        {PropertyId::Width, "calc(10pt + )", "String(\"calc(10pt + )\")"},
        {PropertyId::Width, "calc(1pt) 2pt",
         "List([Expression(Literal(Length(1pt))), Length(Length(2pt))])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(display(parse_value(c.id, c.text)), c.display) << c.text;
    }
}

// 200000 copies of "1pt " make an 800000-byte value; the list must hold one length per copy.
TEST(ValueParser, MegabyteValuesStayLinear) {
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text += "1pt ";
    }
    PropertyValue value = parse_value(PropertyId::Width, text);
    ASSERT_NE(value.list(), nullptr);
    EXPECT_EQ(value.list()->size(), 200000u);
}

TEST(ValueParser, Xsl11DialectComputesExpressionsAndKeepsPlainValues) {
    // By default, operators and function calls stay plain tokens. In Xsl11, constants fold: 2pc +
    // 1pt is 24pt + 1pt = 25pt, 6pt div 2pt * 1pc is 3 × 12pt = 36pt, and abs(-3pt) + max(1, 2) *
    // 1pt is 5pt. rgb(255, 0, 50%) gives #FF0080, with 50% of 255 rounded to 0x80. A product of
    // two lengths, a division by zero or an unknown property name keeps the default reading.
    const struct {
        PropertyId id;
        std::string_view text;
        const char* simple;
        const char* xsl11;  // null: as in the Simple dialect
    } cases[] = {
        // Plain values read alike.
        {PropertyId::BorderTop, "1pt solid", "List([Length(Length(1pt)), String(\"solid\")])",
         nullptr},
        {PropertyId::Margin, "1pt -2pt", "List([Length(Length(1pt)), Length(Length(-2pt))])",
         nullptr},
        {PropertyId::Width, "100% +4pt",
         "List([Percentage(Percentage(100%)), Length(Length(4pt))])", nullptr},
        {PropertyId::FontFamily, "Times, sans-serif",
         "List([String(\"Times,\"), String(\"sans-serif\")])", nullptr},
        {PropertyId::Width, "calc(1pt + 2pt)",
         "Expression(Add(Literal(Length(1pt)), Literal(Length(2pt))))", nullptr},
        {PropertyId::Color, "from-parent()", "Inherit", nullptr},
        {PropertyId::Width, "2pc + 1pt",
         "List([String(\"2pc\"), String(\"+\"), Length(Length(1pt))])", "Length(Length(25pt))"},
        {PropertyId::Width, "1.5pc", "String(\"1.5pc\")", "Length(Length(18pt))"},
        {PropertyId::Width, "foo(1) + 1pt",
         "List([String(\"foo(1)\"), String(\"+\"), Length(Length(1pt))])", nullptr},
        {PropertyId::Width, "10pt div 0",
         "List([Length(Length(10pt)), String(\"div\"), Integer(0)])", nullptr},
        // Names, texts and URIs are never computed.
        {PropertyId::XAltText, "Figure 1 - 2",
         "List([String(\"Figure\"), Integer(1), String(\"-\"), Integer(2)])", nullptr},
        // Constants fold; what needs a reference stays a tree.
        {PropertyId::Width, "10pt + 2pt",
         "List([Length(Length(10pt)), String(\"+\"), Length(Length(2pt))])",
         "Length(Length(12pt))"},
        {PropertyId::Width, "1pt-2pt", "String(\"1pt-2pt\")", "Length(Length(-1pt))"},
        {PropertyId::ColumnCount, "1 + 1", "List([Integer(1), String(\"+\"), Integer(1)])",
         "Number(2.0)"},
        {PropertyId::Width, "2 * 10%",
         "List([Integer(2), String(\"*\"), Percentage(Percentage(10%))])",
         "Percentage(Percentage(20%))"},
        // Lengths multiply and divide as quantities with a unit; a power
        // of a length other than 1 is no value.
        {PropertyId::MarginRight, "(5cm * 1cm) div 2cm",
         "List([String(\"(5cm\"), String(\"*\"), String(\"1cm)\"), String(\"div\"), "
         "Length(Length(56.693pt))])",
         "Length(Length(70.865pt))"},
        {PropertyId::Width, "6pt div 2pt * 1pc",
         "List([Length(Length(6pt)), String(\"div\"), "
         "Length(Length(2pt)), String(\"*\"), String(\"1pc\")])",
         "Length(Length(36pt))"},
        {PropertyId::Width, "2pt * 3pt",
         "List([Length(Length(2pt)), String(\"*\"), "
         "Length(Length(3pt))])",
         nullptr},
        {PropertyId::Width, "2pt div 0pt",
         "List([Length(Length(2pt)), String(\"div\"), "
         "Length(Length(0pt))])",
         nullptr},
        {PropertyId::Width, "-(2pt)", "String(\"-(2pt)\")", "Length(Length(-2pt))"},
        {PropertyId::Width, "abs(-3pt) + max(1, 2) * 1pt",
         "List([String(\"abs(-3pt)\"), String(\"+\"), String(\"max(1,\"), String(\"2)\"), "
         "String(\"*\"), Length(Length(1pt))])",
         "Length(Length(5pt))"},
        {PropertyId::Width, "100% + 4pt",
         "List([Percentage(Percentage(100%)), String(\"+\"), Length(Length(4pt))])",
         "Expression(Add(Percentage(Percentage(100%)), Literal(Length(4pt))))"},
        {PropertyId::Width, "(100% - 2cm) div 2",
         "List([String(\"(100%\"), String(\"-\"), String(\"2cm)\"), String(\"div\"), "
         "Integer(2)])",
         "Expression(Div(Sub(Percentage(Percentage(100%)), Literal(Length(56.693pt))), 2.0))"},
        {PropertyId::SpaceBefore, "1.2em", "Percentage(Percentage(120%))", "Expression(Em(1.2))"},
        {PropertyId::Width, "1em + 2pt",
         "List([Percentage(Percentage(100%)), String(\"+\"), Length(Length(2pt))])",
         "Expression(Add(Em(1.0), Literal(Length(2pt))))"},
        {PropertyId::Width, "max(10pt, 5%)", "List([String(\"max(10pt,\"), String(\"5%)\")])",
         "Expression(max(Literal(Length(10pt)), Percentage(Percentage(5%))))"},
        // Property functions become calls, their arguments property ids.
        {PropertyId::EndIndent, "label-end()", "String(\"label-end()\")",
         "Expression(label-end())"},
        {PropertyId::StartIndent, "body-start() + 6pt",
         "List([String(\"body-start()\"), String(\"+\"), Length(Length(6pt))])",
         "Expression(Add(body-start(), Literal(Length(6pt))))"},
        {PropertyId::ColumnWidth, "proportional-column-width(2)", "Number(2.0)",
         "Expression(proportional-column-width(Number(2.0)))"},
        {PropertyId::FontSize, "from-parent(font-size) * 0.8",
         "List([String(\"from-parent(font-size)\"), String(\"*\"), Number(0.8)])",
         "Expression(Mul(from-parent(Property(font-size)), 0.8))"},
        {PropertyId::Width, "-from-parent(width)", "String(\"-from-parent(width)\")",
         "Expression(Mul(from-parent(Property(width)), -1.0))"},
        {PropertyId::Color, "from-nearest-specified-value()", "Inherit",
         "Expression(from-nearest-specified-value())"},
        {PropertyId::Color, "inherited-property-value(color)",
         "String(\"inherited-property-value(color)\")",
         "Expression(inherited-property-value(Property(color)))"},
        {PropertyId::TextAlign, "from-table-column()", "String(\"from-table-column()\")",
         "Expression(from-table-column())"},
        {PropertyId::Width, "from-parent(no-such-property)",
         "String(\"from-parent(no-such-property)\")", nullptr},
        // rgb() of constants is a colour, also inside a shorthand's list.
        {PropertyId::BorderTop, "1pt solid rgb(255, 0, 50%)",
         "List([Length(Length(1pt)), String(\"solid\"), String(\"rgb(255,\"), String(\"0,\"), "
         "String(\"50%)\")])",
         "List([Length(Length(1pt)), String(\"solid\"), Color(Color(#FF0080))])"},
    };
    // Each text is parsed once in each dialect, so the plain column must hold in both dialects
    // unless an Xsl11 display is given.
    for (const auto& c : cases) {
        EXPECT_EQ(display(parse_value(c.id, c.text)), c.simple) << c.text;
        EXPECT_EQ(display(parse_value(c.id, c.text, Dialect::Xsl11)), c.xsl11 ? c.xsl11 : c.simple)
            << c.text;
    }
}

// A 1pt inside 100000 pairs of parentheses is deeper than the limit, so Xsl11 gives a String and
// not an Expression.
TEST(ValueParser, Xsl11ExpressionsDeeperThanTheLimitAreNotComputed) {
    constexpr int kDepth = 100000;
    std::string parenthesised(kDepth, '(');
    parenthesised += "1pt";
    parenthesised.append(kDepth, ')');
    EXPECT_EQ(parse_value(PropertyId::Width, parenthesised, Dialect::Xsl11).kind(),
              ValueKind::String);

    // Each sum of a percentage and a length adds a level to the tree.
    std::string chain = "1%";
    for (int i = 0; i < kDepth; ++i) {
        chain += " + 1pt";
    }
    PropertyValue value = parse_value(PropertyId::Width, chain, Dialect::Xsl11);
    ASSERT_NE(value.list(), nullptr);
    // 100000 sums exceed the depth limit, so the value falls back to the default list: 1%, then a
    // "+" and a "1pt" for each sum, which is 2 × 100000 + 1 items.
    EXPECT_EQ(value.list()->size(), std::size_t{2} * kDepth + 1);

    std::string shallow = "1%";
    for (int i = 0; i < kMaxExpressionDepth; ++i) {
        shallow += " + 1pt";
    }
    // Exactly kMaxExpressionDepth sums still build an Expression.
    EXPECT_EQ(parse_value(PropertyId::Width, shallow, Dialect::Xsl11).kind(),
              ValueKind::Expression);
    // One more sum goes past the limit and gives the List reading.
    EXPECT_EQ(parse_value(PropertyId::Width, shallow + " + 1pt", Dialect::Xsl11).kind(),
              ValueKind::List);
}

}  // namespace
}  // namespace lorp
