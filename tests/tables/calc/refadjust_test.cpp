// refadjust_test.cpp: formula and name references following inserted and deleted rows and
// columns, and copied formulas kept inside the table.
#include "tables/calc/refadjust.h"

#include "evaltest.h"

#include "engine/namedentries.h"
#include "tables/calc/fmltext.h"
#include "tables/calc/opcodes.h"
#include "tables/tblkeys.h"

#include <gtest/gtest.h>

#include <vector>

using namespace evaltest;

namespace {

// The upper bound shared by both zone builders. The rows used in these tests lie far below it.
constexpr WORD kEnd = 0xFFF0;

// The number of inserted rows or columns has no field of its own. It is the gap between the second
// and third bounds: three rows give 0xFFED and 0xFFF0, so a coordinate from wAt on moves up by 3.
CALCZONES InsertAt(WORD wAt, WORD n)
{
    return {wAt, WORD(kEnd - n), kEnd, kCalcAdjustInsert};
}
// wLast is inclusive but the stored bound is the first survivor. DeleteBlock(4, 5) holds 4 and 6,
// so row 9 drops by 6 - 4 = 2 to row 7.
CALCZONES DeleteBlock(WORD wFirst, WORD wLast)
{
    return {wFirst, WORD(wLast + 1), kEnd, kCalcAdjustDelete};
}

struct COORDCASE {
    const char* what;
    CALCZONES z;
    // Where the formula's cell stood before the change. It matters for relative coordinates,
    // because the cell itself may move too.
    WORD wCell;
    int nStored;   // an offset for a relative coordinate
    bool fAbs;
    // The stored value expected back, so for a relative coordinate the new offset and not the
    // target. With three rows before 5, a cell in row 7 pointing to row 2 goes to row 10, and the
    // offset becomes 2 - 10 = -8.
    int nWant;
    // Set when the target was deleted. The coordinate then comes back unchanged: relative 9 -> 4
    // stays -5 although its cell moves to row 7.
    bool fDead;
};

TEST(CalcRefAdjust, OneCoordinateByZone)
{
    const COORDCASE cases[] = {
        {"absolute 7, three rows before 5", InsertAt(5, 3), 0, 7, true, 10, false},
        {"absolute 4, three rows before 5", InsertAt(5, 3), 0, 4, true, 4, false},
        {"absolute 5, three rows before 5", InsertAt(5, 3), 0, 5, true, 8, false},
        {"relative 2 -> 7", InsertAt(5, 3), 2, 5, false, 8, false},
        {"relative 7 -> 2", InsertAt(5, 3), 7, -5, false, -8, false},
        {"relative 6 -> 9, both moving", InsertAt(5, 3), 6, 3, false, 3, false},
        {"relative 1 -> 3, both staying", InsertAt(5, 3), 1, 2, false, 2, false},
        {"200 rows", InsertAt(5, 200), 0, 7, true, 207, false},
        {"relative over 200 rows", InsertAt(5, 200), 2, 5, false, 205, false},
        {"rows 4-5 gone: absolute 9", DeleteBlock(4, 5), 0, 9, true, 7, false},
        {"rows 4-5 gone: absolute 2", DeleteBlock(4, 5), 0, 2, true, 2, false},
        {"rows 4-5 gone: absolute 6", DeleteBlock(4, 5), 0, 6, true, 4, false},
        {"rows 4-5 gone: relative 9 -> 2", DeleteBlock(4, 5), 9, -7, false, -5, false},
        {"rows 4-5 gone: relative 1 -> 9", DeleteBlock(4, 5), 1, 8, false, 6, false},
        {"rows 4-5 gone: relative 8 -> 9", DeleteBlock(4, 5), 8, 1, false, 1, false},
        {"rows 4-5 gone: absolute 5 is dead", DeleteBlock(4, 5), 0, 5, true, 5, true},
        {"rows 4-5 gone: relative 9 -> 4 is dead", DeleteBlock(4, 5), 9, -5, false, -5, true},
        // Full 16-bit comparisons: low bytes alone would put 300 (0x12C) below 256 + 4 (0x104).
        {"rows 256-259 gone: absolute 300", DeleteBlock(256, 259), 0, 300, true, 296, false},
        {"rows 256-259 gone: absolute 5", DeleteBlock(256, 259), 0, 5, true, 5, false},
        {"rows 256-259 gone: absolute 258 is dead", DeleteBlock(256, 259), 0, 258, true, 258, true},
        {"rows 260-261 gone: relative 2 -> 300", DeleteBlock(260, 261), 2, 298, false, 296, false},
    };
    for (const COORDCASE& c : cases) {
        bool fDead = false;
        const WORD w = CalcAdjustCoord(c.wCell, WORD(c.nStored), c.fAbs, c.z, &fDead);
        // Offsets travel as 16-bit words, so both sides are narrowed to short to let a stored
        // 0xFFF8 match -8.
        EXPECT_EQ(short(w), short(c.nWant)) << c.what;
        EXPECT_EQ(fDead, c.fDead) << c.what;
    }
}

// A compiled range token: opcode 48 + flags and the four coordinates.
std::vector<BYTE> Range(BYTE bFlags, WORD r1, WORD c1, WORD r2, WORD c2)
{
    // Nine bytes: the opcode with its flags, then the words for first row, first column, second
    // row and second column at offsets 1, 3, 5 and 7.
    std::vector<BYTE> t{BYTE(kOpRange + bFlags), 0, 0, 0, 0, 0, 0, 0, 0};
    CalcPutWord(&t[1], r1);
    CalcPutWord(&t[3], c1);
    CalcPutWord(&t[5], r2);
    CalcPutWord(&t[7], c2);
    return t;
}
// Returns the raw unsigned word; callers cast it to short where a negative offset is expected.
WORD At(const std::vector<BYTE>& t, UINT off)
{
    return CalcGetWord(&t[off]);
}

TEST(CalcRefAdjust, EachCornerOfARangeByItsOwnRule)
{
    // From row 2: first row absolute 7, second relative +6 (row 8); three rows before row 5.
    std::vector<BYTE> t = Range(kOpRangeRow1Abs, 7, 0, 6, 0);
    ASSERT_TRUE(CalcAdjustFormulaRefs(t.data(), UINT(t.size()), 2, 0, false, InsertAt(5, 3)));
    EXPECT_EQ(At(t, 1), 10) << "absolute first row";
    EXPECT_EQ(At(t, 5), 9) << "relative second row: 2 + 9 = 11";
    EXPECT_EQ(t[0], kOpRange + kOpRangeRow1Abs) << "the flags stay";
    // The fifth argument selects the axis: true adjusts columns. All column coordinates here lead
    // to column 0, before the insertion, so the result is false for an unchanged token.
    EXPECT_FALSE(CalcAdjustFormulaRefs(t.data(), UINT(t.size()), 2, 0, true, InsertAt(5, 3))) << "no column moved";
}

TEST(CalcRefAdjust, ReferencesIntoADeletedBlock)
{
    // A single cell in the block points past the end of the axis, absolute.
    std::vector<BYTE> cell{BYTE(kOpCell), 0, 0, 0, 0};
    CalcPutWord(&cell[1], WORD(-5));   // from row 9 to row 4
    ASSERT_TRUE(CalcAdjustFormulaRefs(cell.data(), UINT(cell.size()), 9, 0, false, DeleteBlock(4, 5)));
    // The row becomes absolute so that the dead coordinate no longer depends on where the
    // formula's cell stands.
    EXPECT_EQ(cell[0], kOpCell | kOpCellRowAbs);
    EXPECT_EQ(At(cell, 1), kCalcDeadCoord);
    EXPECT_FALSE(CalcAdjustFormulaRefs(cell.data(), UINT(cell.size()), 9, 0, false, InsertAt(0, 10)))
        << "no later insertion moves it";
    EXPECT_FALSE(CalcAdjustFormulaRefs(cell.data(), UINT(cell.size()), 9, 0, false, DeleteBlock(0, 3)));

    // A range reaching into the block keeps its part outside: rows 0 to 4 lose 4 and 5.
    std::vector<BYTE> r = Range(0x0F, 0, 0, 4, 0);
    // The last corner, row 4, is deleted and falls back to row 3, the last row before the block.
    ASSERT_TRUE(CalcAdjustFormulaRefs(r.data(), UINT(r.size()), 9, 0, false, DeleteBlock(4, 5)));
    EXPECT_EQ(At(r, 1), 0);
    EXPECT_EQ(At(r, 5), 3);
    // Rows 5 to 8 relative from row 9: the first corner moves to the block's end, then back.
    r = Range(0, WORD(-4), 0, WORD(-1), 0);
    // The formula's cell goes from row 9 to 7. The first corner, row 5, is deleted and advances to
    // row 6, which is renumbered 4: 4 - 7 = -3. The second goes from row 8 to 6: 6 - 7 = -1.
    ASSERT_TRUE(CalcAdjustFormulaRefs(r.data(), UINT(r.size()), 9, 0, false, DeleteBlock(4, 5)));
    EXPECT_EQ(short(At(r, 1)), -3) << "row 4 seen from row 7";
    EXPECT_EQ(short(At(r, 5)), -1) << "row 6 seen from row 7";
    // Wholly inside: both corners dead.
    r = Range(0, WORD(-5), 0, WORD(-4), 0);
    ASSERT_TRUE(CalcAdjustFormulaRefs(r.data(), UINT(r.size()), 9, 0, false, DeleteBlock(4, 5)));
    // Only the row flags are added, since the column coordinates were not part of this deletion.
    EXPECT_EQ(r[0], kOpRange + (kOpRangeRow1Abs | kOpRangeRow2Abs));
    EXPECT_EQ(At(r, 1), kCalcDeadCoord);
    EXPECT_EQ(At(r, 5), kCalcDeadCoord);
}

TEST(CalcRefAdjust, ClampingKeepsRelativeTargetsInside)
{
    // From row 1, column 2: rows -3 and +70 relative, column -5 relative, column 9 absolute.
    std::vector<BYTE> t = Range(kOpRangeCol2Abs, WORD(-3), WORD(-5), 70, 9);
    // The limit 30 is the last row's index, not a count: 1 + 70 = 71 is cut to 30, stored as the
    // offset 29. Upwards, 1 - 3 = -2 becomes row 0, stored as -1.
    ASSERT_TRUE(CalcClampFormulaRefs(t.data(), UINT(t.size()), 1, 2, 30, 64));
    EXPECT_EQ(short(At(t, 1)), -1) << "above row 0 points to row 0";
    EXPECT_EQ(short(At(t, 3)), -2) << "left of column 0 points to column 0";
    EXPECT_EQ(At(t, 5), 29) << "below the last row points to the last row";
    EXPECT_EQ(At(t, 7), 9) << "absolute coordinates stay";
    EXPECT_FALSE(CalcClampFormulaRefs(t.data(), UINT(t.size()), 1, 2, 30, 64)) << "inside now";
}

// The table's formulas follow through the renumbering of rows and columns.
class CalcRefTable : public CalcEval {
protected:
    // Decodes the stored formula as seen from the given cell, so relative offsets come out as cell
    // names. A missing record or formula yields a readable marker that makes the comparison fail
    // with its cause.
    static std::string FormulaAt(WORD wRow, WORD wColumn)
    {
        WORD aw[4];
        Key(wRow, wColumn, aw);
        std::vector<BYTE> rec(kCalcWorkSize);
        if (CalcReadRecord(aw, rec.data()) == 0)
            return "(no record)";
        const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula);
        if (p == nullptr)
            return "(no formula)";
        WCHAR16 buf[200] = {};
        const UINT cb = CalcFormulaToText(p + kCalcSubHead, KeyGetWord(p + 1), buf, 200, wRow, wColumn);
        // The text length is returned in bytes, two for each character.
        std::u16string s(reinterpret_cast<const char16_t*>(buf), cb / 2);
        return Narrow(s);
    }
};

