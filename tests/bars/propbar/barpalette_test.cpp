// barpalette_test.cpp: a palette button of a real bar, end to end: the bar makes the palette
// grid and the program fills it, a press on the arrow opens it (refilled), the pointer resting on
// an entry previews nothing until the timer, and a release on an entry sends its command.
#include "palfixture.h"
#include "propbarscope.h"

#include "bars/bartable.h"
#include "bars/propbar/listentry.h"
#include "bars/propbar/outlinepal.h"
#include "bars/propbar/palchoice.h"
#include "bars/propbar/propbar.h"
#include "buildpaths.h"
#include "core/app.h"
#include "cmdnumbers.h"
#include "codes/lastlist.h"
#include "codes/libraryseams.h"
#include "codes/outlinepickers.h"
#include "codes/outlinestyles.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "frame/ruler/tablepicker.h"
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

BARINFO g_bar;

// The main frame's routing of bar and palette notifications.
LRESULT CALLBACK NotifyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NOTIFY)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->hwndFrom == g_bar.hWnd)
        return BarDispatchNotify(reinterpret_cast<const BARNOTIFY*>(pHeader), &g_bar, 0);
    if (GetPropA(pHeader->hwndFrom, kBarPropPalette) != nullptr)
        return BarPaletteEvent(reinterpret_cast<const PALETTENOTIFY*>(pHeader));
    return 0;
}

class BarPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        CoInitialize(nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = NotifyProc;
        wc.lpszClassName = "QmPaletteNotifyTest";
        RegisterClassA(&wc);
        m_hNotify = CreateWindowExA(0, "QmPaletteNotifyTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // The window stands in for the main frame, which the palettes notify.
        m_scope.emplace(m_hNotify);
        g_barZoomMode = 0;
        ASSERT_EQ(QmidBarWindowPublish() >= 0, true);
        void* pv = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_QmidBarWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IBarWindow, &pv), S_OK);
        m_pBar = static_cast<IBarWindow*>(pv);
        BARCREATE c;
        c.hWndNotify = m_hNotify;
        c.dwStyle = 0x400 | 1u;
        HWND hBar = nullptr;
        ASSERT_EQ(m_pBar->Create(&c, &hBar), S_OK);
        g_bar = BARINFO{};
        g_bar.hWnd = hBar;
        ShowWindow(hBar, SW_SHOW);
    }
    void TearDown() override
    {
        if (m_pBar != nullptr)
            m_pBar->Release();
        g_bar = BARINFO{};
        m_scope.reset();
        DestroyWindow(m_hNotify);
        g_barZoomMode = 0;
        CoUninitialize();
        WresReset();
    }
    HWND PaletteOf(WORD wCommand, RECT* prcControl)
    {
        int i = -1;
        if (m_pBar->FindControl(wCommand, &i) != S_OK)
            return nullptr;
        BARCTLINFO info;
        (void)m_pBar->GetControlInfo(i, &info);
        *prcControl = info.rc;
        return info.hWnd;
    }
    // A press on the palette button's arrow (its right edge) drops the palette.
    static void DropPalette(const RECT& rcControl, HWND hPalette)
    {
        SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rcControl.right - 2, rcControl.top + 2));
        ASSERT_TRUE(IsWindowVisible(hPalette));
    }
    // The pointer moves onto entry i of the open palette and the button comes up there.
    static void ChooseEntry(HWND hPalette, int i)
    {
        RECT rcCell{};
        ASSERT_TRUE(QmidPaletteCellRect(hPalette, i, &rcCell));
        const LPARAM at = MAKELPARAM(rcCell.left + 3, rcCell.top + 3);
        SendMessageA(hPalette, WM_MOUSEMOVE, 0, at);
        SendMessageA(hPalette, WM_LBUTTONUP, 0, at);
    }
    IBarWindow* m_pBar = nullptr;
    HWND m_hNotify = nullptr;
    std::optional<PropBarDocScope> m_scope;
};

