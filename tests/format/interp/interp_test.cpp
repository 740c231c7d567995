// interp_test.cpp: the formatter's code interpreter on the formatting fixture: continuation
// actions, replay, refusals, attribute and highlight codes, single-byte rewrites, saved areas.
#include "format/interp/interptest.h"

#include "boxes/seams.h"
#include "format/breaks/lineend.h"
#include "engine/codeover.h"
#include "engine/enginetest.h"
#include "engine/internal.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/interp/codetable.h"
#include "format/interp/interp.h"
#include "format/interp/savedarea.h"
#include "format/interp/services.h"
#include "sgml/delseams.h"
#include "sgml/seams.h"
#include "format/fonts/codestackfind.h"
#include "engine/inshandlers.h"
#include "engine/markers.h"
#include "format/state/restore.h"
#include "format/state/widewidth.h"
#include "format/state/docend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Interp : public InterpTest {
protected:
    // Steps forward to the end of the text; fails when it takes more than nBudget steps (a
    // restart that never ends shows as a loop).
    static void StepToEnd(int nBudget)
    {
        for (int i = 0; i < nBudget; ++i) {
            if (EngTextCursorAtEnd())
                return;
            FmtCodeAdvance();
        }
        ADD_FAILURE() << "the step budget of " << nBudget << " ran out at offset " << EngTextCursorOffset();
    }
};

// Codes of every class: characters, single-byte codes (rewrites, deletions, measured ones),
// fixed-length codes (attributes, highlights, a 16-bit character), setting codes with and
// without a saved area, a refused code, an ignored code and a paired code.
std::initializer_list<BYTES> EveryClass()
{
    static const std::initializer_list<BYTES> parts = {
        Ch("ab"), B(0x80), B(0x81), B(0x82), B(0x83), B(0x84), B(0x85), B(0x86), B(0x87), B(0x88), B(0x89),
        B(0x8A), B(0x8B), B(0x8C), B(0x8E), B(0x8F), B(0x90), B(0x91), B(0x92), B(0x9B), B(0xA2), B(0xAE),
        F(0xF2, {0x01}), F(0xF2, {0x01}), F(0xF3, {0x01}), F(0xF3, {0x02}), F(0xFB, {1, 2, 3, 4}),
        F(0xFB, {5, 6, 7, 8}), F(0xFC, {5, 6, 7, 8}), F(0xFC, {0, 0, 0, 0}), W(0x00D4, 0, {0x10, 0x00}),
        W(0x00D1, 0, {1, 0}), W(0x03D1, kVarFlagDisabled, {}), W(0x10D4, 1, {}), W(0x0CE2), Ch("cd"),
    };
    return parts;
}

TEST_F(Interp, ReplayNeverChangesAByte)
{
    Make(EveryClass(), 0);
    g_eng.doc.wContextKind = 1;   // a footnote: the page margin code is refused
    const BYTES before = Text();
    ASSERT_EQ(FmtReplayNow(), 1) << "the fixture's range lies at the top of the text";
    StepToEnd(200);
    EXPECT_EQ(Text(), before);
    // The empty code is refused everywhere; in replay the interpreter passes it unchanged.
    Make({B(0), Ch("z")}, 0);
    Interpret();
    EXPECT_EQ(Text(), Txt({B(0), Ch("z")}));
    EXPECT_EQ(g_fmt.interpDepth, 0);
}

TEST_F(Interp, InsideTheRangeEveryClassEndsWithinTheBudget)
{
    Make(EveryClass(), 0);
    g_eng.doc.wContextKind = 1;
    InsideRange();
    StepToEnd(200);
    EXPECT_EQ(g_fmt.interpDepth, 0);
    EXPECT_NE(Text(), Txt(EveryClass())) << "the range is tidied";
}

TEST_F(Interp, ReplayIsSetBeyondTheRangeOnly)
{
    Make({Ch("abcd")}, 2);
    g_eng.doc.dwDirtyStart = 2;   // the range ends 2 bytes before the end: at the cursor
    g_eng.doc.dwDirtyExtent = 0;
    EXPECT_EQ(FmtReplayNow(), 1);
    g_eng.doc.dwDirtyStart = 3;
    g_eng.doc.dwDirtyExtent = 0;
    EXPECT_EQ(FmtReplayNow(), 1) << "beyond the range's end";
    g_eng.doc.dwDirtyExtent = 2;
    EXPECT_EQ(FmtReplayNow(), 0) << "the cursor inside the range";
    g_eng.doc.dwDirtyExtent = 0;
    g_eng.doc.bFmtFlags = kEngFmtReformat;
    EXPECT_EQ(FmtReplayNow(), 0) << "a full reformat";
}

// ---- Continuation actions ------------------------------------------------------------------

TEST_F(Interp, DeletedAndRewrittenSingleBytes)
{
    struct ROW {
        const char* name;
        BYTE bCode;
        BYTE bWrapState;
        BYTES after;   // the text after the call
        int iResult;
    } rows[] = {
        {"0x9B is deleted", 0x9B, 0, Ch("z"), 0x20},
        {"0x85 is deleted", 0x85, 0, Ch("z"), 0x20},
        {"0x85 stays while a wrap runs", 0x85, 0x04, Txt({B(0x85), Ch("z")}), 0x85},
        {"0x83 becomes 0x82 and is moved over", 0x83, 0, Txt({B(0x82), Ch("z")}), 0x82},
        {"0x83 stays while a wrap runs", 0x83, 0x04, Txt({B(0x83), Ch("z")}), 0x83},
        {"0x87 becomes the hard return", 0x87, 0, Txt({B(0xCC), Ch("z")}), 0xCC},
        {"0x8A is deleted outside generation", 0x8A, 0, Ch("z"), 0x20},
        {"0x8F is deleted", 0x8F, 0, Ch("z"), 0x20},
        {"0x92 counts a position", 0x92, 0, Txt({B(0x92), Ch("z")}), 0x92},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({B(r.bCode), Ch("z")}, 0);
        InsideRange();
        g_fmt.bWrapState = r.bWrapState;
        g_fmt.interpFlags = 0;
        g_fmt.lineChars = 0;
        EXPECT_EQ(Interpret(), r.iResult);
        EXPECT_EQ(Text(), r.after);
        EXPECT_EQ(Cursor(), r.iResult == 0x20 ? 0u : 1u);
        if (r.bCode == 0x92) {
            EXPECT_EQ(g_fmt.lineChars, 1);
        }
    }
}

