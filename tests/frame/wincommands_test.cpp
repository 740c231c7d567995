// wincommands_test.cpp: the window commands read as the messages the headless window system
// delivers to an MDI frame and its document windows, document switching, the Go To dialog, the
// shortcut and browse keys and the range route read as the tokens they send, and the two
// number-only product commands over fixture texts.
#include "cmdnumbers.h"
#include "display/dspstate.h"
#include "commands/edittest.h"

#include "frame/wincommands.h"
#include "core/app.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/modelessseams.h"
#include "docwnd/shadowcursor.h"
#include "engine/codetext.h"
#include "engine/markers.h"
#include "support/seamcalls.h"
#include "files/upload.h"
#include "print/varseams.h"
#include "tables/ui/tbllists.h"
#include "frame/assistant/vantelmgr.h"
#include "docwnd/panechrome.h"
#include "frame/attachedframe.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/settingseams.h"
#include "frame/docframestage.h"
#include "objects/macseams.h"
#include "objects/macvalueseams.h"
#include "platform/com/comobj.h"
#include "platform/com/variant.h"
#include "platform/win/mdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both classes are registered once in MakeFrame. The frame class pairs with WinFrameProc and the
// child class with WinChildProc, whose default handling relies on the window being an MDI child.
constexpr char kWinFrameClass[] = "WinCmdTestFrame";
constexpr char kWinChildClass[] = "WinCmdTestChild";

// WinFrameProc sets this while the frame is being created, so it can be used as soon as
// CreateWindowExA has returned. DefFrameProcA needs it on each call to route MDI messages to the
// right client.
HWND g_hWinClient = nullptr;
// What the frame and the document windows heard: "frame:close", "frame:command 85BD",
// "B:activate" (a child gaining activation).
std::vector<std::string> g_winHeard;

// The buffer starts zeroed, so a window without a title, or a failed read, gives an empty string.
// A title longer than 127 characters comes back cut off.
std::string WinTitle(HWND hWnd)
{
    char sz[128] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

// Records close and command messages and stops them here, so neither DefFrameProcA nor a real
// command handler acts on them. Everything else must reach DefFrameProcA with the client handle,
// or the MDI behaviour under test would not happen.
LRESULT CALLBACK WinFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE: {
        // No window menu is given, and the child windows get command identifiers counting up from
        // 0xFF00, above the command numbers used in these tests.
        CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
        g_hWinClient = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, hWnd,
                                    reinterpret_cast<HMENU>(1), nullptr, &ccs);
        // Answering -1 to WM_CREATE makes the frame's CreateWindowExA return null, which
        // MakeFrame's first assertion then reports.
        return g_hWinClient == nullptr ? -1 : 0;
    }
    case WM_CLOSE:
        g_winHeard.push_back("frame:close");
        return 0;   // the test keeps its frame
    case WM_COMMAND: {
        char sz[32];
        // Only the low word, the command number, is kept, as four upper-case hex digits: 0x85BD is
        // recorded as "frame:command 85BD". The expected strings in the exit test depend on this
        // exact form.
        std::snprintf(sz, sizeof sz, "frame:command %04X", unsigned(LOWORD(wParam)));
        g_winHeard.push_back(sz);
        return 0;
    }
    default:
        return DefFrameProcA(hWnd, g_hWinClient, uMsg, wParam, lParam);
    }
}

LRESULT CALLBACK WinChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Both the child losing activation and the one gaining it receive this message, and lParam
    // names the gainer. Comparing it with the receiving window gives one entry for a switch
    // instead of two.
    if (uMsg == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == hWnd)
        g_winHeard.push_back(WinTitle(hWnd) + ":activate");
    // The message is passed on even after being recorded, because DefMDIChildProcA does the
    // child's own part of activation, sizing and maximising.
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

