// The property bar's colour buttons: made by a real bar in the gap it leaves, their faces kept
// in step with the document, and the colour commands their picks send.
#include "../propbar/palfixture.h"

#include "bars/bartable.h"
#include "bars/controls/colorbtn.h"
#include "bars/controls/glb.h"
#include "bars/featprev/featprev.h"
#include "bars/propbar/propbar.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/settingreaders.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"

#include <gtest/gtest.h>

namespace {

// Checks the colour buttons from the plain tables up to real windows: the face and the commands
// for each control, then buttons that a loaded bar asks for, then buttons made by a hand-built
// notification. A bar reports to the test's own window, where NotifyProc passes its notifications
// to the bar code and those of custom controls to theirs. That routing compares senders with
// g_bar, so g_bar has to hold the bar's window before a bar is loaded. CTokenRecorder catches the
// commands a pick sends, and the tests read their numbers and cells from it.
BARINFO g_bar;

// The main frame's routing of bar and custom-control notifications.
LRESULT CALLBACK NotifyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NOTIFY)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // The bar's window is recognised by its handle. While g_bar is still empty, as during Create
    // in SetUp, its notifications pass on to the property check below.
    if (pHeader->hwndFrom == g_bar.hWnd)
        return BarDispatchNotify(reinterpret_cast<const BARNOTIFY*>(pHeader), &g_bar, 0);
    // The property marks a window as one of the custom controls; a notification from any other
    // window is answered with 0.
    if (GetPropA(pHeader->hwndFrom, kBarPropCustom) != nullptr)
        return BarCustomControlNotify(pHeader);
    return 0;
}

void RegisterGlbClass()
{
    GlbRegisterClass(nullptr);
}

TEST(ColorButtonFaces, EachColourCommandHasItsFaceType)
{
    struct ROW {
        WORD wCommand;
        int nFace;
    } rows[] = {
        {kCmdPowerColor, 4}, {kCmdHighlightToggle, 8}, {kCmdPowerObjectBackColor, 2},
        {kCmdPowerShadowColor, 6}, {kCmdPowerLineColor, 3}, {kCmdPowerObjectForeColor, 1},
        {kCmdPowerTableForegroundFillColorMru, 1}, {kCmdPowerTableBackgroundFillColorMru, 2},
        {kCmdPowerEditLineColor, 7}, {kCmdPowerZoom, 0},
    };
    // The table fills share the faces of the box colours, 1 for the fore colour and 2 for the back
    // one, and a command without a colour, such as the zoom, gets 0.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wCommand);
        EXPECT_EQ(BarColorFaceType(row.wCommand), row.nFace);
    }
}