TEST_F(Interp, TheTableCodesEndAPendingAlignedRun)
{
    // The single-byte codes 0x91, 0x93, 0x95 and 0x96 end the open run in front of themselves;
    // 0x92 leaves it open. Each is counted on the line.
    for (BYTE b : {BYTE(0x91), BYTE(0x93), BYTE(0x95), BYTE(0x96), BYTE(0x92)}) {
        SCOPED_TRACE(int(b));
        Make({B(b), Ch("z")}, 0);
        InsideRange();
        g_fmt.justifyKind = 0;
        g_fmt.alignState = 0x80;
        g_fmt.lineChars = 0;
        EXPECT_EQ(Interpret(), b);
        const bool bEnds = b != 0x92;
        EXPECT_EQ(g_fmt.alignState == 0, bEnds);
        EXPECT_EQ(Text(), bEnds ? Txt({B(0x88), B(b), Ch("z")}) : Txt({B(b), Ch("z")}));
        EXPECT_EQ(Cursor(), bEnds ? 2u : 1u);
        EXPECT_EQ(g_fmt.lineChars, 1);
    }
    // Beyond the reformat range the run ends without a trace in the text.
    Make({B(0x91), Ch("z")}, 0);
    BeyondRange();
    g_fmt.justifyKind = 0;
    g_fmt.alignState = 0x80;
    EXPECT_EQ(Interpret(), 0x91);
    EXPECT_EQ(g_fmt.alignState, 0);
    EXPECT_EQ(Text(), Txt({B(0x91), Ch("z")}));
}

TEST_F(Interp, InterpretNextNotesTheCodeAndNests)
{
    Make({B(0x83), Ch("z")}, 0);
    InsideRange();
    WORD wOut = 0;
    EXPECT_EQ(Interpret(&wOut), 0x82);
    EXPECT_EQ(wOut, 0x82);
    EXPECT_EQ(g_fmt.bLineState & 0x20, 0x20);
    EXPECT_EQ(g_fmt.interpFlags & kFmtInterpNested, kFmtInterpNested);
    EXPECT_EQ(SeamValues("EdtNoteLineCode"), std::vector<LONG>{0x82});
}

TEST_F(Interp, AStepEndsWithTheReformatMarkerWhenAsked)
{
    Make({B(0x92), Ch("z")}, 0);
    g_fmt.interpFlags = kFmtInterpInsertPlain;
    EXPECT_EQ(Interpret(), 0x92);
    EXPECT_EQ(Text(), Txt({B(0x92), W(0x02E2), Ch("z")}));
    EXPECT_EQ(Cursor(), 1u) << "the marker stands after the cursor";
}

