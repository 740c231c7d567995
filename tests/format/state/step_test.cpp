// step_test.cpp: the formatter's forward and backward steps over one code with the running
// measures, and the widths of plain, 16-bit and substituted characters.
#include "format/state/docend.h"
#include "format/state/steptest.h"

#include "support/seamcalls.h"
#include "engine/seams.h"
#include "engine/internal.h"
#include "sgml/seams.h"
#include "tables/seams.h"
#include "format/codestep.h"
#include "engine/codeover.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/state/step.h"
#include "format/state/widewidth.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"

namespace {

using FmtStep = StepTest;

// Over a table of texts, every code is stepped over forward and back again: the running
// measures are what they were, the forward step cleared step flags 0x01 and 0x02 and the
// at-end flag, the backward step over a function code set step flag 0x01.
TEST_F(FmtStep, ForwardAndBackLeaveEveryMeasureAsItWas)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        void (*setUp)();
    };
    const ROW rows[] = {
        {"plain characters", {Ch("abc xyz")}, [] {}},
        {"a character whose entry is 0", {Ch("aqa")}, [] {}},
        {"a fixed-pitch font", {Ch("abq")}, [] { g_fmt.fixedPitch = g_fmt.fixedPitch2 = 1; }},
        {"16-bit characters, one without a width", {Ext(0x0141), Ext(0x0150), Ext(0x0920)}, [] {}},
        {"the soft space", {Ch("a"), B(kCodeSoftSpace), Ch("b")}, [] {}},
        {"function codes", {Ch("a"), B(0x8C), W(0x02D4), Ch("b")}, [] {}},
        {"two unequal sums", {Ch("ab"), B(kCodeSoftSpace), Ext(0x0141)},
         [] {
             g_fmt.lineWidth = 1000;
             g_fmt.lineWidth2 = 3;
             g_fmt.charSpacing2 = 7;
             g_fmt.spaceWidth2 = 11;
         }},
        {"a wrapping width", {Ch("zz")}, [] { g_fmt.lineWidth = 0xFFF0; }},
        {"text kept for undo", {Ch("a"), Br(0), Ch("cd"), B(kCodeSoftSpace), Ext(0x0141), Br(1), Ch("e")}, [] {}},
        {"text kept inside kept text", {Br(0), Ch("c"), Br(0, 2), Ch("d"), Br(1, 2), Ch("f"), Br(1), Ch("e")}, [] {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        r.setUp();
        Make(r.parts, 0);
        const DWORD cbText = DWORD(Txt(r.parts).size());
        while (Cursor() < cbText) {
            const auto before = Measures();
            const DWORD dwAt = Cursor();
            g_eng.doc.bFmtFlags = kEngFmtLineChanged | kEngFmtToLineStart;
            g_eng.bAtEnd = 7;
            const WORD wCode = EngCodePeek();
            ASSERT_NE(FmtCodeAdvance(), 0);
            EXPECT_EQ(g_eng.bAtEnd, 0);
            EXPECT_EQ(g_eng.doc.bFmtFlags & (kEngFmtLineChanged | kEngFmtToLineStart), 0);
            const DWORD dwAfter = Cursor();
            ASSERT_GT(dwAfter, dwAt);
            FmtCodeRetreat();
            EXPECT_EQ(Cursor(), dwAt);
            EXPECT_EQ(Measures(), before) << "code " << std::hex << wCode;
            const BYTE bLead = BYTE(wCode);
            const bool bFunction = bLead >= 0x80 && bLead != 0xF0 && bLead != kCodeSoftSpace;
            EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtLineChanged) != 0, bFunction);
            g_eng.doc.bFmtFlags = 0;
            FmtCodeAdvance();
        }
    }
}