// The commands a pick sends, by control: which command, and its cells (index, value).
TEST(ColorButtonCommands, APickSendsTheControlsColourCommand)
{
    struct ROW {
        const char* name;
        WORD wControl;
        std::vector<WORD> sent;
        UINT cCells;                                // of the first command
        std::vector<std::pair<UINT, LONG>> cells;   // cells of the first command
    };
    const COLORREF rgb = 0x64302010;   // red 0x10, green 0x20, blue 0x30, tagged
    // The place of the colour differs by command: cells 1 to 3 for text, 0 to 2 for the
    // highlighter, and in the ten fill cells 1 to 3 for the fore colour but 6 to 8 for the back
    // one. The line colour goes as one cell that keeps the tag byte 0x64. Cells not listed here
    // are not compared, nor are those of the second command that the box fills send.
    const ROW rows[] = {
        {"font colour", kCmdPowerColor, {kCmdTextColor}, 4, {{1, 0x10}, {2, 0x20}, {3, 0x30}}},
        {"any other control", kCmdPowerZoom, {kCmdTextColor}, 4, {{1, 0x10}, {2, 0x20}, {3, 0x30}}},
        {"highlighter", kCmdHighlightToggle, {kCmdHighlightColor}, 4, {{0, 0x10}, {1, 0x20}, {2, 0x30}, {3, 77}}},
        {"box back colour", kCmdPowerObjectBackColor, {kCmdFillColors, kCmdBoxUpdateDisplay}, 10,
         {{6, 0x10}, {7, 0x20}, {8, 0x30}}},
        {"box fore colour", kCmdPowerObjectForeColor, {kCmdFillColors, kCmdBoxUpdateDisplay}, 10,
         {{1, 0x10}, {2, 0x20}, {3, 0x30}}},
        {"shadow colour", kCmdPowerShadowColor, {kCmdObjectImageDropShadow}, 8, {{4, 0x10}, {5, 0x20}, {6, 0x30}}},
        {"line colour", kCmdPowerLineColor, {kCmdObjectImageLineColor}, 1, {{0, LONG(0x64302010)}}},
    };
    // The highlighter's command takes its fourth cell from this shade, so its row expects 77
    // there.
    g_appHighlight.bShade = 77;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own recorder, since the whole list of sent numbers is compared and
        // commands of an earlier row would spoil it.
        CTokenRecorder rec({kCmdTextColor, kCmdHighlightColor, kCmdFillColors, kCmdBoxUpdateDisplay,
                            kCmdObjectImageDropShadow, kCmdObjectImageLineColor});
        BarSendColorCommand(row.wControl, rgb);
        // No row expects an empty list, so this stops the test before front() could be called on
        // one.
        ASSERT_EQ(CTokenRecorder::Numbers(), row.sent);
        const SENTTOKEN& t = CTokenRecorder::Sent().front();
        EXPECT_EQ(t.values.size(), row.cCells);
        for (const auto& [i, l] : row.cells) {
            // The index has to be proved before the value and type are read, as a shorter command
            // would otherwise be read past its end.
            ASSERT_LT(i, t.values.size());
            EXPECT_EQ(t.values[i], l) << "cell " << i;
            EXPECT_EQ(t.types[i], row.wControl == kCmdPowerLineColor ? DWORD(kTpTypeF) : DWORD(kTpEnum)) << "cell " << i;
        }
    }
}

class ColorButtonBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bars are loaded from this resource file, so it has to be open before any LoadBar;
        // TearDown lets it go again.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        CoInitialize(nullptr);
        RegisterGlbClass();
        // Reset here and again in TearDown, so that no test starts from what another left in the
        // shared state.
        GlbResetShared();
        WNDCLASSA wc{};
        wc.lpfnWndProc = NotifyProc;
        wc.lpszClassName = "QmColorButtonNotifyTest";
        RegisterClassA(&wc);
        m_hNotify = CreateWindowExA(0, "QmColorButtonNotifyTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
        // The old main window is kept for TearDown, and the test's window takes its place so that
        // what is sent to the main frame arrives in NotifyProc.
        m_hWasMain = g_hWndMain;
        g_hWndMain = m_hNotify;
        m_hWasDoc = g_eng.hDocCurrent;
        g_eng.hDocCurrent = &m_doc;
        m_info.zoomPercent = 100;
        FrmSetCurDocWndInfo(&m_info);
        // The class has to be published first, or CoCreateInstance would not find it.
        ASSERT_EQ(QmidBarWindowPublish() >= 0, true);
        void* pv = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_QmidBarWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IBarWindow, &pv), S_OK);
        // The reference from CoCreateInstance belongs to the fixture, which releases it in
        // TearDown.
        m_pBar = static_cast<IBarWindow*>(pv);
        BARCREATE c;
        c.hWndNotify = m_hNotify;
        c.dwStyle = 0x400 | 1u;
        HWND hBar = nullptr;
        ASSERT_EQ(m_pBar->Create(&c, &hBar), S_OK);
        // The handle exists only once Create has returned; from here on NotifyProc knows the bar's
        // notifications.
        g_bar = BARINFO{};
        g_bar.hWnd = hBar;
        ShowWindow(hBar, SW_SHOW);
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp still leads here, possibly before there was a bar. The bar is
        // released first, while g_bar and the notification window can still serve it, and before
        // CoUninitialize.
        if (m_pBar != nullptr)
            m_pBar->Release();
        g_bar = BARINFO{};
        g_hWndMain = m_hWasMain;
        DestroyWindow(m_hNotify);
        FrmSetCurDocWndInfo(nullptr);
        g_eng.hDocCurrent = m_hWasDoc;
        GlbResetShared();
        CoUninitialize();
        WresReset();
    }
    // Looks the control up by its command on the bar now loaded and reads its window from the
    // bar's own record. The result is nullptr when the bar has no such control, and *piControl is
    // then left as it was. A window found this way lasts only until the next LoadBar.
    HWND ControlWindow(WORD wCommand, int* piControl = nullptr)
    {
        int i = -1;
        if (m_pBar->FindControl(wCommand, &i) != S_OK)
            return nullptr;
        BARCTLINFO info;
        (void)m_pBar->GetControlInfo(i, &info);
        if (piControl != nullptr)
            *piControl = i;
        return info.hWnd;
    }
    IBarWindow* m_pBar = nullptr;
    HWND m_hNotify = nullptr;
    HWND m_hWasMain = nullptr;
    // g_eng points at this document while a test runs, so it lives in the fixture, and TearDown
    // puts the old pointer back before it goes.
    DOCSTATE m_doc{};
    DOCSTATE* m_hWasDoc = nullptr;
    DOCWNDINFO m_info{};
};

