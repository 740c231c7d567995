// tableskew_test.cpp: a table slanted by the skew commands as a macro or the user sends them: the
// definition code carries the angles, flags and skewed-row height, every cell keeps its text, and
// the table's layout record holds the skew.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "core/token.h"

#include "engine/codeat.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "format/handlers/handlercode.h"
#include "format/markgoto.h"
#include "tables/editedcell.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "tables/tblskew.h"
#include "tables/tblstruct.h"
#include "tables/tblstyles.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The definition's fill and skew block: alternation (5 bytes), change byte, row angle, column
// angle, skew flags, skewed-row height.
struct SKEWBLOCK {
    BYTE bChanges;
    SHORT nRowAngle, nColumnAngle;
    BYTE bFlags;
    WORD wHeight;
};

double Tan(double dDegrees)
{
    return std::tan(dDegrees * std::numbers::pi / 180.0);
}

class TableSkewing : public EndToEnd {
protected:
    void TearDown() override
    {
        TblDropEditedCell();
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        EndToEnd::TearDown();
    }
    // A table of the given size after a line of text, each cell holding its address ("a1",
    // "b1", ...); the insertion point ends in the last cell.
    void CreateTable(LONG nColumns, LONG nRows)
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {nColumns, nRows}), 0);
        ASSERT_TRUE(TblInTable());
        m_hTable = EngMarkHere();
        m_cColumns = WORD(nColumns);
        m_cRows = WORD(nRows);
        for (WORD r = 0; r < m_cRows; ++r) {
            for (WORD c = 0; c < m_cColumns; ++c) {
                if (r != 0 || c != 0)
                    Key("TabKey");
                ASSERT_EQ(Typed(Address(r, c).c_str()), 0);
            }
        }
    }
    static std::string Address(WORD wRow, WORD wColumn) { return std::string(1, char('a' + wColumn)) + std::to_string(wRow + 1); }
    static std::u16string Address16(WORD wRow, WORD wColumn)
    {
        const std::string s = Address(wRow, wColumn);
        return std::u16string(s.begin(), s.end());
    }
    // The text of cell (row, column), "<no cell>" when no cell starts there.
    std::u16string CellText(WORD wRow, WORD wColumn)
    {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        std::u16string text = u"<no cell>";
        if (TblInTable() && TblGotoCell(wRow, wColumn) == 0 && TblInTable() && TblCurrentRow() == wRow &&
            TblCurrentColumn() == wColumn)
            text = TblReadCellText(100);
        EngMarkReturn(hHere);
        return text;
    }
    // Every cell of the table made is there with its own text.
    void ExpectEveryCell()
    {
        for (WORD r = 0; r < m_cRows; ++r) {
            for (WORD c = 0; c < m_cColumns; ++c)
                EXPECT_EQ(CellText(r, c), Address16(r, c)) << "cell " << Address(r, c);
        }
    }
    // The definition code's fill and skew block as it stands in the text.
    SKEWBLOCK Definition()
    {
        SKEWBLOCK b{0xEE, -1, -1, 0xEE, 0xEEEE};
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        const BYTE hIn = EngMarkHere();
        VARCODEVIEW v{};
        if (TblStepBackRawTo(kTblDefinitionCode) && EngVarCodeAtCursor(&v) && v.cbData >= kTblDefTrailer) {
            const BYTE* t = v.pData + v.cbData - kTblDefTrailer;
            b = {t[5], SHORT(t[6] | t[7] << 8), SHORT(t[8] | t[9] << 8), t[10], WORD(t[11] | t[12] << 8)};
        }
        EngMarkSeekFree(hIn);
        EngMarkReturn(hHere);
        return b;
    }
    // The size of the definition code's saved area (what a step back over it restores).
    UINT SavedSize()
    {
        UINT cb = 0xFFFF;
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        const BYTE hIn = EngMarkHere();
        FMTHCODE c{};
        if (TblStepBackRawTo(kTblDefinitionCode) && FmtHandlerCode(&c))
            cb = c.cbSaved;
        EngMarkSeekFree(hIn);
        EngMarkReturn(hHere);
        return cb;
    }
    // The first row's item 0x80 (flags, height); {0, 0} without one.
    std::pair<BYTE, WORD> FirstRowItem()
    {
        std::pair<BYTE, WORD> item{0, 0};
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        if (TblGotoCell(0, 0) == 0 && TblInTable()) {
            FmtGotoCellStart();
            FMTCODEATTRS a{};
            if (FmtReadCodeAttrs(&a)) {
                if (const FMTCODEITEM* p = FmtFindCodeAttr(a, kTblItemRow); p != nullptr && p->bytes.size() >= 5)
                    item = {p->bytes[1], WORD(p->bytes[2] | p->bytes[3] << 8)};
            }
        }
        EngMarkReturn(hHere);
        return item;
    }
    // The table's layout record as the formatter holds it back in the table after the command.
    TBLLAYOUT Layout()
    {
        EngMarkGoto(m_hTable);
        EXPECT_TRUE(TblInTable());
        return g_tblLayout;
    }
    static void Key(const char* pszName) { ASSERT_EQ(Command(pszName), 0) << pszName; }
    BYTE m_hTable = 0;
    WORD m_cColumns = 0, m_cRows = 0;
};