TEST_F(Interp, IgnoredCodes)
{
    const BYTES margin = W(0x00D1, 0, {1, 0});
    BYTES ignored = margin;
    ignored[kVarOffFlags] |= kVarFlagDisabled;
    struct ROW {
        const char* name;
        WORD wKind;
        bool bInside;
        BYTES after;
        DWORD dwCursor;
    } rows[] = {
        {"refused in a footnote: marked ignored, moved over", 1, true, Txt({ignored, Ch("z")}), DWORD(margin.size())},
        {"refused in replay: moved over unchanged", 1, false, Txt({margin, Ch("z")}), DWORD(margin.size())},
        {"refused in kind 9: deleted", 9, true, Ch("z"), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({margin, Ch("z")}, 0);
        g_eng.doc.wContextKind = r.wKind;
        if (r.bInside)
            InsideRange();
        Interpret();
        EXPECT_EQ(Text(), r.after);
        EXPECT_EQ(Cursor(), r.dwCursor);
    }
    // In the main text the ignored bit of a code that may act is cleared again, and the code
    // acts: it gets its saved area.
    g_eng.doc.wContextKind = 0;
    Make({ignored, Ch("z")}, 0);
    InsideRange();
    Interpret();
    EXPECT_EQ(Text(), Txt({W(0x00D1, 0, {1, 0}, /*cbExtra=*/2), Ch("z")}));
}

TEST_F(Interp, ADamagedCodeIsMarkedAndPassedButNeverDeleted)
{
    // A size word of 12 over a code whose trailer says 10: its layout does not parse.
    BYTES damaged = W(0x00D4, 0, {});
    damaged[kVarOffSize] = 12;
    damaged.insert(damaged.end(), {0x41, 0x42});
    Make({damaged, Ch("z")}, 0);
    InsideRange();
    Interpret();
    EXPECT_EQ(Cursor(), 12u);
    BYTES expected = damaged;
    expected[kVarOffFlags] |= kVarFlagDisabled;
    EXPECT_EQ(Text(), Txt({expected, Ch("z")}));
}

// ---- Attributes and highlights --------------------------------------------------------------

TEST_F(Interp, AttributeCodes)
{
    const BYTES on1 = F(0xF2, {0x01});
    BYTES on1Ignored = F(0xF2, {0x81});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        BYTES after;
        WORD wMask;
    } rows[] = {
        {"on, then off", {on1, F(0xF3, {0x01}), Ch("z")}, Txt({on1, F(0xF3, {0x01}), Ch("z")}), 0},
        {"a second on is ignored", {on1, on1, Ch("z")}, Txt({on1, on1Ignored, Ch("z")}), 0x02},
        {"off without on is deleted", {F(0xF3, {0x02}), Ch("z")}, Ch("z"), 0},
        {"5 and 6 exclude each other", {F(0xF2, {5}), F(0xF2, {6}), Ch("z")},
         Txt({F(0xF2, {5}), F(0xF2, {0x86}), Ch("z")}), 0x20},
        // Attributes 16-63 change no bit, so the attribute word stays and the code is ignored.
        {"attribute 20 has no bit", {F(0xF2, {20}), Ch("z")}, Txt({F(0xF2, {0x80 | 20}), Ch("z")}), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc = DOCSTATE{};
        g_fmt.wAttrMask = 0;
        Make(r.parts, 0);
        InsideRange();
        StepToEnd(10);
        EXPECT_EQ(Text(), r.after);
        EXPECT_EQ(g_eng.doc.attrOnMask, r.wMask);
    }
    EXPECT_EQ(g_eng.doc.attrOnCount[20], 1) << "attributes 16-63 keep their counts";
}

TEST_F(Interp, AttributeChangeRaisesTheCharacterCount)
{
    Make({F(0xF2, {0x03}), Ch("z")}, 0);
    g_fmt.docCharCount = 0;
    Interpret();
    EXPECT_EQ(g_fmt.docCharCount, 1u);
    EXPECT_EQ(g_fmt.wAttrMask, 0x08);
}

TEST_F(Interp, HighlightOfAnotherColourClosesTheOpenOneFirst)
{
    const BYTES red = F(0xFB, {1, 2, 3, 4});
    const BYTES blue = F(0xFB, {5, 6, 7, 8});
    Make({red, blue, Ch("z")}, 0);
    InsideRange();
    StepToEnd(10);
    EXPECT_EQ(Text(), Txt({red, F(0xFC, {1, 2, 3, 4}), blue, Ch("z")}));
    EXPECT_EQ(g_eng.doc.highlightOn, 1);
    EXPECT_EQ(BYTES(g_eng.doc.highlightOpenColor, g_eng.doc.highlightOpenColor + 4), (BYTES{5, 6, 7, 8}));

    // In replay no closing code is written: the state closes the old colour and opens the new.
    g_eng.doc = DOCSTATE{};
    Make({red, blue, Ch("z")}, 0);
    StepToEnd(10);
    EXPECT_EQ(Text(), Txt({red, blue, Ch("z")}));
    EXPECT_EQ(g_eng.doc.highlightOpenColor[0], 5);
}

TEST_F(Interp, HighlightOfTheSameColourAndAStrayEndAreDeleted)
{
    const BYTES red = F(0xFB, {1, 2, 3, 4});
    Make({red, red, F(0xFC, {1, 2, 3, 4}), F(0xFC, {1, 2, 3, 4}), Ch("z")}, 0);
    InsideRange();
    StepToEnd(10);
    EXPECT_EQ(Text(), Txt({red, F(0xFC, {1, 2, 3, 4}), Ch("z")}));
    EXPECT_EQ(g_eng.doc.highlightOn, 0);
    EXPECT_EQ(g_eng.doc.highlightOpenColor[3], 0xFF);
}

// ---- Overflow --------------------------------------------------------------------------------

TEST_F(Interp, AnOverflowingLineWrapsAtItsLastBreakPoint)
{
    const struct {
        const char* name;
        BYTE bPoint;
        WCHAR16 chMeasured;   // what the break point measures; 0 nothing
        BYTES expected;       // the line's first part as the wrap leaves it
    } rows[] = {
        {"a soft space becomes the soft return", 0x80, 0x20, Txt({Ch("ab"), B(0xCF), Ch("cdef")})},
        {"a hyphen stays on the line, the soft return behind it", 0x84, 0x2D,
         Txt({Ch("ab"), B(0x84), B(0xCF), Ch("cdef")})},
        {"a soft hyphen shows at the line end", 0x82, 0, Txt({Ch("ab"), B(0x83), B(0xCF), Ch("cdef")})},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(r.bPoint), Ch("cdef"), B(0x80), Ch("g")}, 0);
        InsideRange();
        // "ab" and its break point fit; "cdef" after them does not.
        FMTSTATE& f = g_fmt;
        f.lineLimit = WORD(FmtCharWidth('a') + FmtCharWidth('b') + (r.chMeasured != 0 ? FmtWideWidth(r.chMeasured) : 0) +
                           FmtCharWidth('c'));
        f.wLimitRight = f.lineLimit;
        f.lineReserve = 0;
        StepToEnd(40);
        const BYTES text = Text();
        ASSERT_GE(text.size(), r.expected.size());
        EXPECT_EQ(BYTES(text.begin(), text.begin() + LONG(r.expected.size())), r.expected);
        EXPECT_EQ(g_fmt.bWrapState & 0x04, 0) << "the wrap ran and ended";
        EXPECT_EQ(g_fmt.interpDepth, 0);
    }
}

TEST_F(Interp, ALineWithoutABreakPointOrOutsideTheRangeStaysAsItIs)
{
    const struct {
        const char* name;
        std::initializer_list<BYTES> parts;
        bool fInside;
        WORD wLimit;
    } rows[] = {
        {"one long word", {Ch("abcdef"), B(0x92), B(0x81), F(0xF2, {1}), Ch("g")}, true, 20},
        {"in replay", {Ch("ab"), B(0x80), Ch("cdef"), B(0x80), Ch("g")}, false, 20},
        {"a line limit never set", {Ch("ab"), B(0x80), Ch("cdef"), B(0x80), Ch("g")}, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make(r.parts, 0);
        const BYTES before = Text();
        if (r.fInside)
            InsideRange();
        else
            BeyondRange();
        g_fmt.lineLimit = r.wLimit;
        StepToEnd(40);
        EXPECT_EQ(Text(), before);
    }
}

TEST_F(Interp, AWidthThatWrapsSixteenBitsWrapsTheLineAfterItsStep)
{
    Make({Ch("ab"), B(0x80), Ch("cd"), B(0x80), Ch("g")}, 0);
    InsideRange();
    g_fmt.lineLimit = 0x7FFF;
    for (int i = 0; i < 4; ++i)
        (void)FmtCodeAdvance();   // over "ab", the soft space and "c"
    // The next character's width takes the 16-bit sum past its top.
    g_fmt.lineWidth = WORD(0x10000 - FmtCharWidth('d') / 2);
    (void)FmtCodeAdvance();
    EXPECT_EQ(g_fmt.fWrapPending, 0) << "the requested wrap ran";
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xCF), Ch("cd"), B(0x80), Ch("g")}));
}

