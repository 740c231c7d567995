// recalc_test.cpp: the recalculation drivers and the result write-back over a small table of
// numbers and formulas, read back as the cells' text; the commands are run through the command
// table as the dispatcher runs them.
#include "tabletest.h"

#include "buildpaths.h"
#include "cmdnumbers.h"

#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/keylevels.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "platform/maker/wres/wres.h"
#include "tables/calc/calcrec.h"
#include "tables/cellcb.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tblclip.h"
#include "docwnd/clipfile.h"
#include "platform/maker/wio/wio.h"
#include "tables/reformat.h"
#include "codes/cellindex.h"
#include "tables/tblstruct.h"

#include <cstring>
#include <string>

namespace {

constexpr WORD kCmdCalculateTable = 0x02F4;
constexpr WORD kCmdInsertSum = 0x02A6;

class TableRecalc : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        WresUseFile((std::string(QM_BINARY_DIR) + "/quillmark.qrs").c_str());
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_tblEditedCell = EDITEDCELL{};
        g_bTblCellTracking = 0;
        g_bTblFormulaFlags = kTblCalcAutomatic;
        g_eng.keyIndex = ENGKEYINDEX{};
        // Column A: 1, 2 and their sum; column B: a word, a division by zero, a formula over it.
        Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("1"), B(0xC6), Ch("x"), B(0xC5), Ch("2"), B(0xC6),
               Ch("1/0"), B(0xC5), Ch("sum(A1:A2)"), B(0xC6), Ch("B2+1"), B(0xBF), Ch("zz")});
        FormatTo(4);
        g_fmtTbl.packetIds = {};
    }
    void TearDown() override
    {
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        g_bTblFormulaFlags = kTblCalcAutomatic;
        g_tblEditedCell = EDITEDCELL{};
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        EngKeyIndexFreeLevels();
        WresReset();
        TableTextTest::TearDown();
    }
    // Runs a command the way the dispatcher finds it: through its row of the command table.
    static void Run(WORD wNumber, CQMToken* pToken)
    {
        const CMDENTRY* pEntry = TokProductEntryForRun(wNumber);
        ASSERT_NE(pEntry, nullptr);
        ASSERT_NE(pEntry->pfnHandler, nullptr);
        (void)pEntry->pfnHandler(pToken);
    }
    // Takes the cell's own text as its content, as leaving an edited cell does.
    static void Enter(WORD wRow, WORD wColumn)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        CQMToken tok(kCmdTableTextToFormula);
        Run(kCmdTableTextToFormula, &tok);
    }
    static void SetFormula(WORD wRow, WORD wColumn, const char16_t* pszFormula)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        CQMToken tok(kCmdTableFormula);
        tok.SetParamCount(1);
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszFormula));
        Run(kCmdTableFormula, &tok);
    }
    void EnterAll()
    {
        // The word of the cell (0, 1) stays a text: in formula-entry mode it would be a name.
        for (WORD r = 0; r < 3; ++r)
            for (WORD c = 0; c < 2; ++c)
                if (r != 0 || c != 1)
                    Enter(r, c);
    }
    static std::u16string CellText(WORD wRow, WORD wColumn)
    {
        EXPECT_EQ(TblGotoCell(wRow, wColumn), 0);
        return TblReadCellText(100);
    }
    static std::array<WORD, 4> Key(WORD wRow, WORD wColumn)
    {
        return {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], wRow, wColumn};
    }
    static bool HasRecord(WORD wRow, WORD wColumn)
    {
        std::vector<BYTE> rec(kCalcWorkSize);
        return CalcReadRecord(Key(wRow, wColumn).data(), rec.data()) != 0;
    }
    static WORD RecordFlags(WORD wRow, WORD wColumn)
    {
        std::vector<BYTE> rec(kCalcWorkSize);
        EXPECT_NE(CalcReadRecord(Key(wRow, wColumn).data(), rec.data()), 0);
        return CalcRecFlags(rec.data());
    }
    static void WriteValue(WORD wRow, WORD wColumn, double d)
    {
        BYTE ab[sizeof d];
        std::memcpy(ab, &d, sizeof d);
        CELLSTREAM s{};
        CalcStreamInit(&s, kCsMemoryBytes, ab, sizeof ab);
        ASSERT_EQ(CalcWriteSubEntryAt(Key(wRow, wColumn).data(), kCalcSubValue, sizeof ab, &s), 0);
    }
    // Three columns and three rows: numbers in the first two rows' first two cells (1, 2; 3, 4),
    // taken as the cells' contents; the rest empty.
    void BeginSumTable()
    {
        Begin({Ch("ab"), B(0xCC), Head(3), B(0xC5), Ch("1"), B(0xC6), Ch("2"), B(0xC6), B(0xC5), Ch("3"), B(0xC6),
               Ch("4"), B(0xC6), B(0xC5), B(0xC6), B(0xC6), B(0xBF), Ch("zz")});
        FormatTo(4);
        g_fmtTbl.packetIds = {};
        for (WORD r = 0; r < 2; ++r)
            for (WORD c = 0; c < 2; ++c)
                Enter(r, c);
    }
    PFXAREA* m_pArea = nullptr;
};