// Delivers messages that were posted, not sent, such as the command the exit handler leaves for
// the frame. The limit of 100 keeps a window that keeps producing messages from hanging the test.
void WinPump()
{
    MSG msg{};
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// Calls a handler directly with a fresh token, so no table lookup, flags or validator come between
// the test and the handler's own answer. Tests that need the dispatcher use CQMToken::Send
// instead. With no params the parameter count is never set, which is how the "no number" cases are
// made.
int WinRunHandler(TOKHANDLER pfn, WORD wNumber, std::vector<LONG> params = {})
{
    CQMToken tok(wNumber);
    if (!params.empty())
        (void)tok.SetParamCount(UINT(params.size()));
    for (UINT i = 0; i < params.size(); ++i)
        (void)tok.SetParamInteger(i, params[i]);
    return pfn(&tok);
}

// A main frame with its MDI client and three document windows A, B and C (C active), each with
// its window record; C's is the current one.
class WinMdiHarness {
protected:
    // Builds the windows, then resets the shared state the window commands read. It returns void
    // because the ASSERT macros need that; a fatal failure here makes googletest skip the test
    // body, though TearDown still runs.
    void MakeFrame()
    {
        // A window class stays registered for the life of the process and registering the same
        // name again fails, so the flag is static and outlasts each fixture object.
        static bool s_fRegistered = false;
        if (!s_fRegistered) {
            s_fRegistered = true;
            WNDCLASSA wc{};
            wc.lpfnWndProc = WinFrameProc;
            wc.lpszClassName = kWinFrameClass;
            RegisterClassA(&wc);
            wc.lpfnWndProc = WinChildProc;
            wc.lpszClassName = kWinChildClass;
            RegisterClassA(&wc);
        }
        // The two globals are saved before being replaced, so that DropFrame can put back whatever
        // was there before the test.
        m_hSavedMain = g_hWndMain;
        m_hSavedClient = g_hWndMDIClient;
        m_hFrame = CreateWindowExA(0, kWinFrameClass, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_hFrame, nullptr);
        g_hWndMain = m_hFrame;
        // The client already exists here, since WM_CREATE ran inside the CreateWindowExA call
        // above.
        g_hWndMDIClient = g_hWinClient;
        const char* apszTitles[] = {"A", "B", "C"};
        // Creation order matters: each new MDI child becomes the active one, so C ends up in front
        // with B behind it and A last. The document switching tests count on that order.
        for (int i = 0; i < 3; ++i) {
            m_ahDocs[i] = CreateMDIWindowA(kWinChildClass, apszTitles[i], 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                           CW_USEDEFAULT, g_hWinClient, nullptr, 0);
            ASSERT_NE(m_ahDocs[i], nullptr);
            m_aInfo[i].frameWnd = m_ahDocs[i];
            m_aInfo[i].paneWnd = m_ahDocs[i];
            // Document numbers start at 1, so window C, at index 2, has number 3. The ClearDoc
            // test relies on this for its "Document3" title.
            m_aInfo[i].documentNumber = WORD(i + 1);
            // Each child counts as a document frame showing its record.
            m_aFrames[i] = std::make_unique<CAttachedDocFrame>(m_ahDocs[i], &m_aInfo[i]);
        }
        FrmSetCurDocWndInfo(&m_aInfo[2]);
        g_objSeams.wMacState = 0;
        g_objMacValueSeams = OBJMACVALUESEAMS{};
        g_fWebUploadRunning = FALSE;
        g_dwCmdSavedWindowState = 0;
        // Cleared last, because creating the children has already recorded activations that no
        // test wants to see.
        g_winHeard.clear();
        EngSeamCallsClear();
    }
    // Undoes MakeFrame. The current record and the attached frames are let go first, as they refer
    // to m_aInfo and to windows that are about to disappear; destroying the main frame then takes
    // the client and the document windows with it.
    void DropFrame()
    {
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        for (auto& pFrame : m_aFrames)
            pFrame.reset();
        DestroyWindow(m_hFrame);
        g_hWndMain = m_hSavedMain;
        g_hWndMDIClient = m_hSavedClient;
        g_objSeams.wMacState = 0;
        g_objMacValueSeams = OBJMACVALUESEAMS{};
        g_fWebUploadRunning = FALSE;
        g_dwCmdSavedWindowState = 0;
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        EngSeamCallsClear();
    }
    // Asks the MDI client itself which child is active, so the tests check the real window state
    // and not a record kept by the program.
    static HWND Active() { return reinterpret_cast<HWND>(SendMessageA(g_hWinClient, WM_MDIGETACTIVE, 0, 0)); }

    HWND m_hFrame = nullptr;
    HWND m_ahDocs[3] = {};
    DOCWNDINFO m_aInfo[3]{};
    std::unique_ptr<CAttachedDocFrame> m_aFrames[3];
    HWND m_hSavedMain = nullptr;
    HWND m_hSavedClient = nullptr;
};

class WinFrame : public ::testing::Test, protected WinMdiHarness {
protected:
    void SetUp() override { MakeFrame(); }
    void TearDown() override { DropFrame(); }
};

TEST_F(WinFrame, TheTableRoutesEveryWindowCommandHere)
{
    // Each of these numbers must have its own table entry leading to the one shared handler, which
    // tells the commands apart by the token's number.
    for (WORD w : {0x811D, 0x811E, 0x811F, 0x8120, 0x8123, 0x8124, 0x8127, 0x8128, 0x8129, 0x812A, 0x812B, 0x812C,
                   0x8168, 0x8218, 0x8219, 0x821A, 0x85BD}) {
        SCOPED_TRACE(w);
        const XCMDENTRY* pEntry = TokExtEntry(w);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->pfnHandler, &CmdWindowCommand);
    }
    // The product commands live in a separate table. One entry is checked for its validator and
    // the other for its handler.
    ASSERT_NE(TokProductEntry(kWinCmdInsertCode3ED4), nullptr);
    EXPECT_EQ(TokProductEntry(kWinCmdInsertCode3ED4)->pfnValidator, &EdtCode3ED4State);
    EXPECT_EQ(TokProductEntry(kWinCmdPlaceFromEnd)->pfnHandler, &CmdPlaceFromEnd);
}

