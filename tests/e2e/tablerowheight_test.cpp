// tablerowheight_test.cpp: a row's own height as the user sets it with the row height command:
// an automatic row is as tall as its lines, a fixed row as tall as its height whatever its cells
// hold (the lines that do not end within it are not drawn), an at-least row as tall as its height
// and growing with its lines beyond it; the next row starts below the row's height.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// TableRowHeight's kinds.
constexpr LONG kAutomatic = 0;
constexpr LONG kFixed = 1;
constexpr LONG kAtLeast = 2;     // the kind a dragged row border gives

class TableRowHeight : public EndToEnd {
protected:
    // cFiller paragraphs ("f0", "f1", ...), then a table of two columns and three rows: rows 0 and
    // 2 one line ("p0", "p2"), row 1's first cell cLines lines ("m0", "m1", ...). With lKind >= 0
    // row wRow (0 or 1) is given TableRowHeight (lKind, lHeight): before its text is typed, or
    // with fAfter (row 1 only) once the table was typed and laid out, from row 1's second cell,
    // followed by TableFormat (as a dragged row border sends it). The document is formatted to its
    // end.
    static void TypeTable(int cLines, LONG lKind, LONG lHeight, bool fAfter = false, int cFiller = 0, WORD wRow = 1)
    {
        std::string filler;
        for (int i = 0; i < cFiller; ++i)
            filler += "f" + std::to_string(i) + "|";
        ASSERT_EQ(Typed((filler + "Figures:|").c_str()), 0);
        ASSERT_EQ(Command("TableCreate", {2, 3}), 0);
        if (lKind >= 0 && !fAfter && wRow == 0) {
            ASSERT_EQ(Command("TableRowHeight", {lKind, lHeight}), 0);
        }
        ASSERT_EQ(Typed("p0"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        if (lKind >= 0 && !fAfter && wRow == 1) {
            ASSERT_EQ(Command("TableRowHeight", {lKind, lHeight}), 0);
        }
        std::string text;
        for (int i = 0; i < cLines; ++i)
            text += (i > 0 ? "|m" : "m") + std::to_string(i);
        ASSERT_EQ(Typed(text.c_str()), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("p2"), 0);
        Format();
        if (lKind >= 0 && fAfter) {
            ASSERT_EQ(TblGotoCell(1, 1), 0);
            ASSERT_EQ(TblCurrentRow(), 1);
            ASSERT_EQ(Command("TableRowHeight", {lKind, lHeight}), 0);
            ASSERT_EQ(Command("TableFormat"), 0);
            Format();
        }
    }
    static void Format() { FormatKeepingPlace(); }
    static DSPROW Row(DWORD i) { return E2ERecord<DSPROW>(kDspListRows, i); }
    // The texts of the first page as drawn, each with its baseline.
    std::map<std::string, LONG> Drawn()
    {
        m_pic->Draw(kVwViewPage);
        std::map<std::string, LONG> y;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            y[run.text] = run.y;
        return y;
    }
    void Again()
    {
        TearDown();
        SetUp();
    }
};

// Row 1's height by its kind, against the same table with an automatic row 1: the rows above
// stay where they stood, the next row starts below row 1's height.
TEST_F(TableRowHeight, ARowIsAsTallAsItsHeightKindMakesIt)
{
    struct CASE {
        const char* name;
        int cLines;
        LONG lKind;
        LONG lHeight;
        bool fAfter;
    };
    const CASE cases[] = {
        {"fixed, one line, taller than it", 1, kFixed, 1500, false},
        {"fixed, three lines, taller than them", 3, kFixed, 1500, false},
        {"fixed, three lines, lower than them", 3, kFixed, 400, false},
        {"fixed, given after typing", 3, kFixed, 400, true},
        {"at least, one line", 1, kAtLeast, 1500, false},
        {"at least, three lines, lower than them", 3, kAtLeast, 400, false},
        {"at least, given after typing", 1, kAtLeast, 1500, true},
        {"automatic with a height", 3, kAutomatic, 1500, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TypeTable(c.cLines, -1, 0);
        const DSPROW autoRows[3] = {Row(0), Row(1), Row(2)};
        Again();
        TypeTable(c.cLines, c.lKind, c.lHeight, c.fAfter);
        const DSPROW rows[3] = {Row(0), Row(1), Row(2)};
        LONG lWant = autoRows[1].heightPage;
        if (c.lKind == kFixed)
            lWant = c.lHeight;
        else if (c.lKind == kAtLeast)
            lWant = std::max(lWant, c.lHeight);
        EXPECT_EQ(LONG(rows[1].heightPage), lWant);
        EXPECT_EQ(LONG(rows[1].heightNormal), lWant) << "the same in the normal view";
        EXPECT_EQ(rows[1].topPage, autoRows[1].topPage) << "the row starts where it did";
        EXPECT_EQ(rows[0].heightPage, autoRows[0].heightPage) << "the row above keeps its height";
        EXPECT_EQ(LONG(rows[2].topPage), LONG(rows[1].topPage) + rows[1].heightPage) << "the next row starts below it";
        EXPECT_EQ(rows[2].heightPage, autoRows[2].heightPage) << "and keeps its own height";
        EXPECT_EQ((rows[1].heightKind & kDrhFixed) != 0, c.lKind == kFixed);
        Again();
    }
}

// A fixed row lower than its lines draws those that end within it; the rest of its text is cut
// off, and the next row's text stands below the row, clear of it. An at-least row draws them all.
TEST_F(TableRowHeight, AFixedRowDrawsOnlyTheLinesThatEndWithinIt)
{
    for (const LONG lKind : {kFixed, kAtLeast}) {
        SCOPED_TRACE(lKind == kFixed ? "fixed" : "at least");
        TypeTable(3, lKind, 400);
        const std::map<std::string, LONG> y = Drawn();
        const DSPROW row = Row(1);
        ASSERT_EQ(y.count("m0"), 1u) << E2EPagePicture::Text();
        EXPECT_EQ(y.count("m1"), lKind == kFixed ? 0u : 1u) << E2EPagePicture::Text();
        EXPECT_EQ(y.count("m2"), lKind == kFixed ? 0u : 1u) << E2EPagePicture::Text();
        ASSERT_EQ(y.count("p2"), 1u) << E2EPagePicture::Text();
        EXPECT_GT(y.at("p2"), LONG(row.topPage) + row.heightPage) << "the next row's text below the row";
        for (const auto& [text, lBaseline] : y)
            if (text != "p2" && text.find("Figures") == std::string::npos && text != "p0") {
                EXPECT_LT(lBaseline, LONG(row.topPage) + row.heightPage) << text << " within its row";
            }
        Again();
    }
}

// Typing a return into a fixed row's cell adds a line to the cell, not to the row: the row keeps
// its height and the row below stays where it was.
TEST_F(TableRowHeight, AReturnTypedInAFixedRowLeavesItsHeight)
{
    TypeTable(1, kFixed, 900);
    const DSPROW before1 = Row(1), before2 = Row(2);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    ASSERT_EQ(Typed("|n1|n2|n3|n4"), 0);
    Format();
    EXPECT_EQ(Row(1).heightPage, before1.heightPage);
    EXPECT_EQ(Row(1).heightPage, 900);
    EXPECT_EQ(Row(2).topPage, before2.topPage);
}

// A table at a page's foot whose row of its own height reaches past the body while its line
// would fit: a fixed row goes to the next page whole, the rows below it after it; an at-least row
// gives its height up there (its item keeps no fixed flags) and stays, as tall as its line. A
// table whose first row is such a fixed row goes to the next page whole, the text before it
// ending the page.
TEST_F(TableRowHeight, ARowOfItsOwnHeightAtAPagesFoot)
{
    constexpr LONG kHeight = 1500;
    struct CASE {
        const char* name;
        WORD wRow;
        LONG lKind;
    };
    const CASE cases[] = {
        {"fixed, row 1", 1, kFixed},
        {"at least, row 1", 1, kAtLeast},
        {"fixed, row 0", 0, kFixed},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler that puts the row's top 900 units above the body's bottom: its line fits
        // there, its height does not.
        TypeTable(1, -1, 0);
        const LONG lTop0 = Row(c.wRow).topPage;
        Again();
        TypeTable(1, -1, 0, false, 10);
        const LONG lPitch = (LONG(Row(c.wRow).topPage) - lTop0) / 10;
        ASSERT_GT(lPitch, 0);
        const LONG lBottom = PageRecord(0)->bodyBottom;
        const int cFiller = int((lBottom - 900 - lTop0) / lPitch);
        Again();
        TypeTable(1, -1, 0, false, cFiller);
        const DSPROW autoRow = Row(c.wRow);
        ASSERT_EQ(autoRow.page, 0) << "the automatic row stands on the first page";
        ASSERT_GT(LONG(autoRow.topPage) + kHeight, lBottom);
        ASSERT_LE(LONG(autoRow.topPage) + autoRow.heightPage, lBottom);
        Again();

        TypeTable(1, c.lKind, kHeight, false, cFiller, c.wRow);
        const DSPROW row = Row(c.wRow);
        const DSPROW next = Row(c.wRow + 1);
        if (c.lKind == kFixed) {
            EXPECT_EQ(row.page, 1) << "on the next page";
            EXPECT_EQ(LONG(row.topPage), LONG(PageRecord(1)->bodyOffset)) << "at its body's top";
            EXPECT_EQ(LONG(row.heightPage), kHeight);
            EXPECT_EQ(next.page, 1);
            EXPECT_EQ(LONG(next.topPage), LONG(row.topPage) + kHeight) << "the next row below it";
            if (c.wRow == 1) {
                EXPECT_EQ(Row(0).page, 0) << "the row above stays";
            }
            // The first page ends with the text before the table, or with the row above; the
            // moved row's text is drawn on the second.
            const std::map<std::string, LONG> y = Drawn();
            const LONG lSecond = LONG(PageRecord(1)->absTopPage);
            const auto onFirst = [&](const char* psz) { return y.count(psz) == 1 && y.at(psz) < lSecond; };
            EXPECT_TRUE(onFirst("Figures:")) << E2EPagePicture::Text();
            EXPECT_EQ(onFirst("p0"), c.wRow == 1) << E2EPagePicture::Text();
            ASSERT_EQ(y.count("m0"), 1u) << E2EPagePicture::Text();
            EXPECT_GT(y.at("m0"), lSecond);
        } else {
            EXPECT_EQ(row.page, 0) << "the row stays";
            EXPECT_EQ(row.topPage, autoRow.topPage);
            EXPECT_EQ(row.heightPage, autoRow.heightPage) << "as tall as its line";
            ASSERT_EQ(TblGotoCell(c.wRow, 0), 0);
            EXPECT_EQ(g_fmtTbl.rowState & (kTblRowFixedHeight | kTblRowHeightKind2), 0) << "the height was given up";
        }
        Again();
    }
}

}  // namespace

// A fixed row taller than a page stands at the next page's top, taller than its body; the
// layout ends, and the row below goes on to the page after.
TEST_F(TableRowHeight, AFixedRowTallerThanAPageStandsAtTheNextPagesTop)
{
    TypeTable(1, kFixed, 14000);
    const DSPROW row = Row(1);
    EXPECT_EQ(LONG(row.heightPage), 14000);
    EXPECT_EQ(row.page, 1);
    EXPECT_EQ(LONG(row.topPage), LONG(PageRecord(1)->bodyOffset));
    EXPECT_EQ(Row(2).page, 2) << "the row below on the page after";
}
