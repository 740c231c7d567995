// tabledraw_test.cpp: a table made with the create command, text typed into two of its cells
// with the Tab key between them, formatted and drawn into a page picture: every cell's frame,
// and each typed text's ink inside its own cell and nowhere else; a new table's default line
// drawn round its cells with the guides off, and none for a table whose default line is none; a
// table's border drawn round it with its own lines, the lines between its cells left as they were.
#include "e2etest.h"

#include "boxes/lines/linestyle.h"

#include "commands/celltest.h"

#include "core/settingreaders.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "format/breaks/tblstate.h"
#include "format/state/refresh.h"
#include "tables/tblnav.h"

#include <sstream>

namespace {

using TableDrawing = EndToEnd;

// A cell's rectangle on the page (document units): its own left and right, its row's top and
// bottom in the normal view.
struct CELLRECT {
    LONG left, top, right, bottom;
};

CELLRECT CellRect(DWORD iCell)
{
    const auto cell = E2ERecord<DSPCELL>(kDspListCells, iCell);
    const auto row = E2ERecord<DSPROW>(kDspListRows, iCell / 2);
    return {cell.left, row.topNormal, LONG(cell.left) + cell.width, LONG(row.topNormal) + row.heightNormal};
}

// The share of the pixels with ink on the one row of pixels that holds y (document units), from
// left to right: a line drawn there whole gives 1.0.
double PixelRowInk(E2EPagePicture& pic, LONG y, LONG left, LONG right)
{
    const LONG top = y / E2EPagePicture::kUnitsPerPixel * E2EPagePicture::kUnitsPerPixel;
    const LONG cx = (right - left) / E2EPagePicture::kUnitsPerPixel;
    return cx > 0 ? double(pic.Ink(left, top, right, top + E2EPagePicture::kUnitsPerPixel)) / double(cx) : 0.0;
}

// The text the last drawing wrote, one entry for each baseline it was written on, in order: a
// text written twice shows twice.
std::vector<std::string> TextRows()
{
    std::vector<std::string> rows;
    std::istringstream in(E2EPagePicture::Text());
    for (std::string row; std::getline(in, row);)
        if (!row.empty())
            rows.push_back(row);
    return rows;
}

TEST_F(TableDrawing, EveryCellIsFramedAndShowsItsText)
{
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Typed("WWWWWW"), 0);
    // Tab goes to the next cell of the row, where the next text is typed.
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 1);
    ASSERT_EQ(Typed("MMMMMM"), 0);
    FormatDocument();
    ASSERT_GE(g_eng.doc.aLists[kDspListCells].cRecords, 4u);

    // A picture wider than the page: the last column's right side lies on the page's right edge.
    E2EPagePicture pic(1100, 400);
    pic.Draw(kVwViewDraft);
    constexpr LONG kInset = 40;   // off the frame's lines
    for (DWORD i = 0; i < 4; ++i) {
        const CELLRECT r = CellRect(i);
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
        SCOPED_TRACE(testing::Message() << "cell " << i);
        EXPECT_GT(pic.HorizontalInk(r.top, r.left + kInset, r.right - kInset), 0.95) << "top side";
        EXPECT_GT(pic.HorizontalInk(r.bottom, r.left + kInset, r.right - kInset), 0.95) << "bottom side";
        EXPECT_GT(pic.VerticalInk(r.left, r.top + kInset, r.bottom - kInset), 0.95) << "left side";
        // The last column reaches the page's right edge here (the new document has no side
        // margins), where the page's clip ends: its right side is the page's edge.
        if (r.right < PageRecord(0)->pageWidth) {
            EXPECT_GT(pic.VerticalInk(r.right, r.top + kInset, r.bottom - kInset), 0.95) << "right side";
        }
        // Inside the frame only the text typed into the cell: the first row's two cells, no more.
        const long nInk = pic.Ink(r.left + kInset, r.top + kInset, r.right - kInset, r.bottom - kInset);
        if (i < 2)
            EXPECT_GT(nInk, 60) << "the typed text";
        else
            EXPECT_EQ(nInk, 0) << "an empty cell";
    }
    // Each text stands in its own cell: the first cell's text is the wide W's, the second's the
    // M's, each starting near its cell's left side.
    const CELLRECT first = CellRect(0), second = CellRect(1);
    const LONG lNear = 600;
    EXPECT_GT(pic.Ink(first.left + kInset, first.top + kInset, first.left + lNear, first.bottom - kInset), 0);
    EXPECT_GT(pic.Ink(second.left + kInset, second.top + kInset, second.left + lNear, second.bottom - kInset), 0);
    EXPECT_EQ(pic.Ink(first.left + lNear * 3, first.top + kInset, first.right - kInset, first.bottom - kInset), 0);
    // Each text is written once: the row's frame is drawn round it, not over it and the text again.
    EXPECT_EQ(TextRows(), std::vector<std::string>{"WWWWWWMMMMMM"});
}

