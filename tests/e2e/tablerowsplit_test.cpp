// tablerowsplit_test.cpp: a tall row at a page's foot, as the user makes it: a row that may span
// pages breaks across the page end, its first lines on the page it starts on; one that may not
// goes to the next page whole.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/screen/viewcmds.h"
#include "engine/markers.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"
#include "display/dspstate.h"

#include <cstdio>
#include <map>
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
            if (c == 'b' && fMaySpan) {
                ASSERT_EQ(Command("TableRowCanSpanPages", {1}), 0);
            }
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

// A table's first row that does not fit the page's rest: one that may not span pages takes its
// table to the next page, the text before the table ending the first page; one that may breaks
// across the page end, as a later row does.
TEST_F(TableRowSplit, AFirstRowThatMayNotSpanPagesTakesItsTableToTheNextPage)
{
    constexpr int kFiller = 40;     // paragraphs above the table: its first row starts low
    constexpr int kRowLines = 10;   // more than the page's rest holds
    for (const bool fMaySpan : {false, true}) {
        SCOPED_TRACE(fMaySpan ? "may span pages" : "may not");
        std::string filler;
        for (int i = 0; i < kFiller; ++i)
            filler += "f" + std::to_string(i) + "|";
        ASSERT_EQ(Typed((filler + "Figures:|").c_str()), 0);
        ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
        if (fMaySpan) {
            ASSERT_EQ(Command("TableRowCanSpanPages", {1}), 0);
        }
        std::string text;
        for (int i = 0; i < kRowLines; ++i)
            text += (i > 0 ? "|a" : "a") + std::to_string(i);
        ASSERT_EQ(Typed(text.c_str()), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("z"), 0);
        FormatDocument();
        const std::vector<WORD> pages = FirstCellPages(0);
        ASSERT_EQ(pages.size(), size_t(kRowLines));
        if (fMaySpan) {
            EXPECT_EQ(Row(0).page, 0);
            EXPECT_EQ(pages.front(), 0);
            EXPECT_EQ(pages.back(), 1);
        } else {
            EXPECT_EQ(std::set<WORD>(pages.begin(), pages.end()), std::set<WORD>{1}) << "every line on the second page";
            EXPECT_EQ(Row(0).page, 1);
            EXPECT_EQ(LONG(Row(0).topPage), LONG(PageRecord(1)->bodyOffset)) << "at the second page's top";
        }
        // The text before the table stays on the first page.
        m_pic->Draw(kVwViewPage);
        const LONG lSecond = LONG(PageRecord(1)->absTopPage);
        LONG lFigures = -1;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            if (run.text == "Figures:")
                lFigures = run.y;
        EXPECT_GE(lFigures, 0) << E2EPagePicture::Text();
        EXPECT_LT(lFigures, lSecond) << "on the first page";
        TearDown();
        SetUp();
    }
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

// A row's top margin given after its table was typed, in the first row or a later one: the table
// is laid out at once as a layout of the whole document from its top lays it out, every text on
// the same baseline; the margin moves its row's texts down.
TEST_F(TableRowSplit, ATopMarginGivenAfterTypingLaysTheTableOutAsFromTheTop)
{
    const char* const texts[3][2] = {{"p0", "q0"}, {"p1", "q1"}, {"p2", "q2"}};
    constexpr LONG kMargin = 700;
    constexpr WORD kPosLineEnd = 0x0026;
    const auto baselines = [&](bool fFromTop) {
        const BYTE hBack = EngMarkHere();
        if (fFromTop)
            DspReformatAfterResize(g_dsp.pView);
        FormatDocument();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
        m_pic->Draw(kVwViewPage);
        std::map<std::string, LONG> y;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            y[run.text] = run.y;
        return y;
    };
    for (WORD wRow = 0; wRow < 2; ++wRow) {
        SCOPED_TRACE(testing::Message() << "row " << wRow);
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 3}), 0);
        for (WORD r = 0; r < 3; ++r) {
            if (r > 0) {
                ASSERT_EQ(Command("TabKey"), 0);
            }
            ASSERT_EQ(Typed(texts[r][0]), 0);
            ASSERT_EQ(Command("TabKey"), 0);
            ASSERT_EQ(Typed(texts[r][1]), 0);
        }
        const std::map<std::string, LONG> before = baselines(false);
        // The margin into the row from its second cell; another command writes it.
        ASSERT_EQ(TblGotoCell(wRow, 1), 0);
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblCurrentRow(), wRow);
        ASSERT_EQ(Command("TableRowMarginTop", {kMargin}), 0);
        ASSERT_EQ(TestSendCommandNumber(kPosLineEnd), 0);
        std::map<std::string, LONG> got = baselines(false);
        const std::string strGot = E2EPagePicture::Text();
        std::map<std::string, LONG> want = baselines(true);
        for (const auto& row : texts) {
            for (const char* psz : row) {
                SCOPED_TRACE(psz);
                ASSERT_EQ(want.count(psz), 1u) << E2EPagePicture::Text();
                ASSERT_EQ(got.count(psz), 1u) << strGot;
                EXPECT_NEAR(got[psz], want[psz], kUnitsPerPixel);
            }
        }
        EXPECT_GT(want[texts[wRow][0]], before.at(texts[wRow][0])) << "the margin moves its row's text down";
        EXPECT_EQ(want[texts[0][0]] > before.at(texts[0][0]), wRow == 0) << "and no row above";
        TearDown();
        SetUp();
    }
}

