// tablerows_test.cpp: rows and columns inserted and deleted in a table as the user drives it, with
// the formulas of its cells following the cells they name, and Tab in the last cell adding a row.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "core/langtables.h"
#include "core/token.h"

#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/datetime.h"
#include "tables/calc/fmltext.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kRowDeletion = 0x02A3;

class TableRows : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        g_bTblFormulaFlags = kTblCalcAutomatic;
        // The date formats and number types, as start-up loads them.
        ASSERT_TRUE(AppLoadLanguageTables());
    }
    void TearDown() override
    {
        TblDropEditedCell();
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        AppFreeLanguageTables();
        EndToEnd::TearDown();
    }
    void CreateTable(LONG nColumns, LONG nRows)
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {nColumns, nRows}), 0);
        ASSERT_TRUE(TblInTable());
        m_hTable = EngMarkHere();
    }
    // Types each entry into the next cell, Tab after each.
    void TypeInTurn(const std::vector<const char*>& entries)
    {
        for (const char* psz : entries) {
            ASSERT_EQ(Typed(psz), 0);
            Key("TabKey");
        }
    }
    // The text of a cell, or the formula its record holds as text (written for that cell).
    std::u16string CellText(WORD wRow, WORD wColumn) { return InCell(wRow, wColumn, false); }
    std::u16string RecordFormula(WORD wRow, WORD wColumn) { return InCell(wRow, wColumn, true); }
    std::u16string InCell(WORD wRow, WORD wColumn, bool fFormula)
    {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        std::u16string text = u"<no cell>";
        if (TblInTable() && TblGotoCell(wRow, wColumn) == 0 && TblInTable() && TblCurrentRow() == wRow &&
            TblCurrentColumn() == wColumn)
            text = fFormula ? Formula(wRow, wColumn) : TblReadCellText(100);
        EngMarkReturn(hHere);
        return text;
    }
    static std::u16string Formula(WORD wRow, WORD wColumn)
    {
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], wRow, wColumn};
        std::vector<BYTE> rec(kCalcWorkSize);
        if (CalcReadRecord(awKey, rec.data()) == 0)
            return u"<no record>";
        const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula);
        if (p == nullptr)
            return {};
        WCHAR16 wz[80] = {};
        const UINT cb = CalcFormulaToText(p + kCalcSubHead, KeyGetWord(p + 1), wz, 80, wRow, wColumn);
        return std::u16string(wz, wz + cb / 2);
    }
    static void Key(const char* pszName) { ASSERT_EQ(Command(pszName), 0) << pszName; }
    // A cell selection from (row, column) to (last row, last column), the insertion point at its
    // end, as the mouse leaves it.
    static void SelectCells(WORD wRow, WORD wColumn, WORD wLastRow, WORD wLastColumn)
    {
        ASSERT_EQ(TblGotoCell(wLastRow, wLastColumn), 0);
        g_fmt.iAnchorRow = wRow;
        g_fmt.iAnchorColumn = wColumn;
        g_eng.doc.wSelection = kEngSelCellKind & 0x0100;
    }
    BYTE m_hTable = 0;
};

