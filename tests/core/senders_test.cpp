// senders_test.cpp: the idle and start-up senders by the tokens they send, and the small
// handlers by the state they leave.
#include "cmdnumbers.h"
#include "core/coretest.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "core/disptest.h"

#include "bars/docbuttons.h"
#include "core/wndhelpers.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/cmdline.h"
#include "tables/recalc.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/exitsettings.h"
#include "core/idleseams.h"
#include "core/senders.h"
#include "core/settingreaders.h"
#include "core/startdoc.h"
#include "core/token.h"
#include "docwnd/loopseams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "objects/shellseams.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/handles.h"
#include "platform/win/sync.h"
#include "print/jobclient.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks senders by recording what they send: a test handler or hook takes the token and appends
// its number or parameter to a vector, which is then compared with the row's expected list.
// Handlers that only change state are called directly with a token built in place, and the globals
// they write are read back. Settings, flags and vectors are process-wide, so tests empty the
// vectors before a call and put back or clear the globals they changed. Fixtures with a registry
// base are set up and torn down again for each row.
struct SENT {
    WORD wNumber;
    LONG lParam;   // parameter 0, or -1 without one
};
std::vector<SENT> g_sent;

// The parameter is read as a short and widened to LONG. A recorded -1 therefore means no
// parameter, unless a token really carries -1, so expected values should avoid it.
int Record(CQMToken* pToken)
{
    g_sent.push_back({pToken->m_wNumber, pToken->HasParam(0) ? static_cast<LONG>(pToken->GetParamShort(0)) : -1});
    return 0;
}

// The settings 0, 1, 1 are the state that needs no command, and a setting that differs adds one.
// View 2 with graphics 0 gives two commands, the view first, and the order is part of the check.
TEST(Senders, DisplayDefaultsFollowTheDisplaySettings)
{
    struct ROW {
        const char* name;
        DWORD fGridlines;
        WORD wDefaultView;
        DWORD fGraphics;
        std::vector<std::pair<WORD, LONG>> sent;
    } rows[] = {
        {"the defaults send nothing", 0, 1, 1, {}},
        {"gridlines", 1, 1, 1, {{kCmdTableGuides, 1}}},
        {"two pages and no graphics", 0, 2, 0, {{kCmdViewTwoPage, -1}, {kCmdShowBoxes, 0}}},
    };
    CTokTestHandler guides(kCmdTableGuides, Record);
    CTokTestHandler twoPage(kCmdViewTwoPage, Record);
    CTokTestHandler boxes(kCmdShowBoxes, Record);
    const APPDISPLAYSETTINGS saved = g_appDisplaySettings;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_sent.clear();
        g_appDisplaySettings.fTableGridlines = row.fGridlines;
        g_appDisplaySettings.wDefaultView = row.wDefaultView;
        g_appDisplaySettings.fGraphics = row.fGraphics;
        g_appIdleRequests.fDisplayDefaults = TRUE;
        AppApplyDisplayDefaults();
        // This one must stop the test, because the loop uses an index into the recorded list to
        // read the expected list as well.
        ASSERT_EQ(g_sent.size(), row.sent.size());
        for (size_t i = 0; i < g_sent.size(); ++i) {
            EXPECT_EQ(g_sent[i].wNumber, row.sent[i].first);
            EXPECT_EQ(g_sent[i].lParam, row.sent[i].second);
        }
        // The request was raised before the call and has to be dropped even when nothing was sent.
        EXPECT_FALSE(g_appIdleRequests.fDisplayDefaults);
    }
    g_appDisplaySettings = saved;
}

// Drops the parsed switches, the file argument and the workspace setting. The test calls this
// teardown after each row as well, so nothing parsed for one command line reaches the next.
class NewDialogTest : public CoreRegTest {
protected:
    void TearDown() override
    {
        AppFreeCommandSwitches();
        g_fAppFileArgument = FALSE;
        g_appExitSettings.wSaveWorkspace = 0;
        CoreRegTest::TearDown();
    }
};

