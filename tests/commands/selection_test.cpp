// selection_test.cpp: turning selections on in their modes, changing, ending and reselecting
// them, the table kinds, the moves to their ends, the options, and the highlight drawn by
// inverting the screen.
#include "commands/seltest.h"

#include "commands/clipboard.h"
#include "display/lines/cursorband.h"
#include "commands/editshared.h"

#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "format/cursorx.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Drives selections through command tokens and direct calls over short texts, with byte offsets as
// the expected ends. Turning a kind on sets an anchor and an insertion point; moving the cursor
// and refreshing it extends the selection, snaps its moving end or changes its kind; command
// 0x0005 ends it but keeps kind and ends for reselecting. The highlight fixture adds one laid-out
// line and a recording view, whose logged inversions show what is highlighted. Selection and
// formatter state is global, so steps end a selection or restore values before the next one
// starts.
TEST_F(Selection, EachModeSelectsItsUnitAroundTheInsertionPoint)
{
    const BYTES kRet = B(0xCC);
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        DWORD dwCursor;
        LONG lMode;
        // The kind equals the mode asked for except in one case: mode 256 is stored as 0x0800.
        WORD wKind;
        // In "Ab cd. Ef gh. Ij" the second sentence starts at 7 and its end takes in the space
        // after the full stop, hence 14. The paragraph "cd ef" runs from 3 to 8, where its hard
        // return stands, so the return stays outside.
        DWORD dwAnchor, dwInsert;
    } rows[] = {
        {"characters: anchored at the insertion point", {Ch("abc def")}, 5, 1, 0x0001, 5, 5},
        {"words: the whole word, anchor at its start", {Ch("abc def")}, 5, 2, 0x0002, 4, 7},
        {"words: the first word", {Ch("abc def")}, 1, 2, 0x0002, 0, 3},
        {"sentences: from after the last end to past the next", {Ch("Ab cd. Ef gh. Ij")}, 9, 4, 0x0004, 7, 14},
        {"paragraphs: from its start to its hard return", {Ch("ab"), kRet, Ch("cd ef"), kRet, Ch("gh")}, 5, 8, 0x0008, 3, 8},
        {"rectangle: at the insertion point", {Ch("abc def")}, 2, 32, 0x0020, 2, 2},
        {"tabular columns: at the insertion point", {Ch("abc def")}, 2, 64, 0x0040, 2, 2},
        {"characters without cells", {Ch("abc def")}, 6, 256, 0x0800, 6, 6},
        {"the document: top to end", {Ch("abc def")}, 3, 128, 0x0080, 0, 7},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Text(row.parts, row.dwCursor);
        // Each row starts as if nothing had been selected before. With a kind still on, the
        // command would take the request as a change of kind and keep the old ends.
        g_eng.doc.wSelection = 0;
        g_eng.doc.hSelAnchor = kEngMarkNone;
        g_eng.doc.selAnchor = SELSNAPSHOT{};
        g_eng.doc.selEnd = SELSNAPSHOT{};
        // The set-up raises and lowers this depth; a path that leaves it raised would show here as
        // a different count.
        const int cDepth = g_edt.cAdjust;
        EXPECT_EQ(Send(0x0003, {row.lMode}), 0);
        EXPECT_EQ(g_eng.doc.wSelection, row.wKind);
        EXPECT_EQ(g_eng.doc.wSelPrevKind, row.wKind);
        EXPECT_EQ(AnchorAt(), row.dwAnchor);
        EXPECT_EQ(InsertAt(), row.dwInsert);
        EXPECT_EQ(Cursor(), row.dwInsert);
        EXPECT_EQ(g_edt.cAdjust, cDepth) << "the set-up depth is back";
    }
}

