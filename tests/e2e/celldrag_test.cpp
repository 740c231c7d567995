// celldrag_test.cpp: cells of a table selected in the started program's document window with the
// pointer or the keyboard, then typed over: the selected cells are cleared, the typed text goes
// into the cell the insertion point is in, and the window shows the table as a repaint of it does
// (no line past the table drawn from where it began before the cells changed).
#include "frame/docframefixture.h"
#include "frame/windowimage.h"

#include "core/senders.h"
#include "display/dspstate.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "platform/win/caret.h"
#include "support/celltext.h"
#include "support/namedcommands.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/xcmds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A document in a maximised frame of the started program: "Table:", then a table of three
// columns and two rows typed a1 b1 c1 / a2 b2 c2 (Tab between the cells).
class CellDrag : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_hView = pInfo->view->hWnd;
        ASSERT_EQ(TestTypeText("Table:|"), 0);
        ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
        const char* cells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
        for (int i = 0; i < 6; ++i) {
            if (i > 0) {
                ASSERT_EQ(TestSendCommand("TabKey"), 0);
            }
            ASSERT_EQ(TestTypeText(cells[i]), 0);
        }
        Drain();
        // Where the caret stands in the window on the empty line after the table, at the start
        // of a1 and at the start of a2 (client pixels).
        ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
        ASSERT_FALSE(TblInTable());
        m_ptAfter = Caret();
        ASSERT_EQ(TestSendCommand("PosLineUp"), 0);
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
        m_ptA1 = Caret();
        ASSERT_EQ(TestSendCommand("TabKey"), 0);
        m_ptB1 = Caret();
        ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
        ASSERT_EQ(TestSendCommand("PosTableCellDown"), 0);
        m_ptA2 = Caret();
        ASSERT_GT(m_ptA2.y, m_ptA1.y) << "the second row stands below the first";
        ASSERT_GT(m_ptB1.x, m_ptA1.x) << "the second column stands right of the first";
        ASSERT_GT(m_ptAfter.y, m_ptA2.y) << "the line after the table stands below it";
        m_before = Image();
    }

    static POINT Caret()
    {
        Drain();
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
    // The pointer comes to pt first, as a user's does before a press: the window's hover memory
    // (the table cell under the pointer) is then that of pt, not what an earlier test left.
    void Press(POINT pt, UINT uKeys = 0)
    {
        SendMessageA(m_hView, WM_MOUSEMOVE, uKeys, MAKELPARAM(pt.x, pt.y));
        SendMessageA(m_hView, WM_LBUTTONDOWN, MK_LBUTTON | uKeys, MAKELPARAM(pt.x, pt.y));
    }
    void MoveTo(POINT pt) { SendMessageA(m_hView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    void Release(POINT pt, UINT uKeys = 0)
    {
        SendMessageA(m_hView, WM_LBUTTONUP, uKeys, MAKELPARAM(pt.x, pt.y));
        Drain();
    }
    // The characters typed into the window as the keyboard types them.
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            SendMessageA(m_hView, WM_CHAR, WPARAM(BYTE(*p)), 1);
            (void)VwFlushTypedChars();
        }
        Drain();
    }
    // A point in a cell of the first or second row and the first or second column, right of the
    // cell's text start and below the band along the cell's top whose press selects the cell.
    POINT InCell(int iRow, int iColumn) const
    {
        return POINT{(iColumn == 0 ? m_ptA1.x : m_ptB1.x) + 25, (iRow == 0 ? m_ptA1.y : m_ptA2.y) + 12};
    }
    // The split-column tool clicked in b1 cuts it at the click (TheSplitColumnTool... below).
    void CheckSplitColumnTool();
    static std::vector<uint32_t> Image() { return WndMainImage(); }
    std::vector<uint32_t> RepaintedImage() const
    {
        RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return Image();
    }
    // The band of the window over the empty line after the table, in the main window's image,
    // clear of the table's bottom border (which a column more or less widens or narrows).
    RECT BelowTheTable() const
    {
        RECT rcView{};
        GetClientRect(m_hView, &rcView);
        const LONG yTop = m_ptAfter.y + 3;
        return WndClientInMainImage(m_hView, RECT{0, yTop, rcView.right, m_ptAfter.y + (m_ptA2.y - m_ptA1.y)});
    }
    static long InkIn(const std::vector<uint32_t>& img, const RECT& rc) { return WndImageInk(img, WndMainImageWidth(), rc); }
    static std::string CellText(WORD wRow, WORD wColumn) { return TestCellText(wRow, wColumn); }
    // After an edit of the table: the window below the table shows what it showed before (no
    // bytes of the table's codes drawn as a line of text there), and so does a repaint of the
    // window; no selection is left; the first cColumns cells of rows 0 and 1 hold what is given
    // (a row's cells '|' apart).
    void ExpectShownWithCells(const char* pszRow0, const char* pszRow1, WORD cColumns = 3)
    {
        const RECT rcBelow = BelowTheTable();
        const std::vector<uint32_t> shown = Image();
        EXPECT_EQ(InkIn(shown, rcBelow), InkIn(m_before, rcBelow)) << "nothing drawn below the table";
        EXPECT_EQ(InkIn(RepaintedImage(), rcBelow), InkIn(m_before, rcBelow)) << "nor after a repaint";
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ended";
        const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
        std::string rows[2];
        for (WORD r = 0; r < 2; ++r)
            for (WORD c = 0; c < cColumns; ++c)
                rows[r] += (c > 0 ? "|" : "") + CellText(r, c);
        EXPECT_EQ(rows[0], pszRow0);
        EXPECT_EQ(rows[1], pszRow1);
        (void)TblGotoCell(wRow, wColumn);
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    POINT m_ptAfter{};
    POINT m_ptA1{};
    POINT m_ptB1{};
    POINT m_ptA2{};
    std::vector<uint32_t> m_before;
};

// A press in a1 right of its text, dragged down into a2 and released: a1 and a2 are selected as
// cells, anchored at a1, the insertion point in a2. Typing "X" clears both cells and puts the X in
// a2, where the insertion point is; the rest of the table stays, and nothing stands below it.
TEST_F(CellDrag, ADragIntoTheNextRowThenTypingReplacesTheSelectedCells)
{
    Press(InCell(0, 0));
    for (int i = 1; i <= 4; ++i) {
        POINT pt = InCell(0, 0);
        pt.y += (m_ptA2.y - m_ptA1.y) * i / 4;
        MoveTo(pt);
    }
    Release(InCell(1, 0));
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0) << "a cell selection";
    EXPECT_EQ(g_eng.doc.selAnchor.nCellRow, 0);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 0);

    Type("X");
    ASSERT_TRUE(TblInTable()) << "the typing stays in the table";
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ExpectShownWithCells("|b1|c1", "X|b2|c2");
}

