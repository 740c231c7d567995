// tablerowsplit_test.cpp: a tall row at a page's foot, as the user makes it: a row that may span
// pages breaks across the page end, its first lines on the page it starts on; one that may not
// goes to the next page whole.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/markers.h"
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
    // before its text is typed. With fFormat the document is formatted to its end, else the
    // insertion point stays at the end of row 2's text.
    static void TypeTable(bool fMaySpan, bool fFormat = true)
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
        if (fFormat)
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
    // At the insertion point (left in row 2): with lState 0 or 1 the row command sets the row to
    // span pages or not, and a character typed writes it; then the document is formatted to its
    // end and the insertion point comes back.
    static void SpanAndFormat(LONG lState)
    {
        if (lState >= 0) {
            ASSERT_TRUE(TblInTable());
            ASSERT_EQ(Command("TableRowCanSpanPages", {lState}), 0);
            ASSERT_EQ(Typed("."), 0);
        }
        const BYTE hBack = EngMarkHere();
        FormatDocument();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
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

// The user's usual way: the row has gone to the next page whole; set to span pages in its cell,
// it comes back and breaks across the first page's end.
TEST_F(TableRowSplit, ARowMovedWholeComesBackWhenSetToSpanPages)
{
    TypeTable(false, false);
    SpanAndFormat(-1);
    ASSERT_EQ(Row(2).page, 1);
    SpanAndFormat(1);
    const std::vector<WORD> pages = FirstCellPages(2);
    ASSERT_EQ(pages.size(), size_t(kTallLines));
    EXPECT_EQ(Row(2).page, 0) << "the row starts on the first page again";
    EXPECT_EQ(pages.front(), 0);
    EXPECT_EQ(pages.back(), 1);

    // And set back, it goes to the second page whole again.
    SpanAndFormat(0);
    const std::vector<WORD> again = FirstCellPages(2);
    EXPECT_EQ(std::set<WORD>(again.begin(), again.end()), std::set<WORD>{1});
    EXPECT_EQ(Row(2).page, 1);
}

}  // namespace
