// subdocswitch_test.cpp: the window's sub-document switch, the frame title's restoration and
// the bookmark-position commands, as sequences of the routines they call.
#include "cmdnumbers.h"
#include "core/subdocswitch.h"

#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "support/seamcalls.h"
#include "engine/subdocseams.h"
#include "engine/tokenparam.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "support/dlgsupport.h"
#include "support/statusrecord.h"
#include "platform/maker/wres/wres.h"

namespace {

// What the engine's current-sub-document query answers: a number, or nothing (-1).
LONG s_lCurrentKind = 0;
// Commands in the order sent, each as its number, followed by its first parameter in brackets when
// it has one, such as 289(1).
std::vector<std::string> s_sent;

// Answers the query from s_lCurrentKind. A negative kind returns null and leaves the count alone,
// which is how a test makes the query fail.
TOKENPARAM* AnswerKind(WORD, TOKENPARAM*, int, int* pnCount)
{
    if (s_lCurrentKind < 0)
        return nullptr;
    TOKENPARAM* p = EngParamArrayAlloc(1);
    p[0].SetInteger(s_lCurrentKind, 0);
    *pnCount = 1;
    return p;
}

// Notes the command and reports success, so the code under test carries on as if it had been done.
int RecordCommand(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    if (pToken->m_cParams > 0)
        s += "(" + std::to_string(pToken->Param(0).GetValue()) + ")";
    s_sent.push_back(s);
    return 0;
}

// The calls of the stand-ins this code reaches, with the values they keep, and the commands
// sent, in one list.
class SubdocTest : public ::testing::Test {
protected:
    StatusRecorder m_status;   // notes the busy notifications in the seam log
    void SetUp() override
    {
        s_lCurrentKind = 0;
        s_sent.clear();
        g_engSubDocState = ENGSUBDOCSTATE{};
        // No document behind the switch: a mark table that gives no marks, as before the first
        // document (an earlier start in this process leaves the prefix's table made).
        g_eng.pfx.marks = ENGMARKTABLE{};
        // The switch reads and records the shown kind in the current window's information, so each
        // test gets an empty one of its own.
        m_info = DOCWNDINFO{};
        FrmSetCurDocWndInfo(&m_info);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        // m_info goes away with the fixture, so the global pointer to it is dropped first.
        FrmSetCurDocWndInfo(nullptr);
        g_engSubDocState = ENGSUBDOCSTATE{};
    }
    // Returns the seam calls since the last time as name and value, and empties the log. Each
    // check therefore sees just its own stretch, and a second call straight after gives an empty
    // list.
    static std::vector<std::string> Calls()
    {
        // These two are left out of the result, so the expected lists say nothing about whether or
        // how often they are called.
        static const char* const kIgnored[] = {"FmtChangeModeFlags", "EngRequestViewUpdate"};
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            bool fIgnored = false;
            for (const char* psz : kIgnored)
                fIgnored = fIgnored || std::string(psz) == c.pszName;
            if (!fIgnored)
                v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        }
        EngSeamCallsClear();
        return v;
    }
    DOCWNDINFO m_info{};
    // The handlers are members, so they are in place before SetUp runs and last as long as the
    // test object.
    CTokTestHandler m_query{kCmdEnvCurrentSubdoc, ENVENTRY{AnswerKind, 0, 0}};
    CTokTestHandler m_show{kCmdShowPosition, RecordCommand};
    CTokTestHandler m_create{kCmdBookmarkCreate, RecordCommand};
    CTokTestHandler m_find{kCmdBookmarkFind, RecordCommand};
};

// wLeft is both the kind the window has on record and the first argument of the switch; lCurrent
// is the kind the engine says it is in.
struct SWITCHROW {
    const char* name;
    WORD wLeft;
    int nOption;
    LONG lCurrent;
    WORD wState;
    std::string titleBefore;          // the window's title when the switch starts
    std::vector<std::string> calls;   // between the handles' hiding and the box frame
    std::string titleAfter;
};