// A document with side margins, as the program's own new documents have: the table made with the
// create command and the table format that Insert > Table sends after it lies between the margins,
// and every cell is framed whole, the last column's right side too (the table's column count, by
// which the display knows the last column, was left 0).
// Side margins of an inch, as the program's own new documents have.
void GiveSideMargins()
{
    for (const auto& [pszName, lMargin] : {std::pair{"MarginLeft", LONG(1200)}, std::pair{"MarginRight", LONG(1200)}}) {
        CQMToken margin(TestCommandNumber(pszName));
        FillTokenCells(margin, {{'m', lMargin}});
        ASSERT_EQ(margin.Send(), 0);
    }
}

TEST_F(TableDrawing, BetweenSideMarginsTheLastCellIsClosedOnTheRight)
{
    GiveSideMargins();
    ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
    ASSERT_EQ(Command("TableFormat"), 0);
    ASSERT_EQ(Typed("abc"), 0);
    FormatDocument();
    const DSPROW row = E2ERecord<DSPROW>(kDspListRows, 0);
    ASSERT_EQ(row.cellCount, 3);
    EXPECT_EQ(E2ERecord<DSPTABLE>(kDspListTables, 0).columnCount, 3);
    EXPECT_LT(row.rightEnd, PageRecord(0)->pageWidth) << "the table ends at the right margin";

    E2EPagePicture pic(1100, 400);
    pic.Draw(kVwViewDraft);
    constexpr LONG kInset = 40;   // off the frame's lines
    const LONG top = row.topNormal, bottom = LONG(row.topNormal) + row.heightNormal;
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "cell " << i);
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + i);
        const LONG left = cell.left, right = LONG(cell.left) + cell.width;
        EXPECT_GT(pic.HorizontalInk(top, left + kInset, right - kInset), 0.95) << "top side";
        EXPECT_GT(pic.HorizontalInk(bottom, left + kInset, right - kInset), 0.95) << "bottom side";
        EXPECT_GT(pic.VerticalInk(left, top + kInset, bottom - kInset), 0.95) << "left side";
        // The right side stands on the cell's last pixel, left of its right edge.
        EXPECT_GT(pic.VerticalInk(right - kUnitsPerPixel, top + kInset, bottom - kInset), 0.95) << "right side";
    }
}

// Shift+Tab goes back a cell; Tab from the last cell leaves the insertion point in the table.
TEST_F(TableDrawing, TheTabKeysMoveBetweenCells)
{
    ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    EXPECT_EQ(TblCurrentColumn(), 1);
    ASSERT_EQ(Command("ShiftTabKey"), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Command("ShiftTabKey"), 0);
    EXPECT_TRUE(TblInTable()) << "the first cell stays";
    EXPECT_EQ(TblCurrentColumn(), 0);
}

}  // namespace

