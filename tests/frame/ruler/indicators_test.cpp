// indicators_test.cpp: the table's row and column indicators over a table fixture of three
// columns and three displayed rows: making and removing the pair, its layout, the hit areas of
// headers and borders, the cursors by zone, selecting, and the row border drag with the
// TableRowHeight it commits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdnumbers.h"
#include "core/settingreaders.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "engine/tokenparam.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/rowheight.h"
#include "frame/ctxseams.h"
#include "frame/doclayout.h"
#include "frame/docwndinfo.h"
#include "frame/dragseams.h"
#include "frame/ruler/indicators.h"
#include "frame/ruler/rulerfixture.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"
#include "tables/colname.h"
#include "tables/rowspanseams.h"
#include "tables/seams.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"
#include "support/tblrange.h"
#include "support/pixels.h"
#include "support/recordingviewops.h"

namespace {

// The commands a row border drag sent: "number cell cell".
std::vector<std::string> g_indicatorSent;

// Stands in for the real command handlers. It writes the command number, then for each parameter a
// space, the type letter and the value, so a row height of 1690 reads as the number followed by "
// I2 X1690". Returning 0 reports success to the dispatcher.
int IndicatorRecord(CQMToken* pToken)
{
    std::string str = std::to_string(pToken->m_wNumber);
    // Parameters are added in their order in the token, so the comparisons also catch swapped
    // ones.
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        str += " " + std::string(1, static_cast<char>(pToken->Param(i).dwType)) + std::to_string(pToken->ParamValue(i));
    g_indicatorSent.push_back(str);
    return 0;
}

// Three columns of 1300 units from 1200 (pixels 92, 192, 292, 392 at 13 units a pixel) and three
// rows of 1300, 1300 and 650 units from the page's top.
class IndicatorsTest : public RulerFixture {
protected:
    // Builds the table by hand in the global format and table state, without laying out a
    // document. Anything set here that the base fixture does not restore has to be undone in
    // TearDown.
    void SetUp() override
    {
        RulerFixture::SetUp();
        m_savedTbl = g_fmtTbl;
        g_indicatorSent.clear();
        // Clears the anchor, corner and cursor left by an earlier test; several tests read these
        // fields directly.
        g_frmRowColMouse = FRMROWCOLMOUSE{};
        // The hit functions report nothing while this bit is off, so every test that expects a
        // header needs it.
        g_eng.doc.bTableState |= kEngTableIn;
        g_fmt.cTableColumns = 3;
        for (int i = 0; i < 3; ++i)
            g_fmtTbl.columnDefs[static_cast<size_t>(i)].width = 1300;
        g_tblRowSpans = TBLROWSPANS{};
        g_tblRowSpans.cRows = 3;
        // Each entry holds the row's index, its top and its height in units. At 13 units a pixel
        // the rows cover pixels 0 to 99, 100 to 199 and 200 to 249 below the column strip.
        g_tblRowSpans.rows[0] = {0, 0, 1300};
        g_tblRowSpans.rows[1] = {1, 1300, 1300};
        g_tblRowSpans.rows[2] = {2, 2600, 650};
        // The least row height: a line of 200 with 50 leading.
        g_fmtTbl.rowOffset = 0;
        // Together these give a least row height of 250 units, the value the row border drag falls
        // back to.
        g_fmt.settings.wLineHeight = 200;
        g_fmt.settings.wLeading = 50;
    }
    void TearDown() override
    {
        // The strips go first, while the window and table state they use is still in place; the
        // base fixture goes last.
        FrmHideRowColIndicators();
        g_fmtTbl = m_savedTbl;
        g_tblRowSpans = TBLROWSPANS{};
        g_tblSeams = TBLSEAMS{};
        // The failure switch is global. Left on, it would keep later tests from making their
        // strips.
        g_fOftDisplayFontFails = false;
        RulerFixture::TearDown();
    }
    // Lays the strips out along the top and left of the frame below a 40-pixel band.
    void Place()
    {
        // The area starts at 40 and not at 0, so a mix-up of strip and frame coordinates shows up
        // in the tests that read pixels from the frame.
        RECT rcArea{0, 40, 700, 300};
        FrmMoveRowColIndicators(m_hFrame, FALSE, &rcArea);
    }
    // Read from the window record at each call, so the result turns null once the pair is hidden.
    // A copy kept by a test would not.
    HWND Rows() const { return m_info.rowIndicator; }
    HWND Cols() const { return m_info.columnIndicator; }
    // The strip sizes depend on the header font, so the tests build their coordinates from them.
    // They are valid only while the indicators are shown.
    static int Cx() { return g_frmRowColRes.cxRowStrip; }
    static int Cy() { return g_frmRowColRes.cyColumnStrip; }
    FMTTABLESTATE m_savedTbl{};
};

// The window count governs the shared resources: it goes to 2 as the pair is made, and the font is
// released when it falls back to 0.
TEST_F(IndicatorsTest, ShowingMakesThePairAndHidingRemovesItWithItsResources)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    ASSERT_NE(Rows(), nullptr);
    ASSERT_NE(Cols(), nullptr);
    char szClass[32] = {};
    GetClassNameA(Cols(), szClass, sizeof szClass);
    EXPECT_STREQ(szClass, kRowColClass);
    EXPECT_EQ(GetDlgCtrlID(Rows()), kRowColId);
    EXPECT_EQ(kRowColId, 0x10CF);
    // The class takes double clicks, shows the arrow and paints the window colour.
    WNDCLASSA wc{};
    // The class is looked up after the windows exist, since making the first of them is what must
    // have registered it.
    ASSERT_TRUE(GetClassInfoA(nullptr, kRowColClass, &wc));
    EXPECT_EQ(wc.style & CS_DBLCLKS, UINT(CS_DBLCLKS));
    EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    // Windows takes a system colour as a class brush when it is given as its index plus 1.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
    EXPECT_EQ(GetParent(Rows()), m_hFrame);
    EXPECT_EQ(m_info.indicatorState, DWORD(kIndicatorsShown));
    EXPECT_TRUE(FrmIndicatorsShown(m_hFrame));
    EXPECT_TRUE(FrmIndicatorsAvailable());
    EXPECT_GT(Cy(), 4) << "the font's height and leading and 4";
    EXPECT_GT(Cx(), 0);
    EXPECT_EQ(g_frmRowColRes.cWindows, 2);
    FrmShowIndicators(m_hFrame, FALSE);
    EXPECT_EQ(m_info.indicatorState, DWORD(kIndicatorsNone));
    EXPECT_EQ(Rows(), nullptr);
    EXPECT_FALSE(FrmIndicatorsShown(m_hFrame));
    EXPECT_EQ(g_frmRowColRes.cWindows, 0);
    EXPECT_EQ(g_frmRowColRes.hFont, nullptr) << "the last window took the resources with it";
}

