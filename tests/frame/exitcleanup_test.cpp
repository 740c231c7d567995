// The program's clean-up at exit: its order over the recorded steps, what it skips, that a second
// run finds nothing to do; the link window's teardown; the small release routines.
#include "bars/keyboards.h"
#include "bars/menus.h"
#include "buildpaths.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/token.h"
#include "frame/exitcleanup.h"
#include "frame/linkclose.h"
#include "objects/helpquitseams.h"
#include "platform/afx/winapp.h"
#include "platform/com/comclass.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/tvxctl/welcome.h"
#include "platform/win/atom.h"
#include "platform/win/win32.h"
#include "support/exitsteps.h"
#include "support/seamcalls.h"
#include "support/testhome.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The steps the exit's order is read from: the recorded stand-ins, the exit command (recorded by
// the token hook) and the main window's close (recorded by its window procedure).
const std::vector<std::string> kExitStepsBeforeClose = {"ExitToken", "WLCEndWelcomeWindow",
                                                        "AppReleaseInterfaceObject", "WM_CLOSE"};

// The recorder also holds calls that have no part in the order under test, so this picks out the
// names that do. SysQuitHelpFiles is named on its own because it stands in neither list: the order
// test puts it into the expected sequence itself, once for each help file in use.
bool ExitIsStep(const std::string& strName)
{
    const std::vector<std::string>& after = ExitStepsAfterClose();
    return strName == "SysQuitHelpFiles" ||
           std::find(kExitStepsBeforeClose.begin(), kExitStepsBeforeClose.end(), strName) != kExitStepsBeforeClose.end() ||
           std::find(after.begin(), after.end(), strName) != after.end();
}

// Reads the seam recorder from its oldest entry and keeps order and duplicates, so a step that ran
// twice appears twice. A test must clear the recorder before the run it wants to judge, or earlier
// steps are counted too.
std::vector<std::string> ExitSteps()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        if (ExitIsStep(c.pszName))
            v.emplace_back(c.pszName);
    return v;
}

int ExitRecordToken(CQMToken* pToken)
{
    if (pToken->m_wNumber == kAppExitToken)
        SeamRecorderAppend("ExitToken", pToken->m_wNumber);
    return 0;
}