// ---- The column wider and narrower commands -----------------------------------------------

// A column made wider or narrower by its step shows its cells' calculated values again, in that
// column alone.
TEST_F(TableRecalc, AColumnStepShowsTheColumnsCalculatedValuesAgain)
{
    struct ROW {
        const char* name;
        WORD wCommand;
    } rows[] = {{"wider", 0x02BF}, {"narrower", 0x02C0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EnterAll();
        // The shown results are lost; their records still hold them.
        for (const auto& [wRow, wColumn] : {std::pair<WORD, WORD>{2, 0}, {1, 0}, {2, 1}}) {
            ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
            TblClearCellContents();
        }
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        const WORD wBefore = g_fmtTbl.columnDefs[0].width;
        CQMToken tok(r.wCommand);
        Run(r.wCommand, &tok);
        ASSERT_NE(g_fmtTbl.columnDefs[0].width, wBefore) << "the width changed";
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 0);
        EXPECT_EQ(CellText(2, 0), u"3");
        EXPECT_EQ(CellText(1, 0), u"2");
        EXPECT_EQ(CellText(2, 1), u"") << "another column's cell is left";
    }
}

// ---- Reformatting every number cell ------------------------------------------------------

TEST_F(TableRecalc, ReformattingShowsEveryCalculatedValueAgain)
{
    EnterAll();
    ASSERT_EQ(CellText(2, 0), u"3");
    ASSERT_EQ(CellText(1, 1), u"ERR");
    // The shown results are lost; their records still hold them.
    for (const auto& [wRow, wColumn] : {std::pair<WORD, WORD>{2, 0}, {1, 1}}) {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        TblClearCellContents();
    }
    ASSERT_EQ(CellText(2, 0), u"");
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    CQMToken tok(kCmdTableReformatAll);
    Run(kCmdTableReformatAll, &tok);
    EXPECT_TRUE(TblInTable()) << "the insertion point comes back";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(CellText(2, 0), u"3");
    EXPECT_EQ(CellText(1, 1), u"ERR");
    EXPECT_EQ(CellText(0, 1), u"x") << "a text stays as typed";
    EXPECT_EQ(CellText(0, 0), u"1");
}