TEST_F(FmtStep, ACharacterAddsItsWidthAndCountsAndTheStepAnswersIt)
{
    Make({Ch("bq"), Ext(0x0141), B(kCodeSoftSpace)}, 0);
    EXPECT_EQ(FmtCodeAdvance(), 'b');
    EXPECT_EQ(g_fmt.lineWidth, 11 + 2) << "entry plus the spacing";
    EXPECT_EQ(FmtCodeAdvance(), 'q');
    EXPECT_EQ(g_fmt.lineWidth, 13 + kFirstEntry) << "entry 0: the table's first entry";
    EXPECT_EQ(FmtCodeAdvance(), 0x41F0) << "0xF0 low, the character's low byte high";
    EXPECT_EQ(g_fmt.lineWidth, 13 + kFirstEntry + kSetOneWidth + 2);
    EXPECT_EQ(g_fmt.lineChars, 3);
    EXPECT_EQ(g_fmt.lineTextChars, 3);
    EXPECT_EQ(g_fmt.docCharCount, 3u);
    EXPECT_EQ(g_fmt.lineCodeChars, 3) << "a 16-bit character counts once";
    EXPECT_EQ(FmtCodeAdvance(), kCodeSoftSpace);
    EXPECT_EQ(g_fmt.lineSpaces, 1);
    EXPECT_EQ(g_fmt.lineSpaceWidth, 25) << "the space width, no lookup";
    EXPECT_EQ(g_fmt.lineBreakPoints, 1);
    EXPECT_EQ(g_fmt.lineCodeChars, 3) << "a soft space is no code character";
    EXPECT_EQ(FmtCodeRetreat(), kCodeSoftSpace);
    EXPECT_EQ(FmtCodeRetreat(), 0xF0);
    EXPECT_EQ(FmtCodeRetreat(), 'q');
}

// Deleted text kept for undo between an opening (kind 0) and a closing (kind 1) bracket is
// carried without width and without a break chance: a line holding it measures as the line
// without it, at every step; text between present-text marks (kinds 2 and 3) is measured.
TEST_F(FmtStep, TextKeptForUndoTakesNoWidth)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        std::initializer_list<BYTES> seen;   // the same line as a reader sees it
    } rows[] = {
        {"a kept word", {Ch("ab"), Br(0), Ch("cd"), B(kCodeSoftSpace), Ext(0x0141), Br(1), Ch("e")}, {Ch("abe")}},
        {"nested kept runs", {Ch("a"), Br(0), Ch("c"), Br(0, 2), Ch("d"), Br(1, 2), Ch("f"), Br(1), Ch("e")},
         {Ch("ae")}},
        {"present-text marks", {Ch("a"), Br(2), Ch("cd"), Br(3), Ch("e")}, {Ch("acde")}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        Make(r.seen, 0);
        while (Cursor() < Txt(r.seen).size())
            FmtCodeAdvance();
        const WORD wSeen = g_fmt.lineWidth;
        SetUp();
        Make(r.parts, 0);
        while (Cursor() < Txt(r.parts).size()) {
            FmtCodeAdvance();
            EXPECT_LE(g_fmt.lineWidth, wSeen);
        }
        EXPECT_EQ(g_fmt.lineWidth, wSeen);
        EXPECT_EQ(g_fmt.lineWidth2, wSeen);
        EXPECT_EQ(g_fmt.lineBreakPoints, 0) << "a kept space is no break chance";
        EXPECT_EQ(g_fmt.lineSpaces, 0);
        EXPECT_EQ(EngKeptDepth(), 0);
        // Back into the kept run: its depth is known again, and the widths go back to 0.
        while (Cursor() > 0)
            FmtCodeRetreat();
        EXPECT_EQ(g_fmt.lineWidth, 0);
        EXPECT_EQ(EngKeptDepth(), 0);
    }
    // Half-way through a kept run the depth is 1, and the step back over its opening leaves it.
    SetUp();
    Make({Ch("a"), Br(0), Ch("cd"), Br(1)}, 0);
    EXPECT_EQ(FmtCodeAdvance(), 'a');
    FmtCodeAdvance();
    EXPECT_EQ(EngKeptDepth(), 1);
    EXPECT_EQ(FmtCodeAdvance(), 'c');
    EXPECT_EQ(g_fmt.lineWidth, 10 + 2) << "only the 'a'";
    FmtCodeRetreat();
    FmtCodeRetreat();
    EXPECT_EQ(EngKeptDepth(), 0);
}

