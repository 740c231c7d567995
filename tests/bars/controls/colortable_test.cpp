// The property bar's table fill buttons over a real table: the face shows the fill colour the
// selected cells share (black and white when they differ or have none), and a pick gives the
// selected cells' fill the colour, keeping its shading.
#include "../../tables/tablelinestest.h"

#include "bars/controls/colorbtn.h"
#include "bars/controls/glb.h"
#include "colorface.h"
#include "boxes/styles/tableborderedit.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "format/handlers/codeattrs.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "support/linestylepackets.h"
#include "support/seamcalls.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tbllines.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {


class ColorButtonTableTest : public TableLinesTest {
protected:
    void SetUp() override
    {
        TableLinesTest::SetUp();
        m_hFace = MakeColorFaceWindow();
        ASSERT_NE(m_hFace, nullptr);
        // "ab", a hard return, 2 x 2 cells "a" to "d", then "z"; the insertion point in (0, 0).
        Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("a"), B(0xC6), Ch("b"), B(0xC5), Ch("c"), B(0xC6), Ch("d"),
               B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    void TearDown() override
    {
        DestroyWindow(m_hFace);
        TableLinesTest::TearDown();
    }
    // Cells (iRow, 0) to (iRow, iLastCol), or (0, 0) to (1, 1) with iRow -1; the insertion point
    // in the last.
    static void Select(int iRow, int iLastCol)
    {
        const WORD wRow = iRow < 0 ? 1 : WORD(iRow);
        ASSERT_EQ(TblGotoCell(wRow, WORD(iLastCol)), 0);
        g_fmt.iAnchorRow = iRow < 0 ? 0 : iRow;
        g_fmt.iAnchorColumn = 0;
        g_eng.doc.wSelection = 0x0100;
    }
    // A colour command of ten cells: the colours' bytes as enumeration cells, -1 an absent cell.
    static void Send(WORD wCommand, std::initializer_list<LONG> cells)
    {
        CQMToken tok(wCommand);
        ASSERT_EQ(tok.SetParamCount(10), 1);
        UINT i = 0;
        for (LONG l : cells) {
            if (l >= 0)
                (void)tok.SetParamEnum(i, BYTE(l));
            ++i;
        }
        (void)tok.Send();
    }
    COLORREF Face(WORD wCommand) const
    {
        BARCTLINFO info;
        info.wCommand = wCommand;
        info.hWnd = m_hFace;
        ColorFaceShown() = 0x123456;
        EXPECT_EQ(BarRefreshColorButton(nullptr, 0, &info), kCmdTableLineFillDlg);
        return ColorFaceShown();
    }
    // The cell's fill colours item: fore red, green, blue, shade, then the back's.
    static std::vector<BYTE> FillItem(int iRow, int iColumn)
    {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        FMTCODEATTRS a{};
        EXPECT_TRUE(FmtReadCodeAttrs(&a));
        const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x86);
        return p != nullptr ? std::vector<BYTE>(p->bytes.begin() + 1, p->bytes.end() - 1) : std::vector<BYTE>{};
    }
    // Every cell gets fill style 3 with fore (1, 2, 3) at 50 and back (4, 5, 6) at 60; cell
    // (1, 1) then a fore of its own, (9, 0, 0) at 100.
    void FillCells()
    {
        Select(-1, 1);
        CQMToken style(kCmdTableCellFillStyle);
        ASSERT_EQ(style.SetParamCount(1), 1);
        (void)style.SetParamInteger(0, 3);
        (void)style.Send();
        Send(kCmdTableCellFillColors, {-1, 1, 2, 3, 50, -1, 4, 5, 6, 60});
        CQMToken format(kCmdTableFormat);
        (void)format.Send();
        ASSERT_EQ(TblGotoCell(1, 1), 0);
        g_eng.doc.wSelection = 0;
        Send(kCmdTableCellFillColors, {-1, 9});
        (void)format.Send();
        ASSERT_EQ(FillItem(1, 1), (std::vector<BYTE>{9, 0, 0, 100, 4, 5, 6, 60}));
    }
    HWND m_hFace = nullptr;
};

