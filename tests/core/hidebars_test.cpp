// hidebars_test.cpp: print preview switches the view to full page without the reveal-codes
// pane and back to the view, zoom and pane it had.
#include "bars/bartest.h"
#include "cmdnumbers.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"

#include "bars/barsettings.h"
#include "core/bartabletest.h"
#include "frame/appbar/appbar.h"
#include "buildpaths.h"
#include "commands/seams.h"
#include "core/app.h"
#include "core/dispatch.h"
#include "core/appstate.h"
#include "core/startup.h"
#include "core/wndhelpers.h"
#include "dialogs/25/warnseams.h"
#include "objects/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/mdi.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/sysinfo.h"
#include "core/token.h"
#include "docwnd/seams.h"
#include "support/seamcalls.h"
#include "frame/attachedframe.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/docchildren.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "support/statusrecord.h"

namespace {

// Gives the token the parameters, as integers or (not integers) as measures.
void FillParams(CQMToken& tok, const std::vector<LONG>& params, bool fInteger)
{
    // An empty list gives a token without parameters, which both commands under test take as a
    // request to switch to the other state.
    tok.SetParamCount(static_cast<UINT>(params.size()));
    for (UINT i = 0; i < params.size(); ++i) {
        if (fInteger)
            tok.SetParamInteger(i, params[i]);
        else
            tok.SetParamMeasure(i, params[i]);
    }
}

// PreviewTest makes this the current document window record, so what the view and zoom handlers
// write here is what the command under test reads back.
DOCWNDINFO s_info{};
std::vector<std::string> s_sent;
bool s_fAllUser = true;

// The view and zoom commands change what the preview reads back, as the view would.
int ViewCommand(CQMToken* pToken)
{
    // Once a token has another origin this stays false until the next SetUp, so one check at the
    // end of a test covers each token sent before it.
    s_fAllUser = s_fAllUser && pToken->m_dwOrigin == kTokOriginUser;
    std::string s;
    // One function serves all seven commands and tells them apart by number. Each case logs a name
    // and updates the record; the percentage is logged with its value, as in "DisplayZoom 75". A
    // number without a case would show up in the comparison as "?".
    switch (pToken->m_wNumber) {
    case kCmdViewPage: s = "ViewPage"; FrmCurDocWndInfo()->viewMode = kVwModePage; break;
    case kCmdViewTwoPage: s = "ViewTwoPage"; FrmCurDocWndInfo()->viewMode = kVwModeTwoPage; break;
    case kCmdViewDraft: s = "ViewDraft"; FrmCurDocWndInfo()->viewMode = kVwModeDraft; break;
    case kCmdZoomToFullPage: s = "ZoomToFullPage"; s_info.fitZoom = kFitFullPage; break;
    case kCmdZoomToPageWidth: s = "ZoomToPageWidth"; s_info.fitZoom = kFitPageWidth; break;
    case kCmdZoomToMarginWidth: s = "ZoomToMarginWidth"; s_info.fitZoom = kFitMarginWidth; break;
    case kCmdDisplayZoom:
        s_info.fitZoom = kFitPercentage;
        s_info.zoomPercent = static_cast<WORD>(pToken->Param(0).GetValue());
        s = "DisplayZoom " + std::to_string(s_info.zoomPercent);
        break;
    default: s = "?"; break;
    }
    s_sent.push_back(s);
    return 0;
}

// Runs the preview command on a bare record; only the reveal-codes test gives it a real frame
// window. Two logs are kept apart: s_sent holds the view and zoom commands in the order they were
// sent, and the seam log holds the notifications around them.
class PreviewTest : public ::testing::Test {
protected:
    StatusRecorder m_status;   // notes the busy notifications in the seam log
    void SetUp() override
    {
        s_info = DOCWNDINFO{};
        FrmSetCurDocWndInfo(&s_info);
        g_vwSeams = VWSEAMS{};
        // The flag is cleared directly, because ending the preview through the command would send
        // view and zoom tokens. TearDown does the same, so a test that stops with the preview on
        // does not affect the next one.
        g_appPreview.fOn = FALSE;
        s_sent.clear();
        s_fAllUser = true;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_vwSeams = VWSEAMS{};
        g_appPreview.fOn = FALSE;
        FrmWndExtraReset();
    }
    // Makes a new token for each call and hands it straight to the command, whose return value it
    // passes back. With pdwResult the token must also carry a result; if there is none, the
    // failure is recorded and the caller's value stays as it was.
    static int Run(std::vector<LONG> params, bool fInteger = true, DWORD* pdwResult = nullptr)
    {
        CQMToken tok(kCmdPrintPreview);
        FillParams(tok, params, fInteger);
        const int n = AppPrintPreviewCommand(&tok);
        if (pdwResult != nullptr) {
            EXPECT_NE(tok.m_pResult, nullptr);
            if (tok.m_pResult != nullptr) {
                const BYTE* p = tok.m_pResult;
                // The result is read as bytes: one gives the kind and one the value. Only a single
                // byte is widened to the DWORD, which is enough for the states 0 and 1.
                EXPECT_EQ(p[kTokResultKindAt], kTokResultTypeA);
                *pdwResult = p[kTokResultValueAt];
            }
        }
        return n;
    }
    // Returns the calls recorded since the last time and empties the log, so each use covers only
    // the steps just before it. Three names are left out so that the tests can compare exact lists
    // of the busy notifications.
    static std::vector<std::string> SeamNames()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string s = c.pszName;
            if (s != "FmtChangeModeFlags" && s != "EngRequestViewUpdate" && s != "EngNoteCommandForCodes")
                v.push_back(s);
        }
        EngSeamCallsClear();
        return v;
    }
    CTokTestHandler m_h[7] = {{kCmdViewPage, ViewCommand},       {kCmdViewTwoPage, ViewCommand},
                              {kCmdViewDraft, ViewCommand},      {kCmdZoomToFullPage, ViewCommand},
                              {kCmdZoomToPageWidth, ViewCommand}, {kCmdZoomToMarginWidth, ViewCommand},
                              {kCmdDisplayZoom, ViewCommand}};
};