TEST_F(TableSkewing, TheRowSkewFixesTheFirstRowAndEveryCellStays)
{
    CreateTable(3, 3);
    const UINT cbSaved = SavedSize();
    ASSERT_NE(cbSaved, 0u);
    ASSERT_NE(cbSaved, 0xFFFFu);
    const struct {
        const char* name;
        std::vector<LONG> params;
        SHORT nStored;
        WORD wHeight;       // 0: the line's height, whatever it is
    } rows[] = {
        {"30 degrees", {30}, 30, 0},
        {"-70 kept", {-70}, -70, 0},
        {"70 kept", {70}, 70, 0},
        {"30 degrees, 800 units high", {30, 800}, 30, 800},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CQMToken tok(kCmdTableSkewRow);
        ASSERT_NE(tok.SetParamCount(UINT(r.params.size())), 0);
        for (UINT i = 0; i < r.params.size(); ++i)
            (void)tok.SetParamInteger(i, r.params[i]);
        ASSERT_EQ(tok.Send(), 0);
        EXPECT_TRUE(TblInTable()) << "the insertion point stays in the table";
        const SKEWBLOCK b = Definition();
        EXPECT_EQ(b.nRowAngle, r.nStored);
        EXPECT_EQ(b.bChanges & kTblChangedSkew, kTblChangedSkew);
        const auto [bFlags, wHeight] = FirstRowItem();
        EXPECT_EQ(bFlags & (kTblRowFixedHeight | kTblRowMaySpan | kTblRowHeightKind2), kTblRowFixedHeight);
        EXPECT_NE(wHeight, 0);
        EXPECT_EQ(b.wHeight, wHeight) << "the definition keeps the skewed row's height";
        if (r.wHeight != 0) {
            EXPECT_EQ(wHeight, r.wHeight);
        }
        ExpectEveryCell();
        EXPECT_EQ(SavedSize(), cbSaved) << "the rewritten definition keeps what a step back restores";
        const TBLLAYOUT layout = Layout();
        EXPECT_EQ(SHORT(layout.skewAngles[0]), r.nStored);
        EXPECT_DOUBLE_EQ(layout.tanFirst, Tan(90.0 - r.nStored));
    }
    // An angle beyond 70 is refused by the command's check and changes nothing; the handler
    // itself keeps no such angle.
    EXPECT_NE(Command("TableSkewRow", {80}), 0);
    EXPECT_EQ(Definition().nRowAngle, 30);
    CQMToken tok(kCmdTableSkewRow);
    ASSERT_NE(tok.SetParamCount(1), 0);
    (void)tok.SetParamInteger(0, 80);
    ASSERT_EQ(TableSkew(&tok), 0);
    EXPECT_EQ(Definition().nRowAngle, 0);
    EXPECT_EQ(Layout().tanFirst, 1.0);
    ExpectEveryCell();
}

