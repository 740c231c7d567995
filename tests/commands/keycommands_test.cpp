// keycommands_test.cpp: the key commands that build tokens: for each handler the number, the
// state it finds and the tokens it sends in order, caught through the dispatcher's test hook.
#include "engine/steptest.h"
#include "support/gfxeditmode.h"
#include "codes/outline.h"

#include "commands/keycommands.h"
#include "commands/seams.h"
#include "commands/selection.h"
#include "commands/settingsave.h"
#include "core/dispatch.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/redrawflags.h"
#include "display/screen/screenctx.h"
#include "docwnd/wndstate.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "support/barstatewatch.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "objects/charseams.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "sgml/layerseams.h"
#include "sgml/symbolseams.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A sent token: its number and its integer cells (-1 for an unset cell).
struct SENT {
    WORD w;
    // A cell that really holds -1 looks the same here as an unset one, so an expected list cannot
    // tell the two apart.
    std::vector<LONG> params;
    bool operator==(const SENT& o) const { return w == o.w && params == o.params; }
};
// Lets a failed comparison print tokens readably: number 0x02B5 with the parameter 4 comes out as
// 0x2b5(4). The switch back to std::dec is needed because std::hex stays in force on the stream
// and would print the parameters in hexadecimal too.
std::ostream& operator<<(std::ostream& os, const SENT& s)
{
    os << "0x" << std::hex << s.w << std::dec << "(";
    for (size_t i = 0; i < s.params.size(); ++i)
        os << (i ? "," : "") << s.params[i];
    return os << ")";
}
using SENTS = std::vector<SENT>;

// The three lists run in parallel: RecordKeySent adds one element to each for a caught send, and
// Reset empties them together, so the same index in all three speaks of the same token.
SENTS g_keySent;
std::vector<BYTE> g_keyTableState;     // the table state byte each send found
std::vector<DWORD> g_keyCleanUp;       // CleanUpSpaces as each send found it

// Takes the place of the real command. It notes the token and the document state at the moment of
// the send, then answers 0 so that the handler goes on to its next token. Nothing is carried out:
// a caught 0x0003 makes no selection and a caught 0x0044 deletes nothing, so a test sets up
// beforehand the state it wants the handler to find.
int RecordKeySent(CQMToken* p)
{
    SENT s{p->m_wNumber, {}};
    for (UINT i = 0; i < p->m_cParams; ++i)
        s.params.push_back(p->HasParam(i) ? p->ParamValue(i) : -1);
    g_keySent.push_back(s);
    g_keyTableState.push_back(g_eng.doc.bTableState);
    g_keyCleanUp.push_back(g_eng.doc.fCleanUpSpaces);
    return 0;
}

// The query answers the tests give: value and cell type by number.
struct ANSWER {
    LONG lValue;
    DWORD dwType;
};
// The key is the query's number. A number with no entry gets no answer at all, which is how a test
// plays a query that fails; Reset empties the map, so answers are set after it.
std::map<WORD, ANSWER> g_keyAnswers;

TOKENPARAM* AnswerKeyQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    // The count is already 0 at this point, so both early returns hand back a null pointer
    // together with a count of no cells.
    const auto it = g_keyAnswers.find(wNumber);
    if (it == g_keyAnswers.end())
        return nullptr;
    TOKENPARAM* pCells = EngParamCells(3, pnCount);
    if (pCells == nullptr)
        return nullptr;
    // All three cells get the same value and type, so the answer does not depend on which of them
    // the handler reads. The type matters to the box nudge, which limits an offset of one type and
    // not of the other.
    for (int i = 0; i < 3; ++i) {
        if (it->second.dwType == kTpTypeX)
            (void)pCells[i].SetTypeX(it->second.lValue, 0);
        else if (it->second.dwType == kTpTypeW)
            (void)pCells[i].SetTypeW(it->second.lValue, 0);
        else
            (void)pCells[i].SetInteger(it->second.lValue, 0);
    }
    return pCells;
}

// The product commands the keys send, caught with a record of no flags, and the extended ones.
constexpr WORD kProducts[] = {0x0003, 0x0007, 0x0009, 0x0017, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028,
                              0x0029, 0x002A, 0x002B, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
                              0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
                              0x0041, 0x0044, 0x0045, 0x0046, 0x0047, 0x0056, 0x0057, 0x0089, 0x00A3,
                              0x00CB, 0x0120, 0x0136, 0x0138, 0x01C3, 0x0248, 0x024A, 0x0285, 0x0286,
                              0x028F, 0x02B5, 0x02E2, 0x02F7, 0x02F8, 0x030F, 0x0312, 0x0313, 0x0314,
                              0x0323, 0x0395};
// Four of these, 0x81A5, 0x81AC, 0x81B8 and 0x81C4, are sent by the selection keys and are also
// the numbers of the nudge keys. The hooks do not get in the way of the nudge test, because Run
// calls the handler directly and does not dispatch the token.
constexpr WORD kExtended[] = {0x81A5, 0x81AC, 0x81B8, 0x81C4, 0x8159, 0x8649, 0x8028};
constexpr WORD kQueries[] = {0x401D, 0x4062, 0x40B1, 0x40B2, 0x40B3, 0x40B7, 0x40B8};

