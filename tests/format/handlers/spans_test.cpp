// spans_test.cpp: review spans, generation work codes, bookmarks and block protection.
#include "format/handlers/handlertest.h"

#include "engine/brackets.h"
#include "engine/codeover.h"
#include "format/handlers/spans.h"
#include "format/interp/interp.h"
#include "format/state/restore.h"
#include "reference/genseams.h"

#include "format/breaks/pagestate.h"

#include <gtest/gtest.h>

namespace {

// Puts small texts of span, bookmark, block and outline codes before the cursor, calls the
// matching handler directly and checks the action it returns, the text it leaves and the
// formatter's state. The first handler argument is 0 for a first pass, in which codes may be
// written, merged or removed, and 1 for replay, in which the text stays as it is. Several tests go
// on from the state an earlier call left, such as an open span or block, so their steps can't be
// reordered. Bookmark records and the generation switches come from g_refGenSeams.
class Spans : public HandlerTest {
protected:
    // Both resets matter to the results: a leftover bookmark record would keep a code that should
    // be deleted, and a leftover insert mode would make a span B begin open at once instead of
    // placing its brackets.
    void SetUp() override
    {
        HandlerTest::SetUp();
        g_refGenSeams = REFGENSEAMS{};
        g_eng.bInsMode = 0;
    }
    // Low byte first. It serves for span marks as well as for block heights, so 480 becomes 0xE0,
    // 0x01.
    static BYTES Id(WORD w) { return {BYTE(w), BYTE(w >> 8)}; }
    // A bookmark code of a kind naming packet wPacket.
    static BYTES Bookmark(WORD wPacket, BYTE bKind = 0)
    {
        const WORD ids[] = {wPacket};
        // The kind shares the flags byte with the bit that says packet ids follow. The ids array
        // is local, which is enough because the finished code is returned as bytes of its own.
        VARCODEDEF def{0xD4, 0x25, BYTE(kVarFlagHasIds | bKind)};
        def.pIds = ids;
        def.nIds = 1;
        return EngVarCodeMake(def);
    }
};

TEST_F(Spans, AnEmptySpanDisappears)
{
    // Whichever code of a pair comes second does the merging, so each handler is tried with its
    // counterpart in front of it.
    struct ROW { const char* name; WORD wFirst; WORD wSecond; int (*pfn)(int, BYTE*, BYTE*); };
    const ROW rows[] = {
        {"span A begin then end", kFmtSpanABegin, kFmtSpanAEnd, FmtSpanAEnd},
        {"span A end then begin", kFmtSpanAEnd, kFmtSpanABegin, FmtSpanABegin},
        {"span B begin then end", kFmtSpanBBegin, kFmtSpanBEnd, FmtSpanBEnd},
        {"span B end then begin", kFmtSpanBEnd, kFmtSpanBBegin, FmtSpanBBegin},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The cursor stands on the second code. Its handler finds the same mark, 5, directly
        // before it, removes both codes and leaves the cursor at 1, between "x" and "y".
        MakeAt({Ch("x"), W(r.wFirst, 0, Id(5)), W(r.wSecond, 0, Id(5)), Ch("y")}, 2);
        EXPECT_EQ(r.pfn(0, nullptr, nullptr), ActDropped);
        EXPECT_EQ(Text(), Txt({Ch("xy")}));
        EXPECT_EQ(Cursor(), 1u);
        // Another mark is no pair: both codes stay; in replay nothing is merged.
        MakeAt({Ch("x"), W(r.wFirst, 0, Id(5)), W(r.wSecond, 0, Id(6)), Ch("y")}, 2);
        const size_t cbBefore = Text().size();
        EXPECT_NE(r.pfn(0, nullptr, nullptr), ActDropped);
        // Only removal is ruled out here; the handler may add to the text on a first pass. In
        // replay, below, the text must stay equal to the byte.
        EXPECT_GE(Text().size(), cbBefore);
        MakeAt({Ch("x"), W(r.wFirst, 0, Id(5)), W(r.wSecond, 0, Id(5)), Ch("y")}, 2);
        const BYTES before = Text();
        EXPECT_NE(r.pfn(1, nullptr, nullptr), ActDropped);
        EXPECT_EQ(Text(), before);
    }
}

TEST_F(Spans, SpanAOpensAndCloses)
{
    g_fmt.wObjectNumber = 3;
    MakeAt({W(kFmtSpanABegin, 0, Id(9)), Ch("ab"), W(kFmtSpanAEnd, 0, Id(9))});
    EXPECT_EQ(FmtSpanABegin(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.spanFlags, 0x01);
    EXPECT_EQ(g_fmt.spanAId, 9);
    EXPECT_EQ(g_fmt.spanAExtra, 3);
    EXPECT_EQ(g_fmt.bDisplayChange, 0x01);
    // The span opened above is still in force, so this end has something to close. Closing sets
    // both the mark and the extra word, which had taken the object number 3, to 0xFFFF.
    MakeAt({W(kFmtSpanABegin, 0, Id(9)), Ch("ab"), W(kFmtSpanAEnd, 0, Id(9))}, 2);
    EXPECT_EQ(FmtSpanAEnd(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.spanFlags, 0);
    EXPECT_EQ(g_fmt.spanAId, 0xFFFF);
    EXPECT_EQ(g_fmt.spanAExtra, 0xFFFF);
}

TEST_F(Spans, SpanBPlacesItsBracketCodes)
{
    // The end with mark 7 belongs to another span and is there to be passed over; the span reaches
    // to the end with mark 4.
    const std::initializer_list<BYTES> parts = {W(kFmtSpanBBegin, 0, Id(4)), W(0x0AE2), Ch("ab"),
                                                W(kFmtSpanBEnd, 0, Id(7)), Ch("c"), W(kFmtSpanBEnd, 0, Id(4)), Ch("d")};
    MakeAt(parts);
    // The first call only writes the brackets and asks for a step back, with the cursor on the
    // begin again. The span opens when the begin is met the second time.
    EXPECT_EQ(FmtSpanBBegin(0, nullptr, nullptr), ActStepBack);
    EXPECT_EQ(Cursor(), 0u);
    // The opening bracket 0x8D goes behind the 0x0AE2 code that follows the begin, not directly
    // behind the begin, and 0x8E goes right before the matching end.
    EXPECT_EQ(Text(), Txt({W(kFmtSpanBBegin, 0, Id(4)), W(0x0AE2), B(0x8D), Ch("ab"), W(kFmtSpanBEnd, 0, Id(7)),
                           Ch("c"), B(0x8E), W(kFmtSpanBEnd, 0, Id(4)), Ch("d")}));
    // Placed once, they stay as they are, and the span opens.
    const BYTES placed = Text();
    EXPECT_EQ(FmtSpanBBegin(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Text(), placed);
    EXPECT_EQ(g_fmt.spanFlags, 0x02);
    EXPECT_EQ(g_fmt.spanBId, 4);
    g_fmt.spanFlags = 0;
    // Without its end the begin goes.
    MakeAt({W(kFmtSpanBBegin, 0, Id(4)), Ch("ab")});
    EXPECT_EQ(FmtSpanBBegin(0, nullptr, nullptr), ActDelete);
    EXPECT_EQ(Cursor(), 0u);
    // While the engine keeps span B, the begin opens it.
    g_eng.bInsMode = kEngInsModeSpanB;
    // In this mode the first meeting already returns ActMove, with no step back in between.
    MakeAt(parts);
    EXPECT_EQ(FmtSpanBBegin(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.spanFlags, 0x02);
    EXPECT_EQ(g_fmt.spanBId, 4);
}

TEST_F(Spans, GenerationWorkCodesLiveOnlyWhileGenerating)
{
    // SetUp left the generation state at 0, so the code has no use and goes.
    EXPECT_EQ(FmtGenerateOnlyCode(0, nullptr, nullptr), ActDelete);
    g_refGenSeams.bGeneration = kRefGenerating;
    EXPECT_EQ(FmtGenerateOnlyCode(0, nullptr, nullptr), ActMove);
}

TEST_F(Spans, BookmarksAreMarkedOnceInTheMainText)
{
    g_refGenSeams.bookmarks[12] = kRefBmStale | kRefBmInSubdoc;
    MakeAt({Bookmark(12), Ch("a")});
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActMove);
    // The first meeting replaces the old flags: both the stale and the sub-document bit are gone.
    // The met bit it leaves is what makes the next code for packet 12 a duplicate.
    EXPECT_EQ(g_refGenSeams.bookmarks[12], kRefBmMet);
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActDelete) << "a second code for one bookmark";
    Back();
    // Between Back() and Back(false) the same handler undoes its mark, so that the code is not
    // taken for a duplicate when it is met going forward again.
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_refGenSeams.bookmarks[12], 0);
    Back(false);
    // A selection end sets its own flag; in a sub-document the record is marked there.
    MakeAt({Bookmark(12, 6), Ch("a")});
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_refGenSeams.bookmarks[12], kRefBmSelEnd);
    g_eng.doc.wContextKind = 1;
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActMove);
    // The selection-end flag set by the call before stays, and the second meeting is not treated
    // as a duplicate here.
    EXPECT_EQ(g_refGenSeams.bookmarks[12], kRefBmSelEnd | kRefBmInSubdoc);
    g_eng.doc.wContextKind = 0;
}

