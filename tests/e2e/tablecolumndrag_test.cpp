// tablecolumndrag_test.cpp: a table's column widths changed with the pointer in the started
// program, by the column boundary's marker on the ruler and by the vertical cell line in the
// document window (with a ruler and without one): the boundary moves by the drag, the insertion
// point stays in the cell it was in (the press on a cell line puts it there), and what is typed
// next goes there.
#include "frame/docframefixture.h"

#include "core/envsettings.h"
#include "core/idlejobs.h"
#include "core/senders.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "platform/win/caret.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "support/celltext.h"
#include "support/namedcommands.h"
#include "tables/tblnav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// A maximised document with one-inch side margins and a table of three columns and two rows
// typed a1 b1 c1 / a2 b2 c2, the insertion point in b2.
class TableColumnDrag : public DocFrameFixture {
protected:
    // Whether new documents show their ruler (the user's setting).
    virtual bool WithRuler() const { return true; }
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        PlatClockDrive(5'000'000);
        m_fRulerOnNew = g_appEnvSettings.fRulerOnNew;
        g_appEnvSettings.fRulerOnNew = WithRuler() ? 1 : 0;
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        ASSERT_EQ(TestSendCommand("MarginLeft", {1200}), 0);
        ASSERT_EQ(TestSendCommand("MarginRight", {1200}), 0);
        ASSERT_EQ(TestTypeText("Table:|"), 0);
        ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
        const char* cells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
        for (int i = 0; i < 6; ++i) {
            if (i > 0) {
                ASSERT_EQ(TestSendCommand("TabKey"), 0);
            }
            ASSERT_EQ(TestTypeText(cells[i]), 0);
        }
        ASSERT_EQ(TestSendCommand("PosTableBeg"), 0);
        ASSERT_EQ(TestSendCommand("PosTableCellDown"), 0);
        ASSERT_EQ(TestSendCommand("PosTableCellNext"), 0);
        Idle();
        ASSERT_EQ(TblCurrentRow(), 1);
        ASSERT_EQ(TblCurrentColumn(), 1);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_pView = pInfo->view;
        m_hView = pInfo->view->hWnd;
        if (!WithRuler()) {
            ASSERT_EQ(pInfo->rulerFrame, nullptr) << "the window has no ruler";
            return;
        }
        ASSERT_NE(pInfo->rulerFrame, nullptr);
        m_pRuler = FrmRulerFrameInfo(pInfo->rulerFrame);
        ASSERT_NE(m_pRuler->hScale, nullptr);
    }
    void TearDown() override
    {
        InputMouseButton(VK_LBUTTON, false);
        Drain();
        if (GetCapture() != nullptr)
            ReleaseCapture();
        InputResetKeyboard();
        g_appEnvSettings.fRulerOnNew = m_fRulerOnNew;
        DocFrameFixture::TearDown();
        PlatClockRelease();
    }
    void Idle()
    {
        Drain();
        for (int n = kEngIdleJobFirst; n <= kEngIdleJobLast; ++n)
            (void)AppIdleStep(n);
        Drain();
    }
    // The first column boundary (between the first and second columns): as the ruler shows it,
    // or -1 when it shows none; without a ruler where the table's columns put it.
    LONG FirstBoundary() const
    {
        if (m_pRuler == nullptr)
            return FmtTableLeftEdge() + LONG(g_fmtTbl.columnDefs[0].width);
        for (const RULERMARKER* p = FrmRulerScaleInfo(m_pRuler->hScale)->pMarkers; p != nullptr; p = p->pNext)
            if (p->nKind == kRulerKindColumnBoundary)
                return p->lPos;
        return -1;
    }
    // The document window's column that shows a document position across.
    LONG ColumnOf(LONG lPos) const
    {
        const LONG rH = m_pView->scaleH.wDen != 0 ? m_pView->scaleH.wDen : 1;
        return (m_pView->draw.pageLeft - m_pView->lLeftPos + lPos + rH / 2) / rH;
    }
    static void PointAt(HWND h, LONG x, LONG y)
    {
        POINT pt{x, y};
        ClientToScreen(h, &pt);
        InputMouseMove(pt.x, pt.y);
        Drain();
    }
    // A drag in window h from (x, y) across by dx pixels in steps of 4, the press held past the
    // double-click time first (a drag, not a click).
    void Drag(HWND h, LONG x, LONG y, LONG dx)
    {
        PointAt(h, x, y);
        InputMouseButton(VK_LBUTTON, true);
        Drain();
        PlatClockAdvance(GetDoubleClickTime() + 1);
        Drain();
        const LONG n = std::labs(dx) / 4 + 1;
        for (LONG i = 1; i <= n; ++i)
            PointAt(h, x + dx * i / n, y);
        InputMouseButton(VK_LBUTTON, false);
        Idle();
    }
    // The characters typed into the window as the keyboard types them.
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            SendMessageA(m_hView, WM_CHAR, WPARAM(BYTE(*p)), 1);
            (void)VwFlushTypedChars();
        }
        Idle();
    }
    // After a drag of the first boundary by about 600 units: the first column is that much wider
    // and the second that much narrower, the ruler shows the boundary there, the insertion point
    // is still in row 2's cell wColumn, and "X" typed goes there (pszCell: that cell's text then)
    // and nowhere else.
    void ExpectMovedAndTypingIn(WORD wColumn, const char* pszCell, LONG lBoundaryBefore, LONG lFirstBefore,
                                LONG lSecondBefore)
    {
        EXPECT_NEAR(FirstBoundary(), lBoundaryBefore + 600, 100) << "the boundary moved (as the ruler shows it)";
        EXPECT_NEAR(LONG(g_fmtTbl.columnDefs[0].width), lFirstBefore + 600, 100) << "the first column widened";
        EXPECT_NEAR(LONG(g_fmtTbl.columnDefs[1].width), lSecondBefore - 600, 100) << "the second gave the room";
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 1) << "the insertion point stays in its cell";
        EXPECT_EQ(TblCurrentColumn(), wColumn);
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "nothing selected";
        Type("X");
        EXPECT_EQ(TestCellText(1, wColumn), pszCell);
        EXPECT_EQ(TestCellText(1, 2), "c2") << "the last cell keeps its text";
        EXPECT_EQ(TestCellText(0, 0), "a1");
    }

    // The line between a2 and b2 pressed on b2's first line and dragged about 600 units right.
    void CheckCellLineDrag()
    {
        const LONG lBoundary = FirstBoundary();
        ASSERT_GT(lBoundary, 0);
        const LONG lFirst = g_fmtTbl.columnDefs[0].width, lSecond = g_fmtTbl.columnDefs[1].width;
        POINT ptCaret{};
        Drain();
        GetCaretPos(&ptCaret);
        const LONG x = ColumnOf(lBoundary), y = ptCaret.y + 6;
        ASSERT_LT(x, ptCaret.x) << "the boundary lies left of b2's text";
        // Moved over the line first, as the user's pointer comes to it.
        PointAt(m_hView, x - 20, y);
        PointAt(m_hView, x, y);
        const LONG rH = m_pView->scaleH.wDen != 0 ? m_pView->scaleH.wDen : 1;
        Drag(m_hView, x, y, 600 / rH);
        // The press on the line put the insertion point there, at the end of a2.
        ExpectMovedAndTypingIn(0, "a2X", lBoundary, lFirst, lSecond);
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    VIEWSTATE* m_pView = nullptr;
    FRMRULERFRAME* m_pRuler = nullptr;
    DWORD m_fRulerOnNew = 1;
};

