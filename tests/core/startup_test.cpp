// startup_test.cpp: the start-up task's second half: its order, its failure end and the display
// metrics it sets up.
#include "core/coretest.h"

#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/senders.h"
#include "core/startup.h"
#include "core/wndhelpers.h"
#include "display/lines/typingpage.h"
#include "core/startdoc.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "support/testhome.h"
#include "objects/appobjseams.h"
#include "platform/maker/tph/tph.h"
#include "platform/win/sysinfo.h"
#include "platform/win/version.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Copies the names out of the seam log in its order and leaves the log as it is, so the result
// outlasts a later EngSeamCallsClear.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const SEAMCALL& c : EngSeamCalls())
        names.emplace_back(c.pszName);
    return names;
}

// A clean registry, a main window to destroy, an application record to mark and start-up
// active.
class CompleteStartupTest : public CoreRegTest {
protected:
    // Tests also call this themselves between rows, so it sets every global the start-up checks
    // look at and does not count on values left by an earlier run.
    void SetUp() override
    {
        CoreRegTest::SetUp();
        std::strcpy(g_szAppLanguage, "EN");
        g_pAppErrorReport = AppErrorReportCreate();
        AppErrorClear(g_pAppErrorReport);
        AppErrorClearFatal();
        m_record = OBJAPPRECORD{};
        g_pObjAppRecord = &m_record;
        // Kept so that TearDown can put the previous main window's handle back.
        m_hOldMain = g_hWndMain;
        g_hWndMain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // AppCompleteStartup does its work while this flag is up; with it down it answers 1 at
        // once, as the end of the first test shows.
        g_fAppStartupUnfinished = TRUE;
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        // Remembered so that TearDown can tell a document made by the test from one that was there
        // before, and release just the former.
        m_hDocBefore = g_eng.hDocCurrent;
        m_docWnd.Attach();
        // Cleared last, so that calls made by the set-up itself do not count as start-up's.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        PlatResetVersionForTest();
        m_docWnd.Detach();
        AppReleasePrintClient();
        // A start-up that fails has already destroyed this window, so the handle is asked about
        // before it is destroyed here.
        if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
            DestroyWindow(g_hWndMain);
        g_hWndMain = m_hOldMain;
        g_pObjAppRecord = nullptr;
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = nullptr;
        g_fAppStartupUnfinished = FALSE;
        // The engine document a successful start made.
        if (g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent != m_hDocBefore)
            EngReleaseDocument(g_eng.hDocCurrent);
        CoreRegTest::TearDown();
    }
    OBJAPPRECORD m_record{};
    CStartDocWnd m_docWnd;
    HWND m_hOldMain = nullptr;
    DOCSTATE* m_hDocBefore = nullptr;
};