namespace {

// While the user types in a table, the page being typed on is still open: its end is not decided,
// the last cell's line not stored. The rows laid out so far draw whole in both views, row by row
// from the table's top below the page's origin: each row's bottom line (the last row's too, while
// the row below it is open), each cell's left side and text, and each text written once.
TEST_F(TableDrawing, RowsLaidOutWhileTypingDrawInEachView)
{
    ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
    const char* const texts[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf"};
    for (const char* psz : texts) {
        ASSERT_EQ(Typed(psz), 0);
        ASSERT_EQ(Command("TabKey"), 0);
    }
    ASSERT_EQ(Typed("hotel"), 0);
    const DSPROW rows[2] = {E2ERecord<DSPROW>(kDspListRows, 0), E2ERecord<DSPROW>(kDspListRows, 1)};
    ASSERT_EQ(rows[0].cellCount, 3);
    ASSERT_EQ(rows[1].cellCount, 3);
    const auto firstCell = E2ERecord<DSPCELL>(kDspListCells, 0);
    const auto lastCell = E2ERecord<DSPCELL>(kDspListCells, 2);
    const LONG lTableLeft = firstCell.left, lTableRight = LONG(lastCell.left) + lastCell.width;
    ASSERT_LT(lTableLeft, lTableRight);
    // Each view drawn whole, and over the picture's area as a range.
    const struct {
        const char* name;
        WORD wViewMode;
        bool bRange;
    } views[] = {{"normal view", kVwViewDraft, false}, {"page view", kVwViewPage, false},
                 {"normal view, a range", kVwViewDraft, true}, {"page view, a range", kVwViewPage, true}};
    constexpr LONG kInset = 40;   // off the frame's lines
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        E2EPagePicture pic(1100, 800);
        pic.Draw(v.wViewMode, v.bRange);
        const bool bPage = v.wViewMode == kVwViewPage;
        // The page's origin in the picture: the page view stands the page in the middle of the
        // wider picture, its top margin (with the page's edge and the desk above it) over the table.
        const VIEWSTATE& view = pic.View();
        const LONG x0 = view.draw.pageX + view.draw.pageLeft, y0 = view.draw.pageY + view.draw.pageTop;
        const LONG left = x0 + lTableLeft + kInset;
        const LONG right = x0 + std::min<LONG>(lTableRight, PageRecord(0)->pageWidth) - kInset;
        for (DWORD r = 0; r < 2; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const LONG top = y0 + (bPage ? rows[r].topPage : rows[r].topNormal);
            const LONG bottom = top + (bPage ? rows[r].heightPage : rows[r].heightNormal);
            EXPECT_GT(pic.HorizontalInk(top, left, right), 0.95) << "top line";
            EXPECT_GT(pic.HorizontalInk(bottom, left, right), 0.95) << "bottom line";
            for (DWORD c = 0; c < 3; ++c) {
                const auto cell = E2ERecord<DSPCELL>(kDspListCells, rows[r].firstCell + c);
                const LONG cellLeft = x0 + cell.left;
                EXPECT_GT(pic.VerticalInk(cellLeft, top + kInset, bottom - kInset), 0.95) << "cell " << c << " left side";
                EXPECT_GT(pic.Ink(cellLeft + kInset, top + kInset, cellLeft + cell.width - kInset, bottom - kInset), 60)
                    << "cell " << c << " text";
            }
        }
        // The open row below the last laid-out one: its first cell's top, on the row of pixels
        // that holds the last row's bottom, and its left side below it. The page's height is the
        // last laid-out row's bottom while the page is open: nothing is filled from there down.
        const DSPROW open = E2ERecord<DSPROW>(kDspListRows, 2);
        const auto openCell = E2ERecord<DSPCELL>(kDspListCells, open.firstCell);
        const LONG openTop = y0 + (bPage ? open.topPage : open.topNormal);
        EXPECT_GT(PixelRowInk(pic, openTop, x0 + openCell.left + kInset, x0 + openCell.left + openCell.width - kInset), 0.95)
            << "the line above the open row";
        EXPECT_GT(pic.VerticalInk(x0 + openCell.left, openTop + kInset, openTop + 2 * open.spaceAbove), 0.95)
            << "the open row's left side";
        // What the reader sees, row by row: each laid-out row's texts in their order, each once.
        const std::vector<std::string> seen = TextRows();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[0], "alphabravocharlie");
        EXPECT_EQ(seen[1], "deltaechofoxtrot");
    }
}

