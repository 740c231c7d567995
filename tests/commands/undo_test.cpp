// undo_test.cpp: the undo step table (opening, dropping, the levels, renumbering), the replay
// that toggles the undo codes of a step, Undo and Redo, the kind queries and names, and the two
// settings commands with their registry values.
#include "edittest.h"
#include "settingtest.h"

#include "commands/undo.h"
#include "core/catalogue.h"
#include "core/exec.h"
#include "core/undoback.h"
#include "engine/redrawflags.h"
#include "engine/brackets.h"
#include "format/fmtstate.h"
#include "engine/stepnumbers.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

// Fixture for undo and redo on the global document. The step table aUndoSteps holds cUndoSteps
// entries, oldest first, and the last cRedoSteps of them are the undone ones. The codes in the
// text carry the step number of their entry, so a test that builds its own text must set up
// entries that match. The level count and g_edtUndo are global too, and are put back after a test.
class UndoTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        m_wLevels = g_eng.cUndoLevels;
        // The tests below count on ten levels; the first one opens eleven steps to see the oldest
        // pushed out.
        g_eng.cUndoLevels = 10;
        g_edtUndo = EDTUNDOSTATE{};
    }
    void TearDown() override
    {
        g_eng.cUndoLevels = m_wLevels;
        g_edtUndo = EDTUNDOSTATE{};
        EditTest::TearDown();
    }
    // The step numbers of the table, and U and R.
    static std::vector<WORD> Steps()
    {
        std::vector<WORD> v;
        // Reads the whole table, undone entries included, so undoing a step does not shorten this
        // list; dropping one does.
        for (WORD i = 0; i < g_eng.doc.cUndoSteps; ++i)
            v.push_back(g_eng.doc.aUndoSteps[i].wStep);
        return v;
    }
    // Calls the command function directly with a token of integer parameters in the given order.
    // The executor and its parameter check are not involved.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> params)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return pfn(&tok);
    }
    // Answers the values of a kinds query: first the number of steps, then their kinds from the
    // oldest on, or nothing when the list is empty. Query 0x41CC asks for the steps that can be
    // undone and 0x41CD for those that can be redone.
    static std::vector<LONG> Kinds(WORD wQuery)
    {
        int n = 0;
        TOKENPARAM* p = EdtUndoKindsQuery(wQuery, nullptr, 0, &n);
        std::vector<LONG> v;
        for (int i = 0; i < n; ++i)
            v.push_back(p[i].GetValue());
        // The query hands over an array that the caller has to free, so the values are copied out
        // first.
        EngParamArrayFree(p);
        return v;
    }
    // "a", then the text of three steps: "XY" (step 1), "Z" (step 2), "q" (step 3), then "b";
    // each bracket with the flags of its opening code given (2 present, 0 hidden).
    static BYTES ThreeStepsText(BYTE b1, BYTE b2, BYTE b3)
    {
        // The closing code has the flags of its opening code with bit 0 set: 2 is closed by 3 and
        // 0 by 1. The arguments (2, 0, 2) therefore give "XY" present, "Z" hidden and "q" present.
        return Txt({Ch("a"), Br(b1, 1), Ch("XY"), Br(BYTE(b1 | 1), 1), Br(b2, 2), Ch("Z"), Br(BYTE(b2 | 1), 2),
                    Br(b3, 3), Ch("q"), Br(BYTE(b3 | 1), 3), Ch("b")});
    }
    // Step 1 inserted "XY", step 2 deleted "Z" (kept hidden), step 3 typed "q": all three done,
    // of kinds 0x10 to 0x12.
    void MakeThreeSteps()
    {
        MakeTextWith(ThreeStepsText(2, 0, 2), 0);
        DOCSTATE& d = g_eng.doc;
        d.cUndoSteps = 3;
        // The first field is the step number, the second its bracket count and the last its kind.
        for (WORD i = 0; i < 3; ++i)
            d.aUndoSteps[i] = UNDOSTEP{WORD(i + 1), 1, 0, 0, WORD(0x10 + i)};
        // wSerial is the current step, the last one done; wStepCounter is the last number given
        // out. They agree here because nothing is undone, and undo moves wSerial back while redo
        // brings it forward.
        d.wSerial = 3;
        d.wStepCounter = 3;
    }
    WORD m_wLevels = 10;
};