// Fixture for handlers called directly. Run builds the token and calls the handler; what the
// handler sends or asks goes through the dispatcher to the hooks, which end in RecordKeySent or
// AnswerKeyQuery; the test then compares the lists. The hooks are in place from SetUp to TearDown,
// so a command number missing from the arrays above is not caught and leaves no entry in the
// lists.
class KeyCommands : public StepTest {
protected:
    // Every run of the bars' table-state upkeep is seen with its mode.
    std::unique_ptr<CBarStateWatch> m_barWatch = std::make_unique<CBarStateWatch>();
    void SetUp() override
    {
        StepTest::SetUp();
        for (WORD w : kProducts)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{RecordKeySent, 0, 0, nullptr, 0}));
        for (WORD w : kExtended)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, RecordKeySent));
        for (WORD w : kQueries)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, ENVENTRY{AnswerKeyQuery, 0, 0}));
        Reset();
    }
    void TearDown() override
    {
        Reset();
        // Tests install a DOCWNDINFO that lives on their own stack. A failed ASSERT leaves the
        // test body before it can take the pointer back, so it is dropped here in any case.
        FrmSetCurDocWndInfo(nullptr);
        // The hooks are removed while the base fixture's state still stands; left to the member's
        // destructor they would outlive StepTest::TearDown.
        m_hooks.clear();
        StepTest::TearDown();
    }
    // Called from SetUp and TearDown and at the start of table rows, so that one row's state does
    // not reach the next. It does not cover everything: redraw flags, the selection anchor, the
    // formatter's cell position and the display settings are left as they are, and a test that
    // changes those has to put them right itself.
    void Reset()
    {
        g_keySent.clear();
        g_keyTableState.clear();
        g_keyCleanUp.clear();
        g_keyAnswers.clear();
        g_eng.doc.wSelection = 0;
        g_eng.doc.bTableState = 0;
        g_eng.doc.bColumns = 0;
        g_eng.doc.bDisplay = 0;
        g_eng.doc.bViewFlags = 0;
        // Starts at 1 so that a handler that switches the option off for the length of a call can
        // be seen to do so, and to restore it.
        g_eng.doc.fCleanUpSpaces = 1;
        g_eng.fSelectMode = 0;
        g_styOutline.bDisplay = 0;
        TestSetGraphicEditMode(0);
        g_vwWnd.fCancel = FALSE;
        EngSeamCallsClear();
    }
    // Runs a handler on a token of the number with integer parameters.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(wNumber);
        // Without parameters the count is not touched, so the handler sees a token with no
        // parameter, which is not the same as one with the parameter 0: SelectMode fails on the
        // first and switches the mode off on the second.
        if (params.size() != 0) {
            (void)tok.SetParamCount(UINT(params.size()));
            UINT i = 0;
            for (LONG l : params)
                (void)tok.SetParamInteger(i++, l);
        }
        return pfn(&tok);
    }
    // The value -1 is taken as no recorded call, so the number of calls is asked as well; a call
    // recorded with -1 would otherwise pass for none.
    static bool Called(const char* pszName) { return EngSeamLastValue(pszName) != -1 || CountCalls(pszName) > 0; }
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
};