TEST_F(WinFrame, MainFrameCommandsChangeTheFrameAndTheSavedState)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        DWORD dwStateBefore;
        DWORD dwStateAfter;
        BOOL fZoomed;
        BOOL fIconic;
    };
    // The state before each row differs from the expected one wherever the command should change
    // it. Maximise starts with only the minimised bit and must end with only the maximised bit, so
    // merely adding a bit would fail; restore starts with both and must end with 0.
    const ROW rows[] = {
        {"maximise", kCmdAppMaximize, kWinStateWndMinimized, kWinStateWndMaximized, TRUE, FALSE},
        {"minimise", kCmdAppMinimize, kWinStateWndMaximized, kWinStateWndMinimized, FALSE, TRUE},
        {"restore", kCmdAppRestore, kWinStateWndMaximized | kWinStateWndMinimized, 0, FALSE, FALSE},
        {"move leaves the state", kCmdAppMove, kWinStateWndMaximized, kWinStateWndMaximized, FALSE, FALSE},
        {"size leaves the state", kCmdAppSize, kWinStateWndMinimized, kWinStateWndMinimized, FALSE, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Brings the frame back to normal size, so that a row does not inherit the maximised or
        // minimised window left by the row before.
        ShowWindow(m_hFrame, SW_RESTORE);
        g_dwCmdSavedWindowState = row.dwStateBefore;
        EXPECT_EQ(WinRunHandler(CmdWindowCommand, row.wNumber), 0);
        EXPECT_EQ(IsZoomed(m_hFrame), row.fZoomed);
        EXPECT_EQ(IsIconic(m_hFrame), row.fIconic);
        EXPECT_EQ(g_dwCmdSavedWindowState, row.dwStateAfter);
        EXPECT_FALSE(g_fCmdWindowClosing);
        EXPECT_EQ(Active(), m_ahDocs[2]) << "no document window moves";
    }
}

TEST_F(WinFrame, DocumentCommandsGoToTheCurrentDocumentWindow)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        int iActiveAfter;
        std::vector<std::string> heard;
    };
    // C is in front of B, B in front of A: next brings the window behind C, previous the last.
    const ROW rows[] = {
        {"DocNext", kCmdDocNext, 1, {"B:activate"}},
        {"WindowNext", kCmdWindowNext, 1, {"B:activate"}},
        {"WindowPrevious", kCmdWindowPrevious, 0, {"A:activate"}},
        {"DocPrevious", kCmdDocPrevious, 0, {"A:activate"}},
        {"DocMaximize", kCmdDocMaximize, 2, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Activating A, then B, then C rebuilds the same front-to-back order for each row,
        // whatever the previous row did. The activations this records are dropped before the
        // command runs.
        for (HWND hDoc : m_ahDocs)   // C in front of B, B in front of A
            SendMessageA(g_hWinClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hDoc), 0);
        g_winHeard.clear();
        EXPECT_EQ(WinRunHandler(CmdWindowCommand, row.wNumber), 0);
        EXPECT_EQ(Active(), m_ahDocs[row.iActiveAfter]);
        EXPECT_EQ(g_winHeard, row.heard);
        EXPECT_EQ(g_dwCmdSavedWindowState, 0u) << "only the main window's state is saved";
    }
    // DocMaximize is the last row, so its effect can still be seen after the loop. The window is
    // then restored by message, without going through the commands under test.
    EXPECT_TRUE(IsZoomed(m_ahDocs[2]));
    SendMessageA(g_hWinClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_ahDocs[2]), 0);

    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(WinRunHandler(CmdWindowCommand, kCmdDocNext), kTokFailed) << "no current document window";
    // There is still no current document window here, so an unknown number answers 0 where a
    // document command answers kTokFailed.
    EXPECT_EQ(WinRunHandler(CmdWindowCommand, 0x8125), 0) << "another number does nothing";
}

TEST_F(WinFrame, ExitClosesTheFrameUnlessAnUploadRunsOrAMacroPlays)
{
    EXPECT_EQ(WinRunHandler(CmdWindowCommand, kCmdExitQuillmarkInterface), 0);
    EXPECT_EQ(g_winHeard, (std::vector<std::string>{"frame:close"}));
    EXPECT_FALSE(g_fCmdWindowClosing) << "cleared once the close returned";

    g_winHeard.clear();
    g_fWebUploadRunning = TRUE;
    EXPECT_EQ(WinRunHandler(CmdWindowCommand, kCmdExitQuillmarkInterface), 0);
    EXPECT_TRUE(g_winHeard.empty()) << "an upload keeps the program open";
    // The upload flag is still raised at this point, which is what shows that this command ignores
    // it.
    EXPECT_EQ(WinRunHandler(CmdWindowCommand, kCmdExitQuillmark), 0);
    EXPECT_EQ(g_winHeard, (std::vector<std::string>{"frame:close"})) << "ExitQuillmark does not ask for uploads";

    struct ROW {
        const char* name;
        BOOL fAutomationExists;
        BOOL fAutomationPlaying;
        const char* pszPosted;
    };
    // The first row has the playing flag set without an automation object, so the flag alone must
    // not count. Only when both are TRUE is 811D posted in place of 85BD.
    const ROW rows[] = {
        {"no automation object", FALSE, TRUE, "frame:command 85BD"},
        {"an idle automation object", TRUE, FALSE, "frame:command 85BD"},
        {"the automation object plays", TRUE, TRUE, "frame:command 811D"},
    };
    g_objSeams.wMacState = kMacPlaying;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_objMacValueSeams.fAutomationExists = row.fAutomationExists;
        g_objMacValueSeams.fAutomationPlaying = row.fAutomationPlaying;
        g_winHeard.clear();
        EXPECT_EQ(WinRunHandler(CmdWindowCommand, kCmdExitQuillmark), 0);
        EXPECT_TRUE(g_winHeard.empty()) << "nothing closes while the macro's command runs";
        // The command was posted to the frame and not sent, so it is heard only once the queue is
        // pumped. WinFrameProc just records it, so nothing really closes.
        WinPump();
        EXPECT_EQ(g_winHeard, (std::vector<std::string>{row.pszPosted}));
    }
}