// Failure must leave no half-made state: neither window, no state flag and a window count of 0, so
// that a later attempt starts from nothing.
TEST_F(IndicatorsTest, WithoutTheHeaderFontNothingIsMade)
{
    g_fOftDisplayFontFails = true;
    EXPECT_FALSE(FrmShowRowColIndicators(nullptr, m_hFrame));
    EXPECT_EQ(Rows(), nullptr);
    EXPECT_EQ(Cols(), nullptr);
    EXPECT_EQ(m_info.indicatorState, DWORD(kIndicatorsNone));
    EXPECT_EQ(g_frmRowColRes.cWindows, 0);
}

// The two strips overlap in the corner: the row strip runs the full height and the column strip
// the full width. The area passed in is also an output and comes back reduced by both strips,
// leaving the room for the document.
TEST_F(IndicatorsTest, TheStripsTakeTheirRoomOffTheAreasTopLeftCorner)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    RECT rcArea{10, 20, 500, 280};
    RECT rcRows{}, rcCols{};
    FrmRowColIndicatorRects(m_hFrame, &rcRows, &rcCols, &rcArea);
    EXPECT_EQ(rcRows.left, 10);
    EXPECT_EQ(rcRows.top, 20);
    EXPECT_EQ(rcRows.right, 10 + Cx());
    EXPECT_EQ(rcRows.bottom, 280);
    EXPECT_EQ(rcCols.left, 10);
    EXPECT_EQ(rcCols.right, 500);
    EXPECT_EQ(rcCols.bottom, 20 + Cy());
    EXPECT_EQ(rcArea.left, 10 + Cx());
    EXPECT_EQ(rcArea.top, 20 + Cy());
    // Without an area: where the windows are.
    rcArea = RECT{0, 40, 600, 300};
    FrmMoveRowColIndicators(m_hFrame, FALSE, &rcArea);
    // A null area asks for the present places, so the answer depends on the move just made: top 40
    // and right edge 600.
    FrmRowColIndicatorRects(m_hFrame, &rcRows, &rcCols, nullptr);
    EXPECT_EQ(rcCols.top, 40);
    EXPECT_EQ(rcCols.right, 600);
    EXPECT_EQ(rcRows.right, Cx());
}