TEST_F(BarPaletteTest, TheZoomButtonOfTheTextBarOpensItsPaletteAndAChoiceZooms)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdPowerZoom, &rc);
    ASSERT_NE(hPalette, nullptr) << "the bar made the zoom button's palette";
    EXPECT_NE(GetPropA(hPalette, kBarPropPalette), nullptr);
    EXPECT_EQ(SendMessageA(hPalette, kPalMsgCount, 0, 0), 8);
    EXPECT_NE(SendMessageA(hPalette, kPalMsgGetFace, 0, 0), 0) << "the face picture 15121";
    EXPECT_FALSE(IsWindowVisible(hPalette));

    // The arrow opens it below the button, rebuilt and marked.
    SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rc.right - 2, rc.top + 2));
    EXPECT_TRUE(IsWindowVisible(hPalette));
    EXPECT_EQ(SendMessageA(hPalette, kPalMsgCount, 0, 0), 8) << "refilled, not doubled";
    EXPECT_EQ(SendMessageA(hPalette, kPalMsgGetCurrent, 0, 0), 5);

    // Moving over entries sends nothing yet; a release on "Page Width" zooms and closes.
    CTokenRecorder rec({kCmdZoomToPageWidth, kCmdDisplayZoom});
    RECT rcCell{};
    ASSERT_TRUE(QmidPaletteCellRect(hPalette, 1, &rcCell));
    const LPARAM at = MAKELPARAM(rcCell.left + 3, rcCell.top + 3);
    SendMessageA(hPalette, WM_MOUSEMOVE, 0, at);
    EXPECT_TRUE(CTokenRecorder::Sent().empty());
    SendMessageA(hPalette, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdZoomToPageWidth});
    EXPECT_EQ(g_barZoomMode, 2);
    EXPECT_FALSE(IsWindowVisible(hPalette));

    // A press outside closes it without a choice.
    SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rc.right - 2, rc.top + 2));
    ASSERT_TRUE(IsWindowVisible(hPalette));
    CTokenRecorder::Sent().clear();
    SendMessageA(hPalette, WM_LBUTTONDOWN, 0, MAKELPARAM(-50, -50));
    EXPECT_FALSE(IsWindowVisible(hPalette));
    EXPECT_TRUE(CTokenRecorder::Sent().empty());
}

// An open palette takes the keyboard: Escape shuts it, and the keyboard goes back to the window
// that had it, instead of the key reaching the document while the palette stays open.
TEST_F(BarPaletteTest, EscapeShutsAnOpenPaletteAndTheKeyboardGoesBack)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdPowerZoom, &rc);
    ASSERT_NE(hPalette, nullptr);
    SetFocus(m_hNotify);
    ASSERT_EQ(GetFocus(), m_hNotify);
    QmidPaletteOpen(hPalette, rc);
    ASSERT_TRUE(IsWindowVisible(hPalette));
    EXPECT_EQ(GetFocus(), hPalette) << "the open palette has the keyboard";
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindowVisible(hPalette));
    EXPECT_EQ(GetFocus(), m_hNotify) << "the keyboard is back where it was";
}

TEST_F(BarPaletteTest, TheUndoButtonsFaceUndoesOneStepAndReloadingTheBarDropsItsPalettes)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    RECT rc{};
    const HWND hUndo = PaletteOf(kCmdUndo, &rc);
    ASSERT_NE(hUndo, nullptr);
    CTokenRecorder rec({kCmdUndo});
    SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdUndo});
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{1});
    EXPECT_FALSE(IsWindowVisible(hUndo)) << "the face does not open the list";

    // Another bar: the old palettes are gone with their windows.
    ASSERT_EQ(m_pBar->LoadBar(0, 1, 0), S_OK);
    EXPECT_FALSE(IsWindow(hUndo));
}