// Only the first row expects the dialog. Each of the others differs from it in one thing, so a
// FALSE can be traced to that one condition.
TEST_F(NewDialogTest, OpensOnlyWithoutWorkspaceSwitchesOrFilesAndWhenTheSettingSaysSo)
{
    struct ROW {
        const char* name;
        WORD wSave;
        const char* pszLine;
        DWORD dwShow;      // "Show at Startup"; 99: missing
        BOOL fExpected;
    } rows[] = {
        {"Save Workspace 1, no switches, shown", kSaveWorkspaceNever, "", 1, TRUE},
        {"the same with newdoc", kSaveWorkspaceNever, "-newdoc", 1, FALSE},
        {"a file argument", kSaveWorkspaceNever, "letter.qmd", 1, FALSE},
        {"a template switch", kSaveWorkspaceNever, "-t", 1, FALSE},
        {"a restored workspace", kSaveWorkspaceAlways, "", 1, FALSE},
        {"asked about the workspace", kSaveWorkspaceAsk, "", 1, FALSE},
        {"the setting is off", kSaveWorkspaceNever, "", 0, FALSE},
        {"the setting is missing", kSaveWorkspaceNever, "", 99, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is set up by hand for each row, inside the framework's own set-up and
        // teardown of the whole test. The row without a setting needs the value stored by the row
        // before it to be gone.
        SetUp();
        g_appExitSettings.wSaveWorkspace = row.wSave;
        ASSERT_TRUE(AppParseCommandSwitches(row.pszLine));
        if (row.dwShow != 99)
            SetDword(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\File New", "Show at Startup", row.dwShow);
        EXPECT_EQ(AppShowNewDialogAtStartup(), row.fExpected);
        TearDown();
    }
}

std::vector<std::u16string> g_typed;

// Takes only command 2 with a parameter and lets other tokens go on to their usual handlers. The
// text is copied up to its terminating zero while the token is still alive.
int RecordKeyType(CQMToken* pToken)
{
    if (pToken->m_wNumber != 2 || pToken->m_cParams == 0)
        return kTokNotHandledHere;
    const TOKENPARAM& cell = pToken->m_pParams[0];
    g_typed.emplace_back(static_cast<const char16_t*>(cell.GetPointer()));
    return 0;
}

class TypedCharsTest : public DispTest {};

TEST_F(TypedCharsTest, TheTypeAheadBufferGoesOutAsOneCommandAndIsEmptied)
{
    struct ROW {
        const char* name;
        std::u16string typed;
        std::vector<std::u16string> sent;
    } rows[] = {
        {"nothing waiting", u"", {}},
        {"three", u"abc", {u"abc"}},
        {"a full buffer: one command of ten", u"abcdefghij", {u"abcdefghij"}},
    };
    // The commands are taken before the document's own handlers would see them.
    TestSetTokenHook(RecordKeyType);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_typed.clear();
        // The filler is not zero, so text sent without its own terminator would show up with extra
        // characters after it.
        std::fill(std::begin(g_vwWnd.awTypeAhead), std::end(g_vwWnd.awTypeAhead), 0xEEEE);
        std::copy(row.typed.begin(), row.typed.end(), g_vwWnd.awTypeAhead);
        g_vwWnd.cTypeAhead = static_cast<WORD>(row.typed.size());
        // The counter is not reset between rows, so the row is judged by the difference.
        const DWORD cStats = g_eng.cTypedStats;
        // The result counts characters and not commands: "abc" gives 3 although one command goes
        // out.
        EXPECT_EQ(VwFlushTypedChars(), static_cast<int>(row.typed.size()));
        EXPECT_EQ(g_typed, row.sent);
        EXPECT_EQ(g_eng.cTypedStats - cStats, row.typed.size());
        EXPECT_EQ(g_vwWnd.cTypeAhead, 0);
    }
    // The hook is global and would go on taking command 2 in later tests.
    TestSetTokenHook(nullptr);
}

// The starting bits are chosen so that a change shows. Level 0 turns 0x06 into 0x04, which proves
// that only 0x02 is cleared, and level 1 turns 0x04 into 0x02, which proves that one bit is set
// and the other cleared.
TEST(StartSenders, OptionLevelKeepsItsTwoBits)
{
    struct ROW {
        const char* name;
        BYTE bBefore;
        LONG lLevel;
        BYTE bAfter;
    } rows[] = {
        {"0 clears 0x02 and leaves 0x04", 0x06, 0, 0x04},
        {"1 sets 0x02 and clears 0x04", 0x04, 1, 0x02},
        {"2 sets both", 0x00, 2, 0x06},
        {"3 changes nothing", 0x02, 3, 0x02},
    };
    const BYTE bFlags = g_bTblFormulaFlags;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_bTblFormulaFlags = row.bBefore;
        CQMToken tok(0x0309);
        tok.SetParamCount(1);
        tok.SetParamInteger(0, row.lLevel);
        // The result is 0 even for level 3, so a caller cannot learn from it that the level was
        // ignored.
        EXPECT_EQ(EngSetOptionLevel(&tok), 0);
        EXPECT_EQ(g_bTblFormulaFlags, row.bAfter);
    }
    g_bTblFormulaFlags = bFlags;
}

