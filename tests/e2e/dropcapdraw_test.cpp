// dropcapdraw_test.cpp: a drop cap put on a typed paragraph with the program's drop-cap commands is
// drawn on the page, as the page's pixels show it: its first letter large, down over the three
// lines the quick style gives it, and the text of those lines right of it; the line below the cap
// starts at the margin again. Undo takes the cap away and the paragraph is plain again.
#include "e2etest.h"
#include "dropcapshown.h"

#include <string>
#include <vector>

namespace dropcapdraw_e2e {

using namespace dropcapshown;

class DropCapDraw : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        SideMargins(1200);
    }
    // The paragraph's first four lines, formatted.
    static std::vector<DSPLINE> FirstLines()
    {
        FormatDocument();
        std::vector<DSPLINE> v;
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr)
            return v;
        for (DWORD i = 0; i < 4 && i < pPage->lineCount; ++i)
            v.push_back(E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + i));
        return v;
    }
    // The page drawn in page view: what it shows of the first four lines.
    CAPSHOWN OnScreen(const std::vector<DSPLINE>& lines)
    {
        m_pic->Draw(kVwViewPage);
        const POINT origin = m_pic->PageOrigin();
        const DSPPAGE* pPage = PageRecord(0);
        return Shown([this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); }, origin.x, origin.y,
                     lines, pPage != nullptr ? LONG(pPage->pageWidth) : 0);
    }
    // How many DropCap codes (0xD3/0x17) the visible text holds, the runs kept for undo left out.
    static size_t DropCapCodes()
    {
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        size_t n = 0;
        for (size_t i = 0; i + 1 < text.size(); ++i)
            n += text[i] == 0xD3 && text[i + 1] == 0x17 ? 1 : 0;
        return n;
    }
};

// The feature bar's drop-cap button (a cap three lines high at the margin) on a typed paragraph:
// the letter stands over the three lines, their text right of it, the fourth line at the margin.
TEST_F(DropCapDraw, TheFeatureBarsCapIsDrawnLargeOverThreeLinesWithTheirTextBesideIt)
{
    const GUIDESOFF noGuides;   // the page's own ink only: no margin guide beside the letters
    ASSERT_EQ(Typed(kParagraph), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    const std::vector<DSPLINE> plain = FirstLines();
    ASSERT_EQ(plain.size(), 4u);
    const LONG lPitch = plain[1].topPage - plain[0].topPage;
    ASSERT_GT(lPitch, 0);
    const CAPSHOWN before = OnScreen(plain);
    SCOPED_TRACE("plain: " + Describe(before));
    ASSERT_LT(before.lTallest, lPitch) << "body text leaves blank rows between its lines";
    ASSERT_LT(before.lFirstEnd - before.lMargin, 2 * lPitch) << "the first words of the body text";

    ASSERT_EQ(Command("DropCapControlBar"), 0);
    EXPECT_EQ(DropCapCodes(), 1u);
    const std::vector<DSPLINE> lines = FirstLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].topPage - lines[0].topPage, lPitch) << "the cap's own line keeps the text's height";
    const CAPSHOWN cap = OnScreen(lines);
    SCOPED_TRACE("with the cap: " + Describe(cap));
    EXPECT_NEAR(cap.lMargin, before.lMargin, kInkSlack) << "the fourth line stays at the margin";
    // The letter is drawn down over the three lines, wide: a run of inked rows taller than two
    // lines, more than twice what the body text gives, and wider than two lines are tall.
    EXPECT_GT(cap.lTallest, 2 * lPitch);
    EXPECT_GT(cap.lTallest, 2 * before.lTallest);
    EXPECT_GT(cap.lFirstEnd - cap.lMargin, 2 * lPitch);
    // The first two lines' text starts right of the letter, where the layout starts the three
    // lines beside the cap; the fourth line starts at the margin.
    EXPECT_NEAR(cap.lTextStart, LONG(lines[1].firstX), kInkSlack);
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].firstX, lines[1].firstX);
        EXPECT_GT(lines[i].firstX, lines[3].firstX + lPitch);
    }

    // Undo takes the cap away: the code is gone and the paragraph is drawn plain again.
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(DropCapCodes(), 0u);
    const std::vector<DSPLINE> undone = FirstLines();
    ASSERT_EQ(undone.size(), 4u);
    const CAPSHOWN after = OnScreen(undone);
    SCOPED_TRACE("undone: " + Describe(after));
    EXPECT_LT(after.lTallest, lPitch);
    EXPECT_LT(after.lFirstEnd - after.lMargin, 2 * lPitch);
    EXPECT_NEAR(after.lTextStart, before.lTextStart, kInkSlack);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(undone[i].firstX, plain[i].firstX);
        EXPECT_EQ(undone[i].topPage, plain[i].topPage);
    }
}

// Typing on a line beside the cap and at the end of the cap's own line: the commands' display
// updates, which draw the lines the typing changed, leave the cap drawn whole over its lines.
TEST_F(DropCapDraw, TypingBesideTheCapLeavesItDrawnWhole)
{
    const GUIDESOFF noGuides;
    ASSERT_EQ(Typed(kParagraph), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("DropCapControlBar"), 0);
    const std::vector<DSPLINE> lines = FirstLines();
    ASSERT_EQ(lines.size(), 4u);
    const LONG lPitch = lines[1].topPage - lines[0].topPage;
    ASSERT_GT(OnScreen(lines).lTallest, 2 * lPitch);
    ASSERT_EQ(Command("PosDocTop"), 0);
    for (const char* pszMove : {"PosLineDown", "PosLineUp"}) {
        SCOPED_TRACE(pszMove);
        ASSERT_EQ(Command(pszMove), 0);
        ASSERT_EQ(Command("PosLineEnd"), 0);
        ASSERT_EQ(Typed("x"), 0);
        // The picture as the update left it, not drawn again.
        const POINT origin = m_pic->PageOrigin();
        const CAPSHOWN cap = Shown([this](LONG l, LONG t, LONG r, LONG b) { return m_pic->Ink(l, t, r, b); }, origin.x,
                                   origin.y, FirstLines(), PageRecord(0)->pageWidth);
        SCOPED_TRACE(Describe(cap));
        EXPECT_GT(cap.lTallest, 2 * lPitch) << "the cap is drawn whole";
        EXPECT_NEAR(cap.lTextStart, LONG(lines[1].firstX), kInkSlack) << "the text beside it right of it";
    }
}

}  // namespace dropcapdraw_e2e