TEST_F(TableSkewing, TheRowSkewEndsTheJoinsOfTheFirstRowWithTheSecond)
{
    CreateTable(2, 3);
    // Cell a1 reaches down over a2 and a3: a2 and a3 are positions covered from above.
    EngMarkGoto(m_hTable);
    for (WORD wRow : {WORD(1), WORD(2)}) {
        ASSERT_EQ(TblGotoCell(wRow, 0), 0);
        FmtGotoCellStart();
        (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, 0x81, 1, 0, nullptr);
    }
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    FmtGotoCellStart();
    (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, 1, 3, 0, nullptr);
    EngMarkGoto(m_hTable);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    ASSERT_NE(g_fmt.tblCellSpan & kFmtSpanFlag, 0) << "the fixture's a2 is covered";

    ASSERT_EQ(Command("TableSkewRow", {45}), 0);
    EngMarkGoto(m_hTable);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(g_fmt.tblRowSpan, 1) << "a1 is a row of its own";
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(g_fmt.tblCellSpan, 1) << "a2 is a cell again";
    EXPECT_EQ(g_fmt.tblRowSpan, 2) << "and still joined with a3";
    ASSERT_EQ(TblGotoCell(2, 0), 0);
    EXPECT_NE(g_fmt.tblCellSpan & kFmtSpanFlag, 0);
    EXPECT_EQ(CellText(0, 0), u"a1");
    EXPECT_EQ(CellText(0, 1), u"b1");
    EXPECT_EQ(CellText(1, 1), u"b2");
}

TEST_F(TableSkewing, TheColumnSkewNamesTheColumnThatLeans)
{
    const struct {
        const char* name;
        LONG lWhich;
        BYTE bLastFlag;
    } rows[] = {{"the last column", 2, kTblSkewLastColumn}, {"the first column", 1, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CreateTable(3, 2);
        // b1 joined with c1 for the last column, a2 with b2 for the first.
        ASSERT_EQ(Command("TableSkewColumn", {r.lWhich, 20}), 0);
        const SKEWBLOCK b = Definition();
        EXPECT_EQ(b.nColumnAngle, 20);
        EXPECT_EQ(b.bFlags & kTblSkewLastColumn, r.bLastFlag);
        EXPECT_EQ(b.bChanges & kTblChangedSkew, kTblChangedSkew);
        ExpectEveryCell();
        const TBLLAYOUT layout = Layout();
        EXPECT_EQ(SHORT(layout.skewAngles[1]), 20);
        EXPECT_DOUBLE_EQ(layout.tanSecond, Tan(20));
        Key("PosDocBottom");
        ASSERT_EQ(Typed("|"), 0);
    }
}

TEST_F(TableSkewing, JoinedCornersGiveTheFirstRowTheHeightOfTheSkewedColumn)
{
    CreateTable(3, 2);
    EngMarkGoto(m_hTable);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Command("TableColumnWidth", {1440}), 0);
    ASSERT_EQ(Command("TableSkewColumn", {1, -45}), 0);
    ASSERT_EQ(g_fmtTbl.columnDefs[0].width, 1440) << "the fixture's first column";
    ASSERT_EQ(Command("TableSkewRow", {30}), 0);
    ASSERT_EQ(Command("TableSkewJoinCorners", {1}), 0);
    const SKEWBLOCK b = Definition();
    EXPECT_EQ(b.nRowAngle, 30);
    EXPECT_EQ(b.nColumnAngle, -45);
    EXPECT_EQ(b.bFlags & kTblSkewJoinedCorners, kTblSkewJoinedCorners);
    EXPECT_EQ(b.wHeight, 1440);
    ExpectEveryCell();
    // With the corners joined first, the row skew takes its height from the column at once.
    ASSERT_EQ(Command("TableSkewRow", {40}), 0);
    EXPECT_EQ(FirstRowItem().second, 1440);
    EXPECT_EQ(Definition().wHeight, 1440);
}