TEST_F(FmtStep, ZeroBytesAreDeletedInBothDirections)
{
    Make({Ch("a"), B(0), B(0), Ch("b"), B(0)}, 1);
    EXPECT_EQ(FmtCodeAdvance(), 'b');
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(TextOf(m_pText), Txt({Ch("ab"), B(0)}));
    // Off the plain path the interpreter deletes it inside the reformat range; the code is
    // gone, so the step stops there.
    g_fmt.fmtMode = kFmtModeSeekEnd;
    g_eng.doc.bFmtFlags = kEngFmtReformat;
    EXPECT_EQ(FmtCodeAdvance(), 0xFFFF);
    EXPECT_EQ(g_eng.bAtEnd, 0x20);
    EXPECT_EQ(TextOf(m_pText), Ch("ab"));

    g_fmt.fmtMode = 0;
    Make({Ch("a"), B(0), B(0)}, 3);
    EXPECT_EQ(FmtCodeRetreat(), 'a');
    EXPECT_EQ(TextOf(m_pText), Ch("a"));
    EXPECT_EQ(EngDeleteByteBefore(), 0) << "at the top";
    EXPECT_EQ(g_eng.bAtEnd, 1);
}

TEST_F(FmtStep, RawModeMovesWithoutMeasuring)
{
    Make({Ch("a"), Ext(0x0141), W(0x02D4)}, 0);
    g_fmt.fmtMode = kFmtModeRaw;
    const auto before = Measures();
    EXPECT_EQ(FmtCodeAdvance(), 0xFFFF);
    EXPECT_EQ(FmtCodeAdvance(), 0xFFFF) << "a 16-bit character moves as four bytes";
    EXPECT_EQ(Cursor(), 5u);
    EXPECT_EQ(FmtCodeRetreat(), 0xFFFF);
    EXPECT_EQ(FmtCodeRetreat(), 0xFFFF);
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(Measures(), before);
}

// A 16-bit character whose bytes the text's end cuts short (a damaged file) is passed over whole
// and measures nothing: the step never reads or moves beyond the text.
TEST_F(FmtStep, A16BitCharacterCutShortByTheTextsEndIsPassedOver)
{
    for (const BYTES& cut : {Txt({Ch("a"), B(0xF0)}), Txt({Ch("a"), B(0xF0), B(0x41)}),
                             Txt({Ch("a"), B(0xF0), B(0x41), B(0x01)})}) {
        SCOPED_TRACE(cut.size());
        Make({cut}, 0);
        EXPECT_EQ(FmtCodeAdvance(), 'a');
        const auto afterA = Measures();
        EXPECT_EQ(FmtCodeAdvance(), 0xFFFF);
        EXPECT_EQ(Cursor(), DWORD(cut.size())) << "at the text's end, not beyond it";
        EXPECT_EQ(Measures(), afterA) << "nothing measured";
        EXPECT_EQ(FmtCodeAdvance(), 0);
        EXPECT_EQ(g_eng.bAtEnd, 1);
        // Stepping back over the damaged bytes reaches the top and never goes beyond it.
        for (int i = 0; i < 8 && Cursor() > 0; ++i)
            (void)FmtCodeRetreat();
        EXPECT_EQ(Cursor(), 0u);
    }
}

TEST_F(FmtStep, EndAndTopOfTheText)
{
    Make({Ch("a")}, 1);
    EngSeamCallsClear();
    EXPECT_EQ(FmtCodeAdvance(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kFmtStepDocEnd, 0) << "the completion is over";

    // With the line end sought and a reformat range, the reflow step runs first.
    EngSeamCallsClear();
    g_fmt.fmtMode = kFmtModeSeekEnd;
    g_eng.doc.dwDirtyStart = 5;
    EXPECT_EQ(FmtCodeAdvance(), 0);
    EXPECT_EQ(g_fmt.fmtMode & kFmtModeSeekEnd, 0);
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "FmtPageBreakCheck");

    // With a page open no page code goes after the last code: the seek ends and the end is
    // completed (it used to reopen the seek and look again for ever).
    EngSeamCallsClear();
    g_fmt.fmtMode = kFmtModeSeekEnd;
    g_fmt.pageState = kFmtPsFirstLine;
    EXPECT_EQ(FmtCodeAdvance(), 0);
    EXPECT_EQ(g_fmt.fmtMode & kFmtModeSeekEnd, 0);
    EXPECT_TRUE(EngSeamCalls().empty());
    EXPECT_EQ(g_eng.bAtEnd, 1);

    g_eng.doc.bDocFlags = 0;
    g_fmt.bLineState = 0;
    g_fmt.pageState = 0;
    EXPECT_EQ(FmtCodeRetreat(), 'a');
    EXPECT_EQ(FmtCodeRetreat(), 0);
    EXPECT_EQ(g_eng.doc.bDocFlags & 0x40, 0x40);
    // The top begins the first page: the page state says so, the line state is left as it was.
    EXPECT_EQ(g_fmt.pageState & kFmtPsPageBegun, kFmtPsPageBegun);
    EXPECT_EQ(g_fmt.bLineState, 0);
}

