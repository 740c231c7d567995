// cellhit_test.cpp: the pointer over a table row that runs over a page end, as the user makes
// it: a point in a cell's part on either page, over its text, below it or in its empty top,
// names that cell in the hit list and puts the insertion point in it, through the hit test and
// through the document window's mouse messages.
#include "e2etest.h"
#include "hitvalues.h"
#include "frame/docframefixture.h"

#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "docwnd/hittest.h"
#include "engine/pagefind.h"
#include "engine/selkinds.h"
#include "engine/tokenparam.h"
#include "frame/docwndinfo.h"
#include "platform/win/caret.h"
#include "support/namedcommands.h"
#include "support/celltext.h"
#include "tables/tblnav.h"

#include <string>
#include <utility>

namespace cellhit_e2e {

constexpr int kLongLines = 50;    // the first cell's lines: a few go on to the second page
constexpr int kShortLines = 20;   // the second cell's, all on the second page

std::string SplitRowLines(char c, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i > 0 ? "|" : "") + std::string(1, c) + std::to_string(i);
    return s;
}

// "Figures:", then a table of two columns and two rows: row 0 "top" and "q", row 1 set to span
// pages with kLongLines lines "aN" in its first cell and kShortLines lines "bN" in its second.
// The first cell runs on over the first page's end; the second begins at the top of the row's
// part on the second page and reaches deeper there than the first.
void TypeSplitRowTable()
{
    ASSERT_EQ(TestTypeText("Figures:|"), 0);
    ASSERT_EQ(TestSendCommand("TableCreate", {2, 2}), 0);
    ASSERT_EQ(TestTypeText("top"), 0);
    ASSERT_EQ(TestSendCommand("TabKey"), 0);
    ASSERT_EQ(TestTypeText("q"), 0);
    ASSERT_EQ(TestSendCommand("TabKey"), 0);
    ASSERT_EQ(TestSendCommand("TableRowCanSpanPages", {1}), 0);
    ASSERT_EQ(TestTypeText(SplitRowLines('a', kLongLines).c_str()), 0);
    ASSERT_EQ(TestSendCommand("TabKey"), 0);
    ASSERT_EQ(TestTypeText(SplitRowLines('b', kShortLines).c_str()), 0);
}

// The table (TypeSplitRowTable) laid out and drawn in page view (the hit test reads the view the
// drawing leaves).
class SplitRowHit : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_NO_FATAL_FAILURE(TypeSplitRowTable());
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
        m_row = E2ERecord<DSPROW>(kDspListRows, 1);
        m_cellA = E2ERecord<DSPCELL>(kDspListCells, m_row.firstCell);
        m_cellB = E2ERecord<DSPCELL>(kDspListCells, m_row.firstCell + 1);
        // The layout the cases stand on: the first cell's last lines on the second page, above
        // the second cell's last line there.
        ASSERT_EQ(m_row.page, 0);
        ASSERT_EQ(Line(m_cellA.firstLine).page, 0);
        ASSERT_EQ(Line(m_cellA.firstLine + m_cellA.lineCount - 1).page, 1);
        ASSERT_EQ(Line(m_cellB.firstLine).page, 1);
        ASSERT_LT(LineBottom(m_cellA.firstLine + m_cellA.lineCount - 1) + 600,
                  LineBottom(m_cellB.firstLine + m_cellB.lineCount - 1));
    }
    static DSPLINE Line(DWORD i) { return E2ERecord<DSPLINE>(kDspListLines, i); }
    static LONG LineBottom(DWORD i) { return LONG(Line(i).topPage) + Line(i).heightPage; }
    // A point of page iPage (page-relative y) in the page stack's measure.
    static LONG StackY(DWORD iPage, LONG y) { return DspPageTop(*PageRecord(iPage)) + y; }
    // The hit list's values at (x, y) of the page stack (see E2EHitValues).
    static std::pair<LONG, LONG> HitValues(LONG x, LONG y, LONG lKey = 0x0BD0)
    {
        return E2EHitValues(x, y, lKey);
    }

    DSPROW m_row{};
    DSPCELL m_cellA{}, m_cellB{};
};

