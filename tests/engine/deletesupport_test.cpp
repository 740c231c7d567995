// What the deletions ask of the formatter, the editing layer and the character scans: code
// kinds, the revision test, the backward code search, adjacent characters, the walk back over
// breaks, character classes, the SGML-active test, request ends and the changed-range note.
#include "engine/rangetest.h"

#include "format/codesearch.h"
#include "engine/edtstaterec.h"
#include "engine/redrawflags.h"
#include "engine/breaks.h"
#include "engine/sgmlactive.h"
#include "engine/wordscan.h"
#include "format/editsupport.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "support/cursorline.h"

#include <string>

namespace {

// Sets up small coded texts and engine state by hand, calls one editing or formatting routine at a
// time, and compares its answer, the cursor and the shared state with expected values. Most tests
// are tables: a row gives the input and the expected result, and the loop rebuilds the text or
// flags before the call so that rows do not depend on each other. The routines work on globals
// such as g_eng, g_fmt and g_edt, so the order of set-up, call and check matters. Where a test
// calls a routine several times in a row, later expectations build on the state left by earlier
// calls.
class DeleteSupportTest : public RangeTest {};

TEST_F(DeleteSupportTest, CodeKindsAndMemberBytes)
{
    struct ROW {
        const char* name;
        BYTES code;
        int iAnswer;
        BYTE bKind;
        BYTE bMember;
    };
    // The kind decides how the member is read. Kind 1 uses the lowest bit of the high byte: 0x10
    // is even, 0x11 is odd. Kinds 2, 4 and 5 use bit 0x02, so 0x11 under kind 2 is not a second
    // member although it is odd. Kinds 6 and 7 ignore those bits: 0x10 still gives the second
    // member and 0x13 still gives none.
    const ROW rows[] = {
        {"kind 1 even", W(0x10D4, 1), 1, 1, 0},
        {"kind 1 odd", W(0x11D4, 1), 1, 1, kEngMemberSecond},
        {"kind 2 bit 0x02", W(0x12D4, 2), 1, 2, kEngMemberSecond},
        {"kind 2 without", W(0x11D4, 2), 1, 2, 0},
        {"kind 4 bit 0x02", W(0x16D4, 4), 1, 4, kEngMemberSecond},
        {"kind 5 without", W(0x14D4, 5), 1, 5, 0},
        {"kind 6", W(0x10D4, 6), 1, 6, kEngMemberSecond},
        {"kind 7", W(0x13D4, 7), 1, 7, 0},
        {"kind 0", W(0x13D4, 0), 0, 0, 0},
        {"kind 3", W(0x13D4, 3), 0, 3, 0},
        {"attribute on", F(0xF2, {0x05}), 1, 0, 0},
        {"attribute off", F(0xF3, {0x05}), 1, 0, kEngMemberSecond},
        {"0xFB", F(0xFB, {1, 2, 3, 4}), 1, 7, 0},
        {"0xFC", F(0xFC, {1, 2, 3, 4}), 1, 6, kEngMemberSecond},
        {"character", Ch("a"), 0, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.code, Ch("z")}, 0);
        // The outputs start at 0xEE, a value no row expects, so a zero in the kind or member must
        // have been written by the call, even when the answer is 0.
        BYTE bLead = 0xEE, bSecond = 0xEE, bKind = 0xEE, bMember = 0xEE;
        EXPECT_EQ(EngCodeKindAt(&bLead, &bSecond, &bKind, &bMember), r.iAnswer);
        EXPECT_EQ(bLead, r.code[0]);
        EXPECT_EQ(bKind, r.bKind);
        EXPECT_EQ(bMember, r.bMember);
        EXPECT_EQ(Cursor(), 0u) << "the cursor does not move";
    }
    Make({Ch("a")}, 1);
    // Starting from 1 makes the check below meaningful: the OR of the four bytes is 0 only if the
    // call cleared every one of them at the end of the text.
    BYTE bLead = 1, bSecond = 1, bKind = 1, bMember = 1;
    EXPECT_EQ(EngCodeKindAt(&bLead, &bSecond, &bKind, &bMember), 0) << "at the end";
    EXPECT_EQ(bLead | bSecond | bKind | bMember, 0);
}