TEST_F(TableRecalc, AReformatIndexesATableOnceAndWaitsForAModalTableOperation)
{
    EnterAll();
    const CALCKEY tableKey{WORD(g_eng.doc.bDocNumber | kCalcClassTables), 0, kCalcTableRow, g_fmtTbl.packetIds[0]};
    DWORD dwFlags = 0;
    ASSERT_TRUE(CalcSeekKey(tableKey, &dwFlags));
    CalcWriteKey(tableKey, dwFlags & ~DWORD(kTblKeyIndexed | kCixRebuilt), kCalcKeyWriteMode);
    // During a modal table operation only the deferred-work flag is set.
    g_eng.doc.wEditState = kTblEditStateModal;
    g_eng.bTableEditFlags = 0;
    CQMToken tok(kCmdTableReformatAll);
    Run(kCmdTableReformatAll, &tok);
    g_eng.doc.wEditState = 0;
    EXPECT_EQ(g_eng.bTableEditFlags, kTblReformatDeferred);
    ASSERT_TRUE(CalcSeekKey(tableKey, &dwFlags));
    EXPECT_EQ(dwFlags & (kTblKeyIndexed | kCixRebuilt), 0u);
    // The first reformat marks the table indexed; its cells' records are its live data, which a
    // rebuild from the cell codes would drop, so none is made. The next reformat keeps the mark.
    g_eng.bTableEditFlags = 0;
    Run(kCmdTableReformatAll, &tok);
    ASSERT_TRUE(CalcSeekKey(tableKey, &dwFlags));
    EXPECT_EQ(dwFlags & (kTblKeyIndexed | kCixRebuilt), kTblKeyIndexed);
    EXPECT_TRUE(HasRecord(2, 0)) << "the sum's formula is kept";
    Run(kCmdTableReformatAll, &tok);
    ASSERT_TRUE(CalcSeekKey(tableKey, &dwFlags));
    EXPECT_EQ(dwFlags & (kTblKeyIndexed | kCixRebuilt), kTblKeyIndexed);
    SetFormula(0, 0, u"5");
    EXPECT_EQ(CellText(2, 0), u"7") << "the table still calculates";
}

TEST_F(TableRecalc, ChangingANumberUpdatesTheSumUnderAutomaticCalculation)
{
    EnterAll();
    EXPECT_EQ(CellText(2, 0), u"3");
    SetFormula(0, 0, u"10");
    EXPECT_EQ(CellText(0, 0), u"10");
    EXPECT_EQ(CellText(2, 0), u"12") << "the sum followed the changed number";
    SetFormula(1, 0, u"=A1*3");
    EXPECT_EQ(CellText(1, 0), u"30");
    EXPECT_EQ(CellText(2, 0), u"40") << "a formula's new result reaches the sum too";
    // Every change flag was cleared by the write-back.
    for (WORD r = 0; r < 3; ++r)
        EXPECT_EQ(RecordFlags(r, 0) & 0x0F00, 0) << "row " << r;
}

TEST_F(TableRecalc, WithoutAutomaticCalculationOnlyTheCellItselfIsRecalculated)
{
    EnterAll();
    g_bTblFormulaFlags = 0;
    SetFormula(0, 0, u"7");
    EXPECT_EQ(CellText(0, 0), u"7");
    EXPECT_EQ(CellText(2, 0), u"3") << "the sum waits for a recalculation";
    // The table's calculate command brings it up to date.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    CQMToken calc(kCmdCalculateTable);
    Run(kCmdCalculateTable, &calc);
    EXPECT_EQ(CellText(2, 0), u"9");
    EXPECT_EQ(CellText(2, 1), u"!ERR");
    // Switched on again, the next change recalculates the whole table.
    g_bTblFormulaFlags = kTblCalcAutomatic;
    SetFormula(1, 0, u"1");
    EXPECT_EQ(CellText(2, 0), u"8");
}

TEST_F(TableRecalc, CalculatingASelectionCalculatesItsCellsAlone)
{
    EnterAll();
    g_bTblFormulaFlags = 0;
    SetFormula(0, 0, u"7");
    SetFormula(1, 1, u"A1");
    ASSERT_EQ(CellText(1, 1), u"7");
    ASSERT_EQ(CellText(2, 1), u"!ERR") << "B3 waits for a recalculation";
    ASSERT_EQ(CellText(2, 0), u"3");
    // B2 to B3 selected: their formulas are calculated, the sum in A3 is not.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    g_fmt.iAnchorRow = 2;
    g_fmt.iAnchorColumn = 1;
    g_eng.doc.wSelection = 0x0100;
    CQMToken calc(kCmdCalculateTable);
    Run(kCmdCalculateTable, &calc);
    g_eng.doc.wSelection = 0;
    EXPECT_EQ(CellText(2, 1), u"8");
    EXPECT_EQ(CellText(2, 0), u"3");
    // Without a selection the whole table.
    Run(kCmdCalculateTable, &calc);
    EXPECT_EQ(CellText(2, 0), u"9");
    EXPECT_EQ(CellText(2, 1), u"8");
}