// The heights a cell keeps are those of its first line as laid out, for the first cell of the
// table as for the others, and for a cell of two lines the first one's.
TEST_F(TableDrawing, EachCellKeepsItsFirstLinesHeights)
{
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Typed("first|second"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("third"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("fourth"), 0);
    FormatDocument();
    ASSERT_GE(g_eng.doc.aLists[kDspListCells].cRecords, 4u);
    const auto cell0 = E2ERecord<DSPCELL>(kDspListCells, 0);
    ASSERT_EQ(cell0.lineCount, 2) << "the first cell holds two lines";
    for (DWORD i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "cell " << i);
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, cell.firstLine);
        EXPECT_GT(line.heightNormal, 0);
        EXPECT_EQ(cell.heightNormal, WORD(line.heightNormal));
        EXPECT_EQ(cell.heightPage, WORD(line.heightPage));
    }
}

// A table made below the window takes the insertion point into its first cell: the window
// follows it there, as it follows any command that moves the insertion point.
TEST_F(TableDrawing, TheWindowFollowsTheInsertionPointIntoANewTable)
{
    // Some fifty paragraphs typed with no window, so that none followed them: the insertion point
    // stands at the text's end, below the window's first height.
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "A line of text.|";
    ASSERT_EQ(Typed(text.c_str()), 0);
    LONG x = 0, y = 0;
    DWORD dwPlacement = 0;
    VIEWSTATE view{};
    int nResult = 0;
    {
        E2EScrollingView scrolling;
        nResult = Command("TableCreate", {2, 3});
        FmtCaretPosition(&x, &y, &dwPlacement);
        view = scrolling.View();
    }
    ASSERT_EQ(nResult, 0);
    ASSERT_TRUE(TblInTable());
    const LONG lHeight = LOWORD(dwPlacement);
    ASSERT_GT(y, view.lVisibleHeight) << "the insertion point below the first window";
    EXPECT_LE(view.lTopPos, y) << "the caret's line below the window's top";
    EXPECT_LE(y + lHeight, view.lTopPos + view.lVisibleHeight) << "and above its bottom";
}

// The sides of cell iCell of a table of two columns in a picture drawn in view wView: each
// side's share of ink, and whether the cell's inside holds any.
struct SIDESINK {
    double top, bottom, left, right;
    bool inkInside;
};

SIDESINK CellSides(E2EPagePicture& pic, WORD wView, DWORD iCell)
{
    constexpr LONG kInset = 40;   // off the corners
    const bool bPage = wView == kVwViewPage;
    // The page's origin in the picture (the page view stands the page inside the desk).
    const VIEWSTATE& view = pic.View();
    const LONG x0 = bPage ? view.draw.pageX + view.draw.pageLeft : 0;
    const LONG y0 = bPage ? view.draw.pageY + view.draw.pageTop : 0;
    const auto cell = E2ERecord<DSPCELL>(kDspListCells, iCell);
    const auto row = E2ERecord<DSPROW>(kDspListRows, iCell / 2);
    const LONG l = x0 + cell.left, r = x0 + LONG(cell.left) + cell.width;
    const LONG t = y0 + (bPage ? row.topPage : row.topNormal);
    const LONG b = t + (bPage ? row.heightPage : row.heightNormal);
    return {pic.HorizontalInk(t, l + kInset, r - kInset), pic.HorizontalInk(b, l + kInset, r - kInset),
            pic.VerticalInk(l, t + kInset, b - kInset),
            pic.VerticalInk(r - E2EPagePicture::kUnitsPerPixel, t + kInset, b - kInset),
            pic.Ink(l + kInset, t + kInset, r - kInset, b - kInset) > 0};
}

// The first four cells of the document's table as both views draw them with the guides off (the
// table between side margins: the page view's page edges stand apart from its sides).
template <class CHECK>
void CheckDrawnCells(CHECK check)
{
    const GUIDESOFF guides;
    for (const WORD wView : {kVwViewDraft, kVwViewPage}) {
        SCOPED_TRACE(testing::Message() << "view " << wView);
        E2EPagePicture pic(1100, 400);
        pic.Draw(wView);
        for (DWORD i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "cell " << i);
            check(CellSides(pic, wView, i), i);
        }
    }
}