// ---- Refusal ---------------------------------------------------------------------------------

TEST_F(Interp, RefusalByContext)
{
    struct ROW {
        const char* name;
        WORD wKind;
        BYTE bColumns, bTable, bLineState, bBoxPending;
        BYTE bCode, bSubgroup;
        int iRefused;
    } rows[] = {
        {"the empty code", 0, 0, 0, 0, 0, 0x00, 0, 1},
        {"a character", 1, 0, 0, 0, 0, 'a', 0, 0},
        {"page margin in the main text", 0, 0, 0, 0, 0, 0xD1, 0, 0},
        {"page margin in a footnote", 1, 0, 0, 0, 0, 0xD1, 0, 1},
        {"0xD1/4 in a header (mask 0x7B)", 3, 0, 0, 0, 0, 0xD1, 4, 1},
        {"0xD1/4 in a watermark (0x04 not in 0x7B)", 7, 0, 0, 0, 0, 0xD1, 4, 0},
        {"0xD2/0 in a table", 0, 0, 1, 0, 0, 0xD2, 0, 1},
        {"0xD3/16 in kind 9", 9, 0, 0, 0, 0, 0xD3, 16, 1},
        {"0xD3/16 in a footnote", 1, 0, 0, 0, 0, 0xD3, 16, 0},
        {"0xD4/23 never", 12, 0, 0, 0, 0, 0xD4, 23, 0},
        {"0xD4/other with columns only (0x100 not in 0x40)", 0, 1, 0, 0, 0, 0xD4, 0x30, 0},
        {"0xDF in kind 12", 12, 0, 0, 0, 0, 0xDF, 0, 1},
        {"0xDF locked in kind 10 with a box pending", 10, 0, 0, kFmtLineActive, 1, 0xDF, 0, 1},
        {"0xDF locked in kind 10 without one", 10, 0, 0, kFmtLineActive, 0, 0xDF, 0, 0},
        {"0xE1/32 locked", 0, 0, 0, kFmtLineActive, 0, 0xE1, 32, 1},
        {"0xE1/33 locked", 0, 0, 0, kFmtLineActive, 0, 0xE1, 33, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wContextKind = r.wKind;
        g_eng.doc.bColumns = r.bColumns;
        g_eng.doc.bTableState = r.bTable;
        g_fmt.bLineState = r.bLineState;
        g_boxEdit.boxPending = r.bBoxPending;
        EXPECT_EQ(FmtCodeRefusedHere(r.bCode, r.bSubgroup), r.iRefused);
    }
    g_boxEdit.boxPending = 0;
}

// Code 0xD2/2 in a note is refused, except while the end of the document is completed: the
// step flag that says so (the same bit the completion sets) lets it act.
TEST_F(Interp, ANoteRefusesCode0xD2Sub2ExceptWhileTheEndIsCompleted)
{
    struct ROW { const char* name; WORD wKind; BYTE bStepFlags; int iRefused; };
    const ROW rows[] = {
        {"a footnote", 1, 0, 1},
        {"a footnote while the end is completed", 1, kFmtStepDocEnd, 0},
        {"another step flag changes nothing", 1, kEngFmtReformat, 1},
        {"the main text", 0, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wContextKind = r.wKind;
        g_eng.doc.bFmtFlags = r.bStepFlags;
        EXPECT_EQ(FmtCodeRefusedHere(0xD2, 2), r.iRefused);
    }
    g_eng.doc.wContextKind = 0;
    g_eng.doc.bFmtFlags = 0;
}

// ---- Break chances ---------------------------------------------------------------------------

TEST_F(Interp, BreakChancesAreCountedAlsoInReplay)
{
    const struct {
        WORD wCode;
        int iCounted;
    } rows[] = {{0x80, 1}, {0x82, 1}, {0x87, 1}, {0x81, 0}, {0xCC, 1}, {0x00D4, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.wCode);
        g_fmt.lineBreakPoints = 0;
        FmtNoteBreakChance(r.wCode, 1);
        EXPECT_EQ(g_fmt.lineBreakPoints, r.iCounted);
    }
    g_fmt.lineBreakPoints = 0;
    g_fmt.bMarkerByte = 0x02;
    FmtNoteBreakChance(0x80, 0);
    EXPECT_EQ(g_fmt.lineBreakPoints, 0) << "marker byte 0x02 leaves it alone outside replay";
}

TEST_F(Interp, PacketIdsArePresentAndNonzero)
{
    const BYTES two = W(0x00D4, kVarFlagHasIds);
    auto code = [](std::initializer_list<WORD> ids) {
        VARCODEDEF def{0xD4, 0, kVarFlagHasIds};
        std::vector<WORD> v(ids);
        def.pIds = v.data();
        def.nIds = UINT(v.size());
        return EngVarCodeMake(def);
    };
    const BYTES a = code({7, 9});
    const BYTES b = code({7, 0});
    EXPECT_EQ(FmtCodeHasPacketIds(0, nullptr, 0), 0);
    EXPECT_EQ(FmtCodeHasPacketIds(2, a.data() + kVarOffFlags, UINT(a.size())), 0);
    EXPECT_EQ(FmtCodeHasPacketIds(3, a.data() + kVarOffFlags, UINT(a.size())), 2);
    EXPECT_EQ(FmtCodeHasPacketIds(1, b.data() + kVarOffFlags, UINT(b.size())), 0);
    EXPECT_EQ(FmtCodeHasPacketIds(2, b.data() + kVarOffFlags, UINT(b.size())), 2);
    EXPECT_EQ(FmtCodeHasPacketIds(1, two.data() + kVarOffFlags, UINT(two.size())), 2);
}

// ---- Saved areas -----------------------------------------------------------------------------

TEST_F(Interp, SettingCodesGetTheirSavedAreaInsideTheRangeOnly)
{
    struct ROW {
        const char* name;
        BYTES code;
        UINT cbExtra;
    } rows[] = {
        {"a word setting", W(0x00D4, 0, {0x10, 0x00}), 2},
        {"the page definition", W(0x11D1, 0, {}), 248},
        {"the soft-hyphen state", W(0x0CE2, 0, {}), 1},
        {"a paired opening code of kind 1", W(0x01D4, 1, {0x2C, 0x00}), 2 + 4},
        {"a code without an entry", W(0x03D1, 0, {}), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.code, Ch("z")}, 0);
        InsideRange();
        Interpret();
        VARCODEVIEW view{};
        const BYTES text = Text();
        ASSERT_TRUE(EngVarCodeParse(text.data(), text.size() - 1, &view));
        EXPECT_EQ(view.cbExtra, r.cbExtra);
        EXPECT_EQ(view.cbData, r.code.size() - kVarCodeMinSize);
        EXPECT_EQ(Cursor(), view.cbTotal) << "the cursor passes the resized code";

        Make({r.code, Ch("z")}, 0);
        Interpret();
        EXPECT_EQ(Text(), Txt({r.code, Ch("z")})) << "replay keeps the code as it is";
    }
}

TEST_F(Interp, SavedAreaLengthCountsIdsAndData)
{
    EXPECT_EQ(FmtSavedAreaLength(10, 0, 0, 0), 0u);
    EXPECT_EQ(FmtSavedAreaLength(16, 0, 0, 2), 4u);
    EXPECT_EQ(FmtSavedAreaLength(20, kVarFlagHasIds, 2, 2), 3u);
    EXPECT_EQ(FmtSavedAreaLength(12, 0, 0, 4), 0u) << "sizes that do not add up give 0";
    EXPECT_EQ(EngSavedAreaSize(0x00D1), 2u);
    EXPECT_EQ(EngSavedAreaSize(0x0ED1), 4u) << "the forward write of the separator value";
    EXPECT_EQ(EngSavedAreaSize(0x10D1), 0u) << "a border sizes its own area";
}

TEST_F(Interp, AKindSixCodeOffTheStackLosesItsKind)
{
    Make({W(0x05D4, 6, {}), Ch("z")}, 0);
    InsideRange();
    g_fmt.codeStack = FMTCODESTACK{};
    FmtCodeStackPush(0x05D4, 0);   // the formatter's window holds it
    BYTE* pFlags = EngCurText().pGapEnd + kVarOffFlags;
    BYTE* pData = pFlags + 3;
    UINT cb = 0;
    FmtResizeSavedArea(&cb, &pFlags, &pData);
    EXPECT_EQ(cb, 4u);
    EXPECT_EQ(*pFlags & kVarFlagKindMask, 6);

    Make({W(0x05D4, 6, {}), Ch("z")}, 0);
    g_fmt.codeStack = FMTCODESTACK{};   // not found
    pFlags = EngCurText().pGapEnd + kVarOffFlags;
    EXPECT_EQ(FmtPairedSavedSize(pFlags, 0xD4, 0x05, 0, nullptr), 0u);
    EXPECT_EQ(*pFlags & kVarFlagKindMask, 0);
}

} // namespace

