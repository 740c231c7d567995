// floatcell_test.cpp: the floating cell codes forward and back.
#include "format/handlers/handlertest.h"

#include "format/handlers/floatcell.h"
#include "format/interp/interp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The begin handler reads the cell's data into g_fmt.floatCell and marks the table state, the end
// handler clears the mark, and the two step-back handlers restore what each of them replaced. The
// table state is global, so it is cleared on both sides of a test; one left set would change what
// the next begin code does.
class FloatCell : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        g_eng.doc.bTableState = 0;
    }
    void TearDown() override
    {
        g_eng.doc.bTableState = 0;
        HandlerTest::TearDown();
    }
    // Begin data: number-type word 0x0504, extra byte 3, error code 0x0201, content flags, then
    // the parts the flags name.
    static BYTES Begin(BYTE bFlags, BYTES more = {})
    {
        // Words stand low byte first, so 04 05 reads as 0x0504 and 01 02 as 0x0201. All bytes
        // differ, so a swapped or shifted read shows.
        BYTES d = {0x04, 0x05, 0x03, 0x01, 0x02, bFlags};
        d.insert(d.end(), more.begin(), more.end());
        return W(kFmtFloatCellBegin, 0, d);
    }
};

TEST_F(FloatCell, TheNumberKindSaysWhetherAFormulaFollows)
{
    struct ROW { const char* name; BYTES code; BYTE bKind; WORD cbFormula; };
    const BYTES fmt = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTES withFormula = fmt;
    // The formula follows the eight format bytes as a length word, here 3, and then that many
    // bytes.
    withFormula.insert(withFormula.end(), {3, 0, 9, 9, 9});
    const ROW rows[] = {
        {"no number format", Begin(0), 0, 0},
        {"a format and no formula", Begin(kFmtFloatHasFormat, fmt), 3, 0},
        {"a format and a formula", Begin(kFmtFloatHasFormat | kFmtFloatHasFormula, withFormula), 1, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The round before left a floating cell open, and a begin code met in that state first
        // closes the open one.
        g_eng.doc.bTableState = 0;
        MakeAt({r.code, Ch("1"), W(kFmtFloatCellEnd)});
        EXPECT_EQ(FmtFloatCellBegin(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(g_eng.doc.bTableState, kEngTableFloatingCell);
        const FMTSTATE::FLOATCELL& s = g_fmt.floatCell;
        EXPECT_EQ(s.wCell, 0x0201);
        EXPECT_EQ(s.bCell, 3);
        EXPECT_EQ(s.wNumberFormat, 0x0504);
        EXPECT_EQ(s.bNumKind, r.bKind);
        EXPECT_EQ(s.cbFormula, r.cbFormula);
    }
}

TEST_F(FloatCell, BeginAndEndStepBackToTheSavedState)
{
    // This marker value has to travel through the begin code's saved state and come back in the
    // last check.
    g_fmt.floatCell.wCell = 0x7777;
    const std::initializer_list<BYTES> parts = {Begin(0), Ch("1"), W(kFmtFloatCellEnd), Ch("a")};
    MakeAt(parts);
    EXPECT_EQ(FmtFloatCellBegin(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.floatCell.wCell, 0x0201);
    // A handler only returns its action and does not carry it out, so the test moves the cursor to
    // the end code itself.
    EngTextMoveForward(At(parts, 2));
    EXPECT_EQ(FmtFloatCellEnd(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.doc.bTableState, 0);
    EXPECT_EQ(FmtFloatCellEnd(0, nullptr, nullptr), ActDelete) << "no floating cell is open";
    Back();
    EXPECT_EQ(FmtFloatCellEndBack(nullptr), 0);
    EXPECT_EQ(g_eng.doc.bTableState, kEngTableFloatingCell);
    EXPECT_EQ(g_fmt.floatCell.wCell, 0x0201);
    // Steps back run in reverse order: the end's brings back the open cell with 0x0201, and only
    // then does the begin's, at offset 0, bring back 0x7777.
    EngTextMoveBackLong(LONG(Cursor()));
    EXPECT_EQ(FmtFloatCellBeginBack(nullptr), 0);
    EXPECT_EQ(g_eng.doc.bTableState, 0);
    EXPECT_EQ(g_fmt.floatCell.wCell, 0x7777);
}

TEST_F(FloatCell, InsideATableTheFloatingCellIsRemovedWhole)
{
    g_eng.doc.bTableState = kEngTableIn;
    MakeAt({Ch("x"), Begin(0), Ch("12"), W(kFmtFloatCellEnd), Ch("y")}, 1);
    // The handler itself takes out the content and the end code. The begin code is left for the
    // returned delete action, so the cursor must still stand on it.
    EXPECT_EQ(FmtFloatCellBegin(0, nullptr, nullptr), ActDelete);
    EXPECT_EQ(Text(), Txt({Ch("x"), Begin(0), Ch("y")})) << "the begin code goes with the action";
    EXPECT_EQ(Cursor(), 1u);
}

TEST_F(FloatCell, AnOpenFloatingCellIsClosedRightAfterItsBeginBeforeAnotherBegins)
{
    // The first floating cell has lost its end code; the second begins inside it.
    const std::initializer_list<BYTES> parts = {Begin(0), Ch("1"), Begin(0), W(kFmtFloatCellEnd)};
    MakeAt(parts, 2);
    // The state is set by hand as the first begin code would have left it, since only the second
    // is run.
    g_eng.doc.bTableState = kEngTableFloatingCell;
    EXPECT_EQ(FmtFloatCellBegin(0, nullptr, nullptr), ActMove);
    // The second begin code takes its saved area; what stands before it is compared.
    const BYTES want = Txt({Begin(0), W(kFmtFloatCellEnd, 1), Ch("1")});
    const BYTES text = Text();
    ASSERT_GT(text.size(), want.size());
    EXPECT_EQ(BYTES(text.begin(), text.begin() + std::ptrdiff_t(want.size())), want);
    EXPECT_EQ(Cursor(), want.size()) << "the insertion point is still before the second begin code";
    EXPECT_EQ(g_eng.doc.bTableState, kEngTableFloatingCell) << "the second cell is the one open";
}

} // namespace
