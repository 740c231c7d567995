// tablerelayout_test.cpp: a table's layout and its drawing after edits and structure changes in
// page view: what the window's update after the command leaves on the screen is what a repaint
// shows, and the lines after the table stand where a layout from the top puts them.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "tables/tblnav.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tablerelayout {

class TableRelayout : public EndToEnd {
protected:
    // How many pixels of the rows [top, bottom) of the picture (document units from the
    // picture's top) differ between two pictures of it.
    static size_t PixelsUnlikeIn(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int cx, LONG top,
                                 LONG bottom)
    {
        size_t c = 0;
        const size_t first = size_t(top / kUnitsPerPixel) * size_t(cx);
        const size_t last = std::min(a.size(), std::min(b.size(), size_t(bottom / kUnitsPerPixel) * size_t(cx)));
        for (size_t i = first; i < last; ++i)
            c += a[i] != b[i] ? 1 : 0;
        return c;
    }
    // What the window shows against the document laid out from the top and drawn afresh: the
    // pixels that differ, and the first page's line count in each.
    void ExpectShownAsLaidOutFromTheTop()
    {
        const std::vector<uint32_t> shown = m_pic->Pixels();
        const DWORD cShownLines = PageRecord(0)->lineCount;
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        EXPECT_EQ(cShownLines, PageRecord(0)->lineCount) << "the page's lines";
        const std::vector<uint32_t> laidOut = m_pic->Pixels();
        EXPECT_EQ(PixelsUnlikeIn(shown, laidOut, int(m_pic->WidthUnits() / kUnitsPerPixel), 0, m_pic->HeightUnits()), 0u)
            << "pixels unlike the document laid out from the top";
    }
};

// Backspace in a cell of a table at the top of the page: the window's update of the edited line
// leaves the strip above the page's body as it was (it painted the strip bare, without the page's
// edges), in every cell.
TEST_F(TableRelayout, BackspaceInACellKeepsTheTopMarginStrip)
{
    for (WORD wCell = 0; wCell < 6; ++wCell) {
        SCOPED_TRACE(::testing::Message() << "cell " << wCell);
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(TypedTable3x2(), 0);
        ASSERT_EQ(AtCellTextEnd(WORD(wCell / 3), WORD(wCell % 3)), 0);
        m_pic->Draw(kVwViewPage);
        const std::vector<uint32_t> before = m_pic->Pixels();
        const DSPPAGE* pPage = PageRecord(0);
        ASSERT_NE(pPage, nullptr);
        const LONG lStripTop = m_pic->PageOrigin().y;
        const LONG lStripBottom = lStripTop + LONG(pPage->bodyOffset);
        ASSERT_GT(m_pic->Ink(0, lStripTop, m_pic->WidthUnits(), lStripBottom), 0) << "the strip shows the page's edges";

        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
        const int cx = int(m_pic->WidthUnits() / kUnitsPerPixel);
        EXPECT_EQ(PixelsUnlikeIn(m_pic->Pixels(), before, cx, lStripTop, lStripBottom), 0u)
            << "the update changed the strip above the body";
        TearDown();
        SetUp();
    }
}

// A row inserted after row 0 and a column after column 0, then column 0 deleted, in page view:
// the table has three lines fewer than before the deletion, and the window shows what a layout of
// the whole document from the top shows (the page kept the longer layout's lines after the
// table, and its rows showed a border where the deleted column's edge had been). The table as
// created and with its cells typed.
TEST_F(TableRelayout, AColumnDeletedAfterARowAndAColumnInsertedLeavesNoOldBorder)
{
    for (const bool fTyped : {false, true}) {
        SCOPED_TRACE(fTyped ? "typed cells" : "empty cells");
        m_pic->Draw(kVwViewPage);
        if (fTyped)
            ASSERT_EQ(TypedTable3x2(), 0);
        else
            ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
        for (const char* pszCommand : {"TableInsertRow", "TableInsertColumn", "TableDeleteColumn"}) {
            ASSERT_EQ(TblGotoCell(0, 0), 0);
            if (std::string(pszCommand) == "TableDeleteColumn")
                ASSERT_EQ(Command(pszCommand, {1}), 0);
            else
                ASSERT_EQ(Command(pszCommand, {1, 1}), 0) << pszCommand;
        }
        ExpectShownAsLaidOutFromTheTop();
        TearDown();
        SetUp();
    }
}

// A cell split into two rows in a row above the last (the rows from the split one are laid out
// again): the table gains a row, and the rows below it and the paragraphs after the table move
// down, as a layout from the top puts them (they kept their old records, one row off, and the
// page lost the table's last line and the text after it).
TEST_F(TableRelayout, ARowSplitAboveTheLastMovesTheRowsAndTextBelowIt)
{
    for (const WORD wRow : {WORD(0), WORD(1), WORD(2)}) {
        SCOPED_TRACE(::testing::Message() << "row " << wRow);
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(Typed("|After|More"), 0);
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
        for (int i = 0; i < 9; ++i) {
            if (i > 0) {
                ASSERT_EQ(Command("PosTableCellNext"), 0);
            }
            ASSERT_EQ(Typed("x"), 0);
        }
        ASSERT_EQ(TblGotoCell(wRow, 1), 0);
        ASSERT_EQ(TblCurrentRow(), wRow);
        ASSERT_EQ(Command("TableSplitRow", {2}), 0);
        ExpectShownAsLaidOutFromTheTop();
        TearDown();
        SetUp();
    }
}

}  // namespace tablerelayout