TEST_F(TableRows, AFormulaFollowsTheCellsItNamesAsRowsAndColumnsComeAndGo)
{
    // A1 2, A2 3, A3 =A1+A2.
    CreateTable(2, 3);
    ASSERT_EQ(Typed("2"), 0);
    Key("TabKey");
    Key("TabKey");
    ASSERT_EQ(Typed("3"), 0);
    Key("TabKey");
    Key("TabKey");
    ASSERT_EQ(Typed("=A1+A2"), 0);
    Key("TabKey");
    ASSERT_EQ(CellText(2, 0), u"5");

    // A row before row 2 (the insertion point in A2).
    for (int i = 0; i < 3; ++i)
        Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(Command("TableInsertRow", {1, 0}), 0);
    EXPECT_EQ(TblCurrentRow(), 2) << "the insertion point stays in its cell";
    EXPECT_EQ(CellText(1, 0), u"") << "the new row is empty";
    EXPECT_EQ(CellText(2, 0), u"3");
    EXPECT_EQ(RecordFormula(3, 0), u"A1+A3");
    EXPECT_EQ(CellText(3, 0), u"5");

    // A column before column A: the formula's cells move right with the rest.
    ASSERT_EQ(Command("TableInsertColumn", {1, 0}), 0);
    EXPECT_EQ(CellText(3, 1), u"5");
    EXPECT_EQ(RecordFormula(3, 1), u"B1+B3");
    // And out again.
    ASSERT_EQ(TblCurrentColumn(), 1);
    Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Command("TableDeleteColumn", {1}), 0);
    EXPECT_EQ(RecordFormula(3, 0), u"A1+A3");

    // The row that holds the 3 deleted: the formula names a cell no longer there.
    ASSERT_EQ(TblGotoCell(2, 0), 0);
    ASSERT_EQ(TokSendIntegers(kRowDeletion, {1}), 0);
    EXPECT_EQ(CellText(2, 0), u"ERR") << "an error, not the value of the cell that moved up";
    EXPECT_EQ(CellText(1, 0), u"");
}

TEST_F(TableRows, TabInTheLastCellAddsARow)
{
    CreateTable(2, 1);
    ASSERT_EQ(Typed("x"), 0);
    Key("TabKey");
    Key("TabKey");
    EXPECT_EQ(TblCurrentRow(), 1) << "into the new row";
    EXPECT_EQ(TblCurrentColumn(), 0);
    EXPECT_EQ(CellText(1, 1), u"");
    EXPECT_EQ(CellText(0, 0), u"x");
}

}  // namespace