TEST_F(ColorButtonBarTest, TheTextBarsFontColourButtonOpensItsPaletteAndAPickSendsTextColor)
{
    const BYTE abWas[3] = {g_fmt.settings.abTextColor[0], g_fmt.settings.abTextColor[1], g_fmt.settings.abTextColor[2]};
    // Set before the bar is loaded, as the button is expected to have its colour when LoadBar
    // returns. The bytes stand in the order red, green, blue, so 00 80 00 becomes 0x008000.
    g_fmt.settings.abTextColor[0] = 0x00;
    g_fmt.settings.abTextColor[1] = 0x80;
    g_fmt.settings.abTextColor[2] = 0x00;
    // Loading takes the whole route: the bar notifies the test's window of a control it does not
    // make itself, NotifyProc passes this on, and the new button is put into the gap.
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    const HWND hButton = ControlWindow(kCmdPowerColor);
    ASSERT_NE(hButton, nullptr) << "the bar asked for the font colour button's window";
    char szClass[16] = {};
    GetClassNameA(hButton, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, kGlbClass);
    EXPECT_NE(GetPropA(hButton, kBarPropCustom), nullptr);
    EXPECT_TRUE(IsWindowVisible(hButton)) << "placed in its gap and shown";
    RECT rc{};
    GetWindowRect(hButton, &rc);
    // Only the relation is fixed, not the size: a button 20 high would be 31 wide.
    EXPECT_EQ(rc.right - rc.left, (rc.bottom - rc.top) + 11);
    // The list object hangs on the button as a window property. Its m_hGrid is the window that
    // takes the mouse, so presses are sent there and not to hButton.
    auto* pList = reinterpret_cast<CGLBColorList*>(GetPropA(hButton, kGlbListProp));
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(pList->m_hFace, nullptr) << "the font colour face";
    EXPECT_EQ(pList->m_rgbCurrent, 0x008000u) << "the colour at the insertion point";

    // A press on the button drops the palette; resting on a colour sends nothing yet, a release
    // on it sends the colour once.
    CTokenRecorder rec({kCmdTextColor});
    SendMessageA(pList->m_hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    const HWND hPopup = QmidPaletteDropped(pList->m_hGrid);
    ASSERT_NE(hPopup, nullptr);
    EXPECT_TRUE(IsWindowVisible(hPopup)) << "the palette is open";
    RECT rcCell{};
    ASSERT_TRUE(QmidPaletteCellRect(hPopup, 7 + 9, &rcCell));   // 0xFF0000: blue
    // The cell's rectangle is in the popup's own coordinates, as mouse messages need it; 3 inwards
    // keeps the point off the edge.
    const LPARAM at = MAKELPARAM(rcCell.left + 3, rcCell.top + 3);
    SendMessageA(hPopup, WM_MOUSEMOVE, 0, at);
    EXPECT_TRUE(CTokenRecorder::Sent().empty());
    SendMessageA(hPopup, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdTextColor});
    const SENTTOKEN& t = CTokenRecorder::Sent().front();
    // Cell 0 stays 0, and the colour follows as red, green, blue. A COLORREF has blue in its high
    // byte, so 0xFF0000 gives FF in the last cell.
    EXPECT_EQ(t.values, (std::vector<LONG>{0, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(t.dwOrigin, DWORD(kTokOriginUser));
    EXPECT_FALSE(IsWindowVisible(hPopup));
    EXPECT_EQ(pList->m_rgbCurrent, 0xFF0000u);

    // Another bar: the button goes with it.
    ASSERT_EQ(m_pBar->LoadBar(0, 1, 0), S_OK);
    EXPECT_FALSE(IsWindow(hButton));
    // The formatter's settings are global, so later tests would otherwise see this colour.
    for (int i = 0; i < 3; ++i)
        g_fmt.settings.abTextColor[i] = abWas[i];
}

// The text bar's highlight button: a press on its face turns highlighting on and keeps the face
// in (the next press turns it off), a press on its arrow drops the colours, and a pick sends the
// highlighter's colour.
TEST_F(ColorButtonBarTest, TheTextBarsHighlightButtonTogglesOnItsFaceAndPicksOnItsArrow)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    const HWND hButton = ControlWindow(kCmdHighlightToggle);
    ASSERT_NE(hButton, nullptr) << "the text bar carries the highlight button";
    EXPECT_TRUE(IsWindowVisible(hButton));
    auto* pList = reinterpret_cast<CGLBColorList*>(GetPropA(hButton, kGlbListProp));
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(pList->m_hFace, nullptr) << "the highlighter face";
    RECT rc{};
    // The arrow lies at the right end of the grid window, so its press below is measured from this
    // rectangle, while (4, 4) is on the face.
    GetClientRect(pList->m_hGrid, &rc);

    CTokenRecorder rec({kCmdHighlightToggle, kCmdHighlightColor});
    SendMessageA(pList->m_hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdHighlightToggle}) << "the face turns highlighting on";
    EXPECT_EQ(QmidPaletteDropped(pList->m_hGrid), nullptr) << "and drops nothing";
    EXPECT_EQ(SendMessageA(pList->m_hGrid, kPalMsgGetButtonState, 0, 0), 1) << "the face stays in";
    // The same point again: the command is the same one for on and off, so the list now holds it
    // twice and only the button state tells the two apart.
    SendMessageA(pList->m_hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdHighlightToggle, kCmdHighlightToggle})) << "and off";
    EXPECT_EQ(SendMessageA(pList->m_hGrid, kPalMsgGetButtonState, 0, 0), 0);

    // The two toggles are dropped, so that the list compared after the pick holds nothing but the
    // pick's command.
    CTokenRecorder::Sent().clear();
    SendMessageA(pList->m_hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right - 3, 4));
    const HWND hPopup = QmidPaletteDropped(pList->m_hGrid);
    ASSERT_NE(hPopup, nullptr) << "the arrow drops the colours";
    EXPECT_TRUE(IsWindowVisible(hPopup));
    RECT rcCell{};
    ASSERT_TRUE(QmidPaletteCellRect(hPopup, 7 + 20, &rcCell));   // 0xFFFF00: green and blue
    const LPARAM at = MAKELPARAM(rcCell.left + 3, rcCell.top + 3);
    SendMessageA(hPopup, WM_MOUSEMOVE, 0, at);
    SendMessageA(hPopup, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdHighlightColor});
    const std::vector<LONG>& v = CTokenRecorder::Sent()[0].values;
    // Guards the three reads below. The cell after them carries the highlighter's shade, which is
    // not compared here.
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ((std::vector<LONG>{v[0], v[1], v[2]}), (std::vector<LONG>{0x00, 0xFF, 0xFF})) << "red, green, blue";
}