// A new table's lines are its default line, the single line a new table takes, drawn round every
// cell with the table guides off, in both views.
TEST_F(TableDrawing, ANewTablesLinesShowWithTheGuidesOff)
{
    GiveSideMargins();
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    // The new table's default line is the single line, made in the document for it.
    const WORD wSingle = WORD(EngLineStyleFind(0, nullptr));
    ASSERT_NE(wSingle, 0) << "predefined line style 0 made for the new table";
    EXPECT_EQ(g_fmtTbl.packetIds[2], wSingle);
    FormatDocument();
    const auto table = E2ERecord<DSPTABLE>(kDspListTables, 0);
    ASSERT_NE(table.defaultStyle, nullptr) << "the table record holds its default line";
    EXPECT_EQ(static_cast<const LINESTYLEREC*>(table.defaultStyle)->segments.size(), 1u) << "a single line";
    CheckDrawnCells([](const SIDESINK& s, DWORD i) {
        EXPECT_GT(s.top, 0.95);
        EXPECT_GT(s.bottom, 0.95);
        EXPECT_GT(s.left, 0.95);
        if (i % 2 == 1) {
            EXPECT_GT(s.right, 0.95) << "the last column's right side";
        }
        EXPECT_FALSE(s.inkInside) << "an empty cell";
    });
}

// A table whose default line is set to none (127) shows no lines: the table is laid out again and
// its record lets its line go.
TEST_F(TableDrawing, ATableWhoseDefaultLineIsNoneShowsNoLines)
{
    GiveSideMargins();
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Command("TableDefaultLine", {127}), 0);
    ASSERT_EQ(Command("TableFormat"), 0);
    EXPECT_EQ(g_fmtTbl.packetIds[2], 0) << "no line";
    FormatDocument();
    EXPECT_EQ(E2ERecord<DSPTABLE>(kDspListTables, 0).defaultStyle, nullptr);
    CheckDrawnCells([](const SIDESINK& s, DWORD) {
        EXPECT_EQ(s.top, 0.0);
        EXPECT_EQ(s.bottom, 0.0);
        EXPECT_EQ(s.left, 0.0);
        EXPECT_EQ(s.right, 0.0);
    });
}

// A fill style given to the first cell (fill style 3, black at 40 %) is drawn on the screen as a
// grey block over that cell, inside its lines, and nothing of it in the cell beside it.
TEST_F(TableDrawing, ACellsFillIsDrawnOverThatCellAlone)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_EQ(Command("TableCellFillStyle", {3}), 0);
    ASSERT_EQ(Typed("a1"), 0);   // the next command closes the table's edit group
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const RECT rc = m_pic->GreyBounds();
    ASSERT_LT(rc.left, rc.right) << "a grey block on the screen";
    const POINT origin = m_pic->PageOrigin();
    const auto cell = E2ERecord<DSPCELL>(kDspListCells, 0);
    const auto next = E2ERecord<DSPCELL>(kDspListCells, 1);
    const auto row = E2ERecord<DSPROW>(kDspListRows, 0);
    constexpr LONG u = E2EPagePicture::kUnitsPerPixel;
    constexpr LONG kSlack = 3;   // pixels: the cell's lines stand on its edges
    EXPECT_NEAR(rc.left, (origin.x + cell.left) / u, kSlack);
    EXPECT_NEAR(rc.right, (origin.x + LONG(cell.left) + cell.width) / u, kSlack);
    EXPECT_NEAR(rc.top, (origin.y + row.topPage) / u, kSlack);
    EXPECT_NEAR(rc.bottom, (origin.y + LONG(row.topPage) + row.heightPage) / u, kSlack);
    EXPECT_LE(rc.right, (origin.x + next.left) / u + 1) << "nothing of the fill in the second cell";
    // The cell's text stays on top of its fill: its letters' dark pixels inside the grey block.
    const std::vector<uint32_t> pixels = m_pic->Pixels();
    const LONG cx = m_pic->WidthUnits() / u;
    long cDark = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y)
        for (LONG x = rc.left; x < rc.right; ++x)
            cDark += ((pixels[size_t(y * cx + x)] >> 8) & 0xFF) < 0x50 ? 1 : 0;
    EXPECT_GT(cDark, 10) << "the text is drawn over the fill";
}