TEST_F(PreviewTest, TwoPagesAtAPercentageComeBackAsTheyWere)
{
    FrmCurDocWndInfo()->viewMode = kVwModeTwoPage;
    s_info.fitZoom = kFitPercentage;
    s_info.zoomPercent = 75;
    EXPECT_EQ(Run({}), 0);
    EXPECT_TRUE(g_appPreview.fOn);
    // Neither the view nor the zoom is what the preview needs, so both commands are sent, the view
    // first.
    EXPECT_EQ(s_sent, (std::vector<std::string>{"ViewPage", "ZoomToFullPage"}));
    EXPECT_EQ(SeamNames().front(), "EngStatusNotifyA");
    s_sent.clear();
    EXPECT_EQ(Run({0}), 0);
    EXPECT_FALSE(g_appPreview.fOn);
    // On the way back the order is reversed: the zoom is restored first, then the view.
    EXPECT_EQ(s_sent, (std::vector<std::string>{"DisplayZoom 75", "ViewTwoPage"}));
    EXPECT_EQ(SeamNames().back(), "EngStatusNotifyB");
    EXPECT_EQ(FrmCurDocWndInfo()->viewMode, kVwModeTwoPage);
    EXPECT_EQ(s_info.zoomPercent, 75);
    EXPECT_TRUE(s_fAllUser) << "every view token is the user's";
}