// The walk over the document frames of a main frame of the test's own: real document frames,
// each showing a record of the test's with its document number.
TEST(WinSwitchDoc, SwitchDocActivatesTheWindowOfTheNumber)
{
    CDocFrameStage stage;
    ASSERT_TRUE(stage.Ok());
    DOCWNDINFO aInfo[3]{};
    HWND ahFrames[3] = {};
    for (int i = 0; i < 3; ++i) {
        aInfo[i].documentNumber = WORD(i + 1);
        ahFrames[i] = stage.Add(&aInfo[i], "doc");
        ASSERT_NE(ahFrames[i], nullptr);
    }
    const auto active = [&stage] {
        return reinterpret_cast<HWND>(SendMessageA(stage.Client(), WM_MDIGETACTIVE, 0, 0));
    };
    ASSERT_EQ(active(), ahFrames[2]);
    EXPECT_EQ(WinRunHandler(CmdSwitchDoc, 0x82BB, {1}), 0);
    EXPECT_EQ(active(), ahFrames[0]);

    // No record has number 7, so the walk finds nothing and must fail without changing the
    // activation.
    EXPECT_EQ(WinRunHandler(CmdSwitchDoc, 0x82BB, {7}), kTokFailed);
    EXPECT_EQ(active(), ahFrames[0]) << "the active window stays";
    EXPECT_EQ(WinRunHandler(CmdSwitchDoc, 0x82BB), kTokBadParam) << "no number";

    // The walk stops at the first window of the number, in the client's order (the active
    // window first, then the others from the newest): a walk that went on would end on B.
    aInfo[1].documentNumber = 3;
    // A is active, so the client's order is A, C, B with the numbers 1, 3, 3. The first match is
    // C, at index 2.
    EXPECT_EQ(WinRunHandler(CmdSwitchDoc, 0x82BB, {3}), 0);
    EXPECT_EQ(active(), ahFrames[2]);
    aInfo[1].documentNumber = 2;
    // The records are locals of this test, so the current record pointer must be cleared before
    // they go out of scope.
    FrmSetCurDocWndInfo(nullptr);
}

// ---- Tokens sent ------------------------------------------------------------------------------

struct WINSENT {
    WORD wNumber;
    std::vector<LONG> params;
    // Compares the number and the parameters, in order, which lets EXPECT_EQ compare whole lists
    // of sent tokens.
    bool operator==(const WINSENT&) const = default;
};
std::vector<WINSENT> g_winSent;

// Takes the place of a command's real handler and notes what arrived. A parameter that is counted
// but unset is recorded as -1, which keeps the later ones in position. It answers 0, so the sender
// sees success.
int WinRecordSent(CQMToken* pToken)
{
    WINSENT s{pToken->m_wNumber, {}};
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        s.params.push_back(pToken->HasParam(i) ? pToken->ParamValue(i) : -1);
    g_winSent.push_back(s);
    return 0;
}

TEST_F(WinFrame, RedisplayRepaintsTheWindowAndLeavesNoRequest)
{
    // A window of its own, so that only an invalidation meant for the pane reaches it.
    const HWND hReveal = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    FrmWndExtra(m_ahDocs[2])->hRevealPane = hReveal;
    for (BYTE bShowCodes : {BYTE(1), BYTE(0)}) {
        SCOPED_TRACE(int(bShowCodes));
        m_aInfo[2].showCodes = bShowCodes;
        // Empties the update region, so that whatever GetUpdateRect reports afterwards was
        // invalidated by the command.
        ValidateRect(hReveal, nullptr);
        // The leftover redraw flags and missed draw count are set to nonzero values in each round;
        // otherwise finding them at 0 afterwards would prove nothing.
        g_eng.redraw.flags = kRedrawChangedOnly | kRedrawReposition;
        g_dsp.missedDrawCount = 5;
        EngSeamCallsClear();
        EXPECT_EQ(WinRunHandler(CmdRedisplay, kCmdRedisplay), 0);
        EXPECT_EQ(g_eng.redraw.flags, 0);
        EXPECT_EQ(g_dsp.missedDrawCount, 0u) << "no deferred paint is left";
        RECT rc{};
        EXPECT_EQ(GetUpdateRect(hReveal, &rc, FALSE) != FALSE, bShowCodes != 0) << "the reveal-codes pane while it shows";
    }
    DestroyWindow(hReveal);

    // The shadow cursor's window has its background drawn again while it shows.
    const HWND hShadow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 8, 20, nullptr, nullptr, nullptr, nullptr);
    g_vwShadow.hWnd = hShadow;
    for (BOOL fVisible : {FALSE, TRUE}) {
        SCOPED_TRACE(fVisible);
        ShowWindow(hShadow, fVisible ? SW_SHOWNA : SW_HIDE);
        // This has to come after ShowWindow, since showing a window can invalidate it by itself
        // and would hide what the command does.
        ValidateRect(hShadow, nullptr);
        EXPECT_EQ(WinRunHandler(CmdRedisplay, kCmdRedisplay), 0);
        RECT rc{};
        EXPECT_EQ(GetUpdateRect(hShadow, &rc, FALSE) != FALSE, fVisible != FALSE);
    }
    g_vwShadow.hWnd = nullptr;
    DestroyWindow(hShadow);
}

