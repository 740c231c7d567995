// windowlock_test.cpp: the window lock over an MDI client holding one document frame (its group
// view and document window): nesting, held messages and paints, suspension, the saved level,
// the cancel flag and the wait cursor.
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/freeze.h"
#include "core/wndhelpers.h"
#include "docwnd/cursors.h"
#include "core/hidebars.h"
#include "core/token.h"
#include "dialogs/25/statusseams.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/mouse.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/statusbox.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "graphics/keyseams.h"
#include "objects/cancelseams.h"
#include "objects/seams.h"
#include "core/dispatch.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "frame/attachedframe.h"
#include "frame/childwnds.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the window lock and the status box built on it against real windows whose procedures
// record what reaches them. A lock swaps the procedures of the main, frame, group and document
// windows for a freezing one and disables the MDI client; the last end puts them back and sends on
// what was held. The tests therefore compare window procedures, the global lock state and the
// recorded messages. Recording goes to file-level vectors, which have to be cleared before the
// step under test. The status box fixture extends the lock fixture and adds a box with three
// recording controls.
constexpr char kClass[] = "WindowLockTestWindow";

// One recorded message. lParam is not kept, so comparisons rest on window, message and wParam
// alone.
struct SEEN {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    bool operator==(const SEEN&) const = default;
};
// Kept at file level because a window procedure has no access to the fixture. SetUp empties it
// after the windows have been created and painted.
std::vector<SEEN> s_seen;

// Records only the message kinds the tests send or expect, so unrelated window traffic does not
// disturb exact comparisons. A paint must still go on to DefWindowProcA, which validates the
// window; otherwise WM_PAINT would be generated again and again and Pump would not finish.
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CHAR:
    case WM_COMMAND:
    case WM_PAINT:
    case WM_TIMER:
    case 0x80D:
        s_seen.push_back({hWnd, uMsg, wParam});
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Builds main > MDI client > frame > group view > document window, plus m_hOther beside the MDI
// client as a window that the lock must leave alone.
class WindowLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VwWndStateReset();
        FrmWndExtraReset();
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        // Parents come first, since each handle is the parent of the next window. The document
        // window alone gets an id other than 0, kVwDocClientId.
        m_hMain = Make(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
        m_hMdi = Make(m_hMain, WS_CHILD | WS_VISIBLE, 0);
        m_hFrame = Make(m_hMdi, WS_CHILD | WS_VISIBLE, 0);
        m_hGroup = Make(m_hFrame, WS_CHILD | WS_VISIBLE, 0);
        m_hDoc = Make(m_hGroup, WS_CHILD | WS_VISIBLE, kVwDocClientId);
        m_hOther = Make(m_hMain, WS_CHILD | WS_VISIBLE, 0);
        m_savedMain = g_hWndMain;
        m_savedMdi = g_hWndMDIClient;
        g_hWndMain = m_hMain;
        g_hWndMDIClient = m_hMdi;
        m_info.frameWnd = m_hFrame;
        m_pFrameObject = std::make_unique<CAttachedDocFrame>(m_hFrame, &m_info);
        m_info.groupView = m_hGroup;
        FrmSetDocWndInfo(&m_info);
        // Lets the first paints of the new windows happen now, then forgets them, so a test starts
        // with an empty record.
        Pump();
        s_seen.clear();
    }
    void TearDown() override
    {
        // Locks a test left behind are ended while the windows still exist, so their own
        // procedures are back before they are destroyed.
        while (g_vwWnd.cWindowLock > 0)
            CmdEndWindowLock();
        m_pFrameObject.reset();
        DestroyWindow(m_hOther);
        // Destroying the main window takes the MDI client, frame, group and document windows with
        // it. The class can be unregistered only once no window of it is left.
        DestroyWindow(m_hMain);
        Pump();
        g_hWndMain = m_savedMain;
        g_hWndMDIClient = m_savedMdi;
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        VwWndStateReset();
        g_appChildWnds = APPCHILDWNDS{};
        UnregisterClassA(kClass, nullptr);
    }
    static HWND Make(HWND hParent, DWORD dwStyle, UINT uId)
    {
        // For a child window the menu argument carries the control id, hence the cast from a
        // number to HMENU.
        return CreateWindowExA(0, kClass, "", dwStyle, 0, 0, 300, 300, hParent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), nullptr, nullptr);
    }
    // Dispatches until the queue is empty. Paints and posted messages arrive only here, whereas
    // sent messages reach the procedure at once; the tests use that difference to check the order
    // of delivery.
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    static WNDPROC ProcOf(HWND hWnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC)); }
    // A window counts as locked when its procedure is the freezing one, whatever the lock count
    // says.
    bool Locked(HWND hWnd) const { return ProcOf(hWnd) == AppFrozenWndProc; }

    HWND m_hMain = nullptr, m_hMdi = nullptr, m_hFrame = nullptr, m_hGroup = nullptr, m_hDoc = nullptr;
    HWND m_hOther = nullptr;
    HWND m_savedMain = nullptr, m_savedMdi = nullptr;
    DOCWNDINFO m_info{};
    std::unique_ptr<CAttachedDocFrame> m_pFrameObject;   // m_hFrame counts as a document frame
};

