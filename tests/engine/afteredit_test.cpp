// afteredit_test.cpp: the brackets and the revision pair that the update after an edit leaves.
#include "engine/afteredit.h"

#include "docwnd/docchange.h"
#include "engine/brackets.h"
#include "engine/deltest.h"
#include "engine/revmarks.h"

namespace {

class AfterEditTest : public DelTest {
protected:
    void SetUp() override
    {
        DelTest::SetUp();
        g_eng.wAuthor = 2;
        g_eng.fAuthorValid = 1;
    }
    static BYTES Start(WORD wAuthor) { return W(kCodeWordRevStart, 1, {BYTE(wAuthor), 0}); }
    // 0x57D4 has four extra bytes that the fixture builder does not write: build it whole.
    static BYTES EndMark(WORD wAuthor)
    {
        const BYTE abData[2] = {BYTE(wAuthor), 0};
        VARCODEDEF def{0xD4, 0x57, 1};
        def.pData = abData;
        def.cbData = 2;
        def.cbExtra = 4;
        return EngVarCodeMake(def);
    }
};

TEST_F(AfterEditTest, InsideABatchOnlyTheOutermostMarksAndTheModeBitComesBack)
{
    for (WORD cBatch : {1, 2}) {
        SCOPED_TRACE(cBatch);
        Make({Ch("a"), Ch("b")}, 1);
        g_eng.cUpdateBatch = cBatch;
        g_eng.doc.wSerial = 5;
        g_eng.doc.bSelMode = kEngSelModeBracket;   // recomputed to 0 inside, restored on the way out
        g_eng.bToolsActive = 0x01;                 // marking brackets the word with state codes
        EngAfterEditUpdate();
        const BYTES open = W(0x5FD4, 0, {2, 0, 0, 0, 0, 0x01});
        const BYTES close = W(0x5FD4, 0, {3, 0, 0, 0, 0, 0x01});
        EXPECT_EQ(Text(), cBatch == 1 ? Txt({open, Ch("ab"), close}) : Ch("ab"));
        EXPECT_EQ(g_eng.doc.bSelMode, kEngSelModeBracket);
    }
}

TEST_F(AfterEditTest, WithTheSerialNotAboveTheOpenOneOnlyTheAuthorsPairIsWritten)
{
    struct ROW {
        const char* name;
        BYTE bSelMode;
        BYTE bEditMode;
        WORD wPairAuthor;
        bool bPair;
    };
    const ROW rows[] = {
        {"not bracket mode", 0, 0, 0, false},
        {"bracket mode", kEngSelModeReview, 0, 0, true},
        {"bracket mode, the author owns the open pair", kEngSelModeReview, kEngEditModeRevisions, 2, false},
        {"bracket mode, another author's pair", kEngSelModeReview, kEngEditModeRevisions, 7, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), Ch("b")}, 1);
        g_eng.doc.wSerial = 3;
        g_eng.doc.wOpenSerial = 3;
        g_eng.doc.bSelMode = r.bSelMode;
        g_eng.bEditMode = r.bEditMode;
        g_eng.wRevisionAuthor = r.wPairAuthor;
        EngAfterEditUpdate();
        EXPECT_EQ(Text(), r.bPair ? Txt({Ch("a"), Start(2), EndMark(2), Ch("b")}) : Ch("ab"));
        EXPECT_EQ(Cursor(), r.bPair ? 1 + Start(2).size() : 1u);
        EXPECT_EQ(g_eng.doc.bSelMode, r.bSelMode);
    }
}

TEST_F(AfterEditTest, TheEditIsBracketedAndTheCursorEndsAtTheMarker)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.doc.wSerial = 5;
    g_eng.doc.wOpenSerial = 3;
    UndoLevelMake(3);
    UndoLevelMake(5);
    const BYTE cMarks = g_eng.pfx.marks.cInUse;
    EngAfterEditUpdate();
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(3, 3), Br(2, 5), Br(3, 5), Br(2, 3), Ch("b")}));
    EXPECT_EQ(Cursor(), 11u);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks);   // the marker is freed
    EXPECT_EQ(UndoLevel(5)->cBrackets, 1);
    EXPECT_EQ(UndoLevel(3)->cBrackets, 1);
    EXPECT_EQ(g_eng.bDisplayBits & kEngDisplayAfterEdit, 0);
}

