// deletion_test.cpp: the core deletion and its entry points, the brackets of a kept deletion,
// the packets a deleted code lists and the requests its removal raises.
#include "engine/deletion.h"

#include "boxes/delseams.h"
#include "support/currentbox.h"
#include "boxes/model/boxlist.h"
#include "files/createdfiles.h"
#include "files/webapplets.h"
#include "files/websettings.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "commands/undo.h"
#include "engine/redrawflags.h"
#include "display/dspseams.h"
#include "docwnd/docchange.h"
#include "docwnd/seams.h"
#include "engine/brackets.h"
#include "engine/deltest.h"
#include "engine/revmarks.h"
#include "engine/undostream.h"
#include "platform/maker/wds/wds.h"
#include "sgml/delseams.h"
#include "sgml/seams.h"

#include <optional>

namespace {

class DeletionTest : public DelTest {
protected:
    void SetUp() override
    {
        DelTest::SetUp();
        g_boxDelSeams = BOXDELSEAMS{};
        g_sgmDelSeams = SGMDELSEAMS{};
        g_vwSeams = VWSEAMS{};
        g_eng.redraw.flags = 0;
    }
    void TearDown() override
    {
        freePrefixArea(g_eng.pfx.pArea);
        g_eng.pfx.pArea = nullptr;
        DelTest::TearDown();
    }

    // A prefix area with packets of the given ids, one use each; 4 data bytes, the 16-bit value
    // at offset 2 being 0x40 + id.
    void MakePackets(std::initializer_list<WORD> ids)
    {
        g_eng.pfx.pArea = newPrefixArea();
        for (WORD id : ids) {
            ASSERT_EQ(forceNewPrefix(g_eng.pfx.pArea, id, 'A', 0, 4), id);
            const BYTE ab[4] = {0, 0, BYTE(0x40 + id), 0};
            ASSERT_EQ(writePrefixData(g_eng.pfx.pArea, id, 0, ab, 4), 4);
        }
    }
    static LONG Uses(WORD id) { return getPrefixCount(g_eng.pfx.pArea, id); }
    static LONG Hidden(WORD id) { return getHiddenPrefixCount(g_eng.pfx.pArea, id); }

    // A variable-length code listing packet ids.
    static BYTES WithIds(WORD wCode, std::vector<WORD> ids, BYTES data = {})
    {
        VARCODEDEF def{BYTE(wCode & 0xFF), BYTE(wCode >> 8), kVarFlagHasIds};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.empty() ? nullptr : data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }

    // Keeps deletions: the command's change opened step s, the current one, and the open serial
    // is wOpen.
    static void KeepDeletions(WORD wSerial, WORD wOpen = 0)
    {
        g_eng.doc.cUndoSteps = 0;
        g_eng.doc.cRedoSteps = 0;
        g_eng.doc.wStepCounter = WORD(wSerial - 1);
        EdtOpenUndoStep();
        g_eng.fDocChanged = 0;
        g_eng.doc.wOpenSerial = wOpen;
    }
};

TEST_F(DeletionTest, PhysicalDeletionRaisesR1OrWidensTheRange)
{
    struct ROW {
        const char* name;
        BYTES code;
        bool bR1;
    };
    const ROW rows[] = {
        {"hard return", B(kCodeHardReturn), true},
        {"character", Ch("x"), false},
        {"soft space", B(kCodeSoftSpace), false},
        {"extended character", Ext(0x1234), false},
        {"variable-length code", W(0x0CD4), true},
        {"fixed-length code", F(kCodeAttrOn, {1}), true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), r.code, Ch("cd")}, 1);
        g_eng.cSilent = 1;
        g_eng.doc.bFmtFlags = 0;
        g_eng.doc.dwDirtyStart = 0;
        g_eng.doc.dwDirtyExtent = 0;
        Calls();
        g_eng.redraw.flags = 0;
        const WORD wExpected = EngMakeCodeWord(r.code[0], r.code.size() > 1 ? r.code[1] : 0);
        const WORD wDeleted = EngDeleteCode();
        EXPECT_EQ(wDeleted, r.code.size() == 1 ? r.code[0] : wExpected);
        EXPECT_EQ(Text(), Txt({Ch("ab"), Ch("cd")}));
        EXPECT_EQ(Cursor(), 2u);
        EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0, r.bR1);
        // The range's far end lies just past the code: the cursor distance before it plus 1.
        EXPECT_EQ(g_eng.doc.dwDirtyExtent, r.bR1 ? 0u : DWORD(r.code.size() + 2 + 1));
        EXPECT_EQ(g_eng.redraw.flags, 0) << "silent: no redraw asked";
        EXPECT_EQ(g_eng.bEditState & kEngEditStateReformat, kEngEditStateReformat);
    }
}

TEST_F(DeletionTest, WithoutNoticeAndOpenSerialNotBelowTheRemovalIsPhysicalAndNoted)
{
    Make({Ch("ab"), Ch("cd")}, 1);
    g_eng.doc.wSerial = 4;
    g_eng.doc.wOpenSerial = 4;
    g_eng.redraw.flags = 0;
    Calls();
    EXPECT_EQ(EngDeleteCode(), 'c');
    EXPECT_EQ(Text(), Ch("abd"));
    EXPECT_EQ(Calls(), std::vector<std::string>{});
    EXPECT_NE(g_eng.redraw.flags, 0) << "the character asks for its line to be redrawn";
    // A pending change notice opens a step (the next number after 3) and keeps the code.
    g_eng.doc.wStepCounter = 3;
    g_eng.fDocChanged = 1;
    g_eng.doc.wOpenSerial = 0;
    EXPECT_EQ(EngDeleteCode(), 'd');
    EXPECT_EQ(Text(), Txt({Ch("ab"), Br(0, 4), Ch("d"), Br(1, 4)}));
    ASSERT_EQ(EdtUndoDoneCount(), 1);
    EXPECT_EQ(g_eng.doc.aUndoSteps[0].wStep, 4);
    EXPECT_EQ(g_eng.doc.aUndoSteps[0].cBrackets, 1);
}