TEST_F(TableSkewing, TheFlagCommandsAreWrittenWithTheDefinition)
{
    CreateTable(2, 2);
    ASSERT_EQ(Command("TableSkewRow", {30}), 0);
    const struct {
        const char* name;
        const char* command;
        std::vector<LONG> params;
        BYTE bFlags;        // every skew flag after the command
    } rows[] = {
        {"row text", "TableSkewRowText", {1}, kTblSkewRowText},
        {"column text", "TableSkewColumnText", {1}, kTblSkewRowText | kTblSkewColumnText},
        {"first column square", "TableSquareSkewedRow", {1, 1}, kTblSkewRowText | kTblSkewColumnText | kTblSkewSquareFirst},
        {"last column square", "TableSquareSkewedRow", {2, 1},
         kTblSkewRowText | kTblSkewColumnText | kTblSkewSquareFirst | kTblSkewSquareLast},
        {"row text off", "TableSkewRowText", {0}, kTblSkewColumnText | kTblSkewSquareFirst | kTblSkewSquareLast},
        {"first column no longer square", "TableSquareSkewedRow", {1, 0}, kTblSkewColumnText | kTblSkewSquareLast},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CQMToken tok(TestCommandNumber(r.command));
        ASSERT_NE(tok.SetParamCount(UINT(r.params.size())), 0);
        for (UINT i = 0; i < r.params.size(); ++i)
            (void)tok.SetParamInteger(i, r.params[i]);
        ASSERT_EQ(tok.Send(), 0);
        // Another kind of command writes the pending definition.
        Key("PosDocBottom");
        const SKEWBLOCK b = Definition();
        EXPECT_EQ(b.bFlags, r.bFlags);
        EXPECT_EQ(b.nRowAngle, 30);
        EXPECT_EQ(Layout().skewFlags, r.bFlags);
        EngMarkGoto(m_hTable);
    }
    ExpectEveryCell();
}

// A style with a skew: the table takes the style's skew without making it its own, until a skew
// command is given; then the skew shown is the table's, written in its definition.
TEST_F(TableSkewing, AStylesSkewAppliesUntilASkewCommandIsGiven)
{
    CreateTable(2, 2);
    CQMToken create(TestCommandNumber("TableStyleCreate"));
    ASSERT_NE(create.SetParamCount(1), 0u);
    ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Leaning")), 0);
    ASSERT_EQ(create.Send(), 0);
    ASSERT_NE(g_tblStyleEdits.pCurrent, nullptr);
    TBLSTYLE* pStyle = g_tblStyleEdits.pCurrent->pStyle;
    ASSERT_NE(pStyle, nullptr);
    pStyle->flagsA |= kTblStyleASkew;
    pStyle->skewRow = 30;
    pStyle->skewColumn = -20;
    pStyle->skewFlags = kTblSkewRowText;
    ASSERT_EQ(Command("TableStyleEnd", {1}), 0);

    CQMToken apply(TestCommandNumber("TableApplyStyle"));
    ASSERT_NE(apply.SetParamCount(1), 0u);
    ASSERT_NE(apply.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Leaning")), 0);
    ASSERT_EQ(apply.Send(), 0);
    Key("PosDocBottom");
    EngMarkGoto(m_hTable);
    EXPECT_EQ(SHORT(g_tblLayout.skewAngles[0]), 30);
    EXPECT_EQ(SHORT(g_tblLayout.skewAngles[1]), -20);
    SKEWBLOCK b = Definition();
    EXPECT_EQ(b.nRowAngle, 0) << "the style's skew is not the table's own";
    EXPECT_EQ(b.bChanges & kTblChangedSkew, 0);

    ASSERT_EQ(Command("TableSkewColumnText", {1}), 0);
    Key("PosDocBottom");
    b = Definition();
    EXPECT_EQ(b.nRowAngle, 30) << "the skew shown is now the table's";
    EXPECT_EQ(b.nColumnAngle, -20);
    EXPECT_EQ(b.bFlags, kTblSkewRowText | kTblSkewColumnText);
    EXPECT_EQ(b.bChanges & kTblChangedSkew, kTblChangedSkew);
    ExpectEveryCell();
}

}  // namespace