TEST_F(WinFrame, PublishToFaxPrintsOnlyToAFaxWithTheFlagRaised)
{
    // Static because the print hook is a lambda without captures. It stores the fax flag as it
    // stands while the print command runs, the only moment at which it should be raised.
    static std::vector<BOOL> s_flags;
    s_flags.clear();
    CTokTestHandler print(kCmdQMPrint, [](CQMToken*) {
        s_flags.push_back(g_fPrnFaxPrint);
        return 0;
    });
    g_prnInfoSeams.fFax = FALSE;
    EXPECT_EQ(WinRunHandler(CmdPublishToFax, kCmdPublishToFaxDlg), 0);
    EXPECT_TRUE(s_flags.empty()) << "not a fax printer";
    g_prnInfoSeams.fFax = TRUE;
    EXPECT_EQ(WinRunHandler(CmdPublishToFax, kCmdPublishToFaxDlg), 0);
    EXPECT_EQ(s_flags, (std::vector<BOOL>{TRUE}));
    EXPECT_FALSE(g_fPrnFaxPrint) << "cleared afterwards";
    g_prnInfoSeams.fFax = FALSE;
}

TEST_F(WinFrame, SpeedFormatAppliesTheCurrentTableStyle)
{
    CTokTestHandler apply(kCmdTableApplyStyle, CMDENTRY{WinRecordSent, 0, 0, nullptr, 0});
    // The style the lists keep goes out as it is.
    g_winSent.clear();
    // The last member tells whether the kept style may be used as it is. With true, style 12 is
    // sent unchanged; with false, further down, the 12 is replaced by 127 before sending, because
    // no table is there to read from.
    g_tblCurrentStyle = TBLCURRENTSTYLE{12, u"", true};
    EXPECT_EQ(WinRunHandler(CmdPowerTableSpeedFormat, kCmdPowerTableSpeedFormat), 0);
    EXPECT_EQ(g_winSent, (std::vector<WINSENT>{{kCmdTableApplyStyle, {12, 1}}}));
    // Otherwise the style is read from the table first: outside a table there is none.
    g_winSent.clear();
    g_tblCurrentStyle = TBLCURRENTSTYLE{12, u"", false};
    EXPECT_EQ(WinRunHandler(CmdPowerTableSpeedFormat, kCmdPowerTableSpeedFormat), 0);
    EXPECT_EQ(g_winSent, (std::vector<WINSENT>{{kCmdTableApplyStyle, {127, 1}}}));
    EXPECT_EQ(g_tblCurrentStyle.bNumber, 127);
    g_tblCurrentStyle = TBLCURRENTSTYLE{};
}

// The panel's shown property is set through the assistant manager's component
// (tests/frame/assistant); without a panel the command does nothing.
TEST_F(WinFrame, AssistantPanelIsLeftAloneWithoutAPanel)
{
    // A precondition: were a manager present, the command would take another path and the answer 0
    // would say nothing about the missing panel.
    ASSERT_EQ(FrmAssistantManager(), nullptr);
    EXPECT_EQ(WinRunHandler(CmdAssistantShow, kWinCmdAssistantShow), 0);
}

TEST_F(WinFrame, QuickFormatModesAnswerWhetherTheSendSucceeded)
{
    // Sets what the hooked command answers. The mode functions turn that round: a send answering 0
    // gives 1, and kTokFailed gives 0. Switching the mode off is sent as mode 0.
    static int s_nAnswer = 0;
    g_winSent.clear();
    CTokTestHandler quick(kCmdQuickFormat, [](CQMToken* p) {
        WinRecordSent(p);
        return s_nAnswer;
    });
    EXPECT_EQ(EdtQuickFormatMode(3), 1);
    EXPECT_EQ(EdtQuickFormatOff(), 1);
    s_nAnswer = kTokFailed;
    EXPECT_EQ(EdtQuickFormatMode(2), 0);
    EXPECT_EQ(g_winSent, (std::vector<WINSENT>{{kCmdQuickFormat, {3}}, {kCmdQuickFormat, {0}}, {kCmdQuickFormat, {2}}}));
    s_nAnswer = 0;
}

// The commands these send go through the dispatcher to a document with a text.
class WinSend : public EditTest, protected WinMdiHarness {
protected:
    // The engine fixture comes up first, then the windows, then the text "abc" with the cursor
    // after the "a". TearDown goes in reverse, so the windows are gone before the engine state is.
    void SetUp() override
    {
        EditTest::SetUp();
        MakeFrame();
        Selection::Text({Ch("abc")}, 1);
        g_winSent.clear();
    }
    void TearDown() override
    {
        DropFrame();
        EditTest::TearDown();
    }
    // The handler answers whatever the command it sent answered, and the command went through
    // the dispatcher: hook it.
    std::vector<WINSENT> Sent(WORD wNumber, WORD wHooked, int* pnResult = nullptr)
    {
        g_winSent.clear();
        // A product command's record without flags or validator, so that only the sending is read.
        CTokTestHandler hook = wHooked < 0x8000 ? CTokTestHandler(wHooked, CMDENTRY{WinRecordSent, 0, 0, nullptr, 0})
                                                : CTokTestHandler(wHooked, WinRecordSent);
        CQMToken tok(wNumber);
        const int r = tok.Send();
        if (pnResult != nullptr)
            *pnResult = r;
        return g_winSent;
    }
};