// The screen as the commands' own updates leave it shows a cell's fill as a repaint does: when
// the fill is given to a cell already drawn, and while the cell's text is typed over it.
TEST_F(TableDrawing, ACellsFillShowsAfterTheUpdatesAsAfterARepaint)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_EQ(Typed("a1"), 0);
    FormatKeepingPlace();
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Command("TableCellFillStyle", {3}), 0);
    ASSERT_EQ(Typed("x"), 0);   // closes the table's edit group
    EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "after the fill is given";
    EXPECT_LT(m_pic->GreyBounds().left, m_pic->GreyBounds().right) << "the repaint shows the fill";
    ASSERT_EQ(Typed("b"), 0);
    EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "after typing in the cell";
}

// A table given a border style: the border's lines stand on the table's outer sides in place of
// the cells' single lines there, the left, right and top inside the table's edge (the first row's
// lines stand below the top one), the bottom one below the last row in the room the table's end
// keeps; they reach neither into the line above the table nor over the last row, and the lines
// between the cells stay single. The thick line of the border (line style 5 of border style 6,
// line style 4 of border style 9) inks the table's edge where the single line does not; border
// style 9 has lines on the top and bottom only, its left and right keep the default line; 127 is
// no border.
struct BORDERCASE {
    int style;
    WORD lineWidth;         // of the border's line on a side that has one
    bool sides;             // it draws the left and right
    bool topAndBottom;      // and the top and bottom
};

class TableBorderDrawing : public EndToEnd, public testing::WithParamInterface<BORDERCASE> {};

// The share of ink a few pixels inside and outside each outer side of the two-column table, and
// beside the lines between its cells, in the picture of view wView.
struct EDGEINK {
    double side[4][2];      // left, right, top, bottom: each in its two pieces (rows, columns)
    double outside;         // the most outside the table's left, right and top
    double lastRow;         // the most just above the last row's bottom
    double inner;           // the most beside a line between the cells
};

EDGEINK InkAtEdges(E2EPagePicture& pic, WORD wView)
{
    constexpr LONG kIn = 40;      // past a single line, inside a border's thick one
    constexpr LONG kOut = 30;     // outside the table, clear of its single lines' pixels
    constexpr LONG kOff = 200;    // off the lines crossing, and off the border's thick lines
    const bool bPage = wView == kVwViewPage;
    const VIEWSTATE& view = pic.View();
    const LONG x0 = bPage ? view.draw.pageX + view.draw.pageLeft : 0;
    const LONG y0 = bPage ? view.draw.pageY + view.draw.pageTop : 0;
    const auto c0 = E2ERecord<DSPCELL>(kDspListCells, 0);
    const auto c1 = E2ERecord<DSPCELL>(kDspListCells, 1);
    const auto r0 = E2ERecord<DSPROW>(kDspListRows, 0);
    const auto r1 = E2ERecord<DSPROW>(kDspListRows, 1);
    const LONG l = x0 + c0.left, m = x0 + c1.left, r = x0 + LONG(c1.left) + c1.width;
    const LONG t = y0 + (bPage ? r0.topPage : r0.topNormal);
    const LONG mid = y0 + (bPage ? r1.topPage : r1.topNormal);
    const LONG b = mid + (bPage ? r1.heightPage : r1.heightNormal);
    // The two rows' and the two columns' stretches, clear of every line across them.
    const auto down = [&](LONG x, int i) {
        return i == 0 ? pic.VerticalInk(x, t + kOff, mid - kOff) : pic.VerticalInk(x, mid + kOff, b - kOff);
    };
    const auto across = [&](LONG y, int i) {
        return i == 0 ? pic.HorizontalInk(y, l + kOff, m - kOff) : pic.HorizontalInk(y, m + kOff, r - kOff);
    };
    EDGEINK e{};
    for (int i = 0; i < 2; ++i) {
        e.side[0][i] = down(l + kIn, i);
        e.side[1][i] = down(r - kIn, i);
        e.side[2][i] = across(t + kIn, i);
        e.side[3][i] = across(b + kIn, i);
        e.inner = std::max({e.inner, down(m - kOut, i), across(mid - kOut, i)});
        e.outside = std::max({e.outside, down(l - kOut, i), down(r + kOut, i)});
        e.lastRow = std::max(e.lastRow, across(b - kIn, i));
    }
    // Above the table only over the right column: the left holds the text typed above it.
    e.outside = std::max(e.outside, across(t - kOut, 1));
    return e;
}