TEST_F(UndoTest, OpeningStepsKeepsTheLevelsAndANewChangeDropsTheRedoList)
{
    Make({Ch("ab")}, 0);
    // Commands 0x0101 to 0x010B open steps 1 to 11. Step 1 goes when the eleventh arrives, so step
    // 11 ends at index 9 with kind 0x010B.
    for (WORD k = 1; k <= 11; ++k) {
        g_edtUndo.wRunningCommand = WORD(0x0100 + k);
        EdtOpenUndoStep();
    }
    // The eleventh step pushed the first out.
    EXPECT_EQ(Steps(), (std::vector<WORD>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(g_eng.doc.wSerial, 11);
    EXPECT_EQ(g_eng.doc.aUndoSteps[9].wKind, 0x010B) << "the running command is the kind";
    // Two steps undone, then a new change: the redo list goes, the new step follows the counter.
    g_eng.doc.cRedoSteps = 2;
    EdtSetCommandMark(0x013C);
    EdtOpenUndoStep();
    // Steps 10 and 11 were the two undone ones and are gone. Their numbers are not used again: the
    // counter stood at 11, so the new step is 12, and the table is left with nine entries.
    EXPECT_EQ(Steps(), (std::vector<WORD>{2, 3, 4, 5, 6, 7, 8, 9, 12}));
    EXPECT_EQ(EdtRedoStepCount(), 0);
    EXPECT_EQ(g_eng.doc.aUndoSteps[8].wKind, 0x013C) << "the override wins and is used up";
    EXPECT_EQ(g_edtUndo.wKindOverride, 0);
}

TEST_F(UndoTest, PastTheCounterLimitCodesAndEntriesAreRenumbered)
{
    // The codes and the two table entries use the same high numbers, 0xEF00 and 0xEFFF, so the
    // test can see both sides change together.
    Make({Br(2, 0xEF00), Ch("x"), Br(3, 0xEF00), Br(0, 0xEFFF), Ch("y"), Br(1, 0xEFFF)}, 0);
    DOCSTATE& d = g_eng.doc;
    d.cUndoSteps = 2;
    d.aUndoSteps[0] = UNDOSTEP{0xEF00, 1, 0, 0, 1};
    d.aUndoSteps[1] = UNDOSTEP{0xEFFF, 1, 0, 0, 2};
    d.wStepCounter = 0xEFFF;
    EdtOpenUndoStep();
    // The entries are numbered from 1 in table order, 0xEF00 becoming 1 and 0xEFFF becoming 2, and
    // the new step takes 3. The codes in the text must get the same numbers, or a replay would no
    // longer find the brackets of its step.
    EXPECT_EQ(Steps(), (std::vector<WORD>{1, 2, 3}));
    EXPECT_EQ(d.wStepCounter, 3);
    EXPECT_EQ(d.wSerial, 3);
    EXPECT_EQ(Text(), Txt({Br(2, 1), Ch("x"), Br(3, 1), Br(0, 2), Ch("y"), Br(1, 2)}));
}

TEST_F(UndoTest, UndoHidesInsertedTextAndBringsDeletedTextBackAndRedoReverses)
{
    // Step 1 inserted "XY"; step 2 deleted "Z" (kept hidden); a third step typed "q".
    const auto text = ThreeStepsText;
    MakeThreeSteps();
    DOCSTATE& d = g_eng.doc;
    EXPECT_EQ(Kinds(0x41CC), (std::vector<LONG>{3, 0x10, 0x11, 0x12}));
    EXPECT_TRUE(Kinds(0x41CD).empty());

    // Undoing a step turns its brackets over, whichever way they stood: the insertions go from 2
    // to 0 and the deletion from 0 to 2. No bytes are added to or taken from the text.
    EXPECT_EQ(Run(Undo, 0x00F3, {3}), 0);
    EXPECT_EQ(Text(), text(0, 2, 0)) << "the insertions hidden, the deletion back";
    EXPECT_EQ(EdtUndoDoneCount(), 0);
    EXPECT_EQ(EdtRedoStepCount(), 3);
    EXPECT_EQ(d.wSerial, 0) << "after undo of every step the current step is 0";
    // The undone entries stay in the table and have merely changed lists, so the redo query now
    // answers what the undo query answered before.
    EXPECT_EQ(Kinds(0x41CD), (std::vector<LONG>{3, 0x10, 0x11, 0x12}));

    // Redo begins with the oldest undone step: step 1 comes back first, and steps 2 and 3 stay
    // undone.
    EXPECT_EQ(Run(Redo, 0x037A, {1}), 0);
    EXPECT_EQ(Text(), text(2, 2, 0)) << "the first change is back";
    EXPECT_EQ(EdtUndoDoneCount(), 1);
    EXPECT_EQ(EdtRedoStepCount(), 2);
    EXPECT_EQ(d.wSerial, 1);

    // Redo 0 counts as 1; redoing the deletion hides its text again.
    EXPECT_EQ(Run(Redo, 0x037A, {0}), 0);
    EXPECT_EQ(Text(), text(2, 0, 0));
    EXPECT_EQ(d.wSerial, 2);
    // A count above what the list holds does what it can.
    EXPECT_EQ(Run(Redo, 0x037A, {9}), 0);
    EXPECT_EQ(Text(), text(2, 0, 2));
    EXPECT_EQ(EdtRedoStepCount(), 0);
    EXPECT_EQ(Run(Redo, 0x037A, {1}), 0) << "nothing to redo changes nothing";
    EXPECT_EQ(Text(), text(2, 0, 2));
}

TEST_F(UndoTest, APreviewIsTakenBackToTheStepItRecorded)
{
    // Step 1 inserted "XY" before the preview began; the preview then deleted "Z" (step 2) and
    // typed "q" (step 3).
    const auto text = ThreeStepsText;
    MakeThreeSteps();
    DOCSTATE& d = g_eng.doc;
    DOCSTATE* const pOldCur = g_eng.pDocCur;
    // Made the current document for the calls below and put back at the end, since the pointer is
    // shared with other code.
    g_eng.pDocCur = &d;

    // The mark records step 3, which is still the current step, so there is nothing to take back,
    // and the 7 in wState stays as it was.
    EDTUNDOSTEP top{kEdtUndoMarkShown, 3, 7};
    EXPECT_EQ(EngUndoBackTo(&top, FALSE), 0) << "nothing was done since the preview began";
    EXPECT_EQ(top.wState, 7);
    EXPECT_EQ(Text(), text(2, 0, 2));

    EDTUNDOSTEP mark{kEdtUndoMarkShown, 1, 7};
    // The current step is 3 and the mark says 1, so steps 2 and 3 are undone. They go to the redo
    // list like steps undone by the user, and the mark is spent, which is why the second call with
    // it answers 0.
    EXPECT_EQ(EngUndoBackTo(&mark, FALSE), 1);
    EXPECT_EQ(mark.wState, kEdtUndoStepSpent);
    EXPECT_EQ(Text(), text(2, 2, 0)) << "the deletion back, the typing hidden, step 1 kept";
    EXPECT_EQ(EdtUndoDoneCount(), 1);
    EXPECT_EQ(EdtRedoStepCount(), 2);
    EXPECT_EQ(d.wSerial, 1);
    EXPECT_EQ(EngUndoBackTo(&mark, FALSE), 0) << "taken back once only";
    g_eng.pDocCur = pOldCur;
}

TEST_F(UndoTest, TheUndoneStepsPacketsAreHiddenAndComeBack)
{
    Packet(5);
    // A code that uses packet 5 stands inside the bracket of step 1, so hiding the bracket has to
    // hide this use of the packet as well.
    MakeTextWith(Txt({Br(2, 1), VI(0x0CD4, {5}), Br(3, 1)}), 0);
    g_eng.doc.cUndoSteps = 1;
    g_eng.doc.aUndoSteps[0] = UNDOSTEP{1, 1, 0, 0, 0};
    g_eng.doc.wStepCounter = 1;
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 5), 0);
    // FALSE replays the step as undo and TRUE as redo. The text has one bracket, and the answer 2
    // matches its opening and closing code.
    EXPECT_EQ(EdtReplayUndoSteps(1, 1, FALSE), 2u);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 5), 1) << "the packet's use is hidden with its code";
    EXPECT_EQ(EdtReplayUndoSteps(1, 1, TRUE), 2u);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, 5), 0);
    // Hidden uses are counted on their own: the total is still 1 after both replays, so the packet
    // was not released while its code was hidden.
    EXPECT_EQ(getPrefixCount(m_pArea, 5), 1);
}