TEST(StartSenders, TableAutoCalcSetsTheOptionAndKeepsTheSettingWhenItIsTaken)
{
    const BYTE bSaved = g_appTableSettings.bAutoCalc;
    const BYTE bFlags = g_bTblFormulaFlags;
    struct ROW {
        LONG lState;
        BYTE bOption;
        BYTE bSetting;
    } rows[] = {{1, 0x02, 1}, {2, 0x06, 2}, {0, 0x04, 0}, {3, 0x04, 0}};   // 3 is refused
    // The flags are set once, before the loop, and the rows build on each other: 0 becomes 0x02,
    // then 0x06, then 0x04 when state 0 clears one bit. The refused 3 must leave that 0x04 and the
    // setting 0 as they are, so the order of the rows matters.
    g_bTblFormulaFlags = 0;
    // No row expects 9, so the first row fails if the setting is not written.
    g_appTableSettings.bAutoCalc = 9;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lState);
        CQMToken tok(kCmdTableAutoCalc);
        tok.SetParamCount(1);
        tok.SetParamInteger(0, row.lState);
        (void)TableAutoCalc(&tok);
        EXPECT_EQ(g_bTblFormulaFlags, row.bOption);
        EXPECT_EQ(g_appTableSettings.bAutoCalc, row.bSetting);
    }
    g_bTblFormulaFlags = bFlags;
    g_appTableSettings.bAutoCalc = bSaved;
}

TEST(StartSenders, RepeatValueTakesItsParameterElseTheDefault)
{
    const WORD wOld = g_wAppRepeatDefault;
    // The default differs from the explicit 25, so the second call must really replace the pending
    // value and not just leave it.
    g_wAppRepeatDefault = 8;
    CQMToken with(0x8135);
    with.SetParamCount(1);
    with.SetParamInteger(0, 25);
    EXPECT_EQ(RepeatValue(&with), 0);
    EXPECT_EQ(g_tokDispatch.wRepeatPending, 25);
    CQMToken without(0x8135);
    EXPECT_EQ(RepeatValue(&without), 0);
    EXPECT_EQ(g_tokDispatch.wRepeatPending, 8);
    // The pending count belongs to the shared dispatch state and must not reach a later command.
    g_tokDispatch.wRepeatPending = 0;
    g_wAppRepeatDefault = wOld;
}

TEST(StartSenders, TableCreateAsksForTheDialogOfTheSelection)
{
    CTokTestHandler convert(kCmdTableConvertDlg, Record);
    CTokTestHandler create(kCmdTableCreateNewDlg, Record);
    g_sent.clear();
    // The same token serves both calls, so the choice of dialog can come only from the document
    // state.
    CQMToken tok(0x80C4);
    EXPECT_EQ(TableCreateDlg(&tok), 0);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].wNumber, kCmdTableCreateNewDlg) << "no document, no selection";
    // A current document with selected text.
    DOCSTATE* pOldCur = g_eng.pDocCur;
    const WORD wOldSel = g_eng.doc.wSelection;
    g_eng.pDocCur = &g_eng.doc;
    g_eng.doc.wSelection = 1;
    EXPECT_EQ(TableCreateDlg(&tok), 0);
    // The state is put back before the next assertion, which would leave the test at once if it
    // failed.
    g_eng.doc.wSelection = wOldSel;
    g_eng.pDocCur = pOldCur;
    // The list was not emptied between the two calls, so the second command is entry 1.
    ASSERT_EQ(g_sent.size(), 2u);
    EXPECT_EQ(g_sent[1].wNumber, kCmdTableConvertDlg);
}

}   // namespace

