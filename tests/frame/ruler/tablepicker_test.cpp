// tablepicker_test.cpp: the table size picker under a driven mouse: where it shows, the choice
// and caption under the pointer, its growth toward the pointer, the highlight taken away at the
// left edge, the table made at the release (or not), drag-to-create, and a capture taken away.
#include "frame/ruler/tablepicker.h"

#include "bars/gridmetrics.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/dlgsupport.h"
#include "support/pixels.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture writes 24 as the system menu height and the picker's cell comes out as half of it,
// 12 pixels. The least grid of 13 by 10 cells is therefore 13 * 12 + 1 = 157 pixels wide and 10 *
// 12 + 1 = 121 high, the extra pixel being the closing line, with the caption strip on top.
constexpr int kTpMenuHeight = 24;   // kCell = 12
constexpr int kCell = kTpMenuHeight / 2;

// Each token the picker sent, with its cells ("U3 U2") and origin; its number also goes into the
// stand-ins' record, so that tokens and stand-in calls are seen in one order.
struct TPSENT {
    WORD wNumber;
    // Each cell is its type character followed by its value, in the order the token carries them,
    // with one space between cells.
    std::string strCells;
    DWORD dwOrigin;
};
// Global because the dispatcher's handler is a plain function with no fixture to write to. SetUp
// empties it, and tests that loop over rows empty it again so that indexes start from 0 for each
// row.
std::vector<TPSENT> g_tpSent;

int TpRecord(CQMToken* pToken)
{
    std::string str;
    // The cell's type code is itself printable, so casting it to a character gives the letter: two
    // unsigned cells 3 and 2 become "U3 U2". The space goes before each cell but the first.
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        str += (i ? " " : "") + std::string(1, static_cast<char>(pToken->Param(i).dwType)) +
               std::to_string(pToken->ParamValue(i));
    g_tpSent.push_back({pToken->m_wNumber, str, pToken->m_dwOrigin});
    SeamRecorderAppend("token", pToken->m_wNumber);
    return 0;
}

// The order of the tokens and the table stand-ins, as "name:value".
std::vector<std::string> TpOrder()
{
    std::vector<std::string> out;
    for (const SEAMCALL& c : EngSeamCalls()) {
        const std::string strName = c.pszName;
        if (strName == "token")
            out.push_back(strName + ":" + std::to_string(c.lValue));
        else if (strName == "TblUpdatePropertyBarState")
            out.push_back(strName);
    }
    return out;
}

UINT g_cBarButtonUps = 0;

// Counts the button releases that reach the bar window and leaves the handling to the default
// procedure. The picker holds the capture during a drag, so a release arrives here because the
// picker passes it on.
LRESULT CALLBACK TpBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_LBUTTONUP)
        ++g_cBarButtonUps;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Gives each test a hidden picker owned by a visible popup bar, with known metrics, caption and