TEST_F(UndoTest, ADefinitionChangeOfTheReplayedStepTradesItsPackets)
{
    // Packets 5 and 6 are a definition before and after its change in step 1; 7 and 8 were
    // changed by a code outside every replayed bracket.
    const auto first = [&](DWORD dwId) {
        BYTE b = 0;
        EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, &b, 1), 1);
        return char(b);
    };
    Packet(5, 'a');
    Packet(6, 'b');
    Packet(7, 'c');
    Packet(8, 'd');
    MakeTextWith(Txt({VI(kCodeWordSkip54, {7, 8}, {}, 0x80), Br(2, 1), VI(kCodeWordSkip54, {5, 6}, {}, 0x80),
                      Ch("x"), Br(3, 1)}),
                 0);
    g_eng.doc.cUndoSteps = 1;
    g_eng.doc.aUndoSteps[0] = UNDOSTEP{1, 1, 0, 0, 0};
    g_eng.doc.wStepCounter = 1;
    // The code inside the bracket names packets 5 and 6, whose contents change places: "a" and "b"
    // become "b" and "a". Packets 7 and 8 are named by a code before the bracket and keep "c" and
    // "d". Trading a second time restores the start, so redo needs no data of its own.
    EXPECT_EQ(EdtReplayUndoSteps(1, 1, FALSE), 2u);
    EXPECT_EQ(std::string({first(5), first(6), first(7), first(8)}), "bacd") << "undo brings the old one back";
    EXPECT_EQ(EdtReplayUndoSteps(1, 1, TRUE), 2u);
    EXPECT_EQ(std::string({first(5), first(6), first(7), first(8)}), "abcd") << "redo the changed one";
}