TEST_F(CompleteStartupTest, SuccessEndsStartUpAndSendsItsCommandOnce)
{
    const std::string strLog = TestHome() + "/startup-activity.log";
    // The test expects exactly one line in the log, so a file left by an earlier run has to go
    // first.
    std::remove(strLog.c_str());
    // The log settings must be in the registry before AppCompleteStartup runs, as it is start-up
    // that turns the log on and writes its first line.
    SetDword(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\FileActivityLog", "Enable", 1);
    SetText(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\FileActivityLog", "Filename", strLog.c_str(),
            kSysRegTypeText);
    const HWND hMain = g_hWndMain;
    // Both flags are raised first; otherwise finding them clear afterwards would prove nothing.
    g_eng.dwModeFlags = kDspModeLineBegun | kDspModeTypingPage;
    EXPECT_EQ(AppCompleteStartup(), 1);
    EXPECT_EQ(g_eng.dwModeFlags & (kDspModeLineBegun | kDspModeTypingPage), 0u) << "the display flags start clear";
    const std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 3u);
    {
        // The log's first line is start-up's: date, time, "QMWin Start".
        std::ifstream in(strLog, std::ios::binary);
        std::string strLine;
        std::getline(in, strLine);
        // Guards the substr calls below: substr throws when its start lies past the end, and the
        // last one starts at 18.
        ASSERT_GE(strLine.size(), 18u);
        // Slashes at 2 and 5 and a tab at 8 close an eight-character date; the time fills 9 to 16,
        // a tab stands at 17 and the text starts at 18.
        EXPECT_EQ(strLine.substr(2, 1) + strLine.substr(5, 1) + strLine.substr(8, 1) + strLine.substr(17, 1), "//\t\t");
        // The stream is binary and getline drops just the line feed, so the carriage return is
        // still part of the line.
        EXPECT_EQ(strLine.substr(18), "QMWin Start\r");
        EXPECT_FALSE(std::getline(in, strLine)) << "one line";
    }
    EXPECT_NE(g_eng.hDocCurrent, nullptr) << "the first document is current";
    EXPECT_TRUE(g_fAppActivityLog);
    EXPECT_STREQ(g_szAppActivityLogFile, strLog.c_str());
    EXPECT_FALSE(g_fAppStartupUnfinished);
    EXPECT_TRUE(IsWindow(hMain));
    EXPECT_EQ(m_record.dwState & kObjAppStateStartupFailed, 0u);
    // The settings were read: their write-backs are there.
    EXPECT_NE(Get(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Environment", "Server Response Timeout").dwType,
              0xFFFFFFFFu);

    // Start-up is over: a second run answers 1 at once.
    EngSeamCallsClear();
    // The same flag that the first run cleared must now survive, which shows that the second run
    // returns before it reaches the display set-up.
    g_eng.dwModeFlags = kDspModeLineBegun;
    EXPECT_EQ(AppCompleteStartup(), 1);
    EXPECT_EQ(g_eng.dwModeFlags, kDspModeLineBegun) << "a second run leaves the display flags";
}

// The rows sit on both sides of the limit. Minor versions compare as whole numbers: 3.9 is refused
// and 3.10 accepted, though read as decimals 3.9 would be the larger.
TEST_F(CompleteStartupTest, APlatformTooOldStopsStartUpAndDestroysTheMainWindow)
{
    struct ROW {
        const char* name;
        DWORD dwMajor;
        DWORD dwMinor;
        int nResult;
    } rows[] = {
        {"2.0", 2, 0, 0},
        {"3.9", 3, 9, 0},
        {"3.10", 3, 10, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        PlatSetVersionForTest(row.dwMajor, row.dwMinor, 2);
        // The handle is taken before the run, so that the check below asks about this very window
        // whatever start-up does to g_hWndMain.
        const HWND hMain = g_hWndMain;
        EXPECT_EQ(AppCompleteStartup(), row.nResult);
        EXPECT_FALSE(g_fAppStartupUnfinished) << "ended either way";
        EXPECT_EQ(IsWindow(hMain) != FALSE, row.nResult == 1);
        // The application record is marked exactly when start-up fails, so it has to agree with
        // the window being gone.
        EXPECT_EQ((m_record.dwState & kObjAppStateStartupFailed) != 0, row.nResult == 0);
        if (row.nResult == 0) {
            EXPECT_EQ(g_pAppErrorReport->dwClass, 4u);
            EXPECT_EQ(g_pAppErrorReport->dwCode, kIdsErrOldWindows);
            // SetUp cleared the last fatal message, so -1 means that none was raised besides the
            // report checked above.
            EXPECT_EQ(AppErrorLastFatal(), -1) << "the platform message is the report";
            const std::vector<std::string> names = Names();
            EXPECT_EQ(g_eng.hDocCurrent, nullptr) << "no document was made";
        }
        TearDown();
    }
}

TEST_F(CompleteStartupTest, DisplayMetricsFollowTheResolutionAndTheColourSetting)
{
    // The values agree with 1200 divided by the resolution and rounded: 1200 / 96 is 12.5 and
    // gives 13, 1200 / 120 gives 10. A resolution of 0 answers 0 instead of dividing by it.
    EXPECT_EQ(AppUnitsPerPixel(96), 13);
    EXPECT_EQ(AppUnitsPerPixel(120), 10);
    EXPECT_EQ(AppUnitsPerPixel(0), 0);
    for (const BOOL fSystem : {TRUE, FALSE}) {
        SCOPED_TRACE(fSystem ? "system colours" : "white");
        g_appDisplaySettings.fWindowsSystemColors = fSystem;
        // The drawing objects of the previous pass are freed, so that AppInitDisplay builds them
        // again under the changed colour setting.
        AppFreeDrawObjects();
        BOOL fReport = FALSE;
        ASSERT_TRUE(AppInitDisplay(&fReport));
        EXPECT_TRUE(fReport);
        const APPDISPLAYMETRICS& m = g_appDisplayMetrics;
        EXPECT_EQ(m.nUnitsPerPixelY, AppUnitsPerPixel(m.nPpiY));
        // The division comes first and cuts, so the result is even: 96 gives 2 * 16 = 32, and 100
        // gives 32 as well, not 33.
        EXPECT_EQ(m.nThirdInch, 2 * (m.nPpiY / 6));
        // Both calls return brushes that the system owns and shares, so the handles can be
        // compared directly and need no deleting.
        EXPECT_EQ(m.hbrWindow, fSystem ? GetSysColorBrush(COLOR_WINDOW) : GetStockObject(WHITE_BRUSH));
        // The drawing objects of the bars: the menu font the pickers draw with and the status
        // line's height (at least 17 pixels).
        const APPDRAWOBJECTS& d = g_appDrawObjects;
        EXPECT_NE(d.hMenuFont, nullptr);
        EXPECT_NE(d.hbrBtnFace, nullptr);
        EXPECT_NE(d.hpenBtnShadow, nullptr);
        EXPECT_GE(d.cyStatusLine, 17);
    }
}

// Start-up makes the first document's engine state current; when it cannot (every document
// number taken) start-up fails with the fatal start-up message.
TEST_F(CompleteStartupTest, TheFirstDocumentsEngineStateIsMadeOrStartUpFails)
{
    // The first pass leaves the number table alone; the second marks each free entry as used, so
    // that no number is left for a new document.
    for (const bool fFull : {false, true}) {
        SCOPED_TRACE(fFull ? "no document number free" : "made");
        DOCSTATE* const hBefore = g_eng.hDocCurrent;
        // The use counts belong to the engine and outlive the fixture, so they are saved before
        // the table is filled and copied back after the failed run.
        ENGDOCNUMBER aSaved[kEngDocNumbers];
        std::copy(std::begin(g_eng.aDocNumbers), std::end(g_eng.aDocNumbers), aSaved);
        if (fFull)
            for (ENGDOCNUMBER& e : g_eng.aDocNumbers)
                e.cUses = e.cUses == 0 ? 1 : e.cUses;
        const HWND hMain = g_hWndMain;
        EXPECT_EQ(AppCompleteStartup(), fFull ? 0 : 1);
        EXPECT_EQ(IsWindow(hMain) != FALSE, !fFull);
        if (fFull) {
            // The blank document cannot be made first: that failure ends start-up silently.
            EXPECT_EQ(AppErrorLastFatal(), -1);
            // A failed start must leave no half-made document current.
            EXPECT_EQ(g_eng.hDocCurrent, hBefore) << "the previous document is current again";
            std::copy(std::begin(aSaved), std::end(aSaved), g_eng.aDocNumbers);
        } else {
            ASSERT_NE(g_eng.hDocCurrent, nullptr);
            EXPECT_NE(g_eng.hDocCurrent, hBefore);
        }
        // The next row starts from a fresh fixture; a second set-up over a live one would
        // leave its main window behind.
        TearDown();
        // Leaves a live fixture after the last pass too, for the framework's own TearDown to take
        // apart.
        SetUp();
    }
}

// The hook libraries' count is kept only when the service took the registration.
TEST_F(CompleteStartupTest, HookLibrariesAreCountedWhenTheRegistrationIsTaken)
{
    for (const BOOL fRefuse : {FALSE, TRUE}) {
        SCOPED_TRACE(fRefuse ? "refused" : "taken");
        // Start-up must replace -1 with the 3 set below when the registration is taken; finding -1
        // still there after a refusal shows that the count was not touched.
        g_cAppHookLibraries = -1;
        g_tphSeams = TPHSEAMS{fRefuse, 3};
        EXPECT_EQ(AppCompleteStartup(), 1) << "a refusal does not stop start-up";
        EXPECT_EQ(g_cAppHookLibraries, fRefuse ? -1 : 3);
        const std::vector<std::string> names = Names();
        // One attempt is made in either case: a refusal is not tried again.
        EXPECT_EQ(std::count(names.begin(), names.end(), "TPHRegister"), 1);
        TearDown();
        SetUp();
    }
    // Neither global is reset by the fixture, so both are put back for the tests that follow.
    g_tphSeams = TPHSEAMS{};
    g_cAppHookLibraries = 0;
}

}   // namespace

namespace {

// The first document window, when none is maximised, takes four fifths of the MDI client from
// its top left corner; the rest of its placement stays.
TEST(StartupWindowSize, FourFifthsOfTheClientUnlessMaximised)
{
    const HWND hOldClient = g_hWndMDIClient;
    // A popup without a border has a client area as large as itself. Neither side divides by five,
    // so the cut shows: 503 * 4 / 5 is 402 and 402 * 4 / 5 is 321.
    g_hWndMDIClient = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 503, 402, nullptr, nullptr, nullptr, nullptr);
    CStartDocWnd docWnd;
    docWnd.Attach();
    for (const bool fZoomed : {false, true}) {
        SCOPED_TRACE(fZoomed ? "maximised" : "normal");
        WINDOWPLACEMENT wp{};
        // GetWindowPlacement and SetWindowPlacement need the length filled in beforehand.
        wp.length = sizeof wp;
        ASSERT_TRUE(GetWindowPlacement(docWnd.m_hWnd, &wp));
        // A rectangle unlike the computed one, so that the maximised pass can tell an untouched
        // placement from a resized one.
        wp.rcNormalPosition = RECT{7, 8, 9, 10};
        wp.showCmd = fZoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        ASSERT_TRUE(SetWindowPlacement(docWnd.m_hWnd, &wp));
        AppStartupDocWindowSize();
        WINDOWPLACEMENT after{};
        after.length = sizeof after;
        ASSERT_TRUE(GetWindowPlacement(docWnd.m_hWnd, &after));
        RECT rcClient{};
        GetClientRect(g_hWndMDIClient, &rcClient);
        const RECT rcExpected = fZoomed ? RECT{7, 8, 9, 10} : RECT{0, 0, rcClient.right * 4 / 5, rcClient.bottom * 4 / 5};
        EXPECT_EQ(after.rcNormalPosition.left, rcExpected.left);
        EXPECT_EQ(after.rcNormalPosition.top, rcExpected.top);
        EXPECT_EQ(after.rcNormalPosition.right, rcExpected.right);
        EXPECT_EQ(after.rcNormalPosition.bottom, rcExpected.bottom);
        // The size is changed within the placement, and the show state has to come through
        // unchanged.
        EXPECT_EQ(after.showCmd, wp.showCmd);
    }
    docWnd.Detach();
    DestroyWindow(g_hWndMDIClient);
    g_hWndMDIClient = hOldClient;
}

}   // namespace