TEST_F(WinSend, GotoDialogIsMadeOnceThenShown)
{
    EXPECT_EQ(WinRunHandler(CmdGotoDialog, kWinCmdGotoDialog), 0);
    HWND hOwner = nullptr;
    // Looks the dialog up by its template, and also gives the owner, which must be the current
    // document window C and not the main frame.
    const HWND hDlg = DlgModelessFind(kDlgGotoTemplate, &hOwner);
    ASSERT_NE(hDlg, nullptr);
    EXPECT_EQ(hOwner, m_ahDocs[2]);
    EXPECT_FALSE(IsWindowVisible(hDlg)) << "made, not yet shown";

    EngSeamCallsClear();
    EXPECT_EQ(WinRunHandler(CmdGotoDialog, kWinCmdGotoDialog), 0);
    // The second run finds the existing dialog, shows it and gives it the focus. The empty list of
    // seam calls shows that it was not created again.
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_EQ(GetFocus(), hDlg);
    EXPECT_TRUE(SeamCallNames().empty()) << "no second dialog";
    DestroyWindow(hDlg);
}

TEST_F(WinSend, GotoDialogWaitsForText)
{
    // With empty text the command still answers 0 but makes no dialog, so the lookup is the only
    // way to see the difference.
    Selection::Text({Ch("")}, 0);
    EXPECT_EQ(WinRunHandler(CmdGotoDialog, kWinCmdGotoDialog), 0);
    HWND hOwner = nullptr;
    EXPECT_EQ(DlgModelessFind(kDlgGotoTemplate, &hOwner), nullptr) << "a blank document has nowhere to go";
}

TEST_F(WinSend, ClearDocRecreatesTheDocumentAndTitlesTheWindowAfresh)
{
    static int s_cRecreated = 0;
    s_cRecreated = 0;
    // Shared by both hooks below, so one counter covers the accepted and the refused recreation.
    const auto recreate = [](CQMToken*) {
        ++s_cRecreated;
        return 0;
    };
    SendMessageA(g_hWinClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_ahDocs[2]), 0);   // room for the title
    {
        // The inner block ends this hook's life before the refusing one for the same command
        // number is set up.
        CTokTestHandler hook(kWinCmdRecreateDocument, CMDENTRY{recreate, 0, 0, nullptr, 0});
        m_aInfo[2].fileName = "/home/a/letter.qmd";
        m_aInfo[2].managementName = "letter";
        EXPECT_EQ(WinRunHandler(CmdClearDoc, kCmdClearDoc), 0);
        EXPECT_EQ(s_cRecreated, 1);
        EXPECT_TRUE(m_aInfo[2].fileName.IsEmpty());
        EXPECT_TRUE(m_aInfo[2].managementName.IsEmpty());
        EXPECT_EQ(CmdUntitledName(3), "Document3");
        // Finding the text at position 0 makes this a prefix check, so the mode text after the
        // bracket is free to vary. The 3 is C's document number.
        EXPECT_EQ(WinTitle(m_ahDocs[2]).rfind("Document3 (", 0), 0u) << WinTitle(m_ahDocs[2]) << ": the mode text follows";
        EXPECT_EQ(m_aInfo[2].openFile, nullptr);
    }
    // A refused recreation's answer comes back.
    CTokTestHandler refuse(kWinCmdRecreateDocument, CMDENTRY{recreate, 0, 0, [](CQMToken*) { return 1; }, 0});
    // The validator answers 1, so the recreation handler is never entered and the counter stays at
    // 1 while ClearDoc reports a nonzero answer.
    EXPECT_NE(WinRunHandler(CmdClearDoc, kCmdClearDoc), 0);
    EXPECT_EQ(s_cRecreated, 1);
}

TEST_F(WinSend, ShortcutsSendTheirStylesAndSpacings)
{
    struct ROW {
        WORD wNumber;
        WORD wSends;
        LONG lValue;
    };
    // The values cannot be worked out from the command number by one offset: 0x86AF sends 70, the
    // next three numbers send 0x009D instead, and 0x86B5 goes on with 71.
    const ROW rows[] = {
        {0x86AD, 0x00D7, 68}, {0x86AE, 0x00D7, 69},      {0x86AF, 0x00D7, 70},      {0x86B5, 0x00D7, 71},
        {0x86B6, 0x00D7, 72}, {0x86B0, 0x009D, 0x10000}, {0x86B1, 0x009D, 0x18000}, {0x86B2, 0x009D, 0x20000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wNumber);
        g_winSent.clear();
        CTokTestHandler hook(row.wSends, [](CQMToken* p) {
            // The parameter of 0x009D is a fixed-point value and is read with GetParamFixed,
            // whereas that of 0x00D7 is a plain integer.
            g_winSent.push_back({p->m_wNumber, {p->m_wNumber == 0x009D ? p->GetParamFixed(0) : p->ParamValue(0)}});
            return 0;
        });
        CQMToken tok(row.wNumber);
        EXPECT_EQ(tok.Send(), 0);
        EXPECT_EQ(g_winSent, (std::vector<WINSENT>{{row.wSends, {row.lValue}}}));
    }
    EXPECT_EQ(WinRunHandler(CmdShortcutKey, 0x86B7), kTokNotSendable) << "not one of the shortcuts";
}

