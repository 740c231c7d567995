// tablecalc_test.cpp: calculation in a table as the user drives it with keys: a formula typed into
// a cell shows its result once the cell is left, a number changed in a summed column updates the
// sum, and a formula cell whose shown result is typed over keeps its formula.
#include "e2etest.h"
#include "bars/propbar/droplists.h"
#include "codes/cellindex.h"
#include "core/langtables.h"
#include "dialogs/23/numfmtname.h"
#include "tables/ui/numlist.h"
#include "tables/calc/cellstream.h"
#include "tables/cellcb.h"

#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"

#include "tables/calc/calcrec.h"
#include "tables/calc/fmltext.h"
#include "tables/editedcell.h"
#include "tables/floatcell.h"
#include "tables/fmtcmds.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/tblnames.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/formulabar.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class TableCalc : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        g_bTblFormulaFlags = kTblCalcAutomatic;
        // The number types and currencies, as start-up loads them.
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
    // Creates a table of the given columns and rows after a line of text, the insertion point in
    // its first cell then, and remembers where it is.
    void CreateTable(LONG nColumns, LONG nRows)
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {nColumns, nRows}), 0);
        ASSERT_TRUE(TblInTable());
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        m_hTable = EngMarkHere();
    }
    // The text of the cell (row, column) of the table made last, and the formula its record
    // holds as text (empty when none); the insertion point comes back to where it was.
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
            return {};
        const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula);
        if (p == nullptr)
            return {};
        WCHAR16 wz[80] = {};
        const UINT cb = CalcFormulaToText(p + kCalcSubHead, KeyGetWord(p + 1), wz, 80, 0, 1);
        return std::u16string(wz, wz + cb / 2);
    }
    // The text the cell callback gives the formula engine for the cell of the key.
    static std::u16string AskedText(const WORD* pawKey)
    {
        CELLSTREAM s{};
        EXPECT_EQ(TblCellCallback(pawKey, 0, kCalcAskText, &s), 1);
        std::u16string text;
        for (WORD ch = CalcStreamTake(&s); ch != 0; ch = CalcStreamTake(&s))
            text.push_back(char16_t(ch));
        (void)CalcStreamClose(&s);
        (void)CalcStreamRelease(&s);
        return text;
    }
    BYTE m_hTable = 0;
    // The first cell of the table made last (or of the marker's table) given the text in place of
    // what it held, and left with Tab.
    void RetypeFirstCell(const char* psz)
    {
        EngMarkGoto(m_hTable);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        Key("DeleteToEndOfLine");
        ASSERT_EQ(Typed(psz), 0);
        Key("TabKey");
    }
    static void Key(const char* pszName) { ASSERT_EQ(Command(pszName), 0) << pszName; }
    // Types each text into a cell and leaves it with Tab.
    static void Cells(std::initializer_list<const char*> texts)
    {
        for (const char* psz : texts) {
            ASSERT_EQ(Typed(psz), 0) << psz;
            Key("TabKey");
        }
    }
};

// Each way of leaving the cell commits it: the next cell, the previous one, and leaving the table
// altogether.
TEST_F(TableCalc, ATypedFormulaShowsItsResultOnceTheCellIsLeft)
{
    struct ROW {
        const char* name;
        const char* leave;   // the command that leaves cell (0, 1)
    } rows[] = {
        {"Tab", "TabKey"},
        {"Shift+Tab", "ShiftTabKey"},
        {"to the end of the document", "PosDocBottom"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CreateTable(3, 2);
        Key("TabKey");
        ASSERT_EQ(Typed("=2+3"), 0);
        EXPECT_EQ(CellText(0, 1), u"=2+3") << "nothing is calculated while the cell is being edited";
        Key(r.leave);
        EXPECT_EQ(CellText(0, 1), u"5");
        EXPECT_EQ(RecordFormula(0, 1), u"2+3");
        EXPECT_EQ(g_tblEditedCell.bKind, 0) << "the commit ends the tracking";
        // The next table goes below this one.
        Key("PosDocBottom");
        ASSERT_EQ(Typed("|"), 0);
    }
}

// A formula typed into a cell, left waiting while another document is current (typed into, or
// only looked at), is still calculated when the user comes back and leaves the cell: the record
// of the edited cell is its document's own. Before, the other document's first refresh dropped
// the record and the cell kept its text "=2+3" uncalculated; and the formatter's decoded table
// was the other document's, so the insertion point stood in no cell of its own table.
TEST_F(TableCalc, ACellLeftAfterAVisitToAnotherDocumentIsStillCalculated)
{
    struct ROW {
        const char* name;
        const char* typed;   // typed in the other document
    } rows[] = {
        {"typed into", "Other|"},
        {"only looked at", ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CreateTable(2, 1);
        DOCSTATE* hFirst = g_eng.hDocCurrent;
        Key("TabKey");
        ASSERT_EQ(Typed("=2+3"), 0);
        ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell);
        ASSERT_NE(Create(), nullptr);
        EXPECT_EQ(g_tblEditedCell.bKind, 0) << "the other document has no edited cell";
        ASSERT_EQ(Typed(r.typed), 0);
        Key("PosDocBottom");
        ASSERT_NE(EngSelectDocument(hFirst), nullptr);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 0) << "the insertion point's cell came back with its document";
        EXPECT_EQ(TblCurrentColumn(), 1);
        EXPECT_EQ(CellText(0, 1), u"=2+3") << "nothing is calculated while the cell is being edited";
        ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell) << "the record came back with its document";
        Key("ShiftTabKey");
        EXPECT_EQ(CellText(0, 1), u"5");
        EXPECT_EQ(RecordFormula(0, 1), u"2+3");
        EXPECT_EQ(g_tblEditedCell.bKind, 0);
        Key("PosDocBottom");
        ASSERT_EQ(Typed("|"), 0);
    }
}

// The formula engine asking for a cell's text gets the result it last calculated for the cell:
// a result still pending in the cell's record is written into the document first.
TEST_F(TableCalc, ACellsTextAskedForCarriesItsPendingResult)
{
    CreateTable(2, 1);
    ASSERT_EQ(Typed("=2+3"), 0);
    Key("TabKey");
    ASSERT_EQ(CellText(0, 0), u"5");
    // A new result in the record, not yet in the document.
    EngMarkGoto(m_hTable);
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], 0, 0};
    std::vector<BYTE> rec(kCalcWorkSize);
    ASSERT_EQ(CalcReadRecord(awKey, rec.data()), 1);
    double d = 9;
    CELLSTREAM value{};
    CalcStreamInit(&value, kCsMemoryBytes, reinterpret_cast<BYTE*>(&d), sizeof d);
    ASSERT_EQ(CalcPutSubEntry(rec.data(), kCalcSubValue, sizeof d, &value), 0);
    CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kCalcResultChanged));
    ASSERT_EQ(CalcWriteRecord(rec.data()), 0);
    ASSERT_EQ(CellText(0, 0), u"5");

    EXPECT_EQ(AskedText(awKey), u"9");
    EXPECT_EQ(CellText(0, 0), u"9") << "the document shows it too";
}

TEST_F(TableCalc, ChangingANumberInASummedColumnUpdatesTheSum)
{
    CreateTable(2, 3);
    ASSERT_EQ(Typed("2"), 0);
    Key("TabKey");
    Key("TabKey");
    ASSERT_EQ(Typed("3"), 0);
    Key("TabKey");
    Key("TabKey");
    ASSERT_EQ(Typed("=sum(A1:A2)"), 0);
    Key("TabKey");
    ASSERT_EQ(CellText(2, 0), u"5");
    // Back to the first cell, and "1" typed in front of its "2".
    for (int i = 0; i < 5; ++i)
        Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentRow(), 0);
    ASSERT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("1"), 0);
    EXPECT_EQ(CellText(2, 0), u"5") << "the sum waits for the cell to be left";
    Key("TabKey");
    EXPECT_EQ(CellText(0, 0), u"12") << "a typed number is not rewritten";
    EXPECT_EQ(CellText(2, 0), u"15");
    // A number deleted from its cell counts no more.
    Key("TabKey");
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(TblCurrentColumn(), 0);
    Key("PosCharNext");
    Key("DeleteCharPrevious");
    EXPECT_EQ(CellText(1, 0), u"");
    EXPECT_EQ(CellText(2, 0), u"15");
    Key("ShiftTabKey");
    EXPECT_EQ(CellText(2, 0), u"12");
}