namespace {

// A side that is too long is cut to the area, and one that fits keeps its length and is only
// moved. A width of 1300 becomes 0 to 1000, while 900 to 1100 goes back by 100 to 800 to 1000. The
// height follows the same rule: 500 to 1500 is cut to 800 and starts at 0.
TEST(AssistantPlacement, TheSecondRectangleIsFittedIntoTheWorkArea)
{
    const RECT rcArea{0, 0, 1000, 800};
    struct ROW {
        const char* name;
        RECT rc;
        RECT rcExpected;
    } rows[] = {
        {"inside stays", {10, 20, 310, 420}, {10, 20, 310, 420}},
        {"wider than the area: as wide, from its left edge", {-50, 0, 1250, 100}, {0, 0, 1000, 100}},
        {"past the right edge moves left", {900, 0, 1100, 100}, {800, 0, 1000, 100}},
        {"before the left edge moves to it", {-30, 0, 70, 100}, {0, 0, 100, 100}},
        {"taller than the area, past the bottom", {0, 500, 100, 1500}, {0, 0, 100, 800}},
        {"above the top moves down", {0, -40, 100, 60}, {0, 0, 100, 100}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The rectangle is changed in place, so the row's own one is copied first.
        RECT rc = row.rc;
        AppFitRectIntoArea(&rc, rcArea);
        EXPECT_EQ(rc.left, row.rcExpected.left);
        EXPECT_EQ(rc.top, row.rcExpected.top);
        EXPECT_EQ(rc.right, row.rcExpected.right);
        EXPECT_EQ(rc.bottom, row.rcExpected.bottom);
    }
}

std::vector<WORD> g_started;
int RecordStarted(CQMToken* pToken)
{
    g_started.push_back(pToken->m_wNumber);
    return 0;
}

// Frees the placement and lowers the two start-up flags after each row, so a panel left pending by
// the embedding start cannot affect what follows.
class AssistantTest : public CoreRegTest {
protected:
    void TearDown() override
    {
        AppFreeAssistantPlacement();
        g_fAppEmbeddingStart = FALSE;
        g_fAppAssistantPending = FALSE;
        CoreRegTest::TearDown();
    }
    // Stores ten LONGs as 40 bytes, lowest byte first: the docked rectangle, the floating
    // rectangle, the side and the shown flag. The value 110 at index 6 becomes 6E 00 00 00 at
    // bytes 24 to 27. The cast to DWORD makes the shifts work on an unsigned value.
    static void Store(const LONG (&al)[10])
    {
        // The loops fill exactly 40 bytes, so the size constant has to match for the buffer to be
        // fully set and not overrun.
        BYTE ab[kAppAssistantPlacementSize];
        for (int i = 0; i < 10; ++i)
            for (int k = 0; k < 4; ++k)
                ab[4 * i + k] = static_cast<BYTE>(static_cast<DWORD>(al[i]) >> (8 * k));
        SetRaw(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Vantel", "Size and Position", kSysRegTypeRaw, ab,
               sizeof ab);
    }
};

TEST_F(AssistantTest, ThePanelOpensWhenItWasUpAndWaitsAfterAnEmbeddingStart)
{
    CTokTestHandler omni(kCmdOmniguide, RecordStarted);
    struct ROW {
        const char* name;
        bool fStored;
        LONG lShown;
        BOOL fEmbedding;
        bool fSent;
        BOOL fPending;
    } rows[] = {
        {"nothing stored", false, 0, FALSE, false, FALSE},
        {"stored, not shown", true, 0, FALSE, false, FALSE},
        {"shown last time", true, 1, FALSE, true, FALSE},
        {"shown, embedding start", true, 1, TRUE, false, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        g_started.clear();
        if (row.fStored)
            Store({1, 2, 3, 4, 10, 20, 110, 120, 1, row.lShown});
        g_fAppEmbeddingStart = row.fEmbedding;
        AppStartAssistantPanel();
        // A placement must exist even when nothing was stored, and the reference below needs it.
        ASSERT_NE(g_pAppAssistantPlacement, nullptr);
        const UAPLACEMENT& pl = *g_pAppAssistantPlacement;
        // The command goes out only for a panel that was shown and a start that is not an
        // embedding one. With embedding, the pending flag is raised in its place.
        EXPECT_EQ(g_started.size(), row.fSent ? 1u : 0u);
        EXPECT_EQ(g_fAppAssistantPending, row.fPending);
        if (row.fStored) {
            EXPECT_EQ(pl.dockRect.left, 1);
            EXPECT_EQ(pl.dockRect.bottom, 4);
            // The width, 110 - 10 = 100, is compared and not the edges, so the check would also
            // hold for a rectangle moved as a whole.
            EXPECT_EQ(pl.floatRect.right - pl.floatRect.left, 100);
            EXPECT_EQ(pl.side, 1);
        } else {
            EXPECT_EQ(pl.side, kAppAssistantNoSide);
            EXPECT_EQ(pl.floatRect.right, 0);
            EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Vantel", "Size and Position").dwType,
                      0xFFFFFFFFu)
                << "nothing is written back";
        }
        TearDown();
    }
}

struct SWITCHSENT {
    WORD wNumber;
    std::string strValue;
};
std::vector<SWITCHSENT> g_switchSent;
// A file name parameter points to a QMFNAME and not to text, so its value is fetched through that
// structure and marked with "V:". The prefix lets a row tell the two kinds apart: "-m=go.qxm"
// records "V:go.qxm", but "-t=memo.qmt" records plain "memo.qmt". A token without a parameter
// records an empty string.
int RecordSwitch(CQMToken* pToken)
{
    std::string str;
    if (pToken->HasParam(0)) {
        if (pToken->ParamIsFileName(0)) {
            const auto* pName = static_cast<const QMFNAME*>(pToken->ParamPointer(0));
            str = "V:" + std::string(static_cast<const char*>(pName->pValue));
        } else {
            str = static_cast<const char*>(pToken->ParamPointer(0));
        }
    }
    g_switchSent.push_back({pToken->m_wNumber, str});
    return 0;
}

// Puts the shell seams back to their default values and frees the switches, also when an assertion
// ended the test early.
class SwitchSendersTest : public CoreRegTest {
protected:
    void TearDown() override
    {
        AppFreeCommandSwitches();
        g_objShellSeams = OBJSHELLSEAMS{};
        CoreRegTest::TearDown();
    }
};

TEST_F(SwitchSendersTest, TheMacroAndTemplateSwitchesSendTheirCommands)
{
    CTokTestHandler play(kCmdMacroFilePlay, RecordSwitch);
    CTokTestHandler edit(kCmdTemplateEdit, RecordSwitch);
    CTokTestHandler create(kCmdTemplateCreate, RecordSwitch);
    struct ROW {
        const char* name;
        const char* pszLine;
        std::vector<std::pair<WORD, std::string>> sent;
        int cThetaRuns;
    } rows[] = {
        {"no switches", "", {}, 0},
        {"t without a value creates", "-t", {{kCmdTemplateCreate, ""}}, 0},
        {"t with a value edits", "-t=memo.qmt", {{kCmdTemplateEdit, "memo.qmt"}}, 0},
        {"m with a value plays the file", "-m=go.qxm", {{kCmdMacroFilePlay, "V:go.qxm"}}, 0},
        {"m without a value plays nothing", "-m", {}, 0},
        {"mt runs the user function", "-mt=Fill", {}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_switchSent.clear();
        EngSeamCallsClear();
        ASSERT_TRUE(AppParseCommandSwitches(row.pszLine));
        // Both routines run for every row, so a macro switch is also shown to send no template
        // command, and the other way round.
        AppRunStartupMacroSwitches();
        AppRunStartupTemplateSwitch();
        ASSERT_EQ(g_switchSent.size(), row.sent.size());
        for (size_t i = 0; i < row.sent.size(); ++i) {
            EXPECT_EQ(g_switchSent[i].wNumber, row.sent[i].first);
            EXPECT_EQ(g_switchSent[i].strValue, row.sent[i].second);
        }
        // The user function is not sent as a token, so its runs are counted in the seam log, which
        // was cleared at the start of the row.
        int cRuns = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            cRuns += std::string(c.pszName) == "QmidUserThetaInvoke";
        EXPECT_EQ(cRuns, row.cThetaRuns);
        // The switches are freed here because the next row parses a new command line.
        AppFreeCommandSwitches();
    }
}

TEST(PrintClient, MadeOnceStartedWithItsTagAndForgottenWhenItsStartFails)
{
    // A client left by an earlier test would make the first start return 0.
    AppReleasePrintClient();
    EXPECT_EQ(AppStartPrintClient(), 1);
    ASSERT_NE(g_pAppPrintClient, nullptr);
    EXPECT_EQ(g_pAppPrintClient->ClientId(), 0x00394D51u) << "\"QM9\", first character lowest";
    EXPECT_STREQ(g_pAppPrintClient->AppName(), "Quillmark");
    EXPECT_EQ(g_pAppPrintClient->Started(), 1) << "start-up starts the threads";
    EXPECT_NE(PrnChannel().queues[kPrnSubmit].pView, nullptr);
    EXPECT_EQ(AppStartPrintClient(), 0) << "one client a run";
    AppReleasePrintClient();
    EXPECT_EQ(PrnChannel().queues[kPrnSubmit].pView, nullptr) << "the exit's release stops the client";

    // A name the Current queue's mutex needs, held by an event, makes the start fail.
    const HANDLE hBlock = CreateEventA(nullptr, TRUE, FALSE, "VOD100CurrentJobMutex");
    // Named events and mutexes share one namespace in Windows, so a mutex cannot be created under
    // a name that an event holds.
    ASSERT_NE(hBlock, nullptr);
    // The result is 1 although no client remains, so a caller that needs the client has to look at
    // the pointer.
    EXPECT_EQ(AppStartPrintClient(), 1) << "a failed start is not a failure of the reader";
    EXPECT_EQ(g_pAppPrintClient, nullptr);
    EXPECT_EQ(PrnChannel().queues[kPrnComplete].pView, nullptr) << "the failed start closed what it opened";
    // The name has to be free again for the reader's start below to succeed.
    CloseHandle(hBlock);
    // The reader: a client that exists already is start-up's fatal 6.
    AppErrorClearFatal();
    EXPECT_TRUE(AppReadPrintClient());
    // The first read made the client, so this one finds it and records the fatal number.
    EXPECT_FALSE(AppReadPrintClient());
    EXPECT_EQ(AppErrorLastFatal(), 6);
    AppReleasePrintClient();
    AppErrorClearFatal();
}

}   // namespace

namespace {

TEST(BarStrip, TheStripIsRepaintedOnlyWhenItsCurrentItemChanges)
{
    // The window has to be visible, since Windows gathers no update region for a hidden one and a
    // repaint request would go unseen.
    const HWND hStrip = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 10, nullptr, nullptr,
                                        nullptr, nullptr);
    // The document handles are made-up numbers with no window behind them. They work only as long
    // as the selection just compares them with the handles in the items.
    const HWND hDocA = reinterpret_cast<HWND>(0x1001);
    const HWND hDocB = reinterpret_cast<HWND>(0x1002);
    BARDOCITEM itemA{hDocA, "A"};
    BARDOCITEM itemB{hDocB, "B"};
    BARDOCBUTTONS strip{};
    strip.hBar = hStrip;
    // The rows run on from this start: -1 to 1, 1 again without a repaint, then 0, then back to
    // -1. Moving a row would change which calls count as a change.
    strip.iCurrent = -1;
    strip.items = {&itemA, &itemB};
    struct ROW {
        const char* name;
        HWND hDoc;
        int iCurrent;
        BOOL fRepainted;
    } rows[] = {
        {"the second window", hDocB, 1, TRUE},
        {"the same again", hDocB, 1, FALSE},
        {"the first", hDocA, 0, TRUE},
        {"a window without an item", reinterpret_cast<HWND>(0x1003), -1, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptying the update region first means that whatever is found after the call was added
        // by this row.
        ValidateRect(hStrip, nullptr);
        BarStripSelectWindow(&strip, row.hDoc);
        EXPECT_EQ(strip.iCurrent, row.iCurrent);
        EXPECT_EQ(GetUpdateRect(hStrip, nullptr, FALSE), row.fRepainted);
    }
    DestroyWindow(hStrip);
}

// The focus stays away from the document only when the bar holds it and the caller does not ask to
// keep it for the document. The other two rows expect it back.
TEST(BarScrollToggle, TheToggleIsSentAndTheFocusGoesBackUnlessTheBarKeepsIt)
{
    CStartDocWnd docWnd;
    docWnd.Attach();
    const HWND hOther = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, nullptr, nullptr,
                                        nullptr, nullptr);
    ShowWindow(docWnd.m_hWnd, SW_SHOW);
    CTokTestHandler toggle(kCmdButtonBarScrollbarToggle, Record);
    struct ROW {
        const char* name;
        WORD wFocus;
        BOOL fKeep;
        bool fFocusBack;
    } rows[] = {
        {"no bar focus", 0, FALSE, true},
        {"the bar holds the focus", kBarFocusKept, FALSE, false},
        {"held, but kept for the document", kBarFocusKept, TRUE, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_sent.clear();
        // The focus starts on another window in each row, so finding it on the document window
        // proves that the call moved it.
        SetFocus(hOther);
        WORD wFocus = row.wFocus;
        AppBarScrollbarToggle(3, &wFocus, row.fKeep);
        ASSERT_EQ(g_sent.size(), 1u);
        EXPECT_EQ(g_sent[0].lParam, 3);
        EXPECT_EQ(GetFocus() == docWnd.m_hWnd, row.fFocusBack);
        // The focus word is cleared even in the row where the focus does not go back.
        EXPECT_EQ(wFocus, 0);
    }
    DestroyWindow(hOther);
}

}   // namespace