TEST_F(FmtStep, TheSeekForTheLineEnd)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        bool bSeekStays;
    } rows[] = {
        {"a character ends it", {Ch("a")}, false},
        {"a skip code keeps it", {B(0x88)}, true},
        {"0x00E2 ends it", {W(0x00E2)}, false},
        {"a 0xDD code keeps it", {W(0x00DD)}, true},
        {"a hard return ends it", {B(0xCC)}, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, 0);
        g_fmt.fmtMode = kFmtModeSeekEnd;
        g_fmt.bLineState = 0;   // the reflow step runs the page-break check and reads again
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = 0;
        FmtCodeAdvance();
        EXPECT_EQ((g_fmt.fmtMode & kFmtModeSeekEnd) != 0, r.bSeekStays);
        g_fmt.fmtMode = 0;
    }
}

TEST_F(FmtStep, ABackwardStepOverACodeLeavesTheNestingAndFinishes)
{
    Make({Ch("a"), W(0x02D4)}, DWORD(Txt({Ch("a"), W(0x02D4)}).size()));
    g_fmt.interpDepth = 3;
    EXPECT_EQ(FmtCodeRetreat(), 0x02D4);
    EXPECT_EQ(g_fmt.interpDepth, 3);
    EXPECT_EQ(Cursor(), 1u);

    // With interpFlags 0x04 the end of the step inserts the plain code 0x02E2.
    g_fmt.interpFlags = kFmtInterpInsertPlain;
    g_fmt.interpDepth = 1;
    FmtRetreatDone();
    EXPECT_EQ(g_fmt.interpDepth, 0);
    const BYTES plain = W(0x02E2);
    EXPECT_EQ(TextOf(m_pText), Txt({Ch("a"), plain, W(0x02D4)}));
    EXPECT_EQ(EngCodePeek(), 0x02E2);
    g_fmt.interpFlags = 0;
}

TEST_F(FmtStep, IgnoreMasks)
{
    struct ROW { BYTE bCode; BYTE bMask; int iAnswer; } rows[] = {
        {0xF2, 0x80, 0}, {0xF3, 0x80, 0}, {0xD0, 0x40, 0}, {0xEF, 0x40, 0},
        {0xF0, 0, 1}, {0x8C, 0, 1}, {'a', 0, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.bCode);
        BYTE bMask = 0xFF;
        EXPECT_EQ(FmtCodeIgnoreMask(r.bCode, &bMask), r.iAnswer);
        EXPECT_EQ(bMask, r.bMask);
    }
}

