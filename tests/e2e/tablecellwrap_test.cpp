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

#include <string>
#include <vector>

namespace tablecellwrap {

constexpr const char* kLongText = "three words that run on and on over the cell's width until they wrap onto several lines";

// The share of the pixel columns from left to right (document units) with ink near y.
double HorizontalInk(E2EPagePicture& pic, LONG y, LONG left, LONG right)
{
    const LONG cx = (right - left) / E2EPagePicture::kUnitsPerPixel;
    long n = 0;
    for (LONG x = left; x < right; x += E2EPagePicture::kUnitsPerPixel)
        n += pic.Ink(x, y - 10, x + 10, y + 20) > 0 ? 1 : 0;
    return cx > 0 ? double(n) / double(cx) : 0.0;
}

// The share of the pixel rows from top to bottom (document units) with ink near x.
double VerticalInk(E2EPagePicture& pic, LONG x, LONG top, LONG bottom)
{
    const LONG cy = (bottom - top) / E2EPagePicture::kUnitsPerPixel;
    long n = 0;
    for (LONG y = top; y < bottom; y += E2EPagePicture::kUnitsPerPixel)
        n += pic.Ink(x - 10, y, x + 20, y + 10) > 0 ? 1 : 0;
    return cy > 0 ? double(n) / double(cy) : 0.0;
}

class TableCellWrap : public EndToEnd {
protected:
    // Types the text a key at a time, as the keyboard sends it.
    static void TypeKeys(const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            const char sz[2] = {*p, 0};
            ASSERT_EQ(Typed(sz), 0) << "at '" << *p << "'";
        }
    }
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
        DspReformatAfterResize(g_eng.pView);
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
            TypeKeys((std::string("|") + c.pszAfter).c_str());
            ASSERT_EQ(Command("PosDocTop"), 0);
        }
        ASSERT_EQ(Command("TableCreate", {3, c.cRows}), 0);
        TypeKeys("one");
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypeKeys("two");
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypeKeys(kLongText);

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
            EXPECT_GT(VerticalInk(*m_pic, o.x + cell.left, top + kInset, bottom - kInset), 0.95)
                << "cell " << i << " left side";
            EXPECT_GT(HorizontalInk(*m_pic, bottom, o.x + cell.left + kInset, o.x + cell.left + cell.width - kInset), 0.95)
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
