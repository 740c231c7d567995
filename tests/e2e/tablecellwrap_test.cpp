// tablecellwrap_test.cpp: a row whose later cell wraps onto more lines as the user types, key by
// key, grows at once to its tallest cell: every line of its cells stays a line of the table, the
// row record reaches the cell's last line as a layout from the top makes it, each cell's sides and
// the row's bottom line are drawn down to the new height, and what follows the table moves below
// it. Only the executor's display update lays the text out between the keys and the drawing.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/screen/viewcmds.h"
#include "engine/markers.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace tablecellwrap {

constexpr const char* kLongText = "three words that run on and on over the cell's width until they wrap onto several lines";

class TableCellWrap : public EndToEnd {
protected:
    static std::vector<DSPLINE> Lines()
    {
        std::vector<DSPLINE> v;
        const DSPPAGE page = *PageRecord(0);
        for (DWORD i = 0; i < page.lineCount; ++i)
            v.push_back(E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i));
        return v;
    }
    // The document laid out again from its top, the insertion point kept.
    static void LayOutFromTheTop()
    {
        const BYTE hHere = EngMarkSave();
        DspReformatAfterResize(g_dsp.pView);
        FormatDocument();
        EngMarkReturn(hHere);
    }
};

// A table of three columns, its first row's third cell given a text that wraps onto several
// lines, key by key: the table of one row (the wrap meets the line after the table), of two rows
// (it meets the next row's first line), and of one row with a paragraph after it.
TEST_F(TableCellWrap, TheRowGrowsToTheWrappedCellAsItIsTyped)
{
    const struct {
        const char* name;
        LONG cRows;
        const char* pszAfter;   // a paragraph after the table, typed first ("" none)
    } cases[] = {
        {"a table of one row", 1, ""},
        {"a table of two rows", 2, ""},
        {"a table of one row with a paragraph after it", 1, "After"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The document window's view, through which the executor's display update lays out and
        // draws.
        m_pic->Draw(kVwViewPage);
        if (*c.pszAfter != 0) {
            TypedKeys((std::string("|") + c.pszAfter).c_str());
            ASSERT_EQ(Command("PosDocTop"), 0);
        }
        ASSERT_EQ(Command("TableCreate", {3, c.cRows}), 0);
        TypedKeys("one");
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypedKeys("two");
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypedKeys(kLongText);

        const DSPROW row = E2ERecord<DSPROW>(kDspListRows, 0);
        const std::vector<DSPLINE> lines = Lines();
        ASSERT_EQ(row.cellCount, 3);
        const auto third = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + 2);
        ASSERT_LT(third.firstLine + 2, lines.size());
        // The third cell's lines: three of them at least, each a line of the table, the last one
        // its last.
        DWORD iLast = third.firstLine;
        for (DWORD i = third.firstLine; i < lines.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            EXPECT_NE(lines[i].kindFlags & kDlTableLine, 0) << "a line of the table";
            iLast = i;
            if ((lines[i].kindFlags & kDlCellLast) != 0)
                break;
        }
        ASSERT_GE(iLast, third.firstLine + 2) << "the text wraps onto three lines";
        ASSERT_NE(lines[iLast].kindFlags & kDlRowLast, 0) << "the cell's last line ends the row";
        const LONG lLastBottom = LONG(lines[iLast].topPage) + lines[iLast].heightPage;
        EXPECT_GE(LONG(row.topPage) + row.heightPage, lLastBottom) << "the row reaches its tallest cell's last line";
        // What follows the row starts below it.
        ASSERT_LT(iLast + 1, lines.size());
        EXPECT_GE(lines[iLast + 1].topPage, LONG(row.topPage) + row.heightPage) << "the line after the row";

        // The screen: each cell's left side down to the row's bottom, the row's bottom line
        // across the three cells, the last line's text inside the row, and a following
        // paragraph's text below it.
        m_pic->Draw(kVwViewPage);
        const POINT o = m_pic->PageOrigin();
        const LONG top = o.y + row.topPage, bottom = top + row.heightPage;
        constexpr LONG kInset = 40;
        for (DWORD i = 0; i < 3; ++i) {
            const auto cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + i);
            EXPECT_GT(m_pic->VerticalInk(o.x + cell.left, top + kInset, bottom - kInset), 0.95)
                << "cell " << i << " left side";
            EXPECT_GT(m_pic->HorizontalInk(bottom, o.x + cell.left + kInset, o.x + cell.left + cell.width - kInset), 0.95)
                << "cell " << i << " bottom line";
        }
        const auto runs = E2EPagePicture::Runs();
        bool fLastSeen = false, fAfterSeen = false;
        for (const E2ERUN& run : runs) {
            if (run.text.find("several") != std::string::npos) {
                fLastSeen = true;
                EXPECT_LT(run.y, bottom) << "the wrapped line's text inside the row";
            }
            if (*c.pszAfter != 0 && run.text == c.pszAfter) {
                fAfterSeen = true;
                EXPECT_GT(run.y, bottom) << "the paragraph after the table below it";
            }
        }
        EXPECT_TRUE(fLastSeen);
        EXPECT_EQ(fAfterSeen, *c.pszAfter != 0);

        // The same records as a layout from the top makes them.
        LayOutFromTheTop();
        const DSPROW again = E2ERecord<DSPROW>(kDspListRows, 0);
        EXPECT_EQ(again.topPage, row.topPage);
        EXPECT_EQ(again.heightPage, row.heightPage);
        EXPECT_EQ(again.heightNormal, row.heightNormal);
        const std::vector<DSPLINE> linesAgain = Lines();
        ASSERT_GT(linesAgain.size(), iLast + 1);
        for (DWORD i = 0; i <= iLast + 1; ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i << " from the top");
            EXPECT_EQ(linesAgain[i].topPage, lines[i].topPage);
            EXPECT_EQ(linesAgain[i].heightPage, lines[i].heightPage);
            EXPECT_EQ(linesAgain[i].kindFlags & kDlTableLine, lines[i].kindFlags & kDlTableLine);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace tablecellwrap

namespace tablecellwrap {

// The wrapped cell's text deleted again with Backspace, key by key, down to its first words: the
// row shrinks to one line at once, its records and those of the text after the table are what a
// layout from the top makes, and on the screen the row's bottom line stands at its new height,
// none at the old, and the paragraph after the table has moved up. The table of one row and of
// two rows (the next row moves up too), each with a paragraph after it.
TEST_F(TableCellWrap, TheRowShrinksAsTheWrappedCellsTextIsDeleted)
{
    const struct {
        const char* name;
        LONG cRows;
    } cases[] = {
        {"a table of one row", 1},
        {"a table of two rows", 2},
    };
    constexpr const char* kKept = "three words";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_pic->Draw(kVwViewPage);
        TypedKeys("|After");
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(Command("TableCreate", {3, c.cRows}), 0);
        TypedKeys("one");
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypedKeys("two");
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypedKeys(kLongText);
        const DSPROW grown = E2ERecord<DSPROW>(kDspListRows, 0);
        for (size_t n = std::string(kLongText).size(); n > std::string(kKept).size(); --n)
            ASSERT_EQ(Command("DeleteCharPrevious"), 0) << "at " << n;

        const DSPROW row = E2ERecord<DSPROW>(kDspListRows, 0);
        const std::vector<DSPLINE> lines = Lines();
        EXPECT_LT(row.heightPage, grown.heightPage) << "the row shrank";
        if (c.cRows == 2) {
            const DSPROW next = E2ERecord<DSPROW>(kDspListRows, 1);
            EXPECT_EQ(next.topPage, row.topPage + row.heightPage) << "the next row right below it";
        }

        // The screen as the keys' updates left it: the row's bottom line across its second cell at
        // the new height and none at the old.
        const POINT o = m_pic->PageOrigin();
        const auto second = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + 1);
        constexpr LONG kInset = 40;
        const LONG left = o.x + second.left + kInset, right = o.x + second.left + second.width - kInset;
        EXPECT_GT(m_pic->HorizontalInk(o.y + row.topPage + row.heightPage, left, right), 0.95) << "the new bottom";
        if (c.cRows == 1) {
            EXPECT_LT(m_pic->HorizontalInk(o.y + grown.topPage + grown.heightPage, left, right), 0.05) << "the old bottom";
        }
        // The text drawn by a repaint.
        m_pic->Draw(kVwViewPage);
        int cAfter = 0;
        const DSPROW last = E2ERecord<DSPROW>(kDspListRows, DWORD(c.cRows - 1));
        for (const E2ERUN& run : E2EPagePicture::Runs())
            if (run.text == "After") {
                ++cAfter;
                EXPECT_GT(run.y, o.y + last.topPage + last.heightPage) << "below the table";
            }
        EXPECT_EQ(cAfter, 1);

        // The same records as a layout from the top makes them.
        LayOutFromTheTop();
        const DSPROW again = E2ERecord<DSPROW>(kDspListRows, 0);
        EXPECT_EQ(again.topPage, row.topPage);
        EXPECT_EQ(again.heightPage, row.heightPage);
        EXPECT_EQ(again.heightNormal, row.heightNormal);
        const std::vector<DSPLINE> linesAgain = Lines();
        ASSERT_EQ(linesAgain.size(), lines.size());
        for (DWORD i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i << " from the top");
            EXPECT_EQ(linesAgain[i].textStart, lines[i].textStart);
            EXPECT_EQ(linesAgain[i].topPage, lines[i].topPage);
            EXPECT_EQ(linesAgain[i].heightPage, lines[i].heightPage);
            EXPECT_EQ(linesAgain[i].kindFlags & kDlTableLine, lines[i].kindFlags & kDlTableLine);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace tablecellwrap