TEST_F(DeleteSupportTest, RevisableCodesLeaveOutCellAndColumnEnds)
{
    EXPECT_EQ(EngCodeIsRevisable('a'), 1);
    int cTableBreaks = 0;
    int cColumnBreaks = 0;
    for (WORD w = kCodeBreakFirst; w <= kCodeHardReturn; ++w) {
        SCOPED_TRACE(std::to_string(w));
        // A code that fails either test must not be revisable. Codes in the range that are neither
        // kind of break are passed over without a claim about them.
        if (EngIsNotTableBreak(w) == 0 || EngIsNotColumnBreak(w) == 0) {
            cTableBreaks += EngIsNotTableBreak(w) == 0;
            cColumnBreaks += EngIsNotColumnBreak(w) == 0;
            EXPECT_EQ(EngCodeIsRevisable(w), 0);
        }
    }
    // Without these two counts the loop could pass without having met a single table or column
    // break.
    EXPECT_GT(cTableBreaks, 0);
    EXPECT_GT(cColumnBreaks, 0);
}

TEST_F(DeleteSupportTest, BackwardCodeSearch)
{
    // The cursor starts at the end, after "e". An answer of 0 means found, with the cursor left
    // just behind the code; 1 means the search ran back to the start of the text.
    const std::initializer_list<BYTES> parts = {W(0x15D1), Ch("ab"), W(0x15D1), Ch("cd"), W(0x5FD4), Ch("e")};
    Make(parts, 6);
    EXPECT_EQ(EdtFindCodeWordBack(0x15D1), 0);
    EXPECT_EQ(Cursor(), At(parts, 3)) << "just after the later 0x15D1";
    // The cursor still stands behind the later 0x15D1. Stepping back over it first lets the next
    // search reach the earlier one instead of finding the same code again.
    FmtCodeRetreat();
    EXPECT_EQ(EdtFindCodeWordBack(0xFFD1), 0) << "a second byte 0xFF matches any subgroup";
    EXPECT_EQ(Cursor(), At(parts, 1));
    GoTo(At(parts, 6));
    EXPECT_EQ(EdtFindCodeWordBack(0x5FD4), 1) << "skip codes are never found";
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    GoTo(At(parts, 6));
    EXPECT_EQ(EdtFindCodeWordBack('c'), 1) << "nor are plain characters";
}

TEST_F(DeleteSupportTest, AdjacentCharactersLeaveTheCursor)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), W(0x0CD4), Ch("cd")};
    Make(parts, 2);
    const BYTES before = Text();
    struct ROW {
        int iDirection, n;
        WCHAR16 ch;
    };
    // Direction 0 looks back and 1 looks ahead, with n counting from the nearest character.
    // Looking ahead from part 2 passes the 0x0CD4 code, so n = 0 gives 'c' and n = 1 gives 'd'; n
    // = 2 runs out of text and gives 0.
    const ROW rows[] = {{0, 0, 'b'}, {0, 1, 'a'}, {0, 2, 0}, {1, 0, 'c'}, {1, 1, 'd'}, {1, 2, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::to_string(r.iDirection) + "/" + std::to_string(r.n));
        EXPECT_EQ(EdtGetAdjacentChar(r.iDirection, r.n), r.ch);
        EXPECT_EQ(Cursor(), At(parts, 2));
    }
    EXPECT_EQ(Text(), before);
}