TEST_F(Selection, AnEmptyUnitLeavesTheSelectionOffAndTheKeptMarksAsTheyWere)
{
    // Offset 3 lies between the two hard returns, so mode 2 finds no word there to select.
    Text({Ch("ab"), B(0xCC), B(0xCC), Ch("cd")}, 3);
    const BYTE hOldAnchor = MarkAt(1);
    const BYTE hOldEnd = MarkAt(4);
    // The marks of an earlier selection are set by hand at 1 and 4. A command that selects nothing
    // must neither replace nor move them, or a later reselect would lose its range.
    g_eng.doc.hSelAnchor = hOldAnchor;
    g_eng.doc.selAnchor.hMark = hOldAnchor;
    g_eng.doc.selEnd.hMark = hOldEnd;
    const BYTE cInUse = g_eng.pfx.marks.cInUse;
    EXPECT_EQ(Send(0x0003, {2}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(g_eng.doc.hSelAnchor, hOldAnchor);
    EXPECT_EQ(g_eng.doc.selEnd.hMark, hOldEnd);
    EXPECT_EQ(MarkOffset(hOldAnchor), 1u);
    EXPECT_EQ(MarkOffset(hOldEnd), 4u);
    // Beside the cursor history's ring markers, the new ends' marks are freed.
    EXPECT_LE(g_eng.pfx.marks.cInUse, cInUse + 1 + g_eng.bHistoryIndex) << "the new ends' marks are freed";
}

TEST_F(Selection, ThePendingCodeLoopStopsCommand3ButNotTheEmptyDocumentForm)
{
    // The document holds a single code that counts for nothing. Command 0x0003 gives up on it with
    // 1, while 0x0382 turns a character selection on at the same place.
    Text({W(0x5FD4, 0, {1, 0, 0, 0, 0, 0})}, 0);
    EXPECT_EQ(Send(0x0003, {1}), 1) << "nothing but codes that count for nothing";
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(Send(0x0382, {1}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar);
}

TEST_F(Selection, AskingForAnotherKindKeepsTheEndsAndRemembersTheOldKind)
{
    Text({Ch("abc def")}, 5);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    // The ends now lie apart, at 5 and 6, so the change of kind below can be seen to keep both.
    MoveTo(6);
    EdtRefreshCursor();
    const BYTE hAnchor = g_eng.doc.hSelAnchor;
    EXPECT_EQ(EdtSelectOn(3, 1, 0, 5), 0);
    EXPECT_EQ(g_eng.doc.wSelPrevKind, kSelChar) << "the same kind changes nothing";
    // A change of kind stores the kind being left in wSelPrevKind, while a fresh selection stores
    // its own. The anchor stays the very same mark, not a new one at the same offset.
    EXPECT_EQ(EdtSelectOn(3, 32, 0, 5), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelRectangle);
    EXPECT_EQ(g_eng.doc.wSelPrevKind, kSelChar);
    EXPECT_EQ(g_eng.doc.hSelAnchor, hAnchor);
    EXPECT_EQ(AnchorAt(), 5u);
    EXPECT_EQ(Cursor(), 6u);
}

TEST_F(Selection, OffThenReselectGivesTheSameRangeAndKind)
{
    Text({Ch("abc def ghi")}, 5);
    ASSERT_EQ(Send(0x0003, {2}), 0);
    // One word mark is filled in by hand, so that the loop below proves ending the selection
    // clears it.
    g_eng.doc.ahSelWordMarks[kEngWordMarkEdge] = MarkAt(2);
    EXPECT_EQ(Send(0x0005, {}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(g_eng.doc.wSelPrevKind, kSelWord);
    EXPECT_EQ(MarkOffset(g_eng.doc.hReselect), 7u) << "a copy of the insertion point";
    for (SHORT h : g_eng.doc.ahSelWordMarks)
        EXPECT_EQ(h, kEngWordMarkNone);
    // With the cursor at 0, getting 4 and 7 back shows that reselecting uses the kept marks and
    // not the cursor.
    MoveTo(0);
    EXPECT_EQ(Send(0x001B, {}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelWord);
    EXPECT_EQ(AnchorAt(), 4u);
    EXPECT_EQ(InsertAt(), 7u);
    EXPECT_EQ(Send(0x0005, {}), 0);

    // A remembered kind of 0 means there is nothing to reselect; the command still answers 0 and
    // leaves the selection off.
    g_eng.doc.wSelPrevKind = 0;
    MoveTo(1);
    EXPECT_EQ(Send(0x001B, {}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "nothing to reselect";
    EXPECT_EQ(Send(0x0005, {}), 0) << "off without a selection";
}

TEST_F(Selection, TableKindsCombineRowsAndColumnsAndNeedATable)
{
    struct ROW {
        const char* name;
        WORD wBefore;
        LONG lMode;
        int nResult;
        WORD wAfter;
    } rows[] = {
        {"row while columns are on: the table", kSelColumn, 2, 0, kSelTable},
        {"column while rows are on: the table", kSelRow, 3, 0, kSelTable},
        {"row alone", 0, 2, 0, kSelRow},
        {"column alone", 0, 3, 0, kSelColumn},
        {"cell", 0, 4, 0, kSelCell},
        {"table", kSelChar, 5, 0, kSelTable},
    };
    Text({Ch("ab")}, 1);
    EXPECT_EQ(Send(0x02F8, {4}), -94) << "outside a table";
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    g_eng.doc.bTableState = kEngTableIn;
    // The second and third numbers are the column and row that the anchor must record, as checked
    // after the loop.
    InCell(7, 2, 3);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The running kind is written directly, so each row tests one combination: rows asked for
        // while columns are on, or the reverse, give the whole table. Here wSelPrevKind follows to
        // the new kind, unlike the change from characters to a rectangle.
        g_eng.doc.wSelection = row.wBefore;
        EXPECT_EQ(Send(0x02F8, {row.lMode}), row.nResult);
        EXPECT_EQ(g_eng.doc.wSelection, row.wAfter);
        EXPECT_EQ(g_eng.doc.wSelPrevKind, row.wAfter);
    }
    EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 2);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellRow, 3);
    g_eng.doc.bTableState = 0;
}

TEST_F(Selection, TheEndsAnswerInTextOrderAndTheMovesGoToThem)
{
    Text({Ch("abc def ghi")}, 2);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    EXPECT_EQ(EdtGetSelectionStartMark(), g_eng.doc.hSavedInsertMark) << "one place: the insertion point";
    EXPECT_EQ(EdtGetSelectionEndMark(), g_eng.doc.hSavedInsertMark);
    MoveTo(8);
    EdtRefreshCursor();
    EXPECT_EQ(EdtGetSelectionStartMark(), g_eng.doc.hSelAnchor);
    EXPECT_EQ(EdtGetSelectionEndMark(), g_eng.doc.hSavedInsertMark);
    EdtGotoSelectionStart();
    EXPECT_EQ(Cursor(), 2u) << "the selection's start is the anchor";
    // EdtGotoSelectionStart moved the cursor to 2; it is put back to the insertion point at 8
    // before the exchanges.
    MoveTo(8);

    EdtExchangeAnchor(1, 1);
    EXPECT_EQ(AnchorAt(), 2u) << "the anchor already lies first";
    EXPECT_EQ(Send(0x002F, {}), 0);
    EXPECT_EQ(Cursor(), 8u) << "PosSelectBottom: already the last end";
    // The top command wants the insertion point first, so ends 2 and 8 become anchor 8 and
    // insertion point 2. The bottom command then turns them round again.
    EXPECT_EQ(Send(0x002E, {}), 0);
    EXPECT_EQ(AnchorAt(), 8u) << "PosSelectTop exchanges the ends";
    EXPECT_EQ(InsertAt(), 2u);
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(Send(0x002F, {}), 0);
    EXPECT_EQ(AnchorAt(), 2u);
    EXPECT_EQ(Cursor(), 8u);
    // The cursor is placed at neither end, so that arriving at 2 can only come from the jump to
    // the anchor.
    MoveTo(4);
    EXPECT_EQ(Send(0x0020, {}), 0);
    EXPECT_EQ(Cursor(), 2u) << "PosBlockBeg goes to the anchor";
}

TEST_F(Selection, TheOptionsStoreOneOnlyForOneAndAnswerOneCell)
{
    struct ROW {
        const char* name;
        WORD wCommand, wQuery;
        std::initializer_list<LONG> params;
        LONG lAnswer;
    } rows[] = {
        {"AutoWordSelect 0", 0x0378, 0x41CA, {0}, 0},
        {"AutoWordSelect 1", 0x0378, 0x41CA, {1}, 1},
        {"AutoWordSelect 2 is off", 0x0378, 0x41CA, {2}, 0},
        {"CleanUpSpaces none is off", 0x0379, 0x41CB, {}, 0},
        {"CleanUpSpaces 1", 0x0379, 0x41CB, {1}, 1},
    };
    EXPECT_EQ(DOCSTATE{}.fAutoWordSelect, 1u) << "both on at start";
    EXPECT_EQ(DOCSTATE{}.fCleanUpSpaces, 1u);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the value 1 switches an option on; 2 and a missing parameter both count as off.
        EXPECT_EQ(Send(row.wCommand, row.params), 0);
        int cCells = 0;
        // The query hands over an array that the caller owns and must give back with
        // EngParamArrayFree; its length comes through cCells.
        TOKENPARAM* pCells = EdtSelectionOptionQuery(row.wQuery, nullptr, 0, &cCells);
        ASSERT_NE(pCells, nullptr);
        EXPECT_EQ(cCells, 1);
        EXPECT_EQ(pCells[0].GetValue(), row.lAnswer);
        EngParamArrayFree(pCells);
    }
}

TEST_F(Selection, TheResetKindAnchorsAtTheInsertionPoint)
{
    Text({Ch("abc")}, 2);
    // A leftover count is planted so that the reset can be seen clearing it.
    g_eng.doc.awSelAttrCount[3] = 9;
    EdtResetSelection();
    EXPECT_EQ(g_eng.doc.wSelection, kSelReset);
    EXPECT_EQ(g_eng.doc.wSelPrevKind, kSelReset);
    EXPECT_EQ(AnchorAt(), 2u);
    EXPECT_EQ(g_eng.doc.awSelAttrCount[3], 0);
}

// The highlight on a one-line text laid out from x 0, 120 units a character: every inversion
// the view receives is logged; a cell of the line is highlighted when it was inverted an odd
// number of times.
class SelectionHighlight : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        RecVopReset();
        for (UINT i : {kDspListLines, kDspListPages, kDspListCells})
            ASSERT_TRUE(DAMinit(&m_lists.list[i], DspListRecordSize(i), DspListRecordSize(i) * 16));
        DSPPAGE p{};
        p.lineCount = 1;
        ASSERT_NE(DAMadd(&m_lists.list[kDspListPages], &p), nullptr);
        // The one line is 5000 units wide, which is room for 41 characters of 120 units, more than
        // the test texts use.
        DSPLINE l{};
        l.topNormal = 100;
        l.heightNormal = 200;
        l.width = 5000;
        ASSERT_NE(DAMadd(&m_lists.list[kDspListLines], &l), nullptr);
        m_view.ops = RecVopTable();
        m_view.wViewMode = kVwViewDraft;
        m_view.lVisibleHeight = 10000;   // the whole line is in view
        g_dsp.pView = &m_view;
        g_dsp.pDspLists = &m_lists;
    }
    void TearDown() override
    {
        // The global pointers go before the lists are emptied, so the base fixture's teardown
        // cannot reach them through g_dsp.
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        for (DAMLIST& l : m_lists.list)
            DAMreset(&l);
        RecVopReset();
        Selection::TearDown();
    }
    // The character cells (0 to 15) inverted an odd number of times so far.
    static std::vector<int> Highlighted()
    {
        std::map<int, int> counts;
        for (const std::string& s : RecVopLogOf({"InvertRect"})) {
            int x = 0, y = 0, w = 0, h = 0;
            // A log entry that does not yield four numbers is left out and adds nothing to the
            // counts.
            if (std::sscanf(s.c_str(), "InvertRect(%d, %d, %d, %d", &x, &y, &w, &h) != 4)
                continue;
            // Both edges round down and the right one is excluded: x 360 with width 360 gives
            // cells 3, 4 and 5. A rectangle that crosses no cell border counts for none.
            for (int c = x / 120; c < (x + w) / 120; ++c)
                ++counts[c];
        }
        std::vector<int> v;
        for (const auto& [c, n] : counts)
            if (n % 2 == 1)
                v.push_back(c);
        return v;
    }
    DSPLISTS m_lists{};
    VIEWSTATE m_view{};
};

// Selecting the whole document inverts it once, from the top to the insertion point at its end:
// a second inversion of the range would take it off the screen while it stays selected.
TEST_F(SelectionHighlight, TheWholeDocumentIsInvertedOnce)
{
    Text({Ch("abcdefghij")}, 3);
    ASSERT_EQ(Send(0x0003, {128}), 0);
    ASSERT_EQ(g_eng.doc.wSelection, 0x0080);
    EXPECT_EQ(Highlighted(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Send(0x0005, {}), 0);
    EXPECT_EQ(Highlighted(), std::vector<int>{}) << "ending it gives the paper back";
}

TEST_F(SelectionHighlight, EveryChangeInvertsOnlyWhatChangedAndTheEndTakesItAllOff)
{
    Text({Ch("abcdefghij")}, 3);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    EXPECT_EQ(Highlighted(), std::vector<int>{});
    // The cells follow from inverting just the stretch moved over, even across the anchor at 3.
    // From 8 to 1 that stretch is cells 1 to 7: 3 to 7 go back to normal, and 1 and 2 become
    // highlighted.
    struct STEP {
        DWORD dwTo;
        std::vector<int> cells;
    } steps[] = {
        {6, {3, 4, 5}},
        {8, {3, 4, 5, 6, 7}},
        {1, {1, 2}},
        {4, {3}},
    };
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.dwTo);
        // This does not empty the view's log, which has to run on: Highlighted needs the count of
        // inversions since the test began.
        EngSeamCallsClear();
        MoveTo(s.dwTo);
        EdtRefreshCursor();
        EXPECT_EQ(Highlighted(), s.cells);
    }
    // The highlight control takes it off (1) and, switched off, draws nothing more.
    CQMToken off(kCmdHighlightControl);
    (void)off.SetParamCount(1);
    (void)off.SetParamInteger(0, 1);
    EXPECT_EQ(EdtHighlightControl(&off), 0);
    EXPECT_EQ(Highlighted(), std::vector<int>{});
    MoveTo(7);
    EdtRefreshCursor();
    // The selection has grown while the highlight was off; asking for off again must not invert
    // anything, as that would draw it.
    EXPECT_EQ(EdtHighlightControl(&off), 0);
    EXPECT_EQ(Highlighted(), std::vector<int>{}) << "off: nothing drawn";
    // A token without a parameter switches the highlight on, and the range drawn is the present
    // one, 3 to 7, including the move made while it was off.
    CQMToken on(kCmdHighlightControl);
    EXPECT_EQ(EdtHighlightControl(&on), 0);
    EXPECT_EQ(Highlighted(), (std::vector<int>{3, 4, 5, 6}));
    // While a command holds updates only a whole redraw is asked for.
    g_eng.cRefreshHold = 1;
    // Starting from 0x0081 shows which bits change: 0x0004 is added, 0x0001 is taken out and
    // 0x0080 stays, which gives 0x0084.
    g_eng.redraw.flags = 0x0081;
    const size_t cLogged = RecVopLog().size();
    EdtHighlightRange(0, 0, 600, 0, 0, kEdtHighlightWhole);
    EXPECT_EQ(g_eng.redraw.flags, 0x0084);
    EXPECT_EQ(RecVopLog().size(), cLogged);
    g_eng.cRefreshHold = 0;
    // Ending the selection inverts it away.
    EXPECT_EQ(Send(0x0005, {}), 0);
    EXPECT_EQ(Highlighted(), std::vector<int>{});
}

}  // namespace