TEST_F(TableCalc, AFormulaCellTypedOverKeepsItsFormula)
{
    CreateTable(2, 2);
    ASSERT_EQ(Typed("4"), 0);
    Key("TabKey");
    ASSERT_EQ(Typed("=A1*2"), 0);
    Key("TabKey");
    ASSERT_EQ(CellText(0, 1), u"8");
    // Into the formula cell: "x" typed in front of its result, then the cell left.
    Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentColumn(), 1);
    ASSERT_EQ(Typed("x"), 0);
    EXPECT_EQ(CellText(0, 1), u"x8");
    Key("TabKey");
    EXPECT_EQ(CellText(0, 1), u"8") << "the cell shows its formula's result again";
    EXPECT_EQ(RecordFormula(0, 1), u"A1*2");
    // Its formula still follows the cell it names.
    Key("ShiftTabKey");
    Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("1"), 0);
    Key("TabKey");
    EXPECT_EQ(CellText(0, 0), u"14");
    EXPECT_EQ(CellText(0, 1), u"28");
    // A formula typed in front of the shown result replaces the old one.
    Key("ShiftTabKey");
    Key("TabKey");
    ASSERT_EQ(TblCurrentColumn(), 1);
    ASSERT_EQ(Typed("=A1+"), 0);
    Key("TabKey");
    EXPECT_EQ(RecordFormula(0, 1), u"A1+28");
    EXPECT_EQ(CellText(0, 1), u"42");
    // Emptied by the user, the cell loses its formula.
    Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentRow(), 0);
    ASSERT_EQ(TblCurrentColumn(), 1);
    Key("DeleteToEndOfLine");
    EXPECT_EQ(CellText(0, 1), u"");
    Key("ShiftTabKey");
    EXPECT_EQ(RecordFormula(0, 1), u"");
    EXPECT_EQ(CellText(0, 1), u"");
}

// A cell's code carries what its record holds, so that the document keeps it when saved: the
// compiled formula (item 0x81), its value (0x89) and the error of its last calculation (0x8C); a
// number cell its number as a constant; a cell emptied or given plain text none of them.
TEST_F(TableCalc, ACellsCodeCarriesItsFormulaValueAndError)
{
    const auto code = [&](WORD wRow, WORD wColumn) {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        TBLCELL c{};
        const bool fRead = TblGotoCell(wRow, wColumn) == 0 && TblReadCellRecord(&c) != FALSE;
        EngMarkReturn(hHere);
        EXPECT_TRUE(fRead) << "cell " << wRow << "," << wColumn;
        return c;
    };
    const auto recordFormula = [&](WORD wRow, WORD wColumn) {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        std::vector<BYTE> bytes;
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], wRow, wColumn};
        std::vector<BYTE> rec(kCalcWorkSize);
        if (CalcReadRecord(awKey, rec.data()) != 0)
            if (const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula); p != nullptr)
                bytes.assign(p + kCalcSubHead, p + kCalcSubHead + KeyGetWord(p + 1));
        EngMarkReturn(hHere);
        return bytes;
    };
    const struct ROW {
        const char* name;
        const char* typed;
        bool fFormula;     // the content is the record's compiled formula
        int nContent;      // else the content's first byte (-1: no content)
        bool fValue;
        double dValue;
        bool fError;
    } rows[] = {
        {"a formula", "=2+3", true, 0, true, 5.0, false},
        {"a formula of cells", "=A1*3", true, 0, true, 21.0, false},
        {"a formula that fails", "=1/0", true, 0, false, 0.0, true},
        {"a formula whose result is 0", "=A1-7", true, 0, true, 0.0, false},
        {"text", "total", false, -1, false, 0.0, false},
    };
    CreateTable(2, 1);
    Cells({"7"});
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Typed(r.typed), 0);
        Key("TabKey");
        Key("ShiftTabKey");
        const TBLCELL c = code(0, 1);
        if (r.fFormula) {
            EXPECT_FALSE(c.content.empty());
            EXPECT_EQ(c.content, recordFormula(0, 1)) << "the code's formula is the record's";
        } else if (r.nContent < 0) {
            EXPECT_TRUE(c.content.empty());
        } else {
            ASSERT_FALSE(c.content.empty());
            EXPECT_EQ(c.content[0], r.nContent);
        }
        EXPECT_EQ(c.hasValue, r.fValue);
        if (r.fValue && c.hasValue) {
            EXPECT_EQ(c.heldValue, r.dValue);
        }
        EXPECT_EQ(c.calcError != 0, r.fError);
        // Emptied by the user, the cell keeps none of them.
        Key("DeleteToEndOfLine");
        Key("TabKey");
        Key("ShiftTabKey");
        const TBLCELL e = code(0, 1);
        EXPECT_TRUE(e.content.empty()) << "emptied";
        EXPECT_FALSE(e.hasValue) << "emptied";
        EXPECT_EQ(e.calcError, 0) << "emptied";
    }
    // The number cell holds its number as a constant and its value.
    const TBLCELL n = code(0, 0);
    ASSERT_FALSE(n.content.empty());
    EXPECT_EQ(n.content[0], 30);
    EXPECT_TRUE(n.hasValue);
    EXPECT_EQ(n.heldValue, 7.0);
}

struct NUMCMD {
    const char* name;
    LONG value;
};

// A number typed into a cell shows in the number type the user gives the cell once the command's
// change is written (the cell left). Each case has its own row. The space before a CR/DR text is
// the document's space code.
TEST_F(TableCalc, ACellsNumberShowsInTheNumberTypeGivenIt)
{
    const struct {
        const char* name;
        const char* typed;
        std::vector<NUMCMD> commands;
        std::u16string shown;
    } rows[] = {
        {"commas", "1234.5", {{"TableCellNumberFormat", 6}}, u"1,234.50"},
        {"fixed", "1234.5", {{"TableCellNumberFormat", 2}}, u"1234.50"},
        {"fixed, no digits", "1234.5", {{"TableCellNumberFormat", 2}, {"TableCellNumberDecimalDigits", 0}}, u"1235"},
        {"currency", "1234.5", {{"TableCellNumberFormat", 4}}, u"$1,234.50"},
        {"currency, no digits staged after it", "1234.5",
         {{"TableCellNumberFormat", 4}, {"TableCellNumberDecimalDigits", 0}}, u"$1,235"},
        {"currency without its symbol", "1234.5", {{"TableCellNumberFormat", 4}, {"TableCellNumberUseCurrency", 0}},
         u"1,234.50"},
        {"percent", "1234.5", {{"TableCellNumberFormat", 3}}, u"123450%"},
        {"integer", "1234.5", {{"TableCellNumberFormat", 1}}, u"1235"},
        {"scientific", "1234.5", {{"TableCellNumberFormat", 7}}, u"1.23e+03"},
        {"negative in parentheses", "-12.5", {{"TableCellNumberFormat", 2}, {"TableCellNumberNegativeNumber", 1}},
         u"(12.50)"},
        {"negative as CR/DR", "-12.5", {{"TableCellNumberFormat", 2}, {"TableCellNumberNegativeNumber", 2}},
         u"12.50 DR"},
        {"thousands on a fixed number", "1234.5", {{"TableCellNumberFormat", 2}, {"TableCellNumberUseCommas", 1}},
         u"1,234.50"},
        {"text only keeps the text", "1234.5", {{"TableCellNumberFormat", 9}}, u"1234.5"},
    };
    const WORD cRows = WORD(std::size(rows));
    CreateTable(2, cRows);
    for (WORD i = 0; i < cRows; ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblCurrentRow(), i);
        ASSERT_EQ(TblCurrentColumn(), 0);
        ASSERT_EQ(Typed(r.typed), 0);
        for (const NUMCMD& c : r.commands)
            ASSERT_EQ(Command(c.name, {c.value}), 0) << c.name;
        Key("TabKey");
        EXPECT_EQ(CellText(i, 0), r.shown);
        Key("TabKey");
    }
}