// A note reference's number stands in the text between its two codes: the characters next to
// the insertion point are the text's around it, unless a selection is being set up (the set-up
// depth at 0), when the number is read as it stands; the note being edited's own references are
// passed whatever the depth.
TEST_F(DeleteSupportTest, AdjacentCharactersPassANoteReferencesNumber)
{
    struct ROW {
        const char* name;
        WORD wOpen;
        int cAdjust;
        BYTE bContext;
        WCHAR16 chBefore, chAfter;
    } rows[] = {
        {"a footnote's", 0x0EDA, 1, 0, 'b', 'c'},
        {"an endnote's", 0x10DA, 1, 0, 'b', 'c'},
        {"a selection set up", 0x0EDA, 0, 0, '1', '1'},
        {"set up in the edited footnote", 0x0EDA, 0, 1, 'b', 'c'},
        {"set up in another kind of note", 0x10DA, 0, 1, '1', '1'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The closing code is the opening one with its high byte raised by one, so 0x0EDA is
        // closed by 0x0FDA and 0x10DA by 0x11DA.
        const std::initializer_list<BYTES> parts = {Ch("ab"), W(r.wOpen), Ch("1"), W(WORD(r.wOpen + 0x100)), Ch("cd")};
        // Both values are global and are put back at the end of the row, so a set-up depth of 0 or
        // an edit context does not leak into the next one.
        const int cAdjust = g_edt.cAdjust;
        const BYTE bContext = g_eng.pfx.bEditContext;
        g_edt.cAdjust = r.cAdjust;
        g_eng.pfx.bEditContext = r.bContext;
        Make(parts, 4);   // after the reference
        EXPECT_EQ(EdtGetAdjacentChar(0, 0), r.chBefore);
        // If the number was read as text, it took place 0 and 'b' moves to place 1. If it was
        // passed, 'b' was place 0 and 'a' follows.
        EXPECT_EQ(EdtGetAdjacentChar(0, 1), r.chBefore == '1' ? u'b' : u'a');
        EXPECT_EQ(Cursor(), At(parts, 4));
        GoTo(At(parts, 1));   // before it
        EXPECT_EQ(EdtGetAdjacentChar(1, 0), r.chAfter);
        EXPECT_EQ(EdtGetAdjacentChar(1, 1), r.chAfter == '1' ? u'c' : u'd');
        EXPECT_EQ(Cursor(), At(parts, 1));
        g_edt.cAdjust = cAdjust;
        g_eng.pfx.bEditContext = bContext;
    }
}

TEST_F(DeleteSupportTest, SkipBackOverBreaksByCountAndLimit)
{
    struct ROW {
        const char* name;
        int iCount, iLimit;
        BYTE bReveal;
        // Offset 4 means the cursor did not move and 3 that one hard return was passed. Offset 0
        // means that both returns and the characters "ab" were passed, since characters do not
        // stop the walk.
        DWORD dwEnd;
    };
    // "ab", two hard returns, cursor at the end (offset 4).
    const ROW rows[] = {
        {"count set: the first break stops", 1, 0, 0, 4},
        {"limit above 1: the first break stops", 0, 2, 0, 4},
        {"limit 1: the second break stops", 0, 1, 0, 3},
        {"limit 0: the break passed counts, so the next stops", 0, 0, 0, 3},
        {"reveal codes shown: breaks pass and do not count", 0, 2, 0x01, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), B(kCodeHardReturn), B(kCodeHardReturn)}, 4);
        g_eng.bRevealCodes = r.bReveal;
        EngSkipBackOverBreaks(r.iCount, r.iLimit);
        EXPECT_EQ(Cursor(), r.dwEnd);
    }
}

DWORD s_dwClassAsked = 0;
void ClassHook(ENGCHARCLASSREQ* pReq)
{
    s_dwClassAsked = pReq->ch;
    EXPECT_EQ(pReq->dwKind, kEngCharClassKind);
    pReq->dwOut = pReq->ch == ' ' ? 0x08 : 0x01;
    // Clearing the kind is how the hook reports that it has answered. Without a buffer it stays
    // set, and the caller then gets 0 although dwOut was filled in.
    if (pReq->pBuffer != nullptr)
        pReq->dwKind = 0;
}

