// teardown_test.cpp: the main window's end: every step's owner records its call (the stand-ins,
// a fake mail library, a hosted object, a size-grip window), the effects of the landed steps are
// watched between the recorded calls, and the whole order is compared as one list; and the main
// frame's cursor while the program starts.
#include "frame/mainframe.h"

#include "core/app.h"
#include "core/appstate.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "core/smallhandlers.h"
#include "engine/engstate.h"
#include "engine/docslots.h"
#include "files/slotopen.h"
#include "files/mail.h"
#include "frame/exitstepseams.h"
#include "platform/filetest.h"
#include "platform/maker/vgx/vgx.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "platform/win/clipboard.h"
#include "platform/win/cursor.h"
#include "platform/win/library.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"
#include "support/slotclose.h"
#include "files/templatefile.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The steps in the order they happened: the owners' records, and the landed steps seen through
// their effects at the next record.
std::vector<std::string> g_tdSteps;
bool g_fTdPositionPending = false;
bool g_fTdPalettePending = false;

// The owners' records this test follows (the frame's destruction makes others too).
bool TdFollowed(const std::string& s)
{
    static const char* const kNames[] = {
        "BarSaveTemplateSlot", "BarCloseDocumentSlot", "WsmiTerminate", "BarFreeHeapRecordList",
        "SizeGripDestroyed", "EdtDrawerInvokeRemove",
        "HostedObjectClose",
        "DspFreeCachedGdiObjects", "MrgDeleteExitFiles"};
    for (const char* p : kNames)
        if (s == p)
            return true;
    return false;
}

void TdWatch()
{
    if (g_fTdPositionPending && !g_appFrameSave.fChanged) {
        g_tdSteps.emplace_back("AppWriteFramePosition");
        g_fTdPositionPending = false;
    }
    if (g_fTdPalettePending && g_pAppPalette == nullptr) {
        g_tdSteps.emplace_back("AppReleasePalette");
        g_fTdPalettePending = false;
    }
}

void TdRecord(const char* pszName, LONG lValue)
{
    SeamRecorderAppend(pszName, lValue);
    TdWatch();
    const std::string s = pszName;
    if (!TdFollowed(s))
        return;
    const bool fIndexed = s == "BarSaveTemplateSlot" || s == "BarCloseDocumentSlot" || s == "EdtDrawerInvokeRemove";
    g_tdSteps.push_back(fIndexed ? s + " " + std::to_string(lValue) : s);
}

// The fake mail library's entry points.
int TdMailInit(int*, int, int) { return 0; }
int TdMailTerminate(int, int)
{
    EngSeamRecord("WsmiTerminate");
    return 0;
}
LONG_PTR TdMailUnused() { return 0; }
template <class F>
FARPROC TdEntry(F pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

class TdHostedObject : public CHostedObject {
public:
    void Close(HWND /*hMainWnd*/) override { EngSeamRecord("HostedObjectClose"); }
};

// The frame's own size grip, listened to: its destruction is one of the steps.
WNDPROC g_pfnTdGripProc = nullptr;
LRESULT CALLBACK TdGripProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_DESTROY)
        EngSeamRecord("SizeGripDestroyed");
    return CallWindowProcA(g_pfnTdGripProc, hWnd, uMsg, wParam, lParam);
}