TEST_F(FmtStep, SoftSpaceDecisions)
{
    struct ROW {
        const char* name;
        WORD wWidth, wZone, wRight, wLimit;
        WORD wModeBefore;
        const char* text;
        int iAnswer;
        WORD wModeAfter;
    } rows[] = {
        {"below the zone", 100, 200, 0, 0, 0, "ab", 0, 0},
        {"a break already taken, within the limit", 300, 200, 0, 300, kFmtModeBreakTaken, "ab", 0,
         kFmtModeBreakTaken},
        {"a break already taken, past the limit: wrapped", 300, 200, 0, 299, kFmtModeBreakTaken, "ab", 4,
         kFmtModeBreakTaken},
        {"a break already taken, one character", 300, 200, 0, 0, kFmtModeBreakTaken, "a", 0, kFmtModeBreakTaken},
        {"still inside the right limit", 300, 200, 400, 0, 0, "ab", 0, kFmtModeAtRight},
        {"the width before within the limit", 300, 200, 0, 300, 0, "ab", 0, kFmtModeBreakTaken},
        {"fewer than two text characters", 300, 200, 0, 0, 0, "a", 0, 0},
        {"more than two: retreated", 300, 200, 0, 0, 0, "abc", 4, 0},
        {"exactly two: a soft return", 300, 200, 0, 0, 0, "ab", 5, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({B(kCodeSoftSpace)}, 0);
        g_fmt.lineWidth = r.wWidth;
        g_fmt.lineReserve = r.wZone;
        g_fmt.wLimitRight = r.wRight;
        g_fmt.lineLimit = r.wLimit;
        g_fmt.fmtMode = r.wModeBefore;
        g_fmt.lineTextChars = WORD(strlen(r.text));
        g_eng.doc.dwDirtyStart = 10;
        g_eng.doc.dwDirtyExtent = 4;
        EXPECT_EQ(FmtAdvanceSoftSpace(), r.iAnswer);
        EXPECT_EQ(g_fmt.fmtMode, r.wModeAfter);
        const bool bRetreated = r.iAnswer != 0;
        EXPECT_EQ(g_fmt.lineWidth, bRetreated ? r.wWidth : r.wWidth + 25);
        EXPECT_EQ(EngCodePeek(), r.iAnswer == 5 ? 0xCF : kCodeSoftSpace);
        EXPECT_EQ(g_eng.doc.dwDirtyStart, r.iAnswer == 5 ? 14u : 10u);
    }
    // A due drop-cap end marker only notes the space.
    g_fmt.fmtMode = kFmtModeDropCapEnd;
    g_fmt.bDropCapState = 0;
    const WORD wWidth = g_fmt.lineWidth;
    EXPECT_EQ(FmtAdvanceSoftSpace(), 0);
    EXPECT_EQ(g_fmt.bDropCapState, 0x40);
    EXPECT_EQ(g_fmt.lineWidth, wWidth);
    g_fmt.fmtMode = 0;
}

// A step back over a space whose count the line no longer holds (the walk came back over a line
// end, which undoes no counts) leaves the count at the line's start: wrapped to 255 it would be
// counted on to 0 within the line, whose wrap then finds no space to break at.
TEST_F(FmtStep, AStepBackOverASpaceNeverTakesTheBreakCountBelowNone)
{
    for (const BYTE bBefore : {BYTE(0), BYTE(1), BYTE(3)}) {
        SCOPED_TRACE(int(bBefore));
        Make({Ch("a"), B(kCodeSoftSpace), Ch("b")}, 2);
        g_fmt.lineBreakPoints = bBefore;
        g_fmt.fmtMode |= kFmtModeBreakTaken;
        EXPECT_EQ(FmtCodeRetreat(), kCodeSoftSpace);
        EXPECT_EQ(g_fmt.lineBreakPoints, bBefore == 0 ? 0 : bBefore - 1);
        EXPECT_EQ(g_fmt.fmtMode & kFmtModeBreakTaken, 0) << "the space's break is no longer taken";
    }
}

TEST_F(FmtStep, ASpaceTakesBackThePrimaryWidthItAdded)
{
    g_fmt.spaceWidth2 = 99;
    FmtAdvanceWideChar(0x20);
    EXPECT_EQ(g_fmt.lineSpaceWidth, 25);
    EXPECT_EQ(g_fmt.lineWidth2, 99);
    FmtRetreatWideChar(0x20);
    EXPECT_EQ(g_fmt.lineSpaceWidth, 0);
    EXPECT_EQ(g_fmt.lineWidth2, 0);
}

TEST_F(FmtStep, WideWidthsAndFallbacks)
{
    EXPECT_EQ(FmtWideWidth(0x20), 25) << "the space width";
    EXPECT_EQ(FmtWideWidth(0x0141), kSetOneWidth + 2);
    EXPECT_EQ(FmtWideWidth(0x0150), kFirstEntry) << "no width: the first entry";
    g_fmt.fixedPitch = 1;
    EXPECT_EQ(FmtWideWidth(0x0150), 52) << "fixed pitch: fixedWidth + charSpacing";
    g_fmt.fixedPitch = 0;
    g_fmt.widthRec = nullptr;
    EXPECT_EQ(FmtWideWidth(0x0141), 52) << "no table: fixedWidth + charSpacing";
    EXPECT_EQ(FmtWideWidth2(0x0141), kSetOneWidth + 2) << "the secondary source stays";
}

TEST_F(FmtStep, SetKeysGroupTheSubstituteLookups)
{
    struct ROW { BYTE bSet, bKey; } rows[] = {
        {0, 0}, {35, 35}, {36, 36}, {82, 36}, {83, 83}, {129, 83},
        {130, 130}, {164, 130}, {165, 165}, {223, 165}, {224, 224},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.bSet);
        EXPECT_EQ(FmtSubstSetKey(r.bSet), r.bKey);
    }
}

