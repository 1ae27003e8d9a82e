#include "layout/paged/citations.h"

#include <gtest/gtest.h>

namespace lorp {
namespace {

TEST(Citations, AForwardReferenceSettlesInTheSecondPass) {
    // Pass 1: page 1 cites "end" (not seen yet: guessed as "1") and "start"
    // (seen already); "end" turns out to be on page 12.
    CitationPass first(nullptr);
    first.pages().record("start", "1");
    EXPECT_EQ(first.text_for("start", false, "1"), "1");
    EXPECT_EQ(first.text_for("end", false, "1"), "1");
    first.note(7, "end", false, "1");
    first.note(8, "start", false, "1");
    first.note(9, "nowhere", false, "1");
    first.pages().record("end", "11");
    first.pages().record("end", "12");
    const std::vector<CitationPass::Stale> stale = first.stale();
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[0].area, 7u);
    EXPECT_EQ(stale[0].text, "11");
    EXPECT_EQ(stale[1].text, "??");

    // Pass 2 reads pass 1's pages: first and last page of "end".
    CitationPass second(&first.pages());
    EXPECT_EQ(second.text_for("end", false, "1"), "11");
    EXPECT_EQ(second.text_for("end", true, "1"), "12");
    EXPECT_EQ(second.text_for("nowhere", false, "1"), "??");
    second.note(7, "end", true, "12");
    second.pages().record("end", "12");
    EXPECT_TRUE(second.stale().empty());
}

}  // namespace
}  // namespace lorp
