// tablerowsplit_test.cpp: a tall row at a page's foot, as the user makes it: a row that may span
// pages breaks across the page end, its first lines on the page it starts on; one that may not
// goes to the next page whole.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/tblnav.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

constexpr int kTallLines = 30;

class TableRowSplit : public EndToEnd {
protected:
    // A table of two columns and three rows: row 0 one line, rows 1 and 2 kTallLines lines each
    // in their first cell ("aN" and "bN"), so that row 2 starts low on the first page and does
    // not fit it. With fMaySpan row 2 is set to span pages (the row command given in its cell)
    // before its text is typed.
    static void TypeTable(bool fMaySpan)
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 3}), 0);
        ASSERT_EQ(Typed("top"), 0);
        for (char c : {'a', 'b'}) {
            ASSERT_EQ(Command("TabKey"), 0);
            ASSERT_EQ(Command("TabKey"), 0);
            if (c == 'b' && fMaySpan)
                ASSERT_EQ(Command("TableRowCanSpanPages", {1}), 0);
            ASSERT_EQ(Typed(TallText(c).c_str()), 0);
        }
        FormatDocument();
    }
    static std::string TallText(char c)
    {
        std::string s;
        for (int i = 0; i < kTallLines; ++i) {
            if (i > 0)
                s += '|';
            s += c + std::to_string(i);
        }
        return s;
    }
    static DSPROW Row(DWORD i) { return E2ERecord<DSPROW>(kDspListRows, i); }
    // The pages the lines of row i's first cell stand on, in the lines' order.
    static std::vector<WORD> FirstCellPages(DWORD i)
    {
        std::vector<WORD> pages;
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, Row(i).firstCell);
        for (DWORD l = 0; l < cell.lineCount; ++l)
            pages.push_back(E2ERecord<DSPLINE>(kDspListLines, cell.firstLine + l).page);
        return pages;
    }
};

TEST_F(TableRowSplit, ARowThatMayNotSpanPagesMovesWhole)
{
    TypeTable(false);
    ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 2u);
    const std::vector<WORD> pages = FirstCellPages(2);
    ASSERT_EQ(pages.size(), size_t(kTallLines));
    EXPECT_EQ(std::set<WORD>(pages.begin(), pages.end()), std::set<WORD>{1}) << "every line on the second page";
    EXPECT_EQ(Row(2).page, 1);
    EXPECT_EQ(LONG(Row(2).topPage), LONG(PageRecord(1)->bodyOffset)) << "at the second page's top";
}

TEST_F(TableRowSplit, ARowThatMaySpanPagesBreaksAcrossThePageEnd)
{
    TypeTable(true);
    ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 2u);
    const std::vector<WORD> pages = FirstCellPages(2);
    ASSERT_EQ(pages.size(), size_t(kTallLines));
    EXPECT_EQ(Row(2).page, 0) << "the row starts on the first page";
    EXPECT_EQ(pages.front(), 0);
    EXPECT_EQ(pages.back(), 1);
    for (size_t i = 1; i < pages.size(); ++i)
        EXPECT_LE(pages[i - 1], pages[i]) << "line " << i;

    // Drawn, the first page ends with row 2's first lines and the second begins with the rest.
    m_pic->Draw(kVwViewPage);
    const std::string& text = E2EPagePicture::Text();
    EXPECT_NE(text.find("b0\n"), std::string::npos) << text;
}

}  // namespace