TEST_F(FmtStep, FixedWidthRulesOfTheFontKinds)
{
    WIDTHREC fixed{};
    fixed.fixedPitch = 1;
    struct ROW {
        const char* name;
        const WIDTHREC* pRec;
        WCHAR16 ch;
        BYTE bKind;
        int iAnswer;
        WORD wWidth;
        WCHAR16 chAfter;
    } rows[] = {
        {"kind 1, set 11", &m_rec, 0x0B41, 1, 1, 50, 0x0B41},
        {"kind 1, 0x040C", &m_rec, 0x040C, 1, 1, 50, 0x040C},
        {"kind 1 variant, 0x040C becomes 92", &m_rec, 0x040C, 0x41, 0, 0, 92},
        {"kind 1 variant, set 11 is no rule", &m_rec, 0x0B41, 0x41, 0, 0, 0x0B41},
        {"kind 1, set 36", &m_rec, 0x2441, 1, 1, 100, 0x2441},
        {"kind 1 variant, set 37", &m_rec, 0x2541, 0x41, 0, 0, 0x2541},
        {"kind 1 variant, set 38", &m_rec, 0x2641, 0x41, 1, 100, 0x2641},
        {"kind 2, fixed pitch, 0x0456", &fixed, 0x0456, 2, 1, 50, 0x0456},
        {"kind 2, 0x0456 becomes 92", &m_rec, 0x0456, 2, 0, 0, 92},
        {"kind 2 goes on as kind 4", &m_rec, 0x2441, 2, 1, 100, 0x2441},
        {"kind 4, set 35", &m_rec, 0x2341, 4, 0, 0, 0x2341},
        {"kind 8, set 36", &m_rec, 0x2441, 8, 1, 100, 0x2441},
        {"kind 3", &m_rec, 0x2441, 3, 0, 0, 0x2441},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WCHAR16 ch = r.ch;
        WORD wWidth = 0;
        EXPECT_EQ(FmtKindWidth(r.pRec, &ch, 100, r.bKind, &wWidth), r.iAnswer);
        EXPECT_EQ(wWidth, r.wWidth);
        EXPECT_EQ(ch, r.chAfter);
    }
}

// A table lookup adds the extra spacing; a font kind's rule
// comes first; no entry is no answer, so the substitute fonts are asked next.
TEST_F(FmtStep, LookingUpAWidthInARecord)
{
    struct ROW {
        const char* name;
        const WIDTHREC* pRec;
        WCHAR16 ch;
        BYTE bKind;
        int iAnswer;
        WORD wWidth;
    } rows[] = {
        {"set 1 adds the extra", &m_rec, 0x0141, 0, 1, kSetOneWidth + 3},
        {"an entry of 0 is no answer", &m_rec, 0x0150, 0, 0, 0},
        {"outside the record", &m_rec, 0x0241, 0, 0, 0},
        {"no record", nullptr, 0x0141, 0, 0, 0},
        {"kind 1 set 11 is half the base first", &m_rec, 0x0B41, 1, 1, 50},
        {"kind 4 below set 36 reads the table", &m_rec, 0x0141, 4, 1, kSetOneWidth + 3},
        {"kind 4 above set 35 is the base", nullptr, 0x2441, 4, 1, 100},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WORD wWidth = 0;
        EXPECT_EQ(FmtLookupWidth(r.pRec, r.ch, 100, /*lExtra=*/3, r.bKind, &wWidth), r.iAnswer);
        EXPECT_EQ(wWidth, r.wWidth);
    }
}