// A column's number type is its cells' unless a cell has its own; calculated results are written
// in the cell's type too.
TEST_F(TableCalc, AColumnsNumberTypeShowsInItsCellsAndInCalculatedResults)
{
    CreateTable(2, 3);
    Cells({"1234.5", "=A1*2", "7", "=A2+1"});
    ASSERT_EQ(CellText(0, 1), u"2469");
    ASSERT_EQ(CellText(1, 1), u"8");
    // Cell B2 takes a type of its own; then column B becomes currency.
    Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(TblCurrentColumn(), 1);
    ASSERT_EQ(Command("TableCellNumberFormat", {2}), 0);
    ASSERT_EQ(Command("TableColumnNumberFormat", {4}), 0);
    Key("TabKey");
    EXPECT_EQ(CellText(1, 1), u"8.00") << "the cell's own type stands";
    EXPECT_EQ(CellText(0, 1), u"$2,469.00");
    EXPECT_EQ(CellText(0, 0), u"1234.5") << "column A keeps its type";
    // A changed number: the result is written in its cell's type.
    for (int i = 0; i < 5; ++i)
        Key("ShiftTabKey");
    ASSERT_EQ(TblCurrentRow(), 0);
    ASSERT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("1"), 0);
    Key("TabKey");
    EXPECT_EQ(CellText(0, 1), u"$22,469.00");
    // Back to the column's type: B2 follows column B again.
    Key("TabKey");
    Key("TabKey");
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(TblCurrentColumn(), 1);
    ASSERT_EQ(Command("TableCellUseColumnNumberType", {1}), 0);
    Key("TabKey");
    EXPECT_EQ(CellText(1, 1), u"$8.00");
    // The table-wide command reaches every column.
    ASSERT_EQ(Command("TableNumberFormat", {6}), 0);
    Key("ShiftTabKey");
    EXPECT_EQ(CellText(0, 0), u"11,234.50");
    EXPECT_EQ(CellText(1, 0), u"7.00");
    EXPECT_EQ(CellText(0, 1), u"22,469.00");
}

// Two tables, each with a number in A1 and a formula over it in B1; the second below the first.
// Their packets in *pwFirst and *pwSecond.
class TwoTables : public TableCalc {
protected:
    void Make(WORD* pwFirst, WORD* pwSecond)
    {
        CreateTable(2, 1);
        const BYTE hFirst = EngMarkHere();
        Cells({"1"});
        ASSERT_EQ(Typed("=A1+1"), 0);
        Key("ShiftTabKey");
        *pwFirst = g_fmtTbl.packetIds[0];
        Key("PosDocBottom");
        ASSERT_EQ(Typed("|"), 0);
        CreateTable(2, 1);
        Cells({"4"});
        ASSERT_EQ(Typed("=A1*2"), 0);
        Key("ShiftTabKey");
        *pwSecond = g_fmtTbl.packetIds[0];
        m_hFirst = hFirst;
    }
    void TearDown() override
    {
        if (m_hFirst != 0)
            EngMarkFree(m_hFirst);
        TableCalc::TearDown();
    }
    // The text of cell (0, column) of the table whose cell (0, 0) the marker stands in.
    std::u16string CellOf(BYTE hTable, WORD wColumn)
    {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(hTable);
        std::u16string text = u"<no cell>";
        if (TblInTable() && TblGotoCell(0, wColumn) == 0 && TblCurrentColumn() == wColumn)
            text = TblReadCellText(100);
        EngMarkReturn(hHere);
        return text;
    }
    // Types the text in front of the number of cell (0, 0) of the table the marker stands in, and
    // leaves the cell with Tab.
    void TypeInFirstCell(BYTE hTable, const char* psz)
    {
        EngMarkGoto(hTable);
        ASSERT_EQ(TblCurrentColumn(), 0);
        ASSERT_EQ(Typed(psz), 0);
        Key("TabKey");
    }
    BYTE m_hFirst = 0;
};

// From the top, the search finds each table in turn and stands in its first cell; after the last
// it finds none.
TEST_F(TwoTables, TheSearchFindsEachTableInTurn)
{
    WORD wFirst = 0, wSecond = 0;
    Make(&wFirst, &wSecond);
    ASSERT_NE(wFirst, 0);
    ASSERT_NE(wSecond, 0);
    ASSERT_NE(wFirst, wSecond);
    Key("PosDocTop");
    ASSERT_FALSE(TblInTable());
    for (const WORD wWanted : {wFirst, wSecond}) {
        SCOPED_TRACE(wWanted);
        EXPECT_EQ(TblFindNextTable(FALSE), wWanted);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 0);
        EXPECT_EQ(TblCurrentColumn(), 0);
    }
    EXPECT_EQ(TblFindNextTable(FALSE), 0);
    EXPECT_FALSE(TblInTable());
}

// With automatic calculation off a changed number recalculates only its own cell; calculating
// the document brings every table's formulas up to date.
TEST_F(TwoTables, CalculatingTheDocumentUpdatesEveryTable)
{
    g_bTblFormulaFlags = 0;
    WORD wFirst = 0, wSecond = 0;
    Make(&wFirst, &wSecond);
    const BYTE hSecond = EngMarkHere();
    ASSERT_EQ(CellOf(m_hFirst, 1), u"2");
    ASSERT_EQ(CellOf(hSecond, 1), u"8");
    // "5" typed in front of each table's number.
    ASSERT_EQ(Typed("5"), 0);
    Key("TabKey");
    TypeInFirstCell(m_hFirst, "5");
    EXPECT_EQ(CellOf(m_hFirst, 0), u"51");
    EXPECT_EQ(CellOf(m_hFirst, 1), u"2") << "nothing else is calculated";
    EXPECT_EQ(CellOf(hSecond, 1), u"8");
    Key("PosDocBottom");
    ASSERT_EQ(Command("TableCalculateAll"), 0);
    EXPECT_EQ(CellOf(m_hFirst, 1), u"52");
    EXPECT_EQ(CellOf(hSecond, 0), u"54");
    EXPECT_EQ(CellOf(hSecond, 1), u"108");
    EngMarkFree(hSecond);
}

// Automatic calculation is the user's choice (TableAutoCalc): off, a change recalculates its own
// cell alone; for the table, the changed table; for the document, every table the changes reached.
TEST_F(TwoTables, AutomaticCalculationFollowsTheUsersChoice)
{
    ASSERT_EQ(Command("TableAutoCalc", {0}), 0);
    EXPECT_EQ(g_bTblFormulaFlags & (kTblCalcAutomatic | kTblCalcWholeDocument), 0);
    WORD wFirst = 0, wSecond = 0;
    Make(&wFirst, &wSecond);
    const BYTE hSecond = EngMarkHere();
    // "5" typed in front of the second table's number: only the cell itself is calculated.
    ASSERT_EQ(Typed("5"), 0);
    Key("TabKey");
    EXPECT_EQ(CellOf(hSecond, 0), u"54");
    EXPECT_EQ(CellOf(hSecond, 1), u"8");
    // For the table: a change in the first table brings the first table up to date only.
    ASSERT_EQ(Command("TableAutoCalc", {1}), 0);
    EXPECT_EQ(g_bTblFormulaFlags & (kTblCalcAutomatic | kTblCalcWholeDocument), kTblCalcAutomatic);
    TypeInFirstCell(m_hFirst, "5");
    EXPECT_EQ(CellOf(m_hFirst, 1), u"52");
    EXPECT_EQ(CellOf(hSecond, 1), u"8") << "the other table waits";
    // For the document: the next change brings the other table up to date as well.
    ASSERT_EQ(Command("TableAutoCalc", {2}), 0);
    EXPECT_EQ(g_bTblFormulaFlags & (kTblCalcAutomatic | kTblCalcWholeDocument),
              kTblCalcAutomatic | kTblCalcWholeDocument);
    TypeInFirstCell(m_hFirst, "1");
    EXPECT_EQ(CellOf(m_hFirst, 0), u"151");
    EXPECT_EQ(CellOf(m_hFirst, 1), u"152");
    EXPECT_EQ(CellOf(hSecond, 1), u"108");
    EngMarkFree(hSecond);
}