// Each row gives the state the key finds and the tokens it must send, in order. A moving key
// without a selection normally sends 0x0003 with 1 first and then its move; with a selection it
// sends the move alone. Since the sends are only caught, the selection kind stays what the row set
// for the whole call.
TEST_F(KeyCommands, SelectionKeysStartASelectionAndSendTheirMove)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        WORD wSelection;
        BYTE bColumns;
        BYTE bTable;
        BOOL fOutline;
        SENTS sent;
    };
    // Some rows fix which condition wins when two hold. SelectColumnPrevious with both columns and
    // outline mode set sends the outline move 0x0248, not 0x0041. SelectCharPrevious on a word
    // selection inside a table sends the plain 0x0033, not 0x81A5, so the table goes before the
    // kind of selection.
    const ROW rows[] = {
        {"SelectWordNext without a selection starts one", 0x81AF, 0, 0, 0, FALSE, {{0x0003, {1}}, {0x0034, {}}}},
        {"SelectWordNext with one only moves", 0x81AF, kSelWord, 0, 0, FALSE, {{0x0034, {}}}},
        {"SelectWord only selects the word", 0x8208, 0, 0, 0, FALSE, {{0x0003, {2}}}},
        {"SelectParagraph", 0x820A, 0, 0, 0, FALSE, {{0x0003, {8}}}},
        {"SelectPage", 0x8134, 0, 0, 0, FALSE, {{0x0003, {16}}}},
        {"SelectAll", 0x8138, kSelWord, 0, 0, FALSE, {{0x0003, {128}}}},
        {"SelectTabularColumn is a mode key", 0x8139, 0, 0, 0, FALSE, {{0x0009, {}}}},
        {"SelectRectangle is a mode key", 0x813A, 0, 0, 0, FALSE, {{0x0007, {}}}},
        {"SelectColumnBottom in columns", 0x819F, kSelWord, 1, 0, FALSE, {{0x0286, {}}}},
        {"SelectColumnBottom elsewhere", 0x819F, kSelWord, 0, 0, FALSE, {{0x0028, {}}}},
        {"SelectColumnTop in columns", 0x81A4, kSelWord, 1, 0, FALSE, {{0x0285, {}}}},
        {"SelectColumnTop elsewhere", 0x81A4, kSelWord, 0, 0, FALSE, {{0x0029, {}}}},
        {"SelectCharPrevious on a word selection", 0x81A6, kSelWord, 0, 0, FALSE, {{0x81A5, {}}}},
        {"SelectCharPrevious on characters", 0x81A6, kSelChar, 0, 0, FALSE, {{0x0033, {}}}},
        {"SelectCharPrevious in a table", 0x81A6, kSelWord, 0, kEngTableIn, FALSE, {{0x0033, {}}}},
        {"SelectCharNext on a word selection", 0x81AD, kSelWord, 0, 0, FALSE, {{0x81AC, {}}}},
        {"SelectCharNext on characters", 0x81AD, kSelChar, 0, 0, FALSE, {{0x0032, {}}}},
        {"SelectColumnPrevious in outline mode", 0x81A7, kSelWord, 1, 0, TRUE, {{0x0248, {}}}},
        {"SelectColumnPrevious in columns", 0x81A7, kSelWord, 1, 0, FALSE, {{0x0041, {}}}},
        {"SelectColumnPrevious elsewhere does not move", 0x81A7, kSelWord, 0, 0, FALSE, {}},
        {"SelectColumnNext in outline mode", 0x81AE, kSelWord, 0, 0, TRUE, {{0x024A, {}}}},
        {"SelectColumnNext in columns", 0x81AE, kSelWord, 1, 0, FALSE, {{0x0040, {}}}},
        {"SelectLineUp on a word selection", 0x81A9, kSelWord, 0, 0, FALSE, {{0x81B8, {}}}},
        {"SelectLineUp on characters", 0x81A9, kSelChar, 0, 0, FALSE, {{0x0037, {}}}},
        {"SelectLineDown on a word selection", 0x81B0, kSelWord, 0, 0, FALSE, {{0x81C4, {}}}},
        {"SelectLineDown on characters", 0x81B0, kSelChar, 0, 0, FALSE, {{0x0036, {}}}},
        {"SelectParagraphPrevious", 0x81AB, kSelWord, 0, 0, FALSE, {{0x003F, {}}}},
        {"SelectParagraphNext", 0x81B2, kSelWord, 0, 0, FALSE, {{0x003E, {}}}},
        {"SelectScreenDown", 0x819A, kSelWord, 0, 0, FALSE, {{0x003C, {}}}},
        {"SelectScreenUp", 0x81B9, kSelWord, 0, 0, FALSE, {{0x003D, {}}}},
        {"SelectScreenLeft", 0x8214, kSelWord, 0, 0, FALSE, {{0x003B, {}}}},
        {"SelectScreenRight", 0x8215, kSelWord, 0, 0, FALSE, {{0x003A, {}}}},
        {"SelectPageNext", 0x819B, kSelWord, 0, 0, FALSE, {{0x0038, {}}}},
        {"SelectPagePrevious", 0x81BA, kSelWord, 0, 0, FALSE, {{0x0039, {}}}},
        {"SelectDocBottom", 0x81A0, kSelWord, 0, 0, FALSE, {{0x002B, {}}}},
        {"SelectDocTop", 0x8231, kSelWord, 0, 0, FALSE, {{0x002A, {}}}},
        {"SelectDocVeryTop", 0x81F1, kSelWord, 0, 0, FALSE, {{0x0024, {}}}},
        {"SelectWordPrevious", 0x81A8, kSelWord, 0, 0, FALSE, {{0x0035, {}}}},
        {"SelectLineVeryEnd without a selection", 0x81F4, 0, 0, 0, FALSE, {{0x0003, {1}}, {0x0026, {}}}},
        {"SelectLineEnd with one", 0x822F, kSelWord, 0, 0, FALSE, {{0x0026, {}}}},
        {"SelectLineBegin without a selection", 0x822D, 0, 0, 0, FALSE, {{0x0003, {1}}, {0x0027, {}}}},
        {"SelectLineVeryBegin starts its selection quietly", 0x81F3, 0, 0, 0, FALSE, {{0x0025, {}}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_eng.doc.wSelection = row.wSelection;
        g_eng.doc.bColumns = row.bColumns;
        g_eng.doc.bTableState = row.bTable;
        g_styOutline.bDisplay = row.fOutline ? kStyOutlineModeSet : 0;
        EXPECT_EQ(Run(CmdSelectKey, row.wNumber), 0);
        EXPECT_EQ(g_keySent, row.sent);
        // The state was copied at each send, so this checks the bit while the key was at work, and
        // the line after the loop checks it once the handler has returned. For a row that sends
        // nothing the loop has nothing to look at and only the later check counts.
        for (BYTE b : g_keyTableState)
            EXPECT_NE(b & kEngTableSelShown, 0) << "bit 0x02 is set around the key";
        EXPECT_EQ(g_eng.doc.bTableState & kEngTableSelShown, 0) << "and cleared at its end";
        EXPECT_FALSE(Called("TblUpdateFormulaBar")) << "no cell selection was made";
    }
}

// Covers the keys whose result lies in a flag or an option as well as in the tokens: fSelectMode
// for the two mode keys and fCleanUpSpaces for the sentence keys.
TEST_F(KeyCommands, SelectionModesTogglesAndSentences)
{
    EXPECT_EQ(Run(CmdSelectKey, 0x81E8), kTokFailed) << "SelectMode without its State";
    EXPECT_TRUE(g_keySent.empty());

    EXPECT_EQ(Run(CmdSelectKey, 0x81E8, {1}), 0);
    EXPECT_EQ(g_keySent, (SENTS{{0x0003, {256}}}));
    EXPECT_EQ(g_eng.fSelectMode, 1);

    Reset();
    // Switching the mode off needs the flag set beforehand to show anything. It sends no token,
    // unlike switching it on, which sends 0x0003 with 256.
    g_eng.fSelectMode = 1;
    g_eng.doc.wSelection = kSelCharNoCell;
    EXPECT_EQ(Run(CmdSelectKey, 0x81E8, {0}), 0);
    EXPECT_TRUE(g_keySent.empty());
    EXPECT_EQ(g_eng.fSelectMode, 0);

    Reset();
    EXPECT_EQ(Run(CmdSelectKey, 0x81E7), 0) << "SelectToggle without a selection";
    EXPECT_EQ(g_keySent, (SENTS{{0x0003, {1}}}));
    EXPECT_EQ(g_eng.fSelectMode, 1);
    Reset();
    g_eng.doc.wSelection = kSelChar;
    EXPECT_EQ(Run(CmdSelectKey, 0x81E7), 0) << "SelectToggle with one";
    EXPECT_TRUE(g_keySent.empty());

    for (WORD w : {WORD(0x8209), WORD(0x8210)}) {
        SCOPED_TRACE(w);
        Reset();
        EXPECT_EQ(Run(CmdSelectKey, w), 0);
        EXPECT_EQ(g_keySent, (SENTS{{0x0003, {4}}}));
        // Exactly one send must have been recorded before its entry is read; the ASSERT stops the
        // test here, where an EXPECT would go on to index an empty list.
        ASSERT_EQ(g_keyCleanUp.size(), 1u);
        EXPECT_EQ(g_keyCleanUp[0], 0u) << "the neighbours' characters are left out for the call";
        EXPECT_EQ(g_eng.doc.fCleanUpSpaces, 1u) << "and the option comes back";
    }
    // The number 0x8180 is handled by CmdTableSelectKey. The two handlers divide the selection
    // keys between them and each answers kTokNotSendable for a number of the other.
    EXPECT_EQ(Run(CmdSelectKey, 0x8180), kTokNotSendable) << "not a selection key";
}

TEST_F(KeyCommands, AKeyThatMakesACellSelectionRefreshesTheTableControls)
{
    // A character selection anchored in cell (0, 0) whose insertion point is now in cell (1, 0)
    // becomes a cell selection after the key.
    const auto inTwoCells = [](WORD wKind) {
        g_eng.doc.wSelection = wKind;
        g_eng.doc.bTableState = kEngTableIn;
        g_eng.doc.selAnchor.fInTable = 1;
        g_eng.doc.selAnchor.nCellColumn = 0;
        g_eng.doc.selAnchor.nCellRow = 0;
        // The anchor takes the text id in force at the time of the call, so that both ends of the
        // selection lie in the same text. For that reason the lambda is called after Make has
        // built the document.
        g_eng.doc.selAnchor.wTextId = g_eng.doc.wTextId;
        // The insertion point in cell (1, 0) of table 5, as the formatter's table state says.
        g_fmtTbl.packetIds[0] = 5;
        g_fmt.iCellColumn = 1;
        g_fmt.iCellRow = 0;
    };
    Make({Ch("ab")}, 1);
    inTwoCells(kSelChar);
    // The move 0x0032 is caught and moves nothing; the insertion point was put in the second cell
    // beforehand. The change from a character selection to a cell selection is therefore the work
    // of CmdSelectKey after its send.
    EXPECT_EQ(Run(CmdSelectKey, 0x81AD), 0);
    EXPECT_EQ(g_keySent, (SENTS{{0x0032, {}}})) << "in a table the plain move";
    EXPECT_EQ(g_eng.doc.wSelection, kSelCell);
    EXPECT_EQ(EngSeamLastValue("TblUpdateFormulaBar"), 1);

    Reset();
    Make({Ch("ab")}, 1);
    // The same position with the cell selection already in place: the kind is equal before and
    // after the key, and the refresh depends on a change from another kind to cells.
    inTwoCells(kSelCell);
    EXPECT_EQ(Run(CmdSelectKey, 0x81AD), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelCell);
    EXPECT_FALSE(Called("TblUpdateFormulaBar")) << "it was a cell selection before";
    // Reset leaves the formatter's table state alone, so it is put back by hand; later tests would
    // otherwise still find the insertion point in a cell of table 5.
    g_fmtTbl.packetIds[0] = 0;
    g_fmt.iCellColumn = g_fmt.iCellRow = -1;
}

// Every row is run twice with the same selection: first outside a table, where the key must be
// refused with nothing sent and no refresh, then with only the table bit added, where it must send
// its tokens.
TEST_F(KeyCommands, TableSelectionKeysAreRefusedOutsideATable)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        WORD wSelection;
        SENTS sent;
    };
    // The parameter of 0x02F8 tells what is selected: 2 a row, 3 a column, 4 a cell, 5 the whole
    // table. SelectCellUp and SelectCellDown leave it out when cells or a row are selected already
    // and send just their move, while SelectCellUpArrow sends it again even on a cell selection.
    const ROW rows[] = {
        {"SelectTableRow", 0x8181, 0, {{0x02F8, {2}}}},
        {"SelectTableColumn", 0x8182, 0, {{0x02F8, {3}}}},
        {"SelectTable", 0x8183, 0, {{0x02F8, {5}}}},
        {"SelectCell starts a cell selection without moving", 0x8180, 0, {{0x02F8, {4}}}},
        {"SelectCellRight", 0x8187, 0, {{0x02F8, {4}}, {0x030F, {}}}},
        {"SelectCellLeft", 0x81E9, 0, {{0x02F8, {4}}, {0x0312, {}}}},
        {"SelectCellDownArrow", 0x8198, 0, {{0x02F8, {4}}, {0x0036, {}}}},
        {"SelectCellUpArrow", 0x819D, kSelCell, {{0x02F8, {4}}, {0x0037, {}}}},
        {"SelectCellUp starts the cells", 0x81AA, 0, {{0x02F8, {4}}, {0x0313, {}}}},
        {"SelectCellUp grows a cell selection", 0x81AA, kSelCell, {{0x0313, {}}}},
        {"SelectCellDown grows a row selection", 0x81B1, kSelRow, {{0x0314, {}}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_eng.doc.wSelection = row.wSelection;
        EXPECT_EQ(Run(CmdTableSelectKey, row.wNumber), kTokRefused);
        EXPECT_TRUE(g_keySent.empty());
        EXPECT_FALSE(Called("TblUpdateFormulaBar"));

        g_eng.doc.bTableState = kEngTableIn;
        EXPECT_EQ(Run(CmdTableSelectKey, row.wNumber), 0);
        EXPECT_EQ(g_keySent, row.sent);
        // Here the refresh follows every accepted key, also in the rows that begin with a cell
        // selection; CmdSelectKey does it only when the cell selection is new.
        EXPECT_EQ(EngSeamLastValue("TblUpdateFormulaBar"), 1);
    }
    // The table bit is set so that the answer is about the number; outside a table the keys above
    // are refused with a different code.
    g_eng.doc.bTableState = kEngTableIn;
    EXPECT_EQ(Run(CmdTableSelectKey, 0x81AF), kTokNotSendable);
}

// A selection of cells, a row or a column sends the justification to 0x02B5, and any other state
// in the rows sends it to 0x00A3 with the same value. The values are 0 left, 1 full, 2 center, 3
// right and 4 all, so JustifyRight on a column gives 0x02B5 with 3. In both cases 0x02E2 follows.
TEST_F(KeyCommands, JustificationKeysGoToTheCellsWhenCellsAreSelected)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        WORD wSelection;
        SENTS sent;
    };
    const ROW rows[] = {
        {"JustifyAll on cells", 0x812E, kSelCell, {{0x02B5, {4}}, {0x02E2, {}}}},
        {"JustifyAll in text", 0x812E, 0, {{0x00A3, {4}}, {0x02E2, {}}}},
        {"JustifyLeft on a row", 0x8161, kSelRow, {{0x02B5, {0}}, {0x02E2, {}}}},
        {"JustifyRight on a column", 0x8162, kSelColumn, {{0x02B5, {3}}, {0x02E2, {}}}},
        {"JustifyCenter on words", 0x8163, kSelWord, {{0x00A3, {2}}, {0x02E2, {}}}},
        {"JustifyFull", 0x8164, 0, {{0x00A3, {1}}, {0x02E2, {}}}},
        {"a number of no justification key", 0x8165, 0, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_eng.doc.wSelection = row.wSelection;
        // An empty list in a row stands for a number the handler does not know, so the expected
        // answer is derived from it and needs no column of its own.
        EXPECT_EQ(Run(CmdJustifyKey, row.wNumber), row.sent.empty() ? kTokNotSendable : 0);
        EXPECT_EQ(g_keySent, row.sent);
    }
}