// A clipboard viewer that joined the chain after the frame: the frame's leaving reaches it.
LRESULT CALLBACK TdViewerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CHANGECBCHAIN && reinterpret_cast<HWND>(wParam) == g_hWndMain)
        g_tdSteps.push_back("FrmLeaveClipboardChain");
    if (uMsg == WM_CHANGECBCHAIN || uMsg == WM_DRAWCLIPBOARD)
        return 0;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class Teardown : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hSavedMain = g_hWndMain;
        m_savedFrameSave = g_appFrameSave;
        m_fSavedStartup = g_fAppStartupUnfinished;
        m_pSavedPalette = g_pAppPalette;
        g_pAppPalette = nullptr;
        g_fAppQuitting = FALSE;
        for (int i = 0; i < kEngDocSlots; ++i)
            EngDocSlotTable()[i] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        g_tdSteps.clear();
        g_fTdPositionPending = false;
        g_fTdPalettePending = false;
        m_pFrame = new CMainFrame();
        ASSERT_TRUE(m_pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
        m_hFrame = m_pFrame->m_hWnd;
    }
    void TearDown() override
    {
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        if (m_hViewer != nullptr) {
            (void)ChangeClipboardChain(m_hViewer, nullptr);
            DestroyWindow(m_hViewer);
        }
        FilMailUnloadLibrary();
        (void)PlatUnregisterComponent(kFilMailLibrary);
        EngSeamSetRecorder(&SeamRecorderAppend);
        for (int i = 0; i < kEngDocSlots; ++i) {
            EngDocSlotTable()[i].hEditor = nullptr;
            TestCloseSlot(i);
            EngDocSlotTable()[i] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        AppReleasePalette();
        g_pAppPalette = m_pSavedPalette;
        g_appFrameSave = m_savedFrameSave;
        g_fAppStartupUnfinished = m_fSavedStartup;
        g_fAppQuitting = FALSE;
        g_hWndMain = m_hSavedMain;
    }
    // Store 0 holds a template of its own, opened for writing.
    std::string OpenStore0()
    {
        const std::string strPath = PathJoin(TestFolder(), "qm10.qmt");
        StoreMakeTemplate(strPath);
        EXPECT_EQ(EngOpenDocumentSlot(strPath.c_str(), 0), 0);
        EXPECT_NE(EngDocSlotTable()[0].dwOpenMode & 0x2, 0u) << "opened for writing";
        return strPath;
    }
    void RegisterMail()
    {
        ASSERT_TRUE(PlatRegisterComponent(kFilMailLibrary, {{"WsmiInit", TdEntry(&TdMailInit)},
                                                            {"WsmiTerminate", TdEntry(&TdMailTerminate)},
                                                            {"WsmiSendMail", TdEntry(&TdMailUnused)},
                                                            {"WsmiStartSendMessage", TdEntry(&TdMailUnused)},
                                                            {"WsmiEndSendMessage", TdEntry(&TdMailUnused)},
                                                            {"WsmiSendMessage", TdEntry(&TdMailUnused)}}));
        ASSERT_EQ(FilMailLoadLibrary(), 1);
    }
    // Everything the frame's flags name is there, and the landed steps have work.
    void DressEverything()
    {
        RegisterMail();
        WNDCLASSA wc{};
        // The grip the frame made when it was created.
        m_hGrip = m_pFrame->SizeGripWindow();
        ASSERT_NE(m_hGrip, nullptr);
        ASSERT_EQ(GetParent(m_hGrip), m_hFrame);
        g_pfnTdGripProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_hGrip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TdGripProc)));
        m_pFrame->m_fDrawerShown = TRUE;
        m_pFrame->m_pDrawer = reinterpret_cast<IDispatch*>(&m_dummyDrawer);
        // The frame joined the clipboard-viewer chain when it made its bar; a viewer that joined
        // after it hears it leave.
        EXPECT_TRUE(m_pFrame->m_fInClipboardChain);
        wc.lpfnWndProc = TdViewerProc;
        wc.lpszClassName = "TeardownViewer";
        RegisterClassA(&wc);
        m_hViewer = CreateWindowExA(0, "TeardownViewer", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hViewer, nullptr);
        EXPECT_EQ(SetClipboardViewer(m_hViewer), m_hFrame);
        ASSERT_TRUE(AppAddHostedObject(new TdHostedObject, nullptr));
        g_appFrameSave = APPFRAMESAVE{{10, 20, 300, 200, 1, 0}, TRUE};
        g_fTdPositionPending = true;
        g_pAppPalette = giWinPaletteCreate(nullptr);
        g_fTdPalettePending = true;
    }
    // Destroys the main window with every record going into the one list.
    void DestroyMain()
    {
        g_hWndMain = m_hFrame;
        EngSeamCallsClear();
        EngSeamSetRecorder(&TdRecord);
        ASSERT_TRUE(DestroyWindow(m_hFrame));
        TdWatch();
        EngSeamSetRecorder(&SeamRecorderAppend);
    }
    // The quit message posted by the teardown (taken from the queue).
    static bool QuitPosted()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_QUIT)
                return true;
        return false;
    }

    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hGrip = nullptr;
    HWND m_hViewer = nullptr;
    HWND m_hSavedMain = nullptr;
    APPFRAMESAVE m_savedFrameSave{};
    BOOL m_fSavedStartup = FALSE;
    GIWINPALETTE* m_pSavedPalette = nullptr;
    int m_dummyDrawer = 0;
};

const std::vector<std::string> kTdFlushes = {"BarSaveTemplateSlot 0", "BarSaveTemplateSlot 1",
                                             "BarSaveTemplateSlot 2", "BarSaveTemplateSlot 3",
                                             "BarSaveTemplateSlot 4"};