TEST_F(TableRecalc, ErrorsShowTheirTexts)
{
    EnterAll();
    const std::u16string err = u"ERR";
    const std::u16string passed = u"!ERR";
    EXPECT_EQ(CellText(1, 1), err) << "a division by zero";
    EXPECT_EQ(CellText(2, 1), passed) << "an error taken from a referenced cell";
    EXPECT_EQ(CellText(0, 1), u"x") << "a plain text stays as typed";
    // Mending the cell mends the one that refers to it.
    SetFormula(1, 1, u"=4/2");
    EXPECT_EQ(CellText(1, 1), u"2");
    EXPECT_EQ(CellText(2, 1), u"3");
    // A formula that does not compile is kept and shows the error text, without a notice.
    WORD wNotice = 0;
    while (EngPopNotice(&wNotice, nullptr, 0, FALSE) != 0) {
    }
    SetFormula(1, 1, u"=4+*");
    EXPECT_EQ(CellText(1, 1), err);
    EXPECT_EQ(EngPopNotice(&wNotice, nullptr, 0, FALSE), 0) << "notice " << wNotice;
    EXPECT_TRUE(HasRecord(1, 1)) << "the failed formula is kept";
}

TEST_F(TableRecalc, ANumberCellShowsItsColumnsNumberType)
{
    // Column A shows two fixed decimals (number-type word 0x4202 at bytes 14 and 15 of its code).
    BYTES head = Definition();
    for (int i = 0; i < 2; ++i) {
        BYTES def = ColumnDef(2000);
        if (i == 0) {
            def[14] = 0x02;
            def[15] = 0x42;
        }
        const BYTES c = W(0x2CD4, 0, def);
        head.insert(head.end(), c.begin(), c.end());
    }
    const BYTES e = W(0x2BD4, 3);
    head.insert(head.end(), e.begin(), e.end());
    Begin({Ch("ab"), B(0xCC), head, B(0xC5), Ch("1"), B(0xC6), Ch("1"), B(0xC5), Ch("2"), B(0xC6), Ch("A2*2"),
           B(0xC5), Ch("sum(A1:A2)"), B(0xC6), Ch("B2+1"), B(0xBF), Ch("zz")});
    FormatTo(4);
    g_fmtTbl.packetIds = {};
    EnterAll();
    EXPECT_EQ(CellText(0, 0), u"1.00");
    EXPECT_EQ(CellText(2, 0), u"3.00");
    EXPECT_EQ(CellText(1, 1), u"4") << "column B keeps the general type";
    SetFormula(1, 0, u"2.5");
    EXPECT_EQ(CellText(2, 0), u"3.50");
    EXPECT_EQ(CellText(2, 1), u"6");
}

TEST_F(TableRecalc, TheSumCommandAddsTheRunAboveElseTheRunToTheLeft)
{
    BeginSumTable();
    const struct {
        WORD wRow, wColumn;
        const char16_t* pszShown;
    } rows[] = {
        {2, 0, u"4"},    // the run above: 1 + 3
        {0, 2, u"3"},    // nothing above: the run to the left, 1 + 2
        {2, 1, u"6"},    // 2 + 4
        {1, 2, u"3"},    // a formula's number above counts too: the sum of C1 alone
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "cell " << r.wRow << "," << r.wColumn);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        CQMToken sum(kCmdInsertSum);
        Run(kCmdInsertSum, &sum);
        EXPECT_EQ(CellText(r.wRow, r.wColumn), r.pszShown);
    }
    // The sums follow their numbers.
    SetFormula(0, 0, u"11");
    EXPECT_EQ(CellText(2, 0), u"14");
    EXPECT_EQ(CellText(0, 2), u"13");
    EXPECT_EQ(CellText(1, 2), u"13");
    // A cell with neither a number above nor one to its left gets nothing.
    ASSERT_EQ(TblGotoCell(2, 2), 0);
    EXPECT_TRUE(HasRecord(2, 1));
    Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("x"), B(0xC6), B(0xBF), Ch("zz")});
    FormatTo(4);
    g_fmtTbl.packetIds = {};
    Enter(0, 0);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    CQMToken none(kCmdInsertSum);
    Run(kCmdInsertSum, &none);
    EXPECT_EQ(CellText(0, 1), u"");
    EXPECT_FALSE(HasRecord(0, 1));
}

