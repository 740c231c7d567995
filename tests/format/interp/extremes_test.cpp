// extremes_test.cpp: the line extremes and the aligned run on the formatting fixture: keeping an
// extreme, items against the font, bringing the extremes up to date (and closing a pending
// range), moving a flush-right or centred run, and the decimal tab's end.
#include "format/state/steptest.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsptextstate.h"
#include "engine/enginetest.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "engine/reclists.h"
#include "format/breaks/statepos.h"
#include "engine/linestate.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/justify.h"
#include "format/interp/alignrun.h"
#include "format/interp/extremes.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

namespace {

using Extremes = StepTest;

TEST_F(Extremes, KeepingAnExtreme)
{
    struct ROW {
        const char* name;
        bool bKnown;
        WORD wValue, wCurrent, wKept;
        WORD wCurrentAfter, wKeptAfter;
    } rows[] = {
        {"unknown: both take the value", false, 50, 10, 20, 50, 50},
        {"unknown: a smaller value too", false, 5, 10, 20, 5, 5},
        {"known, not above: the kept falls to a smaller current", true, 30, 40, 50, 40, 40},
        {"known, not above: the kept rises to a larger value", true, 30, 40, 20, 40, 30},
        {"known, not above: nothing larger", true, 10, 40, 20, 40, 20},
        {"known, above the current: both take it", true, 60, 40, 20, 60, 60},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.bLineExtremes = r.bKnown ? kExtAboveKnown : 0;
        WORD wCurrent = r.wCurrent;
        WORD wKept = r.wKept;
        FmtKeepExtreme(r.wValue, &wCurrent, &wKept, kExtAbovePending, kExtAboveKnown);
        EXPECT_EQ(wCurrent, r.wCurrentAfter);
        EXPECT_EQ(wKept, r.wKeptAfter);
        const bool bTaken = !r.bKnown || r.wValue > r.wCurrent;
        EXPECT_EQ(g_fmt.bLineExtremes, bTaken ? kExtAbovePending | kExtAboveKnown : (r.bKnown ? kExtAboveKnown : 0));
    }
    // A new extreme asks for the line-height pass while the line holds objects.
    g_eng.doc.bFmtFlags = 0;
    g_fmt.bLineExtremes = 0;
    g_fmt.grp.ext.cLineObjects = 1;
    WORD wCurrent = 0;
    WORD wKept = 0;
    FmtKeepExtreme(5, &wCurrent, &wKept, kExtBelowPending, kExtBelowKnown);
    EXPECT_NE(g_eng.doc.bFmtFlags & 0x20, 0);
}

TEST_F(Extremes, AnItemTallerThanTheFontRaisesTheLine)
{
    FMTSTATE& f = g_fmt;
    f.fontAscent = 200;
    f.fontDescent = 60;
    EXPECT_EQ(FmtExtremesFromFont(), 200);
    EXPECT_EQ(f.lineAscent, 200);
    EXPECT_EQ(f.lineDescent, 60);
    FmtRaiseAbove(500);
    EXPECT_EQ(f.lineAscent, 500) << "taller than the font";
    FmtRaiseAbove(300);
    EXPECT_EQ(f.lineAscent, 500) << "a smaller item leaves it";
    // A smaller item measured before the font's values were brought up to date: the font's value
    // wins again as soon as they are.
    FmtRaiseBelow(20);
    f.lineWidth = 10;
    FmtUpdateLineExtremes();
    EXPECT_EQ(f.lineDescent, 60);
    EXPECT_EQ(f.lineAscent, 500);
    // A new line starts with the font's own heights only: the taller item was the last line's.
    EngLineStartReset();
    EXPECT_EQ(f.lineAscent, 200);
    EXPECT_EQ(f.lineDescent, 60);
    EXPECT_EQ(f.grp.ext.aboveLine, 200);
}

TEST_F(Extremes, BringingUpToDateClosesAPendingRangeOnce)
{
    struct ROW {
        const char* name;
        bool bKnown;
        WORD wRef;
        LONG lTablePos;
        bool bCloses;
    } rows[] = {
        {"an unset extreme that differs from the page's", false, 100, kFmtTablePosUnset, true},
        {"the page's reference value", false, 300, kFmtTablePosUnset, false},
        {"a table is being built", false, 100, 0, false},
        {"the extreme was set before", true, 100, kFmtTablePosUnset, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("abcd")}, 2);
        FMTSTATE& f = g_fmt;
        DOCSTATE& d = g_eng.doc;
        d.dwDirtyStart = 3;
        d.dwDirtyExtent = 2;
        d.bFmtFlags = 0;
        f.grp.ext.aboveLine = 300;
        f.grp.ext.belowLine = 0;
        f.grp.ext.refAbove = r.wRef;
        f.grp.ext.refBelow = 0;
        f.lTablePos = r.lTablePos;
        f.bLineExtremes = r.bKnown ? BYTE(kExtAboveKnown | kExtBelowKnown) : 0;
        f.grp.ext.aboveCurrent = 100;
        f.lineWidth = 50;
        constexpr DWORD kNoPassStart = 0xBADu;
        f.iPassStart = kNoPassStart;
        EngSeamCallsClear();
        FmtUpdateLineExtremes();
        EXPECT_EQ(f.grp.ext.aboveCurrent, 300);
        EXPECT_EQ(f.lineAscent, 300) << "the kept extreme follows";
        EXPECT_EQ(d.dwDirtyExtent == 0, r.bCloses) << "the range closed";
        // The full reformat is recorded from where it starts, and the line measured again from
        // its start back up to the cursor.
        EXPECT_EQ(SeamValues("FmtRecordReformatStart").size(), r.bCloses ? 1u : 0u);
        EXPECT_EQ(f.iPassStart != kNoPassStart, r.bCloses) << "the line state reset at the line start";
        EXPECT_EQ(Cursor(), 2u);
    }
    // Nothing while the width is the one last seen.
    g_fmt.grp.ext.aboveLine = 900;
    FmtUpdateLineExtremes();
    EXPECT_EQ(g_fmt.lineAscent, 300);
    // The line-height note runs the update only when the extremes are due.
    g_fmt.lineWidth = 60;
    g_fmt.bLineExtremes &= BYTE(~(kExtAbovePending | kExtBelowPending));
    FmtLineHeightNote();
    EXPECT_EQ(g_fmt.lineAscent, 300);
    g_fmt.bLineExtremes |= kExtAbovePending;
    FmtLineHeightNote();
    EXPECT_EQ(g_fmt.lineAscent, 900);
}