namespace {

TEST_F(Selection, ACharacterSelectionBecomesAWordSelectionOutsideItsAnchorsWordAndBack)
{
    Text({Ch("abc def")}, 1);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(2);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar) << "inside the anchor's word";
    ExtendTo(5);
    EXPECT_EQ(g_eng.doc.wSelection, kSelWord);
    EXPECT_EQ(AnchorAt(), 0u) << "the anchor's word whole";
    EXPECT_EQ(Cursor(), 7u) << "to the end of the word holding the insertion point";
    // While words are selected the anchor lies at 0, so the place first chosen, 1, has to be
    // remembered apart from it to be restored here.
    ExtendTo(2);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar) << "back in the anchor's word";
    EXPECT_EQ(AnchorAt(), 1u) << "anchored where it first was";
    EXPECT_EQ(Cursor(), 2u);

    // With the option off the selection follows the insertion point code by code.
    ASSERT_EQ(Send(0x0005, {}), 0);
    // Without automatic word selection the same move from 1 to 5 keeps both ends where they were
    // put.
    ASSERT_EQ(Send(0x0378, {0}), 0);
    MoveTo(1);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(5);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar);
    EXPECT_EQ(AnchorAt(), 1u);
    EXPECT_EQ(Cursor(), 5u);
}