// A drag from a1 into c2 selects every cell; a click in a2 then ends the selection: the insertion
// point is in a2, and the window shows the table as a repaint of it does (every cell's highlight
// gone, every cell's text drawn), before the click's drag and after it.
TEST_F(CellDrag, AClickAfterACellDragEndsTheSelectionAsARepaintShowsIt)
{
    // First a block selected from the keyboard (a1 and a2), which the press of the drag ends.
    Press(InCell(0, 0));
    Release(InCell(0, 0));
    ASSERT_EQ(TestSendCommand("SelectLineDown"), 0);
    Drain();
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0);
    Press(InCell(0, 0));
    POINT pt = InCell(0, 0);
    for (int i = 1; i <= 4; ++i) {
        pt = InCell(0, 0);
        pt.x += (m_ptB1.x - m_ptA1.x) * i / 2;
        pt.y += (m_ptA2.y - m_ptA1.y) * i / 4;
        MoveTo(pt);
    }
    Release(pt);
    ASSERT_EQ(TblCurrentColumn(), 2);
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0) << "a cell selection";
    RECT rcView{};
    GetClientRect(m_hView, &rcView);
    const RECT rcAll = WndClientInMainImage(m_hView, rcView);
    {
        const std::vector<uint32_t> shown = Image();
        EXPECT_EQ(InkIn(shown, rcAll), InkIn(RepaintedImage(), rcAll)) << "the dragged block";
    }
    // The pointer rests on the last cell, then goes down over the page below the table.
    for (int i = 0; i <= 4; ++i) {
        const POINT ptAway{pt.x - (pt.x - m_ptA1.x) * i / 4, pt.y + (m_ptAfter.y + 60 - pt.y) * i / 4};
        SendMessageA(m_hView, WM_MOUSEMOVE, 0, MAKELPARAM(ptAway.x, ptAway.y));
        Drain();
    }
    const POINT ptA2 = InCell(1, 0);
    SendMessageA(m_hView, WM_MOUSEMOVE, 0, MAKELPARAM(ptA2.x, ptA2.y));
    Press(ptA2);
    Release(ptA2);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the click ended the selection";
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 0);
    const std::vector<uint32_t> shown = Image();
    EXPECT_EQ(InkIn(shown, rcAll), InkIn(m_before, rcAll)) << "the table as it was before the drag";
    EXPECT_EQ(InkIn(shown, rcAll), InkIn(RepaintedImage(), rcAll)) << "and as a repaint shows it";
}