// ---- Aligned runs ------------------------------------------------------------------------

class AlignRun : public StepTest {
protected:
    // A text whose first six bytes stand for the tab code's record, the cursor after them.
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("rrrrrrxyz")}, 9);
        g_fmt.grp.align.dwRecord = 0;
    }
    // The whole text lies inside the reformat range, its end too.
    static void InsideRange()
    {
        g_eng.doc.dwDirtyStart = EngTextLength();
        g_eng.doc.dwDirtyExtent = EngTextLength() + 1;
    }
    // The text after the tab code's six-byte record.
    BYTES AfterRecord() const
    {
        const BYTES t = TextOf(m_pText);
        return BYTES(t.begin() + 6, t.end());
    }
    WORD RecordWord(int i) const
    {
        const BYTES t = TextOf(m_pText);
        return WdsGetU16(t.data() + 2 * i);
    }
};

TEST_F(AlignRun, AFlushRightRunNeverStartsLeftOfTheLine)
{
    FMTSTATE& f = g_fmt;
    FMTALIGNRUN& a = f.grp.align;
    f.alignState = 0x80;      // flush right, measured from the paragraph's left limit
    f.wParaLeft = 1000;
    a.awPos[kAlignWidth] = a.awStart[kAlignWidth] = 1500;
    a.awPos[kAlignWidth2] = a.awStart[kAlignWidth2] = 1500;
    a.awPos[kAlignChars] = a.awStart[kAlignChars] = 4;
    f.lineWidth = f.lineWidth2 = 2300;   // 800 gathered: more than the 500 left of the tab
    f.lineChars = 9;
    FmtSettleAlignment(0);
    EXPECT_EQ(RecordWord(0), 1000) << "the width target, first";
    EXPECT_EQ(RecordWord(1), 1000);
    EXPECT_EQ(RecordWord(2), 0) << "the character target is not limited";
    EXPECT_EQ(f.lineWidth, 1800);
    EXPECT_EQ(a.awStart[kAlignWidth], 1000);
    EXPECT_EQ(f.lineChars, 9 - 4);
}