// The text bar and the selected text's bar both carry the font colour and highlight buttons:
// text is selected to be coloured or highlighted.
TEST_F(ColorButtonBarTest, TheTextAndSelectionBarsCarryTheFontColourAndHighlightButtons)
{
    for (WORD wBar : {WORD(70), WORD(82)}) {
        SCOPED_TRACE(wBar);
        ASSERT_EQ(m_pBar->LoadBar(0, wBar, 0), S_OK);
        for (WORD wCommand : {kCmdPowerColor, kCmdHighlightToggle}) {
            SCOPED_TRACE(wCommand);
            // Looked up anew for each bar, since the buttons of the bar before went with it.
            const HWND hButton = ControlWindow(wCommand);
            ASSERT_NE(hButton, nullptr);
            EXPECT_TRUE(IsWindowVisible(hButton));
            EXPECT_NE(GetPropA(hButton, kGlbListProp), nullptr);
        }
    }
}

// The table bars carry the cells' fill colour buttons, each a graphic list box with its face.
TEST_F(ColorButtonBarTest, TheTableBarsCarryTheCellFillColourButtons)
{
    for (WORD wBar : {WORD(72), WORD(87), WORD(94), WORD(95), WORD(104)}) {
        SCOPED_TRACE(wBar);
        ASSERT_EQ(m_pBar->LoadBar(0, wBar, 0), S_OK);
        for (WORD wCommand : {kCmdPowerTableForegroundFillColorMru, kCmdPowerTableBackgroundFillColorMru}) {
            // With both traces a failure names the bar and the command, which matters with five
            // bars of two buttons each.
            SCOPED_TRACE(wCommand);
            const HWND hButton = ControlWindow(wCommand);
            ASSERT_NE(hButton, nullptr);
            char szClass[16] = {};
            GetClassNameA(hButton, szClass, sizeof szClass);
            EXPECT_STREQ(szClass, kGlbClass);
            EXPECT_TRUE(IsWindowVisible(hButton));
            auto* pList = reinterpret_cast<CGLBColorList*>(GetPropA(hButton, kGlbListProp));
            ASSERT_NE(pList, nullptr);
            EXPECT_NE(pList->m_hFace, nullptr) << "the fill face";
            // Outside a table: black for the fore colour, white for the back one.
            EXPECT_EQ(pList->m_rgbCurrent, wCommand == kCmdPowerTableForegroundFillColorMru ? 0x000000u : 0xFFFFFFu);
        }
    }
}