TEST_F(FmtStep, TheFastRunAddsWhatTheStepsAdd)
{
    const auto parts = {Ch("abq"), B(kCodeSoftSpace), Ch("z"), B(0xCC)};
    Make(parts, 0);
    while (FmtAdvanceCharRun() != 0 && EngCodePeek() != 0xCC)
        FmtCodeAdvance();
    const auto viaRun = Measures();
    const DWORD dwRun = Cursor();
    SetUp();
    Make(parts, 0);
    g_eng.bFastPathOff = 1;
    while (EngCodePeek() != 0xCC)
        FmtCodeAdvance();
    g_eng.bFastPathOff = 0;
    EXPECT_EQ(Cursor(), dwRun);
    EXPECT_EQ(Measures(), viaRun);
}

}  // namespace

namespace {

TEST_F(FmtStep, SteppingWhileAnSgmlNoticeIsPending)
{
    Make({Ch("ab")}, 0);
    EXPECT_EQ(FmtAdvanceWhileSgmlPending(), 0) << "nothing pending";
    EXPECT_EQ(Cursor(), 0u);
    g_fmt.fmtMode = kFmtModeSgmlPending;
    EXPECT_EQ(FmtAdvanceWhileSgmlPending(), 1) << "outside an SGML document the notice stays";
    EXPECT_EQ(Cursor(), 2u);
    g_fmt.fmtMode = 0;
}

// In an SGML document a pending notice has the model place its position marker once, before the
// next code or at the end of the text; the marker code itself goes to the interpreter.
TEST_F(FmtStep, ThePendingSgmlNoticePlacesThePositionMarker)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        WORD wWant;
        bool bPlaced;
        WORD wModeAfter;
    } rows[] = {
        {"before a character", {Ch("ab")}, 'a', true, 0},
        // The marker met takes the pending notice.
        {"before the marker code", {W(0x09E2), Ch("b")}, 0x09E2, false, 0},
        {"at the end", {}, 0, true, kFmtModeSgmlPending},
    };
    g_sgcSeams.fSgmlDocument = TRUE;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, 0);
        g_fmt.fmtMode = kFmtModeSgmlPending;
        EngSeamCallsClear();
        EXPECT_EQ(FmtCodeAdvance(), r.wWant);
        int cPlaced = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            cPlaced += std::string(c.pszName) == "SgmPlacePositionMarker";
        EXPECT_EQ(cPlaced, r.bPlaced ? 1 : 0);
        EXPECT_EQ(g_fmt.fmtMode & kFmtModeSgmlPending, r.wModeAfter);
    }
    g_sgcSeams.fSgmlDocument = FALSE;
    g_fmt.fmtMode = 0;
}

// The page-code test: the codes that never need one, a cell break only off a page's first line,
// then the table layer's row test and the engine's pairing test.
TEST_F(FmtStep, WhenAPageCodeMustBeForced)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        BYTE bPageState;
        int iPairingRefuses;
        int iNeeds;
    } rows[] = {
        {"a character, both tests content", {Ch("a")}, 0, 0, 0},
        {"a row start: the row test holds", {B(0xC5)}, 0, 0, 1},
        {"a row start at a column break", {B(0xC2)}, 0, 0, 1},
        {"a table end starts no row", {B(0xBF)}, 0, 0, 0},
        {"the pairing test refuses", {W(0x02D4)}, 0, 1, 1},
        {"0x00E2 never", {W(0x00E2)}, 0, 1, 0},
        {"0x08D4 never", {W(0x08D4)}, 0, 1, 0},
        {"0x0ADD never", {W(0x0ADD)}, 0, 1, 0},
        {"0x27D4 never", {W(0x27D4)}, 0, 1, 0},
        {"a cell break on a page's first line", {B(0xB9)}, kFmtPsFirstLine, 1, 0},
        {"a cell break on a later line", {B(0xB9)}, 0, 1, 1},
        {"a cell break after a soft end", {B(0xB9)}, kFmtPsSoftEnd, 1, 1},
        {"the end of the text", {}, 0, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, 0);
        // The page state decides, not the line state: every row has a begun line.
        g_fmt.pageState = r.bPageState;
        g_fmt.bLineState = kFmtLineActive | kFmtLineSoftStart;
        g_engSeams.iPairingRefuses = r.iPairingRefuses;
        EXPECT_EQ(FmtNeedsPageCode(), r.iNeeds);
    }
    g_engSeams.iPairingRefuses = 0;
    g_fmt.pageState = 0;
    g_fmt.bLineState = 0;
}