// The column strip's border zone is a column's first two pixels and its last one. Each border
// pixel is reported for the column it lies in, so x0 + 99 belongs to column 0 and x0 + 100 to
// column 1.
TEST_F(IndicatorsTest, ColumnHitAreas)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    // The table starts at 1200 units, which is 92 whole pixels, and the strip's x also includes
    // the corner's width.
    const int x0 = Cx() + 92;   // the table's left edge
    const struct {
        const char* name;
        int x;
        int nHit;
        int nColumn;
    } rows[] = {
        {"the corner", Cx() - 1, kRowColHitCorner, -1},
        {"a column's first pixel", x0, kRowColHitColumnBorder, 0},
        {"its second", x0 + 1, kRowColHitColumnBorder, 0},
        {"its third selects", x0 + 2, kRowColHitColumn, 0},
        {"its last pixel", x0 + 99, kRowColHitColumnBorder, 0},
        {"the next column's first", x0 + 100, kRowColHitColumnBorder, 1},
        {"the middle of the last", x0 + 250, kRowColHitColumn, 2},
        {"right of the table", x0 + 320, kRowColHitNone, -1},
        {"left of the table", Cx() + 10, kRowColHitNone, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // 99 is no possible answer, so a hit function that forgets to write -1 is caught.
        int n = 99;
        EXPECT_EQ(FrmColIndicatorHit(row.x, 3, &n), row.nHit);
        EXPECT_EQ(n, row.nColumn);
    }
    // Not set again here; SetUp turns the bit on for each test.
    g_eng.doc.bTableState &= static_cast<BYTE>(~kEngTableIn);
    int n = 99;
    EXPECT_EQ(FrmColIndicatorHit(x0 + 50, 3, &n), kRowColHitNone) << "no current table";
    EXPECT_EQ(n, -1);
}

// Rows treat a border differently from columns. The first two pixels below a border still belong
// to the row above, so y0 + 100 and y0 + 101 give row 0 and only y0 + 102 selects row 1. The
// table's top edge has no row above it and is therefore no border.
TEST_F(IndicatorsTest, RowHitAreas)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    const int y0 = Cy();   // the first row's top
    const struct {
        const char* name;
        int y;
        int nHit;
        int nRow;
    } rows[] = {
        {"the corner", y0 - 1, kRowColHitCorner, -1},
        {"the first row's top is no border", y0, kRowColHitRow, 0},
        {"its second pixel neither", y0 + 1, kRowColHitRow, 0},
        {"its last pixel", y0 + 99, kRowColHitRowBorder, 0},
        {"the next row's first pixel belongs to the row above", y0 + 100, kRowColHitRowBorder, 0},
        {"and its second", y0 + 101, kRowColHitRowBorder, 0},
        {"its third selects", y0 + 102, kRowColHitRow, 1},
        {"the last row", y0 + 220, kRowColHitRow, 2},
        {"below the table", y0 + 260, kRowColHitNone, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int n = 99;
        // The x of 3 only has to lie within the strip; the row is found from y alone in these
        // cases.
        EXPECT_EQ(FrmRowIndicatorHit(3, row.y, &n), row.nHit);
        EXPECT_EQ(n, row.nRow);
    }
}