TEST_F(PreviewTest, LeavingRestoresEachZoomKindAndView)
{
    // enter and leave are the exact commands expected in each direction. fTwoPageMeanwhile changes
    // the view between the two runs, as a user could do while the preview is on.
    struct ROW { const char* name; WORD wMode; WORD wZoom; bool fTwoPageMeanwhile; std::vector<std::string> enter, leave; };
    // Entering skips a command whose effect is already there: a page view at page width needs only
    // the zoom, and one at full page needs nothing. Leaving sends both the zoom and the saved view
    // even if neither changed. With two pages on at that moment an extra ViewPage goes out first,
    // so the last row has that command twice.
    const ROW rows[] = {
        {"page view at page width", kVwModePage, kFitPageWidth, false, {"ZoomToFullPage"},
         {"ZoomToPageWidth", "ViewPage"}},
        {"draft at margin width", kVwModeDraft, kFitMarginWidth, false, {"ViewPage", "ZoomToFullPage"},
         {"ZoomToMarginWidth", "ViewDraft"}},
        {"page view at full page", kVwModePage, kFitFullPage, false, {}, {"ZoomToFullPage", "ViewPage"}},
        {"two pages chosen meanwhile go to page view first", kVwModePage, kFitFullPage, true, {},
         {"ViewPage", "ZoomToFullPage", "ViewPage"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is not set up again between rows. Each row ends with Run({0}), so the next
        // one finds the preview off and needs only its own view and zoom.
        FrmCurDocWndInfo()->viewMode = row.wMode;
        s_info.fitZoom = row.wZoom;
        s_sent.clear();
        EXPECT_EQ(Run({1}), 0);
        EXPECT_EQ(s_sent, row.enter);
        if (row.fTwoPageMeanwhile)
            FrmCurDocWndInfo()->viewMode = kVwModeTwoPage;
        s_sent.clear();
        EXPECT_EQ(Run({0}), 0);
        EXPECT_EQ(s_sent, row.leave);
    }
}

TEST_F(PreviewTest, ResultIsTheStateBeforeAndBadParametersChangeNothing)
{
    // A start value that is neither state, so that a 0 read afterwards must have come from the
    // token.
    DWORD dwResult = 99;
    EXPECT_EQ(Run({0}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 0u);
    EXPECT_TRUE(s_sent.empty()) << "the wanted state is the current one";
    EXPECT_TRUE(SeamNames().empty());

    // Even a refused call reports the state: two parameters give -95 and the result is still 0,
    // for off.
    EXPECT_EQ(Run({1, 1}, true, &dwResult), -95);
    EXPECT_EQ(dwResult, 0u);
    EXPECT_EQ(Run({1}, false, &dwResult), -95) << "a measure is not an integer";
    EXPECT_FALSE(g_appPreview.fOn);
    EXPECT_TRUE(s_sent.empty());

    EXPECT_EQ(Run({1}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 0u);
    // Asking for on while on returns 0 and reports 1. The call without parameters that follows
    // also reports 1, the state before it, and then turns the preview off.
    EXPECT_EQ(Run({1}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 1u);
    EXPECT_EQ(Run({}, true, &dwResult), 0);
    EXPECT_EQ(dwResult, 1u);
    EXPECT_FALSE(g_appPreview.fOn);
}

TEST_F(PreviewTest, RevealCodesPaneGoesAndComesBackAsItWasOnEntry)
{
    // A popup without borders has a client area as large as the window, so the pane's expected
    // size follows directly from 300 by 200.
    const HWND hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    s_info.frameWnd = hFrame;
    const CAttachedDocFrame frame(hFrame, &s_info);   // the window is the record's document frame
    FrmCurDocWndInfo()->viewMode = kVwModePage;
    s_info.fitZoom = kFitFullPage;
    // The split position and the pane height add up to the frame's height: 120 + 80 = 200.
    FrmWndExtra(hFrame)->nSplitPos = 120;
    FrmWndExtra(hFrame)->cyReveal = 80;
    // The frame's layout gives the pane its share of the height (this frame has no tracker bar,
    // so the "Initial Size" share): 40 % of 200 is where the pane stood.
    const WORD wInitialSize = g_appRevealSettings.wInitialSize;
    g_appRevealSettings.wInitialSize = 40;
    // The destructor puts the global share back on every way out, including the early return of
    // ASSERT_NE below.
    struct Restore {
        WORD w;
        ~Restore() { g_appRevealSettings.wInitialSize = w; }
    };
    const Restore restore{wInitialSize};

    FrmCurDocWndInfo()->showCodes = 1;
    Run({1});
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"EngStatusNotifyA", "EngStatusNotifyB"}));
    EXPECT_EQ(FrmCurDocWndInfo()->showCodes, 0) << "the pane was hidden";
    Run({0});
    // The reveal-codes pane is made again and shown at its place.
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"EngStatusNotifyA", "EngStatusNotifyB"}));
    const HWND hPane = FrmWndExtra(hFrame)->hRevealPane;
    ASSERT_NE(hPane, nullptr);
    EXPECT_TRUE(GetWindowLongA(hPane, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(FrmCurDocWndInfo()->showCodes, 1);
    RECT rc{};
    // The height is the 40 % share of 200, that is 80, and the width is the whole 300 of the
    // frame.
    GetWindowRect(hPane, &rc);
    EXPECT_EQ(rc.bottom - rc.top, 80);
    EXPECT_EQ(rc.right - rc.left, 300);

    // Not shown on entry, shown by the time it ends: hidden again.
    FrmCurDocWndInfo()->showCodes = 0;
    Run({1});
    SeamNames();
    // The pane is turned on behind the command's back while the preview runs. Leaving goes by what
    // was noted on entry, codes not shown, and not by the state it finds.
    FrmCurDocWndInfo()->showCodes = 1;
    ShowWindow(hPane, SW_SHOW);
    Run({0});
    EXPECT_FALSE(GetWindowLongA(hPane, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(FrmCurDocWndInfo()->showCodes, 0);
    DestroyWindow(hFrame);
}

}  // namespace

// ---- Hide bars ---------------------------------------------------------------------------------

namespace {

constexpr char kFrameClass[] = "HideBarsTestFrame";
constexpr char kChildClass[] = "HideBarsTestChild";

// DefFrameProcA needs the client's handle. It is read from the global for each message, because
// the main window is created before its client exists.
LRESULT CALLBACK FrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcA(hWnd, g_hWndMDIClient, uMsg, wParam, lParam);
}

// The MDI default procedure does the child's share of maximising and activation, which the
// IsZoomed checks rely on; DefWindowProcA would not.
LRESULT CALLBACK ChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

int s_cPowerBar = 0;
// The counter shows how often the power bar command was sent. The seam record makes the command
// visible to the checks that expect an empty log.
int CountPowerBar(CQMToken*)
{
    ++s_cPowerBar;
    EngSeamRecord("PowerBarShow");
    return 0;
}

// Reads one flag the way the settings are stored. 99 means that the key could not be opened and 98
// that the value has another type or size, so neither failure can be taken for a 0 or a 1.
DWORD ReadFlag(const char* pszValue)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Hide Bars Editing", 0, KEY_READ, &h) != 0)
        return 99;
    DWORD dwType = 0, dwValue = 99, cb = sizeof dwValue;
    RegQueryValueExA(h, pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb);
    RegCloseKey(h);
    return dwType == kHideBarsFlagType && cb == 4 ? dwValue : 98;
}

// A main window with its MDI client and one document frame, three toolbars (the second not
// showing), the application bar, a property bar not made yet, the ruler and the reveal codes.
class HideBarsTest : public ::testing::Test {
protected:
    StatusRecorder m_status;   // notes the busy notifications in the seam log
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = kFrameClass;
        // The fixture does not unregister its classes. From the second set-up on, RegisterClassA
        // finds the name taken and fails, and the windows are made from the first registration.
        RegisterClassA(&wc);
        wc.lpfnWndProc = ChildProc;
        wc.lpszClassName = kChildClass;
        RegisterClassA(&wc);
        MdiRegisterClientClass();
        m_hOldMain = g_hWndMain;
        g_hWndMain = CreateWindowExA(0, kFrameClass, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40, 600, 500,
                                     nullptr, nullptr, nullptr, nullptr);
        // An MDI client takes this structure as its creation parameter: no window menu here, and
        // child identifiers counted from 1000.
        CLIENTCREATESTRUCT ccs{nullptr, 1000};
        g_hWndMDIClient = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 60, 600, 400,
                                          g_hWndMain, nullptr, nullptr, &ccs);
        MDICREATESTRUCTA mcs{kChildClass, "Doc", nullptr, 0, 0, 200, 150, 0, 0};
        // The document window is created through the client, not with CreateWindowExA, so that the
        // client manages it and later messages such as WM_MDIMAXIMIZE work on it.
        m_hDoc = reinterpret_cast<HWND>(SendMessageA(g_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        m_info = DOCWNDINFO{};
        m_info.frameWnd = m_hDoc;
        m_info.rulerShown = 1;
        FrmSetCurDocWndInfo(&m_info);
        m_pFrameObject = std::make_unique<CAttachedDocFrame>(m_hDoc, &m_info);
        FrmSetDocWndInfo(&m_info);
        BarTable() = BARTABLE{};
        g_barSettings = BARSETTINGSSTATE{};
        g_barSettings.fLoaded = TRUE;      // the bar settings were read at start-up
        g_fAppStartupUnfinished = FALSE;    // the property bar is made only after start-up
        // Three toolbars of the bar component, the second hidden.
        for (int i = 0; i < 3; ++i) {
            BARINFO* pBar = BarTestInstall(i, kBarLocTop);
            ASSERT_NE(pBar, nullptr);
            // The second toolbar is hidden both in the bar object and in the table, so the two
            // agree when the mode is entered and leaving has a bar that it must not bring back.
            if (i == 1) {
                (void)pBar->pBarObject->pBar->Show(0, 0);
                pBar->fShown = 0;
            }
        }
        g_frmAppBar.hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, nullptr, nullptr,
                                           nullptr, nullptr);
        // The table says shown, but no window has been made yet. Entering the mode has to make the
        // bar before it can hide it.
        BarTable().aBars[kBarPropertySlot].fShown = TRUE;
        g_vwSeams = VWSEAMS{};
        FrmCurDocWndInfo()->showCodes = 1;
        // Fixed metrics make the expected rectangle the same on every machine. The maximised size
        // less a frame of 4 on each side is 1000 - 8 = 992 wide and 800 - 8 = 792 high. That
        // height equals the screen's, which selects the case where 2 is taken off.
        PlatSetSystemMetric(SM_CXMAXIMIZED, 1000);
        PlatSetSystemMetric(SM_CYMAXIMIZED, 800);
        PlatSetSystemMetric(SM_CXFRAME, 4);
        PlatSetSystemMetric(SM_CYFRAME, 4);
        PlatSetSystemMetric(SM_CYSCREEN, 792);
        AppHideBarsReset();
        // With the warning off, entering asks nothing. Tests that need the question turn it on and
        // choose the answer through g_nDlgSeamCSEAnswer.
        g_fHideBarsEditExitWarning = FALSE;
        g_fHideBarsEditFirstDocument = FALSE;
        g_nDlgSeamCSEAnswer = IDOK;
        g_objSeams.wMacState = 0;
        s_cPowerBar = 0;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The mode may still be on when a test ends. It is reset while the windows it refers to
        // still exist.
        AppHideBarsReset();
        g_fHideBarsEditExitWarning = TRUE;
        BarTestDropBarTable();
        g_fAppStartupUnfinished = TRUE;
        // The attached frame object is let go before its window is destroyed along with the main
        // window.
        m_pFrameObject.reset();
        DestroyWindow(g_hWndMain);
        g_hWndMain = m_hOldMain;
        g_hWndMDIClient = nullptr;
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        g_vwSeams = VWSEAMS{};
        FrmWndExtraReset();
        PlatSysInfoReset();
        WresReset();
    }
    static bool Called(const char* pszName)
    {
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == pszName)
                return true;
        return false;
    }
    static int Run(std::vector<LONG> params, bool fInteger = true)
    {
        CQMToken tok(kCmdHideBars);
        FillParams(tok, params, fInteger);
        return AppHideBarsCommand(&tok);
    }
    // Made with the fixture, before SetUp, and destroyed after TearDown, so it covers the whole
    // life of the toolbars.
    BarComScope m_com;
    HWND m_hOldMain = nullptr;
    HWND m_hDoc = nullptr;
    DOCWNDINFO m_info{};
    std::unique_ptr<CAttachedDocFrame> m_pFrameObject;   // m_hDoc counts as a document frame
    CTokTestHandler m_powerBar{kCmdPowerBarShow, CountPowerBar};
};

