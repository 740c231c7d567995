// fmlcmds_test.cpp: the formula commands: a cell set from its own text or from the command's
// formula is calculated and shows its result; the record keeps the formula.
#include "tabletest.h"

#include "buildpaths.h"

#include "core/token.h"
#include "engine/keylevels.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "platform/maker/wres/wres.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/fmltext.h"
#include "tables/editedcell.h"
#include "tables/fmlcmds.h"
#include "tables/fmtcmds.h"
#include "tables/tblinsdel.h"
#include "tables/tblpos.h"
#include "tables/tblstruct.h"

#include <cstring>
#include <string>

namespace {

class TableFormulaCmd : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        WresUseFile((std::string(QM_BINARY_DIR) + "/quillmark.qrs").c_str());
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_tblEditedCell = EDITEDCELL{};
        g_bTblCellTracking = 0;
        g_eng.keyIndex = ENGKEYINDEX{};
        // Row 0: "4", "2+3", "x"; row 1: "sum(A1:B1)", "", "".
        Begin({Ch("ab"), B(0xCC), Head(3), B(0xC5), Ch("4"), B(0xC6), Ch("2+3"), B(0xC6), Ch("x"), B(0xC5),
               Ch("sum(A1:B1)"), B(0xC6), Ch("y"), B(0xC6), Ch("z"), B(0xBF), Ch("zz")});
        FormatTo(4);
        g_fmtTbl.packetIds = {};
    }
    void TearDown() override
    {
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        g_tblEditedCell = EDITEDCELL{};
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        EngKeyIndexFreeLevels();
        WresReset();
        TableTextTest::TearDown();
    }
    static std::u16string CellText(WORD wRow, WORD wColumn)
    {
        EXPECT_EQ(TblGotoCell(wRow, wColumn), 0);
        return TblReadCellText(100);
    }
    // The formula the cell's record holds, as text; empty when none.
    static std::u16string RecordFormula(WORD wRow, WORD wColumn)
    {
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], wRow, wColumn};
        std::vector<BYTE> rec(kCalcWorkSize);
        if (CalcReadRecord(awKey, rec.data()) == 0)
            return {};
        const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula);
        if (p == nullptr)
            return {};
        WCHAR16 wz[80] = {};
        const UINT cb = CalcFormulaToText(p + kCalcSubHead, KeyGetWord(p + 1), wz, 80, wRow, wColumn);
        return std::u16string(wz, wz + cb / 2);
    }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(TableFormulaCmd, TextToFormulaCalculatesTheCellFromItsOwnText)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    CQMToken tok(0x02F0);
    EXPECT_EQ(TableTextToFormula(&tok), 0);
    EXPECT_NE(g_fmtTbl.packetIds[0], 0) << "the table got its packet";
    EXPECT_EQ(CellText(0, 1), u"5") << "the cell shows its result";
    EXPECT_EQ(RecordFormula(0, 1), u"2+3") << "the record keeps the formula";
    EXPECT_EQ(CellText(0, 0), u"4");
    EXPECT_EQ(CellText(0, 2), u"x");
    EXPECT_EQ(g_bTblCellTracking, 0);
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    // A number cell gets its record too and keeps its text; the sum adds both cells of row 1.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TableTextToFormula(&tok), 0);
    EXPECT_EQ(CellText(0, 0), u"4");
    EXPECT_EQ(RecordFormula(0, 0), u"");
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(TableTextToFormula(&tok), 0);
    EXPECT_EQ(CellText(1, 0), u"9");
    // A word is kept as a name reference that does not resolve: the cell shows the error text.
    ASSERT_EQ(TblGotoCell(0, 2), 0);
    EXPECT_EQ(TableTextToFormula(&tok), 0);
    EXPECT_EQ(CellText(0, 2), u"ERR");
    EXPECT_EQ(RecordFormula(0, 2), u"x");
}