namespace {

// The fill of a selected column from its first cells, the user's entries typed into them.
TEST_F(TableRows, FillingAColumnContinuesItsFirstCells)
{
    const struct {
        const char* what;
        std::vector<const char*> typed;   // into rows 0, 1, ... of column A
        std::vector<const char16_t*> want;   // rows 0 to 5 after the fill
    } cases[] = {
        {"a step of two", {"1", "3"}, {u"1", u"3", u"5", u"7", u"9", u"11"}},
        {"steps repeat", {"1", "3", "4"}, {u"1", u"3", u"4", u"6", u"7", u"9"}},
        {"a single number is copied", {"7"}, {u"7", u"7", u"7", u"7", u"7", u"7"}},
        {"texts repeat in order", {"red", "green", "blue"}, {u"red", u"green", u"blue", u"red", u"green", u"blue"}},
        {"a single text is copied", {"x"}, {u"x", u"x", u"x", u"x", u"x", u"x"}},
        // Weekday and month names continue in their own form and case: one name steps by one,
        // two by their distance, around the week and the year; another form ends the pattern.
        {"one weekday", {"Friday"}, {u"Friday", u"Saturday", u"Sunday", u"Monday", u"Tuesday", u"Wednesday"}},
        {"upper case stays upper", {"MON"}, {u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"}},
        {"a step of two weekdays", {"Monday", "Wednesday"},
         {u"Monday", u"Wednesday", u"Friday", u"Sunday", u"Tuesday", u"Thursday"}},
        {"short months around the year", {"Oct"}, {u"Oct", u"Nov", u"Dec", u"Jan", u"Feb", u"Mar"}},
        {"quarters of the year", {"january", "April"},
         {u"january", u"April", u"July", u"October", u"January", u"April"}},
        // A typed date or time continues in the form it was typed in, each number with as many
        // digits as before (a leading zero kept, a year of two digits kept so).
        {"one date: a day", {"1/30/2026"}, {u"1/30/2026", u"1/31/2026", u"2/1/2026", u"2/2/2026", u"2/3/2026", u"2/4/2026"}},
        {"dates a month apart", {"1/15/2026", "2/15/2026"},
         {u"1/15/2026", u"2/15/2026", u"3/15/2026", u"4/15/2026", u"5/15/2026", u"6/15/2026"}},
        {"leading zeros and a two-digit year", {"12/30/09"},
         {u"12/30/09", u"12/31/09", u"1/1/10", u"1/2/10", u"1/3/10", u"1/4/10"}},
        // The date service writes a month as its number: a date with the month's name is not
        // continued in a form other than its own, nor as its serial; it is copied.
        {"a date in words the service cannot write", {"January 30, 2026"},
         {u"January 30, 2026", u"January 30, 2026", u"January 30, 2026", u"January 30, 2026", u"January 30, 2026",
          u"January 30, 2026"}},
        {"one time: an hour", {"9:30"}, {u"9:30", u"10:30", u"11:30", u"12:30", u"13:30", u"14:30"}},
        {"times around midnight", {"22:00", "23:30"}, {u"22:00", u"23:30", u"1:00", u"2:30", u"4:00", u"5:30"}},
        {"seconds and a leading zero", {"08:59:30", "08:59:45"},
         {u"08:59:30", u"08:59:45", u"09:00:00", u"09:00:15", u"09:00:30", u"09:00:45"}},
        // Texts with spaces keep their spaces (the space was written as a character of its own).
        {"texts with spaces repeat", {"red car", "blue van"},
         {u"red car", u"blue van", u"red car", u"blue van", u"red car", u"blue van"}},
        {"a thousands number is no date", {"1,000,000"}, {u"1,000,000", u"1000000", u"1000000", u"1000000", u"1000000", u"1000000"}},
        {"another form ends the pattern", {"Monday", "Wed"},
         {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreateTable(1, 6);
        TypeInTurn(c.typed);
        SelectCells(0, 0, 5, 0);
        ASSERT_EQ(Command("TableAutoFill"), 0);
        for (WORD r = 0; r < 6; ++r)
            EXPECT_EQ(CellText(r, 0), c.want[r]) << "row " << r;
        Key("PosDocBottom");
        ASSERT_EQ(Typed("|"), 0);
    }
}

// Undo of a fill gives the cells back as they were, their values too: a sum over the column
// counts the filled numbers after Redo and not after Undo.
TEST_F(TableRows, UndoOfAFillGivesTheCellsAndTheirValuesBack)
{
    CreateTable(2, 4);
    TypeInTurn({"1", "=sum(A1:A4)", "3"});
    ASSERT_EQ(CellText(0, 1), u"4");
    SelectCells(0, 0, 3, 0);
    ASSERT_EQ(Command("TableAutoFill"), 0);
    ASSERT_EQ(CellText(3, 0), u"7");
    EXPECT_EQ(CellText(0, 1), u"16");
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(CellText(0, 0), u"1");
    EXPECT_EQ(CellText(1, 0), u"3");
    EXPECT_EQ(CellText(2, 0), u"");
    EXPECT_EQ(CellText(3, 0), u"");
    ASSERT_EQ(Command("TableCalculate"), 0);
    EXPECT_EQ(CellText(0, 1), u"4") << "the sum after Undo";
    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(CellText(2, 0), u"5");
    EXPECT_EQ(CellText(3, 0), u"7");
    ASSERT_EQ(Command("TableCalculate"), 0);
    EXPECT_EQ(CellText(0, 1), u"16") << "the sum after Redo";
}

// Dates filled from a typed date are dates to a formula as the typed one is: their difference is
// reckoned (a filled date kept as a text alone gave an error), and the cells show them as typed.
TEST_F(TableRows, FilledDatesReckonAsTheTypedOneDoes)
{
    CreateTable(2, 3);
    TypeInTurn({"1/15/2026"});
    SelectCells(0, 0, 2, 0);
    ASSERT_EQ(Command("TableAutoFill"), 0);
    EXPECT_EQ(CellText(1, 0), u"1/16/2026");
    EXPECT_EQ(CellText(2, 0), u"1/17/2026");
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TypeInTurn({"=A3-A1"});
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    TypeInTurn({"=A3-A2"});
    EXPECT_EQ(CellText(0, 1), u"2");
    EXPECT_EQ(CellText(1, 1), u"1");
    EXPECT_EQ(CellText(2, 0), u"1/17/2026") << "the date as it was written";
}

TEST_F(TableRows, AFilledFormulaAddsOneToTheCellAboveEachCopy)
{
    CreateTable(1, 5);
    TypeInTurn({"10", "=A1+1"});
    ASSERT_EQ(CellText(1, 0), u"11");
    SelectCells(1, 0, 4, 0);
    ASSERT_EQ(Command("TableAutoFill"), 0);
    const char16_t* const want[] = {u"A2+1", u"A3+1", u"A4+1"};
    for (WORD r = 2; r < 5; ++r)
        EXPECT_EQ(RecordFormula(r, 0), want[r - 2]) << "row " << r;
    EXPECT_EQ(CellText(2, 0), u"12");
    EXPECT_EQ(CellText(3, 0), u"13");
    EXPECT_EQ(CellText(4, 0), u"14");
}

}  // namespace

namespace {

// A name given to a cell goes with the cell when rows come before it and when rows above it go.
TEST_F(TableRows, ANamedCellKeepsItsNameAsRowsMove)
{
    CreateTable(2, 4);
    ASSERT_EQ(TblGotoCell(2, 1), 0);
    CQMToken name(kCmdTableNameAdd);
    ASSERT_TRUE(name.SetParamCount(2));
    name.SetParamU16(0, 4);   // a cell
    const WCHAR16 wzName[] = {'T', 'O', 'T', 0};
    name.SetParamString(1, wzName);
    ASSERT_EQ(name.Send(), 0);
    const auto where = [&]() {
        std::vector<WORD> v;
        for (const TBLNAMEREC& r : TblListNames(TblCurrentNamePacket()))
            if (r.bKind == 4)
                v = {r.awRef[0], r.awRef[1]};
        return v;
    };
    ASSERT_EQ(where(), (std::vector<WORD>{2, 1}));
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Command("TableInsertRow", {2, 0}), 0);
    EXPECT_EQ(where(), (std::vector<WORD>{4, 1})) << "two rows before it";
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    ASSERT_EQ(TokSendIntegers(kRowDeletion, {3}), 0);
    EXPECT_EQ(where(), (std::vector<WORD>{1, 1})) << "three rows above it gone";
}

}  // namespace

namespace {

// Dates in a column of a date number type continue by their step: one day after a single date,
// a month after two dates a month apart (the day kept).
TEST_F(TableRows, FillingDatesStepsByTheirParts)
{
    const struct {
        const char* what;
        std::vector<const char*> typed;
        std::vector<std::array<int, 3>> want;   // year, month, day of rows 0 to 3
    } cases[] = {
        {"one date: a day", {"1/30/2026"}, {{2026, 1, 30}, {2026, 1, 31}, {2026, 2, 1}, {2026, 2, 2}}},
        {"a month apart", {"1/15/2026", "2/15/2026"}, {{2026, 1, 15}, {2026, 2, 15}, {2026, 3, 15}, {2026, 4, 15}}},
        {"months carry into the year", {"11/15/2026", "12/15/2026"}, {{2026, 11, 15}, {2026, 12, 15}, {2027, 1, 15}, {2027, 2, 15}}},
        {"a month from a month's end is cut", {"12/31/2025", "1/31/2026"}, {{2025, 12, 31}, {2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreateTable(1, 4);
        g_fmtTbl.columnDefs[0].numType = 0x0800;   // a date, the language's default picture
        TblWriteColumnDefs();
        TypeInTurn(c.typed);
        SelectCells(0, 0, 3, 0);
        ASSERT_EQ(Command("TableAutoFill"), 0);
        for (WORD r = 0; r < 4; ++r) {
            const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], r, 0};
            std::vector<BYTE> rec(kCalcWorkSize);
            ASSERT_EQ(CalcReadRecord(awKey, rec.data()), 1) << "row " << r;
            const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubValue);
            ASSERT_NE(p, nullptr) << "row " << r;
            double d = 0;
            std::memcpy(&d, p + kCalcSubHead, sizeof d);
            CALCDATETIME t{};
            CalcSerialToDate(d, &t);
            EXPECT_EQ((std::array<int, 3>{t.nYear, t.nMonth, t.nDay}), c.want[r]) << "row " << r;
        }
        Key("PosDocBottom");
        ASSERT_EQ(Typed("|"), 0);
    }
}

}  // namespace