// The refresh: the font colour from the formatter, the highlighter's colour and pressed state,
// and grey where nothing is known (the shadow's grey shown lighter).
TEST_F(ColorButtonBarTest, TheRefreshShowsTheDocumentsColour)
{
    // The whole structure is saved and put back at the end, as the highlighter's colour is shared
    // by the program.
    const APPHIGHLIGHT hlWas = g_appHighlight;
    g_appHighlight.abColor[0] = 0xFF;
    g_appHighlight.abColor[1] = 0xFF;
    g_appHighlight.abColor[2] = 0x00;
    // The colour is what the button should show, and wState is what the refresh should return.
    // That is the button's own command in three rows, but kCmdTableLineFillDlg for the table's
    // back fill. The highlighter's bytes FF FF 00 read as 0x00FFFF, because red is the low byte.
    struct ROW {
        const char* name;
        WORD wCommand;
        COLORREF rgb;
        WORD wState;
    } rows[] = {
        {"highlighter", kCmdHighlightToggle, 0x00FFFF, kCmdHighlightToggle},
        {"shadow without a box", kCmdPowerShadowColor, 0x909090, kCmdPowerShadowColor},
        {"line colour without a box", kCmdPowerLineColor, 0x808080, kCmdPowerLineColor},
        {"table back fill", kCmdPowerTableBackgroundFillColorMru, 0xFFFFFF, kCmdTableLineFillDlg},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BARCONTROL control;
        control.wCommand = row.wCommand;
        control.wKind = kBarCtlCustom;
        control.cyHeight = 20;
        BARNOTIFY n{};
        // The notification is built by hand as the bar would send it, so buttons can be made
        // without loading a bar that carries them. The new window comes back in control.hWnd.
        n.hdr = NMHDR{g_bar.hWnd, 0, kBarnCustomCreate};
        n.wCommand = row.wCommand;
        n.pControl = &control;
        EXPECT_EQ(BarCreateColorButton(&n, &g_bar), 1);
        ASSERT_NE(control.hWnd, nullptr);
        // No loaded bar has a record of this button, so the command and window that the refresh
        // works with are filled in here.
        BARCTLINFO info;
        info.wCommand = row.wCommand;
        info.hWnd = control.hWnd;
        EXPECT_EQ(BarRefreshColorButton(&g_bar, 0, &info), row.wState);
        // The list returns its colour with the tag bits set, so the expected value needs them as
        // well.
        EXPECT_EQ(SendMessageA(control.hWnd, kGlbMsgCurrent, 0, 0), LRESULT(row.rgb | kGlbColorTag));
        // The button was not made for a loaded bar, whose next LoadBar would remove it, so the
        // test destroys it.
        DestroyWindow(control.hWnd);
    }
    g_appHighlight = hlWas;
}