TEST_F(UndoTest, WritingToolsCodesInsideTheReplayedStepGiveWayToAStretchToExamine)
{
    // These three fields are saved here and written back at the end, because the fixture does not
    // restore them.
    const BYTE bActive = g_eng.bToolsActive;
    const WORD wSerial = g_eng.wToolsSerial;
    const BYTE fPending = g_eng.fToolsPending;
    g_eng.bToolsActive = 0x03;
    g_eng.wToolsSerial = 7;
    // Builds a writing tools code from its kind, the serial written twice with the low byte first,
    // and a value. The defaults, serial 7 and value 0x03, equal the state set just above, so
    // tools(2) is a code as the replay should write it now, while serial 4 with value 1 marks one
    // that was there before.
    const auto tools = [](BYTE bKind, WORD wSerialOf = 7, BYTE bValue = 0x03) {
        return V(0xD4, 0x5F, 0, {bKind, BYTE(wSerialOf), BYTE(wSerialOf >> 8), BYTE(wSerialOf), BYTE(wSerialOf >> 8), bValue});
    };
    // Kinds 2 and 3 open and close a stretch to examine. In the first row the state code between
    // "a" and "b" is replaced by an empty stretch at the same place. In the last row the pending
    // pair, kinds 5 and 4 around "w", becomes 2 and 3, although it stands outside the replayed
    // bracket.
    const struct ROW {
        const char* pszName;
        BYTES text;
        BYTE fPendingNow;
        BYTES after;
    } rows[] = {
        {"a state code inside the bracket", Txt({Br(2, 1), Ch("a"), tools(0, 4, 1), Ch("b"), Br(3, 1), Ch("c")}), 0,
         Txt({Br(0, 1), Ch("a"), tools(2), tools(3), Ch("b"), Br(1, 1), Ch("c")})},
        {"two go, one stretch where the first stood",
         Txt({Br(2, 1), tools(2, 4, 1), Ch("a"), tools(3, 4, 1), Br(3, 1)}), 0,
         Txt({Br(0, 1), tools(2), tools(3), Ch("a"), Br(1, 1)})},
        {"a state code outside stays", Txt({Ch("c"), tools(0, 4, 1), Br(2, 1), Ch("a"), Br(3, 1)}), 0,
         Txt({Ch("c"), tools(0, 4, 1), Br(0, 1), Ch("a"), Br(1, 1)})},
        {"a pending pair is closed first",
         Txt({tools(5, 4, 1), Ch("w"), tools(4, 4, 1), Br(2, 1), Ch("a"), Br(3, 1)}), 1,
         Txt({tools(2), Ch("w"), tools(3), Br(0, 1), Ch("a"), Br(1, 1)})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        MakeTextWith(row.text, DWORD(row.text.size()));
        // Set after the text is built and checked to be 0 after the replay in all rows, whether or
        // not a pair was pending.
        g_eng.fToolsPending = row.fPendingNow;
        g_eng.doc.cUndoSteps = 1;
        g_eng.doc.aUndoSteps[0] = UNDOSTEP{1, 1, 0, 0, 0};
        g_eng.doc.wStepCounter = 1;
        EXPECT_EQ(EdtReplayUndoSteps(1, 1, FALSE), 2u);
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(g_eng.fToolsPending, 0);
    }
    g_eng.bToolsActive = bActive;
    g_eng.wToolsSerial = wSerial;
    g_eng.fToolsPending = fPending;
}

TEST_F(UndoTest, AnEmptyPairAtTheCursorGoesWithItsCount)
{
    // A pair goes when both codes belong to the same step and are both hidden or both present.
    // Br(0, 4) with Br(1, 5) differs in the step and Br(0, 4) with Br(3, 4) in the kind, so these
    // two stay with their count of 2.
    const struct ROW {
        const char* pszName;
        BYTES text;
        BYTES after;
        WORD cLeft;   // the step's bracket count after; 0: the entry is dropped
    } rows[] = {
        {"hidden pair", Txt({Ch("a"), Br(0, 4), Br(1, 4), Ch("b")}), Ch("ab"), 1},
        {"present pair", Txt({Ch("a"), Br(2, 4), Br(3, 4), Ch("b")}), Ch("ab"), 1},
        {"two steps", Txt({Ch("a"), Br(0, 4), Br(1, 5), Ch("b")}), Txt({Ch("a"), Br(0, 4), Br(1, 5), Ch("b")}), 2},
        {"mixed kinds", Txt({Ch("a"), Br(0, 4), Br(3, 4), Ch("b")}), Txt({Ch("a"), Br(0, 4), Br(3, 4), Ch("b")}), 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Offset 6 is behind "a" and the opening code, so the cursor stands between the two codes
        // of the pair.
        MakeTextWith(row.text, 6);
        g_eng.doc.cUndoSteps = 2;
        // Step 4 starts with two brackets. Removing one pair lowers the count to 1, and the entry
        // stays because another bracket is still counted.
        g_eng.doc.aUndoSteps[0] = UNDOSTEP{4, 2, 1, 0, 0};
        g_eng.doc.aUndoSteps[1] = UNDOSTEP{5, 1, 0, 0, 0};
        EdtDropEmptyUndoPair();
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(g_eng.doc.aUndoSteps[0].cBrackets, row.cLeft);
    }
}

TEST_F(UndoTest, LevelsCommandClampsAndDropsTheOldestEntries)
{
    Make({Ch("ab")}, 0);
    for (int k = 0; k < 6; ++k)
        EdtOpenUndoStep();
    // The rows build on each other: 4 leaves steps 3 to 6, then 1 leaves step 6 alone, and 300
    // cannot bring the dropped ones back. A value above 300 is ignored here, while SetUndoLevels,
    // tested further down, takes it as 300.
    const struct ROW {
        const char* pszName;
        LONG lValue;
        WORD wLevels;
        std::vector<WORD> steps;
    } rows[] = {
        {"above 300 is ignored", 301, 10, {1, 2, 3, 4, 5, 6}},
        {"4 drops the two oldest", 4, 4, {3, 4, 5, 6}},
        {"0 counts as 1", 0, 1, {6}},
        {"300 is taken", 300, 300, {6}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(Run(EdtSetUndoLevelsCommand, kCmdUndoLevels, {row.lValue}), 0);
        EXPECT_EQ(g_eng.cUndoLevels, row.wLevels);
        EXPECT_EQ(Steps(), row.steps);
    }
}

TEST_F(UndoTest, ClearForgetsEveryStep)
{
    Make({Ch("ab")}, 0);
    EdtOpenUndoStep();
    EdtOpenUndoStep();
    // One of the two steps is marked undone, so the test shows that clearing takes the redo list
    // as well as the undo list.
    g_eng.doc.cRedoSteps = 1;
    EXPECT_EQ(Run(ClearUndoLevels, 0x0388, {}), 0);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(EdtRedoStepCount(), 0);
    EXPECT_EQ(g_eng.doc.wSerial, 0);
    EXPECT_EQ(g_eng.doc.wStepCounter, 0);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the formatter takes the codes out";
}

// A dropped step's codes leave the text at the command's end wherever they stand in a long
// document (many blocks, read in pieces through the text window), with a variable-length code
// among them: the text a present bracket held stays, a hidden run goes with its text, the codes
// of a step still in the table stay, and the cursor keeps its place among what stays.
TEST_F(UndoTest, ADroppedStepsCodesLeaveALongTextAndTheCursorKeepsItsPlace)
{
    BYTES text, expected;
    // The cursor is tracked in both texts: its offset in the text as built, and where it must be
    // once the dropped codes in front of it are gone.
    DWORD dwCursor = 0, dwExpectedCursor = 0;
    const BYTES words = Ch("plain words between the codes of a long text. ");
    for (int i = 0; i < 120; ++i) {
        // By piece 70 there have been all three kinds of piece in front of the cursor, so its
        // offset must shrink by the removed brackets and hidden runs and by nothing else.
        if (i == 70) {
            dwCursor = DWORD(text.size());
            dwExpectedCursor = DWORD(expected.size());
        }
        const BYTES pieceKept = Txt({words, words, W(0x0CD4, 0, {1, 2, 3}), words});
        BYTES pieceIn, pieceOut;
        switch (i % 3) {
        case 0:   // step 1, dropped, inserted "new": its brackets go, the text stays
            pieceIn = Txt({Br(2, 1), Ch("new"), Br(3, 1)});
            pieceOut = Ch("new");
            break;
        case 1:   // step 1 deleted "old", kept hidden: all of it goes
            pieceIn = Txt({Br(0, 1), Ch("old"), Br(1, 1)});
            break;
        default:   // step 2, still in the table: it stays as it is
            pieceIn = Txt({Br(2, 2), Ch("kept"), Br(3, 2)});
            pieceOut = pieceIn;
            break;
        }
        text = Txt({text, pieceKept, pieceIn});
        expected = Txt({expected, pieceKept, pieceOut});
    }
    // The words alone give 3 x 46 x 120 = 16560 bytes against a window of 16384. A shorter text
    // would fit the window and leave the reading in pieces untested.
    ASSERT_GT(text.size(), 8u * 2048) << "the text is longer than its window";
    MakeTextWith(text, dwCursor);
    DOCSTATE& d = g_eng.doc;
    d.cUndoSteps = 1;
    // Step 2 alone is in the table, with its 120 / 3 = 40 brackets. Step 1 has no entry, and that
    // is what marks its codes for removal.
    d.aUndoSteps[0] = UNDOSTEP{2, 40, 0, 0, 0x10};
    d.wSerial = 2;
    d.wStepCounter = 2;
    d.bFmtFlags = 0;
    // Asks for the removal, which waits for the end of the command; EdtUndoCommandEnd does the
    // work and lowers the flag.
    g_edtUndo.fPurgePending = 1;
    EdtUndoCommandEnd(0);
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(EngTextCursorOffset(), dwExpectedCursor);
    EXPECT_NE(d.bFmtFlags & kEngFmtReformat, 0) << "the formatter lays the changed lines out again";
    EXPECT_EQ(g_edtUndo.fPurgePending, 0);
}

TEST_F(UndoTest, TheTableIsSavedInPacket119AndLoadedBack)
{
    Make({Ch("ab")}, 0);
    DOCSTATE& d = g_eng.doc;
    d.bDocFlags = kEngDocFlagCreated;
    g_eng.bUndoOptions = 0;
    // An empty table gives a packet of its two counts.
    ASSERT_EQ(EdtSaveUndoTable(), 0);
    // Finds the step table's packet by its type and answers its number, or 0 when there is none.
    // The search starts at 1, and the count asked for packet 0 serves as the upper bound.
    const auto packet = [&]() {
        const LONG lBound = getPrefixCount(m_pArea, 0);
        for (LONG id = 1; id < lBound; ++id) {
            if (getPrefixType(m_pArea, DWORD(id)) == kPfxTypeStepTable)
                return DWORD(id);
        }
        return DWORD(0);
    };
    ASSERT_NE(packet(), 0u);
    EXPECT_EQ(getPrefixSize(m_pArea, packet()), 4);
    d.cUndoSteps = 3;
    d.cRedoSteps = 1;
    d.aUndoSteps[0] = UNDOSTEP{4, 1, 1, 0, 0x0001};
    d.aUndoSteps[1] = UNDOSTEP{5, 2, 0, 0, 0x0044};
    d.aUndoSteps[2] = UNDOSTEP{7, 1, 0, 0, 0x013C};
    ASSERT_EQ(EdtSaveUndoTable(), 0);
    const DWORD dwId = packet();
    // Two counts of two bytes each, then three entries of six bytes: 4 + 18 = 22.
    ASSERT_EQ(getPrefixSize(m_pArea, dwId), 4 + 6 * 3);
    BYTES data(22);
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, data.data(), 22), 22);
    // All values are WORDs, low byte first. The counts are 2 steps done and 1 undone; each entry
    // is its number, bracket count and kind, so the last one reads 7, 1, 0x013C.
    EXPECT_EQ(data, (BYTES{2, 0, 1, 0, 4, 0, 1, 0, 1, 0, 5, 0, 2, 0, 0x44, 0, 7, 0, 1, 0, 0x3C, 0x01}));
    // Loaded into an empty table: the lists, the current step and the counter come back.
    d.cUndoSteps = d.cRedoSteps = d.wSerial = d.wStepCounter = 0;
    ASSERT_EQ(EngLoadPacket119(m_pArea, dwId), kEngStepsLoaded);
    EXPECT_EQ(Steps(), (std::vector<WORD>{4, 5, 7}));
    EXPECT_EQ(EdtUndoDoneCount(), 2);
    EXPECT_EQ(EdtRedoStepCount(), 1);
    // The packet holds neither the current step nor the counter, so both come from the entries:
    // the last done step is 5, and the highest number, 7, belongs to the undone one. A counter of
    // 5 would give out 7 a second time.
    EXPECT_EQ(d.wSerial, 5);
    EXPECT_EQ(d.wStepCounter, 7);
    EXPECT_EQ(d.aUndoSteps[2].wKind, 0x013C);
    // A packet one byte off its counts is damaged and leaves the table.
    ASSERT_EQ(setPrefixSize(m_pArea, dwId, 23), 0);
    // The counts ask for 22 bytes and the packet now has 23. It is refused as a whole, and the
    // entries loaded before stay in place.
    EXPECT_EQ(EngLoadPacket119(m_pArea, dwId), kEngStepsDamaged);
    EXPECT_EQ(Steps(), (std::vector<WORD>{4, 5, 7}));
    // With saving off the table is cleared first.
    g_eng.bUndoOptions = kEngUndoNotInDocument;
    ASSERT_EQ(EdtSaveUndoTable(), 0);
    g_eng.bUndoOptions = 0;
    EXPECT_TRUE(Steps().empty());
    // The packet found earlier now holds just the two counts, so no old entries remain in it.
    EXPECT_EQ(getPrefixSize(m_pArea, dwId), 4);
}

TEST_F(UndoTest, KindNamesMapToTheirCommands)
{
    const struct ROW {
        WORD wKind;
        const char* pszCommand;   // null: the number itself
        WORD wNumber;
    } rows[] = {
        {0x0001, "KeyType", 0}, {0x0045, "DeleteCharPrevious", 0}, {0x01EB, "CommentCreate", 0},
        {0x013C, nullptr, 0x8338}, {0x858C, "Omniguide", 0}, {0x0123, nullptr, 0x0123},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wKind);
        // Holds the expected number for rows without a name and is overwritten by the lookup for
        // the others. The row 0x0123 expects its own number back, while 0x013C has a number of its
        // own, 0x8338.
        WORD w = row.wNumber;
        if (row.pszCommand != nullptr) {
            ASSERT_TRUE(TokNameToNumber(row.pszCommand, &w));
        }
        EXPECT_EQ(EdtUndoKindName(row.wKind), w);
    }
}