// A code the running step wrote at the start of its present text (right after its opening
// bracket, or after the runs it kept there) and deletes again goes for good: kept, its run would
// stand inside the step's own run, which Undo turns inside out. Codes the step did not write, or
// any code in review mode, are kept as before.
TEST_F(DeletionTest, ACodeTheRunningStepWroteAtItsStartGoesForGood)
{
    struct ROW {
        const char* name;
        BYTES before;   // what stands before the deleted X
        bool bReview;
        bool bPhysical;
    } rows[] = {
        {"right after the step's opening bracket", Br(2, 5), false, true},
        {"after a run the step kept there", Txt({Br(2, 5), Br(0, 5), Ch("Z"), Br(1, 5)}), false, true},
        {"after another step's opening bracket", Br(2, 4), false, false},
        {"after another step's kept run", Txt({Br(2, 5), Br(0, 4), Ch("Z"), Br(1, 4)}), false, false},
        {"after a character of the step", Txt({Br(2, 5), Ch("Z")}), false, false},
        {"in review mode", Br(2, 5), true, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), r.before, Ch("X"), Br(3, 5), Ch("b")}, 2);
        KeepDeletions(5);
        UndoLevelMake(5);
        g_eng.bEditMode = r.bReview ? BYTE(kEngEditModeReview) : BYTE(0);
        EXPECT_EQ(EngDeleteCode(), 'X');
        g_eng.bEditMode = 0;
        const BYTES kept = Txt({Ch("a"), r.before, Br(0, 5), Ch("X"), Br(1, 5), Br(3, 5), Ch("b")});
        if (r.bPhysical)
            EXPECT_EQ(Text(), Txt({Ch("a"), r.before, Br(3, 5), Ch("b")}));
        else if (!r.bReview)
            EXPECT_EQ(Text(), kept);
        else
            EXPECT_NE(Text(), Txt({Ch("a"), r.before, Br(3, 5), Ch("b")})) << "review mode keeps the code";
    }
}

// Within a range deletion a code deleted right after the run this edit kept continues the run:
// its closing bracket moves behind the code, so the range keeps one pair however many codes
// go, and a marker that stood behind the run ends behind it again. A change kind that keeps
// runs apart, or a deletion outside a range deletion, gives the second code its own pair; then
// passing the brackets later dissolves the closing and opening brackets that meet.
TEST_F(DeletionTest, KeptDeletionBracketsTheCodeAndInARangeTheNextOneContinuesItsRun)
{
    struct ROW {
        const char* name;
        BYTE cRangeDelete;
        BYTE bChangeKind;
        bool bContinues;
    } rows[] = {
        {"range deletion", 1, 0, true},
        {"range deletion, runs kept apart", 1, 0x01, false},
        {"a single deletion", 0, 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), Ch("X"), Ch("Y"), Ch("b")}, 1);
        KeepDeletions(5);
        UndoLevelMake(5);
        g_eng.cRangeDelete = r.cRangeDelete;
        g_eng.bChangeKind = r.bChangeKind;
        EXPECT_EQ(EngDeleteCode(), 'X');
        EXPECT_EQ(Text(), Txt({Ch("a"), Br(0, 5), Ch("X"), Br(1, 5), Ch("Y"), Ch("b")}));
        EXPECT_EQ(Cursor(), 12u);
        const BYTE hBehind = EngMarkSave();
        EXPECT_EQ(EngDeleteCode(), 'Y');
        if (r.bContinues) {
            EXPECT_EQ(Text(), Txt({Ch("a"), Br(0, 5), Ch("X"), Ch("Y"), Br(1, 5), Ch("b")}));
            EXPECT_EQ(Cursor(), 13u) << "the cursor passed the run's closing bracket";
            EXPECT_EQ(EngMarkCompare(hBehind), 2) << "the marker behind the run ends behind it";
            EXPECT_EQ(UndoLevel(5)->cBrackets, 1);
        } else {
            EXPECT_EQ(Text(), Txt({Ch("a"), Br(0, 5), Ch("X"), Br(1, 5), Br(0, 5), Ch("Y"), Br(1, 5), Ch("b")}));
            EXPECT_EQ(UndoLevel(5)->cBrackets, 2);
            g_eng.bChangeKind = 0;
            MoveTo(7);
            EXPECT_EQ(EngStepOverBracket(), kEngBrPairGone);
            EXPECT_EQ(Text(), Txt({Ch("a"), Br(0, 5), Ch("X"), Ch("Y"), Br(1, 5), Ch("b")}));
            EXPECT_EQ(UndoLevel(5)->cBrackets, 1);
        }
        EngMarkFree(hBehind);
        g_eng.cRangeDelete = 0;
        g_eng.bChangeKind = 0;
    }
}