TEST_F(WindowLockTest, NestedLocksEndOnlyWithTheLastEndWhichRepaintsAndDeliversInOrder)
{
    // The first lock notes the focus window, so the focus has to be on the document window
    // beforehand.
    SetFocus(m_hDoc);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CmdBeginWindowLock(7 + i), 0);
    EXPECT_EQ(g_vwWnd.cWindowLock, 3);
    EXPECT_EQ(g_vwWnd.nLockValue, 7) << "the first lock's value";
    EXPECT_EQ(g_vwWnd.hLockFocus, m_hDoc);
    // The MDI client is not in this list: it is disabled instead of having its procedure swapped.
    for (HWND h : {m_hMain, m_hFrame, m_hGroup, m_hDoc})
        EXPECT_TRUE(Locked(h));
    EXPECT_FALSE(Locked(m_hOther));
    EXPECT_FALSE(IsWindowEnabled(m_hMdi));
    EXPECT_TRUE(EdtWindowLocked());

    // Typing and commands are held, SetCancel and CtrlBreak dropped, paints only noted.
    SetFocus(m_hOther);
    SendMessageA(m_hDoc, WM_CHAR, 'x', 0);
    // 0x8146 and 0x8236 are the two dropped here. The other three are held: 'x', the main window's
    // command 0x1234 and the group view's 0x80D.
    SendMessageA(m_hDoc, WM_COMMAND, 0x8146, 0);
    SendMessageA(m_hDoc, WM_CHAR, 0x8236, 0);
    SendMessageA(m_hMain, WM_COMMAND, 0x1234, 0);
    SendMessageA(m_hGroup, 0x80D, 3, 0);
    InvalidateRect(m_hDoc, nullptr, TRUE);
    // A paint during the lock is answered 1 without reaching the recording procedure. Two are sent
    // to show that they lead to a single repaint later.
    EXPECT_EQ(SendMessageA(m_hDoc, WM_PAINT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(m_hDoc, WM_PAINT, 0, 0), 1);
    // A timer tick is answered 0 and is not queued with the held messages; it comes back as a
    // posted message after the last end.
    EXPECT_EQ(SendMessageA(m_hMain, WM_TIMER, 1, 0), 0);
    EXPECT_TRUE(s_seen.empty());

    CmdEndWindowLock();
    CmdEndWindowLock();
    EXPECT_TRUE(Locked(m_hDoc)) << "two of three ends";
    EXPECT_TRUE(s_seen.empty());
    CmdEndWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
    for (HWND h : {m_hMain, m_hFrame, m_hGroup, m_hDoc})
        EXPECT_EQ(ProcOf(h), RecordingProc);
    EXPECT_TRUE(IsWindowEnabled(m_hMdi));
    // The focus was moved to m_hOther during the lock, so finding it on the document window shows
    // that the end restored it.
    EXPECT_EQ(GetFocus(), m_hDoc) << "the focus noted at the first lock";
    // Compared before Pump runs, so these three were sent directly by the last end.
    const std::vector<SEEN> delivered = {{m_hDoc, WM_CHAR, 'x'}, {m_hMain, WM_COMMAND, 0x1234}, {m_hGroup, 0x80D, 3}};
    EXPECT_EQ(s_seen, delivered) << "sent in the order held, before any paint";
    s_seen.clear();
    RECT rc{};
    EXPECT_TRUE(GetUpdateRect(m_hDoc, &rc, FALSE)) << "the window painted while locked is painted again";
    Pump();
    int cPaints = 0, cTimers = 0;
    // Counts only the document window's paints and the main window's timer 1, because other
    // windows may repaint as well.
    for (const SEEN& s : s_seen) {
        cPaints += s.hWnd == m_hDoc && s.uMsg == WM_PAINT ? 1 : 0;
        cTimers += s.hWnd == m_hMain && s.uMsg == WM_TIMER && s.wParam == 1 ? 1 : 0;
    }
    EXPECT_EQ(cPaints, 1);
    EXPECT_EQ(cTimers, 1) << "the missed tick is posted";
    EXPECT_EQ(CmdEndWindowLock(), 0) << "an end too many does nothing";
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
}

