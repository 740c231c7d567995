// tablelinefill_test.cpp: the table's Lines/Fill sheet as the user runs it from the table menu:
// it opens on the current cell's lines and fill and the table's border and default line; a side
// and a fill chosen on the cell page reach the cell's code, the table page's border, default line
// and alternating fill reach the table, the page is drawn again with them, and Cancel changes
// nothing.
#include "e2etest.h"
#include "menutest.h"

#include "cmdnumbers.h"
#include "core/tokdispatch.h"
#include "dialogs/23/tbllinefill.h"
#include "dialogs/23/tbllinepages.h"
#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "platform/afx/propsheet.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"
#include "tables/altfill.h"
#include "tables/fmtcmds.h"
#include "tables/tablerecord.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kTableBarMenu = 17;
// Built-in styles by number, as the lists keep them.
constexpr LONG kDoubleLine = 1;
constexpr LONG kThickLine = 4;
constexpr LONG kNoLine = 127;
constexpr LONG kThickBorder = 5;
constexpr LONG kHalfFill = 4;    // "50% Fill"

HWND CurrentPage(HWND hSheet)
{
    return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::string ShownText(HWND hPage, int nCombo)
{
    const HWND h = GetDlgItem(hPage, nCombo);
    const int i = int(SendMessageA(h, CB_GETCURSEL, 0, 0));
    char sz[128] = "";
    if (i >= 0)
        (void)SendMessageA(h, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
    return sz;
}

// Chooses the style of that number in a list of the page, as the user's pick does.
bool ChooseStyle(HWND hPage, int nCombo, LONG lStyle)
{
    const HWND h = GetDlgItem(hPage, nCombo);
    const int i = DlgTlfEntryOfStyle(h, lStyle, 0);
    if (i < 0)
        return false;
    (void)SendMessageA(h, CB_SETCURSEL, WPARAM(i), 0);
    (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
    return true;
}

// The cell record of (wRow, wColumn).
TBLCELL CellAt(WORD wRow, WORD wColumn)
{
    TBLCELL c{};
    EXPECT_EQ(TblGotoCell(wRow, wColumn), 0);
    EXPECT_TRUE(TblReadCellRecord(&c));
    return c;
}

struct CELLBOX {
    LONG left, top, right, bottom;
};
CELLBOX CellBox(DWORD iCell, DWORD cColumns)
{
    const auto cell = E2ERecord<DSPCELL>(kDspListCells, iCell);
    const auto row = E2ERecord<DSPROW>(kDspListRows, iCell / cColumns);
    return {cell.left, row.topNormal, LONG(cell.left) + cell.width, LONG(row.topNormal) + row.heightNormal};
}

class TableLineFillEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Typed("Above.|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
        ASSERT_TRUE(TblInTable());
    }
    // Runs the sheet from its command with the steps given; the captions of the sheets seen.
    std::vector<std::string> RunSheet(std::vector<DlgTestScript::Step> steps)
    {
        DlgTestScript script;
        script.Set(std::move(steps));
        SetActiveWindow(script.Owner());
        EXPECT_EQ(Command("TableLineFillDlg"), 0);
        return script.Captions();
    }
    // The ink inside a cell, off its sides (document units).
    long InkInside(const CELLBOX& b)
    {
        constexpr LONG kInset = 80;
        return m_pic->Ink(b.left + kInset, b.top + kInset, b.right - kInset, b.bottom - kInset);
    }
    // Formats and draws the document; the insertion point comes back (the formatting leaves it
    // at the text's end).
    void Draw()
    {
        const BYTE hHere = EngMarkSave();
        FormatDocument();
        m_pic->Draw(kVwViewDraft);
        EngMarkReturn(hHere);
    }
};

TEST_F(TableLineFillEndToEnd, TheTableMenusOfferTheSheet)
{
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kTableBarMenu));
    ASSERT_NE(hMenu, nullptr);
    EXPECT_TRUE(E2EMenuHolds(hMenu, kCmdTableLineFillDlg));
    DestroyMenu(hMenu);
}