// The selected cells cleared by their own command (as the Delete dialog's "cell contents" and a
// macro clear them): both cells are empty and the lines after them are laid out again, so that
// nothing of the table's codes is drawn below it; the insertion point stays in its cell.
TEST_F(CellDrag, ClearingTheSelectedCellsLaysOutTheLinesAfterThem)
{
    ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
    ASSERT_EQ(TestSendCommand("TableSelectOn", {4}), 0);
    ASSERT_EQ(TestSendCommand("PosTableCellDown"), 0);
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0);
    ASSERT_EQ(TestSendCommand("SelectDelete"), 0);
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ExpectShownWithCells("|b1|c1", "|b2|c2");
}

// A column inserted after the first or the first column deleted: every row's cells have new
// edges and codes, and the table is laid out anew: the window shows the cells' texts in their new
// columns and nothing below the table, as a repaint of it does.
TEST_F(CellDrag, AColumnInsertedOrDeletedIsShownAsARepaintShowsIt)
{
    ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
    ASSERT_EQ(TestSendCommand("TableInsertColumn", {1, 1}), 0);
    ExpectShownWithCells("a1||b1|c1", "a2||b2|c2", 4);
    ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
    ASSERT_EQ(TestSendCommand("TableDeleteColumn", {1}), 0);
    ExpectShownWithCells("|b1|c1", "|b2|c2", 3);
}

// The same cells reached from the keyboard (Shift+Down from b1) or with a Shift+click in b2 after a
// click in b1: typing goes the same way, into b2.
class CellShiftSelect : public CellDrag {
protected:
    void SelectB1B2ThenType(bool fShiftClick)
    {
        // A click in b1, which selects nothing but puts the insertion point there.
        Press(InCell(0, 1));
        Release(InCell(0, 1));
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblCurrentColumn(), 1);
        ASSERT_EQ(g_eng.doc.wSelection, 0);
        if (fShiftClick) {
            Press(InCell(1, 1), MK_SHIFT);
            Release(InCell(1, 1), MK_SHIFT);
        } else {
            ASSERT_EQ(TestSendCommand("SelectLineDown"), 0);
            Drain();
        }
        ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0) << "a cell selection";
        EXPECT_EQ(TblCurrentRow(), 1);
        EXPECT_EQ(TblCurrentColumn(), 1);
        Type("Z");
        EXPECT_EQ(TblCurrentRow(), 1);
        EXPECT_EQ(TblCurrentColumn(), 1);
        ExpectShownWithCells("a1||c1", "a2|Z|c2");
    }
};

