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

}  // namespace