TEST_F(Spans, BookmarksWithoutRecordOrPacketAreDeleted)
{
    MakeAt({W(0x25D4), Ch("a")});
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActDelete) << "no packet";
    MakeAt({Bookmark(12), Ch("a")});
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActDelete) << "no record";
    MakeAt({Bookmark(12, 6), Ch("a")});
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActDelete) << "a selection end not confirmed";
    g_refGenSeams.fConfirmSelEnd = TRUE;
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActMove);
    // Even a value of 0 makes a record for packet 12, so the deletion expected next comes from the
    // generation state and the mark flag, not from a missing record.
    g_refGenSeams.bookmarks[12] = 0;
    g_refGenSeams.bGeneration = kRefGenerating;
    g_refGenSeams.fMarkFlag = TRUE;
    EXPECT_EQ(FmtBookmarkCode(0, nullptr, nullptr), ActDelete) << "while GenerateDoc marks";
}

TEST_F(Spans, BlockProtectWritesTheMeasuredHeightIntoItsBegin)
{
    const std::initializer_list<BYTES> parts = {W(kFmtBlockBegin, 0, Id(100)), Ch("ab"), W(0x27D4, 0, Id(0)), Ch("c")};
    MakeAt(parts);
    // The page offers 13200 - 1200 = 12000. The block starts at 2000 and its begin claims a height
    // of 100, so it ends well above that.
    g_fmt.vPos = 2000;
    g_fmt.settings.wMarginBottom = 1200;
    Page()->pageHeightPage = 13200;
    g_fmtPg.pageBalanceCount = 0;
    EXPECT_EQ(FmtBlockProtectBegin(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.pageBalanceCount, 0) << "the block fits: no page balancing";
    EXPECT_EQ(g_fmt.settings.bProtect, kFmtBlockOpen | kFmtBlockUncrossed);
    EXPECT_EQ(FmtBlockProtectBegin(0, nullptr, nullptr), ActIgnore) << "a block is open";
    EngTextMoveForward(At(parts, 2));
    // The measured height is the distance from the begin: 2480 - 2000 = 480. The end writes it
    // into the begin code and into its own data.
    g_fmt.vPos = 2480;
    EXPECT_EQ(FmtBlockProtectEnd(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.settings.bProtect, 0);
    EXPECT_EQ(Cursor(), At(parts, 2)) << "the cursor came back";
    EXPECT_EQ(Data(), Id(480));
    // The saved area holds what undoing the end needs: the begin's former height 100, the
    // protection flags and the block's start, 0x07D0 = 2000.
    EXPECT_EQ(Saved(), BYTES({100, 0, kFmtBlockOpen | kFmtBlockUncrossed, 0xD0, 0x07}));
    EngTextMoveBackLong(LONG(Cursor()));
    EXPECT_EQ(Data(), Id(480)) << "the begin code holds the new height";
    // The first end closed the block, so with no block open another one is deleted.
    EXPECT_EQ(FmtBlockProtectEnd(0, nullptr, nullptr), ActDelete) << "a stray end";
    // A block too high for the rest of the page asks for a page end (a forced balancing).
    g_fmt.vPos = 11900;
    // The begin now carries 480, and 11900 + 480 = 12380 lies beyond the 12000 available.
    EXPECT_EQ(FmtBlockProtectBegin(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.pageBalanceCount, 1);
}

// A block's begin stepped back over closes the block again: met again inside the reformat range,
// the begin opens it rather than being ignored as a second begin.
TEST_F(Spans, ABlockBeginSteppedBackOverClosesTheBlock)
{
    MakeAt({W(kFmtBlockBegin, 0, Id(100)), Ch("ab"), W(0x27D4, 0, Id(0)), Ch("c")});
    g_fmt.vPos = 2000;
    g_fmt.settings.wMarginBottom = 1200;
    Page()->pageHeightPage = 13200;
    ASSERT_EQ(FmtBlockProtectBegin(0, nullptr, nullptr), ActMove);
    ASSERT_NE(g_fmt.settings.bProtect, 0);
    Back();
    // The restore has to run between the two Back calls, while the formatter is stepping back.
    EXPECT_EQ(FmtRestoreCode(kFmtBlockBegin), 0);
    Back(false);
    EXPECT_EQ(g_fmt.settings.bProtect, 0);
    EXPECT_EQ(FmtBlockProtectBegin(0, nullptr, nullptr), ActMove) << "not ignored";
}

// A block code taken out with undo kept (inside a kept run) opens or closes nothing: the block
// in force goes on past it, and the code stays as it is (neither deleted nor marked), so that
// undo brings it back whole.
TEST_F(Spans, BlockCodesKeptForUndoOpenAndCloseNothing)
{
    struct ROW {
        const char* name;
        WORD wCode;
        int (*pfn)(int, BYTE*, BYTE*);
        BYTE bBefore;
    } rows[] = {
        {"a kept begin outside a block", kFmtBlockBegin, FmtBlockProtectBegin, 0},
        {"a kept end inside a block", 0x27D4, FmtBlockProtectEnd, kFmtBlockOpen | kFmtBlockUncrossed},
        {"a kept end outside a block", 0x27D4, FmtBlockProtectEnd, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeAt({W(row.wCode, 0, Id(100)), Ch("a")});
        g_fmt.vPos = 2000;
        g_fmt.settings.bProtect = row.bBefore;
        const BYTES before = Text();
        // Raises the kept depth directly, without a bracket code in the text, and the reset below
        // keeps it from leaking into the next row. Outside a kept run, the end in the third row
        // would be deleted as a stray one.
        EngKeptDepthStep(kEngBrOpen, /*bForward=*/true);
        EXPECT_EQ(row.pfn(0, nullptr, nullptr), ActMove);
        EngKeptDepthReset();
        EXPECT_EQ(g_fmt.settings.bProtect, row.bBefore);
        EXPECT_EQ(Text(), before) << "nothing written, nothing deleted";
    }
    g_fmt.settings.bProtect = 0;
}

TEST_F(Spans, AnOutlineMarkLeavesWithItsPacket)
{
    const WORD ids[] = {33};
    VARCODEDEF def{0xD4, 0x46, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 1;
    const BYTE data[] = {1, 2, 3};
    def.pData = data;
    def.cbData = 3;
    const BYTES mark = EngVarCodeMake(def);
    MakeAt({mark, Ch("a")});
    g_fmt.shownCodeDepth = 1;
    EXPECT_EQ(FmtPacketMarkCode(0, nullptr, nullptr), ActMove) << "codes are shown";
    g_fmt.shownCodeDepth = 0;
    EXPECT_EQ(FmtPacketMarkCode(1, nullptr, nullptr), ActMove) << "replay";
    EXPECT_EQ(Text(), Txt({mark, Ch("a")}));
    // With the mark gone, the next code lies at the cursor, so the caller is told to interpret it
    // instead of moving on. The packet's id, 33, is handed to the outline so that it can drop its
    // side.
    EXPECT_EQ(FmtPacketMarkCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({Ch("a")}));
    EXPECT_EQ(std::string(EngSeamCalls().back().pszName), "EdtOutlineMarkRemoved");
    EXPECT_EQ(EngSeamCalls().back().lValue, 33);
}

TEST_F(Spans, ABlockThatNoLongerFitsAsksForAFullReformat)
{
    g_fmt.settings.wMarginBottom = 1200;
    Page()->pageHeightPage = 13200;
    const std::initializer_list<BYTES> parts = {W(kFmtBlockBegin, 0, Id(100)), Ch("ab"), W(0x27D4, 0, Id(0))};
    Make(parts, At(parts, 2));
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    g_fmt.vPos = 11000;
    EXPECT_EQ(FmtBlockProtectUpdate(1500), 0);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    EXPECT_EQ(Cursor(), At(parts, 2));
    // Inside a table the row goes to its first column instead.
    g_eng.doc.bFmtFlags = 0;
    // The flags were cleared just before, so a reformat bit seen below could only come from the
    // call inside the table.
    g_eng.doc.bTableState = kEngTableIn;
    EngSeamCallsClear();
    EXPECT_EQ(FmtBlockProtectUpdate(1600), 0);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    g_eng.doc.bTableState = 0;
    // Without a begin code nothing is written.
    Make({Ch("ab"), W(0x27D4, 0, Id(0))}, 2);
    // A result of 1 says that no begin was found before the cursor.
    EXPECT_EQ(FmtBlockProtectUpdate(1600), 1);
}

} // namespace