// A character selection that stays inside its anchor's word notes the way the insertion point
// moved, and leaves the formatter's line-state byte alone: its bit 0x01 marks a line being
// formatted again, which the line moves and the code interpreter read.
TEST_F(Selection, StayingInTheAnchorsWordNotesTheDirectionOnly)
{
    struct ROW {
        const char* name;
        DWORD dwStart, dwTo;
        BYTE bBack;
    };
    const ROW rows[] = {
        {"backwards", 3, 2, 1},
        {"forwards", 1, 2, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Text({Ch("abcdef ghi")}, r.dwStart);
        g_fmt.bLineState = 0;
        // The opposite of the expected value is planted, so a direction that is never written
        // fails the check.
        g_fmt.bWordSelectBack = BYTE(1 - r.bBack);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        ExtendTo(r.dwTo);
        EXPECT_EQ(g_eng.doc.wSelection, kSelChar);
        EXPECT_EQ(g_fmt.bWordSelectBack, r.bBack);
        EXPECT_EQ(g_fmt.bLineState & kFmtLineStretch, 0);
        ASSERT_EQ(Send(0x0005, {}), 0);
    }
}

TEST_F(Selection, UnitSelectionsSnapTheirMovingEnd)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        DWORD dwStart;
        LONG lMode;
        // dwMove is where the cursor is put and dwWant where it is after snapping. From "ghi" back
        // to 5, inside "def", it goes on to that word's start at 4; in the sentence row a move to
        // 6 goes on to 11, past the full stop and its space.
        DWORD dwMove;
        DWORD dwWant;
    } rows[] = {
        {"a word selection extended backwards ends at a word's start", {Ch("abc def ghi")}, 9, 2, 5, 4},
        {"a sentence selection forwards ends past the sentence", {Ch("Ab. Cd ef. Gh")}, 1, 4, 6, 11},
        {"a paragraph selection forwards ends at the paragraph's end", {Ch("ab"), B(0xCC), Ch("cd ef"), B(0xCC)}, 1, 8, 5, 8},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Text(row.parts, row.dwStart);
        g_eng.doc.wSelection = 0;
        ASSERT_EQ(Send(0x0003, {row.lMode}), 0);
        ASSERT_EQ(g_eng.doc.wSelection, WORD(row.lMode));
        const int cDepth = g_edt.cAdjust;
        ExtendTo(row.dwMove);
        EXPECT_EQ(Cursor(), row.dwWant);
        EXPECT_EQ(g_edt.cAdjust, cDepth);
        ASSERT_EQ(Send(0x0005, {}), 0);
    }
}