TEST_F(AlignRun, ACentredRunMovesByHalfItsWidth)
{
    FMTSTATE& f = g_fmt;
    FMTALIGNRUN& a = f.grp.align;
    f.alignState = 0x01;
    a.awPos[kAlignWidth] = a.awStart[kAlignWidth] = 3000;
    f.lineWidth = 3400;
    a.wMaxWidth = 3400;
    FmtSettleAlignment(0);
    EXPECT_EQ(RecordWord(0), 2800);
    EXPECT_EQ(f.lineWidth, 3200);
    EXPECT_EQ(a.wMaxWidth, 3200) << "the running maximum moves with the width it equalled";
    // More text joins the run: it moves again from where it stands.
    f.lineWidth = 3400;
    FmtSettleAlignment(0);
    EXPECT_EQ(RecordWord(0), 2700);
    EXPECT_EQ(f.lineWidth, 3300);
}

TEST_F(AlignRun, NothingMovesWithoutTheRecordOrUnderAnotherJustification)
{
    FMTSTATE& f = g_fmt;
    FMTALIGNRUN& a = f.grp.align;
    f.alignState = 0x01;
    a.awPos[kAlignWidth] = a.awStart[kAlignWidth] = 3000;
    f.lineWidth = 3400;
    const BYTES before = TextOf(m_pText);
    a.dwRecord = 5;   // its record would run past the cursor: not loaded before it
    FmtSettleAlignment(0);
    EXPECT_EQ(TextOf(m_pText), before);
    EXPECT_EQ(f.lineWidth, 3400);
    a.dwRecord = 0;
    f.justifyKind = 2;   // centred paragraphs move no run
    FmtSettleAlignment(0);
    EXPECT_EQ(f.lineWidth, 3400);
    f.justifyKind = 4;
    FmtSettleAlignmentNow();
    EXPECT_EQ(RecordWord(0), 0) << "a reset places the run at the line's left edge";
    EXPECT_EQ(f.lineWidth, 400);
}

// The aligned run with the line's saved text states in the document's display lists.
class AlignRunStates : public AlignRun {
protected:
    void SetUp() override
    {
        AlignRun::SetUp();
        ASSERT_EQ(EngInitDocLists(g_eng.doc.aLists, g_eng.doc.adwLockParams), 1);
        for (UINT iList : {kDspListTextStates, kDspListStatePos})
            ASSERT_EQ(EngDamEnsureBlock(&g_eng.doc.aLists[iList]), 1);
        for (DWORD i = 0; i < 3; ++i) {
            auto* t = static_cast<DSPTEXTSTATE*>(EngListSeek(&g_eng.doc.aLists[kDspListTextStates], i));
            t->rectLeft = 2000;
            t->rectRight = 2100;
            static_cast<FMTSTATEPOS*>(EngListSeek(&g_eng.doc.aLists[kDspListStatePos], i))->x = 2000;
        }
    }
    void TearDown() override
    {
        for (DAMLIST& l : g_eng.doc.aLists)
            DAMreset(&l);
        AlignRun::TearDown();
    }
    static SHORT Left(DWORD i)
    {
        return static_cast<const DSPTEXTSTATE*>(EngListRecord(&g_eng.doc.aLists[kDspListTextStates], i))->rectLeft;
    }
    static SHORT X(DWORD i)
    {
        return static_cast<const FMTSTATEPOS*>(EngListRecord(&g_eng.doc.aLists[kDspListStatePos], i))->x;
    }
};