// The zones are those of the hit tests, reached here through real mouse messages to the strips.
TEST_F(IndicatorsTest, TheCursorFollowsTheZoneUnderThePointer)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    const int x0 = Cx() + 92;
    const struct {
        const char* name;
        bool bColumnStrip;
        int x, y;
        int nCursor;
    } rows[] = {
        {"a column border", true, x0 + 1, 3, 16},  {"a column", true, x0 + 40, 3, 28},
        {"the corner in a table", true, 2, 3, 29}, {"a row border", false, 3, Cy() + 99, 7},
        {"a row", false, 3, Cy() + 40, 27},        {"right of the table", true, x0 + 330, 3, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No button is held, so the move may only choose a cursor and must not start a selection
        // or a drag.
        SendMessageA(row.bColumnStrip ? Cols() : Rows(), WM_MOUSEMOVE, 0, MAKELPARAM(row.x, row.y));
        EXPECT_EQ(g_frmRowColMouse.nCursor, row.nCursor);
    }
}

// Column 1 covers offsets 100 to 199 from the table's left edge, so the press at 140 lands in it
// and a move to 250 reaches column 2. The selection command is sent once at the press; the move
// only extends.
TEST_F(IndicatorsTest, APressOnAHeaderSelectsAndOnTheCornerSelectsTheTable)
{
    // Routes the selection command to the recorder, so the test sees what is sent without a real
    // table selection.
    const CTokTestHandler selectOn(kCmdTableSelectOn, CMDENTRY{IndicatorRecord, 0, 0, nullptr, 0});
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    SendMessageA(Cols(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Cx() + 92 + 140, 3));
    EXPECT_EQ(g_indicatorSent, (std::vector<std::string>{std::to_string(kCmdTableSelectOn) + " I3"}))
        << "column selection mode";
    g_indicatorSent.clear();
    EXPECT_EQ(g_frmRowColMouse.nAnchor, 1);
    EXPECT_FALSE(g_frmRowColMouse.fCorner);
    // Dragging across the headers takes the capture and moves the anchor.
    SendMessageA(Cols(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Cx() + 92 + 250, 3));
    EXPECT_EQ(GetCapture(), Cols());
    EXPECT_EQ(g_frmRowColMouse.nAnchor, 2);
    SendMessageA(Cols(), WM_LBUTTONUP, 0, MAKELPARAM(Cx() + 92 + 250, 3));
    EXPECT_NE(GetCapture(), Cols());
    EXPECT_TRUE(g_indicatorSent.empty()) << "extending stays in the selection mode";
    // The strip's height is more than 4 pixels, so y = 2 in the row strip lies in the corner above
    // the first row.
    SendMessageA(Rows(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 2));
    EXPECT_TRUE(g_frmRowColMouse.fCorner);
    EXPECT_EQ(g_indicatorSent, (std::vector<std::string>{std::to_string(kCmdTableSelectOn) + " I5"}))
        << "the whole table";
    SendMessageA(Rows(), WM_LBUTTONUP, 0, MAKELPARAM(3, 2));
}