// The table button of the table bar: its arrow drops the table size picker at the button, and its
// palette, which has nothing to offer, never shows an empty box that would hold the pointer.
TEST_F(BarPaletteTest, TheTableButtonsArrowDropsTheSizePickerInPlaceOfAnEmptyPalette)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 72, 0), S_OK);
    // The bar is the property bar of the bar table.
    BARINFO& slot = BarTable().aBars[kBarPropertySlot];
    const BARINFO was = slot;
    slot.hWnd = g_bar.hWnd;
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdTableCreate, &rc);
    ASSERT_NE(hPalette, nullptr);
    SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rc.right - 2, rc.top + 2));
    EXPECT_FALSE(IsWindowVisible(hPalette));
    EXPECT_NE(GetCapture(), hPalette);
    ASSERT_NE(g_frmTablePicker.hWnd, nullptr) << "the picker was made";
    EXPECT_TRUE(IsWindowVisible(g_frmTablePicker.hWnd));
    RECT rcButton = rc;
    MapWindowPoints(g_bar.hWnd, nullptr, reinterpret_cast<POINT*>(&rcButton), 2);
    EXPECT_EQ(g_frmTablePicker.rcAnchor.left, rcButton.left) << "anchored at the button";
    EXPECT_EQ(g_frmTablePicker.rcAnchor.top, rcButton.top);
    // The picker goes with its owner, the bar.
    SendMessageA(g_frmTablePicker.hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    if (GetCapture() == g_frmTablePicker.hWnd)
        ReleaseCapture();
    DestroyWindow(g_frmTablePicker.hWnd);
    g_frmTablePicker.hWnd = nullptr;
    slot = was;
}

// The kinds of the definitions the style list offers the bullet palette (a fake outline-style
// query reads them).
TOKENPARAM* BarTestOutlineInfo(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (nArgs < 1 || !pArgs[0].IsString())
        return nullptr;
    static std::u16string s_formats;
    s_formats.clear();
    for (int i = 0; i < kOfLevels; ++i) {
        s_formats += u"*";
        s_formats.push_back(u'\0');
    }
    TOKENPARAM* p = EngParamArrayAlloc(3);
    (void)p[0].SetString(reinterpret_cast<LPCWSTR16>(u""), 0);
    (void)p[1].SetInteger(0x60, 0);
    (void)p[2].SetString(reinterpret_cast<LPCWSTR16>(s_formats.c_str()), kTpfBorrowed);
    *pnCount = 3;
    return p;
}

// The bullet button of the text bar: its arrow shows the bullet lists, a choice starts one; its
// face is a toggle whose presses, in and out, apply the last bullet list here.
TEST_F(BarPaletteTest, TheTextBarsBulletButtonListsTheBulletsAndItsFaceStartsOne)
{
    CTokTestHandler query{kStyQueryOutlineInfo, ENVENTRY{BarTestOutlineInfo, 0, 0}};
    g_styLibrarySeams = STYLIBRARYSEAMS{};
    g_styLibrarySeams.fListSet = true;
    g_styLibrarySeams.list = {{u"Dots", kPickerUserStyle}, {u"Squares", kPickerUserStyle}};
    g_styLastBulletList = LASTLISTSTYLE{};
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdPowerBulletMru, &rc);
    ASSERT_NE(hPalette, nullptr) << "the text bar carries the bullet palette";
    RECT rcOutline{};
    EXPECT_NE(PaletteOf(kCmdPowerOutlineMru, &rcOutline), nullptr) << "and the outline palette";

    CTokenRecorder rec({kCmdOutlineApply, kCmdOutlineBodyTextToggle});
    ASSERT_NO_FATAL_FAILURE(DropPalette(rc, hPalette));
    EXPECT_EQ(SendMessageA(hPalette, kPalMsgCount, 0, 0), 2) << "one entry per bullet list";
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(hPalette, 1));
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdOutlineApply});
    EXPECT_EQ(g_styLastBulletList.name, u"Squares");
    EXPECT_FALSE(IsWindowVisible(hPalette));

    // The face, in and out: outside a list each press starts the last bullet list again.
    CTokenRecorder::Sent().clear();
    SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
    EXPECT_EQ(SendMessageA(hPalette, kPalMsgGetButtonState, 0, 0), 1) << "the face stays in";
    SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
    EXPECT_EQ(SendMessageA(hPalette, kPalMsgGetButtonState, 0, 0), 0) << "and comes out";
    EXPECT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdOutlineApply, kCmdOutlineApply}));
    EXPECT_EQ(g_styLastListStyle.name, u"Squares");
    EXPECT_FALSE(IsWindowVisible(hPalette)) << "the face does not open the palette";
    BarFreeOutlineSamples();
    g_styLibrarySeams = STYLIBRARYSEAMS{};
    g_styLastBulletList = LASTLISTSTYLE{};
    g_styLastListStyle = LASTLISTSTYLE{};
}