// The boundary's marker dragged on the ruler. The press is held past the double-click time, so
// the preview's pause comes while the click is still undecided: that pause only redraws, and its
// redraw laid out ahead from the insertion point and left it in the table's last cell.
TEST_F(TableColumnDrag, ABoundaryDraggedOnTheRulerMovesItAndTypingStaysInTheCell)
{
    const LONG lBoundary = FirstBoundary();
    ASSERT_GT(lBoundary, 0) << "the ruler shows the table's boundaries";
    const LONG lFirst = g_fmtTbl.columnDefs[0].width, lSecond = g_fmtTbl.columnDefs[1].width;
    Drag(m_pRuler->hScale, FrmUnitsToPixelsX(lBoundary) + 1, 2, FrmUnitsToPixelsX(600));
    // At the start of b2, where PosTableCellNext put the insertion point.
    ExpectMovedAndTypingIn(1, "Xb2", lBoundary, lFirst, lSecond);
}

// The vertical line between a2 and b2 dragged in the document window: the same change as the
// ruler's, with a ruler and without one.
TEST_F(TableColumnDrag, ACellLineDraggedInTheDocumentMovesTheBoundary)
{
    CheckCellLineDrag();
}

class TableColumnDragNoRuler : public TableColumnDrag {
protected:
    bool WithRuler() const override { return false; }
};

TEST_F(TableColumnDragNoRuler, ACellLineDraggedInTheDocumentMovesTheBoundary)
{
    CheckCellLineDrag();
}

}  // namespace