TEST_F(AlignRunStates, TheLinesTextStatesMoveWithTheRun)
{
    FMTSTATE& f = g_fmt;
    FMTALIGNRUN& a = f.grp.align;
    f.alignState = 0x01;   // centred
    a.awPos[kAlignWidth] = a.awStart[kAlignWidth] = 3000;
    f.lineWidth = 3400;    // the run moves left by half its 400
    f.lineTextStates = 2;  // the last two states belong to the line
    FmtSettleAlignment(0);
    EXPECT_EQ(Left(0), 2000) << "an earlier line's state stays";
    EXPECT_EQ(X(0), 2000);
    for (DWORD i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Left(i), 1800);
        EXPECT_EQ(X(i), 1800);
    }
    // A run that does not move moves no state.
    FmtSettleAlignment(0);
    EXPECT_EQ(Left(2), 1800);
    f.lineTextStates = 0;
}

TEST_F(AlignRun, ADecimalTabEndsAtItsDecimalCharacter)
{
    FMTSTATE& f = g_fmt;
    f.settings.wDecimalChar = ',';
    struct ROW {
        const char* name;
        WCHAR16 ch;
        LONG lTablePos;
        bool bEnds;
    } rows[] = {
        {"a digit", '5', kFmtTablePosUnset, false},
        {"the decimal character", ',', kFmtTablePosUnset, true},
        {"a parenthesis outside a table", ')', kFmtTablePosUnset, false},
        {"a parenthesis inside a table", ')', 0, true},
        {"another language's decimal point", '.', kFmtTablePosUnset, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("rrrrrrxyz")}, 9);
        InsideRange();
        f.alignState = 0xC0;
        f.lTablePos = r.lTablePos;
        FmtAlignCharHook(r.ch);
        EXPECT_EQ(f.alignState == 0, r.bEnds);
        // The end of the run is written where it ends, and the cursor passes it.
        EXPECT_EQ(AfterRecord(), r.bEnds ? Txt({Ch("xyz"), B(0x88)}) : Ch("xyz"));
        EXPECT_EQ(EngTextCursorOffset(), r.bEnds ? 10u : 9u);
    }
    // Without a decimal alignment open the hook does nothing.
    f.alignState = 0x80;
    FmtAlignCharHook(',');
    EXPECT_EQ(f.alignState, 0x80);
}

TEST_F(AlignRun, EndingAPendingRunWritesItsEndUnlessTheLineIsCentredOrFlushRight)
{
    FMTSTATE& f = g_fmt;
    struct ROW {
        const char* name;
        BYTE bJustify;
        BYTE bState;
        bool bWritten;
    } rows[] = {
        {"no run pending", kFmtJustLeft, 0x00, false},
        {"no run pending, full", kFmtJustFull, 0x00, false},
        {"a flush-right run on a left line", kFmtJustLeft, 0x80, true},
        {"a decimal run on a full line", kFmtJustFull, 0xC0, true},
        {"a centred run on a fully justified last line", kFmtJustFullAll, 0x40, true},
        {"a run on a decimal-aligned line", kFmtJustDecAlign, 0xC0, true},
        {"a run on a centred line", kFmtJustCenter, 0x40, false},
        {"a run on a flush-right line", kFmtJustRight, 0x80, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("rrrrrrxyz")}, 7);
        InsideRange();
        f.justifyKind = r.bJustify;
        f.alignState = r.bState;
        EXPECT_EQ(FmtEndPendingAlignment(), 0);
        EXPECT_EQ(f.alignState, 0);
        EXPECT_EQ(AfterRecord(), r.bWritten ? Txt({Ch("x"), B(0x88), Ch("yz")}) : Ch("xyz"));
        EXPECT_EQ(EngTextCursorOffset(), r.bWritten ? 8u : 7u);
    }
}

}  // namespace