std::vector<std::string> TdJoin(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Teardown, EveryStepRunsOnceInItsOrder)
{
    const std::string strPath = OpenStore0();
    DressEverything();
    if (g_dsp.hdcOffscreen == nullptr)
        g_dsp.hdcOffscreen = CreateCompatibleDC(nullptr);
    DestroyMain();
    // The grip is the frame's child, already going with the frame's tree when the teardown asks
    // for it: the window layer destroys it right after the frame's own WM_DESTROY.
    EXPECT_EQ(g_tdSteps, TdJoin(kTdFlushes, {"BarCloseDocumentSlot 0", "AppWriteFramePosition", "WsmiTerminate",
                                             "BarFreeHeapRecordList", "EdtDrawerInvokeRemove 1",
                                             "FrmLeaveClipboardChain", "HostedObjectClose",
                                             "DspFreeCachedGdiObjects", "AppReleasePalette", "MrgDeleteExitFiles",
                                             "SizeGripDestroyed"}));
    // What the steps leave.
    const DOCSLOT& s0 = EngDocSlotTable()[0];
    EXPECT_EQ(s0.pFile, nullptr);
    EXPECT_EQ(s0.wDataStore, 0);
    EXPECT_EQ(s0.pArea, nullptr);
    EXPECT_EQ(StorePacketTypes(strPath), "a") << "an unchanged store is closed, not written";
    EXPECT_EQ(g_pHostedObjects, nullptr);
    EXPECT_EQ(g_cHostedObjects, 0);
    EXPECT_EQ(g_pAppPalette, nullptr);
    EXPECT_EQ(g_dsp.hdcOffscreen, nullptr) << "the off-screen line context is released";
    EXPECT_FALSE(IsWindow(m_hGrip));
    EXPECT_EQ(g_hWndMain, nullptr) << "the main window is forgotten";
    EXPECT_TRUE(g_fAppQuitting);
    EXPECT_TRUE(QuitPosted());
    // The mail library is gone: a second unload calls nothing.
    EngSeamCallsClear();
    FilMailUnloadLibrary();
    EXPECT_EQ(EngSeamLastValue("WsmiTerminate"), -1);
}

TEST_F(Teardown, AChangedStoreIsWrittenBackAndAnEditedOneStaysOpen)
{
    struct ROW {
        const char* name;
        bool fChanged;
        bool fEdited;
        std::vector<std::string> head;   // the steps up to the frame position's
        std::string strPackets;
        bool fStillOpen;
    };
    const ROW rows[] = {
        {"changed: written back, which closes it", true, false, kTdFlushes, "az", false},
        {"edited: neither written nor closed", true, true, kTdFlushes, "a", true},
        {"unchanged: closed", false, false, TdJoin(kTdFlushes, {"BarCloseDocumentSlot 0"}), "a", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        if (!IsWindow(m_hFrame)) {
            m_pFrame = new CMainFrame();
            ASSERT_TRUE(m_pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
            m_hFrame = m_pFrame->m_hWnd;
        }
        g_tdSteps.clear();
        const std::string strPath = OpenStore0();
        DOCSLOT& s0 = EngDocSlotTable()[0];
        ASSERT_NE(newPrefix(s0.pArea, 'z', 0, 3), 0u);
        s0.fChanged = row.fChanged ? 1 : 0;
        // A changed area written back only when its store says so.
        WdsDataStoreSetModified(s0.wDataStore, FALSE);
        s0.hEditor = row.fEdited ? HWND(1) : nullptr;
        DestroyMain();
        EXPECT_EQ(g_tdSteps, TdJoin(row.head, {"BarFreeHeapRecordList",
                                               "DspFreeCachedGdiObjects", "MrgDeleteExitFiles"}))
            << "with the mail library never loaded and none of the frame's extras, only the fixed steps";
        EXPECT_EQ(s0.wDataStore != 0, row.fStillOpen);
        s0.hEditor = nullptr;
        TestCloseSlot(0);
        EXPECT_EQ(StorePacketTypes(strPath), row.strPackets);
        EXPECT_TRUE(QuitPosted());
    }
}

TEST_F(Teardown, AnotherFrameTearsNothingDown)
{
    HWND hOther = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_pAppPalette = giWinPaletteCreate(nullptr);
    EngSeamCallsClear();
    EngSeamSetRecorder(&TdRecord);
    g_hWndMain = hOther;
    ASSERT_TRUE(DestroyWindow(m_hFrame));
    EngSeamSetRecorder(&SeamRecorderAppend);
    EXPECT_TRUE(g_tdSteps.empty());
    EXPECT_NE(g_pAppPalette, nullptr);
    EXPECT_EQ(g_hWndMain, hOther);
    EXPECT_FALSE(g_fAppQuitting);
    DestroyWindow(hOther);
}

TEST_F(Teardown, TheWaitCursorShowsWhileTheProgramStarts)
{
    const HCURSOR hWait = LoadCursorA(nullptr, IDC_WAIT);
    const HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    const LPARAM lHit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    g_fAppStartupUnfinished = TRUE;
    SetCursor(hArrow);
    EXPECT_EQ(SendMessageA(m_hFrame, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hFrame), lHit), TRUE);
    EXPECT_EQ(GetCursor(), hWait);
    g_fAppStartupUnfinished = FALSE;
    SetCursor(hArrow);
    // Afterwards the frame's own handling: its class cursor, never the wait cursor.
    (void)SendMessageA(m_hFrame, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hFrame), lHit);
    EXPECT_NE(GetCursor(), hWait);
}

}  // namespace