// The bullet palette dropped on an 800x600 screen from a bar that puts its button near an edge
// stands inside the work area, as a menu dropped from the menu bar does: moved left near the
// right edge, above the button near the bottom (the task bar's band left free), below the
// button's left edge where there is room.
TEST_F(BarPaletteTest, TheBulletPaletteStaysInsideASmallScreensWorkArea)
{
    CTokTestHandler query{kStyQueryOutlineInfo, ENVENTRY{BarTestOutlineInfo, 0, 0}};
    g_styLibrarySeams = STYLIBRARYSEAMS{};
    g_styLibrarySeams.fListSet = true;
    g_styLibrarySeams.list = {{u"Dots", kPickerUserStyle}, {u"Squares", kPickerUserStyle}, {u"Arrows", kPickerUserStyle}};
    g_styLastBulletList = LASTLISTSTYLE{};
    PlatSetSystemMetric(SM_CXSCREEN, 800);
    PlatSetSystemMetric(SM_CYSCREEN, 600);
    PlatSetTaskbarHeight(30);
    const RECT rcWork = PlatWorkArea();
    ASSERT_EQ(rcWork.bottom, 570);
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdPowerBulletMru, &rc);
    ASSERT_NE(hPalette, nullptr);
    struct ROW {
        const char* name;
        LONG xButtonRight;    // where the bar puts the button's right edge on the screen
        LONG yButtonBottom;   // and its bottom edge
        bool bBelow;          // the palette's top at the button's bottom (else its bottom at the top)
        bool bAtButtonLeft;   // its left at the button's left
    } const rows[] = {
        {"room enough", 300, 100, true, true},
        {"near the right edge", 795, 100, true, false},
        {"near the bottom", 300, 560, false, true},
        {"in the corner", 795, 560, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RECT rcBar{};
        GetWindowRect(g_bar.hWnd, &rcBar);
        POINT ptButton{rc.left, rc.top};
        ClientToScreen(g_bar.hWnd, &ptButton);
        const LONG dx = row.xButtonRight - (ptButton.x + (rc.right - rc.left));
        const LONG dy = row.yButtonBottom - (ptButton.y + (rc.bottom - rc.top));
        SetWindowPos(g_bar.hWnd, nullptr, rcBar.left + dx, rcBar.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RECT rcButton = rc;
        MapWindowPoints(g_bar.hWnd, nullptr, reinterpret_cast<POINT*>(&rcButton), 2);
        ASSERT_EQ(rcButton.right, row.xButtonRight);
        ASSERT_EQ(rcButton.bottom, row.yButtonBottom);

        ASSERT_NO_FATAL_FAILURE(DropPalette(rc, hPalette));
        RECT rcPal{};
        GetWindowRect(hPalette, &rcPal);
        EXPECT_GT(rcPal.right - rcPal.left, rcButton.right - rcButton.left) << "wider than its button";
        EXPECT_GE(rcPal.left, rcWork.left);
        EXPECT_GE(rcPal.top, rcWork.top);
        EXPECT_LE(rcPal.right, rcWork.right) << "inside the work area's right edge";
        EXPECT_LE(rcPal.bottom, rcWork.bottom) << "clear of the task bar";
        EXPECT_EQ(rcPal.top == rcButton.bottom, row.bBelow) << "below the button";
        if (!row.bBelow) {
            EXPECT_EQ(rcPal.bottom, rcButton.top) << "above the button, not over it";
        }
        EXPECT_EQ(rcPal.left == rcButton.left, row.bAtButtonLeft) << "at the button's left";
        SendMessageA(hPalette, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_FALSE(IsWindowVisible(hPalette));
    }
    PlatSysInfoReset();
    BarFreeOutlineSamples();
    g_styLibrarySeams = STYLIBRARYSEAMS{};
    g_styLastBulletList = LASTLISTSTYLE{};
}

// The text bar's Edit List button stands after the list palettes and sends PropOutlModify, which
// edits the list definition in effect.
TEST_F(BarPaletteTest, TheTextBarsEditListButtonSendsTheListEdit)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    int iEdit = -1, iOutline = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdPropOutlModify, &iEdit), S_OK) << "the text bar carries Edit List";
    ASSERT_EQ(m_pBar->FindControl(kCmdPowerOutlineMru, &iOutline), S_OK);
    EXPECT_GT(iEdit, iOutline) << "after the list palettes";
    BARCTLINFO info;
    (void)m_pBar->GetControlInfo(iEdit, &info);
    ASSERT_GT(info.rc.right, info.rc.left);
    CTokenRecorder rec({kCmdPropOutlModify});
    const LPARAM at = MAKELPARAM((info.rc.left + info.rc.right) / 2, (info.rc.top + info.rc.bottom) / 2);
    SendMessageA(g_bar.hWnd, WM_LBUTTONDOWN, 0, at);
    SendMessageA(g_bar.hWnd, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdPropOutlModify});
}