// A number typed in the form its cell's number type shows is read as that number: the currency
// symbol, the thousands separators, the parentheses of a negative number and the percent sign.
TEST_F(TableCalc, ANumberTypedInItsCellsFormIsReadAsTheNumber)
{
    const struct {
        const char* name;
        LONG lType;           // column A's format type
        const char* typed;
        const char16_t* doubled;   // B's "=A1*2", under the general type
    } rows[] = {
        {"currency", 4, "$1,234.50", u"2469"},
        {"commas", 6, "1,234.50", u"2469"},
        {"percent", 3, "50%", u"1"},
        {"accounting", 5, "($12.50)", u"-25"},
    };
    const WORD cRows = WORD(std::size(rows));
    CreateTable(2, cRows);
    for (WORD i = 0; i < cRows; ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblCurrentRow(), i);
        ASSERT_EQ(Command("TableCellNumberFormat", {r.lType}), 0);
        Key("TabKey");
        Key("ShiftTabKey");
        ASSERT_EQ(Typed(r.typed), 0);
        Key("TabKey");
        char szFormula[16];
        std::snprintf(szFormula, sizeof szFormula, "=A%d*2", i + 1);
        ASSERT_EQ(Typed(szFormula), 0);
        Key("TabKey");
        EXPECT_EQ(CellText(i, 1), r.doubled);
    }
}

// The cell's calculation record follows its number type: the record's number format is the
// cell's, gone again when the cell follows its plain column; under text only the cell's number
// is its text and is no number in a formula any more.
TEST_F(TableCalc, ACellsRecordFollowsItsNumberType)
{
    CreateTable(2, 1);
    Cells({"1234.5", "=A1*2"});
    ASSERT_EQ(CellText(0, 1), u"2469");
    const auto record = [&](WORD* pwFlags) {
        std::vector<BYTE> rec(kCalcWorkSize);
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], 0, 0};
        const int nRead = CalcReadRecord(awKey, rec.data());
        EngMarkReturn(hHere);
        *pwFlags = nRead != 0 ? CalcRecFlags(rec.data()) : 0;
        std::vector<BYTE> format;
        if (const BYTE* p = nRead != 0 ? CalcFindSubEntry(rec.data(), kCalcSubFormat) : nullptr; p != nullptr)
            format.assign(p + kCalcSubHead, p + kCalcSubHead + KeyGetWord(p + 1));
        return format;
    };
    EngMarkGoto(m_hTable);
    ASSERT_EQ(Command("TableCellNumberFormat", {4}), 0);
    Key("TabKey");
    WORD wFlags = 0;
    EXPECT_EQ(record(&wFlags), (std::vector<BYTE>{0x12, 0xE4, 0x00, 0x00}));
    EXPECT_NE(wFlags & kCalcHasValue, 0);
    EXPECT_EQ(CellText(0, 0), u"$1,234.50");

    EngMarkGoto(m_hTable);
    ASSERT_EQ(Command("TableCellUseColumnNumberType", {1}), 0);
    Key("TabKey");
    EXPECT_EQ(record(&wFlags), std::vector<BYTE>{});
    EXPECT_EQ(CellText(0, 0), u"1234.5");

    EngMarkGoto(m_hTable);
    ASSERT_EQ(Command("TableCellNumberFormat", {9}), 0);
    Key("TabKey");
    EXPECT_EQ(record(&wFlags), (std::vector<BYTE>{0x00, 0x19, 0x00, 0x00}));
    EXPECT_EQ(wFlags & kCalcHasValue, 0) << "text only holds no number";
    EXPECT_NE(wFlags & kCalcHasText, 0);
    EXPECT_EQ(CellText(0, 0), u"1234.5");
    ASSERT_EQ(Command("TableCalculate"), 0);
    EXPECT_EQ(CellText(0, 1), u"ERR") << "a text is no factor";
}

// The property bar's format button names the current cell's number format: the cell's own, else
// its column's; outside a table its caption stays.
TEST_F(TableCalc, TheFormatButtonNamesTheCellsNumberFormat)
{
    CreateTable(2, 1);
    ASSERT_EQ(Command("TableColumnNumberFormat", {6}), 0);
    Key("TabKey");
    ASSERT_EQ(Command("TableCellNumberFormat", {4}), 0);
    Key("ShiftTabKey");
    const auto caption = [](bool* pfChange) {
        std::string text = "unchanged";
        EXPECT_EQ(BarControlCaption(kCmdPowerTableNumericFormat, &text, pfChange), kCmdTableNumberTypeDlg);
        return text;
    };
    bool fChange = false;
    EXPECT_EQ(caption(&fChange), "Commas");
    EXPECT_TRUE(fChange);
    Key("TabKey");
    EXPECT_EQ(DlgCellNumberFormatName(), "Currency");
    Key("PosDocTop");
    EXPECT_EQ(DlgCellNumberFormatName(), "");
    (void)caption(&fChange);
    EXPECT_FALSE(fChange);
}

// A format type chosen from the format list is the current cell's at once: its number shows in
// it without the cell being left.
TEST_F(TableCalc, AFormatChosenFromTheListShowsAtOnce)
{
    CreateTable(2, 1);
    Cells({"1234.5"});
    Key("ShiftTabKey");
    TblChooseFormatType(6);
    EXPECT_EQ(CellText(0, 0), u"1,234.50");
    EXPECT_EQ(DlgCellNumberFormatName(), "Commas");
    TblChooseFormatType(4);
    EXPECT_EQ(CellText(0, 0), u"$1,234.50");
}

// The formula engine asking for the text of a cell of another table than the one the insertion
// point is in: the cell callback goes to that table and answers the cell's text; the insertion
// point comes back to its own table.
TEST_F(TwoTables, ACellOfAnotherTableGivesItsText)
{
    WORD wFirst = 0, wSecond = 0;
    Make(&wFirst, &wSecond);
    ASSERT_EQ(g_fmtTbl.packetIds[0], wSecond);
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wFirst, 0, 1};
    const BYTE hHere = EngMarkHere();
    EXPECT_EQ(AskedText(awKey), u"2");
    EngMarkReturn(hHere);
    EXPECT_EQ(g_fmtTbl.packetIds[0], wSecond);
    // A table that does not exist: the insertion point stays where it was.
    const DWORD dwHere = EngTextCursorOffset();
    TblGotoTable(WORD(wSecond + 100));
    EXPECT_EQ(EngTextCursorOffset(), dwHere);
    EXPECT_EQ(g_fmtTbl.packetIds[0], wSecond);
    TblGotoTable(wFirst);
    EXPECT_EQ(g_fmtTbl.packetIds[0], wFirst);
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
}

// The cell index of a table is rebuilt from its codes where the table stands in the text, the
// insertion point elsewhere.
TEST_F(TwoTables, TheCellIndexOfATableIsRebuiltFromItsCodes)
{
    WORD wFirst = 0, wSecond = 0;
    Make(&wFirst, &wSecond);
    const WORD wDoc = g_eng.doc.bDocNumber;
    const WORD awTableKey[kKeyWords] = {WORD(kCixObjectClass | wDoc), 0, kCixKindTable, wFirst};
    const auto tableFlags = [&] {
        KEYRESULT r{};
        std::memcpy(r.awKey, awTableKey, sizeof r.awKey);
        if (EngKeyIndexSeek(&r) != 0 || r.bStatus != kKeyFound)
            return WORD(0xFFFF);
        return KeyGetWord(r.pBlock + r.offEntry + kKeyEntryFlagsAt);
    };
    ASSERT_NE(tableFlags(), 0xFFFF) << "the table has its entry";
    TblRebuildCellIndex(wDoc, wFirst);
    EXPECT_EQ(tableFlags() & kCixRebuilt, kCixRebuilt);
    EXPECT_EQ(g_fmtTbl.packetIds[0], wSecond) << "the insertion point came back";
}