TEST_F(DeletionTest, WithABracketOpenTheRunIsExtendedByTakingBackItsClosingBracket)
{
    Make({Ch("a"), Ch("X"), Ch("Y"), Ch("b")}, 1);
    KeepDeletions(5, /*wOpen=*/3);
    g_eng.fDocChanged = 0;   // the open serial below the current one keeps codes too
    UndoLevelMake(3);
    UndoLevelMake(5);
    const BYTES first = Txt({Ch("a"), Br(3, 3), Br(0, 5), Br(2, 3), Ch("X"), Br(3, 3), Br(1, 5), Br(2, 3), Ch("Y"), Ch("b")});
    EXPECT_EQ(EngDeleteCode(), 'X');
    EXPECT_EQ(Text(), first);
    EXPECT_EQ(Cursor(), 32u);
    EXPECT_EQ(EngDeleteCode(), 'Y');
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(3, 3), Br(0, 5), Br(2, 3), Ch("X"), Ch("Y"), Br(3, 3), Br(1, 5), Br(2, 3), Ch("b")}));
    EXPECT_EQ(Cursor(), 33u);
    EXPECT_EQ(UndoLevel(3)->cBrackets, 2);   // two kind-2 marks of serial 3 stand in the text
    EXPECT_EQ(UndoLevel(5)->cBrackets, 1);
}

// An attribute code kept for undo switches nothing: a step back over its run before any layout
// has passed it (the deletion moved over it raw) gives back the attribute state of before the
// run, whatever the run holds. Before, the step back counted the code: an off code alone raised
// the attribute's count for the text before it, an on code alone found its count 0.
TEST_F(DeletionTest, AKeptAttributeCodeSteppedBackBeforeAnyLayoutSwitchesNothing)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        size_t iFirst;       // the first piece deleted, from the cursor
        int cDeleted;        // the codes deleted, one after another in a range deletion
        BYTE cBoldBefore;    // bold's count at the run
        DWORD cChars;        // the characters the run holds
    };
    const BYTES on = F(kCodeAttrOn, {12});
    const BYTES off = F(kCodeAttrOff, {12});
    const ROW rows[] = {
        {"a bold pair", {Ch("a"), on, Ch("x"), Ch("y"), off, Ch("b")}, 1, 4, 0, 2},
        {"an on code alone", {Ch("a"), on, Ch("x"), Ch("y"), off, Ch("b")}, 1, 1, 0, 0},
        {"an off code alone", {on, Ch("a"), off, Ch("b")}, 2, 1, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.text, r.iFirst);
        const DWORD dwRun = Cursor();
        DOCSTATE& d = g_eng.doc;
        d.attrOnCount[12] = r.cBoldBefore;
        d.attrOnMask = g_fmt.wAttrMask = r.cBoldBefore != 0 ? WORD(1u << 12) : 0;
        d.attrTrackCount[12] = 1;
        g_fmt.docCharCount = 10;
        KeepDeletions(5);
        UndoLevelMake(5);
        g_eng.cRangeDelete = 1;
        for (int i = 0; i < r.cDeleted; ++i)
            EXPECT_NE(EngDeleteCode(), 0);
        g_eng.cRangeDelete = 0;
        EXPECT_EQ(UndoLevel(5)->cBrackets, 1) << "one run";
        EngSeamCallsClear();
        while (Cursor() > dwRun)
            ASSERT_NE(EngCodeRetreat(), 0xFFFF) << "a step back found a count off";
        EXPECT_EQ(Cursor(), dwRun);
        EXPECT_EQ(d.attrOnCount[12], r.cBoldBefore);
        EXPECT_EQ(d.attrOnMask, r.cBoldBefore != 0 ? WORD(1u << 12) : 0);
        EXPECT_EQ(g_fmt.wAttrMask, d.attrOnMask);
        EXPECT_EQ(d.attrTrackCount[12], 1);
        EXPECT_EQ(g_fmt.docCharCount, 10 - r.cChars) << "only the kept characters are counted off";
        EXPECT_EQ(CountCalls("EngUnbalancedRecovery"), 0);
        d.attrOnCount[12] = 0;
        d.attrTrackCount[12] = 0;
        d.attrOnMask = g_fmt.wAttrMask = 0;
    }
}

TEST_F(DeletionTest, ARunThatFollowsIsJoinedUnlessTheChangeKindKeepsRunsApart)
{
    for (BYTE bChangeKind : {0, 0x01}) {
        SCOPED_TRACE(bChangeKind);
        Make({Ch("a"), Ch("X"), Br(0, 5), Ch("Y"), Br(1, 5), Ch("b")}, 1);
        KeepDeletions(5);
        UndoLevelMake(5, 1, 0);
        g_eng.bChangeKind = bChangeKind;
        g_eng.bToolsActive = 0x01;   // the edit marking, when it runs, writes state codes
        Calls();
        EXPECT_EQ(EngDeleteCode(), 'X');
        if (bChangeKind == 0) {
            EXPECT_EQ(Text(), Txt({Ch("a"), Br(0, 5), Ch("X"), Ch("Y"), Br(1, 5), Ch("b")}));
            EXPECT_EQ(Cursor(), 8u);   // moved over the code that followed
            EXPECT_EQ(UndoLevel(5)->cBrackets, 1);
            EXPECT_EQ(CountCalls("FmtRescanBrackets"), 1);
            // no edit marking: the text holds no state code
        } else {
            // The edit marking bracketed the word with writing-tools state codes.
            const BYTES open = W(0x5FD4, 0, {2, 0, 0, 0, 0, 0x01});
            const BYTES close = W(0x5FD4, 0, {3, 0, 0, 0, 0, 0x01});
            EXPECT_EQ(Text(), Txt({open, Ch("a"), Br(0, 5), Ch("X"), Br(1, 5), Br(0, 5), Ch("Y"), Br(1, 5), Ch("b"), close}));
            EXPECT_EQ(UndoLevel(5)->cBrackets, 2);

        }
    }
}

