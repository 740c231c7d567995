// tableendline_test.cpp: the line after a table at the text's end, drawn by a repaint of the
// whole page after an edit in one of the table's cells.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"

#include <string>

namespace tableendline {

class TableEndLine : public EndToEnd {
protected:
    // The record of the first page's last line: the empty line after the table.
    static DSPLINE LastLineRecord()
    {
        const DSPPAGE* pPage = PageRecord(0);
        EXPECT_NE(pPage, nullptr);
        if (pPage == nullptr || pPage->lineCount == 0)
            return DSPLINE{};
        return E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + pPage->lineCount - 1);
    }
    // The ink of a line's band across the page, in the last drawing (its top and bottom pixel rows
    // left out: the table's bottom border may touch them).
    long LineInk(const DSPLINE& line)
    {
        const POINT origin = m_pic->PageOrigin();
        const LONG top = origin.y + line.topPage + kUnitsPerPixel;
        const LONG bottom = origin.y + line.topPage + line.heightPage - kUnitsPerPixel;
        return m_pic->Ink(origin.x + 2 * kUnitsPerPixel, top, origin.x + PageRecord(0)->pageWidth - 2 * kUnitsPerPixel,
                          bottom);
    }
};

// Backspace in each cell of a table that ends the text, then a repaint of the whole page (as
// after the window was minimised and restored): the empty line after the table shows no ink and
// the page's text is the table's text less the deleted letter. The records of the rows after the
// edited one and of the line after the table keep the starts the layout gave them, as the lines
// after an edited paragraph do; each is a run of the drawing of its own.
TEST_F(TableEndLine, BackspaceInACellLeavesTheLineAfterTheTableEmptyOnARepaint)
{
    const char* const apszCells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
    for (WORD wCell = 0; wCell < 6; ++wCell) {
        SCOPED_TRACE(::testing::Message() << "cell " << apszCells[wCell]);
        // The document window's view, through which the commands' display updates lay out and
        // draw.
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(TypedTable3x2(), 0);
        ASSERT_EQ(AtCellTextEnd(WORD(wCell / 3), WORD(wCell % 3)), 0);
        m_pic->Draw(kVwViewPage);
        const DSPLINE before = LastLineRecord();
        ASSERT_EQ(before.kindFlags & kDlTableLine, 0) << "the page's last line is the line after the table";
        ASSERT_EQ(LineInk(before), 0) << "the line after the table before the edit";
        std::string strExpected = E2EPagePicture::Text();
        const std::string strCell = apszCells[wCell];
        const size_t at = strExpected.find(strCell);
        ASSERT_NE(at, std::string::npos) << strExpected;
        strExpected.erase(at + 1, 1);

        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
        m_pic->Draw(kVwViewPage);
        const DSPLINE after = LastLineRecord();
        EXPECT_EQ(LineInk(after), 0) << "stray ink on the line after the table";
        EXPECT_EQ(E2EPagePicture::Text(), strExpected) << "the page's text";
        TearDown();
        SetUp();
    }
}

// The same with a paragraph after the table: Backspace in the first cell of each row, and the
// repaint draws the rows below the edited one and the paragraph after the table as they read.
TEST_F(TableEndLine, BackspaceInACellLeavesTheParagraphAfterTheTableOnARepaint)
{
    for (WORD wRow = 0; wRow < 2; ++wRow) {
        SCOPED_TRACE(::testing::Message() << "row " << wRow);
        m_pic->Draw(kVwViewPage);
        TypedKeys("|After");
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(TypedTable3x2(), 0);
        ASSERT_EQ(AtCellTextEnd(wRow, 0), 0);
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(E2EPagePicture::Text(), "a1b1c1\na2b2c2\nAfter");

        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
        m_pic->Draw(kVwViewPage);
        EXPECT_EQ(E2EPagePicture::Text(), wRow == 0 ? "ab1c1\na2b2c2\nAfter" : "a1b1c1\nab2c2\nAfter");
        TearDown();
        SetUp();
    }
}

}  // namespace tableendline