TEST_F(TableRecalc, TheSumCommandFillsTheSelectionsLastRowOrColumn)
{
    BeginSumTable();
    const auto sumOver = [](WORD wAnchorRow, WORD wAnchorColumn, WORD wRow, WORD wColumn) {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        g_fmt.iAnchorRow = wAnchorRow;
        g_fmt.iAnchorColumn = wAnchorColumn;
        g_eng.doc.wSelection = 0x0100;
        CQMToken sum(kCmdInsertSum);
        Run(kCmdInsertSum, &sum);
        g_eng.doc.wSelection = 0;
    };
    // A1 to C3: the last row's cells under numbers get their columns' sums; C3 has nothing
    // above it.
    sumOver(0, 0, 2, 2);
    EXPECT_EQ(CellText(2, 0), u"4");
    EXPECT_EQ(CellText(2, 1), u"6");
    EXPECT_EQ(CellText(2, 2), u"");
    EXPECT_FALSE(HasRecord(2, 2));
    // A1 to C1, one row: the last column's cell gets the row's sum.
    sumOver(0, 0, 0, 2);
    EXPECT_EQ(CellText(0, 2), u"3");
    // A2 to C3 again over the filled row 3: its cells hold formulas now and are left.
    sumOver(1, 0, 2, 1);
    EXPECT_EQ(CellText(2, 0), u"4");
    SetFormula(1, 0, u"13");
    EXPECT_EQ(CellText(2, 0), u"14") << "the sum still runs from the first selected row, A1";
}

TEST_F(TableRecalc, EmptyResultLeavesTheCellEmpty)
{
    EnterAll();
    // The sum's record says its last calculation was empty and its result changed.
    std::vector<BYTE> rec(kCalcWorkSize);
    ASSERT_NE(CalcReadRecord(Key(2, 0).data(), rec.data()), 0);
    CalcDeleteSubEntries(rec.data(), kCalcHasValue);
    CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kCalcEmptyResult | kCalcResultChanged));
    ASSERT_EQ(CalcWriteRecord(rec.data()), 0);
    const auto first = Key(0, 0);
    const auto last = Key(0xFFFF, 0xFFFF);
    TblWriteBackResults(first.data(), last.data(), kTblWbAnyChange);
    EXPECT_EQ(CellText(2, 0), u"");
    EXPECT_TRUE(HasRecord(2, 0)) << "the formula stays";
    EXPECT_EQ(CellText(0, 0), u"1");
}

TEST_F(TableRecalc, WriteBackDropsRecordsOfCellsThatAreGone)
{
    EnterAll();
    // A record left behind in a column the table no longer has, and one that holds nothing.
    WriteValue(1, 5, 42);
    ASSERT_TRUE(HasRecord(1, 5));
    std::vector<BYTE> rec(kCalcWorkSize);
    CalcInitRecord(rec.data(), Key(0, 1).data());
    ASSERT_EQ(CalcWriteRecord(rec.data()), 0);
    ASSERT_TRUE(HasRecord(0, 1));
    TblRecalcTableEntry(g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], 0, kTblRtWriteBack);
    EXPECT_FALSE(HasRecord(1, 5));
    EXPECT_FALSE(HasRecord(0, 1));
    EXPECT_TRUE(HasRecord(2, 0));
    EXPECT_EQ(CellText(2, 0), u"3") << "the table's own cells keep their results";
    EXPECT_EQ(CellText(1, 1), u"ERR");
}

}  // namespace