TEST_F(DeletionTest, ReviewModeForAnotherAuthorWritesRevisionDeleteMarks)
{
    Make({Ch("a"), Ch("X"), Ch("b")}, 1);
    KeepDeletions(5);
    g_eng.bEditMode = kEngEditModeReview;
    g_eng.wAuthor = 2;
    g_eng.fAuthorValid = 1;
    g_eng.wAuthorAtCursor = 9;   // another author's text
    EXPECT_EQ(EngDeleteCode(), 'X');
    const BYTES text = Text();
    const UINT cbStart = EngRevisionMarkSize(kCodeWordRevDelStart);
    const UINT cbEnd = EngRevisionMarkSize(kCodeWordRevDelEnd);
    ASSERT_EQ(text.size(), 3 + 4 * kEngBracketSize + cbStart + cbEnd);
    const BYTES startMark(text.begin() + 6, text.begin() + 6 + cbStart);
    EXPECT_EQ(BYTES(text.begin(), text.begin() + 6), Txt({Ch("a"), Br(2, 5)}));
    EXPECT_EQ(startMark, W(kCodeWordRevDelStart, 3, {2, 0}));
    const size_t iX = 6 + cbStart + kEngBracketSize;
    EXPECT_EQ(BYTES(text.begin() + 6 + cbStart, text.begin() + iX + 1 + kEngBracketSize), Txt({Br(3, 5), Ch("X"), Br(2, 5)}));
    EXPECT_EQ(text[iX + 1 + kEngBracketSize], 0xD4);
    EXPECT_EQ(text[iX + 2 + kEngBracketSize], 0x59);
    EXPECT_EQ(BYTES(text.end() - 6, text.end()), Txt({Br(3, 5), Ch("b")}));
    EXPECT_EQ(g_eng.bRevisionRecord, kEngRevRecordDelEnd);

    // The author's own text is deleted with plain brackets.
    Make({Ch("a"), Ch("X"), Ch("b")}, 1);
    g_eng.wAuthorAtCursor = 2;
    EngDeleteCode();
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(0, 5), Ch("X"), Br(1, 5), Ch("b")}));
}

TEST_F(DeletionTest, CheckedDeletionRefusesBracketsAndProtectedCodes)
{
    struct ROW {
        const char* name;
        BYTES code;
        WORD wAnswer;
    };
    const ROW rows[] = {
        {"bracket", Br(1, 5), 0},
        {"0x01E2", W(0x01E2), 0},
        {"0x02E2", W(0x02E2), 0},
        {"0x0DE2", W(0x0DE2), 0},
        {"end of text", {}, 0},
        {"0x03E2 goes", W(0x03E2), 0x03E2},
        {"a character goes", Ch("q"), 'q'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), r.code}, 1);
        g_eng.cSilent = 1;
        Calls();
        EXPECT_EQ(EngDeleteCodeChecked(), r.wAnswer);
        EXPECT_EQ(Text(), r.wAnswer == 0 ? Txt({Ch("a"), r.code}) : Ch("a"));
        EXPECT_EQ(CountCalls("EngReestablishEmbedded"), 1);
    }
}

TEST_F(DeletionTest, NestedAndSilentEntryPointsPutTheCountersBack)
{
    Make({Ch("abc"), B(0x88), Ch("d")}, 0);
    g_eng.doc.wSerial = 5;
    g_eng.doc.wStepCounter = 4;   // a change opens step 5
    g_eng.fDocChanged = 1;   // would keep, but the nested forms are silent
    EXPECT_EQ(EngDeleteCodeCheckedNested(), 'a');
    EXPECT_EQ(EngDeleteCodeSilentNested(), 'b');
    EXPECT_EQ(Text(), Txt({Ch("c"), B(0x88), Ch("d")}));
    EXPECT_EQ(g_eng.cSilent, 0);
    EXPECT_EQ(g_eng.wUndoChange, 0);
    // EngDeleteCodeSilent makes a skip code's removal silent (physical) by itself.
    EngTextMoveForward(1);
    EXPECT_EQ(EngDeleteCodeSilent(), 0x88);
    EXPECT_EQ(Text(), Ch("cd"));
    EXPECT_EQ(g_eng.cSilent, 0);
    EXPECT_EQ(g_eng.wUndoChange, 0);
    // 0x85 is silent too.
    Make({B(0x85), Ch("x")}, 0);
    EXPECT_EQ(EngDeleteCodeSilent(), 0x85);
    EXPECT_EQ(Text(), Ch("x"));
    Make({Ch("c"), Ch("d")}, 1);
    // A character is no skip code: only the recorder state is raised, so the deletion keeps it.
    EXPECT_EQ(EngDeleteCodeSilent(), 'd');
    EXPECT_EQ(Text(), Txt({Ch("c"), Br(0, 5), Ch("d"), Br(1, 5)}));
}

TEST_F(DeletionTest, UntilPartnerDeletesToTheClosingCodeAndMovesOverRefusedOnesRaw)
{
    const BYTES open = W(0x10D4, 2);
    const BYTES close = W(0x11D4, 3);
    Make({open, Ch("a"), Br(0, 5), Ch("b"), Br(0, 6), Br(1, 6), Br(1, 5), Ch("c"), W(0x01E2), close, Ch("d")}, 0);
    const DWORD cbRaw = EngDeleteUntilPartner();
    EXPECT_EQ(Text(), Txt({open, Br(0, 5), Ch("b"), Br(0, 6), Br(1, 6), Br(1, 5), W(0x01E2), close, Ch("d")}));
    EXPECT_EQ(cbRaw, open.size() + 21 + W(0x01E2).size());
    EXPECT_EQ(EngCodePeek(), 0x11D4);
    EXPECT_EQ(g_eng.cSilent, 0);

    // Without the partner the deletion runs to the end.
    Make({open, Ch("ab")}, 0);
    EXPECT_EQ(EngDeleteUntilPartner(), open.size());
    EXPECT_EQ(Text(), open);
    Make({}, 0);
    EXPECT_EQ(EngDeleteUntilPartner(), 0u);
}