TEST_F(TableFormulaCmd, FormulaSetsTheCellFromTheCommandsText)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    CQMToken tok(0x02F0);
    (void)TableTextToFormula(&tok);
    const struct {
        const char16_t* pszFormula;
        const char16_t* pszShown;
    } rows[] = {
        {u"=B1*2", u"10"},
        {u"B1/4", u"1.25"},             // formula-entry mode: no sign needed
        {u"=concat(\"a\",\"b\")", u"ab"},
        {u"=1/0", u"ERR"},              // an error shows its text
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.pszFormula, r.pszFormula + std::char_traits<char16_t>::length(r.pszFormula)));
        ASSERT_EQ(TblGotoCell(1, 1), 0);
        CQMToken f(0x0293);
        f.SetParamCount(1);
        f.SetParamString(0, reinterpret_cast<LPCWSTR16>(r.pszFormula));
        EXPECT_EQ(TableFormula(&f), 0);
        EXPECT_EQ(CellText(1, 1), r.pszShown);
    }
    // Without its parameter the command does nothing.
    ASSERT_EQ(TblGotoCell(1, 2), 0);
    CQMToken none(0x0293);
    EXPECT_EQ(TableFormula(&none), 0);
    EXPECT_EQ(CellText(1, 2), u"z");
    EXPECT_EQ(RecordFormula(1, 2), u"");
}

// Deleting the formulas of cells keeps what they show: the formula goes from the cell's code and
// record, the value stays; the cell shows its result as plain content from then on.
TEST_F(TableFormulaCmd, DeletingFormulasKeepsTheShownResults)
{
    CQMToken tok(0x02F0);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(TableTextToFormula(&tok), 0);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    ASSERT_EQ(TableTextToFormula(&tok), 0);
    ASSERT_EQ(RecordFormula(0, 1), u"2+3");
    ASSERT_EQ(RecordFormula(1, 0), u"SUM(A1:B1)");
    // Only the current cell, B1: A2 keeps its formula.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    CQMToken del(0x036A);
    EXPECT_EQ(TableDeleteCellFormula(&del), 0);
    EXPECT_EQ(RecordFormula(0, 1), u"") << "the record's formula is gone";
    EXPECT_EQ(CellText(0, 1), u"5") << "the result stays";
    EXPECT_EQ(RecordFormula(1, 0), u"SUM(A1:B1)") << "another cell keeps its formula";
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], 0, 1};
    std::vector<BYTE> rec(kCalcWorkSize);
    ASSERT_EQ(CalcReadRecord(awKey, rec.data()), 1);
    EXPECT_NE(CalcRecFlags(rec.data()) & kCalcHasValue, 0) << "the value is kept";
    EXPECT_EQ(CalcRecFlags(rec.data()) & (kCalcHasFormula | kCalcHasError), 0);
}

}  // namespace

namespace {

// A table of three columns and five rows: row r holds r + 1 and 10 (r + 1); the third column is
// empty but for row 1's "x".
class CopyFormula : public TableFormulaCmd {
protected:
    void SetUp() override
    {
        TableFormulaCmd::SetUp();
        Begin({Ch("ab"), B(0xCC), Head(3), B(0xC5), Ch("1"), B(0xC6), Ch("10"), B(0xC6), B(0xC5), Ch("2"), B(0xC6),
               Ch("20"), B(0xC6), Ch("x"), B(0xC5), Ch("3"), B(0xC6), Ch("30"), B(0xC6), B(0xC5), Ch("4"), B(0xC6),
               Ch("40"), B(0xC6), B(0xC5), Ch("5"), B(0xC6), Ch("50"), B(0xC6), B(0xBF), Ch("zz")});
        FormatTo(4);
        g_fmtTbl.packetIds = {};
        CQMToken text(0x02F0);
        for (WORD r = 0; r < 5; ++r)
            for (WORD c = 0; c < 2; ++c) {
                ASSERT_EQ(TblGotoCell(r, c), 0);
                (void)TableTextToFormula(&text);
            }
        SetFormula(1, 2, u"=A2+B2");
    }
    static void SetFormula(WORD wRow, WORD wColumn, const char16_t* psz)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        CQMToken f(0x0293);
        f.SetParamCount(1);
        f.SetParamString(0, reinterpret_cast<LPCWSTR16>(psz));
        (void)TableFormula(&f);
    }
    static void Copy(WORD wRow, WORD wColumn, LONG lDirection, LONG lWhere)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        CQMToken tok(0x0322);
        tok.SetParamCount(2);
        tok.SetParamInteger(0, lDirection);
        tok.SetParamInteger(1, lWhere);
        EXPECT_EQ(TableCopyFormula(&tok), 0);
    }
    // Copies the current cell's formula to the cell of the address (direction 4).
    static void CopyTo(const char16_t* pszAddress)
    {
        CQMToken tok(0x0322);
        tok.SetParamCount(2);
        tok.SetParamInteger(0, 4);
        tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(pszAddress));
        EXPECT_EQ(TableCopyFormula(&tok), 0);
    }
};