TEST_F(CalcRefTable, RowsInsertedAndDeletedKeepFormulasOnTheirCells)
{
    ASSERT_EQ(Put(0, 0, u"1"), kCalcStateNumber);
    ASSERT_EQ(Put(1, 0, u"2"), kCalcStateNumber);
    // The second row is referenced both plainly and in brackets, so both forms must follow the
    // move: 1 + 2 + 2 = 5.
    ASSERT_EQ(Put(2, 1, u"=A1+A2+A[2]"), kCalcStateFormula);
    EXPECT_DOUBLE_EQ(Stored(2, 1).d, 5);

    const WORD awAt[4] = {kDoc, kTable, 1, 0};
    TblRenumberRowsInsert(awAt, 3, FALSE);   // three rows before row 1 (A2)
    EXPECT_EQ(FormulaAt(5, 1), "A1+A5+A[5]");
    EXPECT_NE(Flags(5, 1) & kCalcFormulaChanged, 0) << "marked for recalculation";
    Recalc();
    EXPECT_DOUBLE_EQ(Stored(5, 1).d, 5);

    const WORD awDel[4] = {kDoc, kTable, 1, 0};
    // Two of the three inserted rows go. The value 2 moves from row 4 to row 2, shown as A3, and
    // the formula from row 5 to row 3.
    TblRenumberRowsDelete(awDel, 2);   // rows 1 and 2, both empty
    EXPECT_EQ(FormulaAt(3, 1), "A1+A3+A[3]");
    Recalc();
    EXPECT_DOUBLE_EQ(Stored(3, 1).d, 5);

    const WORD awGone[4] = {kDoc, kTable, 0, 0};
    TblRenumberRowsDelete(awGone, 1);   // row 0 with A1
    Recalc();
    EXPECT_EQ(Stored(2, 1).wError, kCalcErrOutside) << "a cell that went is an error, not another cell";
}