// The forward key looks at the code at the insertion point and the backward key at the one behind
// it. A language code there, subcode 0x00, 0x01 or 0x1C in the rows, also has the cells' formats
// applied again after the delete; subcode 0x02 does not. Only the forward key opens the dialog on
// a table code.
TEST_F(KeyCommands, DeleteKeysLookAtTheCodeBesideTheInsertionPoint)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<BYTES> text;
        // Counts pieces of the text, not bytes, because a code takes several bytes.
        size_t iCursor;
        WORD wSelection;
        SENTS sent;
        bool bCellsReapplied;
    };
    const ROW rows[] = {
        {"next: a character", 0x811B, {Ch("ab")}, 0, 0, {{0x0044, {}}}, false},
        {"next: a selection goes", 0x811B, {Ch("ab")}, 0, kSelChar, {{0x0017, {}}}, false},
        {"next: a language code", 0x811B, {V(0xD4, 0x01), Ch("ab")}, 0, 0, {{0x0044, {}}}, true},
        {"next: a language code 0x1C", 0x811B, {V(0xD4, 0x1C), Ch("ab")}, 0, 0, {{0x0044, {}}}, true},
        {"next: another 0xD4 code", 0x811B, {V(0xD4, 0x02), Ch("ab")}, 0, 0, {{0x0044, {}}}, false},
        // The delete-table dialog decides; its choices are the dialog's own tests.
        {"next: a table code opens the delete-table dialog", 0x811B, {V(0xD4, 0x2A), Ch("ab")}, 0, 0, {{0x8028, {}}}, false},
        {"previous: a character", 0x8126, {Ch("ab")}, 1, 0, {{0x0045, {}}}, false},
        {"previous: a language code behind", 0x8126, {V(0xD4, 0x00), Ch("ab")}, 1, 0, {{0x0045, {}}}, true},
        {"previous: a table code behind has no dialog", 0x8126, {V(0xD4, 0x2A), Ch("ab")}, 1, 0, {{0x0045, {}}}, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        BYTES text;
        DWORD dwCursor = 0;
        // Joins the pieces and turns the piece index into a byte offset, the total length of the
        // pieces before it. With index 1 after a leading language code the offset is that code's
        // whole length, so the insertion point stands directly behind it and not inside it.
        for (size_t i = 0; i < row.text.size(); ++i) {
            if (i == row.iCursor)
                dwCursor = DWORD(text.size());
            text.insert(text.end(), row.text[i].begin(), row.text[i].end());
        }
        MakeTextWith(text, dwCursor);
        const BYTES before = TextOf(g_eng.pText);
        g_eng.doc.wSelection = row.wSelection;
        // Reset does not clear the redraw flags, and building the text comes before this line, so
        // clearing them here makes sure that a whole redraw found afterwards was asked for by the
        // key.
        g_eng.redraw.flags = 0;
        EXPECT_EQ(Run(CmdDeleteKey, row.wNumber), 0);
        EXPECT_EQ(g_keySent, row.sent);
        // The cells' formats applied again reformat the document: a whole redraw is asked for.
        EXPECT_EQ((g_eng.redraw.flags & kRedrawWhole) != 0, row.bCellsReapplied);
        EXPECT_EQ(TextOf(g_eng.pText), before) << "the keys change the text only through their commands";
    }
    // A graphic being edited is deleted instead.
    Reset();
    // The edit mode is looked at before the text: the same key that sends 0x0044 in the rows above
    // sends no token at all here.
    TestSetGraphicEditMode(2);
    EXPECT_EQ(Run(CmdDeleteKey, 0x811B), 0);
    EXPECT_TRUE(g_keySent.empty());
    EXPECT_TRUE(Called("GfxDeleteEditedGraphic"));
}

