// poscmds_test.cpp: the cursor movement commands: the product command each sends under each
// state, the selection collapse, the box nudge and the refresh that follows every move.
#include "commands/poscmds.h"
#include "codes/outline.h"

#include "commands/seams.h"
#include "bars/barrefresh.h"
#include "core/dispatch.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/mouse.h"
#include "docwnd/seams.h"
#include "engine/docoptions.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs movement commands through PosCommandHandler while recorders stand in for the product
// commands, so a test sees which numbers go out and in what order without a real move. The
// recorders write to the globals here, and g_nPosAnswer makes them report a failure. The fixture
// also replaces the document-window hook to note the refresh after a move. These globals and the
// engine state outlive a single run, so table tests call Reset before each row.
std::vector<WORD> g_posSent;
UINT g_cPosParams;
int g_nPosAnswer;

// Parameter counts are summed over the commands sent, so a total of 0 shows that none of them
// carried a parameter.
int RecordPosSent(CQMToken* pToken)
{
    g_posSent.push_back(pToken->m_wNumber);
    g_cPosParams += pToken->m_cParams;
    // A move that fails queues an engine error, which the executor reports as its result.
    if (g_nPosAnswer != 0)
        DspPushError(WORD(g_nPosAnswer), nullptr);
    return 0;
}

// The product commands the handler may send.
constexpr WORD kProducts[] = {0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B,
                              0x002E, 0x002F, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
                              0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
                              0x0040, 0x0041, 0x0248, 0x024A, 0x0285, 0x0286, 0x0315, 0x0316,
                              0x0317, 0x0318, 0x0319, 0x031A, 0x0120, 0x0138};

