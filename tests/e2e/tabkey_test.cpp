// tabkey_test.cpp: the Tab key in a new document: the text after it starts at the next default
// stop, half an inch on, and a second Tab moves half an inch further.
#include "e2etest.h"

#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "docwnd/docchange.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"

#include <string>
#include <vector>

namespace {

class TabKey : public EndToEnd {
protected:
    // The cursor's place on its line once the page is laid out, as the screen shows it after a key.
    static LONG LaidOutCursorX()
    {
        FormatDocument();
        (void)FmtRefreshAtCursor(0);
        return FmtCursorX();
    }
};

TEST_F(TabKey, TabsMoveToTheDefaultStops)
{
    const LONG lStart = LaidOutCursorX();
    ASSERT_EQ(Typed("ab"), 0);
    const LONG lAfterWord = LaidOutCursorX();
    ASSERT_GT(lAfterWord, lStart);
    ASSERT_LT(lAfterWord, lStart + 600);
    // The stops stand every half inch from the paper's edge; the line starts on one of them.
    ASSERT_EQ(Command("Tab"), 0);
    EXPECT_EQ(LaidOutCursorX(), lStart + 600) << "the first stop after the typed word";
    ASSERT_EQ(Command("Tab"), 0);
    EXPECT_EQ(LaidOutCursorX(), lStart + 1200);
    ASSERT_EQ(Typed("cd"), 0);
    EXPECT_GT(LaidOutCursorX(), lStart + 1200);
    // Both tabs are codes in the text, between the typed words.
    (void)EngTextMoveBack(EngTextCursorOffset());
    std::string shape;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (BYTE(w) == kGroupTab)
            shape += 'T';
        else if (w >= 'a' && w <= 'z')
            shape += char(w);
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EXPECT_EQ(shape, "abTTcd");
}

// A new document's cursor stands at its line's start, wherever the text typed in the document
// before left the line's running width; its first tab then moves it to the first stop.
TEST_F(TabKey, ANewDocumentsCursorStandsAtItsLinesStart)
{
    const LONG lStart = LaidOutCursorX();
    ASSERT_EQ(Typed("typed"), 0);
    ASSERT_GT(LaidOutCursorX(), lStart);
    ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(LaidOutCursorX(), lStart);
    ASSERT_EQ(Typed("ab"), 0);
    ASSERT_EQ(Command("Tab"), 0);
    EXPECT_EQ(LaidOutCursorX(), lStart + 600);
}

// Drawn in page view, the text after the tabs stands at their stop and paper stands between the
// words: "ab" from the line's start, "cd" from a whole inch on; with no margin and with a margin
// of an inch (the stops stand on the paper, the line's start among them).
class TabDrawn : public TabKey, public ::testing::WithParamInterface<LONG> {};

TEST_P(TabDrawn, TheTextAfterATabIsDrawnAtItsStop)
{
    if (GetParam() != 0) {
        CQMToken margin(TestCommandNumber("MarginLeft"));
        FillTokenCells(margin, {{'m', GetParam()}});
        ASSERT_EQ(margin.Send(), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
    }
    ASSERT_EQ(Typed("ab"), 0);
    ASSERT_EQ(Command("Tab"), 0);
    ASSERT_EQ(Command("Tab"), 0);
    ASSERT_EQ(Typed("cd|"), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    // The ink's runs across the line's band, from the line's start to an inch and a half on.
    const LONG lStart = line.innerLeft;
    const std::vector<long> cols = m_pic->InkColumns(x + lStart, y + line.topPage + kUnitsPerPixel,
                                                     x + lStart + 1800, y + line.topPage + line.heightPage - kUnitsPerPixel);
    std::vector<std::pair<LONG, LONG>> runs;   // [from, to) in units from the line's start
    for (size_t i = 0; i < cols.size(); ++i) {
        const LONG at = LONG(i) * kUnitsPerPixel;
        if (cols[i] == 0)
            continue;
        if (!runs.empty() && runs.back().second >= at - 3 * kUnitsPerPixel)
            runs.back().second = at + kUnitsPerPixel;
        else
            runs.push_back({at, at + kUnitsPerPixel});
    }
    ASSERT_EQ(runs.size(), 2u) << "two words with paper between";
    EXPECT_LT(runs[0].first, 60) << "\"ab\" from the line's start";
    EXPECT_LT(runs[0].second, 600);
    EXPECT_NEAR(runs[1].first, 1200, 60) << "\"cd\" at the second stop";
}

INSTANTIATE_TEST_SUITE_P(Margins, TabDrawn, ::testing::Values(0, 1200));

}  // namespace