// Reads the window's own style bit. IsWindowVisible would also ask the parents, and then a bar
// that is not itself hidden could count as hidden.
bool Visible(HWND h) { return (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0; }

TEST_F(HideBarsTest, EnteringLeavesOnlyTheClientOnTheScreen)
{
    RECT rcBefore{};
    GetWindowRect(g_hWndMain, &rcBefore);
    // The whole style is kept, not only the caption bits, because leaving must bring back exactly
    // this value.
    const LONG lStyleBefore = GetWindowLongA(g_hWndMain, GWL_STYLE);
    ASSERT_EQ(Run({}), 0);
    EXPECT_TRUE(EngGetAppContext());
    // The mask is WS_OVERLAPPEDWINDOW: caption, system menu, sizing border and both size boxes
    // must be gone.
    EXPECT_EQ(GetWindowLongA(g_hWndMain, GWL_STYLE) & 0x00CF0000, 0);
    const int e = AppFrameTopExtent();
    RECT rc{};
    GetWindowRect(g_hWndMain, &rc);
    EXPECT_EQ(rc.left, 0);
    // The window is moved up so that all but one line of its top extent lies above the screen. The
    // extent cancels out at the bottom: with e = 20 the top is -19 and the height 20 + 790 - 1 =
    // 809, which puts the bottom edge at 790.
    EXPECT_EQ(rc.top, 1 - e);
    EXPECT_EQ(rc.right - rc.left, 1000 - 8);
    EXPECT_EQ(rc.bottom - rc.top, e + (792 - 2) - 1) << "the maximised height equals the screen's: 2 less";
    EXPECT_TRUE(IsZoomed(m_hDoc));
    char sz[64] = "";
    GetWindowTextA(g_hWndMain, sz, sizeof sz);
    EXPECT_EQ(std::string(sz).rfind("Quillmark", 0), 0u) << "the program's name (the MDI frame adds its child's)";
    EXPECT_FALSE(Visible(BarTable().aBars[0].hWnd));
    EXPECT_FALSE(Visible(BarTable().aBars[2].hWnd));
    EXPECT_FALSE(Visible(g_frmAppBar.hWnd));
    ASSERT_NE(BarTable().aBars[kBarPropertySlot].hWnd, nullptr) << "the property bar is made to be hidden";
    EXPECT_FALSE(Visible(BarTable().aBars[kBarPropertySlot].hWnd));
    EXPECT_FALSE(BarTable().aBars[kBarPropertySlot].fShown);
    EXPECT_EQ(m_info.rulerShown, 0);
    EXPECT_FALSE(CmdGetVisibilityState(m_hDoc, 0));
    EXPECT_FALSE(CmdGetVisibilityState(m_hDoc, 1));
    EXPECT_EQ(m_info.showCodes, 0) << "the reveal-codes pane goes";
    // Entering writes the first-document flag as 1, and leaving writes 0 further down. The warning
    // flag is 0 because SetUp turned the warning off.
    EXPECT_EQ(ReadFlag(kHideBarsFirstDocValue), 1u);
    EXPECT_EQ(ReadFlag(kHideBarsWarningValue), 0u);

    EngSeamCallsClear();
    ASSERT_EQ(Run({1}), 0);
    EXPECT_TRUE(EngSeamCalls().empty()) << "1 while on changes nothing";

    ASSERT_EQ(Run({0}), 0);
    EXPECT_FALSE(EngGetAppContext());
    EXPECT_EQ(GetWindowLongA(g_hWndMain, GWL_STYLE), lStyleBefore);
    GetWindowRect(g_hWndMain, &rc);
    EXPECT_EQ(rc.left, rcBefore.left);
    EXPECT_EQ(rc.top, rcBefore.top);
    EXPECT_EQ(rc.right, rcBefore.right);
    EXPECT_EQ(rc.bottom, rcBefore.bottom);
    EXPECT_FALSE(IsZoomed(m_hDoc));
    EXPECT_TRUE(Visible(BarTable().aBars[0].hWnd));
    EXPECT_FALSE(Visible(BarTable().aBars[1].hWnd)) << "a toolbar that was not showing stays hidden";
    EXPECT_TRUE(Visible(BarTable().aBars[2].hWnd));
    EXPECT_TRUE(Visible(g_frmAppBar.hWnd));
    // The count runs over entering and leaving together, so the power bar command is sent once in
    // the whole round trip.
    EXPECT_EQ(s_cPowerBar, 1);
    EXPECT_EQ(m_info.rulerShown, 1);
    EXPECT_TRUE(CmdGetVisibilityState(m_hDoc, 0));
    EXPECT_EQ(m_info.showCodes, 1) << "the reveal-codes pane shows again";
    EXPECT_EQ(ReadFlag(kHideBarsFirstDocValue), 0u);

    // Entering again with no toolbar showing brings none back.
    for (int i = 0; i < 3; ++i)
        BarShowToolbar(i, FALSE);
    // The second entry must note the toolbars afresh. If it kept the set from the first round,
    // toolbars 0 and 2 would come back.
    Run({1});
    Run({0});
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Visible(BarTable().aBars[i].hWnd)) << i;
}