// The sheet opens on the cell's own double line and on the default of its other sides; a thick
// left side and a half fill chosen there reach the cell's code and the page: the left side is
// drawn heavier and the cell is filled (a grey block over it), while its neighbour keeps its look.
TEST_F(TableLineFillEndToEnd, TheCellPageShowsTheCellAndWritesItsSideAndFill)
{
    ASSERT_EQ(Command("TableCellLine", {1, kDoubleLine}), 0);   // the top of the current cell
    ASSERT_EQ(Command("TableFormat"), 0);
    ASSERT_EQ(TblGotoCell(0, 0), 0);

    std::string strTop, strLeft, strFill, strTitle;
    bool fLeft = false, fFill = false, fModeShown = true;
    const std::vector<std::string> captions = RunSheet({[&](HWND h) {
        const HWND hPage = CurrentPage(h);
        char sz[64] = "";
        GetWindowTextA(h, sz, sizeof sz);
        strTitle = sz;
        strTop = ShownText(hPage, kTlcIdTop);
        strLeft = ShownText(hPage, kTlcIdLeft);
        strFill = ShownText(hPage, kTlcIdFill);
        fModeShown = IsWindowVisible(GetDlgItem(hPage, kTlcIdOutline)) != FALSE;
        fLeft = ChooseStyle(hPage, kTlcIdLeft, kThickLine);
        fFill = ChooseStyle(hPage, kTlcIdFill, kHalfFill);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(captions.size(), 1u) << "the sheet opened";
    EXPECT_EQ(strTitle, "Table Lines/Fill");
    EXPECT_EQ(strTop, "Double Line") << "the cell's own top line";
    EXPECT_EQ(strLeft, "Table Default") << "the left side follows the table's default line";
    EXPECT_EQ(strFill, "Table Default") << "no fill of its own: the table's";
    EXPECT_FALSE(fModeShown) << "one cell: no choice between its sides and an outline";
    ASSERT_TRUE(fLeft);
    ASSERT_TRUE(fFill);

    // The insertion point stays in the cell: what is typed next goes into it.
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("X"), 0);
    EXPECT_TRUE(TblInTable()) << "typed into the cell";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);

    const TBLCELL c = CellAt(0, 0);
    EXPECT_EQ(DlgTlfLineNumber(c.ids[1]), kThickLine) << "the left side";
    EXPECT_EQ(DlgTlfLineNumber(c.ids[0]), kDoubleLine) << "the top side is kept";
    EXPECT_EQ(DlgTlfFillNumber(c.ids[4]), kHalfFill);
    const TBLCELL n = CellAt(0, 1);
    EXPECT_EQ(n.ids[1], 0) << "the neighbour keeps the table's default";
    EXPECT_EQ(n.ids[4], 0);

    // On the page: the table is laid out again with the rewritten cell code, so no byte of the
    // code shows as text in the cell or its neighbours (the rows laid out before were replayed
    // with the old code's offsets).
    E2ETextLog().text.clear();
    Draw();
    m_pic->Save("tablelinefill-cell");
    EXPECT_EQ(E2EPagePicture::Text(), "Above.\nX");
    for (DWORD i = 1; i < 4; ++i)
        EXPECT_EQ(InkInside(CellBox(i, 2)), 0) << "cell " << i << " is empty";
    // The half fill is drawn over the cell: a grey block across it, inside its sides.
    const RECT rc = m_pic->GreyBounds();
    ASSERT_LT(rc.left, rc.right) << "the cell is filled";
    const POINT origin = m_pic->PageOrigin();
    const CELLBOX box = CellBox(0, 2);
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel, kSlack = 4;
    constexpr LONG kThickSide = 8;   // pixels: the thick left side is drawn over the fill's edge
    EXPECT_GE(rc.left, (origin.x + box.left) / u);
    EXPECT_LE(rc.left, (origin.x + box.left) / u + kThickSide);
    EXPECT_NEAR(rc.right, (origin.x + box.right) / u, kSlack);
    EXPECT_NEAR(rc.top, (origin.y + box.top) / u, kSlack);
    EXPECT_NEAR(rc.bottom, (origin.y + box.bottom) / u, kSlack);
}

// The table page opens on the table's border and default line (a new table's default line is the
// single line); a thick border, a double default line and a fill alternating by rows reach the
// table's code, and the table is drawn again with nothing of its codes in its cells, its second
// row in the second fill.
TEST_F(TableLineFillEndToEnd, TheTablePageWritesTheBorderAndTheDefaultLine)
{
    const LONG lBorderBefore = DlgTlfBorderNumber(g_fmtTbl.packetIds[1]);
    std::string strBorder, strLine;
    bool fBorder = false, fLine = false, fAlt = false;
    const std::vector<std::string> captions = RunSheet({[&](HWND h) {
        (void)SendMessageA(h, PSM_SETCURSEL, 1, 0);
        const HWND hPage = CurrentPage(h);
        strBorder = ShownText(hPage, kTltIdBorder);
        strLine = ShownText(hPage, kTltIdDefaultLine);
        fBorder = ChooseStyle(hPage, kTltIdBorder, kThickBorder);
        fLine = ChooseStyle(hPage, kTltIdDefaultLine, kDoubleLine);
        fAlt = ChooseStyle(hPage, kTltIdAltKind, kIdsTltAltRows) && ChooseStyle(hPage, kTltIdSecondFill, kHalfFill);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(strLine, "Single Line");
    EXPECT_EQ(strBorder, lBorderBefore == kTlfStyleNone ? std::string("<None>") : std::string("Single Border"));
    ASSERT_TRUE(fBorder);
    ASSERT_TRUE(fLine);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(DlgTlfBorderNumber(g_fmtTbl.packetIds[1]), kThickBorder);
    EXPECT_EQ(DlgTlfLineNumber(g_fmtTbl.packetIds[2]), kDoubleLine);
    E2ETextLog().text.clear();
    Draw();
    m_pic->Save("tablelinefill-table");
    EXPECT_EQ(E2EPagePicture::Text(), "Above.") << "the table is drawn with nothing but its lines";
    for (DWORD i = 0; i < 2; ++i)
        EXPECT_EQ(InkInside(CellBox(i, 2)), 0) << "cell " << i << " is empty";
    // The second row takes the second fill: it is filled from its top.
    const RECT rc = m_pic->GreyBounds();
    ASSERT_LT(rc.left, rc.right) << "the second fill is drawn";
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel, kSlack = 4;
    EXPECT_NEAR(rc.top, (m_pic->PageOrigin().y + CellBox(2, 2).top) / u, kSlack);
}

// The table's fill chosen on the table page, alternating by rows with no second fill: the cells
// of the first row, which have no fill of their own, are drawn filled; those of the second are not.
TEST_F(TableLineFillEndToEnd, TheTablesFillAlternatesOverItsRowsOnThePage)
{
    bool fFill = false, fAlt = false;
    const std::vector<std::string> captions = RunSheet({[&](HWND h) {
        (void)SendMessageA(h, PSM_SETCURSEL, 1, 0);
        const HWND hPage = CurrentPage(h);
        fFill = ChooseStyle(hPage, kTltIdFill, kHalfFill);
        fAlt = ChooseStyle(hPage, kTltIdAltKind, kIdsTltAltRows);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(captions.size(), 1u);
    ASSERT_TRUE(fFill);
    ASSERT_TRUE(fAlt);
    Draw();
    m_pic->Save("tablelinefill-alternating");
    const RECT rc = m_pic->GreyBounds();
    ASSERT_LT(rc.left, rc.right) << "the table's fill is drawn";
    const POINT origin = m_pic->PageOrigin();
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel, kSlack = 4;
    const CELLBOX first = CellBox(0, 2), last = CellBox(1, 2), below = CellBox(2, 2);
    EXPECT_NEAR(rc.left, (origin.x + first.left) / u, kSlack) << "from the first cell's left";
    EXPECT_NEAR(rc.right, (origin.x + last.right) / u, kSlack) << "to the row's last cell's right";
    EXPECT_NEAR(rc.top, (origin.y + first.top) / u, kSlack);
    EXPECT_NEAR(rc.bottom, (origin.y + first.bottom) / u, kSlack) << "the second row is not filled";
    EXPECT_LT(rc.bottom, (origin.y + below.top) / u + kSlack);
}

// A cell's line colour colours its sides and its diagonal, which shows over the cell's fill; the
// table's lines' colour colours the sides of the cells without one of their own, and those of a
// cell given back to it.
TEST_F(TableLineFillEndToEnd, ALineColourShowsOnTheSidesAndTheDiagonalOverTheFill)
{
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    // Pixels of a cell's box (a few pixels out, to take its sides) of a colour mostly red
    // (fRed) or mostly blue.
    auto tinted = [&](const CELLBOX& b, bool fRed) {
        const POINT origin = m_pic->PageOrigin();
        const std::vector<uint32_t> px = m_pic->Pixels();
        const LONG cx = m_pic->WidthUnits() / u, cy = m_pic->HeightUnits() / u;
        long n = 0;
        for (LONG y = std::max<LONG>(0, (origin.y + b.top) / u - 2); y < std::min(cy, (origin.y + b.bottom) / u + 2); ++y)
            for (LONG x = std::max<LONG>(0, (origin.x + b.left) / u - 2); x < std::min(cx, (origin.x + b.right) / u + 2); ++x) {
                const uint32_t c = px[size_t(y * cx + x)];
                const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), bl = int(c & 0xFF);
                n += (fRed ? r > 0xB0 && g < 0x70 && bl < 0x70 : bl > 0xB0 && r < 0x70 && g < 0x70) ? 1 : 0;
            }
        return n;
    };
    ASSERT_EQ(Command("TableCellFillStyle", {kHalfFill}), 0);
    ASSERT_EQ(Command("TableCellDiagonalLine", {1}), 0);
    ASSERT_EQ(CommandWithCells("TableCellLineColor", {{'-'}, {'e', 255}, {'e', 0}, {'e', 0}, {'e', 100}}), 0);
    ASSERT_EQ(Command("TableFormat"), 0);
    Draw();
    m_pic->Save("tablelinefill-linecolour");
    const CELLBOX box = CellBox(0, 2);
    const long cDiagonal = tinted(CELLBOX{box.left + 200, box.top + 60, box.right - 200, box.bottom - 60}, true);
    EXPECT_GT(cDiagonal, (box.right - box.left - 400) / u / 2) << "the red diagonal across the grey fill";
    EXPECT_GT(tinted(box, true), cDiagonal) << "and the cell's sides in red";
    const CELLBOX other = CellBox(3, 2);
    EXPECT_EQ(tinted(CELLBOX{other.left + 60, other.top + 60, other.right, other.bottom}, true), 0)
        << "a cell without a line colour has no red";

    ASSERT_EQ(CommandWithCells("TableDefaultLineColor", {{'-'}, {'e', 0}, {'e', 0}, {'e', 255}, {'e', 100}}), 0);
    ASSERT_EQ(Command("TableFormat"), 0);
    Draw();
    m_pic->Save("tablelinefill-tablecolour");
    EXPECT_GT(tinted(CellBox(3, 2), false), (CellBox(3, 2).right - CellBox(3, 2).left) / u)
        << "the other cells' sides in the table's blue";
    EXPECT_GT(tinted(box, true), cDiagonal) << "the cell's own colour goes before the table's";
    // The cell given back to the table's colour: its diagonal and sides in blue, no red left.
    ASSERT_EQ(Command("TableCellUseLineColor"), 0);
    ASSERT_EQ(Command("TableFormat"), 0);
    Draw();
    EXPECT_EQ(tinted(box, true), 0) << "the cell follows the table's colour again";
    EXPECT_GT(tinted(CELLBOX{box.left + 200, box.top + 60, box.right - 200, box.bottom - 60}, false),
              (box.right - box.left - 400) / u / 2)
        << "its diagonal in the table's blue";
    ASSERT_EQ(Command("TableUseDefaultLinesColor"), 0);
    ASSERT_EQ(Command("TableFormat"), 0);
    Draw();
    EXPECT_EQ(tinted(CellBox(3, 2), false), 0) << "the table's colour given up";
}

// Opening the sheet reads every selected cell, but the insertion point stays where it was in its
// cell: after OK the next text goes on where the typing stopped.
TEST_F(TableLineFillEndToEnd, TheInsertionPointStaysInsideTheCellsText)
{
    ASSERT_EQ(Typed("ab"), 0);
    const std::vector<std::string> captions = RunSheet({[&](HWND h) { DlgTestScript::Press(h, IDOK); }});
    ASSERT_EQ(captions.size(), 1u);
    ASSERT_EQ(Typed("X"), 0);
    E2ETextLog().text.clear();
    Draw();
    EXPECT_EQ(E2EPagePicture::Text(), "Above.\nabX");
}

// A table already laid out on the page: after a cell's fill is changed the insertion point is
// still in its cell.
TEST_F(TableLineFillEndToEnd, ALaidOutTableKeepsTheInsertionPointInTheChangedCell)
{
    ASSERT_EQ(Typed("ab"), 0);
    Draw();
    const std::vector<std::string> captions = RunSheet({[&](HWND h) {
        (void)ChooseStyle(CurrentPage(h), kTlcIdFill, kHalfFill);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_TRUE(TblInTable());
    ASSERT_EQ(Typed("X"), 0);
    E2ETextLog().text.clear();
    Draw();
    EXPECT_EQ(E2EPagePicture::Text(), "Above.\nabX");
}

TEST_F(TableLineFillEndToEnd, CancelChangesNothing)
{
    const TBLCELL before = CellAt(0, 0);
    const auto idsBefore = g_fmtTbl.packetIds;
    const std::vector<std::string> captions = RunSheet({[&](HWND h) {
        (void)ChooseStyle(CurrentPage(h), kTlcIdOutside, kThickLine);
        (void)ChooseStyle(CurrentPage(h), kTlcIdFill, kHalfFill);
        (void)SendMessageA(h, PSM_SETCURSEL, 1, 0);
        (void)ChooseStyle(CurrentPage(h), kTltIdBorder, kThickBorder);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    ASSERT_EQ(captions.size(), 1u) << "the sheet opened";
    const TBLCELL after = CellAt(0, 0);
    EXPECT_EQ(after.ids, before.ids);
    EXPECT_EQ(after.lineFlags, before.lineFlags);
    EXPECT_EQ(g_fmtTbl.packetIds, idsBefore);
}

TEST_F(TableLineFillEndToEnd, OutsideATableTheSheetIsNotOffered)
{
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_FALSE(TblInTable());
    DlgTestScript script;
    int cSteps = 0;
    script.Set({[&](HWND h) {
        ++cSteps;
        DlgTestScript::Press(h, IDOK);
    }});
    SetActiveWindow(script.Owner());
    EXPECT_EQ(Command("TableLineFillDlg"), kTokRefused) << "greyed on the menu, refused to a macro";
    EXPECT_EQ(cSteps, 0) << "no sheet was opened";
    EXPECT_EQ(g_tblLineFillState.fRunning, 0);
}

}  // namespace