// Ending the seek for the line end on the first line of a page: when a page code is needed,
// 0xB0 (0xB3 after a soft line end) goes in before the code, is interpreted as forced and the
// step reads on; when none is, the seek stays open. On any other line the page-break check runs
// and nothing goes in, whatever the line-state byte holds.
TEST_F(FmtStep, TheReflowStepForcesAPageCode)
{
    struct ROW {
        const char* name;
        BYTE bPageState;
        BYTE bLineState;
        int iNeedsCode;   // the pairing test refuses the code: a page code is needed
        BYTE bInserted;   // 0: nothing inserted
        bool fPageCheck;  // the page-break check ran instead
    } rows[] = {
        {"hard page", kFmtPsFirstLine, 0, 1, 0xB0, false},
        {"soft page", kFmtPsFirstLine | kFmtPsSoftEnd, 0, 1, 0xB3, false},
        {"soft page, line state clear of the soft start", kFmtPsFirstLine | kFmtPsSoftEnd, kFmtLineActive, 1, 0xB3, false},
        {"a soft line start alone is no soft page", kFmtPsFirstLine, kFmtLineActive | kFmtLineSoftStart, 1, 0xB0, false},
        {"no page code needed", kFmtPsFirstLine, 0, 0, 0, false},
        {"a begun line that is not a page's first", 0, kFmtLineActive | kFmtLineSoftStart, 1, 0, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({B(0xCC), Ch("a")}, 0);
        g_fmt.fmtMode = kFmtModeSeekEnd;
        g_fmt.pageState = r.bPageState;
        g_fmt.bLineState = r.bLineState;
        g_fmt.bDisplayAttr = 0;
        g_fmt.interpFlags = 0;
        // The reformat range runs from before the text to its end: the seek ends inside it.
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = 3;
        g_engSeams.iPairingRefuses = r.iNeedsCode;
        EngSeamCallsClear();
        const WORD wResult = FmtCodeAdvance();
        EXPECT_EQ(g_fmt.interpFlags, 0);
        bool fChecked = false;
        for (const auto& call : EngSeamCalls())
            fChecked = fChecked || std::string(call.pszName) == "FmtPageBreakCheck";
        EXPECT_EQ(fChecked, r.fPageCheck);
        if (r.bInserted != 0) {
            EXPECT_EQ(EngCurText().pGapStart[-2], r.bInserted);   // the forced code, then 0xCC
            EXPECT_EQ(wResult, 0xCC);
            EXPECT_EQ(g_fmt.bDisplayAttr & 0x20, 0x20);
            // The reformat request the step raised became the dirty range when the
            // interpreter finished the forced code.
            EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
            EXPECT_GT(g_eng.doc.dwDirtyStart, 0u);
            EXPECT_EQ(g_fmt.fmtMode & kFmtModeSeekEnd, 0);
        } else if (r.fPageCheck) {
            EXPECT_EQ(Text(), (BYTES{0xCC, 'a'})) << "no page code went in";
        } else {
            EXPECT_EQ(Cursor(), 1u);
            EXPECT_EQ(g_fmt.bDisplayAttr, 0);
            EXPECT_EQ(g_fmt.fmtMode & kFmtModeSeekEnd, kFmtModeSeekEnd);
        }
        g_fmt.fmtMode = 0;
    }
    g_engSeams.iPairingRefuses = 0;
    g_fmt.pageState = 0;
    g_fmt.bLineState = 0;
}

}  // namespace