TEST_F(HideBarsTest, WarningAndParametersDecide)
{
    g_fHideBarsEditExitWarning = TRUE;
    g_nDlgSeamCSEAnswer = IDCANCEL;
    EXPECT_EQ(Run({1}), 0);
    EXPECT_FALSE(EngGetAppContext()) << "a no changes nothing";
    EXPECT_TRUE(Called("DlgRunCSEWarning"));
    EXPECT_TRUE(Visible(BarTable().aBars[0].hWnd));

    // The answer is still IDCANCEL here, so the mode can come on only if the question is not asked
    // at all.
    g_objSeams.wMacState = 0x0A;   // a macro plays the command: no question
    EngSeamCallsClear();
    EXPECT_EQ(Run({1}), 0);
    EXPECT_TRUE(EngGetAppContext());
    EXPECT_FALSE(Called("DlgRunCSEWarning"));

    // Two refusals with the same error: too many parameters, and a measure where an integer is
    // needed.
    EXPECT_EQ(Run({1, 0}), -95);
    EXPECT_EQ(Run({0}, false), -95);
    EXPECT_TRUE(EngGetAppContext()) << "bad parameters change nothing";
    // Without a parameter the mode switches over; it is on at this point, so it goes off.
    EXPECT_EQ(Run({}), 0);
    EXPECT_FALSE(EngGetAppContext());
    EngSeamCallsClear();
    EXPECT_EQ(Run({0}), 0);
    EXPECT_TRUE(EngSeamCalls().empty()) << "0 while off changes nothing";
}