// The cursor stepping back code by code out of a later row enters each row before it with that
// row's own spacing above its lines: the margin given to one row holds in that row only, the
// rows around it keep the default, whichever row the walk came from. (A row laid out again from
// there, as a table recalculation returning to its place does, takes the spacing in force.)
TEST_F(TableRowSplit, SteppingBackIntoARowTakesThatRowsOwnSpacing)
{
    constexpr LONG kMargin = 700;
    constexpr WORD kPosLineVeryBeg = 0x0025;
    for (WORD wMarked = 0; wMarked < 3; ++wMarked) {
        SCOPED_TRACE(testing::Message() << "margin in row " << wMarked);
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 3}), 0);
        for (WORD r = 0; r < 3; ++r) {
            if (r > 0) {
                ASSERT_EQ(Command("TabKey"), 0);
            }
            ASSERT_EQ(Typed(("p" + std::to_string(r)).c_str()), 0);
            ASSERT_EQ(Command("TabKey"), 0);
            ASSERT_EQ(Typed(("q" + std::to_string(r)).c_str()), 0);
        }
        ASSERT_EQ(TblGotoCell(wMarked, 1), 0);
        ASSERT_EQ(Command("TableRowMarginTop", {kMargin}), 0);
        ASSERT_EQ(TestSendCommandNumber(kPosLineVeryBeg), 0);   // writes the margin
        const BYTE hBack = EngMarkHere();
        FormatDocument();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
        ASSERT_EQ(TblGotoCell(2, 1), 0);
        ASSERT_TRUE(TblInTable());
        std::map<WORD, WORD> spacing;   // row entered backward -> its spacing above
        spacing[2] = g_fmt.rowSpaceAbove;
        for (int i = 0; i < 400 && TblInTable() && TblCurrentRow() != kTblNoCell; ++i) {
            if (FmtCodeRetreat() == 0)
                break;
            if (TblInTable() && TblCurrentRow() != kTblNoCell && spacing.count(TblCurrentRow()) == 0)
                spacing[TblCurrentRow()] = g_fmt.rowSpaceAbove;
        }
        ASSERT_EQ(spacing.size(), 3u) << "the walk entered every row";
        for (const auto& [wRow, wSpacing] : spacing)
            EXPECT_EQ(wSpacing, wRow == wMarked ? WORD(kMargin) : kTblDefaultTopMargin) << "row " << wRow;
        TearDown();
        SetUp();
    }
}