namespace {

// The forward write and the backward read of every setting code agree on the saved area's
// length: the backward step never reads past what the forward step reserved, and they differ
// only where the forward step writes more than the backward step takes back.
TEST(CodeTable, ForwardAndBackwardLengthsAgree)
{
    struct LONGER {
        WORD wCode;
        UINT cbForward;
    };
    // 0xD1/0x0E keeps the separator value its backward step does not read; 0xD1/0x11 writes its
    // form description up to offset 248; the list mark begin 0xD4/0x0C keeps its own list number,
    // which its backward step does not need (it closes the list).
    const LONGER longer[] = {{0x0ED1, 4}, {0x11D1, 248}, {0x0CD4, 1}};
    for (UINT g = 0xD1; g <= 0xEF; ++g) {
        for (UINT s = 0; s < 0x100; ++s) {
            const int cbForward = FmtCodeTableSavedLength(BYTE(g), BYTE(s));
            const UINT cbBackward = FmtRestoreSavedLength(BYTE(g), BYTE(s));
            const WORD wCode = EngMakeCodeWord(BYTE(g), BYTE(s));
            SCOPED_TRACE(wCode);
            // Without an entry the code's handler sizes its own area.
            if (cbForward == kFmtNoSavedArea)
                continue;
            bool bLonger = false;
            for (const LONGER& l : longer)
                bLonger |= l.wCode == wCode && UINT(cbForward) == l.cbForward;
            if (bLonger)
                EXPECT_LE(cbBackward, UINT(cbForward));
            else
                EXPECT_EQ(cbBackward, UINT(cbForward));
        }
    }
}

} // namespace

namespace {

// What the attribute, highlight and single-byte codes set, as the round trip compares it.
auto AttributeState()
{
    const DOCSTATE& d = g_eng.doc;
    return std::make_tuple(std::vector<BYTE>(d.attrOnCount, d.attrOnCount + 64), d.attrOnMask,
                           std::vector<BYTE>(d.highlightOpenColor, d.highlightOpenColor + 4), d.highlightOn,
                           g_fmt.wAttrMask, g_fmt.docCharCount, g_fmt.lineChars, g_fmt.codeStack.cEntries);
}

// Interpreting codes forward and stepping back over them gives back every field they set.
TEST_F(Interp, ForwardThenBackGivesBackEveryField)
{
    const BYTES red = F(0xFB, {1, 2, 3, 4});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
    } rows[] = {
        {"attribute on", {F(0xF2, {3})}},
        {"attribute on and off", {F(0xF2, {3}), Ch("a"), F(0xF3, {3})}},
        {"two attributes", {F(0xF2, {1}), F(0xF2, {4})}},
        {"highlight on", {red}},
        {"highlight on and off", {red, Ch("a"), F(0xFC, {1, 2, 3, 4})}},
        {"table codes", {B(0x91), B(0x92), B(0x97)}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc = DOCSTATE{};
        g_fmt.codeStack = FMTCODESTACK{};
        std::vector<BYTES> parts(r.parts);
        parts.push_back(Ch("z"));
        BYTES text;
        for (const BYTES& p : parts)
            text.insert(text.end(), p.begin(), p.end());
        MakeTextWith(text, 0);
        g_eng.doc.bFmtFlags = 0;
        const auto before = AttributeState();
        for (size_t i = 0; i + 1 < parts.size(); ++i)
            FmtCodeAdvance();
        EXPECT_NE(AttributeState(), before) << "the codes set something";
        for (size_t i = 0; i + 1 < parts.size(); ++i)
            FmtCodeRetreat();
        EXPECT_EQ(Cursor(), 0u);
        EXPECT_EQ(AttributeState(), before);
        EXPECT_EQ(Text(), text);
    }
}

} // namespace