// button rectangle. The picker's state, the grid metrics, the hooks and the system parameters are
// process-wide, so SetUp resets or saves what the tests touch and TearDown puts it back.
class TablePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size field has to be filled in before the system call reads the structure. This copy
        // stays unchanged for TearDown; the altered menu height goes into a second copy.
        m_ncm.cbSize = sizeof m_ncm;
        ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m_ncm, &m_ncm, 0));
        NONCLIENTMETRICSA ncm = m_ncm;
        ncm.iMenuHeight = kTpMenuHeight;
        ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
        RESMODULE language{kWresModuleLanguage, {{kBarStrGridCaption, "Cancel"}}};
        ASSERT_TRUE(WresTestUseModules({language}, "picker-test.qrs"));
        // The metrics are kept once computed. Clearing them after the menu height and the caption
        // string are in place makes the next BarGridMetrics call measure again with both.
        g_barGrid = BARGRIDMETRICS{};
        g_frmTablePicker = FRMTABLEPICKER{};
        g_tpSent.clear();
        g_cBarButtonUps = 0;
        m_savedTable = g_appTableSettings;
        // The bar-state upkeep's first question, noted among the tokens: no document window.
        m_savedCurDocWnd = g_engHooks.pfnCurDocWnd;
        g_engHooks.pfnCurDocWnd = []() -> HWND {
            EngSeamRecord("TblUpdatePropertyBarState");
            return nullptr;
        };
        WNDCLASSA wc{};
        wc.lpfnWndProc = TpBarProc;
        wc.lpszClassName = "TablePickerTestBar";
        RegisterClassA(&wc);
        m_hBar = CreateWindowExA(0, "TablePickerTestBar", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 40, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hBar, nullptr);
        ASSERT_EQ(FrmCreateTablePicker(nullptr, m_hBar), 1);
        // Stands for the bar button's rectangle; its left and top, 100 and 200, are where the
        // picker is expected to appear.
        FrmSetTablePickerRect(RECT{100, 200, 130, 222});
        // The caption strip's height, which is also the y of the grid's top in the picker. It is
        // read from the metrics instead of being a constant, so it has to come after the reset
        // above.
        H = BarGridMetrics().cyText;
        // The recording handlers are owned by the fixture so that they stay in place for the whole
        // test, until TearDown clears the vector.
        for (WORD w : {kFrmCmdEventBeforeTable, kFrmCmdEventAfterTable, kCmdTableCreate, kCmdTableFormat,
                       kCmdTableTextBoxCreate})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, TpRecord));
        // Last, so that calls recorded while the window and picker were being made do not show up
        // in TpOrder.
        EngSeamCallsClear();
    }
    HWND (*m_savedCurDocWnd)() = nullptr;
    void TearDown() override
    {
        g_engHooks.pfnCurDocWnd = m_savedCurDocWnd;
        // A release destroys the picker and leaves the handle null, so a window is left here just
        // for tests that end without one.
        if (g_frmTablePicker.hWnd != nullptr)
            DestroyWindow(g_frmTablePicker.hWnd);
        ReleaseCapture();
        DestroyWindow(m_hBar);
        m_handlers.clear();
        g_appTableSettings = m_savedTable;
        g_eng.bBoxModeFlags = 0;
        // The saved metrics go back first and the computed grid is cleared after them, so that a
        // later user measures from the restored values and not from the 24-pixel menu.
        SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof m_ncm, &m_ncm, 0);
        g_barGrid = BARGRIDMETRICS{};
    }

    // Read from the global at each use, because the window is destroyed and made again within some
    // tests and a stored handle would go stale.
    static HWND Picker() { return g_frmTablePicker.hWnd; }
    // Each coordinate is cut to 16 bits so that a negative one does not spill into the other half:
    // -5 is packed as 0xFFFB and read back as -5 by GET_X_LPARAM. Coordinates have to stay within
    // the signed 16-bit range.
    static LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
    static void Press(int x, int y) { SendMessageA(Picker(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
    static void Move(int x, int y) { SendMessageA(Picker(), WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
    // The key state is 0 because the button is already up when this message arrives.
    static void Release(int x, int y) { SendMessageA(Picker(), WM_LBUTTONUP, 0, At(x, y)); }
    static SIZE PickerSize()
    {
        RECT rc{};
        GetWindowRect(Picker(), &rc);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }
    // A point inside cell (column, row), counted from 1.
    POINT Cell(int nColumn, int nRow) const { return POINT{(nColumn - 1) * kCell + kCell / 2, H + (nRow - 1) * kCell + kCell / 2}; }

    NONCLIENTMETRICSA m_ncm{};
    APPTABLESETTINGS m_savedTable{};
    HWND m_hBar = nullptr;
    int H = 0;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST_F(TablePickerTest, TheGridMetricsFollowTheMenuHeightAndTheCaption)
{
    const BARGRIDMETRICS& g = BarGridMetrics();
    EXPECT_EQ(g.cCell, kCell);
    EXPECT_STREQ(g.szCaption, "Cancel");
    EXPECT_EQ(g.cMinColumns, 13) << "a short caption fits above 13 columns";
    EXPECT_EQ(g.cMinRows, 10);
    EXPECT_EQ(g.cyPicker, g.cyText + 10 * kCell + 1);

    // A caption wider than 13 columns widens the grid by five columns at a time, to at most 32.
    struct Row {
        const char* name;
        int cch;
    };
    const Row rows[] = {{"a little wider", 16}, {"far wider, cut to 40 characters", 60}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RESMODULE language{kWresModuleLanguage, {{kBarStrGridCaption, std::string(size_t(r.cch), 'W')}}};
        ASSERT_TRUE(WresTestUseModules({language}, "picker-wide.qrs"));
        g_barGrid = BARGRIDMETRICS{};
        const BARGRIDMETRICS& w = BarGridMetrics();
        EXPECT_EQ(std::strlen(w.szCaption), size_t(std::min(r.cch, kBarGridCaptionChars)));
        // Makes sure the caption really is too wide for 13 columns; otherwise the loop below would
        // not run and the row would prove nothing about widening.
        ASSERT_GT(w.cxText, 13 * kCell + 1);
        // The least count of 13 + 5k (or 32) whose grid is wider than the caption.
        int cExpected = 13;
        // The counts tried are 13, 18, 23, 28 and 32, the last step being cut from 33. For a
        // caption 200 pixels wide, 13 columns give 157, which is too narrow, and 18 give 217,
        // which is enough.
        while (cExpected * kCell + 1 <= w.cxText && cExpected < 32)
            cExpected = std::min(cExpected + 5, 32);
        EXPECT_EQ(w.cMinColumns, cExpected);
        EXPECT_EQ(w.cxGrid, cExpected * kCell + 1);
    }

    // Without a menu height the cell is 10 pixels.
    NONCLIENTMETRICSA ncm = m_ncm;
    ncm.iMenuHeight = 0;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    // Called directly, so the metrics are computed afresh without clearing the stored ones first.
    BarComputeGridMetrics();
    EXPECT_EQ(g_barGrid.cCell, kBarGridDefaultCell);
}

TEST_F(TablePickerTest, APressShowsTheLeastGridAtTheButtonsCornerAndTakesTheCapture)
{
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, kFrmTablePickerClass, &wc));
    EXPECT_EQ(wc.style, 0u);
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    EXPECT_FALSE(IsWindowVisible(Picker())) << "made hidden";
    EXPECT_EQ(GetWindow(Picker(), GW_OWNER), m_hBar);
    EXPECT_EQ(FrmCreateTablePicker(nullptr, m_hBar), 1);
    const HWND hFirst = Picker();
    EXPECT_EQ(Picker(), hFirst) << "at most one picker";

    // The bar gets the capture before the press so that the picker has a previous holder to
    // remember, checked at the end of the test.
    SetCapture(m_hBar);
    // The point is just inside the first cell, but a press shows the picker and starts the
    // tracking without choosing a cell; the choice comes with the first move.
    Press(1, H + 1);
    EXPECT_TRUE(IsWindowVisible(Picker()));
    RECT rc{};
    GetWindowRect(Picker(), &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right - rc.left, 13 * kCell + 1);
    EXPECT_EQ(rc.bottom - rc.top, 10 * kCell + H + 1);
    EXPECT_TRUE(g_frmTablePicker.fTracking);
    EXPECT_EQ(GetCapture(), Picker());
    EXPECT_EQ(g_frmTablePicker.hPrevCapture, m_hBar);
}

TEST_F(TablePickerTest, NearTheRightEdgeThePickerStaysOnTheScreen)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // From this button the least grid would start 40 pixels before the right edge and, being 157
    // wide, run 117 past it. The picker is moved back instead until one pixel is left between it
    // and the screen edge, and likewise at the bottom.
    FrmSetTablePickerRect(RECT{cxScreen - 40, cyScreen - 30, cxScreen - 10, cyScreen - 8});
    Press(1, H + 1);
    RECT rc{};
    GetWindowRect(Picker(), &rc);
    EXPECT_EQ(rc.left, cxScreen - (13 * kCell + 1) - 1);
    EXPECT_EQ(rc.top, cyScreen - (10 * kCell + H + 1) - 1);
    EXPECT_EQ(FrmClampToScreenX(10, 100), 10) << "a window that fits keeps its place";
}

TEST_F(TablePickerTest, TheChoiceAndCaptionFollowThePointer)
{
    // A row's lower line belongs to it: with 12-pixel cells, offsets 1 to 12 from the grid's top
    // are row 1 and 25 is row 3. For the first case x is 29, in column 3, and the offset is 15, in
    // row 2.
    struct Row {
        const char* name;
        int x;
        int y;
        int cColumns;
        int cRows;
        const char* pszCaption;
    };
    // H is known only in the fixture: rows give y as an offset from the grid's top (y >= 0) or
    // from the picker's top (the caption rows, marked by a negative offset - 1000).
    const Row rows[] = {
        {"three by two", 2 * kCell + 5, kCell + 3, 3, 2, "3x2"},
        {"the first cell's corner", 0, 1, 1, 1, "1x1"},
        {"a cell's right line belongs to it", kCell - 1, kCell, 1, 1, "1x1"},
        {"left of the grid", -5, 2 * kCell + 1, 0, 3, "0x3"},
        {"over the caption strip", 20, -1000 + 2, 0, 0, "Cancel"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // No release ends a row here, so the tracking flag is cleared and the window hidden by
        // hand to let each row begin with a fresh press.
        g_frmTablePicker.fTracking = FALSE;
        ShowWindow(Picker(), SW_HIDE);
        Press(1, H + 1);
        // Choosing 4 by 4 first means that the expected values below must come from the row's own
        // move and cannot be left over from the previous row.
        Move(Cell(4, 4).x, Cell(4, 4).y);
        ASSERT_EQ(g_frmTablePicker.cTrackColumns, 4);
        // The caption row is stored as -998, which becomes y = 2 in the strip; the other rows are
        // offsets added to H.
        const int y = r.y <= -900 ? r.y + 1000 : H + r.y;
        Move(r.x, y);
        EXPECT_EQ(g_frmTablePicker.cTrackColumns, r.cColumns);
        EXPECT_EQ(g_frmTablePicker.cTrackRows, r.cRows);
        EXPECT_STREQ(g_frmTablePicker.szCaption, r.pszCaption);
    }
}

TEST_F(TablePickerTest, ThePickerGrowsByWholeCellsTowardThePointerUpToItsLimits)
{
    struct Row {
        const char* name;
        int dx;        // beyond the least grid's right edge (client width), pixels
        int dy;        // beyond its bottom edge
        int cxCells;   // the width afterwards, in cells
        int cyCells;
        int cColumns;
        int cRows;
    };
    const Row rows[] = {
        {"one pixel past the right edge", 0, -(10 * kCell), 14, 10, 14, 1},
        {"one cell below the grid", -kCell, kCell - 1, 13, 11, 13, 11},
        {"far right and down", 5000, 5000, 32, 45, 32, 45},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The release at the end of each row destroys the picker, so the following row has to make
        // a new one.
        if (Picker() == nullptr) {
            ASSERT_EQ(FrmCreateTablePicker(nullptr, m_hBar), 1);
        }
        g_frmTablePicker.fTracking = FALSE;
        Press(1, H + 1);
        const int xRight = 13 * kCell + 1;
        const int yBottom = H + 10 * kCell + 1;
        // With no offset x is 157, the first pixel outside the least grid, so a 14th column is
        // added. In the second row the offset from the grid's top is 121 + 11 = 132, the last line
        // of row 11.
        Move(xRight + r.dx, yBottom + r.dy);
        const SIZE size = PickerSize();
        EXPECT_EQ(size.cx, r.cxCells * kCell + 1);
        EXPECT_EQ(size.cy, r.cyCells * kCell + H + 1);
        EXPECT_EQ(g_frmTablePicker.cTrackColumns, r.cColumns);
        EXPECT_EQ(g_frmTablePicker.cTrackRows, r.cRows);
        EXPECT_TRUE(g_frmTablePicker.fGrown);
        Move(xRight + 9000, yBottom + 9000);
        EXPECT_EQ(PickerSize().cx, 32 * kCell + 1) << "never past 32 columns";
        EXPECT_EQ(PickerSize().cy, 45 * kCell + H + 1) << "never past 45 rows";
        // A release above and left of the grid chooses no cell, so the row ends without making a
        // table.
        Release(-50, -50);
    }
}

TEST_F(TablePickerTest, MovingBackToTheLeftEdgeRepaintsWithoutAHighlight)
{
    Press(1, H + 1);
    // Paints what is pending, so that the surface holds the finished grid before its pixels are
    // read.
    UpdateWindow(Picker());
    cairo_surface_t* pSurface = WndGetSurface(Picker());
    ASSERT_NE(pSurface, nullptr);
    const COLORREF crMenu = GetSysColor(COLOR_MENU);
    const POINT pt = Cell(1, 1);
    EXPECT_EQ(PixAt(pSurface, pt.x, pt.y), crMenu) << "nothing chosen yet";
    // The pixels are read straight after this call with no UpdateWindow between, so the picker
    // must have drawn the highlight by the time the move message returns.
    Move(Cell(3, 2).x, Cell(3, 2).y);
    EXPECT_TRUE(g_frmTablePicker.fHighlighted);
    EXPECT_NE(PixAt(pSurface, pt.x, pt.y), crMenu) << "the chosen cells are inverted";
    EXPECT_NE(PixAt(pSurface, Cell(3, 2).x, Cell(3, 2).y), crMenu);
    EXPECT_EQ(PixAt(pSurface, Cell(4, 2).x, Cell(4, 2).y), crMenu) << "a cell outside the choice";
    // One pixel left of the grid gives zero columns although the pointer is still level with row
    // 2; a choice without columns has no cells to highlight.
    Move(-1, Cell(3, 2).y);
    EXPECT_FALSE(g_frmTablePicker.fHighlighted);
    EXPECT_FALSE(g_frmTablePicker.fColumnsChosen);
    EXPECT_EQ(PixAt(pSurface, pt.x, pt.y), crMenu) << "the highlight went with the repaint";
    EXPECT_EQ(PixAt(pSurface, Cell(3, 2).x, Cell(3, 2).y), crMenu);
}

TEST_F(TablePickerTest, ADrawingObjectThatCannotBeMadeIsReportedAtOnceAndNoPickerIsMade)
{
    // Clears any earlier report, so that the code read below can only come from the failure forced
    // here.
    AppErrorClearFatal();
    PlatFailNextGdiObjectForTest();
    EXPECT_FALSE(FrmTablePickerColors());
    EXPECT_EQ(AppErrorLastFatal(), kFrmPickerFatalNoObjects);
    EXPECT_EQ(g_frmTablePicker.hpenGrid, nullptr) << "none of the four is kept";
    EXPECT_EQ(g_frmTablePicker.hbrHighlight, nullptr);
    // A new picker needs its objects: the bar then shows none.
    DestroyWindow(Picker());
    ASSERT_EQ(Picker(), nullptr);
    // The forced failure is used up by one object, so it is armed again here, and the last create
    // call in this test succeeds without any reset.
    PlatFailNextGdiObjectForTest();
    EXPECT_EQ(FrmCreateTablePicker(nullptr, m_hBar), 0);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_EQ(FrmCreateTablePicker(nullptr, m_hBar), 1) << "the next try makes it";
    AppErrorClearFatal();
}

TEST_F(TablePickerTest, ASystemColourChangeMakesTheDrawingObjectsAgain)
{
    Press(1, H + 1);
    cairo_surface_t* pSurface = WndGetSurface(Picker());
    ASSERT_NE(pSurface, nullptr);
    const INT nIndex = COLOR_MENU;
    const COLORREF crOld = GetSysColor(COLOR_MENU);
    const COLORREF crNew = RGB(0x20, 0x60, 0xA0);
    SetSysColors(1, &nIndex, &crNew);
    // The message is sent by hand to the picker, which has to drop its old drawing objects for the
    // new colour to reach the grid.
    SendMessageA(Picker(), WM_SYSCOLORCHANGE, 0, 0);
    UpdateWindow(Picker());
    EXPECT_EQ(PixAt(pSurface, Cell(2, 2).x, Cell(2, 2).y), crNew) << "the grid's background follows the colour";
    // System colours outlive the test, so the old one is put back.
    SetSysColors(1, &nIndex, &crOld);
}

TEST_F(TablePickerTest, AReleaseWithAChoiceMakesTheTableInOneBatchAndGivesTheCaptureBack)
{
    SetCapture(m_hBar);
    Press(1, H + 1);
    Move(Cell(3, 2).x, Cell(3, 2).y);
    Release(Cell(3, 2).x, Cell(3, 2).y);
    const std::vector<std::string> expected = {
        "token:" + std::to_string(kFrmCmdEventBeforeTable),
        "token:" + std::to_string(kCmdTableCreate),
        // The new table's settings: its position (not available here, where no document holds a
        // table), then the write of the pending change; then the picker's own.
        "token:" + std::to_string(kCmdTableFormat),
        "token:" + std::to_string(kCmdTableFormat),
        "token:" + std::to_string(kFrmCmdEventAfterTable),
        "TblUpdatePropertyBarState",
    };
    EXPECT_EQ(TpOrder(), expected);
    ASSERT_GE(g_tpSent.size(), 2u);
    // Index 0 is the event before the table, so the create token is at index 1.
    EXPECT_EQ(g_tpSent[1].strCells, "U3 U2") << "Columns, then Rows";
    EXPECT_EQ(g_frmTablePicker.cCommitColumns, 3);
    EXPECT_EQ(g_frmTablePicker.cCommitRows, 2);
    EXPECT_EQ(g_cBarButtonUps, 1u) << "the bar button sees its release";
    EXPECT_EQ(GetCapture(), m_hBar);
    EXPECT_EQ(Picker(), nullptr) << "the picker is destroyed at the release";
}

TEST_F(TablePickerTest, DragToCreateSendsOnlyTheTextBoxAsTheUsers)
{
    struct Row {
        const char* name;
        DWORD fDragToCreate;
        BYTE bBoxMode;
        bool fBox;
    };
    const Row rows[] = {
        {"option off", 0, 0, false},
        {"option on", 1, 0, true},
        {"option on, table kept in the text", 1, kEngBoxModeTableInText, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_tpSent.clear();
        g_appTableSettings.fDragToCreate = r.fDragToCreate;
        g_eng.bBoxModeFlags = r.bBoxMode;
        // The function takes rows before columns, while the token carries columns before rows: 4
        // rows and 5 columns are sent as "U5 U4". Unequal numbers are needed for a swap to show.
        FrmCreateTableOfSize(/*wRows=*/4, /*wColumns=*/5);
        ASSERT_FALSE(g_tpSent.empty());
        if (r.fBox) {
            ASSERT_EQ(g_tpSent.size(), 1u);
            EXPECT_EQ(g_tpSent[0].wNumber, kCmdTableTextBoxCreate);
            EXPECT_EQ(g_tpSent[0].strCells, "U5 U4");
            EXPECT_EQ(g_tpSent[0].dwOrigin, 0u) << "marked as issued by the user";
        } else {
            // Before, the table, the new-table settings' TableFormat, the picker's, after.
            ASSERT_EQ(g_tpSent.size(), 5u);
            EXPECT_EQ(g_tpSent[1].wNumber, kCmdTableCreate);
            EXPECT_EQ(g_tpSent[1].strCells, "U5 U4");
        }
    }
}

TEST_F(TablePickerTest, AReleaseWithoutACellMakesNothing)
{
    struct Row {
        const char* name;
        int x;
        int y;   // -1: over the caption strip
    };
    const Row rows[] = {
        {"over the caption strip after three by two", 20, -1},
        {"outside, above and left", -40, -40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_tpSent.clear();
        if (Picker() == nullptr) {
            ASSERT_EQ(FrmCreateTablePicker(nullptr, m_hBar), 1);
        }
        Press(1, H + 1);
        // A 3 by 2 choice is made first, so the test shows that moving off the cells takes the
        // choice back, and not merely that nothing had been chosen.
        Move(Cell(3, 2).x, Cell(3, 2).y);
        const int y = r.y == -1 ? H / 2 : r.y;
        Move(r.x, y);
        Release(r.x, y);
        EXPECT_TRUE(g_tpSent.empty());
        EXPECT_EQ(g_frmTablePicker.cCommitColumns, 0);
        EXPECT_EQ(Picker(), nullptr);
    }
}

TEST_F(TablePickerTest, ACaptureTakenAwayRestartsTheTrackingFromThePress)
{
    Press(2, H + 3);
    Move(Cell(3, 2).x, Cell(3, 2).y);
    // Giving the capture to another window while the button is down ends the tracking, and the
    // picker posts itself a button press at the point of the original one, not at the last pointer
    // position.
    SetCapture(m_hBar);
    EXPECT_FALSE(g_frmTablePicker.fTracking);
    MSG msg{};
    // The filter takes just the picker's own button press from the queue and removes it, so that
    // dispatching it by hand below delivers it once.
    ASSERT_TRUE(PeekMessageA(&msg, Picker(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 2);
    EXPECT_EQ(GET_Y_LPARAM(msg.lParam), H + 3);
    DispatchMessageA(&msg);
    EXPECT_TRUE(g_frmTablePicker.fTracking);
    EXPECT_EQ(GetCapture(), Picker());
    // The restarted press finds the bar holding the capture and remembers it as the window to give
    // it back to.
    EXPECT_EQ(g_frmTablePicker.hPrevCapture, m_hBar);
}

}  // namespace