// A column selection dragged to the strip's ends scrolls the view 200 units: right within 12
// pixels of the strip's right end, left over the corner (left of the document area); in between
// nothing scrolls. Each scroll posts a move to the strip, so the selection keeps growing.
TEST_F(IndicatorsTest, AColumnSelectionDraggedToTheStripsEndScrollsTheView)
{
    const CTokTestHandler selectOn(kCmdTableSelectOn, CMDENTRY{IndicatorRecord, 0, 0, nullptr, 0});
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    RecVopReset();
    // Scroll requests go to a recording table, so the test can compare the calls and their
    // distances. The view itself does not move, which keeps the columns in place between cases.
    m_view.ops = RecVopTable();
    // Starts the view away from its left end, so there is room for a scroll of 200 to the left.
    m_view.lLeftPos = 1000;
    m_view.lVisibleWidth = 5000;
    RECT rc{};
    GetClientRect(Cols(), &rc);
    // The press starts the column selection; every move below continues it with the button held.
    SendMessageA(Cols(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Cx() + 92 + 140, 3));
    const struct {
        const char* name;
        int x;
        std::vector<std::string> log;
    } rows[] = {
        {"over the headers: no scroll", Cx() + 92 + 250, {}},
        {"within 12 pixels of the right end: right", int(rc.right) - 5, {"ScrollView(view, 200, 0)"}},
        {"13 pixels from the right end: no scroll", int(rc.right) - 13, {}},
        {"over the corner: left", Cx() - 2, {"ScrollView(view, -200, 0)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MSG msg{};
        // Removes moves left from the press or the case before. Otherwise the check for a posted
        // move could find an old one.
        while (PeekMessageA(&msg, Cols(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        }
        SendMessageA(Cols(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(row.x, 3));
        EXPECT_EQ(RecVopTakeOf({"ScrollView"}), row.log);
        // Looks without removing, because the case needs only to know that a move is waiting. The
        // next round clears it.
        EXPECT_EQ(PeekMessageA(&msg, Cols(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE) != FALSE, !row.log.empty())
            << "a move is posted after a scroll";
    }
    SendMessageA(Cols(), WM_LBUTTONUP, 0, MAKELPARAM(Cx() + 92 + 250, 3));
    MSG msg{};
    // Takes out the last posted move, so that it is not handled after the recording table is gone.
    while (PeekMessageA(&msg, Cols(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
    // Detaches the recording table from the view before the recorder is reset and the fixture
    // taken down.
    m_view.ops = nullptr;
    RecVopReset();
}

// Shift changes the press only when cells are already selected. The first press then moves the
// anchor to column 2 and sends no command. After the selection is cleared, the same press sends
// one, as if Shift were up.
TEST_F(IndicatorsTest, ShiftOnAHeaderExtendsAnExistingCellSelectionInsteadOfReplacingIt)
{
    const CTokTestHandler selectOn(kCmdTableSelectOn, CMDENTRY{IndicatorRecord, 0, 0, nullptr, 0});
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    SetTableCellRange(TRUE, TBLCELLRANGE{0, 0, 0, 0, 3, 3});
    SendMessageA(Cols(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(Cx() + 92 + 250, 3));
    EXPECT_TRUE(g_indicatorSent.empty()) << "no new selection";
    EXPECT_EQ(g_frmRowColMouse.nAnchor, 2);
    SendMessageA(Cols(), WM_LBUTTONUP, 0, MAKELPARAM(Cx() + 92 + 250, 3));
    // The second half needs the state without any cell selection, the only thing that differs
    // between the two presses.
    SetTableCellRange(FALSE);
    SendMessageA(Cols(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(Cx() + 92 + 250, 3));
    EXPECT_EQ(g_indicatorSent.size(), 1u) << "without a cell selection Shift selects as a plain press";
}

// A header is pressed only when the range covers all rows. The first range takes column 1 in rows
// 0 to 2 of three; the second stops at row 1, and the same header is plain again.
TEST_F(IndicatorsTest, AColumnSelectedInEveryRowIsPaintedPressed)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    SetTableCellRange(TRUE, TBLCELLRANGE{1, 1, 0, 2, 3, 3});
    // Paints at once. An invalidation alone would leave the old pixels for the checks below.
    RedrawWindow(Cols(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    cairo_surface_t* pSurface = WndGetSurface(m_hFrame);
    // The strip draws into its frame's surface, so a strip point has to be mapped to the frame
    // before its pixel is read.
    const auto at = [&](int x) {
        POINT pt{x, 2};
        MapWindowPoints(Cols(), m_hFrame, &pt, 1);
        return PixAt(pSurface, pt.x, pt.y);
    };
    const int x0 = Cx() + 92;
    // Four pixels into the header is past its edge line, so the sample reads the fill and not the
    // highlight.
    EXPECT_EQ(at(x0 + 100 + 4), COLORREF(GetSysColor(COLOR_BTNSHADOW))) << "the selected column";
    EXPECT_EQ(at(x0 + 4), COLORREF(GetSysColor(COLOR_BTNFACE))) << "a plain column";
    // A range that leaves out a row selects no column.
    SetTableCellRange(TRUE, TBLCELLRANGE{1, 1, 0, 1, 3, 3});
    RedrawWindow(Cols(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    EXPECT_EQ(at(x0 + 100 + 4), COLORREF(GetSysColor(COLOR_BTNFACE)));
}

// A header cell's look by its state, read at its fill, its top and left lines and its bottom and
// right lines; the corner box raised and pressed.
TEST_F(IndicatorsTest, HeaderCellsAndTheCornerShowTheirStateInTheirFillAndEdges)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE), crShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT), crBlack = RGB(0, 0, 0);
    // The bitmap holds red in the high byte and a COLORREF holds it in the low one. Without the
    // swap, comparisons with system colours would fail for any colour that is not grey.
    const auto rgb = [](uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); };
    const struct {
        const char* name;
        int nState;
        COLORREF crFill, crTopLeft, crBottomRight;
    } cases[] = {
        {"selected", kRowColCellSelected, crShadow, crBlack, crLight},
        {"current", kRowColCellCurrent, crFace, crBlack, crLight},
        {"current and selected", kRowColCellCurrentSelected, crShadow, crLight, crLight},
        {"plain", kRowColCellPlain, crFace, crLight, crShadow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibDc dc(80, 30);
        // A colour that none of the states use, so a pixel the drawing did not touch can be
        // recognised.
        dc.Fill(0x123456);
        // The empty name keeps text out of the cell, so its middle shows the plain fill. The cell
        // starts at 10 to leave bitmap free on both sides.
        FrmDrawHeaderCell(dc.hdc, RECT{10, 0, 60, 20}, "", c.nState);
        // GDI may hold drawing back in a batch, so it is flushed before the bitmap's memory is
        // read directly.
        GdiFlush();
        EXPECT_EQ(rgb(dc.At(30, 10)), c.crFill);
        EXPECT_EQ(rgb(dc.At(30, 0)), c.crTopLeft) << "top";
        EXPECT_EQ(rgb(dc.At(10, 10)), c.crTopLeft) << "left";
        EXPECT_EQ(rgb(dc.At(30, 19)), c.crBottomRight) << "bottom";
        // The rectangle's right and bottom are exclusive: with a right of 60 the last drawn column
        // is 59, and 60 must still show the background.
        EXPECT_EQ(rgb(dc.At(59, 10)), c.crBottomRight) << "right";
        EXPECT_EQ(rgb(dc.At(60, 10)), RGB(0x12, 0x34, 0x56)) << "nothing outside the cell";
    }
    for (const BOOL fPressed : {FALSE, TRUE}) {
        SCOPED_TRACE(fPressed ? "pressed corner" : "raised corner");
        DibDc dc(40, 30);
        FrmDrawCornerBox(dc.hdc, RECT{0, 0, 30, 20}, fPressed);
        GdiFlush();
        EXPECT_EQ(rgb(dc.At(15, 10)), fPressed ? crShadow : crFace);
        EXPECT_EQ(rgb(dc.At(0, 10)), fPressed ? crBlack : crLight);
        EXPECT_EQ(rgb(dc.At(29, 10)), fPressed ? crBlack : crShadow);
    }
}

// The column strip shows the insertion point's column as current (its header's top line black),
// ends in a shadow line along its bottom past the last column and has the corner box at its left,
// pressed while the whole table is selected; the row strip shows the current row the same way.
TEST_F(IndicatorsTest, TheStripsShowTheCurrentColumnAndRowAndTheCorner)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    const WORD wSavedSelection = g_eng.doc.wSelection;
    g_fmt.iCellColumn = 1;
    g_fmt.iCellRow = 2;
    // Clears the cell range, so the black edges found below come from the current column and row
    // and not from a selection.
    SetTableCellRange(FALSE, TBLCELLRANGE{});
    // Each strip painted as its window paints it, into a bitmap of the strip's size.
    const auto at = [&](HWND h, int x, int y) {
        RECT rcStrip{};
        GetClientRect(h, &rcStrip);
        DibDc dc(rcStrip.right, rcStrip.bottom);
        if (h == Cols())
            FrmPaintColIndicator(dc.hdc, m_hFrame);
        else
            FrmPaintRowIndicator(dc.hdc, m_hFrame);
        GdiFlush();
        const uint32_t v = dc.At(x, y);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    };
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW), crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int x0 = Cx() + 92;   // column A's header starts here, B's 100 pixels on
    // Offset 120 lies in the second column, index 1, which starts 100 pixels into the table. At y
    // = 0 the sample is the header's top line, black only for a current or selected column.
    EXPECT_EQ(at(Cols(), x0 + 100 + 20, 0), RGB(0, 0, 0)) << "column B, where the insertion point is";
    EXPECT_EQ(at(Cols(), x0 + 20, 0), crLight) << "column A, plain";
    RECT rc{};
    GetClientRect(Cols(), &rc);
    EXPECT_EQ(at(Cols(), rc.right - 2, rc.bottom - 1), crShadow) << "the strip's bottom line";
    EXPECT_EQ(at(Cols(), 0, Cy() / 2), crLight) << "the corner, raised";
    // Row 3's header: rows of 100, 100 and 50 pixels below the column strip.
    EXPECT_EQ(at(Rows(), 0, Cy() + 200 + 20), RGB(0, 0, 0)) << "row 3, where the insertion point is";
    EXPECT_EQ(at(Rows(), 20, Cy() + 200), RGB(0, 0, 0));
    EXPECT_EQ(at(Rows(), 0, Cy() + 20), crLight) << "row 1, plain";

    // From here the corner has to turn from raised to pressed: a black edge and a fill in the
    // shadow colour.
    g_eng.doc.wSelection = kSelTable;
    EXPECT_EQ(at(Cols(), 0, Cy() / 2), RGB(0, 0, 0)) << "the whole table selected: the corner pressed";
    EXPECT_EQ(at(Cols(), Cx() / 2, Cy() / 2), crShadow);
    g_eng.doc.wSelection = wSavedSelection;
    // -1 means that no cell is current, which the later tests expect.
    g_fmt.iCellColumn = -1;
    g_fmt.iCellRow = -1;
}

// A window in the background (another document window is current) paints its strips as its
// own: the column strip with its bottom line, but no headers, since the table state is the
// current document's.
TEST_F(IndicatorsTest, TheStripsOfAWindowInTheBackgroundShowNoHeaders)
{
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    Place();
    g_fmt.iCellColumn = -1;   // no column current: every header plain
    DOCWNDINFO other{};
    // The other record needs a frame window of its own that is not the strips' frame; the pane
    // serves for that.
    other.frameWnd = m_hPane;
    // Only the redraw below runs with the other window current. The fixture's record is put back
    // straight after it, since the other one is a local object.
    FrmSetCurDocWndInfo(&other);
    RedrawWindow(Cols(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    FrmSetCurDocWndInfo(&m_info);
    // Reads what the window painted by itself, unlike a direct call of the paint function, so the
    // choice of strip made in the paint message is tested too.
    const auto at = [&](int x, int y) {
        POINT pt{x, y};
        MapWindowPoints(Cols(), m_hFrame, &pt, 1);
        return PixAt(WndGetSurface(m_hFrame), pt.x, pt.y);
    };
    RECT rc{};
    GetClientRect(Cols(), &rc);
    EXPECT_EQ(at(rc.right - 2, rc.bottom - 1), COLORREF(GetSysColor(COLOR_BTNSHADOW))) << "painted as the column strip";
    // A plain header would have its highlight line at y = 0. The bare face colour there shows that
    // none was drawn.
    EXPECT_EQ(at(Cx() + 92 + 20, 0), COLORREF(GetSysColor(COLOR_BTNFACE))) << "no header for column A";
    // Current again, the window shows its headers.
    RedrawWindow(Cols(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    EXPECT_EQ(at(Cx() + 92 + 20, 0), COLORREF(GetSysColor(COLOR_BTNHIGHLIGHT))) << "column A's header";
}

// The height sent is the distance from the row's own top to the release, at 13 units a pixel. The
// second row starts at 100, so a release at 150 gives 50 * 13 = 650. A release at 60 is above that
// top, and the least height of 200 + 50 = 250 is sent instead.
TEST_F(IndicatorsTest, ARowBorderDragCommitsTheNewHeightAtLeastTheLeastRowHeight)
{
    const CTokTestHandler height(kCmdTableRowHeight, CMDENTRY{IndicatorRecord, 0, 0, nullptr, 0});
    const CTokTestHandler format(kCmdTableFormat, CMDENTRY{IndicatorRecord, 0, 0, nullptr, 0});
    ASSERT_TRUE(FrmShowRowColIndicators(nullptr, m_hFrame));
    const struct {
        const char* name;
        int yPress;     // on a row's bottom border
        int yRelease;
        LONG lWant;
    } rows[] = {
        {"the first row made taller", Cy() + 99, Cy() + 130, 130 * 13},
        {"the second row made shorter", Cy() + 199, Cy() + 150, 50 * 13},
        {"dragged above the row's top the least height is sent", Cy() + 199, Cy() + 60, 250},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_indicatorSent.clear();
        // The press lands on the last pixel of a row, which counts as its bottom border, so it
        // starts a drag and not a row selection.
        SendMessageA(Rows(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, row.yPress));
        EXPECT_EQ(GetCapture(), Rows()) << "the press started the drag";
        SendMessageA(Rows(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, row.yRelease));
        SendMessageA(Rows(), WM_LBUTTONUP, 0, MAKELPARAM(3, row.yRelease));
        EXPECT_NE(GetCapture(), Rows());
        // The order matters to the comparison: first the height, then the table format without
        // parameters. The table itself stays unchanged, as both handlers only record, so every
        // case starts from the same rows.
        EXPECT_EQ(g_indicatorSent,
                  (std::vector<std::string>{std::to_string(kCmdTableRowHeight) + " I2 X" + std::to_string(row.lWant),
                                            std::to_string(kCmdTableFormat)}));
    }
}

// The letters work like digits without a zero, so after Z comes AA and not BA. There are 26 names
// of one letter and 676 of two, which makes 701 the last two-letter name, ZZ, and 702 the first of
// three letters.
TEST(TableColumnNameTest, LettersCountWithoutAZero)
{
    const struct {
        int nColumn;
        const char* pszWant;
    } rows[] = {{0, "A"}, {2, "C"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"},
                {-1, ""}};
    for (const auto& row : rows) {
        // The buffer starts with a character that is no valid name, so the empty result for -1
        // proves that the function wrote a terminator.
        char sz[8] = {'?'};
        TblColumnName(row.nColumn, sz, sizeof sz);
        EXPECT_STREQ(sz, row.pszWant) << row.nColumn;
    }
    // Two bytes hold one letter and the terminator, so AA is cut to A and the string still ends
    // properly.
    char szShort[2] = {};
    TblColumnName(26, szShort, sizeof szShort);
    EXPECT_STREQ(szShort, "A") << "cut to the buffer";
}

}  // namespace

namespace {

// The command shows the indicators when they are hidden and hides them when shown, and keeps
// the choice in the table settings.
TEST_F(IndicatorsTest, TheIndicatorsCommandTogglesThePairAndKeepsTheChoice)
{
    // The choice is kept in global settings that outlive the test, so the old value is saved here
    // and put back at the end.
    const DWORD fSaved = g_appTableSettings.fIndicators;
    // The command toggles, so the two calls below mean show and then hide only if the pair is
    // hidden at the start.
    ASSERT_FALSE(FrmIndicatorsShown(m_hFrame));
    CQMToken show(kCmdTableRowColIndicators);
    EXPECT_EQ(TableRowColIndicators(&show), 0);
    EXPECT_TRUE(FrmIndicatorsShown(m_hFrame));
    EXPECT_EQ(g_appTableSettings.fIndicators, 1u);
    CQMToken hide(kCmdTableRowColIndicators);
    EXPECT_EQ(TableRowColIndicators(&hide), 0);
    EXPECT_FALSE(FrmIndicatorsShown(m_hFrame));
    EXPECT_EQ(g_appTableSettings.fIndicators, 0u);
    g_appTableSettings.fIndicators = fSaved;
}

}  // namespace
