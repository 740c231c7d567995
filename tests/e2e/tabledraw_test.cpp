// tabledraw_test.cpp: a table made with the create command, text typed into two of its cells
// with the Tab key between them, formatted and drawn into a page picture: every cell's frame,
// and each typed text's ink inside its own cell and nowhere else.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/tblnav.h"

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

// The share of pixels with ink along a line of the picture (document units), a pixel either side
// of it: 1.0 for a frame side drawn whole.
double HorizontalInk(E2EPagePicture& pic, LONG y, LONG left, LONG right)
{
    const LONG cx = (right - left) / E2EPagePicture::kUnitsPerPixel;
    long n = 0;
    for (LONG x = left; x < right; x += E2EPagePicture::kUnitsPerPixel)
        n += pic.Ink(x, y - 10, x + 10, y + 20) > 0 ? 1 : 0;
    return cx > 0 ? double(n) / double(cx) : 0.0;
}

double VerticalInk(E2EPagePicture& pic, LONG x, LONG top, LONG bottom)
{
    const LONG cy = (bottom - top) / E2EPagePicture::kUnitsPerPixel;
    long n = 0;
    for (LONG y = top; y < bottom; y += E2EPagePicture::kUnitsPerPixel)
        n += pic.Ink(x - 10, y, x + 20, y + 10) > 0 ? 1 : 0;
    return cy > 0 ? double(n) / double(cy) : 0.0;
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
        EXPECT_GT(HorizontalInk(pic, r.top, r.left + kInset, r.right - kInset), 0.95) << "top side";
        EXPECT_GT(HorizontalInk(pic, r.bottom, r.left + kInset, r.right - kInset), 0.95) << "bottom side";
        EXPECT_GT(VerticalInk(pic, r.left, r.top + kInset, r.bottom - kInset), 0.95) << "left side";
        // The last column reaches the page's right edge here (the new document has no side
        // margins), where the page's clip ends: its right side is the page's edge.
        if (r.right < PageRecord(0)->pageWidth) {
            EXPECT_GT(VerticalInk(pic, r.right, r.top + kInset, r.bottom - kInset), 0.95) << "right side";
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
// the last cell's line not stored. Every row laid out so far draws whole in both views, below the
// table's top line as well: the frame and the typed text of each of its cells.
TEST_F(TableDrawing, RowsLaidOutWhileTypingDrawInEachView)
{
    ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
    const char* const texts[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf"};
    for (const char* psz : texts) {
        ASSERT_EQ(Typed(psz), 0);
        ASSERT_EQ(Command("TabKey"), 0);
    }
    ASSERT_EQ(Typed("hotel"), 0);
    const struct {
        const char* name;
        WORD wViewMode;
    } views[] = {{"normal view", kVwViewDraft}, {"page view", kVwViewPage}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        E2EPagePicture pic(1100, 800);
        pic.Draw(v.wViewMode);
        // The table's top line: the first row of pixels inked over most of the picture's width.
        LONG yTop = -1;
        for (LONG y = 0; y < pic.HeightUnits() && yTop < 0; y += kUnitsPerPixel)
            if (pic.Ink(0, y, pic.WidthUnits(), y + kUnitsPerPixel) > 1100 / 2)
                yTop = y;
        ASSERT_GE(yTop, 0) << "no table top line";
        const bool bPage = v.wViewMode == kVwViewPage;
        // Below the table's top line, the two rows whose cells are all laid out show their six
        // texts and their frames.
        const DSPROW first = E2ERecord<DSPROW>(kDspListRows, 0);
        const DSPROW second = E2ERecord<DSPROW>(kDspListRows, 1);
        ASSERT_EQ(second.cellCount, 3);
        const LONG depth = bPage ? second.topPage + LONG(second.heightPage) - first.topPage
                                 : second.topNormal + LONG(second.heightNormal) - first.topNormal;
        EXPECT_GT(pic.Ink(0, yTop + 40, pic.WidthUnits(), yTop + depth - 40), 6 * 60) << "the rows below the top line";
        // What the reader sees, row by row: each row's texts in their order.
        const std::string& text = E2EPagePicture::Text();
        for (const char* psz : {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf"})
            EXPECT_NE(text.find(psz), std::string::npos) << psz;
    }
}

}  // namespace
