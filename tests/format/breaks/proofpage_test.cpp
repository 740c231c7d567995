// proofpage_test.cpp: the formatter brought to a page of a small document formatted from the top
// (five lines of two inches start on a page), as the as-you-go proofing of a page asks for it.
#include "pagetest.h"

#include "commands/proofrange.h"
#include "support/seamcalls.h"
#include "format/proofpage.h"
#include "format/state/linewalk.h"
#include "tools/checkjob.h"

#include <gtest/gtest.h>

namespace {

class ProofPage : public PageTest {
protected:
    // Lines "a" to "l": pages start at a, f and k.
    void Format()
    {
        MakeTextWith(Lines('l'), 0);
        FormatToEnd();
    }
    // The letter of the line the cursor is on: the one after it, or before it at a line's end.
    static char LineLetter()
    {
        const WORD w = EngCodePeek();
        if (w >= 'a' && w <= 'z')
            return char(w);
        return char(EngCodePeekBack());
    }
};

TEST_F(ProofPage, TheFormatterWalksPageByPageToThePageAsked)
{
    Format();
    ASSERT_EQ(FmtPageNumber(), 3u) << "formatted to the last page";
    EXPECT_EQ(PrfGotoPage(nullptr, 2), 0) << "already there";
    EXPECT_TRUE(EngTextCursorAtEnd()) << "nothing moved";

    EXPECT_EQ(PrfGotoPage(nullptr, 0), 0);
    EXPECT_EQ(FmtPageNumber(), 1u);
    EXPECT_EQ(LineLetter(), 'e') << "back to the first page's last line";

    EXPECT_EQ(PrfGotoPage(nullptr, 1), 0);
    EXPECT_EQ(FmtPageNumber(), 2u);
    EXPECT_EQ(LineLetter(), 'f') << "forward to the second page's first line";
}

TEST_F(ProofPage, TheEndOrTheTopOfTheDocumentComingFirstAnswers1)
{
    Format();
    EXPECT_EQ(PrfGotoPage(nullptr, 5), 1) << "the end comes first";
    EXPECT_TRUE(EngTextCursorAtEnd());
    EXPECT_EQ(FmtPageNumber(), 3u);
}

TEST_F(ProofPage, ThePageChecksBringTheFormatterToEachPageThatLacksAWantedMode)
{
    Format();
    DAMLIST* pPages = List(kDspListPages);
    static_cast<DSPPAGE*>(DAMlock(pPages, 1))->proofedModes = kPrfModeSpelling | kPrfModeGrammar;
    VIEWSTATE view{};
    PRFAYGRECORD record{};
    record.bWantedModes = kPrfModeSpelling | kPrfModeGrammar;
    record.pView = &view;
    EngSeamCallsClear();
    EXPECT_EQ(PrfCheckPages(&record, 0, 2), 1);
    EXPECT_EQ(SeamValues("PrfCheckScope"), (std::vector<LONG>{kPrfScopePage, kPrfScopePage}))
        << "pages 0 and 2; page 1 was proofed";
    for (DWORD i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<DSPPAGE*>(DAMlock(pPages, i))->proofedModes, record.bWantedModes) << "page " << i;
    EXPECT_EQ(FmtPageNumber(), 3u) << "the last page checked";

    // Everything proofed: nothing is checked and the formatter stays.
    EXPECT_EQ(PrfGotoPage(&record, 0), 0);
    const DWORD dwHere = EngTextCursorOffset();
    EngSeamCallsClear();
    EXPECT_EQ(PrfCheckPages(&record, 0, 2), 0);
    EXPECT_TRUE(SeamValues("PrfCheckScope").empty());
    EXPECT_EQ(EngTextCursorOffset(), dwHere);
}

}  // namespace