LONG g_lBarTestCellAlignment = 4;
TOKENPARAM* BarTestCellAlignment(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p != nullptr)
        (void)p[0].SetInteger(g_lBarTestCellAlignment, 0);
    return p;
}

// The table bar's vertical alignment button drops its three pictured entries with the cell's
// own alignment highlighted, and a choice sets the cell's alignment.
TEST_F(BarPaletteTest, TheTableBarsVerticalAlignmentButtonShowsTheCellsAlignmentAndSetsIt)
{
    CTokTestHandler query{kCmdEnvCellAlignment, ENVENTRY{BarTestCellAlignment, 0, 0}};
    ASSERT_EQ(m_pBar->LoadBar(0, 72, 0), S_OK);
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdPowerTableVerticalAlignMru, &rc);
    ASSERT_NE(hPalette, nullptr) << "the table bar carries the vertical alignment palette";
    RECT rcFill{};
    EXPECT_NE(PaletteOf(kCmdPowerTableAlternatingFillMru, &rcFill), nullptr) << "and the alternating fill palette";

    CTokenRecorder rec({kCmdTableCellVerticalAlignment, kCmdTableFormat});
    ASSERT_NO_FATAL_FAILURE(DropPalette(rc, hPalette));
    EXPECT_EQ(SendMessageA(hPalette, kPalMsgCount, 0, 0), 3) << "top, centre, bottom";
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(hPalette, 1));
    ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdTableCellVerticalAlignment, kCmdTableFormat}));
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{2}) << "the centre entry";
}

// The table bar carries the cell fill and the outside and inside line palettes: their arrows
// drop the style grids, and a choice sends the cells' style.
TEST_F(BarPaletteTest, TheTableBarsFillAndLinePalettesDropTheirGridsAndSetTheCells)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 72, 0), S_OK);
    struct ROW {
        WORD wCommand;
        int nCell;
        std::vector<WORD> sent;
        std::vector<LONG> values;
    } rows[] = {
        {kCmdPowerTableChangeCellFill, 3, {kCmdTableCellFillStyle, kCmdTableFormat}, {1}},
        {kCmdPowerTableChangeOutsideLine, 16, {kCmdTableCellLine, kCmdTableFormat}, {5, 1}},
        {kCmdPowerTableChangeInsideLine, 16, {kCmdTableCellLine, kCmdTableFormat}, {2, 1}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wCommand);
        RECT rc{};
        const HWND hPalette = PaletteOf(r.wCommand, &rc);
        ASSERT_NE(hPalette, nullptr) << "the table bar carries the palette";
        CTokenRecorder rec({kCmdTableCellFillStyle, kCmdTableCellLine, kCmdTableFormat});
        ASSERT_NO_FATAL_FAILURE(DropPalette(rc, hPalette));
        ASSERT_NO_FATAL_FAILURE(ChooseEntry(hPalette, r.nCell));
        ASSERT_EQ(CTokenRecorder::Numbers(), r.sent);
        EXPECT_EQ(CTokenRecorder::Sent()[0].values, r.values);
    }
}