// Resting on a colour starts the preview's pause and sends nothing; a pick ends the preview and
// sends the colour once, for real.
TEST_F(ColorButtonBarTest, RestingWaitsForThePauseAndAPickEndsThePreviewThenSendsOnce)
{
    CFeaturePreview* pWas = g_pFeaturePreview;
    const BYTE bFlagWas = g_eng.fStateOneFlag;
    // A fresh preview, so that the state bits read below come from this button's events alone. The
    // pointer is set to the same object, and its old value is put back at the end.
    g_featurePreview = CFeaturePreview{};
    g_pFeaturePreview = &g_featurePreview;
    g_eng.fStateOneFlag = 1;
    DOCSTATE* pDocCurWas = g_eng.pDocCur;
    g_eng.pDocCur = &g_eng.doc;
    BARCONTROL control;
    control.wCommand = kCmdPowerColor;
    control.wKind = kBarCtlCustom;
    control.cyHeight = 20;
    BARNOTIFY create{};
    create.hdr = NMHDR{g_bar.hWnd, 0, kBarnCustomCreate};
    create.wCommand = kCmdPowerColor;
    create.pControl = &control;
    ASSERT_EQ(BarCreateColorButton(&create, &g_bar), 1);
    ASSERT_NE(control.hWnd, nullptr);

    CTokenRecorder rec({kCmdTextColor});
    // One structure serves all three events, and only the code changes between them: 102 for the
    // opening, 1 for resting on a colour, then the pick. The colour stays 0x640000FF, tag byte
    // 0x64 with full red, which the command has to carry as FF 00 00.
    GLBNOTIFY n;
    n.hdr = NMHDR{control.hWnd, kCmdPowerColor, 102};
    n.dwColor = 0x640000FF;
    n.wIndex = 0;
    EXPECT_EQ(BarCustomControlEvent(&n), 0);
    EXPECT_NE(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u) << "the opening opens a preview";
    EXPECT_NE(g_featurePreview.m_dwState & CFeaturePreview::kOpenColorButton, 0u);
    n.hdr.code = 1;
    (void)BarCustomControlEvent(&n);
    EXPECT_NE(g_featurePreview.m_dwState & CFeaturePreview::kStateTimer, 0u) << "the pause timer runs";
    EXPECT_TRUE(CTokenRecorder::Sent().empty()) << "nothing before the pause ends";
    n.hdr.code = UINT(kGlbNotifyPicked);
    (void)BarCustomControlEvent(&n);
    EXPECT_EQ(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u) << "the pick ended the preview";
    // The list is compared whole, so a command left over from resting on the colour would show up
    // as a second entry.
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdTextColor});
    EXPECT_EQ(CTokenRecorder::Sent().front().values, (std::vector<LONG>{0, 0xFF, 0x00, 0x00}));

    DestroyWindow(control.hWnd);
    // The preview object is global and outlives the test, so it is emptied again before the old
    // pointer and engine values return.
    g_featurePreview = CFeaturePreview{};
    g_pFeaturePreview = pWas;
    g_eng.fStateOneFlag = bFlagWas;
    g_eng.pDocCur = pDocCurWas;
}

}  // namespace