TEST_F(Selection, CharacterAndCellSelectionsChangeIntoEachOtherAtCellBorders)
{
    Text({Ch("abcdefgh")}, 1);
    g_eng.doc.bTableState = kEngTableIn;
    InCell(1, 0, 0);
    // With automatic word selection off, only a change of cell can alter the kind here.
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    // The text holds no table codes, so the cell is set by hand, and before the move, because the
    // refresh compares it with the anchor's cell.
    InCell(2, 1, 0);
    ExtendTo(5);
    EXPECT_EQ(g_eng.doc.wSelection, kSelCell) << "another cell of the table";
    EXPECT_EQ(g_eng.doc.nHighlightCellColumn, 1);
    // This cell selection arose from crossing a border, so returning to the anchor's cell undoes
    // it. One asked for by command, as below, must stay.
    InCell(1, 0, 0);
    ExtendTo(2);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar) << "back in the anchor's cell";
    ASSERT_EQ(Send(0x0005, {}), 0);

    // A cell selection made by TableSelectOn stays one in the anchor's cell.
    ASSERT_EQ(Send(0x02F8, {4}), 0);
    ExtendTo(3);
    EXPECT_EQ(g_eng.doc.wSelection, kSelCell);
    ASSERT_EQ(Send(0x0005, {}), 0);

    // A rectangle does not follow the insertion point into another cell.
    MoveTo(2);
    ASSERT_EQ(Send(0x0003, {32}), 0);
    EdtRefreshCursor();
    InCell(3, 2, 0);
    ExtendTo(6);
    EXPECT_EQ(Cursor(), 2u) << "the move is not taken";
    g_eng.doc.bTableState = 0;
}

}  // namespace