TEST(WinBrowse, EveryKindHasItsPreviousAndNextMove)
{
    // The row is the kind and the columns are previous, then next, matching FALSE and TRUE in the
    // calls below. The numbers follow no common step: kind 0 has the lower number for next, kind 3
    // the higher one.
    const WORD want[][2] = {{0x0039, 0x0038}, {0x036C, 0x036B}, {0x8173, 0x8171}, {0x0439, 0x043A}, {0x043C, 0x043D},
                            {0x043F, 0x0440}, {0x0030, 0x0437}, {0x0442, 0x0443}, {0x0479, 0x047A}, {0x0463, 0x0464},
                            {0x0473, 0x0474}, {0x0476, 0x0477}, {0x047C, 0x047D}, {0x046F, 0x0470}, {0x0471, 0x0472}};
    for (int nKind = 0; nKind < 15; ++nKind) {
        SCOPED_TRACE(nKind);
        EXPECT_EQ(CmdBrowseCommand(nKind, FALSE), want[nKind][0]);
        EXPECT_EQ(CmdBrowseCommand(nKind, TRUE), want[nKind][1]);
    }
    // A kind just past either end of the range gives 0, meaning no command, instead of reading
    // outside the table.
    EXPECT_EQ(CmdBrowseCommand(15, TRUE), 0);
    EXPECT_EQ(CmdBrowseCommand(-1, FALSE), 0);
}

TEST_F(WinSend, BrowseSendsTheMoveOfTheKindChosenInTheBrowseMenu)
{
    // The window's browse control is its vertical bar; the kind is the browse menu's last choice,
    // which the bar's own previous and next buttons step by too.
    const HWND hCtl = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_ahDocs[2], nullptr, nullptr, nullptr);
    m_aInfo[2].browseControl = hCtl;
    const int iSavedRow = g_iVwBrowseRow;
    struct ROW {
        const char* name;
        int iRow;               // the browse menu's row
        WORD wCommand;
        WORD wSends;
    };
    // A menu row is not itself a kind; g_vwBrowseRows translates it. Row 1 sends 0x0440, the next
    // move of kind 5 in the test above, and row 2 sends 0x036B, the next move of kind 1.
    const ROW rows[] = {
        {"page next", 0, kWinCmdBrowseNext, 0x0038},       {"page previous", 0, kWinCmdBrowsePrevious, 0x0039},
        {"headings next", 1, kWinCmdBrowseNext, 0x0440},   {"tables next", 2, kWinCmdBrowseNext, 0x036B},
        {"footnotes previous", 3, kWinCmdBrowsePrevious, 0x0439},
        {"strikeout next", kVwBrowseRows - 1, kWinCmdBrowseNext, 0x0472},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_iVwBrowseRow = row.iRow;
        EXPECT_EQ(FrmBrowseKind(&m_aInfo[2]), g_vwBrowseRows[row.iRow].nKind);
        EXPECT_EQ(Sent(row.wCommand, row.wSends), (std::vector<WINSENT>{{row.wSends, {}}}));
    }
    // One past the last valid row, the nearest value that must be rejected.
    g_iVwBrowseRow = kVwBrowseRows;
    int r = 0;
    EXPECT_TRUE(Sent(kWinCmdBrowseNext, 0x0038, &r).empty()) << "a row outside the menu sends nothing";
    EXPECT_EQ(WinRunHandler(CmdShortcutKey, kWinCmdBrowseNext), kTokFailed);
    g_iVwBrowseRow = 0;
    m_aInfo[2].browseControl = nullptr;
    EXPECT_EQ(WinRunHandler(CmdShortcutKey, kWinCmdBrowseNext), kTokFailed) << "no control";
    m_aInfo[2].browseControl = hCtl;
    DestroyWindow(hCtl);
    // The record still holds the old handle here, so a non-null handle is not enough: the window
    // must also exist for a kind to be given.
    EXPECT_EQ(FrmBrowseKind(&m_aInfo[2]), -1) << "a control that is gone";
    m_aInfo[2].browseControl = nullptr;
    // The menu's choice is global, so the earlier value is put back for whatever test runs next.
    g_iVwBrowseRow = iSavedRow;
}

TEST_F(WinSend, StyleOnPassesItsParametersUpToTheLastGiven)
{
    g_winSent.clear();
    CTokTestHandler hook(0x00D7, WinRecordSent);
    CQMToken tok(0x8304);
    // Three parameters are declared but only the first is set, so the command sends {41}. Once the
    // second is set it sends {41, 1}; the unset third is left off both times.
    ASSERT_NE(tok.SetParamCount(3), 0);
    (void)tok.SetParamInteger(0, 41);
    EXPECT_EQ(CmdStyleOn(&tok), 0);
    EXPECT_EQ(g_winSent, (std::vector<WINSENT>{{0x00D7, {41}}}));
    (void)tok.SetParamInteger(1, 1);
    g_winSent.clear();
    EXPECT_EQ(CmdStyleOn(&tok), 0);
    EXPECT_EQ(g_winSent, (std::vector<WINSENT>{{0x00D7, {41, 1}}}));
}

