// tablepages_test.cpp: a table longer than a page, typed as the user types it: its rows break
// between pages whole, the row that does not fit the first page's foot starting the second page
// at the body's top.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

constexpr int kRows = 30;

class TablePages : public EndToEnd {
protected:
    // A table of two columns whose first cell in each row holds three lines ("rN", "two",
    // "three"), the second cell empty. The document is formatted to its end.
    static void TypeTable()
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, kRows}), 0);
        for (int i = 0; i < kRows; ++i) {
            char sz[32];
            std::snprintf(sz, sizeof sz, "r%d|two|three", i);
            ASSERT_EQ(Typed(sz), 0);
            if (i + 1 < kRows) {
                ASSERT_EQ(Command("TabKey"), 0);
                ASSERT_EQ(Command("TabKey"), 0);
            }
        }
        FormatDocument();
    }
    static DSPROW Row(DWORD i) { return E2ERecord<DSPROW>(kDspListRows, i); }
    // The pages the lines of row i's cells stand on.
    static std::set<DWORD> RowPages(DWORD i)
    {
        std::set<DWORD> pages;
        const DSPROW row = Row(i);
        for (DWORD c = 0; c < row.cellCount; ++c) {
            const auto cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + c);
            for (DWORD l = 0; l < cell.lineCount; ++l)
                pages.insert(E2ERecord<DSPLINE>(kDspListLines, cell.firstLine + l).page);
        }
        return pages;
    }
    // The first row whose lines stand on page iPage.
    static int FirstRowOn(DWORD iPage)
    {
        for (DWORD i = 0; i < kRows; ++i)
            if (RowPages(i).count(iPage) != 0)
                return int(i);
        return -1;
    }
};

TEST_F(TablePages, RowsBreakBetweenPagesWhole)
{
    TypeTable();
    const DSPPAGE first = *PageRecord(0);
    const DSPPAGE second = *PageRecord(1);
    EXPECT_EQ(first.firstLine + first.lineCount, second.firstLine) << "the pages' lines follow each other";

    const int iFirst = FirstRowOn(1);
    ASSERT_GT(iFirst, 0) << "the table goes on to the second page";
    for (DWORD i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        const std::set<DWORD> pages = RowPages(i);
        ASSERT_EQ(pages.size(), 1u) << "every row stands on one page";
        EXPECT_EQ(*pages.begin(), DWORD(Row(i).page));
    }
    // The row that starts the second page stands at the body's top, and could not have stood
    // below the row before it on the first page.
    const DSPROW moved = Row(DWORD(iFirst));
    const DSPROW before = Row(DWORD(iFirst) - 1);
    EXPECT_EQ(moved.page, 1);
    EXPECT_EQ(before.page, 0);
    EXPECT_EQ(LONG(moved.topPage), LONG(second.bodyOffset));
    EXPECT_GT(LONG(before.topPage) + before.heightPage + moved.heightPage, LONG(first.bodyBottom));
    EXPECT_EQ(moved.heightPage, before.heightPage) << "the moved row is whole on its page";

    // Drawn, the second page's first text is the moved row's first line.
    m_pic->Draw(kVwViewPage);
    const std::string strRow = "r" + std::to_string(iFirst);
    const std::string& text = E2EPagePicture::Text();
    const size_t at = text.find(strRow + "\n");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(strRow + "\ntwo\nthree"), at) << "its three lines drawn together";
}

}  // namespace