// The same table given a row's top margin before its texts were typed and after: every text
// stands on the same baseline either way. The margined row's texts and every row's below move
// down by the margin's increase over the default, once; the rows above stay.
TEST_F(TableRowSplit, ATopMarginGivenAfterTypingMovesTheRowsBelowAsOneGivenBefore)
{
    const char* const texts[3][2] = {{"p0", "q0"}, {"p1", "q1"}, {"p2", "q2"}};
    constexpr LONG kMargin = 700;
    constexpr LONG kIncrease = kMargin - LONG(kTblDefaultTopMargin);
    constexpr WORD kPosLineEnd = 0x0026;
    // A new document with the table; iBefore names the row given the margin in its first cell
    // before its texts are typed (-1 none), iAfter the row given it in its second cell once the
    // table was typed and laid out (-1 none). Gives each text's baseline.
    const auto layout = [&](int iBefore, int iAfter) {
        TearDown();
        SetUp();
        std::map<std::string, LONG> y;
        EXPECT_EQ(Typed("Figures:|"), 0);
        EXPECT_EQ(Command("TableCreate", {2, 3}), 0);
        for (int r = 0; r < 3; ++r) {
            if (r > 0) {
                EXPECT_EQ(Command("TabKey"), 0);
            }
            if (r == iBefore) {
                EXPECT_EQ(Command("TableRowMarginTop", {kMargin}), 0);
            }
            EXPECT_EQ(Typed(texts[r][0]), 0);
            EXPECT_EQ(Command("TabKey"), 0);
            EXPECT_EQ(Typed(texts[r][1]), 0);
        }
        const auto format = [] {
            const BYTE hBack = EngMarkHere();
            FormatDocument();
            EngMarkGoto(hBack);
            EngMarkFree(hBack);
        };
        format();
        if (iAfter >= 0) {
            EXPECT_EQ(TblGotoCell(WORD(iAfter), 1), 0);
            EXPECT_EQ(TblCurrentRow(), WORD(iAfter));
            EXPECT_EQ(Command("TableRowMarginTop", {kMargin}), 0);
            EXPECT_EQ(TestSendCommandNumber(kPosLineEnd), 0);
            format();
        }
        m_pic->Draw(kVwViewPage);
        for (const E2ERUN& run : E2EPagePicture::Runs())
            y[run.text] = run.y;
        for (const auto& row : texts)
            for (const char* psz : row)
                EXPECT_EQ(y.count(psz), 1u) << psz << "\n" << E2EPagePicture::Text();
        return y;
    };
    for (int iRow = 0; iRow < 2; ++iRow) {
        SCOPED_TRACE(testing::Message() << "row " << iRow);
        std::map<std::string, LONG> plain = layout(-1, -1);
        std::map<std::string, LONG> before = layout(iRow, -1);
        std::map<std::string, LONG> after = layout(-1, iRow);
        for (int r = 0; r < 3; ++r) {
            for (const char* psz : texts[r]) {
                SCOPED_TRACE(psz);
                EXPECT_NEAR(after[psz], before[psz], kUnitsPerPixel) << "given after typing as before";
                EXPECT_NEAR(before[psz] - plain[psz], r < iRow ? 0 : kIncrease, kUnitsPerPixel);
            }
        }
    }
}

}  // namespace

namespace {

// A row longer than a whole page, set to span pages before its text is typed (the row laid out
// fresh with the setting): its lines run on over the page ends in order, from the page it starts
// on; in the first row (the setting in the table's first row start) as in a later one.
class LongRowSplit : public TableRowSplit, public ::testing::WithParamInterface<WORD> {};

TEST_P(LongRowSplit, ARowLongerThanThePageThatMaySpanPagesRunsOverThePageEnds)
{
    constexpr int kLongLines = 70;   // more lines than one page holds
    const WORD wRow = GetParam();
    ASSERT_EQ(Typed("Figures:|"), 0);
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    if (wRow == 1) {
        ASSERT_EQ(Typed("top"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
    }
    ASSERT_EQ(Command("TableRowCanSpanPages", {1}), 0);
    std::string text;
    for (int i = 0; i < kLongLines; ++i)
        text += (i > 0 ? "|c" : "c") + std::to_string(i);
    ASSERT_EQ(Typed(text.c_str()), 0);
    FormatDocument();
    ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 2u);
    const std::vector<WORD> pages = FirstCellPages(wRow);
    ASSERT_EQ(pages.size(), size_t(kLongLines));
    EXPECT_EQ(Row(wRow).page, 0) << "the row starts on the first page";
    EXPECT_EQ(pages.front(), 0);
    EXPECT_GE(pages.back(), 1) << "and goes on over the page end";
    for (size_t i = 1; i < pages.size(); ++i)
        EXPECT_LE(pages[i - 1], pages[i]) << "line " << i;
    // Each page holds no line below its body.
    for (DWORD i = 0; i < DWORD(kLongLines); ++i) {
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, Row(wRow).firstCell);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, cell.firstLine + i);
        const DSPPAGE* pPage = PageRecord(line.page);
        ASSERT_NE(pPage, nullptr);
        EXPECT_LE(LONG(line.topPage) + line.heightPage, LONG(pPage->bodyBottom) + 1) << "line " << i;
        if (i > 0 && line.page != pages[i - 1]) {
            EXPECT_EQ(LONG(line.topPage), LONG(pPage->bodyOffset)) << "line " << i << " begins its page at the body's top";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LongRowSplit, ::testing::Values(WORD(0), WORD(1)),
                         [](const ::testing::TestParamInfo<WORD>& i) { return "row" + std::to_string(i.param); });

}  // namespace