namespace {

// A table key flagged for recalculation recalculates its table when that is the table at the
// insertion point and writes the changed results back; another table's id changes nothing.
TEST_F(TableRecalc, AFlaggedTableKeyRecalculatesItsTable)
{
    EnterAll();
    g_bTblFormulaFlags = 0;
    SetFormula(0, 0, u"5");
    ASSERT_EQ(CellText(2, 0), u"3") << "without automatic calculation the sum waits";
    const WORD wTable = g_fmtTbl.packetIds[0];
    CalcRecalcEntry(WORD(wTable + 1));
    EXPECT_EQ(CellText(2, 0), u"3") << "another table's id";
    CalcRecalcEntry(wTable);
    EXPECT_EQ(CellText(2, 0), u"7");
    EXPECT_EQ(TblCurrentTableFlags(), 0x01) << "in a table";
}

// The formula state the mouse's formula-copy drag asks for.
TEST_F(TableRecalc, TheFormulaStateFollowsTheFlagsAndTheCallback)
{
    const struct {
        const char* name;
        BYTE bFlags;
        BOOL fFlags;
    } rows[] = {
        {"none", 0, FALSE},
        {"formula entry", kTblCalcFormulaEntry, TRUE},
        {"automatic", kTblCalcAutomatic, TRUE},
        {"whole document and notices only", kTblCalcWholeDocument | kTblCalcNotifyObjects, FALSE},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_bTblFormulaFlags = r.bFlags;
        EXPECT_EQ(TblFormulaFlags(), r.fFlags);
    }
    const CALCCELLCALLBACK pfnSaved = CalcCellCallback();
    CalcRegisterCellCallback(nullptr);
    EXPECT_FALSE(TblFormulaFeature());
    CalcRegisterCellCallback(TblCellCallback);
    EXPECT_TRUE(TblFormulaFeature());
    CalcRegisterCellCallback(pfnSaved);
}

}  // namespace

