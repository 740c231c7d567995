// advance_test.cpp: horizontal and vertical advances forward and back.
#include "format/handlers/handlertest.h"

#include "engine/redrawflags.h"
#include "format/handlers/advance.h"
#include "format/interp/interp.h"

#include <gtest/gtest.h>

namespace {

// Runs the advance handlers over short texts built around one code and checks the positions they
// leave in g_fmt. Going forward, a handler clamps the target, moves both measures and writes words
// into the code itself. Replay reads those words back, the back handler restores from them, and
// shifting rewrites them in place. The last test checks the vertical limit that decides whether
// lines still fit.
class Advance : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        FMTSTATE& f = g_fmt;
        // The line starts at 1500, 300 right of the left limit. Vertically, the margins allow 1000
        // to 12000, the latter being 13200 less 1200.
        f.wColLeft = 1200;
        f.wLimitRight = 9000;
        f.lineStartX = f.lineStartX2 = 1500;
        f.lineWidth = f.lineWidth2 = 1500;
        f.settings.wMarginTop = 1000;
        f.settings.wMarginBottom = 1200;
        Page()->pageHeightPage = 13200;
    }
    // The flag byte comes first, then the word with its low byte first: 600 is 0x0258, so Value(0,
    // 600) gives 00 58 02. Negative distances travel as their 16-bit wrap.
    static BYTES Value(BYTE bFlags, WORD w) { return {bFlags, BYTE(w), BYTE(w >> 8)}; }
    static WORD SavedWord(UINT i)
    {
        const BYTES s = Saved();
        // Word i needs 2 * i + 2 bytes. Shorter saved data gives 0xEEEE, so a missing word shows
        // up as a mismatch instead of a read past the end.
        return s.size() >= 2 * i + 2 ? WORD(s[2 * i] | s[2 * i + 1] << 8) : 0xEEEE;
    }
};