// SetUp resets before it installs anything, and TearDown resets again so that selection, drag and
// outline state do not reach other tests. The recorders stay until the fixture object itself is
// destroyed, after TearDown.
class PosCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        // The bar-state upkeep's first question, noted in the calls: there is no document window.
        m_savedCurDocWnd = g_engHooks.pfnCurDocWnd;
        // The hook is a plain function pointer, so the lambda captures nothing and reports through
        // the shared call record.
        g_engHooks.pfnCurDocWnd = []() -> HWND {
            EngSeamRecord("TblUpdatePropertyBarState");
            return nullptr;
        };
        for (WORD w : kProducts)
            // A record of no flags: the moves are caught as sent, whatever their own record asks.
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{RecordPosSent, 0, 0, nullptr, 0}));
    }
    void TearDown() override
    {
        Reset();
        g_engHooks.pfnCurDocWnd = m_savedCurDocWnd;
    }
    HWND (*m_savedCurDocWnd)() = nullptr;
    static void Reset()
    {
        // Errors left in the queue would be taken for the result of the next command run, so they
        // are popped until none remain.
        while (DspErrorCount() != 0)
            (void)DspPopError(nullptr, 0);
        g_posSent.clear();
        g_cPosParams = 0;
        g_nPosAnswer = 0;
        // From here on zero means the plain state: nothing tracked or dragged, no outline mode,
        // selection, columns, table or box. A row then sets only what it is about.
        g_eng.doc.wTrackWord = 0;
        g_vwMouse.buttonFlags = 0;
        g_styOutline.bDisplay = 0;
        g_eng.doc.wSelection = 0;
        g_eng.doc.bColumns = 0;
        g_eng.doc.bTableState = 0;
        g_eng.bBoxSelection = 0;
        g_appIdleRequests = APPIDLEREQUESTS{};
        g_barPropUpdate.fChanged = FALSE;
        EngSeamCallsClear();
    }
    // Whether what shows the insertion point's place is due at idle time (the application bar's
    // position, the property bar, the element list, the table position display); clears it.
    static bool PositionStateDue()
    {
        APPIDLEREQUESTS& r = g_appIdleRequests;
        // All four requests must be there; a single missing one makes the answer false.
        const bool fDue = r.fAppBarBoxes && g_barPropUpdate.fChanged && r.fCursorMoved && r.fTablePosition;
        r = APPIDLEREQUESTS{};
        g_barPropUpdate.fChanged = FALSE;
        return fDue;
    }
    // Calls the handler directly, so the result is the handler's own and the dispatcher plays no
    // part.
    static int Run(WORD wCommand)
    {
        CQMToken token(wCommand);
        return PosCommandHandler(&token);
    }
    // Joins the recorded names in call order with single spaces. Comparing the result with one
    // name therefore also shows that nothing else was recorded and that the call came once.
    static std::string Seams()
    {
        std::string s;
        for (const SEAMCALL& c : EngSeamCalls())
            s += std::string(s.empty() ? "" : " ") + c.pszName;
        return s;
    }
    // Held by pointer, so a handler keeps its address when the vector grows.
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST_F(PosCommands, EachCommandSendsItsProductCommandUnderEachState)
{
    // Several rows set two states to show which one wins: with outline mode and columns both on,
    // 0x81D6 sends 0x024A and not 0x0040. The drag rows set wTrackWord, which would otherwise
    // collapse the selection: 0x81AC sends its move 0x0032 during a drag, but 0x002F when only the
    // right button is held.
    struct ROW {
        const char* name;
        WORD wCommand;
        void (*state)();
        std::vector<WORD> sent;
    } rows[] = {
        {"PosCellUp", 0x813D, [] {}, {0x0037}},
        {"PosScreenDown", 0x815F, [] {}, {0x003C}},
        {"PosColBottom, no columns", 0x819E, [] {}, {0x0028}},
        {"PosColBottom, columns", 0x819E, [] { g_eng.doc.bColumns = 1; }, {0x0286}},
        {"PosPageTop, no columns", 0x81A3, [] {}, {0x0029}},
        {"PosPageTop, columns", 0x81A3, [] { g_eng.doc.bColumns = 1; }, {0x0285}},
        {"PosCharNext", 0x81AC, [] {}, {0x0032}},
        {"PosCharPrevious", 0x81A5, [] {}, {0x0033}},
        {"PosColNext, nothing on", 0x81D6, [] {}, {}},
        {"PosColNext, columns", 0x81D6, [] { g_eng.doc.bColumns = 1; }, {0x0040}},
        {"PosColNext, outline mode", 0x81D6, [] { g_styOutline.bDisplay = kStyOutlineModeSet; g_eng.doc.bColumns = 1; }, {0x024A}},
        {"PosColPrevious, columns in a table", 0x81D8,
         [] { g_eng.doc.bColumns = 1; g_eng.doc.bTableState = kEngTableIn; }, {0x0041, 0x0317}},
        {"PosColPrevious, outline mode", 0x81D8, [] { g_styOutline.bDisplay = kStyOutlineModeSet; }, {0x0248}},
        {"the unnamed 0x81E5", 0x81E5, [] {}, {0x0318}},
        {"the unnamed 0x823B", 0x823B, [] {}, {0x031A}},
        {"PosLineVeryEnd", 0x81F0, [] {}, {0x0026}},
        {"PosLineEnd", 0x822E, [] {}, {0x0026}},
        {"PosDocTop", 0x8230, [] {}, {0x002A}},
        {"PosScreenLeft", 0x8212, [] {}, {0x003B}},
        {"PosTableColumnTop", 0x8238, [] {}, {0x0315}},
        {"a selection dragged out keeps the selection", 0x81AC,
         [] { g_eng.doc.wTrackWord = 1; g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnCaptured; }, {0x0032}},
        {"a text drag keeps the selection", 0x81AC,
         [] { g_eng.doc.wTrackWord = 1; g_vwMouse.buttonFlags = kVwBtnTextDrag; }, {0x0032}},
        {"a guideline drag keeps the selection", 0x81B8,
         [] { g_eng.doc.wTrackWord = 1; g_vwMouse.buttonFlags = kVwBtnGuideDrag; }, {0x0037}},
        {"a drop onto the window keeps the selection", 0x81A5,
         [] { g_eng.doc.wTrackWord = 1; g_vwMouse.buttonFlags = kVwBtnOleDrop; }, {0x0033}},
        {"a right button held is no drag: the selection collapses", 0x81AC,
         [] { g_eng.doc.wTrackWord = 1; g_vwMouse.buttonFlags = kVwBtnRight; }, {0x002F}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before state(), which adds to the cleared state and would otherwise be wiped
        // out.
        Reset();
        row.state();
        EXPECT_EQ(Run(row.wCommand), 0);
        EXPECT_EQ(g_posSent, row.sent);
        EXPECT_EQ(g_cPosParams, 0u);
    }
}

TEST_F(PosCommands, ATrackedSelectionCollapsesAndWithTheFlagTheMoveStops)
{
    // Forward moves collapse with 0x002F and backward ones with 0x002E. With wTrack 0x0001, a
    // wSelection of 0x0000 stops 0x81AC after the collapse, while 0x0001 lets it go on to 0x0032.
    // A line move with 0x0002 skips the collapse and sends 0x0037 alone.
    struct ROW {
        const char* name;
        WORD wCommand;
        WORD wSelection;
        WORD wTrack;
        std::vector<WORD> sent;
        bool fCaret;     // the move went on past the collapse
    } rows[] = {
        {"PosCharNext with the flag: the collapse only", 0x81AC, 0x0000, 0x0001, {0x002F}, false},
        {"PosCharPrevious with the flag", 0x81A5, 0x0010, 0x0001, {0x002E}, false},
        {"PosLineDown with the flag", 0x81C4, 0x0000, 0x0001, {0x002F}, false},
        {"PosLineUp with the flag", 0x81B8, 0x0010, 0x0100, {0x002E}, false},
        {"PosCharNext without the flag: collapse, then move", 0x81AC, 0x0001, 0x0001, {0x002F, 0x0032}, true},
        {"PosLineUp without the flag: only the move", 0x81B8, 0x0002, 0x0001, {0x0037}, true},
        {"a cell selection clears the flag", 0x81A5, 0x0000, 0x0200, {0x002E, 0x0033}, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_eng.doc.wSelection = row.wSelection;
        g_eng.doc.wTrackWord = row.wTrack;
        EXPECT_EQ(Run(row.wCommand), 0);
        EXPECT_EQ(g_posSent, row.sent);
        const std::string seams = Seams();
        EXPECT_NE(seams.find("TblUpdatePropertyBarState"), std::string::npos);
        // Expected of the rows that stop at the collapse too, since a collapse can also shift the
        // insertion point.
        EXPECT_TRUE(PositionStateDue());
    }
}

// The selected box's vertical alignment 4 and offset 600 (1/1200 inch).
TOKENPARAM* AnswerBoxPosition(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    // One function answers both queries: 0x40B7 gets 4, and the other number registered for it,
    // 0x40B8, gets 600.
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetTypeW(wNumber == 0x40B7 ? 4 : 600, 0);
    return pCells;
}

TEST_F(PosCommands, ABoxNudgesAndEveryMoveRefreshesTheState)
{
    CTokTestHandler alignment(0x40B7, ENVENTRY{AnswerBoxPosition, 0, 0});
    CTokTestHandler offset(0x40B8, ENVENTRY{AnswerBoxPosition, 0, 0});
    // With a box selected, 0x81C4 becomes a change to the box: 0x0138 goes first, then 0x0120.
    g_eng.bBoxSelection = 1;
    EXPECT_EQ(Run(0x81C4), 0);
    EXPECT_EQ(g_posSent, (std::vector<WORD>{0x0138, 0x0120})) << "the box moves, the cursor does not";
    EXPECT_EQ(Seams(), "TblUpdatePropertyBarState");
    EXPECT_TRUE(PositionStateDue());
    // The idle requests were already cleared by PositionStateDue, so with these two lists emptied
    // the second half sees only what its own run does.
    g_posSent.clear();
    EngSeamCallsClear();
    g_eng.bBoxSelection = 0;
    EXPECT_EQ(Run(0x81D6), 0) << "PosColNext outside columns sends nothing";
    EXPECT_TRUE(g_posSent.empty());
    EXPECT_EQ(Seams(), "TblUpdatePropertyBarState");
    EXPECT_TRUE(PositionStateDue()) << "the state follows the cursor whether or not it moved";
}

TEST_F(PosCommands, ARefusedMoveIsPassedOnAfterTheRefresh)
{
    // The recorder itself still returns 0; the 7 reaches Run's result by way of the error queue.
    g_nPosAnswer = 7;
    EXPECT_EQ(Run(0x81D9), 7) << "the engine error the refused move queued";
    EXPECT_EQ(g_posSent, std::vector<WORD>{0x003E});
    EXPECT_EQ(Seams(), "TblUpdatePropertyBarState");
    // A failed move must not cut the handler short: the refresh is requested as it is after a
    // successful one.
    EXPECT_TRUE(PositionStateDue());
}

TEST_F(PosCommands, TheDispatcherRunsTheHandlerForThePosCommands)
{
    // Sent as a token instead of through Run, so 0x0027 is recorded only if the dispatcher's own
    // table leads 0x822C to the handler.
    CQMToken token(0x822C);   // PosLineBeg
    (void)token.Send();
    EXPECT_EQ(g_posSent, std::vector<WORD>{0x0027});
}

}  // namespace