// A re-key finds every flagged table and floating cell in the text, wherever the insertion point
// stands, and rebuilds it: the flag goes, a table's entry is marked rebuilt, its formula cell's
// record comes back from the cell's code, and the insertion point is where it was.
TEST_F(TwoTables, ReKeyingRebuildsTheFlaggedTablesAndFloatingCells)
{
    WORD wFirst = 0, wSecond = 0;
    Make(&wFirst, &wSecond);
    Key("PosDocBottom");
    ASSERT_EQ(Typed("|Total: "), 0);
    ASSERT_EQ(Command("FloatingCellCreate"), 0);
    const BYTE hFloat = EngMarkHere();   // before the floating cell's begin code
    const WORD wDoc = g_eng.doc.bDocNumber;
    const WORD wClass = WORD(kCixObjectClass | wDoc);
    // The floating cell's packet, from its entry.
    WORD wFloat = 0;
    {
        KEYRANGE r{};
        const WORD awLow[kKeyWords] = {wClass, 0, kCixKindFloat, 0};
        const WORD awHigh[kKeyWords] = {wClass, 0, kCixKindFloat, kCixObjectLast};
        std::memcpy(r.awLow, awLow, sizeof awLow);
        std::memcpy(r.awCur, awLow, sizeof awLow);
        std::memcpy(r.awHigh, awHigh, sizeof awHigh);
        KEYRESULT res{};
        if (EngKeyIndexNext(&r, &res) == kKeyNextFound)
            wFloat = res.awKey[3];
    }
    ASSERT_NE(wFloat, 0) << "the floating cell has its entry";
    const auto flags = [&](WORD wKind, WORD wId) {
        KEYRESULT r{};
        const WORD awKey[kKeyWords] = {wClass, 0, wKind, wId};
        std::memcpy(r.awKey, awKey, sizeof r.awKey);
        if (EngKeyIndexSeek(&r) != 0 || r.bStatus != kKeyFound)
            return WORD(0xFFFF);
        return KeyGetWord(r.pBlock + r.offEntry + kKeyEntryFlagsAt);
    };
    const auto flagAll = [&] {
        for (const WORD wTable : {wFirst, wSecond}) {
            const WORD awKey[kKeyWords] = {wClass, 0, kCixKindTable, wTable};
            TblFlagKeyRange(awKey, awKey, kCixRebuild);
        }
        const WORD awFloat[kKeyWords] = {wClass, 0, kCixKindFloat, wFloat};
        TblFlagKeyRange(awFloat, awFloat, kCixRebuild);
    };
    struct ROW {
        const char* name;
        WORD wTable;   // the table whose second cell the insertion point stands in; 0: elsewhere
        bool fInFloat; // elsewhere: in the floating cell, else at the end of the text
    };
    const ROW rows[] = {{"at the end", 0, false},
                        {"in the second table", wSecond, false},
                        {"in the first table", wFirst, false},
                        {"in the floating cell", 0, true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.fInFloat) {
            // Into the cell by the formatter's steps over its begin code.
            EngMarkGoto(hFloat);
            const WORD awBegin[1] = {kTblFloatBegin};
            ASSERT_EQ(EngFindCodeInListForward(awBegin, 1), 0);
            ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
        } else if (row.wTable == 0) {
            Key("PosDocBottom");
        } else {
            TblGotoTable(row.wTable);
            ASSERT_EQ(TblGotoCell(0, 1), 0);
        }
        flagAll();
        ASSERT_EQ(flags(kCixKindTable, wFirst) & kCixRebuild, kCixRebuild);
        const DWORD dwHere = EngTextCursorOffset();
        TblRekeyDocument(wDoc);
        for (const WORD wTable : {wFirst, wSecond}) {
            SCOPED_TRACE(wTable);
            // Each table's formula comes back from its cell's code.
            EXPECT_EQ(flags(kCixKindTable, wTable) & (kCixRebuild | kCixRebuilt | kCixNoFormula), kCixRebuilt);
            const WORD awCell[kKeyWords] = {wDoc, wTable, 0, 1};
            std::vector<BYTE> rec(kCalcWorkSize);
            ASSERT_EQ(CalcReadRecord(awCell, rec.data()), 1);
            EXPECT_NE(CalcFindSubEntry(rec.data(), kCalcSubFormula), nullptr);
        }
        EXPECT_EQ(flags(kCixKindFloat, wFloat) & kCixRebuild, 0) << "the floating cell is rebuilt too";
        EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the insertion point is back";
    }
    EngMarkFree(hFloat);
}

}  // namespace

namespace {

// Undo right after a typed formula's result was written back (the Tab that left the cell) gives
// the cell back as it was typed, the result gone; the next Undo takes the typing. Redo gives the
// typing and then the result again. The page shows each state as the cell reads.
TEST_F(TableCalc, UndoAfterAFormulasWriteBackGivesTheTypedFormulaBack)
{
    CreateTable(2, 1);
    Cells({"1234.5", "=A1*2"});
    const auto page = [&]() {
        FormatDocument();
        m_pic->Draw(kVwViewDraft);
        return E2EPagePicture::Text();
    };
    ASSERT_EQ(CellText(0, 1), u"2469");
    ASSERT_EQ(page(), "Figures:\n1234.52469");
    const struct STATE {
        const char* command;
        std::u16string cell;
        const char* page;
    } states[] = {
        {"Undo", u"=A1*2", "Figures:\n1234.5=A1*2"},
        {"Undo", u"", "Figures:\n1234.5"},
        {"Redo", u"=A1*2", "Figures:\n1234.5=A1*2"},
        {"Redo", u"2469", "Figures:\n1234.52469"},
    };
    for (const STATE& s : states) {
        SCOPED_TRACE(s.page);
        ASSERT_EQ(Command(s.command), 0);
        EXPECT_EQ(CellText(0, 1), s.cell);
        EXPECT_EQ(CellText(0, 0), u"1234.5");
        EXPECT_EQ(page(), s.page);
    }
}

// Undo right after a cell's number type was written (by the Tab that followed the command) gives
// the cell its plain number and no number type of its own; Redo gives the currency back.
TEST_F(TableCalc, UndoAfterACellsNumberTypeGivesThePlainNumberBack)
{
    CreateTable(2, 1);
    Cells({"1234.5"});
    const auto ownType = [&]() {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        TBLCELL c{};
        const bool fRead = TblReadCellRecord(&c) != FALSE;
        EngMarkReturn(hHere);
        return fRead ? int(c.explicitNumType) : -1;
    };
    EngMarkGoto(m_hTable);
    ASSERT_EQ(Command("TableCellNumberFormat", {4}), 0);
    Key("TabKey");
    ASSERT_EQ(CellText(0, 0), u"$1,234.50");
    ASSERT_EQ(ownType(), 1);
    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(CellText(0, 0), u"1234.5");
    EXPECT_EQ(ownType(), 0);
    FormatDocument();
    m_pic->Draw(kVwViewDraft);
    EXPECT_EQ(E2EPagePicture::Text(), "Figures:\n1234.5");
    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(CellText(0, 0), u"$1,234.50");
    EXPECT_EQ(ownType(), 1);
}

// The formula bar as the user drives it: on a formula cell it shows "+" and the formula, on a
// number cell the number; pointing at cells with the keys from the bar's edit builds a formula
// that Accept puts into the cell being edited, which shows its result.
TEST_F(TableCalc, TheFormulaBarShowsAFormulaAndBuildsOneByPointing)
{
    CreateTable(2, 2);
    Cells({"3", "4", "=A1*2"});
    ASSERT_EQ(CellText(1, 0), u"6");
    g_tblFormulaBar = TBLFORMULABAR{};
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    TblFormulaBarRefreshShown();
    EXPECT_EQ(g_tblFormulaBar.strEdit, u"+A1*2");
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TblUpdateFormulaBar(0);
    EXPECT_EQ(g_tblFormulaBar.strEdit, u"4");

    // In B2 the edit takes the focus; Up and Left point at B1 and A1, "+" between them.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    TblFormulaBarRefreshShown();
    EXPECT_EQ(g_tblFormulaBar.strEdit, u"");
    ASSERT_TRUE(TblFormulaEditFocus());
    Key("PosTableCellUp");
    TblUpdateFormulaBar(0);
    EXPECT_EQ(g_tblFormulaBar.strEdit, u"B1");
    ASSERT_TRUE(TblFormulaTypedChar(u'+', u'.'));
    TblFormulaTextChanged(u"B1+", 3, 3);
    Key("PosTableCellPrevious");
    TblUpdateFormulaBar(0);
    EXPECT_EQ(g_tblFormulaBar.strEdit, u"B1+A1");
    (void)TblFormulaAccept();
    EXPECT_EQ(g_bTblTools, 0) << "point mode ends";
    EXPECT_EQ(CellText(1, 1), u"7");
    EXPECT_EQ(g_tblFormulaBar.strEdit, u"+B1+A1") << "the bar shows the cell's new formula";
    g_tblFormulaBar = TBLFORMULABAR{};
}

}  // namespace