namespace {

// The table box of the application bar shows the current cell's value as the cell shows it.
TEST_F(TableRecalc, TheCellValueTextIsTheShownResult)
{
    EnterAll();
    const struct {
        const char* name;
        WORD wRow, wColumn;
        UINT cchRoom;
        BOOL fResult;
        std::u16string text;
    } rows[] = {
        {"a sum", 2, 0, 40, TRUE, u"3"},
        {"an error", 1, 1, 40, TRUE, u"ERR"},
        {"an error passed on", 2, 1, 40, TRUE, u"!ERR"},
        {"cut to its room", 1, 1, 3, TRUE, u"ER"},
        {"a word without a record", 0, 1, 40, FALSE, u""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        WCHAR16 wz[40];
        std::fill(std::begin(wz), std::end(wz), WCHAR16('#'));
        EXPECT_EQ(CalcFormatCellValue(wz, r.cchRoom), r.fResult);
        EXPECT_EQ(std::u16string(wz, wz + std::char_traits<char16_t>::length(reinterpret_cast<char16_t*>(wz))), r.text);
    }
}

}  // namespace

namespace {

// The records of a table whose codes are gone (no code uses its packet any more) are forgotten at
// the next write-back over its range; a table whose packet is still used keeps them.
TEST_F(TableRecalc, TheRecordsOfAVanishedTableAreForgotten)
{
    EnterAll();
    const WORD wTable = g_fmtTbl.packetIds[0];
    ASSERT_TRUE(HasRecord(2, 0));
    const WORD awLow[kKeyWords] = {g_eng.doc.bDocNumber, wTable, 0, 0};
    const WORD awHigh[kKeyWords] = {g_eng.doc.bDocNumber, wTable, 0xFFFF, 0xFFFF};
    const LONG lUses = getPrefixCount(m_pArea, wTable);
    ASSERT_GT(lUses, 0);
    // Outside the table: a table still in use keeps its records.
    ASSERT_EQ(TblGotoCell(0xFFFF, 0), 0);
    ASSERT_FALSE(TblInTable());
    TblRecalcTables(awLow, awHigh, 0, kTblRtWriteBack);
    EXPECT_TRUE(HasRecord(2, 0));
    // Its codes gone, nothing uses the packet: every record goes, with the table's own entry.
    ASSERT_EQ(setPrefixCount(m_pArea, wTable, 0), 0);
    TblRecalcTables(awLow, awHigh, 0, kTblRtWriteBack);
    for (WORD r = 0; r < 3; ++r)
        for (WORD c = 0; c < 2; ++c)
            EXPECT_FALSE(HasRecord(r, c)) << "row " << r << " column " << c;
    const CALCKEY tableKey{WORD(g_eng.doc.bDocNumber | kCalcClassTables), 0, kCalcTableRow, wTable};
    DWORD dwFlags = 0;
    EXPECT_FALSE(CalcSeekKey(tableKey, &dwFlags)) << "the table's entry";
    ASSERT_EQ(setPrefixCount(m_pArea, wTable, lUses), 0);
}

// The formula engine reads a cell's text through the callback: a stream over the cell's own text
// (request 0x02), wherever the insertion point stood; a position beyond the columns gives none.
TEST_F(TableRecalc, TheCallbackOpensAStreamOverACellsText)
{
    EnterAll();
    ASSERT_EQ(TblGotoCell(2, 1), 0);
    const WORD wTable = g_fmtTbl.packetIds[0];
    ASSERT_NE(wTable, 0);
    const struct {
        const char* name;
        WORD wRow, wColumn;
        int nAnswer;
        std::u16string text;
    } rows[] = {
        {"a word", 0, 1, 1, u"x"},
        {"a formula's shown result", 2, 0, 1, u"3"},
        {"beyond the columns", 0, 5, 0, u""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, r.wRow, r.wColumn};
        CELLSTREAM s{};
        EXPECT_EQ(TblCellCallback(awKey, 0, kCalcAskText, &s), r.nAnswer);
        std::u16string got;
        if (r.nAnswer == 1) {
            for (WORD ch = CalcStreamTake(&s); ch != 0 && got.size() < 50; ch = CalcStreamTake(&s))
                got.push_back(char16_t(ch));
            (void)CalcStreamRelease(&s);
        }
        EXPECT_EQ(got, r.text);
    }
}

// A cell with neither a held value nor a formula gets its record from its text when the formula
// engine asks for it (request 0x04): cell A1, whose record is gone, takes the number its text
// shows as its value again.
TEST_F(TableRecalc, TheCallbackBuildsARecordFromACellsText)
{
    EnterAll();
    ASSERT_EQ(TblGotoCell(2, 1), 0);
    const WORD wTable = g_fmtTbl.packetIds[0];
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, 0, 0};
    std::vector<BYTE> rec(kCalcWorkSize);
    ASSERT_NE(CalcReadRecord(awKey, rec.data()), 0);
    CalcDeleteSubEntry(rec.data(), kCalcSubValue);
    ASSERT_EQ(CalcWriteRecord(rec.data()), 0);
    g_tblHeldCell = TBLHELDCELL{};
    EXPECT_EQ(TblCellCallback(awKey, 0, kCalcAskRecord, nullptr), 1);
    ASSERT_NE(CalcReadRecord(awKey, rec.data()), 0);
    const BYTE* pValue = CalcFindSubEntry(rec.data(), kCalcSubValue);
    ASSERT_NE(pValue, nullptr) << "the number of its text is its value";
    double d = 0;
    std::memcpy(&d, pValue + kCalcSubHead, sizeof d);
    EXPECT_EQ(d, 1.0);
}

}  // namespace

namespace {

// A cell pasted over a formula cell replaces its record too: the formula does not come back over
// the pasted number, and the sum over it follows the number.
TEST_F(TableRecalc, APastedCellReplacesTheFormulaOfTheCellItLandsOn)
{
    EnterAll();
    SetFormula(1, 0, u"=A1*3");
    ASSERT_EQ(CellText(2, 0), u"4");
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(TblClipWrite(0, 0, 0, 0, kTblClipToClipboard, kTblClipCell), 0);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    CQMToken retrieve(kCmdTableRetrieve);
    Run(kCmdTableRetrieve, &retrieve);
    EXPECT_EQ(CellText(1, 0), u"1");
    EXPECT_EQ(CellText(2, 0), u"2") << "the sum takes the pasted number";
    SetFormula(0, 0, u"5");
    EXPECT_EQ(CellText(1, 0), u"1") << "no formula of the old cell is left to follow A1";
    EXPECT_EQ(CellText(2, 0), u"6");
    if (g_vwClip.pCurrentClip != nullptr)
        wclose(g_vwClip.pCurrentClip);
    g_vwClip.pCurrentClip = nullptr;
    g_tblClip = TBLCLIPSTATE{};
}

}  // namespace