TEST_F(UndoTest, RedrawForCodeByTheRulesInOrder)
{
    Make({Ch("ab")}, 1);
    // The outcome a row expects: flags unchanged, the whole window, a range, or the line. The flag
    // checks for each are in the switch below.
    enum KIND { None, Whole, Range, Line };
    const struct ROW {
        const char* pszName;
        WORD wCode;
        // The flags before the call matter because earlier rules look at them: with a whole redraw
        // already asked, the character 'a' leaves it at that, while 'x' with no flags set asks for
        // its line.
        WORD wFlagsBefore;
        BYTE bLineState;
        BYTE bViewFlags;
        KIND want;
    } rows[] = {
        {"a whole redraw already asked", 'a', kRedrawWhole, 0, 0, Whole},
        {"0xFB", 0x00FB, 0, 0, 0, Whole},
        {"0xFC keeps the reposition bit", 0x00FC, kRedrawReposition, 0, 0, Whole},
        {"0x05D4", 0x05D4, 0, 0, 0, Whole},
        {"0x12D1", 0x12D1, 0, 0, 0, Whole},
        {"group 0xD2 at a page start", 0x01D2, 0, kFmtLinePageStart, 0, Whole},
        {"group 0xD2 elsewhere", 0x01D2, 0, 0, 0, Range},
        {"group 0xD6 while hidden text is hidden", 0x03D6, 0, 0, 0x02, Whole},
        {"group 0xD7 otherwise", 0x03D7, 0, 0, 0, None},
        {"0xF2", 0x00F2, 0, 0, 0, Range},
        {"a character", 'x', 0, 0, 0, Line},
        {"an open range without line tracking takes a character", 'x', kRedrawRangeOpen, 0, 0, Range},
        {"an undo code", 0x00F1, 0, 0, 0, Line},
        {"a tab code", 0x01E0, 0, 0, 0, Line},
        {"a box code", 0x02DF, 0, 0, 0, Whole},
        {"0x07D3", 0x07D3, 0, 0, 0, Whole},
        {"another 0xD3 code", 0x05D3, 0, 0, 0, Range},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        g_eng.redraw.flags = row.wFlagsBefore;
        g_fmt.bLineState = row.bLineState;
        g_eng.doc.bViewFlags = row.bViewFlags;
        EdtRedrawForCode(row.wCode);
        const WORD w = g_eng.redraw.flags;
        switch (row.want) {
        case None: EXPECT_EQ(w, row.wFlagsBefore); break;
        // An exact comparison: a whole redraw replaces the smaller requests, and the reposition
        // bit is the one flag that survives if it was set before.
        case Whole: EXPECT_EQ(w, WORD(kRedrawWhole | (row.wFlagsBefore & kRedrawReposition))); break;
        case Range:
            // Here the changed-only bit must be clear, since it is what tells a line redraw from a
            // range in these rows.
            EXPECT_EQ(w & (kRedrawWhole | kRedrawChangedOnly), 0) << std::hex << w;
            EXPECT_NE(w & kRedrawRangeMask, 0) << std::hex << w;
            break;
        case Line: EXPECT_NE(w & kRedrawChangedOnly, 0) << std::hex << w; break;
        }
    }
    g_fmt.bLineState = 0;
    g_eng.doc.bViewFlags = 0;
    g_eng.redraw.flags = 0;
}