// The envelope bar carries the two address palettes and the envelope size palette, whose last
// entry opens the page setup.
TEST_F(BarPaletteTest, TheEnvelopeBarsSizePaletteListsTheFormsAndEndsWithThePageSetup)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 93, 0), S_OK);
    RECT rc{};
    EXPECT_NE(PaletteOf(kCmdEnvelopeReturnAddressesMenu, &rc), nullptr);
    EXPECT_NE(PaletteOf(kCmdEnvelopeMailingAddressesMenu, &rc), nullptr);
    const HWND hPalette = PaletteOf(kCmdEnvelopeSizeMenu, &rc);
    ASSERT_NE(hPalette, nullptr) << "the envelope bar carries the size palette";
    CTokenRecorder rec({kCmdPageSetupDlg});
    ASSERT_NO_FATAL_FAILURE(DropPalette(rc, hPalette));
    const int cEntries = int(SendMessageA(hPalette, kPalMsgCount, 0, 0));
    ASSERT_GE(cEntries, 2) << "the printer's forms and the page setup";
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(hPalette, cEntries - 1));
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdPageSetupDlg});
}

// The bars of selected cells and of a whole table carry the palettes of what is selected: the
// cells' fill and lines, or the table's border, fill and default line.
TEST_F(BarPaletteTest, TheCellAndWholeTableBarsCarryTheirStylePalettes)
{
    struct ROW {
        WORD wBar;
        std::vector<WORD> palettes;
    } rows[] = {
        {87, {kCmdPowerTableChangeCellFill, kCmdPowerTableChangeOutsideLine, kCmdPowerTableChangeInsideLine}},
        {94, {kCmdPowerTableChangeBorder, kCmdPowerTableChangeFill, kCmdPowerTableChangeDefaultLines}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wBar);
        ASSERT_EQ(m_pBar->LoadBar(0, r.wBar, 0), S_OK);
        for (WORD wCommand : r.palettes) {
            SCOPED_TRACE(wCommand);
            RECT rc{};
            EXPECT_NE(PaletteOf(wCommand, &rc), nullptr);
        }
    }
    // The table border's single border (the list's third entry) goes in a table border edit.
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdPowerTableChangeBorder, &rc);
    ASSERT_NE(hPalette, nullptr);
    CTokenRecorder rec({kCmdTableBorderEditBegin, kCmdTableBorder, kCmdTableBorderEditEnd});
    ASSERT_NO_FATAL_FAILURE(DropPalette(rc, hPalette));
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(hPalette, 2));
    ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdTableBorderEditBegin, kCmdTableBorder, kCmdTableBorderEditEnd}));
    EXPECT_EQ(CTokenRecorder::Sent()[1].values, std::vector<LONG>{1});
}

// The graphics bars carry the border style and box fill palettes after the graphics menu button.
TEST_F(BarPaletteTest, TheGraphicsBarsCarryTheBorderAndFillPalettes)
{
    for (WORD wBar : {WORD(73), WORD(83), WORD(96), WORD(105), WORD(106)}) {
        SCOPED_TRACE(wBar);
        ASSERT_EQ(m_pBar->LoadBar(0, wBar, 0), S_OK);
        RECT rc{};
        EXPECT_NE(PaletteOf(kCmdPowerGraphicBorderStyle, &rc), nullptr);
        EXPECT_NE(PaletteOf(kCmdPowerBoxFill, &rc), nullptr);
    }
    RECT rc{};
    const HWND hPalette = PaletteOf(kCmdPowerBoxFill, &rc);
    ASSERT_NE(hPalette, nullptr);
    CTokenRecorder rec({kCmdBoxFill, kCmdBoxUpdateDisplay});
    ASSERT_NO_FATAL_FAILURE(DropPalette(rc, hPalette));
    ASSERT_NO_FATAL_FAILURE(ChooseEntry(hPalette, 3));
    ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdBoxFill, kCmdBoxUpdateDisplay}));
    EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{1}) << "the fill list's fourth entry";
}

}  // namespace

