// Tests of the shared command handlers: Undo and Redo's availability, command 0x00C4's code and the
// bars' scroll-bar toggle.
#include "format/fonts/fmtcmds.h"

#include "engine/instest.h"

#include "bars/hideseams.h"
#include "commands/seams.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs three command handlers with tokens built by hand and checks the code each returns together
// with its effect: the undo and redo state, the bytes inserted into the text, and the messages
// sent to the bar windows. A token without parameters asks for the default behavior, one undo step
// or a toggle. The undo and bar tests have no fixture, so they save the globals they change and
// put them back at the end.
constexpr WORD kCmdRedo = 0x037A;

// State 0 means that the command is available and 1 that it is not. It needs a change or a
// selection, no lock, no blocking record and at least as many steps as asked for: two asked with
// one there gives 1, with two there 0.
TEST(FmtUndoState, AvailableOnlyWithEnoughStepsAfterSomethingHappened)
{
    const DOCSTATE saved = g_eng.doc;
    const EDTSEAMS savedSeams = g_edtSeams;
    const struct {
        const char* name;
        WORD wCommand;
        bool fLocked, fBlocked, fModified, fSelection;
        WORD cUndo, cRedo;
        int nAsked;   // -1: no parameter
        int nState;
    } rows[] = {
        {"nothing happened yet", kCmdUndo, false, false, false, false, 3, 3, -1, 1},
        {"one undo step for the default one", kCmdUndo, false, false, true, false, 1, 0, -1, 0},
        {"a selection counts as something", kCmdUndo, false, false, false, true, 1, 0, -1, 0},
        {"the undo lock", kCmdUndo, true, false, true, false, 5, 5, -1, 1},
        {"two asked, one there", kCmdUndo, false, false, true, false, 1, 0, 2, 1},
        {"two asked, two there", kCmdUndo, false, false, true, false, 2, 0, 2, 0},
        {"a blocking record", kCmdUndo, false, true, true, false, 5, 5, -1, 1},
        {"redo counts redo steps", kCmdRedo, false, false, true, false, 5, 0, -1, 1},
        {"redo with a redo step", kCmdRedo, false, false, true, false, 0, 1, -1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wContextKind = 0;
        g_eng.doc.wEditState = 0;
        g_eng.doc.bModified = r.fModified ? 1 : 0;
        g_eng.doc.wSelection = r.fSelection ? 1 : 0;
        g_eng.doc.cUndoSteps = r.cUndo;
        g_edtSeams.fUndoLocked = r.fLocked;
        g_edtSeams.fUndoBlocked = r.fBlocked;
        g_edtSeams.cRedoSteps = r.cRedo;
        CQMToken token(r.wCommand);
        // With -1 the token keeps no parameter at all, which is not the same as a parameter of 0.
        if (r.nAsked >= 0) {
            ASSERT_TRUE(token.SetParamCount(1));
            token.SetParamInteger(0, r.nAsked);
        }
        EXPECT_EQ(FmtUndoState(&token), r.nState);
    }
    g_eng.doc = saved;
    g_edtSeams = savedSeams;
}

class InsertCode1ETest : public InsTest {};

TEST_F(InsertCode1ETest, InsertsTheCodeWithTheParametersBytes)
{
    Make({Ch("a"), Ch("b")}, 1);
    CQMToken token(kCmdInsertCode1E);
    ASSERT_TRUE(token.SetParamCount(2));
    // The first parameter is stored as a word with the low byte first, so 0x1234 becomes 0x34,
    // 0x12. The second adds the one byte 0x56.
    token.SetParamInteger(0, 0x1234);
    token.SetParamInteger(1, 0x56);
    EXPECT_EQ(FmtInsertCode1E(&token), 0);
    const BYTES code = W(0x1ED4, 0, {0x34, 0x12, 0x56});
    // Three data bytes, and ten more for the code's frame.
    EXPECT_EQ(code.size(), 13u);
    ExpectText({Ch("a"), code, Ch("b")});

    // One parameter of the two needed is refused before anything is inserted, so the text still
    // holds just the code from the first call.
    CQMToken missing(kCmdInsertCode1E);
    ASSERT_TRUE(missing.SetParamCount(1));
    missing.SetParamInteger(0, 1);
    EXPECT_EQ(FmtInsertCode1E(&missing), kTokBadParam);
    ExpectText({Ch("a"), code, Ch("b")});
}

// A bar window that keeps the flags of the scroll-bar messages it is sent.
std::vector<WPARAM> g_scrollMessages;
// Keeps wParam, which carries the new state as 1 or 0, in the order in which the bars are told.
LRESULT CALLBACK ScrollBarWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == kBarMsgScrollBars)
        g_scrollMessages.push_back(wParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST(ButtonBarScrollbarToggle, SetsOrTogglesEveryOpenBar)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ScrollBarWndProc;
    wc.lpszClassName = "QmTestScrollBar";
    RegisterClassA(&wc);
    const BARTABLESEAMS saved = g_barTable;
    // Starts from an empty table, so the two windows below are the only open bars.
    g_barTable = BARTABLESEAMS{};
    HWND hA = CreateWindowExA(0, "QmTestScrollBar", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND hB = CreateWindowExA(0, "QmTestScrollBar", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    // Slots 0 and 4 leave a gap, which shows that empty slots are passed over and that messages go
    // out in slot order.
    g_barTable.ahWnd[0] = hA;
    g_barTable.ahWnd[4] = hB;
    // The bars start in opposite states. The toggle turns each one around on its own, so bar 0
    // gets 1 and bar 4 gets 0.
    g_barTable.afScrollBars[4] = TRUE;
    g_scrollMessages.clear();

    CQMToken toggle(0x84DF);
    EXPECT_EQ(ButtonBarScrollbarToggle(&toggle), 0);
    EXPECT_EQ(g_scrollMessages, (std::vector<WPARAM>{1, 0}));
    EXPECT_TRUE(g_barTable.afScrollBars[0]);
    EXPECT_FALSE(g_barTable.afScrollBars[4]);
    EXPECT_TRUE(g_barTable.afChanged[0] && g_barTable.afChanged[4]);
    EXPECT_FALSE(g_barTable.afChanged[1]) << "a bar that is not open is left alone";
    // One bar with scroll bars is enough for this flag, and bar 0 now has them.
    EXPECT_TRUE(g_barTable.fAnyScrollBars);

    g_scrollMessages.clear();
    CQMToken off(0x84DF);
    ASSERT_TRUE(off.SetParamCount(1));
    // An explicit 0 switches every open bar off. Bar 4 is off already and still gets its message.
    off.SetParamInteger(0, 0);
    EXPECT_EQ(ButtonBarScrollbarToggle(&off), 0);
    EXPECT_EQ(g_scrollMessages, (std::vector<WPARAM>{0, 0}));
    EXPECT_FALSE(g_barTable.fAnyScrollBars);

    DestroyWindow(hA);
    DestroyWindow(hB);
    g_barTable = saved;
}

}  // namespace
