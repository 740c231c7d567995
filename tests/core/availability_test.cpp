// availability_test.cpp: the availability rules: each flag bit of product and extended records
// on a state record, the entry's order (bar focus, task callback, window lock), the extended
// steps by number, the steps that bring the edit state up to date, and that asking changes
// nothing else.
#include "availtest.h"
#include "cmdnumbers.h"
#include "bars/bartable.h"
#include "platform/win/winuser.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"

#include "core/hidebars.h"
#include "frame/featbar/barkeys.h"
#include "core/cmdspace.h"
#include "core/errreport.h"
#include "engine/texttest.h"
#include "sgml/seams.h"

#include <functional>
#include <vector>

namespace {

// One case of a flag table: state edits a fresh record from DocState, the test function is asked
// with dwFlags, and its answer must equal nExpected. Whether dwFlags means product flags, extended
// flags A or extended flags B depends on the test that owns the table.
struct MASKROW {
    const char* name;
    WORD wNumber;
    DWORD dwFlags;
    std::function<void(AVAILSTATE&)> state;
    int nExpected;
};

// The starting point of every row: a current document, one window, and zero in all other fields,
// so context kind 0 and no selection. A row with an empty lambda tests exactly this state. Without
// fDocument set, rows for extended commands would be refused for lack of a document, whatever bit
// they mean to test.
AVAILSTATE DocState()
{
    AVAILSTATE st{};
    st.fDocument = TRUE;
    st.cDocWindows = 1;
    return st;
}

// Many bits have a pair of rows, one refusing and one allowing, so that the bit and not the state
// alone is shown to decide. Bits add up: in kind 12, 0x10000 answers 1, but 0x10200 answers 0
// because its 0x200 part still refuses outside the main text. The composing rows carry no bits at
// all, so there the number decides.
TEST(AvailProductMask, EachBitRefusesInItsState)
{
    const MASKROW rows[] = {
        {"no bits", 0x0010, 0, [](AVAILSTATE&) {}, 1},
        {"0x2 with a selection", 0x0010, 0x2, [](AVAILSTATE& s) { s.wSelection = 1; }, 0},
        {"0x2 without", 0x0010, 0x2, [](AVAILSTATE&) {}, 1},
        {"0x4 without a selection", 0x0010, 0x4, [](AVAILSTATE&) {}, 0},
        {"0x4 with", 0x0010, 0x4, [](AVAILSTATE& s) { s.wSelection = 1; }, 1},
        {"0x8 in columns", 0x0010, 0x8, [](AVAILSTATE& s) { s.bColumns = 1; }, 0},
        {"0x10 outside columns", 0x0010, 0x10, [](AVAILSTATE&) {}, 0},
        {"0x10 in columns", 0x0010, 0x10, [](AVAILSTATE& s) { s.bColumns = 1; }, 1},
        {"0x80 in a table", 0x0010, 0x80, [](AVAILSTATE& s) { s.bTableState = kEngTableIn; }, 0},
        {"0x100 outside a table", 0x0010, 0x100, [](AVAILSTATE&) {}, 0},
        {"0x100 cursor byte alone does not count", 0x0010, 0x100, [](AVAILSTATE& s) { s.bTableCursor = kEngTableIn; }, 0},
        {"0x1000 with reveal codes", 0x0010, 0x1000, [](AVAILSTATE& s) { s.bRevealCodes = 1; }, 0},
        {"drag without 0x8000", 0x0010, 0, [](AVAILSTATE& s) { s.bDragSelect = 1; }, 0},
        {"drag with 0x8000", 0x0010, 0x8000, [](AVAILSTATE& s) { s.bDragSelect = 1; }, 1},
        {"drag byte without bit 0x01", 0x0010, 0, [](AVAILSTATE& s) { s.bDragSelect = 2; }, 1},
        {"0x200 in a header", 0x0010, 0x200, [](AVAILSTATE& s) { s.wContextKind = 3; }, 0},
        {"0x200 in the main text", 0x0010, 0x200, [](AVAILSTATE&) {}, 1},
        {"kind 12 without 0x10000", 0x0010, 0, [](AVAILSTATE& s) { s.wContextKind = 12; }, 0},
        {"kind 12 with 0x10000", 0x0010, 0x10000, [](AVAILSTATE& s) { s.wContextKind = 12; }, 1},
        {"kind 12 with 0x10000 and 0x200", 0x0010, 0x10200, [](AVAILSTATE& s) { s.wContextKind = 12; }, 0},
        {"0x400 in a floating cell", 0x0010, 0x400, [](AVAILSTATE& s) { s.bTableState = kEngTableFloatingCell; }, 0},
        {"0x800 outside a floating cell", 0x0010, 0x800, [](AVAILSTATE&) {}, 0},
        {"0x200000 under review", 0x0010, 0x200000, [](AVAILSTATE& s) { s.fReview = TRUE; }, 0},
        {"0x80000 outside a web document", 0x0010, 0x80000, [](AVAILSTATE&) {}, 0},
        {"0x80000 in a web document", 0x0010, 0x80000, [](AVAILSTATE& s) { s.bDocMode = kEngDocModeWeb; }, 1},
        {"0x80000 in a web document seen in view mode 20", 0x0010, 0x80000,
         [](AVAILSTATE& s) { s.bDocMode = kEngDocModeWeb; s.wViewMode = 20; }, 0},
        {"0x40000 in a web document", 0x0010, 0x40000, [](AVAILSTATE& s) { s.bDocMode = kEngDocModeWeb; }, 0},
        {"0x40000 in view mode 20", 0x0010, 0x40000, [](AVAILSTATE& s) { s.bDocMode = kEngDocModeWeb; s.wViewMode = 20; }, 1},
        {"composing, DisplayMode", 0x01C3, 0, [](AVAILSTATE& s) { s.fComposing = TRUE; }, 1},
        {"composing, 0x00EC", 0x00EC, 0, [](AVAILSTATE& s) { s.fComposing = TRUE; }, 1},
        {"composing, another", 0x0010, 0, [](AVAILSTATE& s) { s.fComposing = TRUE; }, 0},
    };
    for (const MASKROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The record is rebuilt for each row, so nothing a lambda sets can leak into the next one.
        AVAILSTATE st = DocState();
        row.state(st);
        EXPECT_EQ(TokProductMaskTest(row.wNumber, row.dwFlags, st), row.nExpected);
    }
}

// In an equation's text (context kind 12) the rows of the commands that edit it let them run:
// typing, moving, deleting, closing it and the equation editor's own commands; others stay out.
TEST(AvailProductMask, TheEquationsEditingCommandsRunInItsText)
{
    struct EQNROW {
        const char* name;
        WORD wNumber;
        int nExpected;
    };
    const EQNROW rows[] = {
        {"a typed character", 0x0001, 1},
        {"KeyType", kCmdKeyType, 1},
        {"TypeChar", kCmdTypeChar, 1},
        {"MoveRight", kCmdMoveRight, 1},
        {"the delete before the cursor", 0x0045, 1},
        {"SubstructureExit", kCmdSubstructureExit, 1},
        {"BoxEquationRedisplay", kCmdBoxEquationRedisplay, 1},
        {"the equation edit's cancel", 0x015E, 1},
        {"the return to the editor's marker", 0x015F, 1},
        {"BoxEquationSaveAsGraphic", kCmdBoxEquationSaveAsGraphic, 1},
        {"HardColumnBreak", kCmdHardColumnBreak, 0},
        {"TableCreate", kCmdTableCreate, 0},
    };
    for (const EQNROW& row : rows) {
        SCOPED_TRACE(row.name);
        AVAILSTATE st = DocState();
        st.wContextKind = 12;
        // The flags come from the real command table, so this guards its data as well as the mask
        // rule. An entry that lost bit 0x10000 would answer 0 here, as the row "kind 12 without
        // 0x10000" above shows. The number is used directly as the index into g_cmdEntries.
        EXPECT_EQ(TokProductMaskTest(row.wNumber, g_cmdEntries[row.wNumber].dwFlagsB, st), row.nExpected);
    }
}

// Rows set up whatever else the bit asks for, so that a single cause is left: "no document" has a
// selection, which 0x8 needs, and so only the missing document can refuse. The table bits 0x800
// and 0x1000 go by bTableCursor here, whereas product bit 0x100 goes by bTableState.
TEST(AvailExtendedFlags, FlagsARefuseInTheirStates)
{
    const MASKROW rows[] = {
        {"no document", 0x8010, 0x8, [](AVAILSTATE& s) { s.fDocument = FALSE; s.wSelection = 1; }, 0},
        {"0x8 without a selection", 0x8010, 0x8, [](AVAILSTATE&) {}, 0},
        {"0x8 TableConvertDlg", 0x8073, 0x8, [](AVAILSTATE&) {}, 1},
        {"0x10 with a selection", 0x8010, 0x10, [](AVAILSTATE& s) { s.wSelection = 1; }, 0},
        {"0x2 with nine windows", 0x8010, 0x2, [](AVAILSTATE& s) { s.cDocWindows = 9; }, 0},
        {"0x2 with eight windows", 0x8010, 0x2, [](AVAILSTATE& s) { s.cDocWindows = 8; }, 1},
        {"0x100 blank", 0x8010, 0x100, [](AVAILSTATE& s) { s.fBlank = TRUE; }, 0},
        {"0x200 watermark", 0x8010, 0x200, [](AVAILSTATE& s) { s.wContextKind = 8; }, 0},
        {"0x200 kind 21", 0x8010, 0x200, [](AVAILSTATE& s) { s.wContextKind = 21; }, 0},
        {"0x200 comment", 0x8010, 0x200, [](AVAILSTATE& s) { s.wContextKind = 13; }, 1},
        {"0x2000000 kind 18", 0x8010, 0x2000000, [](AVAILSTATE& s) { s.wContextKind = 18; }, 0},
        {"0x8000000 kind 12", 0x8010, 0x8000000, [](AVAILSTATE& s) { s.wContextKind = 12; }, 0},
        {"0x4000000 main text", 0x8010, 0x4000000, [](AVAILSTATE&) {}, 0},
        {"0x400 document-state bit", 0x8010, 0x400, [](AVAILSTATE& s) { s.bDocState = 0x02; }, 0},
        {"0x800 outside a table", 0x8010, 0x800, [](AVAILSTATE& s) { s.bTableState = kEngTableIn; }, 0},
        {"0x800 TableConvertDlg", 0x8073, 0x800, [](AVAILSTATE&) {}, 1},
        {"0x1000 in a table", 0x8010, 0x1000, [](AVAILSTATE& s) { s.bTableCursor = kEngTableIn; }, 0},
        {"0x2000 special window", 0x8010, 0x2000, [](AVAILSTATE& s) { s.fSpecialWindow = TRUE; }, 0},
        {"0x2000 bar command, container allows", 0x81D2, 0x2000,
         [](AVAILSTATE& s) { s.fSpecialWindow = TRUE; s.bContainerState = 0x04; }, 1},
        {"0x2000 bar command, container refuses", 0x8111, 0x2000, [](AVAILSTATE& s) { s.fSpecialWindow = TRUE; }, 0},
        {"0x4000 columns", 0x8010, 0x4000, [](AVAILSTATE& s) { s.bColumns = 1; }, 0},
        {"0x20000 codes session", 0x8010, 0x20000, [](AVAILSTATE& s) { s.fCodesSession = TRUE; }, 0},
        {"0x40000 merge", 0x8010, 0x40000, [](AVAILSTATE& s) { s.wMergeState = 1; }, 0},
        {"0x80000 footnote", 0x8010, 0x80000, [](AVAILSTATE& s) { s.wContextKind = 14; }, 0},
        {"0x20000000 kind 9", 0x8010, 0x20000000, [](AVAILSTATE& s) { s.wContextKind = 9; }, 0},
        {"0x800000 panes", 0x8010, 0x800000, [](AVAILSTATE& s) { s.fHasPanes = TRUE; }, 0},
        {"0x1000000 hide bars", 0x8010, 0x1000000, [](AVAILSTATE& s) { s.fHideBars = TRUE; }, 0},
        {"0x100000 pane 11", 0x8010, 0x100000, [](AVAILSTATE& s) { s.wPaneKind = 11; }, 0},
        {"0x10000000 kind 10", 0x8010, 0x10000000, [](AVAILSTATE& s) { s.wContextKind = 10; }, 0},
        {"0x80 graphic edited, objects refuse", 0x8010, 0x80, [](AVAILSTATE& s) { s.nGraphicEdit = 1; }, 0},
        {"0x80 graphic edited, objects take it", 0x8010, 0x80,
         [](AVAILSTATE& s) { s.nGraphicEdit = 1; s.fObjAccepts = TRUE; }, 1},
        {"0x80 playing macro on its box", 0x8010, 0x80,
         [](AVAILSTATE& s) { s.nGraphicEdit = 1; s.wMacState = 0x02; s.fRecordedBox = TRUE; }, 1},
        {"0x80 ZoomIn in design mode", 0x868D, 0x80, [](AVAILSTATE& s) { s.dwDesignMode = 1; }, 1},
        {"0x80 ZoomIn while a graphic is edited", 0x868D, 0x80, [](AVAILSTATE& s) { s.nGraphicEdit = 1; }, 0},
        {"0x80 nothing edited", 0x8010, 0x80, [](AVAILSTATE&) {}, 1},
        {"BoxAlignDistrDlgProc without a graphic", 0x85E2, 0x8, [](AVAILSTATE& s) { s.wSelection = 1; }, 0},
    };
    for (const MASKROW& row : rows) {
        SCOPED_TRACE(row.name);
        AVAILSTATE st = DocState();
        row.state(st);
        // The number is passed along because some commands are exempt from a bit or have a rule of
        // their own: 0x8073 passes 0x8 without a selection and 0x800 outside a table, while 0x85E2
        // is refused under 0x8 even with a selection.
        EXPECT_EQ(TokExtFlagsATest(row.wNumber, row.dwFlags, st), row.nExpected);
    }
}

// These rows leave wNumber at 0 because TokExtFlagsBTest takes no command number. The "all clear"
// row joins the bits that DocState satisfies; 0x10 and 0x40 are left out of it, since each refuses
// in that plain state, as their own rows show.
TEST(AvailExtendedFlags, FlagsBRefuseInTheirStates)
{
    const MASKROW rows[] = {
        {"no document", 0, 0x400, [](AVAILSTATE& s) { s.fDocument = FALSE; }, 0},
        {"0x2 composing", 0, 0x2, [](AVAILSTATE& s) { s.fComposing = TRUE; }, 0},
        {"0x8 review", 0, 0x8, [](AVAILSTATE& s) { s.fReview = TRUE; }, 0},
        {"0x800 variables editor", 0, 0x800, [](AVAILSTATE& s) { s.fVariablesEditor = TRUE; }, 0},
        {"0x10 not web", 0, 0x10, [](AVAILSTATE&) {}, 0},
        {"0x20 web", 0, 0x20, [](AVAILSTATE& s) { s.bDocMode = kEngDocModeWeb; }, 0},
        {"0x40 not in a form", 0, 0x40, [](AVAILSTATE&) {}, 0},
        {"0x80 in a form", 0, 0x80, [](AVAILSTATE& s) { s.bDocMode = kEngDocModeWebForm; }, 0},
        {"0x200 linked document busy", 0, 0x200, [](AVAILSTATE& s) { s.wLinkedDocBusy = 1; }, 0},
        {"0x400 envelope definition", 0, 0x400, [](AVAILSTATE& s) { s.fEnvelopeDefinition = TRUE; }, 0},
        {"all clear", 0, 0x2 | 0x8 | 0x20 | 0x80 | 0x200 | 0x400 | 0x800, [](AVAILSTATE&) {}, 1},
    };
    for (const MASKROW& row : rows) {
        SCOPED_TRACE(row.name);
        AVAILSTATE st = DocState();
        row.state(st);
        EXPECT_EQ(TokExtFlagsBTest(row.dwFlags, st), row.nExpected);
    }
}

// Refused numbers are listed with allowed neighbours to pin the edges: 47 and 49 pass around 48,
// and 0x8003 passes right after 0x8002. A change that widened one of these entries by one would
// fail here.
TEST(AvailWindowAllows, ListedNumbersAreRefused)
{
    const struct {
        WORD w;
        int n;
    } rows[] = {{47, 1},     {48, 0},     {49, 1},     {80, 1},     {81, 0},     {84, 0},     {85, 1},
                {1079, 0},   {0x8000, 0}, {0x8002, 0}, {0x8003, 1}, {0x84BB, 0}, {0x84BE, 0}, {0x84BF, 1},
                {0x869F, 0}, {0x86A0, 1}, {0xFFFF, 1}, {0, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.w);
        EXPECT_EQ(TokWindowAllows(row.w), row.n);
    }
}

using AvailEntry = AvailTest;

// The design-mode word of the window counts only while there is a current window.
TEST_F(AvailEntry, DesignModeWordOfTheCurrentWindow)
{
    EXPECT_EQ(AppCurDocWndWord(), 0u);
    // The handle is just a number kept in the record, not a window that exists. The 5 goes into
    // the record's switchLock, which AppCurDocWndWord then gives back; before this call there was
    // no record and the answer was 0.
    UseDocWnd(reinterpret_cast<HWND>(0x1234), 5);
    EXPECT_EQ(AppCurDocWndWord(), 5u);
    CQMToken refused(48);
    CQMToken allowed(49);
    // With a nonzero design-mode word the entry applies the list tested in AvailWindowAllows: 48
    // and 0x8000 are on it and refused, 49 and ZoomDlg are not.
    EXPECT_EQ(TokCheckAvailable(&refused), 0);
    EXPECT_NE(TokCheckAvailable(&allowed), 0);
    CQMToken zoomDlg(CmdNumber("ZoomDlg"));
    CQMToken fontDlg(0x8000);
    EXPECT_NE(TokCheckAvailable(&zoomDlg), 0);
    EXPECT_EQ(TokCheckAvailable(&fontDlg), 0);
}

// The state is arranged so that the bar's answer and the ordinary answer differ for the dialog
// command. The merge state would refuse it, so a 1 can only come from the focus step running
// first.
TEST_F(AvailEntry, BarFocusAnswersFirstButNotForVerbsNorAtExit)
{
    // The focus is in the property bar's window.
    const HWND hBar = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    BarTable().aBars[kBarPropertySlot].hWnd = hBar;
    SetFocus(hBar);
    // If the focus did not arrive, the answers below would come from the later steps and prove
    // nothing, so the test stops here.
    ASSERT_EQ(BarFocusWord(kBarPropertySlot), kBarFocusIn);
    g_mrgSeams.wState = kMrgWithholdExtended;   // would refuse every extended command
    CQMToken dialog(CmdNumber("FileOpenDlg"));
    CQMToken verb(0x8241);
    CQMToken product(0x0000);
    EXPECT_EQ(TokCheckAvailable(&dialog), 1);
    // The verb gets no answer from the bar's focus and goes on to the ordinary steps, where the
    // merge state refuses it.
    EXPECT_EQ(TokCheckAvailable(&verb), 0);
    EXPECT_EQ(TokCheckAvailable(&product), 1);
    // While the application closes, the focus step no longer answers, so the same dialog command
    // that got 1 above now meets the merge state and gets 0.
    g_bAppClosing = TRUE;
    EXPECT_EQ(TokCheckAvailable(&dialog), 0);
    // The slot is emptied before the window goes, so the bar table does not keep the handle of a
    // destroyed window.
    BarTable().aBars[kBarPropertySlot].hWnd = nullptr;
    DestroyWindow(hBar);
}

int s_nTaskAnswer = 0;
int s_cTaskCalls = 0;
int TaskCheck(CQMToken* /*pToken*/)
{
    ++s_cTaskCalls;
    return s_nTaskAnswer;
}

TEST_F(AvailEntry, FirstTaskCallbackAnswersUnlessItSaysNothing)
{
    TASKCALLBACK second{};
    second.pfnCheck = &TaskCheck;
    TASKCALLBACK first{};
    first.pNext = &second;
    // The list now points at locals of this test; the fixture's TearDown sets the pointer back to
    // null through ResetAvailState.
    g_pTaskCallbacks = &first;
    CQMToken tok(CmdNumber("ZoomDlg"));
    s_cTaskCalls = 0;
    EXPECT_EQ(TokCheckAvailable(&tok), 1);   // only the first record is asked; it has no callback
    EXPECT_EQ(s_cTaskCalls, 0);

    first.pfnCheck = &TaskCheck;
    s_nTaskAnswer = 0;
    EXPECT_EQ(TokCheckAvailable(&tok), 0);
    s_nTaskAnswer = 7;
    // The callback's answer is handed back as it is, not turned into 1, so callers must compare
    // the result with 0 and not with 1.
    EXPECT_EQ(TokCheckAvailable(&tok), 7);
    s_nTaskAnswer = kTaskCheckNoAnswer;
    EXPECT_EQ(TokCheckAvailable(&tok), 1);
    // One call for each of the three asks since the first record got its callback. Had the
    // no-answer value sent the search on to the second record, which has the same callback, the
    // count would be 4.
    EXPECT_EQ(s_cTaskCalls, 3);
}

// A lock count above zero refuses commands before their own rules are looked at, apart from a few
// numbers such as KeyType and SetCancel, so the user can still type and cancel.
TEST_F(AvailEntry, WindowLockLeavesTypingAndCancelling)
{
    g_vwWnd.cWindowLock = 1;
    const struct {
        const char* name;
        WORD w;
        int n;
    } rows[] = {
        {"KeyType", 0x0002, 1},        {"0x01CB", 0x01CB, 1}, {"another product command", 0x0003, 0},
        {"SetCancel", 0x8146, 1},      {"0x8147", 0x8147, 1}, {"CtrlBreak", 0x8236, 1},
        {"FileOpenDlg", 0x80DF, 0},    {"ZoomDlg", 0x8007, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(row.w);
        // An available command may answer with any nonzero value, so the result is brought down to
        // 0 or 1 before it is compared.
        EXPECT_EQ(TokCheckAvailable(&tok) != 0 ? 1 : 0, row.n);
    }
    // The lock must be released by hand: ResetAvailState does not touch g_vwWnd, and a lock left
    // on would refuse commands in later tests.
    g_vwWnd.cWindowLock = 0;
    CQMToken fileOpen(0x80DF);
    EXPECT_NE(TokCheckAvailable(&fileOpen), 0) << "unlocked, the dialog is available again";
}

int s_cValidatorCalls = 0;
// Holds g_eng.bValidating as it stood inside the validator, since the flag is down again by the
// time the test could look at it.
BYTE s_bValidatingSeen = 0;
int s_nValidatorAnswer = 0;
int CountingValidator(CQMToken* /*pToken*/)
{
    ++s_cValidatorCalls;
    s_bValidatingSeen = g_eng.bValidating;
    return s_nValidatorAnswer;
}

// Calls TokProductAvailableFor with hand-made entries, so each rule can be tried without depending
// on what the command table holds.
TEST_F(AvailEntry, ProductRulesBeforeAndAfterTheMask)
{
    CQMToken tok(0x0010);
    CMDENTRY entry{nullptr, 0, 0, &CountingValidator, 0};
    s_cValidatorCalls = 0;
    EXPECT_EQ(TokProductAvailableFor(&tok, entry), 1);
    EXPECT_EQ(s_cValidatorCalls, 0);   // asked only under flags B 0x20000

    entry.dwFlagsB = kAvailBValidate;
    // The validator's sense is the reverse of the availability answer: nonzero, here 2, refuses
    // the command, and 0 lets it run.
    s_nValidatorAnswer = 2;
    EXPECT_EQ(TokProductAvailableFor(&tok, entry), 0);
    // The flag is up only around the validator's call: 1 as seen from inside it, 0 once the answer
    // is back.
    EXPECT_EQ(s_bValidatingSeen, 1);
    EXPECT_EQ(g_eng.bValidating, 0);
    s_nValidatorAnswer = 0;
    EXPECT_EQ(TokProductAvailableFor(&tok, entry), 1);
    // Flags B still ask for validation but there is no function to call; the command is then
    // refused, not let through.
    entry.pfnValidator = nullptr;
    EXPECT_EQ(TokProductAvailableFor(&tok, entry), 0);

    CQMToken zero(0x0000);
    // The entry is empty, so no flag can refuse; number 0 is refused for its own sake.
    EXPECT_EQ(TokProductAvailableFor(&zero, CMDENTRY{}), 0);

    // This command is refused while a box is being edited, again by number and with an empty
    // entry. The pointer is set back to null before the second ask, which then answers 1 and shows
    // that the box was the cause.
    CQMToken convert(0x01ED);
    ENGEDITEDBOX box{};
    g_eng.pEditedBox = &box;
    EXPECT_EQ(TokProductAvailableFor(&convert, CMDENTRY{}), 0);
    g_eng.pEditedBox = nullptr;
    EXPECT_EQ(TokProductAvailableFor(&convert, CMDENTRY{}), 1);
}

TEST_F(AvailEntry, WithoutADocumentOnlyTheDocumentBitAndTheValidatorCount)
{
    g_eng.hDocCurrent = nullptr;
    g_eng.doc.wSelection = 1;   // stale state of no document must not count
    CQMToken tok(0x0010);
    EXPECT_EQ(TokProductAvailableFor(&tok, CMDENTRY{nullptr, 0, kAvailBNeedsDocument, nullptr, 0}), 0);
    // The stale selection would refuse this command if it were read, as mask bit 0x2 does; the
    // answer 1 shows that it is not.
    EXPECT_EQ(TokProductAvailableFor(&tok, CMDENTRY{nullptr, 0, kAvailBNoSelection, nullptr, 0}), 1);
    // The validator is asked even without a document, and its nonzero answer refuses.
    s_nValidatorAnswer = 1;
    EXPECT_EQ(TokProductAvailableFor(&tok, CMDENTRY{nullptr, kCmdAFinishEdit, kAvailBValidate, &CountingValidator, 0}),
              0);
    EXPECT_FALSE(SeamCalled("FmtAfterEditHook"));   // no document, no edit to finish
}

// The mask rows set the context kind on a hand-made record; this test sets it in g_eng, and so
// checks that the engine's current kind reaches the product rules.
TEST_F(AvailEntry, HeaderRefusesMainTextOnlyCommands)
{
    CQMToken tok(0x0010);
    const CMDENTRY entry{nullptr, 0, kAvailBMainTextOnly, nullptr, 0};
    EXPECT_EQ(TokProductAvailableFor(&tok, entry), 1);
    g_eng.doc.wContextKind = 3;
    EXPECT_EQ(TokProductAvailableFor(&tok, entry), 0);
}

TEST_F(AvailEntry, ExtendedStepsByNumber)
{
    // Asks TokExtendedAvailable directly, not through TokCheckAvailable, with a fresh token each
    // time, so one ask cannot affect the next through its token.
    auto ask = [](WORD w) {
        CQMToken tok(w);
        return TokExtendedAvailable(&tok);
    };
    g_mrgSeams.wState = kMrgWithholdExtended;
    EXPECT_EQ(ask(0x8272), 1);   // the null command, whatever the state
    EXPECT_EQ(ask(0x8007), 0);
    // This must go back to 0, or the withheld state would refuse the commands below before their
    // own steps were reached.
    g_mrgSeams.wState = 0;

    EXPECT_EQ(ask(0x8697), 0);   // the VBA host is not ready
    g_objSeams.fVbaReady = TRUE;
    EXPECT_EQ(ask(0x8698), 1);
    UseDocWnd(reinterpret_cast<HWND>(0x1234));
    m_info.inPlace = 1;
    EXPECT_EQ(ask(0x869A), 0);

    // No assistant panel: the other tests answer (with a panel: tests/frame/assistant).
    EXPECT_EQ(ask(0x86B9), 1);

    const struct {
        const char* name;
        WORD wKind;
        int n;
    } comment[] = {{"main", 0, 0}, {"comment", 13, 1}, {"footnote", 1, 0}};
    for (const auto& row : comment) {
        SCOPED_TRACE(row.name);
        g_eng.doc.wContextKind = row.wKind;
        EXPECT_EQ(ask(CmdNumber("CommentNext")), row.n);
        EXPECT_EQ(ask(CmdNumber("CommentPrevious")), row.n);
    }
    // The next and previous commands follow the kind of text the cursor is in: kind 14 allows the
    // footnote command but not the header one, kind 6 the header command but not the watermark
    // one, and kind 7 the watermark one.
    g_eng.doc.wContextKind = 14;
    EXPECT_EQ(ask(CmdNumber("EndnoteFootnoteNext")), 1);
    EXPECT_EQ(ask(CmdNumber("HeaderFooterNext")), 0);
    g_eng.doc.wContextKind = 6;
    EXPECT_EQ(ask(CmdNumber("HeaderFooterPrev")), 1);
    EXPECT_EQ(ask(CmdNumber("WatermarkNext")), 0);
    g_eng.doc.wContextKind = 7;
    EXPECT_EQ(ask(CmdNumber("WatermarkPrev")), 1);
}

TEST_F(AvailEntry, FeatureBarDragAndSgmlSteps)
{
    CQMToken tok(0x8007);
    FrmSetFeatureBarActive(TRUE);
    g_sgcSeams.fTreeShown = TRUE;   // the return to the saved marker then updates the tree
    EXPECT_EQ(TokExtendedAvailable(&tok), 1);
    EXPECT_TRUE(SeamCalled("SgmTreeUpdate"));
    g_sgcSeams.fTreeShown = FALSE;
    // The feature bar is turned off here because ResetAvailState makes no call for it, and the
    // steps below are meant to run without it.
    FrmSetFeatureBarActive(FALSE);

    g_eng.bDragSelect = 1;
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
    g_eng.bDragSelect = 0;

    // An SGML command needs two things at once, so it is asked three times: with neither, with an
    // SGML document only, and with the document and the command enabled. Only the last answers 1.
    // The flag is set on the token, because extended commands carry their flags there.
    tok.m_dwFlagsB = 0x1;   // an SGML command
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
    g_sgcSeams.fSgmlDocument = TRUE;
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
    g_sgcSeams.fCommandEnabled = TRUE;
    EXPECT_EQ(TokExtendedAvailable(&tok), 1);
}

// With no macro and no variables editor at work, the extended test can answer without consulting
// the flag tables. The test first gets that quick answer, then turns it off in two ways, by
// recording and by the variables editor, to reach the tables.
TEST_F(AvailEntry, QuickAnswerAndTheTables)
{
    CQMToken tok(0x8007);
    tok.m_dwFlagsA = 0x4;   // never recorded: still the quick answer
    g_eng.hDocCurrent = nullptr;
    EXPECT_EQ(TokExtendedAvailable(&tok), 1);
    // Recording skips the quick answer; with only bit 0x4 no table refuses either.
    g_objSeams.wMacState = kMacRecording;
    EXPECT_EQ(TokExtendedAvailable(&tok), 1);
    // A flags A bit needs a document.
    tok.m_dwFlagsA = 0x2;
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
    g_eng.hDocCurrent = &m_home;
    EXPECT_EQ(TokExtendedAvailable(&tok), 1);
    // Bit 0x2 puts a ceiling on document windows: the same token passed with one window and is
    // refused with nine, the limit shown in the flags A rows.
    g_appSeams.cDocWindows = 9;
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
    g_appSeams.cDocWindows = 1;
    tok.m_dwFlagsA = 0x1000000;
    g_appHideBars.fActive = TRUE;
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
    // The variables editor turns the quick answer off, and flags B 0x800 refuses then.
    g_objSeams.wMacState = 0;
    // Flags A are cleared because the bars are still hidden from the step above; with 0x1000000
    // left on, that bit would refuse and hide whether 0x800 works.
    tok.m_dwFlagsA = 0;
    tok.m_dwFlagsB = 0x800;
    g_dlgRefSeams.fVariablesEditor = TRUE;
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
}

TEST_F(AvailEntry, BlankFlagIsRecomputedWhileAMacroPlays)
{
    CQMToken tok(0x8007);
    tok.m_dwFlagsA = 0x100;
    // No text is loaded, so the document is blank; the kept flag says otherwise.
    EXPECT_EQ(TokExtendedAvailable(&tok), 1);
    g_objSeams.wMacState = kMacPlaying;
    EXPECT_EQ(TokExtendedAvailable(&tok), 0);
    // In this case asking does write to the engine state: the recomputed flag is kept.
    // AskingChangesNothing, which compares g_eng byte for byte, runs with a macro recording, not
    // playing.
    EXPECT_EQ(g_eng.bBlankDoc, 1);
}

// Asking twice gives the same answer, and changes no token, no engine byte and reports nothing,
// over every command of the tables in a busy state.
TEST_F(AvailEntry, AskingChangesNothing)
{
    g_eng.doc.wSelection = 0x100;
    g_eng.doc.wContextKind = 13;
    g_eng.doc.bTableState = kEngTableIn;
    // Recording turns the quick answer off, so extended commands go through the flag tables and
    // the comparison below covers more than the short path.
    g_objSeams.wMacState = kMacRecording;
    UseDocWnd(reinterpret_cast<HWND>(0x1234));
    AppErrorClearFatal();
    for (DWORD n = 0; n <= 0x86C5; ++n) {
        const WORD w = static_cast<WORD>(n);
        const DWORD dwType = TokClassifyId(w);
        // Numbers of reserved types are passed over, but the product type must be let through
        // explicitly, or the product commands would drop out of the test.
        if (dwType >= kTokTypeReservedFirst && dwType != kTokTypeProduct)
            continue;
        CQMToken tok(w);
        // One parameter with the value 1 gives the checks below something to lose: a check that
        // cleared or added parameters would change the count or the value.
        FillToken(tok, {CI(1)});
        std::vector<BYTE> engBefore(sizeof g_eng);
        // The copy is taken afresh for each command, so a failure names the command that changed a
        // byte and does not repeat for all that follow.
        std::memcpy(engBefore.data(), &g_eng, sizeof g_eng);
        const int n1 = TokCheckAvailable(&tok);
        const int n2 = TokCheckAvailable(&tok);
        EXPECT_EQ(n1, n2) << std::hex << n;
        EXPECT_EQ(std::memcmp(engBefore.data(), &g_eng, sizeof g_eng), 0) << std::hex << n;
        EXPECT_EQ(tok.m_cParams, 1u);
        EXPECT_EQ(tok.ParamValue(0), 1);
        EXPECT_EQ(tok.m_lResult, 0);
    }
    EXPECT_EQ(AppErrorLastFatal(), -1);
}

}  // namespace

// A command that asks for the edit to be finished brings the cursor back to the pending
// edit's marker first, when it has moved away.
class AvailPendingEdit : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        ResetAvailState();
        // This must come after ResetAvailState, which sets hDocCurrent to null; in the other order
        // the test would run without a document and no edit would be finished.
        g_eng.hDocCurrent = &m_home;
    }
    void TearDown() override
    {
        // The pending edit and the current document are dropped before the base fixture takes its
        // text down, the reverse of the order in SetUp.
        ResetAvailState();
        TextTest::TearDown();
    }
    DOCSTATE m_home{};
};