namespace {

// QuickSum in the cell under a number: the cell gets the sum of the numbers above it and shows
// it, whether or not the tables calculate by themselves.
TEST_F(TableCalc, QuickSumUnderANumberShowsTheSum)
{
    for (const BYTE bFlags : {BYTE(kTblCalcAutomatic), BYTE(0)}) {
        SCOPED_TRACE(int(bFlags));
        g_bTblFormulaFlags = bFlags;
        CreateTable(2, 3);
        Cells({"3", "4", "5", "6"});
        ASSERT_EQ(TblCurrentRow(), 2);
        Key("TabKey");
        ASSERT_EQ(TblCurrentColumn(), 1);
        ASSERT_EQ(Command("TableQuickSum"), 0);
        EXPECT_EQ(CellText(2, 1), u"10");
        Key("PosDocBottom");
        ASSERT_EQ(Typed("|"), 0);
    }
}

}  // namespace

namespace {

// A table made here keeps its formulas in its cells' records; the paths that build a table's cell
// index again from its codes must find the same formulas there. Each row takes the document
// through such a path and then reads every table: each still shows the result, its cell's record
// still holds the formula, and a change of the number it uses still calculates.
struct TBLREBUILDCASE {
    const char* name;
    bool fLeave;   // the formula's cell is left before the commands
    std::vector<const char*> commands;
};

class TableRebuild : public TableCalc, public ::testing::WithParamInterface<TBLREBUILDCASE> {};

TEST_P(TableRebuild, ATablesFormulaSurvivesARebuildOfItsCellIndex)
{
    const TBLREBUILDCASE& row = GetParam();
    CreateTable(2, 1);
    Cells({"7"});
    ASSERT_EQ(Typed("=A1*3"), 0);
    if (row.fLeave) {
        Key("ShiftTabKey");
        ASSERT_EQ(CellText(0, 1), u"21");
    }
    for (const char* psz : row.commands) {
        // "PasteSpecialN" sends Paste Special with its kind N.
        const std::string str(psz);
        const bool fSpecial = str.rfind("PasteSpecial", 0) == 0 && str.size() > 12;
        ASSERT_EQ(fSpecial ? Command("PasteSpecial", {LONG(str[12] - '0')}) : Command(psz), 0) << psz;
    }
    std::vector<WORD> tables;
    Key("PosDocTop");
    for (WORD w = TblFindNextTable(FALSE); w != 0 && tables.size() < 8; w = TblFindNextTable(FALSE))
        tables.push_back(w);
    FormatDocument();
    m_pic->Draw(kVwViewDraft);
    ASSERT_GE(tables.size(), 1u) << E2EPagePicture::Text();
    for (size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(i);
        TblGotoTable(tables[i]);
        ASSERT_TRUE(TblInTable());
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        m_hTable = EngMarkHere();
        EXPECT_EQ(CellText(0, 1), u"21");
        EXPECT_EQ(RecordFormula(0, 1), u"A1*3");
        // The formula still calculates.
        RetypeFirstCell("5");
        EXPECT_EQ(CellText(0, 1), u"15");
    }
}

// A table whose cell code does not carry the formula its record holds (the record is the live
// copy) keeps the formula through a rebuild of its cell index, which reads the codes: the rebuild
// writes the records into the codes first.
TEST_F(TableCalc, ARebuildKeepsAFormulaItsCellCodeDoesNotCarry)
{
    CreateTable(2, 1);
    Cells({"7"});
    ASSERT_EQ(Typed("=A1*3"), 0);
    Key("ShiftTabKey");
    ASSERT_EQ(RecordFormula(0, 1), u"A1*3");
    const WORD wDoc = g_eng.doc.bDocNumber;
    const WORD wTable = g_fmtTbl.packetIds[0];
    // The cell's code loses its calculation items; its record stays.
    {
        const BYTE hHere = EngMarkHere();
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        TBLCELL c{};
        ASSERT_TRUE(TblReadCellRecord(&c));
        c.content.clear();
        c.hasValue = false;
        c.calcError = 0;
        (void)TblWriteCellItems(c, kTblItemsCalc, 0, 0, kTblContentNone, nullptr);
        TBLCELL e{};
        ASSERT_TRUE(TblReadCellRecord(&e));
        ASSERT_TRUE(e.content.empty()) << "the code no longer carries the formula";
        EngMarkReturn(hHere);
    }
    TblRebuildCellIndex(wDoc, wTable);
    EXPECT_EQ(RecordFormula(0, 1), u"A1*3");
    EXPECT_EQ(CellText(0, 1), u"21");
    // The formula still calculates.
    RetypeFirstCell("5");
    EXPECT_EQ(CellText(0, 1), u"15");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TableRebuild,
    ::testing::Values(
        TBLREBUILDCASE{"CutPasteSpecialUndoBoth", true, {"SelectAll", "Cut", "PasteSpecial0", "Undo", "Undo", "PosDocBottom"}},
        TBLREBUILDCASE{"TheSameWhileTheFormulaIsTyped", false,
                       {"SelectAll", "Cut", "PasteSpecial0", "Undo", "Undo", "PosDocBottom"}},
        TBLREBUILDCASE{"CopyPasteSpecial2", true, {"SelectAll", "Copy", "SelectOff", "PosDocBottom", "PasteSpecial2"}},
        TBLREBUILDCASE{"CopyPaste", true, {"SelectAll", "Copy", "SelectOff", "PosDocBottom", "Paste"}},
        TBLREBUILDCASE{"CutUndone", true, {"SelectAll", "Cut", "Undo", "PosDocBottom"}}),
    [](const ::testing::TestParamInfo<TBLREBUILDCASE>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A whole table copied with the document and pasted is a second table: the text holds a second
// definition code with a table packet of its own, the table search and the cell index know it,
// its cells are cells, its formula calculates in the copy, and Undo and Redo take it away and
// bring it back whole.
struct TBLPASTECASE {
    const char* name;
    std::vector<const char*> commands;   // after SelectAll and Copy
};

void PrintTo(const TBLPASTECASE& c, std::ostream* os)
{
    *os << c.name;
}

class PastedTables : public TableCalc {
protected:
    // The first packet id of each table definition code in the visible text, in text order.
    static std::vector<WORD> DefinitionTables()
    {
        std::vector<WORD> ids;
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            if (b < 0xD0 || b > 0xEF || i + 3 >= text.size()) {
                ++i;
                continue;
            }
            const size_t cb = std::max<size_t>(size_t(text[i + 2] | (text[i + 3] << 8)), 1);
            if (b == 0xD4 && text[i + 1] == 0x2A && cb > 7 && i + cb <= text.size())
                ids.push_back((text[i + 4] & 0x80) != 0 && text[i + 5] != 0 ? WORD(text[i + 6] | (text[i + 7] << 8))
                                                                             : WORD(0));
            i += cb;
        }
        return ids;
    }
    // The tables the search finds from the top, in order.
    static std::vector<WORD> FoundTables()
    {
        std::vector<WORD> tables;
        Key("PosDocTop");
        for (WORD w = TblFindNextTable(FALSE); w != 0 && tables.size() < 8; w = TblFindNextTable(FALSE))
            tables.push_back(w);
        return tables;
    }
    void Send(const char* psz)
    {
        // "PasteSpecialN" sends Paste Special with its kind N.
        const std::string str(psz);
        const bool fSpecial = str.rfind("PasteSpecial", 0) == 0 && str.size() > 12;
        ASSERT_EQ(fSpecial ? Command("PasteSpecial", {LONG(str[12] - '0')}) : Command(psz), 0) << psz;
    }
    // The flags of the table's entry in the cell index; 0xFFFF when it has none.
    static WORD TableFlags(WORD wTable)
    {
        const WORD awKey[kKeyWords] = {WORD(kCixObjectClass | g_eng.doc.bDocNumber), 0, kCixKindTable, wTable};
        KEYRESULT r{};
        std::memcpy(r.awKey, awKey, sizeof r.awKey);
        if (EngKeyIndexSeek(&r) != 0 || r.bStatus != kKeyFound)
            return 0xFFFF;
        return KeyGetWord(r.pBlock + r.offEntry + kKeyEntryFlagsAt);
    }
    // Whether cell (row, column) of the table has a calculation record holding a formula.
    static bool HasFormulaRecord(WORD wTable, WORD wRow, WORD wColumn)
    {
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, wRow, wColumn};
        std::vector<BYTE> rec(kCalcWorkSize);
        return CalcReadRecord(awKey, rec.data()) != 0 && CalcFindSubEntry(rec.data(), kCalcSubFormula) != nullptr;
    }
    // The document holds the first table and a second one, with its own table packet, that the
    // search finds and the cell index knows: its packet, 0 when not.
    static WORD SecondTable(WORD wFirst)
    {
        const std::vector<WORD> tables = DefinitionTables();
        EXPECT_EQ(tables.size(), 2u) << "a second definition code";
        if (tables.size() != 2 || tables[0] != wFirst || tables[1] == 0 || tables[1] == wFirst) {
            ADD_FAILURE() << "the second definition names no table packet of its own";
            return 0;
        }
        EXPECT_EQ(FoundTables(), tables) << "the search finds both";
        EXPECT_NE(TableFlags(tables[1]), 0xFFFF) << "the second has its entry in the cell index";
        return tables[1];
    }
    // The insertion point moved to the cell stands in it: the table context and the cell address.
    static void ExpectCell(WORD wTable, WORD wRow, WORD wColumn)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentTableNumber(), wTable);
        EXPECT_EQ(TblCurrentRow(), wRow);
        EXPECT_EQ(TblCurrentColumn(), wColumn);
    }
    // What a user has of the document: its visible text, codes included, and its first page as
    // the display lists draw it once the text is formatted to its end (the insertion point
    // brought back where it stood).
    struct SEEN {
        std::vector<BYTE> text;
        std::vector<uint32_t> page;
    };
    SEEN Seen()
    {
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
        return {Visible(g_eng.hDocCurrent), m_pic->Pixels()};
    }
    // The document shows what it showed at `was`: the same text and codes (with fCodes; else
    // the same letters), the page drawn alike.
    void ExpectSeen(const SEEN& was, const char* pszWhat, bool fCodes = true)
    {
        SCOPED_TRACE(pszWhat);
        const SEEN now = Seen();
        if (fCodes)
            EXPECT_EQ(now.text, was.text) << "the text and its codes";
        else
            EXPECT_EQ(E2EBoxState(now.text, 0).letters, E2EBoxState(was.text, 0).letters) << "the letters";
        ASSERT_EQ(now.page.size(), was.page.size());
        size_t cUnlike = 0;
        for (size_t i = 0; i < now.page.size(); ++i)
            cUnlike += now.page[i] != was.page[i] ? 1 : 0;
        EXPECT_EQ(cUnlike, 0u) << "pixels of the page drawn unlike it";
    }
    // One Undo takes the paste away whole, the text and the pasted table, and the page shows
    // what it showed before the paste (`before`); Redo brings the paste back whole, as it was
    // drawn after the paste (its letters: the pasted table's cells are keyed anew as it comes
    // back, their codes naming new records).
    void ExpectUndoAndRedoOfThePaste(WORD wFirst, WORD wCopy, const SEEN& before)
    {
        const SEEN pasted = Seen();
        Key("Undo");
        ExpectSeen(before, "after Undo of the paste");
        EXPECT_EQ(DefinitionTables(), (std::vector<WORD>{wFirst}));
        EXPECT_EQ(FoundTables(), (std::vector<WORD>{wFirst}));
        Key("Redo");
        ExpectSeen(pasted, "after Redo of the paste", false);
        EXPECT_EQ(DefinitionTables(), (std::vector<WORD>{wFirst, wCopy}));
        EXPECT_EQ(FoundTables(), (std::vector<WORD>{wFirst, wCopy}));
    }
    // A table of two cells, 7 and a formula tripling it (showing 21), the insertion point back in
    // its first cell: its table packet, the only definition of the text.
    WORD FormulaTable()
    {
        CreateTable(2, 1);
        Cells({"7"});
        EXPECT_EQ(Typed("=A1*3"), 0);
        Key("ShiftTabKey");
        EXPECT_EQ(CellText(0, 1), u"21");
        const std::vector<WORD> tables = DefinitionTables();
        EXPECT_EQ(tables.size(), 1u);
        return tables.empty() ? WORD(0) : tables[0];
    }
    // The runs of text the page's drawing wrote, in drawing order, empty runs left out.
    std::vector<std::string> DrawnRuns()
    {
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
        std::vector<std::string> runs;
        for (const E2ERUN& r : E2EPagePicture::Runs())
            if (r.text.find_first_not_of(" \t") != std::string::npos)
                runs.push_back(r.text);
        return runs;
    }
    // Into the table (the marker of CellText set there).
    void IntoTable(WORD wTable)
    {
        TblGotoTable(wTable);
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblCurrentTableNumber(), wTable);
        EngMarkFree(m_hTable);
        m_hTable = EngMarkHere();
    }
};