// Right after the closing bracket of the edit's own step, the edit joins that bracket: the
// cursor steps back inside it and both brackets stay, so the step's brackets still pair up.
TEST_F(AfterEditTest, WithoutAnOpenSerialAKindThreeOfTheSerialIsTakenBack)
{
    Make({Ch("a"), Br(2, 5), Ch("x"), Br(3, 5), Ch("b")}, 4);
    g_eng.doc.wSerial = 5;
    EngAfterEditUpdate();
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(2, 5), Ch("x"), Br(3, 5), Ch("b")}));
    EXPECT_EQ(Cursor(), 7u) << "inside the step's bracket, before its closing code";

    Make({Ch("a"), Ch("b")}, 1);
    EngAfterEditUpdate();
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(2, 5), Br(3, 5), Ch("b")}));
    EXPECT_EQ(Cursor(), 6u);
}

// At the start of the step's own present text (right after its opening bracket, or after the
// runs it kept there) the edit is the step's already: no second pair of the step goes inside its
// own pair. Elsewhere the edit gets its pair.
TEST_F(AfterEditTest, AtTheStartOfTheStepsOwnTextNoPairIsNested)
{
    struct ROW {
        const char* name;
        BYTES before;   // what stands before the cursor, after "a"
        bool bPair;
    } rows[] = {
        {"right after the step's opening bracket", Br(2, 5), false},
        {"after a run the step kept there", Txt({Br(2, 5), Br(0, 5), Ch("Z"), Br(1, 5)}), false},
        {"after another step's opening bracket", Br(2, 4), true},
        {"after another step's kept run", Txt({Br(2, 5), Br(0, 4), Ch("Z"), Br(1, 4)}), true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), r.before, Ch("x"), Br(3, 5), Ch("b")}, 2);
        g_eng.doc.wSerial = 5;
        g_eng.doc.wOpenSerial = 0;
        UndoLevelMake(5);
        EngAfterEditUpdate();
        if (r.bPair) {
            EXPECT_EQ(Text(), Txt({Ch("a"), r.before, Br(2, 5), Br(3, 5), Ch("x"), Br(3, 5), Ch("b")}));
            EXPECT_EQ(Cursor(), 1 + r.before.size() + 5);
        } else {
            EXPECT_EQ(Text(), Txt({Ch("a"), r.before, Ch("x"), Br(3, 5), Ch("b")}));
            EXPECT_EQ(Cursor(), 1 + r.before.size()) << "the cursor stays where the edit goes";
        }
    }
}

TEST_F(AfterEditTest, KindThreeBracketsAfterTheCursorArePassed)
{
    // Passing the kind-3 mark takes the open serial back from the stack (0 here).
    Make({Ch("a"), Br(3, 3), Ch("b")}, 1);
    g_eng.doc.wSerial = 5;
    g_eng.doc.wOpenSerial = 3;
    EngAfterEditUpdate();
    EXPECT_EQ(g_eng.doc.wOpenSerial, 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(3, 3), Br(2, 5), Br(3, 5), Ch("b")}));
    EXPECT_EQ(Cursor(), 11u);
}

TEST_F(AfterEditTest, InBracketModeTheKindThreeLoopEndsAndThePairStandsAroundTheMarker)
{
    Make({Ch("a"), Br(3, 3), Ch("b")}, 1);
    g_eng.doc.wSerial = 5;
    g_eng.doc.wOpenSerial = 3;
    g_eng.doc.bSelMode = kEngSelModeReview;
    EngAfterEditUpdate();
    EXPECT_EQ(g_eng.doc.wOpenSerial, 3);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(3, 3), Br(2, 5), Start(2), EndMark(2), Br(3, 5), Br(2, 3), Ch("b")}));
    EXPECT_EQ(Cursor(), 11 + Start(2).size());
}

TEST_F(AfterEditTest, AnotherAuthorsOpenPairIsClosedAndOpenedAgain)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.doc.wSerial = 5;
    g_eng.doc.bSelMode = kEngSelModeReview;
    g_eng.doc.wSelection = 0x0100;   // a selection: no bracket mode
    g_eng.bEditMode = kEngEditModeRevisions;
    g_eng.wRevisionAuthor = 7;
    EngAfterEditUpdate();
    EXPECT_EQ(Text(), Txt({Ch("a"), EndMark(7), Br(2, 5), Br(3, 5), Start(7), Ch("b")}));
    EXPECT_EQ(g_eng.wRevisionAuthor, 7);
    EXPECT_EQ(Cursor(), 1 + EndMark(7).size() + 5);
}

}  // namespace
