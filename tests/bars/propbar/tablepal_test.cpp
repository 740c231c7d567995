// tablepal_test.cpp: the property bar's table line and fill palettes over a real table: a cell
// chosen gives the selected cells that side's line or that fill, and the palette opens on the
// selection's own line or fill.
#include "../../tables/tablelinestest.h"

#include "palfixture.h"

#include "bars/propbar/palchoice.h"
#include "bars/propbar/tablepal.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "dialogs/23/tbllinefill.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "graphics/stylelists.h"
#include "support/linestylepackets.h"
#include "support/seamcalls.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tbllayout.h"
#include "tables/tbllines.h"

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(TablePaletteGrid, TheLinePalettesCellsRunDownTheirColumns)
{
    EXPECT_EQ(GfxPaletteGridTranspose(5), 9);
    EXPECT_EQ(GfxPaletteGridTranspose(31), 31);
    EXPECT_EQ(GfxPaletteGridTranspose(32), -1);
    EXPECT_EQ(GfxPaletteGridTranspose(-1), -1);
    EXPECT_EQ(BarLineGridEntry(1), 4) << "the second cell of the top row is the fifth style";
    EXPECT_EQ(BarLineGridEntry(8), 1) << "the first cell of the second row the second style";
    EXPECT_EQ(BarLineGridEntry(32), -1);
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(GfxPaletteGridTranspose(BarLineGridEntry(c)), c) << "cell " << c;
}