TEST_F(DeleteSupportTest, CharacterClasses)
{
    EXPECT_EQ(EngCharCallback('A'), 0u) << "no callback installed";
    // The double-byte sets and set 11 ask the language module, which answers with or without a
    // class callback.
    EXPECT_EQ(EngCharCallback(0x2441), 0u) << "no language module";
    // The same character 0x2441 that answered 0 just above now gets a class, which shows that the
    // answer comes from the language module and not from a hook.
    UseProofwell(true);
    const struct {
        WCHAR16 ch;
        DWORD dwWant;
        const char* pszWhat;
    } rows[] = {
        {0x2441, 0x100051, "a kana is a word of its own"},
        {0x2400, 0x100008, "the ideographic space"},
        {0x2402, 0x100024, "the ideographic full stop ends a sentence"},
        {0x0B00, 0x100024, "so does the half-width one of set 11"},
        {0x0B10, 0x100051, "a half-width katakana"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EngCharCallback(row.ch), row.dwWant) << row.pszWhat;
    // Only the address matters: ClassHook tests the buffer for null and neither reads nor writes
    // it.
    int iBuffer = 0;
    EngSetCharClassHook(ClassHook, &iBuffer);
    EXPECT_EQ(EngCharCallback(' '), 0x08u);
    EXPECT_EQ(EngCharCallback('A'), 0x01u);
    EXPECT_EQ(s_dwClassAsked, DWORD('A'));
    EngSetCharClassHook(ClassHook, nullptr);
    EXPECT_EQ(EngCharCallback(' '), 0u) << "a callback that leaves the kind answers nothing";
}

TEST_F(DeleteSupportTest, SgmlActiveNeedsEveryCondition)
{
    struct ROW {
        const char* name;
        void (*fnSet)();
        int iAnswer;
    };
    const ROW rows[] = {
        {"all hold", [] {}, 1},
        {"not an SGML document", [] { g_sgcSeams.fSgmlDocument = FALSE; }, 0},
        {"pending word", [] { g_sgcSeams.wPending = 1; }, 0},
        {"engine state 0x0080", [] { g_eng.dwStateFlags = 0x0080; }, 0},
        {"engine state 0x2000", [] { g_eng.dwStateFlags = 0x2000; }, 0},
        {"engine state 0x0100 is no matter", [] { g_eng.dwStateFlags = 0x0100; }, 1},
        {"view flags 0x08", [] { g_vwSeams.wViewFlags = 0x08; }, 0},
        {"view flags 0x02", [] { g_vwSeams.wViewFlags = 0x02; }, 0},
        {"edit state 0x01", [] { g_eng.bEditState = 0x01; }, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // All conditions are made to hold again before the row's function spoils one of them, so a
        // 0 can be blamed on that condition alone. The function must therefore run after these
        // resets.
        g_sgcSeams = SGCSEAMS{};
        g_sgcSeams.fSgmlDocument = TRUE;
        g_vwSeams = VWSEAMS{};
        g_eng.dwStateFlags = 0;
        g_eng.bEditState = 0;
        r.fnSet();
        EXPECT_EQ(EngSgmlActive(), r.iAnswer);
    }
}

TEST_F(DeleteSupportTest, RequestFinishLowersTheNestingOnce)
{
    Make({Ch("abc")}, 1);
    // One open request: the first finish takes the nesting from 1 to 0, and the second finds it at
    // 0 already and must leave it there.
    g_fmt.cRequestNesting = 1;
    g_fmt.bRequest = kFmtRequestSelfDone;
    FmtRequestFinish();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FmtCompleteRequest"}));
    EXPECT_EQ(g_fmt.cRequestNesting, 0);
    g_fmt.bRequest = 0;
    g_eng.doc.bFmtFlags = kEngFmtReformat;
    FmtRequestFinish();
    EXPECT_EQ(g_fmt.cRequestNesting, 0) << "never below 0";
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the reformat range was extended over the cursor";
    EXPECT_EQ(g_eng.doc.dwDirtyStart, EngTextCursorDistance() + 1) << "just past the cursor";
}

TEST_F(DeleteSupportTest, ChangedRangeGrowsOverTheLinesNoted)
{
    CTestCursorLine cursor(50);
    g_fmt.lineWidth = 777;
    // The start value is 0x01F8. Of the bits that survive, 0x20 and 0x40 are set here and 0x01 is
    // not, which leaves 0x0060; 0x08, 0x10, 0x80 and 0x0100 are dropped.
    g_eng.redraw.flags = 0x00F8 | 0x0100;
    g_fmt.lineRec.extraFlags2 = 0;
    DSPLINE* pLine = EdtNoteChangedRange();
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 50u);
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 50u);
    EXPECT_EQ(g_eng.redraw.flags, 0x0060 | kRedrawRangeOpen) << "only 0x01, 0x20 and 0x40 survive";
    EXPECT_EQ(pLine, &g_fmt.lineRec);
    EXPECT_EQ(pLine->extraFlags2, kDx2Changed);
    EXPECT_EQ(g_fmt.bLineFlags & 0x02, 0x02);
    cursor.Set(20);
    g_fmt.lineWidth = 333;
    EdtNoteChangedRange();
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 20u);
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 50u);
    cursor.Set(30);
    g_fmt.lineWidth = 1;
    EdtNoteChangedRange();
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 20u);
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 50u);
    // A restart point is replaced by the new line as the last one.
    g_eng.redraw.flags = kRedrawRangeRestart;
    // With the restart flag the last line becomes 40 even though it was 50; an ordinary note would
    // not have shrunk the range.
    cursor.Set(40);
    EdtNoteChangedRange();
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 40u);
    // A whole redraw pending: nothing changes.
    g_eng.redraw.flags = kRedrawWhole;
    cursor.Set(1);
    EdtNoteChangedRange();
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 20u);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawWhole);
}

