// bracketrun_test.cpp: bracketed runs stepped over uninterpreted, the raw scan's matching of
// undo-group markers, the insertion filter and the insertion of a packet's text.
#include "format/interp/interptest.h"

#include "engine/engstate.h"
#include "format/interp/bracketrun.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases here share one shape: Make lays out a text and the cursor, a scan or Interpret runs
// from the cursor, and the text and cursor are compared afterwards.
class BracketRun : public InterpTest {
protected:
    // Compares by content through std::string, since equal names need not be the same pointer. It
    // counts over the whole recorded call list, so a case that wants its own figure has to clear
    // the list first.
    static int Count(const char* pszName)
    {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName ? 1 : 0;
        return n;
    }
};

TEST_F(BracketRun, AdjacentRunsMergeAndTheirContentsAreNotInterpreted)
{
    const auto parts = {B(0x8D), Ch("a"), B(0x8E), B(0x8D), Ch("b"), B(0x8E), Ch("c")};
    Make(parts, 0);
    BeyondRange();
    WORD w = 0;
    Interpret(&w);
    EXPECT_EQ(Text(), Txt({B(0x8D), Ch("ab"), B(0x8E), Ch("c")})) << "the middle 0x8E 0x8D go";
    // The merged text is 0x8D, a, b, 0x8E, c, so offset 4 lies between the closing code and the c.
    EXPECT_EQ(Cursor(), 4u) << "the interpreter moved over the closing code";
    EXPECT_EQ(w, 0x8E);
    EXPECT_EQ(g_fmt.lineWidth, 0) << "the run's characters were not measured";
    EXPECT_EQ(g_fmt.lineChars, 0);
}

TEST_F(BracketRun, ARunOpenedInTheRangeOutsideABlockIsDeleted)
{
    Make({B(0x8D), Ch("a"), B(0x8E)}, 0);
    InsideRange();
    Interpret();
    // Only the opening code goes. The a and the 0x8E remain as ordinary text.
    EXPECT_EQ(Text(), Txt({Ch("a"), B(0x8E)}));
    Make({B(0x8D), Ch("a"), B(0x8E)}, 0);
    InsideRange();
    g_fmt.settings.bBlockNesting = 1;
    Interpret();
    EXPECT_EQ(Text(), Txt({B(0x8D), Ch("a"), B(0x8E)})) << "inside a block the run stays";
    EXPECT_EQ(Cursor(), 3u);
}

TEST_F(BracketRun, ARunReachingTheEndLeavesTheCursorAtTheEnd)
{
    Make({B(0x8D), Ch("ab"), B(0x8D), Ch("c"), B(0x8E)}, 0);
    BeyondRange();
    // Two openings and one closing leave the depth at 1 when the text runs out, so the scan
    // answers 1 instead of 0.
    EXPECT_EQ(FmtScanBracket(kFmtChunkMove, 0, kFmtRunOpen, kFmtRunClose, 0, 1), 1) << "nested: one close is missing";
    EXPECT_EQ(Cursor(), EngTextLength());
}

TEST_F(BracketRun, InsideTheBracketPassAJoinedRunLosesBothCodes)
{
    // The cursor starts at 3, on the second opening code. Both that code and the 0x8E before it
    // are removed, which moves the cursor back to 2 and leaves a single opening code for the
    // joined run.
    Make({B(0x8D), Ch("a"), B(0x8E), B(0x8D), Ch("b")}, 3);
    g_fmt.fBracketPass = 1;
    InsideRange();
    Interpret();
    EXPECT_EQ(Text(), Txt({B(0x8D), Ch("ab")}));
    EXPECT_EQ(Cursor(), 2u);
}

TEST_F(BracketRun, UndoKindSteps)
{
    // Bit 0 tells closing from opening, but bit 1 overrides it: 0x03 has the closing bit and still
    // gives step 0.
    struct Row {
        const char* name;
        BYTE bKind;
        int iStep;
    } rows[] = {{"opening", 0x00, 1}, {"closing", 0x01, -1}, {"neutral", 0x02, 0}, {"neutral closing", 0x03, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtUndoKindStep(r.bKind), r.iStep);
    }
}

TEST_F(BracketRun, MarkersOfAnotherGroupDoNotEndTheStretch)
{
    DOCSTATE& d = g_eng.doc;
    d.cUndoSteps = 2;
    // The first member is the group number that the markers carry: step 0 belongs to group 5 and
    // step 1 to group 7.
    d.aUndoSteps[0] = UNDOSTEP{5, 0, 0, 0, 0};
    d.aUndoSteps[1] = UNDOSTEP{7, 0, 0, 0, 0};
    // Inside group 5: group 7 opens and closes within it, then group 5 closes.
    const auto parts = {Br(0x00, 7), Ch("x"), Br(0x01, 7), Ch("y"), Br(0x01, 5), Ch("z")};
    Make(parts, 0);
    // The fifth argument is 1 because the scan starts inside group 5, whose opening marker is not
    // in this text. The later scan for group 7 starts on its opening marker and passes 0.
    EXPECT_EQ(FmtScanBracket(kFmtChunkMove, 5, 0x00, 0x01, 1, 1), 0);
    EXPECT_EQ(Cursor(), At(parts, 4)) << "group 7's closing marker was passed";
    // The scan passed group 7's closing marker too, yet the count stays at 1: only the opening one
    // added to it.
    EXPECT_EQ(d.aUndoSteps[1].cBrackets, 1) << "the opening marker was counted";
    EXPECT_EQ(d.aUndoSteps[0].cBrackets, 0);
    Make(parts, 0);
    EXPECT_EQ(FmtScanBracket(kFmtChunkMove, 5, 0x00, 0x01, 1, 0), 0);
    // Make leaves the undo steps alone, so this 1 is still the first scan's count; counting again
    // would have raised it.
    EXPECT_EQ(d.aUndoSteps[1].cBrackets, 1) << "no counting asked for";
    Make(parts, 0);
    EXPECT_EQ(FmtScanBracket(kFmtChunkMove, 7, 0x00, 0x01, 0, 0), 0);
    EXPECT_EQ(Cursor(), At(parts, 2)) << "group 7's own stretch ends at its closing marker";
}