namespace {

TEST_F(Selection, BlockCommandsTurnTheRunningSelectionIntoARectangleOrTabularColumns)
{
    Text({Ch("abcdefgh")}, 6);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    // The selection is made backwards, from 6 to 2, so that the block command has ends to put in
    // order.
    MoveTo(2);
    EdtRefreshCursor();
    // Cleared so that a redraw bit seen afterwards was set by the block command.
    g_eng.redraw.flags = 0;
    EXPECT_EQ(Send(0x0008, {}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelRectangle);
    EXPECT_EQ(AnchorAt(), 2u) << "the anchor becomes the first end";
    EXPECT_EQ(InsertAt(), 6u);
    EXPECT_EQ(g_eng.redraw.flags & 0x0004, 0x0004) << "the block is drawn by a whole redraw";
    LONG xAnchor = 0;
    LONG xCursor = 0;
    EdtBlockPositions(&xAnchor, &xCursor);
    EXPECT_LT(xAnchor, xCursor) << "the anchor holds the left column";
    EXPECT_EQ(xCursor, FmtCursorX()) << "the insertion point's column is where the cursor stands";
    MoveTo(6);
    // This exchange leaves the insertion point at 2 and the anchor at 6, the reverse of the order
    // the block command gave.
    EdtExchangeAnchor(2, 0);
    ASSERT_EQ(InsertAt(), 2u);
    MoveTo(6);
    EdtGotoSelectionStart();
    EXPECT_EQ(Cursor(), 2u) << "with the ends exchanged the start is the insertion point";
    MoveTo(6);

    // Tabular columns: the columns around the two ends run from the last tab stop at or
    // before the left end to the first stop after the right end.
    EdtBlockPositions(&xAnchor, &xCursor);
    // With the ends exchanged, the anchor need not hold the left position any more, so the two are
    // sorted.
    const LONG xLeft = std::min(xAnchor, xCursor);
    const LONG xRight = std::max(xAnchor, xCursor);
    // The ends must lie apart, so that the stop halfway falls between them, where it may not be
    // chosen.
    ASSERT_LT(xLeft + 1, xRight);
    const std::array<SHORT, 40> tabsWere = g_fmt.tabStops;
    // The value -1 marks an empty slot, so just the five stops below count. With ends at 240 and
    // 720, for example, they are 210, 230, 480, 820 and 850, and the column runs from 230 to 820.
    g_fmt.tabStops.fill(-1);
    // The stop after the right end lies nearer the next character's end than its start, so that
    // the column, ending at the place nearest the stop, takes that character in.
    const SHORT asStops[] = {SHORT(xLeft - 30), SHORT(xLeft - 10), SHORT((xLeft + xRight) / 2), SHORT(xRight + 100),
                             SHORT(xRight + 130)};
    std::copy(std::begin(asStops), std::end(asStops), g_fmt.tabStops.begin());
    const WORD wLimitsWere[2] = {g_fmt.wLimitLeft, g_fmt.wLimitRight};
    // The line's limits lie outside the chosen stops and do not show in this part; they become the
    // column once there are no tab stops.
    g_fmt.wLimitLeft = 120;
    g_fmt.wLimitRight = 9000;
    EXPECT_EQ(Send(0x000A, {}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelTabular);
    EXPECT_EQ(g_eng.doc.xTabularLeft, xLeft - 10);
    EXPECT_EQ(g_eng.doc.xTabularRight, xRight + 100);
    EXPECT_EQ(Cursor(), 6u) << "the insertion point stays";
    // The clip's row runs between the limits, not between the ends.
    const std::vector<std::pair<DWORD, DWORD>> rows = EdtRectangleLines();
    // The expected offsets are found by sending the cursor to both limits, so it has to be put
    // back to 6 and refreshed afterwards.
    FmtGotoXInLine(xLeft - 10);
    const DWORD dwColumnStart = Cursor();
    FmtGotoXInLine(xRight + 100);
    const DWORD dwColumnEnd = Cursor();
    MoveTo(6);
    EdtRefreshCursor();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], std::make_pair(dwColumnStart, dwColumnEnd));
    EXPECT_GT(dwColumnEnd, 6u) << "the column reaches the stop after the right end";
    // Zeroed so that a second tabular command would be noticed if it worked the limits out again.
    g_eng.doc.xTabularLeft = 0;
    EXPECT_EQ(Send(0x000A, {}), 0);
    EXPECT_EQ(g_eng.doc.xTabularLeft, 0) << "nothing while a tabular selection is on";

    // Without tab stops the columns are the line's limits.
    ASSERT_EQ(Send(0x0005, {}), 0);
    g_fmt.tabStops.fill(-1);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    MoveTo(2);
    EdtRefreshCursor();
    EXPECT_EQ(Send(0x000A, {}), 0);
    EXPECT_EQ(g_eng.doc.xTabularLeft, 120);
    EXPECT_EQ(g_eng.doc.xTabularRight, 9000);
    // Limits and tab stops belong to the global formatter state, so the saved values go back
    // before the test ends.
    g_fmt.wLimitLeft = wLimitsWere[0];
    g_fmt.wLimitRight = wLimitsWere[1];
    g_fmt.tabStops = tabsWere;
}

TEST_F(Selection, TheSelectionCommandRoutineEndsTheOldSelectionAndSendsTheToken)
{
    Text({Ch("abc def")}, 5);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    EngSeamCallsClear();
    // The second argument picks the set of modes: with 0, mode 2 is words; with 1, mode 5 is the
    // whole table.
    CmdSelectOn(2, 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelWord);
    g_eng.doc.bTableState = kEngTableIn;
    CmdSelectOnQuiet(5, 1);
    EXPECT_EQ(g_eng.doc.wSelection, kSelTable) << "the table form, without ending the word selection first";
    EXPECT_EQ(g_eng.cRefreshHold, 0) << "the display hold is given back";
    g_eng.doc.bTableState = 0;
}

}  // namespace