TEST_F(DeleteSupportTest, AdjustHoldAndReturnToMark)
{
    Make({Ch("abcdef")}, 1);
    const BYTE h = MarkAt(4);
    // Argument 0 lowers the depth and 1 raises it, with no stop at zero: 1, 0, -1, then 0 again.
    EdtAdjustHold(0);
    EdtAdjustHold(0);
    EdtAdjustHold(1);
    EXPECT_EQ(g_edt.cAdjust, 0) << "from its resting 1";
    // The marker is used up by the return, so the handle must not be used for another one
    // afterwards.
    EdtReturnToMark(h);
    EXPECT_EQ(Cursor(), 4u);
    EXPECT_EQ(g_edt.fMoved, 1);
    EXPECT_EQ(EngMarkSlot(h), nullptr) << "the marker is freed";
}

}  // namespace

namespace {

TEST_F(DeleteSupportTest, PairDirectionResetWalksOutForwards)
{
    // Inside a paired region (depth 1) with the direction bit set: the walk goes forward.
    const std::initializer_list<BYTES> parts = {W(0x10D4, kVarKindPairOpen), Ch("ab"), W(0x11D4, kVarKindPairClose), Ch("c")};
    // The cursor stands between "ab" and the closing code. Passing that code brings the depth from
    // 1 to 0 and ends the walk, so "c" is not passed.
    Make(parts, 2);
    g_eng.wPairDepth = 1;
    g_eng.bPairFlags = kEngPairBack;
    FmtResetPairDirection();
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, 0);
    EXPECT_EQ(g_eng.wPairDepth, 0);
    EXPECT_EQ(Cursor(), At(parts, 3)) << "after the closing member";
}

TEST_F(DeleteSupportTest, DeleteBackToBreak)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), B(kCodeHardReturn), W(0x0CD4), Ch("cd"), Ch("e")};
    // The cursor stands before "e". Going back, "cd" and the 0x0CD4 code are deleted and the hard
    // return stops the deletion, leaving the cursor at offset 3, behind "ab" and the return.
    Make(parts, 4);
    g_eng.doc.bFmtFlags = 0x01;
    FmtDeleteBackToBreak();
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(kCodeHardReturn), Ch("e")}));
    EXPECT_EQ(Cursor(), 3u);
    EXPECT_EQ(g_eng.doc.bFmtFlags & 0x01, 0x01) << "flag 0x01 as it was on entry";
    // Before a skip code nothing goes.
    Make({Ch("ab"), B(kCodeSkip88), Ch("c")}, 1);
    // The cursor is between "ab" and the skip code. The characters behind it could be deleted, yet
    // the code ahead of it is enough to hold the deletion back.
    FmtDeleteBackToBreak();
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(kCodeSkip88), Ch("c")}));
}

}  // namespace
