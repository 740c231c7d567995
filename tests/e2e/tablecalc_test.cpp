// tablecalc_test.cpp: calculation in a table as the user drives it with keys: a formula typed into
// a cell shows its result once the cell is left, a number changed in a summed column updates the
// sum, and a formula cell whose shown result is typed over keeps its formula.
#include "e2etest.h"
#include "tables/calc/cellstream.h"
#include "tables/cellcb.h"

#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"

#include "tables/calc/calcrec.h"
#include "tables/calc/fmltext.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <string>
#include <vector>

namespace {

class TableCalc : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        g_bTblFormulaFlags = kTblCalcAutomatic;
    }
    void TearDown() override
    {
        TblDropEditedCell();
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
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
    BYTE m_hTable = 0;
    static void Key(const char* pszName) { ASSERT_EQ(Command(pszName), 0) << pszName; }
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

    CELLSTREAM s{};
    ASSERT_EQ(TblCellCallback(awKey, 0, kCalcAskText, &s), 1);
    std::u16string text;
    for (WORD ch = CalcStreamTake(&s); ch != 0; ch = CalcStreamTake(&s))
        text.push_back(char16_t(ch));
    (void)CalcStreamClose(&s);
    (void)CalcStreamRelease(&s);
    EXPECT_EQ(text, u"9");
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

}  // namespace