TEST_F(WindowLockTest, TheFirstLockEndsTheShadowCursorAndKeepsTheRefreshHold)
{
    g_vwShadow.dwState |= kVwShadowActive;
    const BYTE cHold = g_eng.cRefreshHold;
    // A value set by hand for the lock to preserve; the earlier count is put back afterwards, as
    // the global outlives the test.
    g_eng.cRefreshHold = 2;
    CmdBeginWindowLock(0);
    EXPECT_FALSE(VwShadowCursorMode());
    EXPECT_EQ(g_eng.cRefreshHold, 2);
    g_eng.cRefreshHold = cHold;
    VwShadowCursorReset();
}

TEST_F(WindowLockTest, HeldMessagesOfADestroyedWindowAreDropped)
{
    const HWND hDoc2 = Make(m_hFrame, WS_CHILD, 0);
    CmdBeginWindowLock(0);
    // The doomed window's message is held first, so the end has to skip it and still deliver the
    // frame's message behind it.
    SendMessageA(m_hDoc, WM_COMMAND, 0x22, 0);
    SendMessageA(m_hFrame, WM_COMMAND, 0x21, 0);
    DestroyWindow(m_hDoc);   // its WM_NCDESTROY still reaches its own procedure
    EXPECT_FALSE(IsWindow(m_hDoc));
    CmdEndWindowLock();
    EXPECT_EQ(s_seen, (std::vector<SEEN>{{m_hFrame, WM_COMMAND, 0x21}}));
    DestroyWindow(hDoc2);
}

TEST_F(WindowLockTest, SuspendTakesTheLockOffAndResumePutsItBack)
{
    CmdBeginWindowLock(0);
    CmdBeginWindowLock(0);
    SendMessageA(m_hDoc, WM_CHAR, 'y', 0);
    VwSuspendWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
    EXPECT_FALSE(Locked(m_hDoc));
    EXPECT_TRUE(IsWindowEnabled(m_hMdi));
    EXPECT_EQ(s_seen, (std::vector<SEEN>{{m_hDoc, WM_CHAR, 'y'}})) << "held messages are delivered";
    // An end while suspended lowers the saved count.
    CmdEndWindowLock();
    // The count goes from 2 to a saved 2 with 0 active, then to a saved 1 through the end, and
    // resuming makes that 1 the active count.
    EXPECT_EQ(g_vwWnd.cLockSaved, 1);
    VwResumeWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 1);
    EXPECT_TRUE(Locked(m_hDoc));
    EXPECT_TRUE(Locked(m_hFrame));
    // Resuming differs from a first lock here: that one swaps the group view's procedure too.
    EXPECT_FALSE(Locked(m_hGroup)) << "the group views stay as they are";
    EXPECT_FALSE(IsWindowEnabled(m_hMdi));
    CmdEndWindowLock();
    EXPECT_FALSE(Locked(m_hDoc));
}

TEST_F(WindowLockTest, RestoringASavedLevelEndsWhatTheCommandLeft)
{
    // nNow locks are begun, then the level nSaved is restored. With 2 over 1 a single lock ends
    // and the windows stay locked; with 1 over 0 the last one ends and they are released.
    const struct {
        const char* name;
        int nNow;
        int nSaved;
        int nAfter;
    } rows[] = {
        {"same count: nothing", 1, 1, 1},
        {"one left behind: back to the saved count", 2, 1, 1},
        {"left at 1 over 0: the lock ends", 1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < row.nNow; ++i)
            CmdBeginWindowLock(0);
        VwRestoreLockLevel(row.nSaved, 0);
        EXPECT_EQ(g_vwWnd.cWindowLock, row.nAfter);
        EXPECT_EQ(Locked(m_hDoc), row.nAfter > 0);
        // Brings the count back to 0 so that the next row starts unlocked.
        while (g_vwWnd.cWindowLock > 0)
            CmdEndWindowLock();
    }
}