TEST_F(BracketRun, ScanToEndStopsAtTheEndMarkAndCountsPacketUses)
{
    PFXAREA* pSaved = g_eng.pfx.pArea;
    PFXAREA* pArea = newPrefixArea();
    g_eng.pfx.pArea = pArea;
    const DWORD id = newPrefix(pArea, 0x20, 0, 4);
    const WORD wId = WORD(id);
    VARCODEDEF def{0xD4, 0x1D, kVarFlagHasIds};
    // The definition keeps only a pointer to wId, which therefore has to stay alive until both
    // codes are built.
    def.pIds = &wId;
    def.nIds = 1;
    const auto parts = {Ch("a"), EngVarCodeMake(def), Br(0xFF, 0), Ch("b"), EngVarCodeMake(def)};
    Make(parts, 0);
    EXPECT_EQ(FmtScanToEnd(), 0);
    EXPECT_EQ(Cursor(), At(parts, 2)) << "before the end mark";
    // The packet begins with one use. The code before the mark adds one, and the same code behind
    // the mark must not make it 3.
    EXPECT_EQ(getPrefixCount(pArea, id), 2) << "one use more for the code before the mark only";
    g_eng.pfx.pArea = pSaved;
    freePrefixArea(pArea);
}

TEST_F(BracketRun, TheInsertionFilterDropsCodesByItsBits)
{
    const BYTES cols = V(0xD2, 0x02);
    const BYTES margin = V(0xD2, 0x00);
    const BYTES comment = V(0xD4, 0x1D);
    const BYTES style = V(0xDD, 0x04);
    const BYTES font = V(0xD4, 0x1B);
    // Bit 0x04 drops the column and comment codes, 0x02 the margin, and 0x01 the style. Dropping
    // the style also turns on 0x04, so 0x01 ends as 0x05; the style stands ahead of the column and
    // comment codes, so they go as well.
    struct Row {
        const char* name;
        BYTE bFilter;
        BYTES kept;
        BYTE bAfter;
    } rows[] = {
        {"nothing filtered", 0x00, Txt({Ch("a"), style, cols, margin, comment, font}), 0x00},
        {"page-level codes", 0x04, Txt({Ch("a"), style, margin, font}), 0x04},
        {"margins too", 0x06, Txt({Ch("a"), style, font}), 0x06},
        {"a paragraph style drops its page codes", 0x01, Txt({Ch("a"), margin, font}), 0x05},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), style, cols, margin, comment, font, Br(0xFF, 0), Ch("z")}, 0);
        g_eng.bInsFilter = r.bFilter;
        EngSeamCallsClear();
        EXPECT_EQ(FmtScanBracket(kFmtChunkFilter, 0, kFmtScanEndCode, kFmtScanEndCode, 1, 1), 0);
        EXPECT_EQ(Text(), Txt({r.kept, Br(0xFF, 0), Ch("z")}));
        EXPECT_EQ(g_eng.bInsFilter, r.bAfter);
        // The z behind the end mark is not reached, so the a accounts for the single call.
        EXPECT_EQ(Count("EngConvertInserted"), 1) << "the character went through the conversion";
    }
    Make({cols, Br(0xFF, 0)}, 0);
    // The page bit is taken off 0x06 before filtering, leaving 0x02. That bit concerns margins
    // only, so the column code survives.
    g_eng.bInsFilter = 0x06;
    EXPECT_EQ(FmtFilterToEnd(), 0);
    EXPECT_EQ(Text(), Txt({cols, Br(0xFF, 0)})) << "filtering to the end starts without the page bit";
    EXPECT_EQ(g_eng.bInsFilter, 0x02);
}

TEST_F(BracketRun, PacketTextIsInsertedFilteredWithoutItsEndMark)
{
    PFXAREA* pSaved = g_eng.pfx.pArea;
    PFXAREA* pArea = newPrefixArea();
    g_eng.pfx.pArea = pArea;
    const BYTES body = Txt({Ch("xy"), V(0xDD, 0x04), V(0xD2, 0x02), Ch("w")});
    const BYTES packet = Txt({Ch("##"), body});
    const DWORD id = newPrefix(pArea, 0x20, 0, LONG(packet.size()));
    ASSERT_EQ(writePrefixData(pArea, id, 0, packet.data(), LONG(packet.size())), LONG(packet.size()));
    Make({Ch("ab")}, 1);
    g_eng.bInsFilter = 0x05;
    // Offset 2 skips the ## in front of the body. The style and column codes are filtered out of
    // the rest, leaving xyw, and the cursor stays in front of the inserted text.
    EXPECT_EQ(FmtInsertPacketText(DWORD(body.size()), 2, WORD(id)), 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), Ch("xyw"), Ch("b")}));
    EXPECT_EQ(Cursor(), 1u);
    // The body's length counted from offset 3 ends one byte past the packet. The call answers 1
    // and inserts nothing.
    EXPECT_EQ(FmtInsertPacketText(DWORD(body.size()), 3, WORD(id)), 1) << "past the packet's end";
    EXPECT_EQ(Text(), Txt({Ch("a"), Ch("xyw"), Ch("b")}));
    g_eng.pfx.pArea = pSaved;
    freePrefixArea(pArea);
}

} // namespace