// Each point in the row's part on either page lands in the cell whose column it lies in: over
// a cell's text, below the first cell's last line in its part on the second page, and in the
// second cell's empty top on the first page, whose text begins on the second.
TEST_F(SplitRowHit, APointInEitherPartOfTheRowLandsInItsCell)
{
    const LONG yBelowA = LineBottom(m_cellA.firstLine + m_cellA.lineCount - 1) + 300;
    const LONG yFirstPart = LONG(m_row.topPage) + 900;
    const LONG xA = m_cellA.left + 600, xB = m_cellB.left + 600;
    struct Case {
        const char* name;
        DWORD iPage;
        LONG x, y;
        WORD wColumn;
    };
    const Case cases[] = {
        {"the first cell's text on the first page", 0, xA, yFirstPart, 0},
        {"the second cell's empty top on the first page", 0, xB, yFirstPart, 1},
        {"the first cell's text on the second page", 1, xA, LONG(Line(m_cellB.firstLine).topPage) + 100, 0},
        {"below the first cell's text on the second page", 1, xA, yBelowA, 0},
        {"the second cell's text on the second page", 1, xB, yBelowA, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG y = StackY(c.iPage, c.y);
        EXPECT_EQ(HitValues(c.x, y), (std::pair<LONG, LONG>{LONG(m_row.firstCell + c.wColumn), c.wColumn}));
        ASSERT_EQ(PointAt(c.x, y), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 1);
        EXPECT_EQ(TblCurrentColumn(), c.wColumn);
    }
}

// Through the routine: the cell of the page under the point, its part on the second page
// included, and none below the row's part.
TEST_F(SplitRowHit, TheCellSearchFindsTheContinuedPart)
{
    const DSPPAGE second = *PageRecord(1);
    const LONG yBelowA = LineBottom(m_cellA.firstLine + m_cellA.lineCount - 1) + 300;
    DWORD iCell = 0;
    ASSERT_TRUE(VwFindCellAtPoint(second, 1, m_cellA.left + 600, yBelowA, &iCell));
    EXPECT_EQ(iCell, m_row.firstCell);
    ASSERT_TRUE(VwFindCellAtPoint(second, 1, m_cellB.left + 600, yBelowA, &iCell));
    EXPECT_EQ(iCell, m_row.firstCell + 1);
    const LONG yBelowRow = LineBottom(m_cellB.firstLine + m_cellB.lineCount - 1) + 400;
    EXPECT_FALSE(VwFindCellAtPoint(second, 1, m_cellA.left + 600, yBelowRow, &iCell)) << "below the row's part";
}

// The table (TypeSplitRowTable) in the started program's document window, pressed with the pointer: a press
// on the first cell's continued text on the second page, or below it, puts the insertion point
// in that cell (and selects no cell, as a press on the cell's top border would).
class SplitRowMouse : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        const HWND hFrame = OpenMaximisedFrame();
        ASSERT_NE(hFrame, nullptr);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_hView = pInfo->view->hWnd;
        ASSERT_NO_FATAL_FAILURE(TypeSplitRowTable());
        Drain();
        // Where the first cell's last line stands in the window (the end of its text, on the
        // second page), then the insertion point at the second cell's start beside it.
        ASSERT_EQ(TblGotoCell(1, 1), 0);
        ASSERT_EQ(TestSendCommand("PosCharPrevious"), 0);
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblCurrentColumn(), 0);
        m_ptEndOfA = Caret();
        ASSERT_EQ(TestSendCommand("TabKey"), 0);
        ASSERT_EQ(TblCurrentColumn(), 1);
        m_ptB = Caret();
        ASSERT_GT(m_ptB.x, m_ptEndOfA.x) << "the second cell stands right of the first";
        ASSERT_LT(m_ptB.y, m_ptEndOfA.y) << "and begins above the first cell's last line";
    }
    static POINT Caret()
    {
        Drain();
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
    void Click(POINT pt)
    {
        SendMessageA(m_hView, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        SendMessageA(m_hView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageA(m_hView, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Drain();
    }

    HWND m_hView = nullptr;
    POINT m_ptEndOfA{};
    POINT m_ptB{};
};

// From the second cell, a press on the first cell's last line on the second page; from the
// first cell's first line, a press right of it in the second cell's empty top on the first page.
TEST_F(SplitRowMouse, APressInARowPartPutsTheInsertionPointInItsCell)
{
    const struct {
        const char* name;
        WORD wFrom;      // the cell whose first line's start the window shows before the press
        WORD wColumn;    // the cell the press puts the insertion point in
    } cases[] = {
        {"on the first cell's continued text on the second page", 1, 0},
        {"in the second cell's empty top on the first page", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(TblGotoCell(1, c.wFrom), 0);
        ASSERT_EQ(TestSendCommand("PosLineBegin"), 0);   // the window follows the insertion point
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblCurrentColumn(), c.wFrom);
        const POINT ptHere = Caret();
        const POINT pt = c.wFrom == 1 ? POINT{m_ptEndOfA.x - 6, m_ptEndOfA.y + 8} : POINT{m_ptB.x + 6, ptHere.y + 8};
        Click(pt);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 1);
        EXPECT_EQ(TblCurrentColumn(), c.wColumn);
        EXPECT_EQ(g_eng.doc.wSelection & kEngSelCellKind, 0) << "no cell selected";
        EXPECT_EQ(TestCellText(1, 0).substr(0, 6), "a0 a1 ") << "the cells keep their text";
        EXPECT_EQ(TestCellText(1, 1).substr(0, 6), "b0 b1 ");
    }
}

// The foot of the row's part on its last page is no bottom line to drag (border bit 0x40), the
// first row's is.
TEST_F(SplitRowHit, OnlyARowOnOnePageOffersItsBottomLine)
{
    const DSPROW first = E2ERecord<DSPROW>(kDspListRows, 0);
    const LONG lFirstFoot = StackY(0, LONG(first.topPage) + first.heightPage - 10);
    EXPECT_EQ(HitValues(m_cellA.left + 600, lFirstFoot, 0x0AD0).second & 0x40, 0x40);
    const LONG lPartFoot = StackY(1, LineBottom(m_cellB.firstLine + m_cellB.lineCount - 1) - 10);
    const std::pair<LONG, LONG> edge = HitValues(m_cellB.left + 600, lPartFoot, 0x0AD0);
    ASSERT_NE(edge.first, -1) << "the point is in the cell";
    EXPECT_EQ(edge.second & 0x48, 0x08) << "near the bottom, no line to drag";
}

}  // namespace cellhit_e2e