TEST_F(CopyFormula, DownReBasesTheReferencesForEachRow)
{
    ASSERT_EQ(CellText(1, 2), u"22");
    Copy(1, 2, /*down*/ 0, 3);
    const struct {
        WORD wRow;
        const char16_t* formula;
        const char16_t* shown;
    } rows[] = {
        {0, u"", u""},
        {1, u"A2+B2", u"22"},
        {2, u"A3+B3", u"33"},
        {3, u"A4+B4", u"44"},
        {4, u"A5+B5", u"55"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.wRow);
        EXPECT_EQ(RecordFormula(r.wRow, 2), r.formula);
        EXPECT_EQ(CellText(r.wRow, 2), r.shown);
    }
    // The copies follow their own rows' numbers.
    SetFormula(3, 0, u"100");
    EXPECT_EQ(CellText(3, 2), u"140");
    EXPECT_EQ(CellText(2, 2), u"33");
}

TEST_F(CopyFormula, ARunEndsAtTheTablesEdges)
{
    Copy(1, 2, /*up*/ 1, 5);
    EXPECT_EQ(RecordFormula(0, 2), u"A1+B1");
    EXPECT_EQ(CellText(0, 2), u"11") << "one row above, then the top ends the run";
    Copy(1, 2, /*right*/ 3, 2);
    EXPECT_EQ(CellText(1, 2), u"22") << "no column to the right: nothing changes";
    Copy(1, 2, /*left*/ 2, 1);
    // B2 gets the copy re-based one column left: its first reference falls off the table, so
    // the copy is kept uncompiled and shows the error text.
    EXPECT_EQ(RecordFormula(1, 1), u"?2+A2");
    EXPECT_EQ(CellText(1, 1), u"ERR");
}

TEST_F(CopyFormula, ToACellAndFromACellWithoutAFormula)
{
    ASSERT_EQ(TblGotoCell(4, 2), 0);
    Copy(0, 0, /*down*/ 0, 2);
    EXPECT_EQ(RecordFormula(1, 0), u"") << "a number is no formula to copy";
    EXPECT_EQ(CellText(1, 0), u"2");
    ASSERT_EQ(TblGotoCell(1, 2), 0);
    CopyTo(u"C5");
    EXPECT_EQ(RecordFormula(4, 2), u"A5+B5");
    EXPECT_EQ(CellText(4, 2), u"55");
    EXPECT_EQ(CellText(3, 2), u"") << "only the cell named";
}

TEST_F(CopyFormula, ALockedTargetIsCountedButKeepsItsContent)
{
    // C4 (row 3, column 2) is locked; C3 and C5 are not.
    ASSERT_EQ(TblGotoCell(3, 2), 0);
    CQMToken lock(0x02B9);
    lock.SetParamCount(1);
    lock.SetParamInteger(0, 1);
    ASSERT_EQ(TableCellLock(&lock), 0);
    TblCloseEditGroup(0x200);
    ASSERT_TRUE(TblIsCellLocked());
    ASSERT_EQ((g_fmtTbl.tableFlags & kTblOptLocksOff), 0) << "the table's cell locks are enabled";
    auto notices = [] {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.push_back(w);
        return v;
    };
    (void)notices();
    // Down three from C2: C3 and C5 get the copy, C4 is counted and left; one notice.
    Copy(1, 2, /*down*/ 0, 3);
    EXPECT_EQ(RecordFormula(2, 2), u"A3+B3");
    EXPECT_EQ(RecordFormula(3, 2), u"");
    EXPECT_EQ(CellText(3, 2), u"");
    EXPECT_EQ(RecordFormula(4, 2), u"A5+B5") << "the locked cell counts: the run reaches row 5";
    EXPECT_EQ(CellText(4, 2), u"55");
    EXPECT_EQ(notices(), std::vector<WORD>{kTblNoticeLockedCell});
    // Named as the target, the locked cell is left too.
    ASSERT_EQ(TblGotoCell(1, 2), 0);
    CopyTo(u"C4");
    EXPECT_EQ(RecordFormula(3, 2), u"");
    EXPECT_EQ(notices(), std::vector<WORD>{kTblNoticeLockedCell});
    // With the table's locks disabled the cell takes the copy.
    g_fmtTbl.tableFlags |= kTblOptLocksOff;
    Copy(1, 2, /*down*/ 0, 2);
    EXPECT_EQ(RecordFormula(3, 2), u"A4+B4");
    EXPECT_EQ(CellText(3, 2), u"44");
    EXPECT_TRUE(notices().empty());
}

}  // namespace