TEST_F(WindowLockTest, TooManyWindowsForTheTableLockNothingButStillCount)
{
    std::vector<HWND> frames;
    std::vector<std::unique_ptr<CAttachedDocFrame>> objects;
    // With the fixture's own frame this makes one frame more than kVwLockFramesMax. Each window
    // needs a frame object to count as a document frame.
    for (int i = 0; i < kVwLockFramesMax; ++i) {
        frames.push_back(Make(m_hMdi, WS_CHILD, 0));
        objects.push_back(std::make_unique<CAttachedDocFrame>(frames.back(), nullptr));
    }
    CmdBeginWindowLock(0);
    // The count still rises, so begin and end stay paired for the caller although no procedure was
    // swapped.
    EXPECT_EQ(g_vwWnd.cWindowLock, 1);
    EXPECT_FALSE(Locked(m_hDoc));
    EXPECT_FALSE(Locked(m_hMain));
    CmdEndWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
    // The frame objects go before the windows they are attached to, as in TearDown.
    objects.clear();
    for (HWND h : frames)
        DestroyWindow(h);
}

TEST_F(WindowLockTest, TheCancelFlagIsSetClearedAndPolledOnce)
{
    EXPECT_EQ(VwSetCancelCommand(nullptr), 0);
    // Polling consumes the flag: one cancel gives one TRUE, then FALSE until it is set again.
    EXPECT_TRUE(CmdPollCancel());
    EXPECT_FALSE(CmdPollCancel()) << "the poll cleared it";
    VwSetCancelCommand(nullptr);
    EXPECT_EQ(VwClearCancelCommand(nullptr), 0);
    EXPECT_FALSE(CmdPollCancel());
}

TEST_F(WindowLockTest, TheWaitCursorComesAndGoesExceptDuringALivePreview)
{
    // System cursors loaded without an instance are shared, so their handles can be compared and
    // need no destroying.
    const HCURSOR hWait = LoadCursorA(nullptr, IDC_WAIT);
    const HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(hArrow);
    CmdBeginWaitCursor();
    EXPECT_EQ(GetCursor(), hWait);
    CmdEndWaitCursor();
    EXPECT_NE(GetCursor(), hWait);
    // With this flag both calls leave the cursor alone. Each is tried from the cursor it would
    // otherwise change: the arrow for the begin, the wait cursor for the end.
    g_vwWnd.dwFlags |= kVwWndLivePreview;
    SetCursor(hArrow);
    CmdBeginWaitCursor();
    EXPECT_EQ(GetCursor(), hArrow);
    SetCursor(hWait);
    CmdEndWaitCursor();
    EXPECT_EQ(GetCursor(), hWait);
}

TEST_F(WindowLockTest, SetCancelEndsHideBarsOrLeavesTheCancelToAMacro)
{
    // Static, so that the handler's lambda can write to it without a capture. The -1 tells a
    // missing call or parameter from the value 0 expected below.
    static int s_nHideBarsParam;
    s_nHideBarsParam = -1;
    const CTokTestHandler hideBars(kCmdHideBars, [](CQMToken* pTok) {
        s_nHideBarsParam = pTok->HasParam(0) ? pTok->ParamValue(0) : -1;
        return 5;
    });
    g_appHideBars.fActive = TRUE;
    EXPECT_EQ(VwSetCancelCommand(nullptr), 5) << "HideBars' answer";
    EXPECT_EQ(s_nHideBarsParam, 0);
    // HideBars used up the cancel, so the flag for later polls stays clear.
    EXPECT_FALSE(g_vwWnd.fCancel);
    g_appHideBars.fActive = FALSE;

    const WORD wSavedMac = g_objSeams.wMacState;
    g_objSeams.wMacState = kMacPlaying;
    // During a playing macro this switch decides: when TRUE the macro takes the cancel and the
    // flag stays clear, when FALSE the flag is set as usual.
    g_objCancelSeams.fMacroTakesCancel = TRUE;
    EXPECT_EQ(VwSetCancelCommand(nullptr), 0);
    EXPECT_FALSE(g_vwWnd.fCancel) << "the macro took it";
    g_objCancelSeams.fMacroTakesCancel = FALSE;
    EXPECT_EQ(VwSetCancelCommand(nullptr), 0);
    EXPECT_TRUE(g_vwWnd.fCancel);
    g_objSeams.wMacState = wSavedMac;
    g_objCancelSeams = OBJCANCELSEAMS{};

    // A box being edited: the box-editing command ends it and its answer is SetCancel's.
    g_vwWnd.fCancel = FALSE;
    static int s_nBoxParam;
    s_nBoxParam = -1;
    // The handler answers 0, the same as an ordinary cancel, so only the parameter 1 and the clear
    // flag show that the command ran.
    const CTokTestHandler boxEdit(0x0121, [](CQMToken* pTok) {
        s_nBoxParam = pTok->HasParam(0) ? pTok->ParamValue(0) : -1;
        return 0;
    });
    g_gfxKeySeams.fEditorExists = TRUE;
    EXPECT_EQ(VwSetCancelCommand(nullptr), 0);
    EXPECT_EQ(s_nBoxParam, 1);
    EXPECT_FALSE(g_vwWnd.fCancel);
    g_gfxKeySeams = GFXKEYSEAMS{};
}

