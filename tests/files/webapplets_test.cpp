// webapplets_test.cpp: applets of web documents: the applet text handed to the applet-host
// library (with its values escaped), the host's calls into a library the test registers, the
// placeholder windows without one, moving and removing applet windows, and mouse input passed
// on to the document window.
#include "files/webapplets.h"

#include "core/folders.h"
#include "core/locale.h"
#include "core/optlibs.h"
#include "core/regkey.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/htmlelement.h"
#include "files/websettings.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/win/library.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds the applet settings that the tests write. The whole tree is deleted before and after each
// test, so no library path from one test is found by the next.
constexpr char kAppletSubKey[] = "Software\\Tavix\\Quillmark\\10\\Java";
// Used both for the file created in the program folder and for the component registered under that
// name; InstallHost sets up both.
constexpr char kAppletLibrary[] = "javabox.dll";

// Turns a function of any signature into the pointer type that the component table stores, by way
// of the generic type void (*)().
template <typename PFN>
FARPROC AppletEntry(PFN pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

// What the registered host library was asked, in order.
std::vector<std::string> g_appletCalls;
// What AppletInit returns: 0 lets the host go on, while the test of a failing start sets 3.
int g_nAppletInitAnswer = 0;
// The record's texts are copied into strings so that they can be read after the create call has
// returned.
std::string g_strAppletHtml;
std::string g_strAppletBase;
HWND g_hAppletRecWnd = nullptr;

// Notes the class path it was given, so the expected call list also proves that the path came from
// the registry value.
int AppletInit(LPCSTR pszClasses, int, int)
{
    g_appletCalls.push_back(std::string("init ") + pszClasses);
    return g_nAppletInitAnswer;
}
// Hands out 77 as the applet's handle, which is why later entries read "command 77 ...". The
// record's dwSize goes into the list as well, so a change of the structure's size shows up there.
int AppletCreate(const WEBAPPLETREC* pRec, ULONG_PTR* ph)
{
    g_appletCalls.push_back("create " + std::to_string(pRec->dwSize));
    g_strAppletHtml = pRec->pszHtml;
    // A null base and an empty base are kept apart, because the test expects an empty one for a
    // document without a file.
    g_strAppletBase = pRec->pszBase != nullptr ? pRec->pszBase : "<null>";
    g_hAppletRecWnd = pRec->hWnd;
    *ph = 77;
    return 0;
}
int AppletCommand(ULONG_PTR h, int nCommand)
{
    g_appletCalls.push_back("command " + std::to_string(h) + " " + std::to_string(nCommand));
    return 0;
}
void AppletFini()
{
    g_appletCalls.push_back("fini");
}
// Reports the Java feature as present and answers 0 for every other feature number.
int AppletFeature(int, int nFeature, int, int)
{
    return nFeature == kSysFeatureJava ? kSysFeaturePresent : 0;
}

LRESULT CALLBACK AppletDocProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Wraps a text as an attribute value; the caller owns the new object and passes it on to AddValue.
std::unique_ptr<CHTMLData> AppletText(const char* psz)
{
    return std::make_unique<CHTMLDataChar>(kWebTypeAnsi, psz);
}

std::unique_ptr<CHTMLData> AppletNumber(LONG l)
{
    return std::make_unique<CHTMLDataValue>(kWebTypeNumber, l);
}

// A document window with a view on it and a window record whose web settings say "Show".
class WebAppletTest : public ::testing::Test {
protected:
    // Builds the state in which no applet support is installed. A test that wants the host library
    // calls InstallHost or InstallWholeHost afterwards, which switches the program folder.
    void SetUp() override
    {
        SysRegDeleteTree(HKEY_CURRENT_USER, kAppletSubKey);
        // A program folder without a feature library: applets are not installed.
        const std::string strEmpty = TestHome() + "/appletnone/";
        ASSERT_TRUE(SysMakeFolderTree(strEmpty));
        PlatSetProgramPathForTest((strEmpty + "quillmark").c_str());
        // Done after the program path has changed, here and in InstallHost, so that the language
        // is worked out again for the new folder.
        SysResetSuiteLanguageForTest();
        g_appletCalls.clear();
        g_nAppletInitAnswer = 0;
        // The class is registered again for each test. From the second time on this fails because
        // the class already exists, and the result is ignored for that reason.
        WNDCLASSA wc{};
        wc.lpfnWndProc = &AppletDocProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "AppletTestDoc";
        (void)RegisterClassA(&wc);
        // The window has no WS_VISIBLE style, so it never appears on the screen; the applet
        // windows are placed on it.
        m_hDoc = CreateWindowExA(0, "AppletTestDoc", "doc", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr,
                                 AfxGetInstanceHandle(), nullptr);
        ASSERT_NE(m_hDoc, nullptr);
        // The current view is global, so it is kept and restored in TearDown, before the fixture's
        // own view goes away.
        m_pSavedView = g_dsp.pView;
        m_view.hWnd = m_hDoc;
        g_dsp.pView = &m_view;
        m_settings.m_fShow = TRUE;
        m_info.internetSettings = &m_settings;
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        // The host goes first, while the document window and the registered library still exist,
        // because freeing it can still call the library's fini entry.
        FilFreeAppletHost();
        FrmSetCurDocWndInfo(nullptr);
        m_info.internetSettings = nullptr;
        g_dsp.pView = m_pSavedView;
        DestroyWindow(m_hDoc);
        // The feature library is unloaded before its component is unregistered in the next line.
        SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
        PlatUnregisterComponent("amfeatEN.dll");
        PlatUnregisterComponent(kAppletLibrary);
        PlatSetProgramPathForTest(nullptr);
        SysResetSuiteLanguageForTest();
        SysRegDeleteTree(HKEY_CURRENT_USER, kAppletSubKey);
    }
    // The feature library says applets are installed, the key names the library and a class
    // folder that exist, and the library is registered with the entries given.
    void InstallHost(std::initializer_list<PLATENTRY> entries)
    {
        // A folder other than the empty one of SetUp, so that files created here do not make
        // applets look installed in the tests that want none.
        const std::string strProgram = TestHome() + "/appletprog/";
        ASSERT_TRUE(SysMakeFolderTree(strProgram));
        // Creates the file on disk; its text does not matter, since the callback entry comes from
        // the component registered below.
        std::ofstream(strProgram + "amfeatEN.dll") << "feature\n";
        PlatSetProgramPathForTest((strProgram + "quillmark").c_str());
        SysResetSuiteLanguageForTest();
        ASSERT_TRUE(PlatRegisterComponent("amfeatEN.dll", {{kSysFeatureCallbackEntry, AppletEntry(&AppletFeature)}}));
        m_strLibrary = strProgram + kAppletLibrary;
        std::ofstream(m_strLibrary) << "host\n";
        ASSERT_TRUE(PlatRegisterComponent(kAppletLibrary, entries));
        CSysRegKey key(kWebJavaKey);
        // The length passed is that of the text without its closing zero.
        ASSERT_TRUE(SysRegWriteString(key, kWebJavaBoxValue, m_strLibrary.c_str(), DWORD(m_strLibrary.size())));
        const std::string strClasses = ClassesPath();
        std::ofstream(strClasses) << "classes\n";
        ASSERT_TRUE(SysRegWriteString(key, kWebJavaClassesValue, strClasses.c_str(), DWORD(strClasses.size())));
    }
    static std::string ClassesPath() { return TestHome() + "/appletprog/classes.zip"; }
    // Registers all four entry points. A test that needs one of them missing calls InstallHost
    // with its own list.
    void InstallWholeHost()
    {
        InstallHost({{kWebJavaBoxInit, AppletEntry(&AppletInit)},
                     {kWebJavaBoxCreate, AppletEntry(&AppletCreate)},
                     {kWebJavaBoxCommand, AppletEntry(&AppletCommand)},
                     {kWebJavaBoxFini, AppletEntry(&AppletFini)}});
    }
    // Builds an applet element with the given id, class "Clock.class" and a size of 120 by 60. It
    // returns a fresh element by value, so a test can build an equal one again for comparison.
    static CHTMLElement Applet(WORD wId)
    {
        CHTMLElement e;
        e.Init(kWebElemApplet, 0);
        e.m_wPacketB = wId;
        e.AddValue(kWebAttrClass, AppletText("Clock.class"));
        e.AddValue(kWebAttrAppletWidth, AppletNumber(120));
        e.AddValue(kWebAttrAppletHeight, AppletNumber(60));
        return e;
    }
    // Gives the window's box in screen coordinates, so tests compare differences between boxes and
    // not fixed positions.
    static RECT WindowBox(HWND hWnd)
    {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        return rc;
    }

    HWND m_hDoc = nullptr;
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSavedView = nullptr;
    DOCWNDINFO m_info{};
    CWebDocSettings m_settings;
    std::string m_strLibrary;
};

// The attributes come in a fixed order, and those without a value are left out. ALT repeats the
// class and so goes with it. A parameter without a name is dropped, which is why "lost" is in no
// expected text, while one without a value keeps its name alone.
TEST(WebAppletTextTest, TheTextNamesTheAppletItsValuesEscapedAndItsNamedParameters)
{
    struct Row {
        const char* pszName;
        const char* pszClass;   // null: no attribute
        const char* pszBase;
        const char* pszAppletName;
        std::vector<std::pair<const char*, const char*>> params;   // name or value null: none
        const char* pszText;
    };
    const Row rows[] = {
        {"everything", "Clock.class", "http://x/", "clock", {{"speed", "2"}, {nullptr, "lost"}},
         "<APPLET WIDTH=120 HEIGHT=60 CODE=\"Clock.class\" CODEBASE=\"http://x/\" NAME=\"clock\" "
         "ALT=\"Clock.class\"> <PARAM NAME=\"speed\" VALUE=\"2\"></APPLET>"},
        {"no class: no ALT either", nullptr, nullptr, nullptr, {}, "<APPLET WIDTH=120 HEIGHT=60></APPLET>"},
        {"a parameter without a value", "A", nullptr, nullptr, {{"p", nullptr}},
         "<APPLET WIDTH=120 HEIGHT=60 CODE=\"A\" ALT=\"A\"> <PARAM NAME=\"p\"></APPLET>"},
        {"quotes and markup in values are references", "a\"b", nullptr, "<x>&y", {{"q\"", "1>0"}},
         "<APPLET WIDTH=120 HEIGHT=60 CODE=\"a&quot;b\" NAME=\"&lt;x&gt;&amp;y\" ALT=\"a&quot;b\"> "
         "<PARAM NAME=\"q&quot;\" VALUE=\"1&gt;0\"></APPLET>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        CHTMLElement e;
        e.Init(kWebElemApplet, 0);
        if (r.pszClass != nullptr)
            e.AddValue(kWebAttrClass, AppletText(r.pszClass));
        if (r.pszBase != nullptr)
            e.AddValue(kWebAttrCodeBase, AppletText(r.pszBase));
        if (r.pszAppletName != nullptr)
            e.AddValue(kWebAttrName, AppletText(r.pszAppletName));
        for (const auto& [pszParam, pszValue] : r.params) {
            // Each parameter is a child element. Ownership passes to the applet element at
            // InsertChild, so pParam must not be used after that.
            auto pParam = std::make_unique<CHTMLElement>();
            pParam->Init(kWebElemAppletParam, 0);
            if (pszParam != nullptr)
                pParam->AddValue(kWebAttrName, AppletText(pszParam));
            if (pszValue != nullptr)
                pParam->AddValue(kWebAttrValue, AppletText(pszValue));
            e.InsertChild(std::move(pParam));
        }
        EXPECT_EQ(WebAppletText(e, 120, 60), r.pszText);
    }
}

TEST_F(WebAppletTest, TheHostLibraryRunsTheAppletInItsWindowAndStopsItWhenItGoes)
{
    InstallWholeHost();
    // The box given is 490 by 480, yet the checks below expect 120 by 60: for an applet the
    // element's own width and height win over the box.
    Applet(31).ShowApplet(RECT{10, 20, 500, 500}, RECT{100, 200, 1300, 800});
    CJavaAppletHost* pHost = WebAppletHost();
    ASSERT_NE(pHost, nullptr);
    EXPECT_EQ(pHost->Flags(), DWORD(kWebHostLoaded));
    CJavaApplet* pApplet = pHost->Find(m_hDoc, 31, nullptr);
    ASSERT_NE(pApplet, nullptr);
    // The order is part of the check: the library is started, then the applet is created, and
    // commands follow only once there is a handle to send them to.
    EXPECT_EQ(g_appletCalls, (std::vector<std::string>{"init " + ClassesPath(), "create 40", "command 77 5",
                                                       "command 77 0", "command 77 5"}));
    EXPECT_EQ(g_hAppletRecWnd, pApplet->m_hWnd);
    // The size is passed in beside the element, and 120 and 60 are the values the element itself
    // carries.
    EXPECT_EQ(g_strAppletHtml, WebAppletText(Applet(31), 120, 60));
    EXPECT_EQ(g_strAppletBase, "") << "a window without a file has no base address";
    EXPECT_EQ(pApplet->m_dwFlags, DWORD(kWebAppletRunning | kWebAppletShown));
    // The element's own width and height make the box.
    const RECT rcBox{pApplet->m_rcScreen};
    EXPECT_EQ(rcBox.right - rcBox.left, 120);
    EXPECT_EQ(rcBox.bottom - rcBox.top, 60);

    // Emptied here so that the next comparison sees only the calls that removing the applet makes.
    g_appletCalls.clear();
    // Removing the last applet sends it two commands but does not end the library. The "fini" call
    // comes only when the host itself is freed.
    WebRemoveApplet(31);
    EXPECT_EQ(pHost->Find(m_hDoc, 31, nullptr), nullptr);
    EXPECT_EQ(g_appletCalls, (std::vector<std::string>{"command 77 3", "command 77 5"}));
    g_appletCalls.clear();
    FilFreeAppletHost();
    EXPECT_EQ(g_appletCalls, std::vector<std::string>{"fini"});
}

TEST_F(WebAppletTest, WithoutAUsableLibraryEveryAppletIsAPlaceholderAndNoSecondTryIsMade)
{
    struct Row {
        const char* pszName;
        bool bInstall;
        int nInitAnswer;
        bool bCommand;
        std::vector<std::string> calls;
    };
    // The third row lacks the command entry. The library has been started by then, so it is ended
    // again with "fini"; in the second row the start itself failed and no "fini" follows.
    const Row rows[] = {
        {"not installed", false, 0, true, {}},
        {"the library's start fails", true, 3, true, {"init " + ClassesPath()}},
        {"an entry point is missing", true, 0, false, {"init " + ClassesPath(), "fini"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The fixture is taken down and set up by hand so that each row begins without a host.
        // This fits between the SetUp and TearDown that GoogleTest runs itself, because each call
        // is paired.
        TearDown();
        SetUp();
        g_nAppletInitAnswer = r.nInitAnswer;
        if (r.bInstall && r.bCommand)
            InstallWholeHost();
        else if (r.bInstall)
            InstallHost({{kWebJavaBoxInit, AppletEntry(&AppletInit)},
                         {kWebJavaBoxCreate, AppletEntry(&AppletCreate)},
                         {kWebJavaBoxFini, AppletEntry(&AppletFini)}});
        // Two applets are shown although one would give a placeholder: the call list must stay as
        // it is after the first, which proves that the failed load is not tried again.
        Applet(5).ShowApplet(RECT{0, 0, 10, 10}, RECT{});
        Applet(6).ShowApplet(RECT{0, 100, 10, 110}, RECT{});
        CJavaAppletHost* pHost = WebAppletHost();
        ASSERT_NE(pHost, nullptr);
        EXPECT_EQ(pHost->Flags(), DWORD(kWebHostFailed));
        EXPECT_EQ(g_appletCalls, r.calls) << "loaded once, whatever the number of applets";
        CJavaApplet* pApplet = pHost->Find(m_hDoc, 6, nullptr);
        ASSERT_NE(pApplet, nullptr);
        EXPECT_EQ(pApplet->m_dwFlags & kWebAppletRunning, 0u);
        char szText[64] = {};
        GetWindowTextA(pApplet->m_hWnd, szText, sizeof(szText));
        EXPECT_STREQ(szText, "Clock.class") << "the placeholder shows the class text";
        // A command sent to a host that failed to load answers 0, even with a handle that the
        // working library would have given out.
        EXPECT_EQ(pHost->Command(77, kWebJavaShow), 0);
    }
}

// The element here is an applet area, which takes its place from the box passed in. That lets the
// test move the window by changing the box alone.
TEST_F(WebAppletTest, DrawingAgainMovesTheWindowOnlyWhenTheBoxChanged)
{
    m_settings.m_fShow = FALSE;
    CHTMLElement area;
    area.Init(kWebElemAppletArea, 0);
    area.m_wPacketB = 9;
    area.AddValue(kWebAttrAreaWidth, AppletNumber(50));
    area.AddValue(kWebAttrAreaHeight, AppletNumber(30));
    area.ShowApplet(RECT{10, 10, 60, 40}, RECT{});
    CJavaAppletHost* pHost = WebAppletHost();
    ASSERT_NE(pHost, nullptr);
    CJavaApplet* pApplet = pHost->First();
    ASSERT_NE(pApplet, nullptr);
    EXPECT_EQ(pApplet->m_pNext, nullptr);
    const RECT rcFirst = WindowBox(pApplet->m_hWnd);
    EXPECT_EQ(rcFirst.right - rcFirst.left, 50) << "an applet area keeps the box it is given";

    // The same box again: the call answers 1 because the applet was found, and the window stays
    // where it was.
    EXPECT_EQ(pHost->MoveApplet(m_hDoc, 9, RECT{10, 10, 60, 40}, RECT{}), 1);
    EXPECT_EQ(WindowBox(pApplet->m_hWnd).left, rcFirst.left);
    // The left edge goes from 10 to 30, so the window must move by 20. The second box is stored as
    // the document box, whose right edge of 3 is checked below.
    area.ShowApplet(RECT{30, 10, 80, 40}, RECT{1, 2, 3, 4});
    EXPECT_EQ(pHost->First(), pApplet) << "no second window";
    EXPECT_EQ(pApplet->m_pNext, nullptr);
    EXPECT_EQ(WindowBox(pApplet->m_hWnd).left, rcFirst.left + 20);
    EXPECT_EQ(pApplet->m_rcDoc.right, 3);
    EXPECT_EQ(pHost->MoveApplet(m_hDoc, 10, RECT{}, RECT{}), 0) << "another id";
}

// Both windows hold an applet with id 1, so the removal has to go by window as well as by id.
TEST_F(WebAppletTest, ClosingADocumentWindowRemovesOnlyItsApplets)
{
    m_settings.m_fShow = FALSE;
    Applet(1).ShowApplet(RECT{0, 0, 10, 10}, RECT{});
    Applet(2).ShowApplet(RECT{0, 0, 10, 10}, RECT{});
    const HWND hOther = CreateWindowExA(0, "AppletTestDoc", "other", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                        AfxGetInstanceHandle(), nullptr);
    // An applet belongs to the window of the current view, so changing the view's handle puts the
    // next one on the other window.
    m_view.hWnd = hOther;
    Applet(1).ShowApplet(RECT{0, 0, 10, 10}, RECT{});
    CJavaAppletHost* pHost = WebAppletHost();
    ASSERT_NE(pHost, nullptr);
    // The window handle is read before the removal, because the applet object that holds it cannot
    // be used afterwards.
    const HWND hAppletWnd = pHost->Find(m_hDoc, 2, nullptr)->m_hWnd;
    WebRemoveDocApplets(m_hDoc);
    EXPECT_EQ(pHost->Find(m_hDoc, 1, nullptr), nullptr);
    EXPECT_EQ(pHost->Find(m_hDoc, 2, nullptr), nullptr);
    EXPECT_FALSE(IsWindow(hAppletWnd)) << "its window is destroyed";
    EXPECT_NE(pHost->Find(hOther, 1, nullptr), nullptr);
    // The host is freed while the other window still exists, since one applet is still on it.
    FilFreeAppletHost();
    DestroyWindow(hOther);
    // Without a host the removals do nothing.
    WebRemoveDocApplets(hOther);
    // Removing by id must also cope with there being no host, and must not create one: the check
    // below still finds none.
    WebRemoveApplet(1);
    EXPECT_EQ(WebAppletHost(), nullptr);
}

TEST_F(WebAppletTest, MouseMessagesGoOnToTheDocumentWindowAtTheMappedPoint)
{
    m_settings.m_fShow = FALSE;
    // The applet's corner is at 30, 40 in the document window, which is the offset for the mapped
    // points below.
    Applet(4).ShowApplet(RECT{30, 40, 90, 90}, RECT{});
    const HWND hApplet = WebAppletHost()->Find(m_hDoc, 4, nullptr)->m_hWnd;
    MSG msg{};
    // Empties the document window's queue, so that messages from creating the windows are not
    // taken for forwarded ones.
    while (PeekMessageA(&msg, m_hDoc, 0, 0, PM_REMOVE)) {
    }
    // A key message is not passed on, and the answer 0 says so.
    EXPECT_EQ(WebForwardMouseToDoc(hApplet, WM_KEYDOWN, 0, 0), 0);
    EXPECT_EQ(WebForwardMouseToDoc(hApplet, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6)), 1);
    std::vector<std::pair<UINT, LPARAM>> posted;
    // The filter takes mouse messages only, so a paint or other message that arrives in between
    // does not disturb the list.
    while (PeekMessageA(&msg, m_hDoc, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE))
        posted.emplace_back(msg.message, msg.lParam);
    // The point 5, 6 in the applet becomes 30 + 5 and 40 + 6, so 35, 46 in the document window. A
    // double click is posted as two messages, the double click first and then a button press at
    // the same point.
    EXPECT_EQ(posted, (std::vector<std::pair<UINT, LPARAM>>{{WM_LBUTTONDBLCLK, MAKELPARAM(35, 46)},
                                                             {WM_LBUTTONDOWN, MAKELPARAM(35, 46)}}));
}

}  // namespace