TEST_F(ColorButtonTableTest, TheFaceShowsTheColourTheSelectedCellsShare)
{
    EXPECT_EQ(Face(kCmdPowerTableForegroundFillColorMru), 0x000000u) << "a cell without a fill: black";
    EXPECT_EQ(Face(kCmdPowerTableBackgroundFillColorMru), 0xFFFFFFu) << "and white";
    FillCells();
    struct ROW {
        const char* name;
        std::function<void()> select;
        WORD wCommand;
        COLORREF rgb;
    } rows[] = {
        {"the first row's fore colour", [] { Select(0, 1); }, kCmdPowerTableForegroundFillColorMru, 0x030201},
        {"the first row's back colour", [] { Select(0, 1); }, kCmdPowerTableBackgroundFillColorMru, 0x060504},
        {"the second row's fore colours differ: black", [] { Select(1, 1); }, kCmdPowerTableForegroundFillColorMru, 0},
        {"the second row's back colour", [] { Select(1, 1); }, kCmdPowerTableBackgroundFillColorMru, 0x060504},
        {"the whole table, which has no fill: black", [] { Select(-1, 1); }, kCmdPowerTableForegroundFillColorMru, 0},
        {"the whole table, which has no fill: white", [] { Select(-1, 1); }, kCmdPowerTableBackgroundFillColorMru,
         0xFFFFFF},
        {"cell (1, 1) alone", [] {
             ASSERT_EQ(TblGotoCell(1, 1), 0);
             g_eng.doc.wSelection = 0;
         }, kCmdPowerTableForegroundFillColorMru, 0x000009},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.select();
        EXPECT_EQ(Face(row.wCommand), row.rgb);
        EXPECT_FALSE(BoxTableBorderEditOpen()) << "the table border edit read through is closed again";
    }
    // The whole table's colour is read inside a table border edit, closed again unsaved.
    Select(-1, 1);
    EngSeamCallsClear();
    (void)Face(kCmdPowerTableBackgroundFillColorMru);
    std::vector<LONG> boxCommands;
    for (const SEAMCALL& c : EngSeamCalls())
        if (std::string(c.pszName) == "GfxSendTokenRecordResult")
            boxCommands.push_back(c.lValue);
    EXPECT_EQ(boxCommands, (std::vector<LONG>{kCmdTableBorderEditBegin, kCmdTableBorderEditEnd}));
    g_eng.doc.wSelection = 0;
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    g_eng.doc.bTableState = 0;
    FmtTableStateReset();
}

TEST_F(ColorButtonTableTest, APickGivesTheSelectedCellsFillTheColourAndKeepsItsShading)
{
    // Cells without a fill style of their own take no colour.
    BarApplyTableFillColor(kCmdPowerTableBackgroundFillColorMru, 0x64302010);
    EXPECT_TRUE(FillItem(0, 0).empty());
    FillCells();
    // The first row's back colour becomes (0x10, 0x20, 0x30), its shading 60 kept.
    Select(0, 1);
    BarApplyTableFillColor(kCmdPowerTableBackgroundFillColorMru, 0x64302010);
    EXPECT_EQ(FillItem(0, 0), (std::vector<BYTE>{1, 2, 3, 50, 0x10, 0x20, 0x30, 60}));
    EXPECT_EQ(FillItem(0, 1), (std::vector<BYTE>{1, 2, 3, 50, 0x10, 0x20, 0x30, 60}));
    EXPECT_EQ(FillItem(1, 0), (std::vector<BYTE>{1, 2, 3, 50, 4, 5, 6, 60})) << "outside the selection";
    // Cell (1, 1)'s fore colour, its shading 100 kept; the pick reaches it through the button's
    // command.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    g_eng.doc.wSelection = 0;
    BarSendColorCommand(kCmdPowerTableForegroundFillColorMru, 0x64AABBCC);
    EXPECT_EQ(FillItem(1, 1), (std::vector<BYTE>{0xCC, 0xBB, 0xAA, 100, 4, 5, 6, 60}));
    EXPECT_EQ(FillItem(1, 0), (std::vector<BYTE>{1, 2, 3, 50, 4, 5, 6, 60}));
}

}  // namespace