// One message to a status box control, known by its control id. Text stays empty for a progress
// position, and wParam is recorded as 0 for WM_SETTEXT.
struct CTLMSG {
    int nId;
    UINT uMsg;
    WPARAM wParam;
    std::string text;
    bool operator==(const CTLMSG&) const = default;
};
std::vector<CTLMSG> s_ctlMsgs;

LRESULT CALLBACK StatusControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int nId = GetDlgCtrlID(hWnd);
    if (uMsg == kVwStatusSetText) {
        std::string str;
        // Each 16-bit character is cut to its low byte, enough for plain ASCII such as "Saving". A
        // null pointer gives an empty text.
        for (const auto* p = reinterpret_cast<const WCHAR16*>(lParam); p != nullptr && *p != 0; ++p)
            str.push_back(static_cast<char>(*p));
        s_ctlMsgs.push_back({nId, uMsg, wParam, str});
    } else if (uMsg == kVwStatusSetPos) {
        s_ctlMsgs.push_back({nId, uMsg, wParam, {}});
    } else if (uMsg == WM_SETTEXT) {
        s_ctlMsgs.push_back({nId, uMsg, 0, reinterpret_cast<LPCSTR>(lParam)});
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Adds a stand-alone popup as the status box, with text, progress and number controls. The base
// SetUp runs first because the popup uses the window class registered there.
class StatusBoxTest : public WindowLockTest {
protected:
    void SetUp() override
    {
        WindowLockTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = StatusControlProc;
        wc.lpszClassName = "StatusBoxTestControl";
        RegisterClassA(&wc);
        m_hBox = Make(nullptr, WS_POPUP, 0);
        for (int nId : {kVwStatusTextCtl, kVwStatusProgressCtl, kVwStatusNumberCtl})
            CreateWindowExA(0, "StatusBoxTestControl", "", WS_CHILD, 0, 0, 10, 10, m_hBox,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nId)), nullptr, nullptr);
        // The box window is handed over ready-made, so a creation shows up only as a recorded
        // DlgCreateStatusBox call.
        g_dlgStatusSeams = DLGSTATUSSEAMS{.hBox = m_hBox, .fBoxesOff = FALSE};
        g_vwStatusBox = VWSTATUSBOX{};
        g_objCancelSeams = OBJCANCELSEAMS{};
        s_ctlMsgs.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // Takes the three controls along, which frees their class for unregistering. The base
        // TearDown comes last, since the popup belongs to its class.
        DestroyWindow(m_hBox);
        UnregisterClassA("StatusBoxTestControl", nullptr);
        g_dlgStatusSeams = DLGSTATUSSEAMS{};
        g_vwStatusBox = VWSTATUSBOX{};
        g_objCancelSeams = OBJCANCELSEAMS{};
        g_appPreview.fOn = FALSE;
        WindowLockTest::TearDown();
    }
    // Counts recorded calls by comparing the text of their names, not the pointers.
    static int SeamCount(const char* pszName)
    {
        int c = 0;
        for (const SEAMCALL& call : EngSeamCalls())
            c += std::strcmp(call.pszName, pszName) == 0 ? 1 : 0;
        return c;
    }
    HWND m_hBox = nullptr;
};