namespace {

TEST_F(SelectionHighlight, TheCursorBandReachesAnAnchorOnItsLineAndIsCutToTheView)
{
    Text({Ch("abcdefgh")}, 5);
    g_fmt.wColRight = 5000;
    m_view.scaleH.wDen = 10;   // a pixel is 10 units: the margin is 5
    struct ROW {
        const char* name;
        LONG lAnchor;          // the anchor's offset; -1 no selection
        LONG lVisible;
        // The insertion point at 5 has x 600, so the bare band runs from 595 to 605. An anchor at
        // 2 has x 240 and gives 235 to 605, width 370. Cut to 100 units, a band keeps the
        // insertion point's side: 595 to 695, or 505 to 605.
        LONG lLeft, lWidth;
    } rows[] = {
        {"no selection: the caret less and plus the margin", -1, 0, 595, 10},
        {"an anchor to the left widens the left end", 2, 0, 235, 370},
        {"an anchor to the right widens the right end", 7, 0, 595, 250},
        {"a band wider than the view keeps the insertion point's end", 7, 100, 595, 100},
        {"the same on the left", 2, 100, 505, 100},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A visible width of 0 leaves the band uncut.
        m_view.lVisibleWidth = row.lVisible;
        if (row.lAnchor >= 0) {
            MoveTo(DWORD(row.lAnchor));
            // A rectangle anchors exactly at the insertion point, so the anchor's x is its offset
            // times 120.
            ASSERT_EQ(Send(0x0003, {32}), 0);
            MoveTo(5);
            EdtRefreshCursor();
        }
        LONG lLeft = 0;
        LONG lWidth = 0;
        EdtCursorBand(&lLeft, &lWidth);
        EXPECT_EQ(lLeft, row.lLeft);
        EXPECT_EQ(lWidth, row.lWidth);
        // This also answers 0 in the first row, where no selection is on.
        ASSERT_EQ(Send(0x0005, {}), 0);
    }
}

}  // namespace

namespace {

TEST_F(Selection, TheWordDirectionComesFromTheCharactersBesideTheInsertionPoint)
{
    struct ROW {
        const char* name;
        DWORD dwCursor;
        // The answer adds 1 for a word character after the insertion point and 2 for one before
        // it. In "abc def . g" offset 5 has "d" and "e" beside it, giving 3, while offset 9 lies
        // between the full stop and a space.
        int nDirection;
    } rows[] = {
        {"word characters on both sides", 5, 3},
        {"only after", 4, 1},
        {"only before", 3, 2},
        {"neither", 9, 0},
    };
    // No language driver: the character-pair query decides, with the classes a test gives.
    UseProofwell(false);
    g_lngHooks.pfnCharPair = TestSentenceClasses;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Text({Ch("abc def . g")}, row.dwCursor);
        EXPECT_EQ(EdtWordSelectDirection(), row.nDirection);
    }
    // The hook is global, so it is taken out again before the language driver comes back.
    g_lngHooks.pfnCharPair = nullptr;
    UseProofwell(true);
    EXPECT_EQ(EdtWordSelectDirection(), 0) << "a language driver serves the language";
}

}  // namespace