TEST_F(UndoTest, TheHistoryAndVariableListDialogsRun)
{
    // Cleared because the whole list of calls is compared below, including their order.
    EngSeamCallsClear();
    CQMToken dlg(0x80A3);
    EXPECT_EQ(EdtUndoRedoDlg(&dlg), 1);
    CQMToken list(0x85E3);
    EXPECT_EQ(EdtListVariablesDlg(&list), 0);
    EXPECT_EQ(EngSeamLastValue("CUndoRedoHistNewDlg"), 374) << "the history dialog's kind";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CUndoRedoHistNewDlg", "CListVarDlg"}));
}

// Fixture for the two commands that also write a setting. It restores the level count and the
// option bits itself, since both are global and the commands change them.
class UndoSettingsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_wLevels = g_eng.cUndoLevels;
        m_bOptions = g_eng.bUndoOptions;
    }
    void TearDown() override
    {
        g_eng.cUndoLevels = m_wLevels;
        g_eng.bUndoOptions = m_bOptions;
        SettingsTest::TearDown();
    }
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, LONG lValue)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, lValue);
        return pfn(&tok);
    }
    WORD m_wLevels = 10;
    BYTE m_bOptions = 0;
};

TEST_F(UndoSettingsTest, SetUndoLevelsClampsSendsAndStores)
{
    const struct ROW {
        LONG lAsked;
        WORD wLevels;
    } rows[] = {{0, 1}, {500, 300}, {25, 25}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lAsked);
        EXPECT_EQ(Run(SetUndoLevels, 0x84DC, row.lAsked), 0);
        EXPECT_EQ(g_eng.cUndoLevels, row.wLevels);
        // The value stored is the one in use after clamping, not the one asked for: 500 is stored
        // as 300, the two bytes 0x2C, 0x01.
        ExpectStored({{Sub("Undo/Redo"), "Number of Undo/Redo Levels", kSysRegTypeShort, Le(row.wLevels, 2)}});
    }
}

TEST_F(UndoSettingsTest, SaveUndoInformationSwitchesAndStores)
{
    EXPECT_EQ(Run(SaveUndoInformation, 0x84DD, 0), 0);
    // The option bit has the opposite sense of the parameter: 0 sets it and 1 clears it. The
    // stored value follows the parameter and not the bit, so code that reads it back has to invert
    // it.
    EXPECT_NE(g_eng.bUndoOptions & kEngUndoNotInDocument, 0);
    ExpectStored({{Sub("Undo/Redo"), "Save Undo/Redo Levels to Document", kSysRegTypeFlag, Le(0, 4)}});
    EXPECT_EQ(Run(SaveUndoInformation, 0x84DD, 1), 0);
    EXPECT_EQ(g_eng.bUndoOptions & kEngUndoNotInDocument, 0);
    ExpectStored({{Sub("Undo/Redo"), "Save Undo/Redo Levels to Document", kSysRegTypeFlag, Le(1, 4)}});
}

}  // namespace