TEST_F(StatusBoxTest, TheFirstCallLocksAndMakesTheBoxWhichShowsTextProgressAndNumbers)
{
    // Both flags are left set as if from an earlier operation, to show that a new one does not
    // start out cancelled.
    g_vwWnd.fCancel = TRUE;
    g_vwWnd.fStatusCancel = TRUE;
    const char szText[] = "Saving";
    // Progress runs from 0 to 65535 and reaches the control as a percentage: 65535 gives 100, and
    // 32768 * 100 / 65535 gives 50.
    EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusProgress, reinterpret_cast<ULONG_PTR>(szText), 65535), 0);
    EXPECT_FALSE(g_vwWnd.fCancel) << "the first call clears both cancel flags";
    EXPECT_FALSE(g_vwWnd.fStatusCancel);
    EXPECT_EQ(g_vwWnd.cWindowLock, 1);
    EXPECT_EQ(g_vwWnd.nLockValue, 1);
    EXPECT_EQ(SeamCount("DlgCreateStatusBox"), 1);
    EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusProgress, 0, 32768), 0);
    // With both flags given the number wins: "42" goes to the number control and no position is
    // sent. A text argument of 0 leaves the shown text unchanged.
    EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusNumber | kVwStatusProgress, 0, 42), 0);
    EXPECT_EQ(SeamCount("DlgCreateStatusBox"), 1) << "made once";
    const std::vector<CTLMSG> expected = {
        {kVwStatusTextCtl, kVwStatusSetText, 0, "Saving"},
        {kVwStatusProgressCtl, kVwStatusSetPos, 100, {}},
        {kVwStatusProgressCtl, kVwStatusSetPos, 50, {}},
        {kVwStatusNumberCtl, WM_SETTEXT, 0, "42"},
    };
    EXPECT_EQ(s_ctlMsgs, expected);
    EXPECT_EQ(g_vwWnd.cWindowLock, 1) << "one lock for the operation";

    // A poll answers a cancel once.
    g_vwWnd.fStatusCancel = TRUE;
    // The first poll reports the cancel and clears it, so the second answers 0.
    EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusPoll, 0, 0), 1);
    EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusPoll, 0, 0), 0);

    // Flags 0 finish: the box closes and the wait cursor shows.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(CmdStatusDialogUpdate(0, 0, 0), 0);
    EXPECT_EQ(SeamCount("DlgCloseStatusBox"), 1);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    EXPECT_FALSE(g_vwStatusBox.fStarted);
}

TEST_F(StatusBoxTest, NothingHappensWhileBoxesAreOffAndACallbackTakesTheCall)
{
    const struct {
        const char* name;
        void (*setUp)();
    } rows[] = {
        {"boxes switched off", [] { g_dlgStatusSeams.fBoxesOff = TRUE; }},
        {"the application's cancel check", [] { g_vwStatusBox.fAppCancelCheck = TRUE; }},
        {"print preview", [] { g_appPreview.fOn = TRUE; }},
        {"the left button drags", [] { g_vwMouse.buttonFlags = kVwBtnLeft; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.setUp();
        // A pending cancel is set in each row, so the answer 0 shows that the call returned
        // without looking at it. No lock is begun either.
        g_vwWnd.fCancel = TRUE;
        EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusPoll, 0, 0), 0);
        EXPECT_EQ(g_vwWnd.cWindowLock, 0);
        // Undoes all four conditions whichever row ran, so a row is tested by its own condition
        // alone.
        g_dlgStatusSeams.fBoxesOff = FALSE;
        g_vwStatusBox = VWSTATUSBOX{};
        g_appPreview.fOn = FALSE;
        g_vwMouse.buttonFlags = 0;
    }
    // With the icon strip up the left button is not a drag: the box comes.
    g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnIconStrip;
    g_objCancelSeams.fStatusCallback = TRUE;
    g_objCancelSeams.nStatusCallbackAnswer = 5;
    EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusProgress, 0, 10), 5);
    // Starts a new operation for the second case: a plain left drag, which blocked the call above,
    // gets through once fAssistantAllows is set.
    g_vwStatusBox = VWSTATUSBOX{};
    g_vwMouse.buttonFlags = kVwBtnLeft;
    g_vwStatusBox.fAssistantAllows = TRUE;
    g_objCancelSeams.fStatusCallback = TRUE;
    g_objCancelSeams.nStatusCallbackAnswer = 7;
    EXPECT_EQ(CmdStatusDialogUpdate(kVwStatusProgress, 0, 10), 7);
    // The callback answered both calls, 5 and 7, so no box was created and no control received
    // anything.
    EXPECT_EQ(SeamCount("DlgCreateStatusBox"), 0);
    EXPECT_TRUE(s_ctlMsgs.empty());
    // TearDown does not reset the mouse state, so the pressed button has to be cleared here.
    g_vwMouse.buttonFlags = 0;
}

}  // namespace