TEST_F(AvailPendingEdit, CursorReturnsToTheMarker)
{
    const BYTES text = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    MakeTextWith(text, 2);
    const BYTE h = EngMarkSave();
    ASSERT_NE(h, 64);
    // The marker was saved at position 2 and becomes the pending edit's place; the cursor then
    // moves four characters on, to 6, so the two differ and a return can be seen.
    g_eng.doc.hPendingEdit = h;
    ASSERT_EQ(EngTextMoveForward(4), 0);
    const DWORD dwMoved = EngTextCursorDistance();
    CQMToken tok(0x0010);

    EXPECT_EQ(TokProductAvailableFor(&tok, CMDENTRY{}), 1);
    EXPECT_EQ(EngTextCursorDistance(), dwMoved);   // no finish asked: the cursor stays
    EXPECT_FALSE(SeamCalled("FmtAfterEditHook"));

    EXPECT_EQ(TokProductAvailableFor(&tok, CMDENTRY{nullptr, kCmdAFinishEdit, 0, nullptr, 0}), 1);
    // The distance is counted from the cursor to the end of the text: back at the marker, 8
    // characters less 2 leave 6. Where the cursor had moved to, it would be 2.
    EXPECT_EQ(EngTextCursorDistance(), static_cast<DWORD>(text.size() - 2));
    EXPECT_TRUE(SeamCalled("FmtAfterEditHook"));   // the edit was finished there
}