namespace {

TEST_F(Interp, CollapseSoftBreaksLeavesOneDeletableBreak)
{
    struct ROW {
        const char* name;
        BYTE bKind, bFlags;
        WORD cTextChars;
        BYTES after;
        DWORD dwCursor;
    } rows[] = {
        {"soft breaks become one 0xBC", 0, 0x01, 2, Txt({B(0xCC), B(0xBC), Ch("a")}), 1},
        {"kind bit 0x01 writes 0xB9", 1, 0x08, 2, Txt({B(0xCC), B(0xB9), Ch("a")}), 1},
        {"one text character: nothing", 0, 0x01, 1, Txt({B(0xCC), B(0xBC), B(0xBB), Ch("a")}), 0},
        {"no low flag bit: nothing", 0, 0x30, 2, Txt({B(0xCC), B(0xBC), B(0xBB), Ch("a")}), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({B(0xCC), B(0xBC), B(0xBB), Ch("a")}, 0);
        g_fmt.lineTextChars = r.cTextChars;
        FmtCollapseSoftBreaks(r.bKind, r.bFlags);
        EXPECT_EQ(Text(), r.after);
        EXPECT_EQ(Cursor(), r.dwCursor);
    }
}

TEST_F(Interp, SgmlMarkerIsWrittenAndClearsThePendingNote)
{
    Make({Ch("a")}, 0);
    g_fmt.fmtMode = kFmtModeSgmlPending | kFmtModeRaw;
    FmtWriteSgmlMarker();
    EXPECT_EQ(Text(), Txt({BYTES{0xE2, 0x09, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xE2}, Ch("a")}));
    EXPECT_EQ(g_fmt.fmtMode, kFmtModeRaw);
}

} // namespace

namespace {

TEST_F(Interp, RedundantSettingsAreKeptWhereTheTextIsGuarded)
{
    Make({W(0x00D4, 0, {1, 0}), Ch("z")}, 0);
    EXPECT_EQ(FmtKeepRedundantCodes(), 0);
    struct ROW {
        const char* name;
        void (*pfnSet)();
    } rows[] = {
        {"edits suppressed", [] { g_fmt.fEditSuppress = 1; }},
        {"the view keeps codes", [] { g_fmt.bViewFlags = 0x01; }},
        {"a protection word", [] { g_eng.doc.wProtect = 1; }},
        {"sub-document kind 15", [] { g_eng.doc.wContextKind = 15; }},
        {"protection mode 0x04", [] { g_eng.doc.bProtectMode = 0x04; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        r.pfnSet();
        EXPECT_EQ(FmtKeepRedundantCodes(), 1);
        g_fmt.fEditSuppress = 0;
        g_fmt.bViewFlags = 0;
        g_eng.doc.wProtect = 0;
        g_eng.doc.wContextKind = 0;
        g_eng.doc.bProtectMode = 0;
    }
    Make({W(0x00D4, 6, {1, 0}), Ch("z")}, 0);
    EXPECT_EQ(FmtKeepRedundantCodes(), 1) << "pairing kind 6 after the cursor";
}

TEST_F(Interp, ABreakGoesBeforeAParagraphSettingOnABegunLine)
{
    const BYTES setting = W(0x00D3, 0, {1, 0, 2, 0});
    Make({Ch("a"), setting}, 0);
    // The edit marker lies before the cursor with its gravity set.
    const BYTE h = EngMarkSave();
    EngMarkSetGravity(h);
    EngTextMoveForward(1);
    ASSERT_EQ(EngMarkCompare(h), 1);
    g_eng.doc.hPendingEdit = h;
    g_fmt.lineTextChars = 0;
    EXPECT_EQ(FmtBreakBeforeSetting(), 0) << "an empty line needs no break";
    g_fmt.lineTextChars = 1;
    g_fmt.bSuppressBreak = 0x01;
    EXPECT_EQ(FmtBreakBeforeSetting(), 0) << "suppressed";
    g_fmt.bSuppressBreak = 0;
    EXPECT_EQ(FmtBreakBeforeSetting(), kFmtInterpRestart);
    EXPECT_EQ(Text(), Txt({Ch("a"), B(0xB9), setting}));
    EXPECT_EQ(Cursor(), 1u) << "the break stands after the cursor, in front of the setting";
    EngTextMoveBack(1);
    EXPECT_EQ(EngMarkCompare(h), 2) << "the marker stays before the character";
    EXPECT_NE(g_eng.pfx.marks.aMarks[h].bFlags & kEngMarkFollows, 0) << "its gravity is put back";
    EngMarkFree(h);
    g_eng.doc.hPendingEdit = kEngMarkNone;

    Make({setting}, 0);
    g_fmt.lineTextChars = 0;
    g_fmt.indentKind = 1;
    EXPECT_EQ(FmtLineHasText(), 1) << "a temporary indent counts as text";
    g_fmt.indentKind = 0;
    g_fmt.breakState = kFmtBsRowHold;
    EXPECT_EQ(FmtBreakBeforeSetting(), kFmtInterpRestart);
    EXPECT_EQ(Text(), Txt({B(0xB9), setting}));
}

TEST_F(Interp, TheOtherActions)
{
    // ActStepBack reports the code before the cursor and does not move.
    Make({B(0x92), B(0x94), Ch("z")}, 1);
    WORD wOut = 0;
    ++g_fmt.interpDepth;
    EXPECT_EQ(FmtFinishCode(ActStepBack, &wOut), kFmtInterpGone);
    EXPECT_EQ(wOut, 0x92);
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(g_fmt.interpDepth, 0);

    // ActDropped: the case removed the code itself.
    g_fmt.interpFlags = 0;
    ++g_fmt.interpDepth;
    EXPECT_EQ(FmtFinishCode(ActDropped, &wOut), kFmtInterpGone);
    EXPECT_EQ(g_fmt.interpFlags & kFmtInterpDropped, kFmtInterpDropped);
    EXPECT_EQ(Text(), Txt({B(0x92), B(0x94), Ch("z")}));

    // ActDeleteInBracket deletes a plain code alone, inside the range only.
    Make({W(0x16D1, 0, {}), Ch("z")}, 0);
    ++g_fmt.interpDepth;
    EXPECT_EQ(FmtFinishCode(ActDeleteInBracket, &wOut), 0x16D1) << "replay moves over it";
    InsideRange();
    Make({W(0x16D1, 0, {}), Ch("z")}, 0);
    InsideRange();
    ++g_fmt.interpDepth;
    EXPECT_EQ(FmtFinishCode(ActDeleteInBracket, &wOut), kFmtInterpGone);
    EXPECT_EQ(Text(), Ch("z"));
    EXPECT_EQ(g_eng.doc.cDeleteBracket, 0) << "the bracket count is raised only for the deletion";
    EXPECT_EQ(g_fmt.interpDepth, 0);
}

TEST_F(Interp, CodeStackFindSearchesTheWindowNewestFirst)
{
    g_fmt.codeStack = FMTCODESTACK{};
    FmtCodeStackPush(0x05D4, 10);
    FmtCodeStackPush(0x00FB, 20);
    FmtCodeStackPush(0x07D4, 30);
    DWORD dw = 0;
    WORD i = 0;
    EXPECT_EQ(FmtCodeStackFind(0x05D4, &dw, &i), 2);
    EXPECT_EQ(dw, 10u);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(FmtCodeStackFind(0xFFD4, &dw, &i), 2) << "subgroup 0xFF matches the newest of the group";
    EXPECT_EQ(dw, 30u);
    EXPECT_EQ(FmtCodeStackFind(0x06D4, nullptr, nullptr), 1);
    EXPECT_EQ(EngCodeStackFind(0x00FB, &dw, nullptr), 2) << "the engine falls back on the window";
    g_fmt.codeStack = FMTCODESTACK{};
}

TEST(SoftBreaks, OnlyBreaksOfKindBit2AreSoft)
{
    EXPECT_EQ(EngIsNotSoftBreak(0xBC), 0);
    EXPECT_EQ(EngIsNotSoftBreak(0xB9), 0);
    EXPECT_EQ(EngIsNotSoftBreak(0xCC), 1) << "the hard return";
    EXPECT_EQ(EngIsNotSoftBreak(0x80), 1) << "no break";
    EXPECT_EQ(EngIsNotSoftBreak(EngMakeCodeWord(0xD0, 20)), 0);
    EXPECT_EQ(EngIsNotSoftBreak(EngMakeCodeWord(0xD0, 4)), 1);
}

} // namespace

namespace {

// A soft space reached while the text so far would have fitted on the previous line records
// its offset as the line's break chance and reformats the line once; the cursor comes back.
TEST_F(Interp, ABreakChanceBelowTheSlackReformatsTheLine)
{
    Make({Ch("ab"), B(0x80), Ch("cd"), B(0x80), Ch("e")}, 0);
    InsideRange();
    g_fmt.breakState = kFmtBsRowHold;
    g_fmt.lineRec.slack = 1000;
    g_fmt.wLimitLeft = 0;
    FmtCodeAdvance();
    FmtCodeAdvance();
    ASSERT_EQ(Cursor(), 2u);
    g_eng.redraw.flags = 0;
    g_fmt.lineBreakPoints = 0;
    FmtCodeAdvance();
    EXPECT_EQ(g_fmt.dwBreakChance, 2u);
    EXPECT_EQ(g_eng.redraw.flags, 0x0012) << "the line is redrawn after its reformat";
    EXPECT_EQ(Cursor(), 3u) << "back where it was, then over the soft space";
    EXPECT_EQ(g_eng.doc.bFmtFlags & 0x90, 0) << "the reformat's step flags are cleared";
    EXPECT_EQ(g_fmt.interpDepth, 0);

    // The next chance finds lineBreakPoints raised: it is only counted.
    FmtCodeAdvance();
    FmtCodeAdvance();
    FmtCodeAdvance();
    EXPECT_EQ(g_fmt.dwBreakChance, 2u);
    g_eng.redraw.flags = 0;
    FmtCodeAdvance();
    EXPECT_EQ(g_eng.redraw.flags, 0) << "no further redraw request";
}

} // namespace

namespace {

TEST_F(Interp, TheSgmlTreeHearsOfTextCodesAndTheTaggerOfBreaks)
{
    struct ROW {
        const char* name;
        BOOL fSgml;
        BYTE bSgmlState;
        WORD wViewBits;
        std::vector<LONG> noted;
    } rows[] = {
        {"an SGML document", TRUE, 0, 0, {0}},
        {"not an SGML document", FALSE, 0, 0, {}},
        {"the hook is off", TRUE, 0x02, 0, {}},
        {"the view keeps it off", TRUE, 0, 0x0080, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({B(0x92), Ch("z")}, 0);
        g_sgcSeams.fSgmlDocument = r.fSgml;
        g_sgmDelSeams.fTextCode = TRUE;
        g_fmt.bSgmlState = r.bSgmlState;
        g_fmt.wViewBits = r.wViewBits;
        g_fmt.fmtMode = 0;
        EngSeamCallsClear();
        Interpret();
        EXPECT_EQ(SeamValues("SgmTreeNoteText"), r.noted);
        EXPECT_EQ(g_fmt.fmtMode & kFmtModeSgmlPending, r.noted.empty() ? 0 : kFmtModeSgmlPending);
    }
    // The table tagger is offered a 0xD0 break while its bit is set; it takes none yet.
    Make({V(0xD0, 4), Ch("z")}, 0);
    g_sgcSeams.fSgmlDocument = TRUE;
    g_fmt.bSgmlState = 0x10;
    EngSeamCallsClear();
    Interpret();
    EXPECT_EQ(SeamValues("SgmTableTagOffer"), std::vector<LONG>{4});
    g_sgcSeams = SGCSEAMS{};
    g_sgmDelSeams = SGMDELSEAMS{};
    g_fmt.bSgmlState = 0;
    g_fmt.wViewBits = 0;
}

} // namespace

namespace {

// The setting protocol as a group handler runs it on a one-word setting with a word of saved
// area: the code carries the new value at its data, the old one goes into its saved area.
TEST_F(Interp, TheSettingProtocol)
{
    struct ROW {
        const char* name;
        bool bInside;
        bool bKeep;
        WORD wCurrent;
        int iAction;
        WORD wCurrentAfter;
        WORD wSaved;
    } rows[] = {
        {"a new value inside the range", true, false, 7, ActMove, 9, 7},
        {"the same value inside the range", true, false, 9, ActDelete, 9, 0},
        {"the same value while codes are kept", true, true, 9, ActMove, 9, 9},
        {"a new value in replay: the area is not written", false, false, 7, ActMove, 9, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({W(0x00D4, 0, {9, 0}, 2), Ch("z")}, 0);
        if (r.bInside)
            InsideRange();
        g_fmt.fEditSuppress = r.bKeep ? 1 : 0;
        BYTE* pCode = EngCurText().pGapEnd;
        BYTE* pNew = pCode + kVarOffDataSizeNoIds + 2;
        BYTE abCurrent[2] = {BYTE(r.wCurrent), BYTE(r.wCurrent >> 8)};
        const int iAction = FmtApplySetting(FmtReplayNow(), false, abCurrent, pNew, 2, pNew + 2, 2);
        EXPECT_EQ(iAction, r.iAction);
        EXPECT_EQ(abCurrent[0] | (abCurrent[1] << 8), r.wCurrentAfter);
        EXPECT_EQ(pNew[2] | (pNew[3] << 8), r.wSaved);
    }
    g_fmt.fEditSuppress = 0;

    // A paragraph-level setting on a begun line gets a break in front of it first.
    const BYTES code = W(0x00D4, 0, {9, 0}, 2);
    Make({code, Ch("z")}, 0);
    InsideRange();
    g_fmt.lineTextChars = 2;
    BYTE abCurrent[2] = {7, 0};
    const BYTE abNew[2] = {9, 0};
    EXPECT_EQ(FmtApplySetting(0, true, abCurrent, abNew, 2, nullptr, 0), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({B(0xB9), code, Ch("z")}));
    EXPECT_EQ(abCurrent[0], 7) << "the setting waits for the break";
}

} // namespace

namespace {

TEST_F(Interp, PairedCodesSizedByTheirPartners)
{
    // An SGML end code whose start is not open marks the SGML state and keeps its size.
    g_fmt.codeStack = FMTCODESTACK{};
    g_fmt.bSgmlState = 0;
    BYTES end = W(0x22E1, 2);
    EXPECT_EQ(FmtPairedSavedSize(end.data() + kVarOffFlags, 0xE1, 0x22, 3, nullptr), 3u);
    EXPECT_EQ(g_fmt.bSgmlState, 0x80);
    g_fmt.bSgmlState = 0;
    FmtCodeStackPush(0x20E1, 0);
    EXPECT_EQ(FmtPairedSavedSize(end.data() + kVarOffFlags, 0xE1, 0x22, 3, nullptr), 3u);
    EXPECT_EQ(g_fmt.bSgmlState, 0) << "its start is open; with no record of it the size stays";

    // A merge code takes the open merge code's closing subgroup and the pair's room.
    FmtCodeStackPush(0x06DE, 0);
    BYTES merge = W(0x03DE, 1);
    EXPECT_EQ(FmtPairedSavedSize(merge.data() + kVarOffFlags, 0xDE, 0x03, 0, nullptr), 4u);
    EXPECT_EQ(merge[kVarOffSubgroup], 0x07);

    // A paired code whose subgroup lacks its kind's bit is no member: no room.
    BYTES plain = W(0x02D4, 1);
    EXPECT_EQ(FmtPairedSavedSize(plain.data() + kVarOffFlags, 0xD4, 0x02, 1, nullptr), 1u);
    g_fmt.codeStack = FMTCODESTACK{};
}

} // namespace

namespace {

TEST_F(Interp, ThePageEventAppliesItsBitsAndMarginsInReplayOnly)
{
    const BYTE data[9] = {0x05, 0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x40, 0x00};
    g_fmt.fmtMode = 0;
    EXPECT_EQ(FmtApplyPageEvent(0, data, sizeof(data)), 1) << "deleted inside the range";
    EXPECT_EQ(g_fmt.fmtMode, 0);

    g_fmt.bTextState = 0x02;
    EXPECT_EQ(FmtApplyPageEvent(1, data, sizeof(data)), 0);
    EXPECT_EQ(g_fmt.bPageEvent, 0x01);
    EXPECT_EQ(g_fmt.bLineFlags & 0x02, 0x02);
    EXPECT_EQ(g_fmt.fmtMode & (kFmtModeSeekEnd | 0x400), kFmtModeSeekEnd | 0x400);
    EXPECT_EQ(g_fmt.bStepByte2 & 0x08, 0x08);
    EXPECT_EQ(g_fmt.bTextState, 0x82);
    EXPECT_EQ(g_fmt.wPageWord, 0x0020);
    EXPECT_EQ(g_fmt.wColLeft, 0x0010);
    EXPECT_EQ(g_fmt.wLimitRight, 0x0040);

    // Bit 0x02 alone, and a flag byte with nothing after it: the margins stay.
    g_fmt.bPageEvent = 0;
    const BYTE only[1] = {0x02};
    EXPECT_EQ(FmtApplyPageEvent(1, only, 1), 0);
    EXPECT_EQ(g_fmt.bPageEvent, 0x80);
    EXPECT_EQ(g_fmt.bTextState & 0x08, 0x08);
    EXPECT_EQ(g_fmt.wColLeft, 0x0010);
}

} // namespace