TEST_F(HideBarsTest, MinimisedMainWindowIsShownNormallyAndMinimisedAgain)
{
    ShowWindow(g_hWndMain, SW_MINIMIZE);
    // Guards the test's premise: if the window were not minimised, the last check would prove
    // nothing about restoring that state.
    ASSERT_TRUE(IsIconic(g_hWndMain));
    Run({1});
    EXPECT_FALSE(IsIconic(g_hWndMain));
    Run({0});
    EXPECT_TRUE(IsIconic(g_hWndMain));
}

// The end of start-up enters hide-bars mode for the first document when the setting asks it; a
// mode that did not come on clears the setting and writes it back, so it is not asked again.
TEST_F(HideBarsTest, StartUpEntersTheModeForTheFirstDocumentWhenAsked)
{
    // The mode comes on only in the row that has the setting, an OK and a main window that is not
    // minimised. In the last two rows the setting is on but the mode fails to start, so 0 is
    // written.
    struct ROW {
        const char* name;
        BOOL fSetting;
        BOOL fMinimised;
        int nAnswer;               // the warning's answer
        BOOL fModeOn;
        DWORD dwFirstDocWritten;   // the key's value afterwards; 99: none written
    } rows[] = {
        {"not asked", FALSE, FALSE, IDOK, FALSE, 99},
        {"asked", TRUE, FALSE, IDOK, TRUE, 1},
        {"declined", TRUE, FALSE, IDCANCEL, FALSE, 0},
        {"minimised main window", TRUE, TRUE, IDOK, FALSE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The key is removed so that 99 can only mean that this row wrote nothing, not that a
        // value was left by an earlier row.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Hide Bars Editing");
        g_fHideBarsEditFirstDocument = row.fSetting;
        g_fHideBarsEditExitWarning = TRUE;
        g_nDlgSeamCSEAnswer = row.nAnswer;
        if (row.fMinimised)
            ShowWindow(g_hWndMain, SW_MINIMIZE);
        AppStartupHideBars();
        EXPECT_EQ(EngGetAppContext(), row.fModeOn);
        // The setting survives only together with the mode: for "declined" it is TRUE && FALSE, so
        // it must have been cleared in memory as well as in the registry.
        EXPECT_EQ(g_fHideBarsEditFirstDocument, row.fSetting && row.fModeOn);
        EXPECT_EQ(ReadFlag(kHideBarsFirstDocValue), row.dwFirstDocWritten);
        // The next row starts from a fresh fixture; a second set-up over a live one would
        // leave its windows behind.
        TearDown();
        // After the last row this leaves a live fixture, which the test framework's own TearDown
        // then takes down.
        SetUp();
    }
}

// A maximised first window is restored and maximised again with the client's redrawing off,
// and gets the bars it lacks while start-up is active; a normal window is left alone.
TEST_F(HideBarsTest, StartUpLaysOutAMaximisedFirstWindowAgain)
{
    // The fixture marks start-up as finished. It is reopened here, because the missing bars are
    // made only while start-up is active.
    g_fAppStartupUnfinished = TRUE;
    AppStartupMaximised();
    EXPECT_FALSE(FrmHasFrameExtras(m_hDoc)) << "not maximised";
    EXPECT_EQ(m_info.vBar, nullptr);

    SendMessageA(g_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hDoc), 0);
    ASSERT_TRUE(IsZoomed(m_hDoc));
    AppStartupMaximised();
    EXPECT_TRUE(IsZoomed(m_hDoc)) << "maximised again";
    // Turning redrawing off with WM_SETREDRAW takes WS_VISIBLE out of the window's style, so the
    // style bit shows whether it was turned on again.
    EXPECT_TRUE(Visible(g_hWndMDIClient)) << "redrawing is on again";
    EXPECT_TRUE(FrmHasFrameExtras(m_hDoc));
    ASSERT_NE(m_info.vBar, nullptr);
    EXPECT_EQ(GetParent(m_info.vBar), m_hDoc) << "the window's own vertical bar";
    EXPECT_EQ(GetParent(m_info.hBar), m_hDoc);

    const HWND hVBar = m_info.vBar;
    AppStartupMaximised();
    // The extras are already there, so another call during start-up must keep the same window
    // rather than make a second bar.
    EXPECT_EQ(m_info.vBar, hVBar) << "made once";
    g_fAppStartupUnfinished = FALSE;
    // Without its vertical bar the window counts as lacking the extras again. The call that
    // follows would make them if start-up were still active.
    DestroyWindow(m_info.vBar);
    AppStartupMaximised();
    EXPECT_FALSE(FrmHasFrameExtras(m_hDoc)) << "start-up is over: nothing is made";
}

}  // namespace