// The close is recorded before the window is destroyed, so its entry precedes whatever the
// destruction sets off. The fixture's link window has this class too, so a WM_CLOSE sent there
// would add a second entry and break the expected order.
LRESULT CALLBACK ExitMainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CLOSE) {
        SeamRecorderAppend("WM_CLOSE", 0);
        DestroyWindow(hWnd);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Builds the state of a program that has started: a main window, a link window, the product atom
// and one COM initialisation. The clean-up works on globals, so SetUp points them at the test's
// own objects and TearDown puts back or resets what later tests could trip over.
class ExitCleanupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ExitMainWndProc;
        wc.lpszClassName = "ExitTestMain";
        RegisterClassA(&wc);
        m_hMain = CreateWindowExA(0, "ExitTestMain", "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_hMain, nullptr);
        m_hSavedMain = g_hWndMain;
        g_hWndMain = m_hMain;
        m_hLink = CreateWindowExA(0, "ExitTestMain", "link", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        g_hWndAppLink = m_hLink;
        // Global atoms are reference counted. This adds one reference for the clean-up to delete,
        // which is what lets the order test expect the name to be gone afterwards.
        g_atomApp = GlobalAddAtomA(kTokAppAtomName);
        m_fSavedStartup = g_fAppStartupUnfinished;
        // With this flag set the clean-up leaves out the exit command, so the normal case needs it
        // cleared; the test of an unfinished start sets it again.
        g_fAppStartupUnfinished = FALSE;
        TestSetTokenHook(ExitRecordToken);
        SysHelpQuitLog().clear();
        (void)CoInitialize(nullptr);
        // Cleared last, so that calls recorded while the windows and COM were set up do not count
        // as exit steps.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        TestSetTokenHook(nullptr);
        // A test that ran the clean-up has normally lost both windows already; the check keeps a
        // handle that is gone from being destroyed again.
        if (IsWindow(m_hMain))
            DestroyWindow(m_hMain);
        if (IsWindow(m_hLink))
            DestroyWindow(m_hLink);
        g_hWndMain = m_hSavedMain;
        g_hWndAppLink = nullptr;
        g_fAppStartupUnfinished = m_fSavedStartup;
        g_fAppActivityLog = FALSE;
        g_dwAppHelpFileKind = 0;
        g_fWlcWelcomeUp = FALSE;
        // Brings the COM count back to its value before SetUp. If it was 1, SetUp makes it 2 and
        // one clean-up 1, so neither loop runs; a second clean-up makes it 0 and the loop below
        // adds one. A test that never ran the clean-up is at 2 and loses one here.
        while (ComInitCount() > m_cComBefore)
            CoUninitialize();
        // A test that ran the exit twice took one initialisation more than its own.
        while (ComInitCount() < m_cComBefore)
            (void)CoInitialize(nullptr);
        // Windows refuses to unregister a class that still has windows, so this has to follow the
        // two DestroyWindow calls.
        UnregisterClassA("ExitTestMain", nullptr);
        SysHelpQuitLog().clear();
        EngSeamCallsClear();
    }

    HWND m_hMain = nullptr;
    HWND m_hLink = nullptr;
    HWND m_hSavedMain = nullptr;
    BOOL m_fSavedStartup = FALSE;
    // The initialiser runs when the fixture is constructed, before SetUp calls CoInitialize, so
    // the count does not include the fixture's own initialisation.
    UINT m_cComBefore = ComInitCount();
};

TEST_F(ExitCleanupTest, RunsItsStepsInTheirOrderAndTheComponentLibraryLast)
{
    // Two help file flags are set, hence the two SysQuitHelpFiles entries in the expected order.
    g_dwAppHelpFileKind = kAppHelpFileMain | kAppHelpFileMacro;
    g_fWlcWelcomeUp = TRUE;
    const UINT cCom = ComInitCount();
    AppExitCleanup();
    // The help files are quit with the link window, between the reference dialogs' block and the
    // shape service.
    std::vector<std::string> want = kExitStepsBeforeClose;
    want.insert(want.end(), ExitStepsAfterClose().begin(), ExitStepsAfterClose().end());
    const auto itShapes = std::find(want.begin(), want.end(), "GfxStopShapeService");
    // The insertion goes in front of the shape service's entry. Were that name missing from the
    // list, find would give the end and the two entries would land last.
    want.insert(itShapes, {"SysQuitHelpFiles", "SysQuitHelpFiles"});
    EXPECT_EQ(ExitSteps(), want);
    EXPECT_FALSE(IsWindow(m_hMain)) << "the main window closed";
    EXPECT_FALSE(IsWindow(m_hLink)) << "the link window went";
    EXPECT_EQ(g_hWndAppLink, nullptr);
    EXPECT_EQ(GlobalFindAtomA(kTokAppAtomName), 0) << "the product atom went";
    EXPECT_EQ(ComInitCount(), cCom - 1) << "the component library was let go once";
}

TEST_F(ExitCleanupTest, ASecondRunFindsNothingLeftToRelease)
{
    g_dwAppHelpFileKind = kAppHelpFileExtra;
    g_fWlcWelcomeUp = TRUE;
    AppExitCleanup();
    // Both logs are emptied between the runs, so what is checked below comes from the second run
    // alone.
    EngSeamCallsClear();
    SysHelpQuitLog().clear();
    const UINT cCom = ComInitCount();
    AppExitCleanup();
    const std::vector<std::string> steps = ExitSteps();
    // These three depend on state the first run used up: the main window, the help file flags and
    // the welcome flag. Other steps may well be recorded again, and the test does not rule that
    // out.
    for (const char* pszGone : {"WM_CLOSE", "SysQuitHelpFiles", "WLCEndWelcomeWindow"}) {
        SCOPED_TRACE(pszGone);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), pszGone), 0);
    }
    EXPECT_TRUE(SysHelpQuitLog().empty());
    // The second run lets COM go once more if anything is left to release; a count of 0 stays 0
    // instead of wrapping round.
    EXPECT_EQ(ComInitCount(), cCom > 0 ? cCom - 1 : 0u);
}

TEST_F(ExitCleanupTest, TheExitCommandIsLeftOutWhenStartUpNeverFinished)
{
    g_fAppStartupUnfinished = TRUE;
    AppExitCleanup();
    const std::vector<std::string> steps = ExitSteps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ExitToken"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "WLCEndWelcomeWindow"), 0)
        << "no welcome window was shown, so its library is not called";
    // With the exit command and the welcome window both left out, the third entry of the list
    // before the close becomes the first step.
    EXPECT_EQ(steps.front(), "AppReleaseInterfaceObject");
}

TEST_F(ExitCleanupTest, TheActivityLogGetsTheExitLine)
{
    const std::string strLog = TestHome() + "/exit_activity.log";
    std::remove(strLog.c_str());
    // The size must be strictly smaller than the buffer, because strcpy also writes the
    // terminating null.
    ASSERT_LT(strLog.size(), sizeof g_szAppActivityLogFile);
    std::strcpy(g_szAppActivityLogFile, strLog.c_str());
    g_fAppActivityLog = TRUE;
    AppExitCleanup();
    std::ifstream in(strLog);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\tQMWin Exit\r\n"), std::string::npos) << text.str();
}