class PastedTable : public PastedTables, public ::testing::WithParamInterface<TBLPASTECASE> {};

TEST_P(PastedTable, AWholeTableCopiedAndPastedIsASecondTable)
{
    const WORD wFirst = FormulaTable();
    ASSERT_NE(wFirst, 0);
    Key("SelectAll");
    Key("Copy");
    Key("SelectOff");
    const SEEN before = Seen();
    for (const char* psz : GetParam().commands)
        Send(psz);
    FormatDocument();

    const WORD wCopy = SecondTable(wFirst);
    ASSERT_NE(wCopy, 0);

    // The copy's name is its own.
    IntoTable(wFirst);
    const std::u16string first = TblCurrentTableName();
    EXPECT_FALSE(first.empty());
    IntoTable(wCopy);
    EXPECT_FALSE(TblCurrentTableName().empty());
    EXPECT_NE(TblCurrentTableName(), first) << "a name stands for one table";

    // The copy's cells are cells, its formula is its own and calculates there.
    IntoTable(wCopy);
    ExpectCell(wCopy, 0, 1);
    EXPECT_EQ(CellText(0, 1), u"21");
    EXPECT_EQ(RecordFormula(0, 1), u"A1*3");
    ExpectUndoAndRedoOfThePaste(wFirst, wCopy, before);

    // A change in the copy calculates in the copy alone.
    IntoTable(wCopy);
    RetypeFirstCell("5");
    EXPECT_EQ(CellText(0, 1), u"15");
    IntoTable(wFirst);
    EXPECT_EQ(CellText(0, 0), u"7");
    EXPECT_EQ(CellText(0, 1), u"21") << "the first table keeps its own";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PastedTable,
    ::testing::Values(TBLPASTECASE{"Paste", {"SelectOff", "PosDocBottom", "Paste"}},
                      TBLPASTECASE{"PasteSpecial0", {"SelectOff", "PosDocBottom", "PasteSpecial0"}},
                      TBLPASTECASE{"PasteSpecial2", {"SelectOff", "PosDocBottom", "PasteSpecial2"}}),
    [](const ::testing::TestParamInfo<TBLPASTECASE>& info) { return std::string(info.param.name); });