TEST_F(CalcRefTable, ColumnsInsertedBeforeAReferenceMoveIt)
{
    ASSERT_EQ(Put(0, 1, u"4"), kCalcStateNumber);
    ASSERT_EQ(Put(0, 3, u"=B1*2"), kCalcStateFormula);
    const WORD awAt[4] = {kDoc, kTable, 0, 0};
    // TRUE inserts after the given column, where the row test's FALSE inserts before. B1 becomes
    // D1 and the formula moves from column 3 to 5.
    TblRenumberColumnsInsert(awAt, 2, TRUE);   // two columns after column 0
    EXPECT_EQ(FormulaAt(0, 5), "D1*2");
    Recalc();
    EXPECT_DOUBLE_EQ(Stored(0, 5).d, 8);
}

TEST_F(CalcRefTable, NamedRangesFollowTheRows)
{
    WCHAR16 name[] = {'T', 'O', 'T', 0};
    // A block name of rows 2 to 6, column 1, owned by the table.
    const BYTE abData[9] = {1, 2, 0, 1, 0, 6, 0, 1, 0};
    ASSERT_EQ(EngNamedEntryAdd(kDoc, kTable, name, abData, FALSE), kEngNamedAdded);
    const WORD awAt[4] = {kDoc, kTable, 4, 0};
    // The insertion falls between the corners, so the block grows: the first row stays 2 and the
    // last goes from 6 to 8.
    TblRenumberRowsInsert(awAt, 2, FALSE);
    BYTE abOut[kEngNamedDataMax] = {};
    WORD wSerial = 0;
    ASSERT_EQ(EngNamedEntryData(kDoc, kTable, name, abOut, &wSerial), 0);
    EXPECT_EQ(std::vector<BYTE>(abOut, abOut + 9), (std::vector<BYTE>{1, 2, 0, 1, 0, 8, 0, 1, 0}));
    const WORD awDel[4] = {kDoc, kTable, 0, 0};
    // Rows 0 to 2 go, taking the first corner with them. It advances to row 3, renumbered 0, while
    // the last corner drops from 8 to 5.
    TblRenumberRowsDelete(awDel, 3);
    ASSERT_EQ(EngNamedEntryData(kDoc, kTable, name, abOut, &wSerial), 0);
    EXPECT_EQ(std::vector<BYTE>(abOut, abOut + 9), (std::vector<BYTE>{1, 0, 0, 1, 0, 5, 0, 1, 0}))
        << "the first corner in the deleted rows moves to the first row left";
}

}  // namespace