class TableStylePaletteTest : public TableLinesTest {
protected:
    void SetUp() override
    {
        TableLinesTest::SetUp();
        // "ab", a hard return, 2 x 2 cells "a" to "d", then "z"; the insertion point in (0, 0).
        Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("a"), B(0xC6), Ch("b"), B(0xC5), Ch("c"), B(0xC6), Ch("d"),
               B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // One event of the palette, as the main frame hands it on.
    static void Event(const CRecordingPalette& palette, WORD wCommand, UINT uEvent, LONG lValue)
    {
        PALETTENOTIFY n;
        n.hdr.hwndFrom = palette.Wnd();
        n.hdr.idFrom = wCommand;
        n.hdr.code = uEvent;
        n.lValue = lValue;
        (void)BarPaletteEvent(&n);
    }
    // The cell the palette's opening highlights.
    static LPARAM OpenedOn(CRecordingPalette& palette, WORD wCommand)
    {
        palette.msgs.clear();
        Event(palette, wCommand, kPalEvOpening, 0);
        const PALMSG* p = palette.Last(kPalMsgHighlight);
        return p != nullptr ? p->lParam : -99;
    }
    // The built-in style number of cell (iRow, iColumn)'s left line and of its fill.
    static LONG LeftLine(WORD iRow, WORD iColumn)
    {
        EXPECT_EQ(TblGotoCell(iRow, iColumn), 0);
        TBLCELL c{};
        EXPECT_TRUE(TblReadCellRecord(&c));
        return DlgTlfLineNumber(c.ids[1]);
    }
    static LONG Fill(WORD iRow, WORD iColumn)
    {
        EXPECT_EQ(TblGotoCell(iRow, iColumn), 0);
        TBLCELL c{};
        EXPECT_TRUE(TblReadCellRecord(&c));
        return DlgTlfFillNumber(c.ids[4]);
    }
};

// The left-line palette: line style 1 is the list's third entry, shown in the first column's
// third row (cell 16). Choosing it gives the current cell that left line; the palette then opens
// on it.
TEST_F(TableStylePaletteTest, ALineChoiceSetsThatSideAndThePaletteOpensOnIt)
{
    CRecordingPalette palette(kCmdPowerTableChangeLeftLine);
    EXPECT_EQ(OpenedOn(palette, kCmdPowerTableChangeLeftLine), 0) << "a cell that follows the table: no line";
    const int nCell = GfxPaletteGridTranspose(2);
    ASSERT_EQ(nCell, 16);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    Event(palette, kCmdPowerTableChangeLeftLine, kPalEvChoose, nCell);
    EXPECT_EQ(LeftLine(0, 0), 1) << "the chosen line style";
    EXPECT_EQ(LeftLine(1, 1), kTlfStyleNone) << "another cell keeps its own";
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(OpenedOn(palette, kCmdPowerTableChangeLeftLine), nCell);
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    EXPECT_EQ(OpenedOn(palette, kCmdPowerTableChangeLeftLine), 0) << "the other cell's own";
}

// Each line palette sends its side, the default line palette the table's default line, the
// fill palettes the fill style; a cell past the built-in styles sends nothing.
TEST_F(TableStylePaletteTest, EachPaletteSendsItsSideOrTheTablesSetting)
{
    struct ROW {
        WORD wCommand;
        LONG nCell;
        std::vector<WORD> sent;
        std::vector<LONG> values;     // of the first command
    } rows[] = {
        {kCmdPowerTableChangeRightLine, 16, {kCmdTableCellLine, kCmdTableFormat}, {3, 1}},
        {kCmdPowerTableChangeTopLine, 1, {kCmdTableCellLine, kCmdTableFormat}, {1, 3}},
        {kCmdPowerTableChangeBottomLine, 0, {kCmdTableCellLine, kCmdTableFormat}, {4, 127}},
        {kCmdPowerTableChangeInsideLine, 8, {kCmdTableCellLine, kCmdTableFormat}, {2, 0}},
        {kCmdPowerTableChangeOutsideLine, 9, {kCmdTableCellLine, kCmdTableFormat}, {5, 4}},
        {kCmdPowerTableChangeDefaultLines, 16, {kCmdTableDefaultLine, kCmdTableFormat}, {1}},
        {kCmdPowerTableChangeLeftLine, 31, {}, {}},
        {kCmdPowerTableChangeCellFill, 3, {kCmdTableCellFillStyle, kCmdTableFormat}, {1}},
        {kCmdPowerTableChangeFill, 0, {kCmdTableBorderEditBegin, kCmdTableFill, kCmdTableBorderEditEnd}, {}},
        {kCmdPowerTableChangeBorder, 2, {kCmdTableBorderEditBegin, kCmdTableBorder, kCmdTableBorderEditEnd}, {}},
        {kCmdPowerTableChangeBorder, 1, {}, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wCommand);
        SCOPED_TRACE(r.nCell);
        CRecordingPalette palette(r.wCommand);
        CTokenRecorder rec({kCmdTableCellLine, kCmdTableDefaultLine, kCmdTableFormat, kCmdTableCellFillStyle,
                            kCmdTableBorderEditBegin, kCmdTableFill, kCmdTableBorder, kCmdTableBorderEditEnd});
        Event(palette, r.wCommand, kPalEvChoose, r.nCell);
        EXPECT_EQ(CTokenRecorder::Numbers(), r.sent);
        if (!r.values.empty() && !CTokenRecorder::Sent().empty())
            EXPECT_EQ(CTokenRecorder::Sent()[0].values, r.values);
        for (const SENTTOKEN& t : CTokenRecorder::Sent())
            EXPECT_EQ(t.dwOrigin, DWORD(kTokOriginUser)) << "as the user's";
    }
}

// The cell fill palette: fill style 1 is the fill list's fourth entry (cell 3); the whole table
// selected takes it as the table's fill inside a table border edit.
TEST_F(TableStylePaletteTest, AFillChoiceFillsTheCellAndThePaletteOpensOnIt)
{
    CRecordingPalette palette(kCmdPowerTableChangeCellFill);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    Event(palette, kCmdPowerTableChangeCellFill, kPalEvChoose, 3);
    EXPECT_EQ(Fill(1, 0), 1);
    EXPECT_EQ(Fill(0, 0), kTlfStyleNone) << "another cell keeps none";
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(OpenedOn(palette, kCmdPowerTableChangeCellFill), 3);

    // The whole table.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    g_fmt.iAnchorRow = 0;
    g_fmt.iAnchorColumn = 0;
    g_eng.doc.wSelection = 0x0100;
    ASSERT_TRUE(TblWholeTableSelected());
    CTokenRecorder rec({kCmdTableBorderEditBegin, kCmdTableFill, kCmdTableBorderEditEnd, kCmdTableCellFillStyle});
    Event(palette, kCmdPowerTableChangeCellFill, kPalEvChoose, 3);
    ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdTableBorderEditBegin, kCmdTableFill, kCmdTableBorderEditEnd}));
    EXPECT_EQ(CTokenRecorder::Sent()[1].values, std::vector<LONG>{1});
    EXPECT_EQ(CTokenRecorder::Sent()[2].values, std::vector<LONG>{1}) << "the edit is kept";
    g_eng.doc.wSelection = 0;
}

// The more-button opens the lines and fill sheet as a box-dialog command.
TEST_F(TableStylePaletteTest, TheMoreButtonOpensTheLinesAndFillSheet)
{
    for (WORD wCommand : {kCmdPowerTableChangeLeftLine, kCmdPowerTableChangeCellFill, kCmdPowerTableChangeDefaultLines,
                          kCmdPowerTableChangeBorder}) {
        SCOPED_TRACE(wCommand);
        CRecordingPalette palette(wCommand);
        EngSeamCallsClear();
        Event(palette, wCommand, kPalEvMore, 0);
        std::vector<LONG> sent;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == "GfxSendTokenRecordResult")
                sent.push_back(c.lValue);
        EXPECT_EQ(sent, std::vector<LONG>{kCmdTableLineFillDlg});
    }
}

}  // namespace