// The line before a table and the table with a cell typed, all selected, copied and pasted at
// the end of the text: after the text with the selection ended first, or in the selection's
// place with Select All's selection left on (Ctrl+End keeps it). One Undo takes the whole paste
// away, the pasted line and the pasted table, and the page shows what it showed before, one
// table with its typed cell; Redo brings the paste back whole; the next Undo after the paste's
// takes back the typing before it, not a part of the paste.
struct PASTEDLINECASE {
    const char* name;
    bool fOverTheSelection;
};

void PrintTo(const PASTEDLINECASE& c, std::ostream* os)
{
    *os << c.name;
}

class PastedLineAndTable : public PastedTables, public ::testing::WithParamInterface<PASTEDLINECASE> {};

TEST_P(PastedLineAndTable, OneUndoTakesThePastedLineAndTableAwayWhole)
{
    const bool fOver = GetParam().fOverTheSelection;
    // A table's definition keeps the values of the table before it for the step back, as the
    // formatter held them on its last pass: over the selection, the pasted table's stood before
    // the first table's as its own text came back, so the letters are compared there.
    const bool fCodes = !fOver;
    CreateTable(3, 2);
    const SEEN created = Seen();
    ASSERT_EQ(Typed("A1"), 0);
    const SEEN typed = Seen();
    const std::vector<WORD> tables = DefinitionTables();
    ASSERT_EQ(tables.size(), 1u);
    const WORD wFirst = tables[0];
    Key("SelectAll");
    Key("Copy");
    if (!fOver)
        Key("SelectOff");
    Key("PosDocBottom");
    Key("Paste");
    const SEEN pasted = Seen();
    const std::vector<WORD> tablesPasted = DefinitionTables();
    ASSERT_EQ(tablesPasted.size(), fOver ? 1u : 2u);
    EXPECT_NE(tablesPasted.back(), wFirst) << "the pasted table has a table packet of its own";
    EXPECT_EQ(FoundTables(), tablesPasted);
    if (!fOver) {
        EXPECT_EQ(DrawnRuns(), (std::vector<std::string>{"Figures:", "A1", "Figures:", "A1"}));
    }

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the first Undo" : "Undo after Redo");
        Key("Undo");
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "pixels the Undo's update left otherwise than a repaint";
        ExpectSeen(typed, "after Undo of the paste", fCodes);
        EXPECT_EQ(DefinitionTables(), (std::vector<WORD>{wFirst}));
        EXPECT_EQ(FoundTables(), (std::vector<WORD>{wFirst}));
        EXPECT_EQ(DrawnRuns(), (std::vector<std::string>{"Figures:", "A1"})) << "one table, its cell typed";
        IntoTable(wFirst);
        EXPECT_EQ(CellText(0, 0), u"A1");
        if (i == 0) {
            Key("Redo");
            EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "pixels the Redo's update left otherwise than a repaint";
            ExpectSeen(pasted, "after Redo of the paste", false);
            EXPECT_EQ(DefinitionTables(), tablesPasted);
        }
    }
    Key("Undo");
    ExpectSeen(created, "after the next Undo", fCodes);
    IntoTable(wFirst);
    EXPECT_EQ(CellText(0, 0), u"") << "the typing taken back";
}

INSTANTIATE_TEST_SUITE_P(Paths, PastedLineAndTable,
                         ::testing::Values(PASTEDLINECASE{"AfterTheText", false}, PASTEDLINECASE{"OverTheSelection", true}),
                         [](const ::testing::TestParamInfo<PASTEDLINECASE>& info) { return std::string(info.param.name); });

// Some cells of a table copied and pasted outside any table make a new table of those cells,
// with a table packet of its own, found by the search; Undo takes it away, Redo brings it back.
TEST_F(PastedTables, CellsCopiedAndPastedOutsideATableAreANewTable)
{
    CreateTable(3, 2);
    Cells({"a", "b", "c", "d", "e"});
    ASSERT_EQ(Typed("f"), 0);
    const std::vector<WORD> before = DefinitionTables();
    ASSERT_EQ(before.size(), 1u);
    const WORD wFirst = before[0];
    // Cells (0, 1) to (1, 2) selected and copied.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Command("TableSelectOn", {4}), 0);
    ASSERT_EQ(TblGotoCell(1, 2), 0);
    ASSERT_NE(g_eng.doc.wSelection & kSelGroupTable, 0);
    Key("Copy");
    Key("SelectOff");
    const SEEN shown = Seen();
    Key("PosDocBottom");
    ASSERT_FALSE(TblInTable());
    Key("Paste");
    FormatDocument();

    const WORD wCopy = SecondTable(wFirst);
    ASSERT_NE(wCopy, 0);
    IntoTable(wCopy);
    EXPECT_EQ(g_fmt.cTableColumns, 2) << "the copied columns";
    struct CELL {
        WORD wRow, wColumn;
        const char16_t* text;
    };
    for (const CELL& c : {CELL{0, 0, u"b"}, CELL{0, 1, u"c"}, CELL{1, 0, u"e"}, CELL{1, 1, u"f"}}) {
        SCOPED_TRACE(testing::Message() << c.wRow << "," << c.wColumn);
        EXPECT_EQ(CellText(c.wRow, c.wColumn), c.text);
    }
    ExpectCell(wCopy, 1, 1);
    ExpectUndoAndRedoOfThePaste(wFirst, wCopy, shown);
}

// A table cut is kept for undo only: the next re-key (the paste's) takes its cells' records, and
// gives the pasted table its own; Undo of the paste takes the pasted table's records, Undo of the
// cut makes the cut table's again from its codes.
TEST_F(PastedTables, ACutTableLosesItsRecordsUntilUndoBringsItBack)
{
    const WORD wCut = FormulaTable();
    ASSERT_NE(wCut, 0);
    ASSERT_TRUE(HasFormulaRecord(wCut, 0, 1));
    IntoTable(wCut);
    const std::u16string name = TblCurrentTableName();
    Key("SelectAll");
    Key("Cut");
    Send("PasteSpecial0");
    const std::vector<WORD> pasted = DefinitionTables();
    ASSERT_EQ(pasted.size(), 1u);
    const WORD wPasted = pasted[0];
    ASSERT_NE(wPasted, wCut);
    EXPECT_EQ(TableFlags(wCut) & kCixRebuild, kCixRebuild) << "the cut table is flagged";
    EXPECT_FALSE(HasFormulaRecord(wCut, 0, 1)) << "and its cells' records went";
    EXPECT_TRUE(HasFormulaRecord(wPasted, 0, 1)) << "the pasted table has its own";
    IntoTable(wPasted);
    EXPECT_EQ(TblCurrentTableName(), name) << "a table moved keeps its name";

    Key("Undo");
    EXPECT_FALSE(HasFormulaRecord(wPasted, 0, 1)) << "the paste undone";
    Key("Undo");
    EXPECT_EQ(DefinitionTables(), (std::vector<WORD>{wCut}));
    EXPECT_EQ(TableFlags(wCut) & (kCixRebuild | kCixRebuilt), kCixRebuilt) << "the cut undone";
    EXPECT_TRUE(HasFormulaRecord(wCut, 0, 1));
    IntoTable(wCut);
    EXPECT_EQ(CellText(0, 1), u"21");
    EXPECT_EQ(RecordFormula(0, 1), u"A1*3");
}

}  // namespace