TEST_F(Advance, HorizontalAdvancesLandInsideTheLimits)
{
    struct ROW { const char* name; BYTE bFlags; WORD wValue; WORD wWidth; WORD wWidth2; };
    const ROW rows[] = {
        {"relative -2400 at the line start: the page's left limit", 0, WORD(-2400), 1200, 1200},
        {"relative forward", 0, 600, 2100, 2200},
        {"relative beyond the right limit", 0, 9000, 9000, 9000},
        {"absolute below the left limit", kFmtAdvanceAbsolute, 100, 1200, 1200},
        {"absolute beyond the right limit", kFmtAdvanceAbsolute, 20000, 9000, 9000},
        {"absolute inside", kFmtAdvanceAbsolute, 4800, 4800, 4800},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.lineWidth = 1500;
        // The measures start 100 apart to show that each is handled by itself: 600 forward gives
        // 2100 and 2200, while an absolute 4800 brings both to the same place.
        f.lineWidth2 = 1600;
        f.lineSpaces = 3;
        f.lineSpaceWidth = 90;
        f.hAdvanceCount = 0;
        f.lineChars = 4;
        MakeAt({W(0x04D4, 0, Value(r.bFlags, r.wValue)), Ch("a")});
        EXPECT_EQ(FmtHAdvanceCode(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(f.lineWidth, r.wWidth);
        EXPECT_EQ(f.lineWidth2, r.wWidth2);
        EXPECT_EQ(SavedWord(0), r.wWidth);
        EXPECT_EQ(SavedWord(1), r.wWidth2);
        // The saved difference is the distance moved after clamping, not the one asked for. For
        // -2400 from 1500 the target -900 is raised to 1200, so -300 is stored, as 0xFED4.
        EXPECT_EQ(SavedWord(2), WORD(r.wWidth - 1500));
        EXPECT_EQ(SavedWord(3), WORD(r.wWidth2 - 1600));
        const bool fAbs = r.bFlags != 0;
        EXPECT_EQ(f.hAdvanceCount, fAbs ? 1 : 0);
        // An absolute advance starts the count of spaces again and marks the characters so far,
        // here 4. A relative one leaves these fields alone.
        EXPECT_EQ(f.lineSpaces, fAbs ? 0 : 3);
        EXPECT_EQ(f.lineSpaceWidth, fAbs ? 0 : 90);
        EXPECT_EQ(f.lineCharMark, fAbs ? 4 : 0);
        // Relative rows expect 0 in this field and the start of the loop does not set it, so an
        // absolute row's mark is removed here.
        f.lineCharMark = 0;
    }
}

TEST_F(Advance, ReplayTakesTheSavedWidthsUnlessAnAlignmentIsOpen)
{
    // The saved words are 0x0E10 and 0x0E20, or 3600 and 3616. Computing from 1500 would give
    // 2100, so the result shows which path was taken.
    MakeAt({WS(0x04D4, {0x10, 0x0E, 0x20, 0x0E, 0, 0, 0, 0}, 0, Value(0, 600)), Ch("a")});
    const BYTES before = Text();
    EXPECT_EQ(FmtHAdvanceCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.lineWidth, 0x0E10);
    EXPECT_EQ(g_fmt.lineWidth2, 0x0E20);
    // A computed relative advance starts from the current width, so 1500 must be back in place for
    // 1500 + 600 to give 2100.
    g_fmt.lineWidth = g_fmt.lineWidth2 = 1500;
    g_fmt.alignState = 0x40;
    EXPECT_EQ(FmtHAdvanceCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.lineWidth, 2100) << "computed again";
    // Replay leaves the text as it was, even when it computes the widths again.
    EXPECT_EQ(Text(), before);
}

TEST_F(Advance, VerticalAdvancesAreClampedAndRedrawTheWholeArea)
{
    struct ROW { const char* name; BYTE bFlags; WORD wValue; WORD wPos; DSPREDRAWFLAGS before; DSPREDRAWFLAGS after; };
    const ROW rows[] = {
        {"absolute below the bottom margin", kFmtAdvanceAbsolute, 20000, 12000, 0x80, 0x84},
        {"absolute above the top margin", kFmtAdvanceAbsolute, 10, 1000, 0x01, 0x04},
        {"relative up past the top margin", 0, WORD(-5000), 1000, 0, 0x04},
        {"relative down", 0, 240, 3240, 0, 0x04},
        {"no move: no redraw", kFmtAdvanceAbsolute, 3000, 3000, 0x01, 0x01},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.vPos = 3000;
        f.vPos2 = 500;
        f.vAdvanceCount = 0;
        g_eng.redraw.flags = r.before;
        MakeAt({W(0x05D4, 0, Value(r.bFlags, r.wValue)), Ch("a")});
        EXPECT_EQ(FmtVAdvanceCode(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(f.vPos, r.wPos);
        // The second position moves by the clamped distance, in 16 bits: going from 3000 to 12000
        // takes 500 to 9500, and going up to 1000 wraps it to 64036.
        EXPECT_EQ(f.vPos2, WORD(500 + r.wPos - 3000));
        // A real move sets 0x04 and drops 0x01 but keeps other bits, so 0x80 becomes 0x84. Without
        // a move the flags stay as they were.
        EXPECT_EQ(g_eng.redraw.flags, r.after);
        // Here words 2 and 3 hold the old positions themselves, where a horizontal advance keeps
        // differences. Going back restores these values.
        EXPECT_EQ(SavedWord(2), 3000);
        EXPECT_EQ(SavedWord(3), 500);
        EXPECT_EQ(f.absTop, LONG(Page()->absTopPage) + r.wPos);
        // An advance that ends where it began counts too; upward moves do not.
        EXPECT_EQ(f.vAdvanceCount, r.wPos >= 3000 ? 1 : 0);
        Back();
        EXPECT_EQ(FmtVAdvanceBack(nullptr), 0);
        Back(false);
        EXPECT_EQ(f.vPos, 3000);
        EXPECT_EQ(f.vPos2, 500);
        EXPECT_EQ(f.vAdvanceCount, 0);
        EXPECT_NE(g_eng.doc.bFmtFlags & 0x04, 0) << "the line is re-established";
        // Cleared so that the next row cannot pass on the bit this one left.
        g_eng.doc.bFmtFlags = 0;
    }
}

TEST_F(Advance, InASubDocumentTheBodyTopIsTheLowerBound)
{
    // 1500 lies below the top margin of 1000 and would stand in the main text. The body offset of
    // 2400 is what raises it here.
    Page()->bodyOffset = 2400;
    g_eng.doc.wContextKind = 1;
    g_fmt.vPos = 3000;
    MakeAt({W(0x05D4, 0, Value(kFmtAdvanceAbsolute, 1500)), Ch("a")});
    EXPECT_EQ(FmtVAdvanceCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.vPos, 2400);
    // g_eng outlives the test, so the context kind is put back for whatever runs next.
    g_eng.doc.wContextKind = 0;
}

TEST_F(Advance, ShiftingMovesTheRelativeAdvancesSavedWidths)
{
    const BYTES rel = WS(0x04D4, {0x10, 0x00, 0x20, 0x00, 0, 0, 0, 0}, 0, Value(0, 600));
    const BYTES abs = WS(0x04D4, {0x10, 0x00, 0x20, 0x00, 0, 0, 0, 0}, 0, Value(kFmtAdvanceAbsolute, 600));
    const std::initializer_list<BYTES> parts = {rel, Ch("a"), abs, rel, Ch("b")};
    Make(parts, At(parts, 4));
    // The range runs from the end position, at the first "a", to the cursor at "b". The same
    // relative code stands on both sides of that end, so position alone decides which copy
    // changes.
    FmtShiftAdvanceCodes(5, At(parts, 1));
    EXPECT_EQ(Cursor(), At(parts, 4));
    // Adding 5 turns 0x10 into 0x15 and 0x20 into 0x25. The two difference words stay 0, since a
    // shift does not alter the distance moved.
    const BYTES shifted = WS(0x04D4, {0x15, 0x00, 0x25, 0x00, 0, 0, 0, 0}, 0, Value(0, 600));
    EXPECT_EQ(Text(), Txt({rel, Ch("a"), abs, shifted, Ch("b")})) << "only relative advances after the end";
}

} // namespace

namespace {

// The lines fit down to the page body's bottom less the room held for the notes, where the
// line end finds the page full: the document's margin is in the body, while the margin
// settings hold only what a margin code set (none here); a page whose body is not laid out yet
// falls back on the page height less the margin in force.
TEST_F(Advance, LinesFitDownToTheBodysBottomLessTheNotesRoom)
{
    struct ROW {
        const char* name;
        WORD wBodyBottom;
        WORD wNoteReserve;
        WORD wMarginBottom;
        WORD vPos;
        WORD wHeight;
        // Reaching the limit exactly still fits. With 500 held for notes the limit is 11500, so
        // from 11000 a height of 500 fits and 600 does not.
        int iFits;
    } rows[] = {
        {"down to the body's bottom", 12000, 0, 0, 11000, 1000, 1},
        {"a unit below it", 12000, 0, 0, 11000, 1001, 0},
        {"the notes' room is taken off", 12000, 500, 0, 11000, 600, 0},
        {"above the notes' room", 12000, 500, 0, 11000, 500, 1},
        {"no body yet: the page less the margin in force", 0, 0, 1200, 11000, 1001, 0},
        {"no body yet, within the margin", 0, 0, 1200, 11000, 1000, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FMTSTATE& f = g_fmt;
        // A bottom of 0 stands for a body not laid out yet; the limit is then 13200 - 1200 =
        // 12000.
        Page()->bodyBottom = row.wBodyBottom;
        f.noteReserve = row.wNoteReserve;
        f.settings.wMarginBottom = row.wMarginBottom;
        f.vPos = row.vPos;
        EXPECT_EQ(FmtLinesFit(row.wHeight), row.iFits);
    }
    g_fmt.noteReserve = 0;
}

}  // namespace