// CmdDeleteKey serves these keys too. The rows with two conditions show the order: HardPageBreak
// in columns sends 0x0057 alone even with a selection, and only outside columns does a selection
// go first through 0x0017. HardPageBreakKey looks at the columns but leaves the selection, and
// HardPageBreakInsert looks at neither.
TEST_F(KeyCommands, PageBreakWordDeleteAndOtherKeys)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        BYTE bColumns;
        WORD wSelection;
        std::vector<LONG> params;
        SENTS sent;
    };
    const ROW rows[] = {
        {"HardPageBreak in columns", 0x8110, 1, kSelChar, {}, {{0x0057, {}}}},
        {"HardPageBreak replaces a selection", 0x8110, 0, kSelChar, {}, {{0x0017, {}}, {0x0056, {}}}},
        {"HardPageBreak without a selection", 0x8110, 0, 0, {}, {{0x0056, {}}}},
        {"HardPageBreakKey in columns", 0x823D, 1, 0, {}, {{0x0057, {}}}},
        {"HardPageBreakKey elsewhere", 0x823D, 0, kSelChar, {}, {{0x0056, {}}}},
        {"HardPageBreakInsert even in columns", 0x81FA, 1, 0, {}, {{0x0056, {}}}},
        {"HardReturnInsert", 0x8237, 0, 0, {}, {{0x0395, {}}}},
        {"DeleteToBeginningOfWord", 0x8216, 0, kSelChar, {}, {{0x0047, {}}}},
        {"DeleteToEndOfWord", 0x8217, 0, kSelChar, {}, {{0x0046, {}}}},
        {"TableBlockOff", 0x8130, 0, kSelCell, {}, {{0x02F7, {}}}},
        {"CloseNoSave without Verify", 0x8205, 0, 0, {}, {{0x8159, {0}}}},
        {"CloseNoSave with Verify 0", 0x8205, 0, 0, {0}, {{0x8159, {0}}}},
        {"CloseNoSave with Verify passes it on", 0x8205, 0, 0, {1, 7}, {{0x8159, {1, 7}}}},
        {"the unnamed 0x8113 does nothing", 0x8113, 0, 0, {}, {}},
        {"the unnamed 0x8114 does nothing", 0x8114, 0, 0, {}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_eng.doc.bColumns = row.bColumns;
        g_eng.doc.wSelection = row.wSelection;
        // The token is filled by hand because Run takes an initializer list and the row holds its
        // parameters in a vector. An empty vector leaves the token without parameters, the case in
        // which CloseNoSave supplies a Verify of 0 itself.
        CQMToken tok(row.wNumber);
        if (!row.params.empty()) {
            (void)tok.SetParamCount(UINT(row.params.size()));
            for (UINT i = 0; i < row.params.size(); ++i)
                (void)tok.SetParamInteger(i, row.params[i]);
        }
        EXPECT_EQ(CmdDeleteKey(&tok), 0);
        EXPECT_EQ(g_keySent, row.sent);
    }

    Reset();
    // The key's whole effect is the cancel flag of the view window, which the Reset before it put
    // to FALSE.
    EXPECT_EQ(Run(CmdDeleteKey, 0x8236), 0) << "CtrlBreak";
    EXPECT_TRUE(g_vwWnd.fCancel);
    EXPECT_TRUE(g_keySent.empty());

    for (LONG lOn : {0L, 1L}) {
        SCOPED_TRACE(lOn);
        Reset();
        // The query's answer is the present state and the token must carry the opposite: an answer
        // of 0 gives 0x00CB with 1, and an answer of 1 gives it with 0.
        g_keyAnswers[0x4062] = {lOn, kTpInteger};
        EXPECT_EQ(Run(CmdDeleteKey, 0x84F8), 0) << "BlockProtectToggle";
        EXPECT_EQ(g_keySent, (SENTS{{0x00CB, {lOn ? 0 : 1}}}));
    }
    EXPECT_EQ(Run(CmdDeleteKey, 0x8115), kTokNotSendable);
}