TEST(LinkWindowClose, HelpFilesQuitInTheirOrderForTheirFlags)
{
    struct ROW {
        const char* name;
        DWORD dwFlags;
        std::vector<std::string> want;
    };
    const ROW rows[] = {
        {"none", 0, {}},
        {"main and macro help: the macro help first", 0x03, {"qmmh10%s.hlp", "zaro10%s.hlp"}},
        {"the extra help last", 0x07, {"qmmh10%s.hlp", "zaro10%s.hlp", "qm10xl%s.hlp"}},
        {"the extra help alone", 0x04, {"qm10xl%s.hlp"}},
        {"bits no help file has", 0xF8, {}},
    };
    // The log holds the file name patterns with %s unfilled. The flags must read 0 after each
    // close, even for 0xF8, whose bits stand for no help file, so a further close would have
    // nothing to quit.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SysHelpQuitLog().clear();
        g_dwAppHelpFileKind = row.dwFlags;
        AppCloseLinkWindow();
        EXPECT_EQ(SysHelpQuitLog(), row.want);
        EXPECT_EQ(g_dwAppHelpFileKind, 0u);
    }
    SysHelpQuitLog().clear();
}

TEST(LinkWindowClose, AfterAStartThatStoppedHalfWayOnlyWhatExistsIsReleased)
{
    // The case depends on both globals being empty; a test that left a link window or menu behind
    // would stop it here.
    ASSERT_EQ(g_hWndAppLink, nullptr);
    ASSERT_EQ(g_hQmidAppMenu, nullptr);
    // Another program's atom of the same name stays while no link window was made.
    const ATOM atom = GlobalAddAtomA(kTokAppAtomName);
    EngSeamCallsClear();
    AppCloseLinkWindow();
    EXPECT_EQ(GlobalFindAtomA(kTokAppAtomName), atom);
    GlobalDeleteAtom(atom);
}

TEST(LinkWindowClose, TheProgramsMenuGoesWithTheEntriesItWasGiven)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    ASSERT_EQ(g_hQmidAppMenu, nullptr);
    const HQMIDMENU hMenu = QmidMenuLoad(0, 24, 0, nullptr, 0);
    ASSERT_NE(hMenu, nullptr);
    g_hQmidAppMenu = hMenu;
    // The Send To pop-up looked up in this menu (the bar opened): the close forgets it with the menu.
    const HMENU hPopup = QmidMenuGetWindowsHMENU(hMenu, 0, 0);
    ASSERT_NE(hPopup, nullptr);
    (void)BarSendToOnPopup(hMenu, hPopup);
    ASSERT_EQ(g_barSendTo.hLookedUp, hMenu);
    AppCloseLinkWindow();
    EXPECT_EQ(g_hQmidAppMenu, nullptr);
    // The old handle value is used on purpose: the lookup has to answer null for a menu that no
    // longer exists.
    EXPECT_EQ(QmidMenuGetWindowsHMENU(hMenu, 0, 0), nullptr) << "the menu was destroyed";
    EXPECT_EQ(g_barSendTo.hLookedUp, nullptr) << "its Send To pop-up is forgotten";
    WresReset();
}

TEST(ExitReleases, DeleteGdiObjectAnswersOneForANullHandleAndClearsWhatItDeletes)
{
    HGDIOBJ hNone = nullptr;
    // A null handle and a null pointer to the handle are both answered with 1, so a caller can
    // release something it never created without checking first.
    EXPECT_EQ(FrmDeleteGdiObject(&hNone), 1);
    EXPECT_EQ(FrmDeleteGdiObject(nullptr), 1);

    HGDIOBJ hBrush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(hBrush, nullptr);
    // The call clears the caller's variable, so a copy is kept to ask GDI whether the object
    // itself is gone.
    const HGDIOBJ hWas = hBrush;
    EXPECT_NE(FrmDeleteGdiObject(&hBrush), 0);
    EXPECT_EQ(hBrush, nullptr);
    EXPECT_EQ(GetObjectType(hWas), 0u) << "the brush is gone";

    g_hFrmBarGdiObject = CreateSolidBrush(RGB(4, 5, 6));
    FrmDeleteBarGdiObject();
    EXPECT_EQ(g_hFrmBarGdiObject, nullptr);
}

TEST(ExitReleases, TheDragTipClassIsUnregisteredOnlyWhenRegistered)
{
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = hInstance;
    wc.lpszClassName = kFrmDragTipClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
    FrmUnregisterDragTipClass(hInstance);
    WNDCLASSA probe{};
    EXPECT_FALSE(GetClassInfoA(hInstance, kFrmDragTipClass, &probe));
    FrmUnregisterDragTipClass(hInstance);   // nothing registered: nothing happens
    EXPECT_FALSE(GetClassInfoA(hInstance, kFrmDragTipClass, &probe));
}

TEST(ExitReleases, TheSingleTypeProviderCountsOneAndWritesCodeFour)
{
    // Without a buffer the call just gives the count. With one it writes the single code and
    // leaves the other two words alone, although there is room for three.
    EXPECT_EQ(FrmSingleFileTypeProvider(nullptr, 0, 0), 1);
    WORD awCodes[3] = {0xAAAA, 0xBBBB, 0xCCCC};
    EXPECT_EQ(FrmSingleFileTypeProvider(awCodes, 3, 7), 1);
    EXPECT_EQ(awCodes[0], 4);
    EXPECT_EQ(awCodes[1], 0xBBBB) << "one code only";
}

}  // namespace