TEST_F(DeletionTest, ChunkedDeletionCrossesBlocksAndStopsAtTheEnd)
{
    const BYTES text = Pattern(900);
    MakeTextWith(text, 100, /*cbBlock=*/64, /*cbBuffer=*/256);
    EngDeleteBytesChunked(500);
    BYTES expected(text.begin(), text.begin() + 100);
    expected.insert(expected.end(), text.begin() + 600, text.end());
    EXPECT_EQ(Text(), expected);
    EngDeleteBytesChunked(0);
    EXPECT_EQ(Text(), expected);
    EngDeleteBytesChunked(1000);
    EXPECT_EQ(Text(), BYTES(text.begin(), text.begin() + 100));
    EXPECT_EQ(Broken(m_pText), "");
}

// A count past 64 KB is taken whole, in pieces, and the deletion still stops at the end.
TEST_F(DeletionTest, LongDeletionPassesSixtyFourKilobytes)
{
    const BYTES text = Pattern(200000);
    MakeTextWith(text, 1000);
    EngDeleteBytesLong(150000);
    BYTES expected(text.begin(), text.begin() + 1000);
    expected.insert(expected.end(), text.begin() + 151000, text.end());
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(EngTextCursorOffset(), 1000u);
    EngDeleteBytesLong(100000);
    EXPECT_EQ(Text(), BYTES(text.begin(), text.begin() + 1000));
    EXPECT_EQ(Broken(m_pText), "");
}

TEST_F(DeletionTest, TakeBackMatchesTheReviewTable)
{
    const BYTES end57 = W(kCodeWordRevEnd, 1, {2, 0});
    const BYTES del58 = W(kCodeWordRevDelStart, 3, {2, 0});
    const BYTES start56 = W(kCodeWordRevStart, 1, {2, 0});
    struct ROW {
        const char* name;
        bool bReview;
        BYTES before;            // the text before the cursor, after "0123456789ab"
        BYTE bKind;
        WORD wSerial;
        int iAnswer;
        DWORD cbTaken;
    };
    const ROW rows[] = {
        {"plain kind 1", false, Br(1, 5), 1, 5, 1, 5},
        {"plain, other serial", false, Br(1, 5), 1, 6, 0, 0},
        {"plain, other kind", false, Br(1, 5), 0, 5, 0, 0},
        {"review kind 0", true, Br(0, 5), 0, 5, 1, 5},
        {"review kind 2", true, Br(2, 5), 2, 5, 1, 5},
        {"review kind 1 never", true, Br(1, 5), 1, 5, 0, 0},
        {"review 0x57D4 then 3", true, Txt({end57, Br(3, 5)}), 3, 5, 1, DWORD(end57.size() + 5)},
        {"review 0x57D4 then 3, asked 0", true, Txt({end57, Br(3, 5)}), 0, 5, 0, 0},
        {"review 2, 0x58D4, 3 asked 0", true, Txt({Br(2, 5), del58, Br(3, 5)}), 0, 5, 1, DWORD(del58.size() + 10)},
        {"review 0x58D4, 3 without its 2", true, Txt({Br(2, 6), del58, Br(3, 5)}), 0, 5, 0, 0},
        {"review other 0xD4 matches nothing", true, Txt({start56, Br(3, 5)}), 3, 5, 0, 0},
        {"review 3 after text", true, Txt({Ch("x"), Br(3, 5)}), 3, 5, 1, 5},
        {"review 3 after a damaged 0xD4 size", true, Txt({BYTES{0xFF, 0xFF, 0xD4}, Br(3, 5)}), 3, 5, 0, 0},
    };
    const BYTES head = Ch("0123456789ab");
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({head, r.before, Ch("z")}, 2);
        g_eng.bEditMode = r.bReview ? kEngEditModeReview : 0;
        const DWORD dwCursor = Cursor();
        const BYTE hInside = MarkAt(dwCursor - 4);
        const BYTE hFar = MarkAt(dwCursor - r.before.size() - 3);
        EXPECT_EQ(EngTakeBackBracket(r.bKind, r.wSerial, /*fRemove=*/1), r.iAnswer);
        EXPECT_EQ(Cursor(), dwCursor - r.cbTaken);
        if (r.iAnswer != 0) {
            BYTES expected = Txt({head, r.before, Ch("z")});
            expected.erase(expected.begin() + (dwCursor - r.cbTaken), expected.begin() + dwCursor);
            EXPECT_EQ(Text(), expected);
            EXPECT_EQ(MarkOffset(hInside), Cursor());
            EXPECT_EQ(MarkOffset(hFar), dwCursor - r.before.size() - 3);
        }
    }
    // Without removal the cursor steps back over each matched code.
    Make({head, Br(2, 5), del58, Br(3, 5), Ch("z")}, 4);
    g_eng.bEditMode = kEngEditModeReview;
    EXPECT_EQ(EngTakeBackBracket(0, 5, /*fRemove=*/0), 1);
    EXPECT_EQ(Cursor(), head.size());
    EXPECT_EQ(Text(), Txt({head, Br(2, 5), del58, Br(3, 5), Ch("z")}));
}