TEST_P(TableBorderDrawing, TheBordersLinesStandOnTheTablesOuterSides)
{
    const BORDERCASE& c = GetParam();
    GiveSideMargins();
    ASSERT_EQ(Typed("Above.|"), 0);
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    // Rows of two lines each: room between the border's thick lines and the lines across the table.
    ASSERT_EQ(Typed("|"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("|"), 0);
    ASSERT_EQ(Command("TableBorder", {c.style}), 0);
    EXPECT_EQ(g_fmtTbl.packetIds[1] != 0, c.style != 127) << "the table's border style";
    FormatDocument();
    const auto table = E2ERecord<DSPTABLE>(kDspListTables, 0);
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(table.borders);
    ASSERT_EQ(pSettings != nullptr, c.style != 127) << "the table record holds its border";
    // Left, top, bottom, right.
    const bool bLines[4] = {c.sides, c.topAndBottom, c.topAndBottom, c.sides};
    if (pSettings != nullptr) {
        for (UINT i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "side " << i);
            const auto* pStyle = static_cast<const LINESTYLEREC*>(pSettings->styles[i]);
            ASSERT_EQ(pStyle != nullptr, bLines[i]);
            EXPECT_EQ(pSettings->sideNumbers[i] != 0, bLines[i]);
            if (pStyle != nullptr) {
                EXPECT_EQ(pStyle->wTotal, c.lineWidth);
            }
        }
        EXPECT_GE(pSettings->outerTop, c.lineWidth) << "the top's width holds its line";
    }
    // The first row's lines stand below the top side, the line after the table below the bottom
    // side: the first line of a first-row cell lies the top's width lower in its row than that of
    // a cell of the next row, and the table's end keeps the bottom's width below the last row.
    const WORD wTop = pSettings != nullptr ? pSettings->outerTop : 0;
    const WORD wBottom = pSettings != nullptr ? pSettings->outerBottom : 0;
    const auto c0 = E2ERecord<DSPCELL>(kDspListCells, 0);
    const auto c2 = E2ERecord<DSPCELL>(kDspListCells, 2);
    const auto c3 = E2ERecord<DSPCELL>(kDspListCells, 3);
    EXPECT_EQ(E2ERecord<DSPLINE>(kDspListLines, c0.firstLine).baselineScreen,
              E2ERecord<DSPLINE>(kDspListLines, c2.firstLine).baselineScreen + wTop);
    const auto r1 = E2ERecord<DSPROW>(kDspListRows, 1);
    const auto after = E2ERecord<DSPLINE>(kDspListLines, c3.firstLine + c3.lineCount);
    EXPECT_EQ(after.kindFlags & kDlTableLine, 0) << "the line after the table";
    EXPECT_EQ(LONG(after.topNormal), LONG(r1.topNormal) + r1.heightNormal + wBottom);
    const GUIDESOFF guides;
    for (const WORD wView : {kVwViewDraft, kVwViewPage}) {
        SCOPED_TRACE(testing::Message() << "view " << wView);
        E2EPagePicture pic(1100, 400);
        pic.Draw(wView);
        const EDGEINK ink = InkAtEdges(pic, wView);
        // The picture's sides in the order left, right, top, bottom.
        const bool bThick[4] = {c.sides, c.sides, c.topAndBottom, c.topAndBottom};
        for (UINT i = 0; i < 4; ++i) {
            for (int j = 0; j < 2; ++j) {
                SCOPED_TRACE(testing::Message() << "edge " << i << " piece " << j);
                if (bThick[i])
                    EXPECT_GT(ink.side[i][j], 0.95) << "the border's line inks the table's edge";
                else
                    EXPECT_EQ(ink.side[i][j], 0.0) << "a single line there";
            }
        }
        EXPECT_EQ(ink.outside, 0.0) << "nothing outside the table's sides and top";
        EXPECT_EQ(ink.lastRow, 0.0) << "the last row's room is its own";
        EXPECT_EQ(ink.inner, 0.0) << "the lines between the cells stay single";
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TableBorderDrawing,
                         testing::Values(BORDERCASE{127, 0, false, false}, BORDERCASE{6, 160, true, true},
                                         BORDERCASE{9, 80, false, true}));

}  // namespace