TEST_F(SubdocTest, SwitchLeavesTheShownKindAndEntersTheCurrentOne)
{
    ASSERT_TRUE(DlgTestUseResources("")) << "the mode texts of the title";
    m_info.frameWnd = CreateWindowExA(0, "STATIC", "Doc", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The length of "Doc": what follows in the title is the mode suffix that a switch takes off
    // and puts on.
    m_info.titleLength = 3;
    const std::string kTitle = "AppSetWindowTitle 0";
    // Two title calls mean one suffix removed and one added: "Doc (Header A)" is cut to "Doc" and
    // becomes "Doc (Footer B)". From the main text there is nothing to remove, so one call is
    // left. The last row keeps kind 3 but with state 1, and the suffix still goes and comes back.
    const SWITCHROW rows[] = {
        {"footnote to endnote", 1, 0, 2, 0, "Doc", {"FnoteLeaveNote 1", "FnoteEnterNote 727"}, "Doc"},
        {"endnote 14 to a footnote", 14, 0, 1, 0, "Doc", {"FnoteLeaveNote 14", "FnoteEnterNote 215"}, "Doc"},
        {"header to footer", 3, 0, 6, 0, "Doc (Header A)", {kTitle, kTitle}, "Doc (Footer B)"},
        {"header 4 to header 5", 4, 0, 5, 0, "Doc (Header B)", {kTitle, kTitle}, "Doc (Footer A)"},
        {"watermark to watermark 8", 7, 0, 8, 0, "Doc (Watermark A)",
         {kTitle, "EngStatusNotifyA 0", "GfxDismissToolPopup 0", "EngStatusNotifyB 0"}, "Doc (Watermark B)"},
        {"kind 21 to main text", 21, 0, 0, 0, "Doc", {}, "Doc"},
        {"titled kind to kind 7", 13, 0, 7, 0, "Doc (Comment)",
         {kTitle, "EngStatusNotifyA 0", "GfxDismissToolPopup 0", "EngStatusNotifyB 0"}, "Doc (Watermark A)"},
        {"main text to the titled kind", 0, 0, 13, 0, "Doc", {kTitle}, "Doc (Comment)"},
        {"the same kind in another state", 3, 0, 3, 1, "Doc (Header A)", {kTitle, kTitle}, "Doc (Header A)"},
    };
    for (const SWITCHROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_lCurrentKind = row.lCurrent;
        // The engine's own context kind has to agree with the query's answer, or the two sources
        // would describe different sub-documents.
        g_eng.doc.wContextKind = WORD(row.lCurrent);
        g_engSubDocState.wState = row.wState;
        SetWindowTextA(m_info.frameWnd, row.titleBefore.c_str());
        m_info.subdocKind = row.wLeft;
        EngSubDocSwitch(row.wLeft, row.nOption);
        // Each switch is framed by the same two calls, so the rows list just what lies between
        // them.
        std::vector<std::string> expected = {"GfxHideSelectionHandles 0"};
        expected.insert(expected.end(), row.calls.begin(), row.calls.end());
        expected.push_back("GfxRedrawBoxFrame 0");
        EXPECT_EQ(Calls(), expected);
        EXPECT_FALSE(g_engSubDocState.fSwitching);
        char sz[64] = {};
        GetWindowTextA(m_info.frameWnd, sz, int(sizeof sz));
        EXPECT_EQ(std::string(sz), row.titleAfter);
        // For kinds 1 and 2 the rows check the FnoteEnterNote call instead, and nothing is asked
        // of the window's record.
        if (row.lCurrent != 1 && row.lCurrent != 2) {
            EXPECT_EQ(m_info.subdocKind, row.lCurrent) << "the window records the kind entered";
        }
    }
    // SetUp does not reset this part of the engine state, so it is put back to the main text here.
    g_eng.doc.wContextKind = 0;
    DestroyWindow(m_info.frameWnd);
    WresReset();
}

TEST_F(SubdocTest, BoxesAreLeftBetweenTheNotificationsAndAroundAMarker)
{
    ASSERT_TRUE(DlgTestUseResources("")) << "the box states' mode texts";
    m_info.frameWnd = CreateWindowExA(0, "STATIC", "Doc", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    m_info.titleLength = 3;
    const std::string kTitle = "AppSetWindowTitle 0";
    // Both rows end in kind 11. In the second the argument says 10, but the option makes the
    // current kind 11 the one left, which is why its title starts with the text's suffix and not
    // the caption's.
    struct ROW {
        const char* name;
        WORD wLeft;
        int nOption;
        std::string titleBefore;
        std::vector<std::string> leaveCalls;   // between the notifications, before the after-edit hooks
        std::string titleAfter;
    };
    const ROW rows[] = {
        // The caption's suffix goes and the text's comes as the engine stands in the text.
        {"caption left for the text", 10, 0, "Doc (Box Caption)", {kTitle, kTitle}, "Doc (Box Text)"},
        // With the option the box left is the current one: its suffix goes and comes back.
        {"the option takes the current box as the one left", 10, 1, "Doc (Box Text)", {kTitle, kTitle},
         "Doc (Box Text)"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_lCurrentKind = 11;
        g_eng.doc.wContextKind = 11;
        g_engSubDocState.wState = 2;
        g_engSubDocState.bOptions = 0x02;
        SetWindowTextA(m_info.frameWnd, row.titleBefore.c_str());
        // Setting up the row must leave nothing in the log that the comparison below would take
        // for part of the switch.
        EngSeamCallsClear();
        EngSubDocSwitch(row.wLeft, row.nOption);
        std::vector<std::string> expected = {"GfxHideSelectionHandles 0", "EngStatusNotifyA 0"};
        expected.insert(expected.end(), row.leaveCalls.begin(), row.leaveCalls.end());
        // The after-edit hooks come once the titles are done but before the closing notification,
        // and the box frame is redrawn last of all.
        for (const char* psz : {"DspAfterEditHook 0", "FmtAfterEditHook 0", "EngStatusNotifyB 0", "GfxRedrawBoxFrame 0"})
            expected.push_back(psz);
        EXPECT_EQ(Calls(), expected) << "a switch ends no box editing";
        char sz[64] = {};
        GetWindowTextA(m_info.frameWnd, sz, int(sizeof sz));
        EXPECT_EQ(std::string(sz), row.titleAfter);
        EXPECT_EQ(m_info.subdocKind, 11);
    }
    g_eng.doc.wContextKind = 0;
    DestroyWindow(m_info.frameWnd);
    WresReset();
}

// Two ways to return without a single call: the query gives no answer, or it answers the kind
// being left while the state is 2. The same kind in state 1 does switch, as the last row of the
// first switch test shows.
TEST_F(SubdocTest, NothingHappensWithoutAnAnswerOrWhenTheWindowShowsTheKindAlready)
{
    s_lCurrentKind = -1;
    EngSubDocSwitch(3, 0);
    EXPECT_TRUE(Calls().empty()) << "the query fails";
    s_lCurrentKind = 3;
    g_engSubDocState.wState = 2;
    EngSubDocSwitch(3, 0);
    EXPECT_TRUE(Calls().empty()) << "already shown";
}

// Kind 17 goes on the window's record without a frame window being set. The pending flag makes the
// switch send one command, number 289 with 1 as its first parameter.
TEST_F(SubdocTest, OtherKindsGoThroughTheSubdocumentWordAndAPendingPositionIsShown)
{
    m_info.subdocKind = 9;
    s_lCurrentKind = 17;
    g_engSubDocState.fShowPositionPending = TRUE;
    EngSubDocSwitch(9, 0);
    EXPECT_EQ(m_info.subdocKind, 17);
    EXPECT_EQ(s_sent, (std::vector<std::string>{"289(1)"}));
}

TEST_F(SubdocTest, FrameTitleIsCutToItsDocumentPart)
{
    const HWND hWnd = CreateWindowExA(0, "STATIC", "report.qm (Header A)", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    m_info.frameWnd = hWnd;
    // "report.qm" has nine characters, so the cut falls just before the space and the bracketed
    // suffix.
    m_info.titleLength = 9;
    g_engSubDocState.bBits = 0x01;
    EngRestoreFrameTitle();
    char sz[64] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    EXPECT_STREQ(sz, "report.qm");
    EXPECT_TRUE(Calls().empty()) << "a sub-document with its own status: no message";
    // With the bit clear the title is already down to its document part, and again no seam call is
    // made.
    g_engSubDocState.bBits = 0;
    EngRestoreFrameTitle();
    EXPECT_EQ(Calls(), std::vector<std::string>{});
    DestroyWindow(hWnd);
}

// The bookmark find moves the cursor into kind s_lKindAfterFind, or, with s_nFindResult set,
// fails as a product command does: it queues that engine error. It notes whether the switching
// flag was up while it ran.
LONG s_lKindAfterFind = 0;
// Zero lets the find succeed; another value is both queued as the engine error and returned.
int s_nFindResult = 0;
BOOL s_fSwitchingDuringFind = FALSE;

// Reads the switching flag first, while the command is still inside its find. The current kind
// changes on success alone, so a query made after the find sees the new kind and one after a
// failure sees the old.
int FindMovesTheCursor(CQMToken* pToken)
{
    s_fSwitchingDuringFind = g_engSubDocState.fSwitching;
    RecordCommand(pToken);
    if (s_nFindResult != 0) {
        DspPushError(static_cast<WORD>(s_nFindResult), nullptr);
        return s_nFindResult;
    }
    s_lCurrentKind = s_lKindAfterFind;
    return 0;
}

// One routine serves several commands and picks its work by the token's number. A number it does
// not know, here 0x8100, gives -93 and makes no notification.
TEST_F(SubdocTest, ZadudezevSetCreatesABookmarkBetweenTheNotifications)
{
    CQMToken set(kCmdZadudezevSet);
    EXPECT_EQ(CmdZadudezev(&set), 0);
    EXPECT_EQ(s_sent, std::vector<std::string>{std::to_string(kCmdBookmarkCreate)});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EngStatusNotifyA 0", "EngStatusNotifyB 0"}));

    CQMToken other(0x8100);
    EXPECT_EQ(CmdZadudezev(&other), -93);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SubdocTest, ZadudezevFindSwitchesFromTheKindShownBeforeTheFind)
{
    // Takes the bookmark find over from the fixture's handler for this test, because the find has
    // to change the current kind and not just be noted.
    CTokTestHandler find{kCmdBookmarkFind, FindMovesTheCursor};
    struct ROW {
        const char* name;
        LONG lBefore;          // the kind the window shows when the command starts
        LONG lAfter;           // the kind the found bookmark lies in
        BYTE bOptions;
        int nFindResult;
        std::vector<std::string> switchCalls;   // after the closing notification
    };
    // The third row differs from the second in its option alone: with 0x04 set, kind 10 is
    // replaced by the found kind 6 as the one left, so the box notifications and after-edit hooks
    // drop out. In the last row the find queues error 4120; the command still answers 0, but no
    // switch follows.
    const ROW rows[] = {
        {"header to footer", 3, 6, 0, 0,
         {"GfxHideSelectionHandles 0", "GfxRedrawBoxFrame 0"}},
        {"a box is left as a box without the option", 10, 6, 0, 0,
         {"GfxHideSelectionHandles 0", "EngStatusNotifyA 0", "DspAfterEditHook 0", "FmtAfterEditHook 0",
          "EngStatusNotifyB 0", "GfxRedrawBoxFrame 0"}},
        {"with the option a box is taken as the found kind", 10, 6, 0x04, 0,
         {"GfxHideSelectionHandles 0", "GfxRedrawBoxFrame 0"}},
        {"no bookmark found: no switch", 3, 3, 0, 4120, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_sent.clear();
        s_lCurrentKind = row.lBefore;
        s_lKindAfterFind = row.lAfter;
        s_nFindResult = row.nFindResult;
        // Cleared for each row, so that a TRUE below comes from this row's find.
        s_fSwitchingDuringFind = FALSE;
        g_engSubDocState.bOptions = row.bOptions;
        CQMToken tok(kCmdZadudezevFind);
        EXPECT_EQ(CmdZadudezev(&tok), 0);
        EXPECT_EQ(s_sent, std::vector<std::string>{std::to_string(kCmdBookmarkFind)});
        EXPECT_TRUE(s_fSwitchingDuringFind) << "the find runs with the switching flag set";
        EXPECT_FALSE(g_engSubDocState.fSwitching);
        // Both notifications belong to the find and are over before the switch begins, so the
        // row's calls follow them.
        std::vector<std::string> expected = {"EngStatusNotifyA 0", "EngStatusNotifyB 0"};
        expected.insert(expected.end(), row.switchCalls.begin(), row.switchCalls.end());
        EXPECT_EQ(Calls(), expected);
        // A failed find may leave its error queued; the queue is emptied so that the next row or
        // test does not meet it.
        while (DspErrorCount() != 0)
            (void)DspPopError(nullptr, 0);
    }
}

}  // namespace