namespace {

// Rebuild callback for EdtRebaseSelection. It returns the block's new origin and checks, while it
// runs, that the selection is switched off.
SHORT RebuildAt200()
{
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "no selection while the block is rebuilt";
    return 200;
}

TEST_F(SelectionHighlight, ARebuiltBlockMovesTheSelectionByItsNewOriginAndDrawsItAgain)
{
    Text({Ch("abcdefgh")}, 1);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    MoveTo(3);
    EdtRefreshCursor();
    CQMToken off(kCmdHighlightControl);
    (void)off.SetParamCount(1);
    (void)off.SetParamInteger(0, 1);
    (void)EdtHighlightControl(&off);   // the rebuild draws the block without the highlight
    // Written directly, since the control command would draw the selection at its old place. The
    // screen is thus without a highlight, as after a rebuild, and one inversion must bring it
    // back.
    g_eng.doc.fHighlightOff = 0;
    // The shift is the new origin less the old, 200 - 0, and applies to both ends: the anchor's x
    // goes from 120 to 320 and the insertion point's from 360 to 560.
    EdtRebaseSelection(/*xOldOrigin=*/0, RebuildAt200);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar);
    EXPECT_EQ(g_eng.doc.selAnchor.x, 120 + 200);
    EXPECT_EQ(g_eng.doc.xHighlight, 360 + 200);
    // Rounded down, 320 / 120 is 2 and 560 / 120 is 4, so cells 2 and 3 count.
    EXPECT_EQ(Highlighted(), (std::vector<int>{2, 3})) << "x 320 to 560, drawn once";
}

}  // namespace

namespace {

// The sort commands' paragraph edges: a hard return at each end of the selection that does not
// begin a paragraph, the selection's ends after them.
TEST_F(Selection, TheSelectionsEndsAreMadeParagraphEdges)
{
    struct ROW {
        const char* name;
        bool fAround;
        DWORD dwAnchor, dwEnd;   // offsets in "abc" CC "defgh"
        BYTES text;              // the text afterwards
        int cInserted;
        // A return inserted before the start pushes it on by one: a start at 5, inside "defgh",
        // ends at 6. A start at 4 follows the existing return and at 0 begins the text, so neither
        // needs one nor moves.
        DWORD dwFirstAfter;      // where the selection's start lies afterwards
    } rows[] = {
        {"start inside a paragraph", false, 5, 7, Txt({Ch("abc"), B(0xCC), Ch("d"), B(0xCC), Ch("efgh")}), 1, 6},
        {"start at a paragraph's start", false, 4, 7, Txt({Ch("abc"), B(0xCC), Ch("defgh")}), 0, 4},
        {"both ends", true, 1, 6, Txt({Ch("a"), B(0xCC), Ch("bc"), B(0xCC), Ch("de"), B(0xCC), Ch("fgh")}), 2, 2},
        {"the end before the start", true, 6, 1, Txt({Ch("a"), B(0xCC), Ch("bc"), B(0xCC), Ch("de"), B(0xCC), Ch("fgh")}), 2, 2},
        {"the top of the text begins a paragraph", true, 0, 2, Txt({Ch("ab"), B(0xCC), Ch("c"), B(0xCC), Ch("defgh")}), 1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Text({Ch("abc"), B(0xCC), Ch("defgh")}, row.dwAnchor);
        // With automatic word selection on, a move from "abc" into "defgh" would snap the ends to
        // whole words, and the offsets in the rows would not hold.
        ASSERT_EQ(Send(0x0378, {0}), 0);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        MoveTo(row.dwEnd);
        EdtRefreshCursor();
        const int cInserted = row.fAround ? EdtParagraphBreakAroundSelection() : EdtParagraphBreakBeforeSelection();
        EXPECT_EQ(cInserted, row.cInserted);
        EXPECT_EQ(InsTest::Text(), row.text);
        // The smaller offset is taken because in one row the anchor lies after the insertion
        // point.
        EXPECT_EQ(std::min(AnchorAt(), InsertAt()), row.dwFirstAfter);
        EXPECT_EQ(Cursor(), row.dwFirstAfter) << "the insertion point ends at the start";
        ASSERT_EQ(Send(0x0005, {}), 0);
    }
    // Without a selection nothing happens.
    Text({Ch("abc")}, 2);
    EXPECT_EQ(EdtParagraphBreakAroundSelection(), 0);
    EXPECT_EQ(InsTest::Text(), Txt({Ch("abc")}));
}

}  // namespace