TEST_F(CellShiftSelect, ShiftDownIntoTheNextRowThenTypingReplacesTheCells)
{
    SelectB1B2ThenType(false);
}

TEST_F(CellShiftSelect, AShiftClickInTheNextRowThenTypingReplacesTheCells)
{
    SelectB1B2ThenType(true);
}

// The table tools' split tools, switched on without a cell selection, split the cell a click
// lands in: the split-column tool at the click's place across the cell, the split-row tool into
// two rows.
TEST_F(CellDrag, TheSplitColumnToolCutsTheClickedCellWhereTheClickIs)
{
    CheckSplitColumnTool();
}

TEST_F(CellDrag, TheSplitColumnToolCutsTheClickedCellWhereTheClickIsInDraftView)
{
    ASSERT_EQ(TestSendCommand("ViewDraft"), 0);
    Drain();
    ASSERT_EQ(g_dsp.pView->wViewMode, kVwViewDraft);
    ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
    ASSERT_EQ(TestSendCommand("TabKey"), 0);
    m_ptB1 = Caret();
    ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
    m_ptA1 = Caret();
    CheckSplitColumnTool();
}

void CellDrag::CheckSplitColumnTool()
{
    ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
    const WORD wOld = g_fmtTbl.columnDefs[1].width;
    ASSERT_EQ(TestSendCommand("TableSplitColumnTool"), 0);
    ASSERT_EQ(g_bTblTools, kTblToolSplitColumn);
    Press(InCell(0, 1));
    Release(InCell(0, 1));
    g_bTblTools = 0;
    ASSERT_TRUE(TblInTable());
    (void)TblGotoCell(0, 0);
    EXPECT_EQ(g_fmt.cTableColumns, 4);
    EXPECT_EQ(CellText(0, 1), "b1");
    EXPECT_EQ(CellText(0, 2), "");
    EXPECT_EQ(CellText(0, 3), "c1");
    EXPECT_EQ(CellText(1, 3), "c2");
    // The cut stands where the click was, a little right of the text's start: well left of the
    // cell's middle, and the two columns share the old one's width.
    const WORD wLeft = g_fmtTbl.columnDefs[1].width, wRight = g_fmtTbl.columnDefs[2].width;
    EXPECT_EQ(wLeft + wRight, wOld);
    EXPECT_GT(wLeft, g_fmtTbl.columnDefs[1].gapLeft);
    EXPECT_LT(wLeft, wOld / 2);
    // The second row's cell spans both halves.
    bool fSpan = false;
    for (const TBLGRIDCELL& c : TblScanGrid())
        fSpan = fSpan || (c.wRow == 1 && c.wColumn == 1 && !c.fCovered && (c.bColSpan & 0x7F) == 2);
    EXPECT_TRUE(fSpan);
}

TEST_F(CellDrag, TheSplitRowToolGivesTheClickedCellARowBelowIt)
{
    ASSERT_EQ(TestSendCommand("TableSplitRowTool"), 0);
    ASSERT_EQ(g_bTblTools, kTblToolSplitRow);
    Press(InCell(0, 0));
    Release(InCell(0, 0));
    g_bTblTools = 0;
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(CellText(0, 0), "a1");
    EXPECT_EQ(CellText(1, 0), "");
    EXPECT_EQ(CellText(2, 0), "a2");
    EXPECT_EQ(CellText(0, 1), "b1");
    EXPECT_EQ(CellText(2, 1), "b2");
    WORD wLastRow = 0;
    for (const TBLGRIDCELL& c : TblScanGrid())
        wLastRow = std::max(wLastRow, c.wRow);
    EXPECT_EQ(wLastRow, 2);
}

}  // namespace