// The window that receives the horizontal scroll keys' notifications.
std::vector<std::pair<WPARAM, LPARAM>> g_keyScrolls;
// Keeps both parameters of each horizontal scroll message in the order of arrival and leaves the
// default handling in place.
LRESULT CALLBACK KeyBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_HSCROLL)
        g_keyScrolls.emplace_back(wParam, lParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(KeyCommands, ScrollKeysNotifyTheBarOfItsScrollBar)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = KeyBarProc;
    wc.lpszClassName = "QmKeyBarTest";
    // Room for one handle in the window itself: the bar's scroll bar is kept at offset 0. Windows
    // fills these extra bytes with zeros, so a new window counts as a bar without a scroll bar,
    // which the first key press relies on.
    wc.cbWndExtra = sizeof(LONG_PTR);
    (void)RegisterClassA(&wc);
    const HWND hBar = CreateWindowExA(0, "QmKeyBarTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hBar, nullptr);
    DOCWNDINFO info{};
    info.hBar = hBar;
    FrmSetCurDocWndInfo(&info);
    g_keyScrolls.clear();
    EXPECT_EQ(Run(CmdDeleteKey, 0x819C), 0);
    EXPECT_TRUE(g_keyScrolls.empty()) << "a bar without its scroll bar";

    const HWND hScroll = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(hBar, 0, reinterpret_cast<LONG_PTR>(hScroll));
    EXPECT_EQ(Run(CmdDeleteKey, 0x819C), 0);
    EXPECT_EQ(Run(CmdDeleteKey, 0x81BB), 0);
    ASSERT_EQ(g_keyScrolls.size(), 2u);
    EXPECT_EQ(g_keyScrolls[0].first, WPARAM(SB_LINERIGHT));
    EXPECT_EQ(g_keyScrolls[1].first, WPARAM(SB_LINELEFT));
    // A scroll message sent for a control carries the control's handle in lParam, so the bar's
    // procedure can tell which scroll bar it is about.
    EXPECT_EQ(g_keyScrolls[0].second, reinterpret_cast<LPARAM>(hScroll));
    // The window record goes first, so that nothing can reach the bar through it once the windows
    // are destroyed and info leaves the stack.
    FrmSetCurDocWndInfo(nullptr);
    DestroyWindow(hScroll);
    DestroyWindow(hBar);
}

TEST_F(KeyCommands, ViewKeysSendTheDisplayModeAndRememberTheView)
{
    DOCWNDINFO info{};
    FrmSetCurDocWndInfo(&info);
    struct ROW {
        const char* name;
        WORD wNumber;
        bool bParam;
        WORD wDefaultBefore;
        SENTS sent;
        WORD wDefaultAfter;
    };
    // A token without parameters counts as the key pressed and one with a parameter as a macro.
    // Both send the display mode, but only the key stores the view: ViewDraft turns the setting
    // from 1 to 0 as a key and leaves it at 1 from a macro.
    const ROW rows[] = {
        {"ViewDraft from the key", 0x821D, false, 1, {{0x01C3, {2}}}, 0},
        {"ViewPage from the key", 0x8103, false, 0, {{0x01C3, {3}}}, 1},
        {"ViewDraft from a macro leaves the setting", 0x821D, true, 1, {{0x01C3, {2}}}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_appDisplaySettings.wDefaultView = row.wDefaultBefore;
        EXPECT_EQ(row.bParam ? Run(CmdViewMode, row.wNumber, {1}) : Run(CmdViewMode, row.wNumber), 0);
        EXPECT_EQ(g_keySent, row.sent);
        EXPECT_EQ(g_appDisplaySettings.wDefaultView, row.wDefaultAfter);
    }
    // Two pages already shown: the remembered view stays.
    Reset();
    // The address is that of info and not of a real FACINGSTATE, so it may be tested for null but
    // not read through. It is taken back to null before the next call.
    FACINGSTATE* pShown = reinterpret_cast<FACINGSTATE*>(&info);
    info.facingPages = pShown;
    g_appDisplaySettings.wDefaultView = 1;
    (void)Run(CmdViewMode, 0x8109);
    EXPECT_EQ(g_appDisplaySettings.wDefaultView, 1);
    info.facingPages = nullptr;
    EXPECT_EQ(Run(CmdViewMode, 0x8104), kTokNotSendable);
    FrmSetCurDocWndInfo(nullptr);
    // Reset does not cover the settings, so the stored view is put back here for the tests that
    // follow.
    g_appDisplaySettings = APPDISPLAYSETTINGS{};
    g_cmdSettingFlags = CMDSETTINGFLAGS{};
}

TEST_F(KeyCommands, ToggleCommandsSendTheInverseOfTheStateInForce)
{
    for (LONG lOn : {0L, 1L}) {
        SCOPED_TRACE(lOn);
        Reset();
        g_keyAnswers[0x401D] = {lOn, kTpInteger};
        EXPECT_EQ(Run(CmdCenterPageToggle, 0x8194), 0);
        EXPECT_EQ(g_keySent, (SENTS{{0x0089, {lOn ? 0 : 1}}}));
    }
    struct ROW {
        const char* name;
        BYTE bViewFlags;        // 0x02: the document hides its hidden text
        std::vector<LONG> params;
        SENTS sent;
    };
    // Bit 0x02 set means hidden, so the parameter of 0x028F is the reverse of the bit's state
    // before the key. A state given as parameter is compared first: asking for 1 while the text is
    // shown sends nothing, and asking for 0 sends 0. The row with 0x03 must end like the one with
    // 0x02.
    const ROW rows[] = {
        {"hidden text off: shown", 0x02, {}, {{0x028F, {1}}}},
        {"hidden text on: hidden", 0, {}, {{0x028F, {0}}}},
        {"the state asked is the state in force", 0, {1}, {}},
        {"the state asked differs", 0, {0}, {{0x028F, {0}}}},
        {"the hypertext bit says nothing of it", 0x03, {}, {{0x028F, {1}}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_eng.doc.bViewFlags = row.bViewFlags;
        CQMToken tok(0x8189);
        if (!row.params.empty()) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamInteger(0, row.params[0]);
        }
        EXPECT_EQ(CmdShowHiddenText(&tok), 0);
        EXPECT_EQ(g_keySent, row.sent);
    }
    // The state has to be a number; a string cell is answered with an error and is not read as on
    // or off.
    CQMToken text(0x8189);
    (void)text.SetParamCount(1);
    (void)text.SetParamAnsiString(0, "on");
    EXPECT_EQ(CmdShowHiddenText(&text), kTokBadParam);
}

// The state is kept in three places, the window's record, the screen settings and the display
// settings, and the command has to change them together. Without a parameter it flips the state,
// which starts at 0 in the fresh record.
TEST_F(KeyCommands, ShowSymbolsStoresTheStateAndOffersToLeavePrintPreview)
{
    DOCWNDINFO info{};
    FrmSetCurDocWndInfo(&info);
    EXPECT_EQ(Run(CmdShowSymbols, 0x8121), 0);
    EXPECT_EQ(info.showSymbols, 1);
    EXPECT_TRUE(g_dspScreenSettings.fShowSymbols);
    EXPECT_EQ(g_appDisplaySettings.fShowSymbols, 1u);

    EngSeamCallsClear();
    // Asking for the state already in force succeeds and must leave it alone; the next call would
    // otherwise switch the symbols on and not off.
    EXPECT_EQ(Run(CmdShowSymbols, 0x8121, {1}), 0) << "no change";

    EXPECT_EQ(Run(CmdShowSymbols, 0x8121), 0) << "toggled off";
    EXPECT_EQ(info.showSymbols, 0);
    EXPECT_FALSE(g_dspScreenSettings.fShowSymbols);

    // Switched on in print preview: Yes leaves the preview, No stays.
    g_appPreview.fOn = TRUE;
    for (int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer == IDYES ? "yes" : "no");
        // Put back to 0 in each pass so that the command switches the symbols on both times, since
        // only that direction asks the question. The message box is reset as well, which keeps the
        // expected count at 1 in each pass.
        info.showSymbols = 0;
        g_keySent.clear();
        PlatMsgBoxReset();
        PlatMsgBoxQueueAnswer(nAnswer);
        EXPECT_EQ(Run(CmdShowSymbols, 0x8121), 0);
        EXPECT_EQ(PlatMsgBoxCount(), 1u);
        EXPECT_EQ(g_keySent, (nAnswer == IDYES ? SENTS{{0x8649, {}}} : SENTS{}));
    }
    // Clears the count of the last pass, so the 0 expected below belongs to the final call alone.
    PlatMsgBoxReset();
    EXPECT_EQ(Run(CmdShowSymbols, 0x8121), 0) << "switched off in preview asks nothing";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    g_appPreview.fOn = FALSE;
    FrmSetCurDocWndInfo(nullptr);
    g_dspScreenSettings.fShowSymbols = FALSE;
    g_appDisplaySettings = APPDISPLAYSETTINGS{};
    g_cmdSettingFlags = CMDSETTINGFLAGS{};
}

TEST_F(KeyCommands, TheSymbolsDialogOpensThroughTheSgmlLayerInSgmlMode)
{
    EXPECT_EQ(Run(CmdQMCharactersDlg, 0x80EE), kTokFailed) << "no document window";
    DOCWNDINFO info{};
    FrmSetCurDocWndInfo(&info);
    g_objCharSeams = OBJCHARSEAMS{};
    g_objCharSeams.wChosenSet = 5;
    EXPECT_EQ(Run(CmdQMCharactersDlg, 0x80EE), 0);
    // The set chosen in the dialog, 5, does not affect the call that opened it; it only becomes
    // the starting set of the next one.
    EXPECT_EQ(EngSeamLastValue("QMCharInvoke"), 0) << "first opened on set 0";
    EXPECT_EQ(Run(CmdQMCharactersDlg, 0x80EE), 0);
    EXPECT_EQ(EngSeamLastValue("QMCharInvoke"), 5) << "then on the set used last";

    EngSeamCallsClear();
    SgcSetDocSgmlMode(TRUE);
    // An answer that differs from the usual 0 shows that the command returns what the SGML layer's
    // dialog answered.
    g_sgcSymbolSeams.nAnswer = 7;
    EXPECT_EQ(Run(CmdQMCharactersDlg, 0x80EE), 7);
    EXPECT_TRUE(Called("SgcSymbolDialog"));
    EXPECT_FALSE(Called("QMCharInvoke"));
    SgcSetDocSgmlMode(FALSE);
    g_sgcSymbolSeams = SGCSYMBOLSEAMS{};
    g_objCharSeams = OBJCHARSEAMS{};
    FrmSetCurDocWndInfo(nullptr);
}

TEST_F(KeyCommands, TheBoxNudgeMovesTheOffsetByTheStep)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        bool bShift;
        DWORD dwOffsetType;
        LONG lOffset;
        SENTS sent;
    };
    // The step without Shift. With Shift held the box moves by a single kEdtNudgeUnit, so Shift
    // makes the movement finer.
    const LONG kCoarse = kEdtNudgeUnit * kEdtNudgeCoarse;
    // Left and right send 0x0136 with the two queried values 1 and 3 in front of the new offset;
    // up and down send 0x0138 with the queried 4 in front. The last two rows differ only in the
    // offset's type: from 30 a step to the left stops at 0 for kTpTypeX, but becomes 30 less the
    // coarse step for kTpTypeW.
    const ROW rows[] = {
        {"left", 0x81A5, false, kTpTypeW, 1200, {{0x0136, {1, 3, 1200 - kCoarse}}, {0x0120, {}}}},
        {"right with Shift", 0x81AC, true, kTpTypeW, 1200, {{0x0136, {1, 3, 1200 + kEdtNudgeUnit}}, {0x0120, {}}}},
        {"up", 0x81B8, false, kTpTypeW, 600, {{0x0138, {4, 600 - kCoarse}}, {0x0120, {}}}},
        {"down with Shift", 0x81C4, true, kTpTypeW, 600, {{0x0138, {4, 600 + kEdtNudgeUnit}}, {0x0120, {}}}},
        {"left past the page edge stops at it", 0x81A5, false, kTpTypeX, 30, {{0x0136, {1, 3, 0}}, {0x0120, {}}}},
        {"left of a relative offset may go below 0", 0x81A5, false, kTpTypeW, 30, {{0x0136, {1, 3, 30 - kCoarse}}, {0x0120, {}}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        // Both directions are answered for every row and with the same offset, so only the key
        // decides which of the two commands is sent.
        g_keyAnswers[0x40B1] = {1, kTpInteger};
        g_keyAnswers[0x40B2] = {3, kTpInteger};
        g_keyAnswers[0x40B3] = {row.lOffset, row.dwOffsetType};
        g_keyAnswers[0x40B7] = {4, kTpInteger};
        g_keyAnswers[0x40B8] = {row.lOffset, row.dwOffsetType};
        BYTE abKeys[256] = {};
        // The high bit, 0x80, marks a key as held down in the table that SetKeyboardState installs
        // for the calling thread.
        abKeys[VK_SHIFT] = row.bShift ? 0x80 : 0;
        SetKeyboardState(abKeys);
        EXPECT_EQ(Run(CmdNudgeBox, row.wNumber), 0);
        EXPECT_EQ(g_keySent, row.sent);
    }
    BYTE abKeys[256] = {};
    // The key table belongs to the thread and outlasts the test, so Shift is released for whatever
    // runs next.
    SetKeyboardState(abKeys);

    // Reset has emptied the answers, so the position queries now find nothing; the handler must
    // stop before its first send, not move a box from an assumed offset.
    Reset();
    EXPECT_EQ(Run(CmdNudgeBox, 0x81A5), kTokFailed) << "no box position: nothing is sent";
    EXPECT_TRUE(g_keySent.empty());
    EXPECT_EQ(Run(CmdNudgeBox, 0x81A6), kTokNotSendable);
}

// Sends the tokens through the dispatcher where the other tests call the handlers directly, one
// number for each of four handlers. These numbers are not hooked, so the real table entry is found
// and the real handler runs, and only the commands it sends are caught. The toggle's query has no
// answer after Reset, which counts as off, so it sends 1.
TEST_F(KeyCommands, TheTablesRouteTheKeysToTheirHandlers)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        SENTS sent;
    };
    const ROW rows[] = {
        {"JustifyCenter", 0x8163, {{0x00A3, {2}}, {0x02E2, {}}}},
        {"SelectWord", 0x8208, {{0x0003, {2}}}},
        {"HardPageBreakInsert", 0x81FA, {{0x0056, {}}}},
        {"the unnamed center-page toggle", 0x8194, {{0x0089, {1}}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        CQMToken tok(row.wNumber);
        EXPECT_EQ(tok.Send(), 0);
        EXPECT_EQ(g_keySent, row.sent);
    }
}

}  // namespace