TEST_F(WinSend, RangeRouteSendsLineStartsAndHandsOverDdeLinks)
{
    EXPECT_EQ(Sent(kCmdPosLineVeryBegin, 0x81EF), (std::vector<WINSENT>{{0x81EF, {}}}));
    EXPECT_EQ(Sent(kCmdPosLineBegin, 0x822C), (std::vector<WINSENT>{{0x822C, {}}}));
    for (WORD w : {0x841A, 0x841E, 0x8422, 0x845D}) {
        SCOPED_TRACE(w);
        EngSeamCallsClear();
        // A nonzero answer, so that the handler's own result can be told from a plain 0 for
        // success.
        g_objMacValueSeams.nDdeAnswer = -96;
        EXPECT_EQ(WinRunHandler(CmdRunRangeCommand, w), -96) << "the handler's answer comes back";
        EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"ObjDdeLinkHandler"}));
        // The DDE handler receives the command number, which is how one handler can serve all four
        // commands.
        EXPECT_EQ(EngSeamCalls()[0].lValue, w);
    }
    EngSeamCallsClear();
    EXPECT_EQ(WinRunHandler(CmdRunRangeCommand, 0x8400), 0);
    EXPECT_TRUE(SeamCallNames().empty()) << "another number of the range does nothing";
}

// ---- The product commands ---------------------------------------------------------------------

using WinProduct = EditTest;

TEST_F(WinProduct, Code3ED4StateNeedsOneCharacterOfTheRange)
{
    struct ROW {
        const char* name;
        std::vector<LONG> params;
        int nState;
    };
    // As a validator it answers 0 when the command may run and 1 when it may not. Both ends of the
    // range, 0xD000 and 0xFEFE, are accepted, and their outer neighbours are refused.
    const ROW rows[] = {
        {"first of the range", {0xD000}, 0}, {"last of the range", {0xFEFE}, 0}, {"below", {0xCFFF}, 1},
        {"above", {0xFEFF}, 1},              {"two", {0xD000, 1}, 1},          {"none", {}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WinRunHandler(EdtCode3ED4State, kWinCmdInsertCode3ED4, row.params), row.nState);
    }
    // The count is 1 but no value has been stored, a different case from the row with no
    // parameters at all.
    CQMToken unset(kWinCmdInsertCode3ED4);
    ASSERT_NE(unset.SetParamCount(1), 0);
    EXPECT_EQ(EdtCode3ED4State(&unset), 1) << "the one parameter must be set";
}

TEST_F(WinProduct, Code3ED4HoldsTheFlagsByteAndTheCharacter)
{
    Selection::Text({Ch("ab")}, 1);
    EXPECT_EQ(WinRunHandler(CmdInsertCode3ED4, kWinCmdInsertCode3ED4, {0xD123}), 0);
    // The character is stored low byte first, so 0xD123 becomes 0x23, 0xD1 after the flags byte
    // 0x03.
    const BYTES code = V(0xD4, 0x3E, 0x03, {0x23, 0xD1});
    ASSERT_EQ(code.size(), 12u) << "a 10-byte size argument: the code less its two size bytes";
    const BYTES text = TextOf(g_eng.pText);
    // Stops the test before the range below could run past the end of a text that is too short.
    ASSERT_GE(text.size(), 1 + code.size());
    EXPECT_EQ(text.front(), 'a');
    EXPECT_EQ(BYTES(text.begin() + 1, text.begin() + 1 + long(code.size())), code)
        << "the character's code stands where the insertion point was";
    EXPECT_EQ(text.back(), 'b');
}

TEST_F(WinProduct, PlaceFromEndCountsBackFromTheEndAndRefusesTooFar)
{
    struct ROW {
        const char* name;
        LONG n;
        DWORD dwCursorAfter;
    };
    // "abcdef": L is 6.
    const ROW rows[] = {
        {"two from the end", 2, 4},
        {"none from the end", 0, 6},
        {"all but one", 5, 1},
        {"the whole length formats to the end", 6, 6},
        {"past the text is refused", 7, 3},
        {"far past the text is refused", 0x10000, 3},
        {"a negative count is refused", -1, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Selection::Text({Ch("abcdef")}, 3);
        // Compared after the command, so a marker it might use for its own work must not remain as
        // the saved one.
        const BYTE hInsert = g_eng.doc.hSavedInsertMark;
        EXPECT_EQ(WinRunHandler(CmdPlaceFromEnd, kWinCmdPlaceFromEnd, {row.n}), 0);
        EXPECT_EQ(Cursor(), row.dwCursorAfter);
        EXPECT_EQ(g_eng.doc.hSavedInsertMark, hInsert) << "no marker is left behind";
        EXPECT_EQ(TextOf(g_eng.pText), Ch("abcdef"));
    }

    // With an insertion marker the marker takes the place and the cursor follows it.
    Selection::Text({Ch("abcdef")}, 1);
    // Saves a marker at the cursor, offset 1. A count of 2 moves it to 6 - 2 = 4, and a count of 9
    // exceeds the length and must leave it there.
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    EXPECT_EQ(WinRunHandler(CmdPlaceFromEnd, kWinCmdPlaceFromEnd, {2}), 0);
    EXPECT_EQ(Cursor(), 4u);
    EXPECT_EQ(MarkOffset(g_eng.doc.hSavedInsertMark), 4u);
    EXPECT_EQ(WinRunHandler(CmdPlaceFromEnd, kWinCmdPlaceFromEnd, {9}), 0);
    EXPECT_EQ(MarkOffset(g_eng.doc.hSavedInsertMark), 4u) << "a refused count leaves the marker";
    // The test made this marker, so it frees it and resets the handle, leaving no freed marker
    // behind in the document state.
    EngMarkFree(g_eng.doc.hSavedInsertMark);
    g_eng.doc.hSavedInsertMark = kEngMarkNone;
}

}  // namespace