TEST_F(DeletionTest, PacketsOfAPhysicalDeletionGoAndThoseOfAKeptOneAreHidden)
{
    MakePackets({5, 7});
    Make({Ch("a"), WithIds(0x0AD4, {5, 7}), Ch("b")}, 1);
    g_eng.cSilent = 1;
    EXPECT_EQ(EngDeleteCode(), 0x0AD4);
    EXPECT_EQ(Text(), Ch("ab"));
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, 5), 0);   // gone
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, 7), 0);

    freePrefixArea(g_eng.pfx.pArea);
    MakePackets({5, 7});
    Make({Ch("a"), WithIds(0x0AD4, {5, 7}), Ch("b")}, 1);
    g_eng.cSilent = 0;
    KeepDeletions(4);
    EXPECT_EQ(EngDeleteCode(), 0x0AD4);
    for (WORD id : {5, 7}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Uses(id), 0);
        EXPECT_EQ(Hidden(id), 1);
    }
}

TEST_F(DeletionTest, ApplyToCodePacketsRunsEachOperation)
{
    struct ROW {
        const char* name;
        BYTE bOp;
        LONG lUses;
        LONG lHidden;            // afterwards, starting from 1 use and 1 hidden use
    };
    const ROW rows[] = {
        {"hide", kPfxOpHide, 0, 2},
        {"delete", kPfxOpDelete, 0, 1},
        {"delete hidden", kPfxOpDeleteHidden, 1, 0},
        {"add hidden", kPfxOpAddHidden, 1, 2},
        {"increment", kPfxOpIncrement, 2, 1},
        {"unhide", kPfxOpUnhide, 2, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        freePrefixArea(g_eng.pfx.pArea);
        MakePackets({5, 7});
        for (WORD id : {5, 7})
            ASSERT_EQ(setHiddenPrefixCount(g_eng.pfx.pArea, id, 1), 0);
        Make({WithIds(0x0AD4, {5, 0, 7})}, 0);
        Calls();
        EXPECT_EQ(PfxApplyToCodePackets(r.bOp), 0x0AD4);
        for (WORD id : {5, 7}) {
            EXPECT_EQ(Uses(id), r.lUses);
            EXPECT_EQ(Hidden(id), r.lHidden);
        }
        const bool bReleases = r.bOp == kPfxOpHide || r.bOp == kPfxOpDelete;
        EXPECT_EQ(CountCalls("FmtPacketNotice"), 2);    // the zero id is passed over
        EXPECT_EQ(CountCalls("EngCloseSubDocByKey"), bReleases ? 2 : 0);
        EXPECT_EQ(Text(), WithIds(0x0AD4, {5, 0, 7}));
    }
}

TEST_F(DeletionTest, ApplyToCodePacketsKeysTheCodeAndTellsTheBoxEngine)
{
    MakePackets({5});
    Make({WithIds(0x1DD4, {5})}, 0);
    Calls();
    PfxApplyToCodePackets(kPfxOpHide);
    ASSERT_EQ(EngSeamCalls().size(), 3u);
    EXPECT_STREQ(EngSeamCalls()[1].pszName, "EngCloseSubDocByKey");
    EXPECT_EQ(EngSeamCalls()[1].lValue, 0x45);   // the 16-bit value at offset 2 of packet 5

    // A closing 0xDD code releases nothing; a box code tells the box engine first.
    Make({WithIds(0x01DD, {5})}, 0);
    Calls();
    PfxApplyToCodePackets(kPfxOpUnhide);
    PfxApplyToCodePackets(kPfxOpHide);
    EXPECT_EQ(CountCalls("EngCloseSubDocByKey"), 0);
    // The box list: hiding the box code unregisters its node, unhiding registers it again; a
    // code of subgroup 3 is no box of the list.
    Make({WithIds(0x01DF, {5}), WithIds(0x03DF, {5})}, 0);
    const BOXPOS at = BoxPosAtCursor();
    (void)BoxListNode(5, 0, at, nullptr);
    Calls();
    PfxApplyToCodePackets(kPfxOpUnhide);
    ASSERT_NE(BoxFindNodeByPosition(at), nullptr) << "listed already: nothing added";
    EXPECT_EQ(BoxFindByNumber(1), nullptr);
    PfxApplyToCodePackets(kPfxOpHide);
    EXPECT_EQ(BoxFindNodeByPosition(at), nullptr) << "hidden: unregistered";
    EXPECT_EQ(BoxFindByNumber(0), nullptr);
    PfxApplyToCodePackets(kPfxOpUnhide);
    EXPECT_NE(BoxFindNodeByPosition(at), nullptr) << "back: registered again";
    EXPECT_NE(BoxFindByNumber(0), nullptr);
    EngTextSkipCode();
    const BOXPOS atLine = BoxPosAtCursor();
    PfxApplyToCodePackets(kPfxOpUnhide);
    PfxApplyToCodePackets(kPfxOpHide);
    EXPECT_EQ(BoxFindNodeByPosition(atLine), nullptr) << "never for subgroup 3";
    EXPECT_EQ(BoxFindByNumber(1), nullptr);
    BoxListsFree();
}

TEST_F(DeletionTest, ApplyToCodePacketsGivesTheSameAcrossBlockEdges)
{
    // The code lies at every offset around a block edge of a text with small blocks.
    const BYTES code = WithIds(0x0AD4, {5, 7, 9});
    for (DWORD dwAt = 54; dwAt <= 66; ++dwAt) {
        SCOPED_TRACE(dwAt);
        freePrefixArea(g_eng.pfx.pArea);
        MakePackets({5, 7, 9});
        BYTES text = Pattern(dwAt);
        text.insert(text.end(), code.begin(), code.end());
        const BYTES tail = Pattern(400, 2);
        text.insert(text.end(), tail.begin(), tail.end());
        MakeTextWith(text, dwAt, /*cbBlock=*/64, /*cbBuffer=*/256);
        EngTextMoveBackLong(LONG(dwAt));       // the code now lies outside the window
        EngTextMoveForwardLong(LONG(dwAt));
        EXPECT_EQ(PfxApplyToCodePackets(kPfxOpIncrement), 0x0AD4);
        for (WORD id : {5, 7, 9})
            EXPECT_EQ(Uses(id), 2);
        EXPECT_EQ(Text(), text);
    }
}

TEST_F(DeletionTest, ADamagedPacketListUsesNoIdAndTheCodeStillGoes)
{
    MakePackets({5, 7});
    BYTES code = WithIds(0x0AD4, {5, 7});
    code[kVarOffIdCount] = 200;   // a list far longer than the code
    Make({Ch("a"), code, Ch("b")}, 1);
    g_eng.cSilent = 1;
    EXPECT_EQ(EngDeleteCode(), 0x0AD4);
    EXPECT_EQ(Text(), Ch("ab"));
    EXPECT_EQ(Uses(5), 1);
    EXPECT_EQ(Uses(7), 1);
}

// A created-file record made for one packet, as the publish run's background record is.
class DeletionPacketFile : public CreatedFile {
public:
    DeletionPacketFile(CreatedFileList* pList, WORD wPacket) : CreatedFile(pList, kCreatedBackground), m_wPacket(wPacket) {}
    BOOL IsForPacket(WORD wPacket) const override { return wPacket == m_wPacket ? TRUE : FALSE; }

private:
    WORD m_wPacket;
};

TEST_F(DeletionTest, CreatedFileRecordIsForgottenWithItsCode)
{
    // The window's last publish run holds a record for packet 5 and one for packet 9.
    CreatedFileList list(nullptr);
    (void)list.Add(new DeletionPacketFile(&list, 9));
    (void)list.Add(new DeletionPacketFile(&list, 5));
    CWebDocSettings settings;
    settings.createdFiles = &list;
    DOCWNDINFO info{};
    info.internetSettings = &settings;
    FrmSetCurDocWndInfo(&info);
    MakePackets({5});
    Make({WithIds(0x5ED4, {5}, {13, 0}), WithIds(0x5ED4, {5}, {12, 0})}, 0);
    g_eng.cSilent = 1;
    EngDeleteCode();
    EngDeleteCode();
    FrmSetCurDocWndInfo(nullptr);
    // Only the kind-13 code forgets its file: packet 5's record went, packet 9's stays.
    ASSERT_NE(list.head, nullptr);
    EXPECT_EQ(list.head->next, nullptr);
    EXPECT_TRUE(list.head->IsForPacket(9));
}

// An applet's window goes with its code, found by the code's attribute packet: the second id,
// or the only id of an element (a kind above 15).
TEST_F(DeletionTest, AnAppletsWindowGoesWithItsCode)
{
    CJavaAppletHost& host = WebMakeAppletHost();
    for (WORD wId : {5, 9, 7})
        host.AddApplet(wId, "<APPLET></APPLET>", nullptr, "A.class", RECT{}, RECT{});
    const HWND hDoc = host.First()->m_hDocWnd;
    MakePackets({3, 5, 7, 9});
    Make({WithIds(0x5ED4, {3, 5}, {13, 0}), WithIds(0x5ED4, {9}, {146, 0}), WithIds(0x5ED4, {7}, {12, 0})}, 0);
    g_eng.cSilent = 1;
    EngDeleteCode();
    EngDeleteCode();
    EngDeleteCode();
    EXPECT_EQ(host.Find(hDoc, 5, nullptr), nullptr) << "a legacy applet area";
    EXPECT_EQ(host.Find(hDoc, 9, nullptr), nullptr) << "an applet element";
    EXPECT_NE(host.Find(hDoc, 7, nullptr), nullptr) << "a selection list is no applet";
    FilFreeAppletHost();
}

TEST_F(DeletionTest, NoteDeletedCodeRaisesTheRequestsOfEachCode)
{
    struct ROW {
        const char* name;
        WORD wCode;
        BYTE bBoxFlags;          // with a current box record when not 0
        BYTE bFmt;               // bits of bFmtFlags
        BYTE bPage;              // page-layout request
        BYTE bLayout;            // second request byte
        WORD wRedraw;
    };
    const ROW rows[] = {
        {"0x26D4: R2", 0x26D4, 0, kEngFmtReformat2, 0, 0, 0},
        {"group 0xD1: P1", 0x05D1, 0, 0, kEngPageReqP1, 0, 0},
        {"0x11D1: P1 and H1", 0x11D1, 0, 0, kEngPageReqP1, kEngLayoutReqH1, 0},
        {"group 0xD6: P1", 0x02D6, 0, 0, kEngPageReqP1, 0, 0},
        {"0x01DF box flags 0x08: P2", 0x01DF, kBoxDelPage, 0, kEngPageReqP2, 0, 0},
        {"0x02DF box flags 0x04: redraw", 0x02DF, kBoxDelRedraw, 0, 0, 0, kRedrawWhole},
        {"0x01DF box flags 0x10: H1", 0x01DF, kBoxDelLayout, 0, 0, kEngLayoutReqH1, 0},
        {"0x01DF without a box record", 0x01DF, 0, 0, 0, 0, 0},
        {"0x00D2: H1", 0x00D2, 0, 0, 0, kEngLayoutReqH1, 0},
        {"0x0CD3: H1", 0x0CD3, 0, 0, 0, kEngLayoutReqH1, 0},
        {"0x34D4: H1", 0x34D4, 0, 0, 0, kEngLayoutReqH1, 0},
        {"0x03D2: H2", 0x03D2, 0, 0, 0, kEngLayoutReqH2, 0},
        {"0x0FD3: H2", 0x0FD3, 0, 0, 0, kEngLayoutReqH2, 0},
        {"0x05DF: nothing", 0x05DF, 0, 0, 0, 0, 0},
        {"0x0AD4: nothing", 0x0AD4, 0, 0, 0, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.bFmtFlags = 0;
        g_eng.bPageLayoutReq = 0;
        g_eng.bLayoutReq2 = 0;
        g_eng.redraw.flags = 0;
        Make({W(r.wCode)}, 0);
        {
            std::optional<TestCurrentBox> current;
            if (r.bBoxFlags != 0)
                current.emplace(r.bBoxFlags);
            EngNoteDeletedCode(r.wCode);
        }
        EXPECT_EQ(g_eng.doc.bFmtFlags, r.bFmt);
        EXPECT_EQ(g_eng.bPageLayoutReq, r.bPage);
        EXPECT_EQ(g_eng.bLayoutReq2, r.bLayout);
        EXPECT_EQ(g_eng.redraw.flags, r.wRedraw);
    }
    // The graphics record decides for 0x03DF; a disabled code (flags 0x40) raises nothing.
    g_boxDelSeams.fGraphicsRecord = TRUE;
    g_boxDelSeams.bGraphicsState = kGfxDelRedraw;
    Make({W(0x03DF)}, 0);
    EngNoteDeletedCode(0x03DF);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawWhole);
    g_eng.bLayoutReq2 = 0;
    Make({W(0x00D2, kVarFlagDisabled)}, 0);
    EngNoteDeletedCode(0x00D2);
    EXPECT_EQ(g_eng.bLayoutReq2, 0);
}

TEST_F(DeletionTest, KeptDeletionRecordsTheCodeForUndoUnlessAnotherAuthorsRevision)
{
    for (bool bOther : {false, true}) {
        SCOPED_TRACE(bOther);
        g_eng.undo = DELBUFFER{};
        Make({Ch("a"), Ch("X")}, 1);
        KeepDeletions(5);
        g_eng.bEditMode = bOther ? kEngEditModeReview : 0;
        EngDeleteCode();
        EXPECT_EQ(g_eng.undo.fItemOpen, bOther ? 0 : 1);
    }
}

TEST_F(DeletionTest, TheSgmlTreeHearsOfEachDeletedCode)
{
    struct ROW {
        const char* name;
        BOOL fSgml;
        WORD wPending;           // non-zero: SGML not active
        BYTES code;
        WORD wViewFlags;
        BOOL fTextCode;
        const char* pszCall;     // the one SGML stand-in called; null: none
    };
    const ROW rows[] = {
        {"no SGML document", FALSE, 0, Ch("x"), 0, FALSE, nullptr},
        {"not active: dirty", TRUE, 1, W(0x00D7), 0, FALSE, "SgmMarkTreeDirty"},
        {"note: structure", TRUE, 0, W(0x00D7), 0, FALSE, "SgmReportDeletedStructure"},
        {"0x2AE1: structure", TRUE, 0, W(0x2AE1), 0, FALSE, "SgmReportDeletedStructure"},
        {"element with id and bit 0x01", TRUE, 0, WithIds(0x03D6, {4}, {0x01}), 0, FALSE, "SgmReportDeletedStructure"},
        {"element without a bit of 0x03", TRUE, 0, WithIds(0x03D6, {4}, {0x04}), 0, FALSE, nullptr},
        {"element with id 0", TRUE, 0, WithIds(0x03D6, {0}, {0x01}), 0, FALSE, nullptr},
        {"0x24E1: text", TRUE, 0, W(0x24E1), 0, FALSE, "SgmReportDeletedText"},
        {"0x24E1 with view bit 0x01: nothing", TRUE, 0, W(0x24E1), 1, FALSE, nullptr},
        {"text code", TRUE, 0, Ch("x"), 0, TRUE, "SgmReportDeletedText"},
        {"other code: dirty", TRUE, 0, Ch("x"), 0, FALSE, "SgmMarkTreeDirty"},
        {"text code with view bit 0x01: dirty", TRUE, 0, Ch("x"), 1, TRUE, "SgmMarkTreeDirty"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_sgcSeams.fSgmlDocument = r.fSgml;
        g_sgcSeams.wPending = r.wPending;
        g_vwSeams.wViewFlags = r.wViewFlags;
        g_sgmDelSeams.fTextCode = r.fTextCode;
        Make({r.code, Ch("z")}, 0);
        g_eng.cSilent = 1;
        Calls();
        EngDeleteCodeCore(/*fPackets=*/0);
        EXPECT_EQ(Text(), Ch("z"));
        const std::vector<std::string> calls = Calls();
        std::vector<std::string> sgml;
        for (const std::string& c : calls) {
            if (c.rfind("Sgm", 0) == 0)
                sgml.push_back(c);
        }
        EXPECT_EQ(sgml, r.pszCall == nullptr ? std::vector<std::string>{} : std::vector<std::string>{r.pszCall});
    }
}

}  // namespace
