// tableheightchange_test.cpp: a row given a fixed or at-least height once the table was typed
// (Table > Format's row page sends the row height and then the table format), from one of its
// cells or from a later line of its wrapped cell, moves what follows
// it at once: the rows below and the paragraph after the table start below the row's new height,
// the moved rows' cells keep the spacing above their first lines, the row's cells are framed
// down to the new height, and the window shows what a repaint shows. Only the executor's display
// update lays the text out and draws between the commands and the checks; the records are those
// of the same table given the height before its text was typed.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/tblnav.h"

#include <string>
#include <vector>

namespace tableheightchange {

constexpr LONG kFixed = 1;
constexpr LONG kAtLeast = 2;
constexpr LONG kHeight = 1440;

class TableHeightChange : public EndToEnd {
protected:
    // The row's height given from its second cell, or (fLater) from the second line of row 0's
    // wrapped third cell: its start, then one line down.
    void GiveHeight(WORD wRow, LONG lKind, bool fLater = false)
    {
        if (fLater) {
            ASSERT_EQ(TblGotoCell(wRow, 2), 0);
            ASSERT_EQ(Command("PosLineDown"), 0);
            ASSERT_EQ(TblCurrentColumn(), 2);
            m_caretGiven = Caret();
        } else {
            ASSERT_EQ(TblGotoCell(wRow, 1), 0);
        }
        ASSERT_EQ(TblCurrentRow(), wRow);
        ASSERT_EQ(Command("TableRowHeight", {lKind, kHeight}), 0);
        ASSERT_EQ(Command("TableFormat"), 0);
    }
    // The insertion point's place on the page (document units).
    static POINT Caret()
    {
        FmtRefreshCaret();
        POINT pt{};
        DWORD dwPlacement = 0;
        FmtCaretPosition(&pt.x, &pt.y, &dwPlacement);
        return pt;
    }
    POINT m_caretGiven{};   // where the later line's height was given from
    // A paragraph "After" below a table of three columns and two rows, typed key by key, row 0's
    // last cell wrapping onto three lines; row wRow given the height before its text (fBefore)
    // or once the table is typed.
    void Make(WORD wRow, LONG lKind, bool fBefore, bool fLater = false)
    {
        // The document window's view, through which the executor's display update lays out and
        // draws.
        m_pic->Draw(kVwViewPage);
        TypedKeys("|After");
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
        if (fBefore) {
            GiveHeight(wRow, lKind);
            ASSERT_EQ(TblGotoCell(0, 0), 0);
        }
        const char* const texts[] = {"one", "two", "three words that run on over the width of the cell and wrap", "four",
                                     "five", "six"};
        bool fFirst = true;
        for (const char* psz : texts) {
            if (!fFirst) {
                ASSERT_EQ(Command("PosTableCellNext"), 0);
            }
            fFirst = false;
            TypedKeys(psz);
        }
        if (!fBefore)
            GiveHeight(wRow, lKind, fLater);
    }
    struct LAYOUT {
        std::vector<DSPROW> rows;
        std::vector<DSPLINE> lines;
    };
    static LAYOUT Layout()
    {
        LAYOUT l;
        for (DWORD i = 0; i < 2; ++i)
            l.rows.push_back(E2ERecord<DSPROW>(kDspListRows, i));
        const DSPPAGE page = *PageRecord(0);
        for (DWORD i = 0; i < page.lineCount; ++i)
            l.lines.push_back(E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i));
        return l;
    }
};

TEST_F(TableHeightChange, WhatFollowsTheRowMovesWithItsNewHeight)
{
    const struct {
        const char* name;
        WORD wRow;
        LONG lKind;
        bool fLater;   // given from a later line of the row's wrapped cell
    } cases[] = {
        {"row 0 fixed", 0, kFixed, false},
        {"row 0 at least", 0, kAtLeast, false},
        {"the last row fixed", 1, kFixed, false},
        {"the last row at least", 1, kAtLeast, false},
        {"row 0 fixed from a later line of its wrapped cell", 0, kFixed, true},
        {"row 0 at least from a later line of its wrapped cell", 0, kAtLeast, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.wRow, c.lKind, /*fBefore=*/true);
        const LAYOUT want = Layout();
        TearDown();
        SetUp();
        Make(c.wRow, c.lKind, /*fBefore=*/false, c.fLater);
        const LAYOUT got = Layout();
        if (c.fLater) {
            // The insertion point is back on the line it was given from.
            EXPECT_EQ(TblCurrentRow(), c.wRow);
            EXPECT_EQ(TblCurrentColumn(), 2);
            // The row's lines keep their tops: the insertion point stands where it was given.
            const POINT caret = Caret();
            EXPECT_EQ(caret.x, m_caretGiven.x);
            EXPECT_EQ(caret.y, m_caretGiven.y);
        }

        ASSERT_EQ(got.rows.size(), 2u);
        EXPECT_EQ(LONG(got.rows[c.wRow].heightPage), kHeight) << "the row's own height";
        EXPECT_EQ(got.rows[1].topPage, got.rows[0].topPage + got.rows[0].heightPage) << "row 1 below row 0";
        // The line after the table, "After"'s, below the last row.
        const LONG lTableBottom = LONG(got.rows[1].topPage) + got.rows[1].heightPage;
        DWORD iAfter = 0;
        for (DWORD i = 0; i < got.lines.size(); ++i)
            if ((got.lines[i].kindFlags & kDlTableLast) != 0)
                iAfter = i + 1;
        ASSERT_GT(iAfter, 0u);
        ASSERT_LT(iAfter, got.lines.size());
        EXPECT_EQ(LONG(got.lines[iAfter].topPage), lTableBottom) << "the paragraph after the table";
        // The records are the table's as the height given first makes them.
        for (DWORD r = 0; r < 2; ++r) {
            EXPECT_EQ(got.rows[r].topPage, want.rows[r].topPage) << "row " << r;
            EXPECT_EQ(got.rows[r].heightPage, want.rows[r].heightPage) << "row " << r;
        }
        ASSERT_EQ(got.lines.size(), want.lines.size());
        for (DWORD i = 0; i < got.lines.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            EXPECT_EQ(got.lines[i].topPage, want.lines[i].topPage);
            EXPECT_EQ(got.lines[i].heightPage, want.lines[i].heightPage) << "its height with the spacing above it";
            // The bits the drawing walks the table's cells, rows and end by.
            constexpr WORD kStructure = kDlTableLine | kDlCellFirst | kDlCellLast | kDlRowFirst | kDlRowLast | kDlTableLast;
            EXPECT_EQ(got.lines[i].kindFlags & kStructure, want.lines[i].kindFlags & kStructure);
        }

        // What the command's update drew is what a repaint draws.
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "pixels the update left otherwise than a repaint";
        // The screen: each cell of the changed row framed on its left down to the row's bottom,
        // and "After" written below the table.
        const POINT o = m_pic->PageOrigin();
        const DSPROW row = got.rows[c.wRow];
        constexpr LONG kInset = 40;
        for (DWORD i = 0; i < 3; ++i) {
            const auto cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + i);
            EXPECT_GT(m_pic->VerticalInk(o.x + cell.left, o.y + row.topPage + kInset,
                                  o.y + row.topPage + row.heightPage - kInset),
                      0.95)
                << "cell " << i << " left side";
        }
        int cAfter = 0;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            if (run.text == "After") {
                ++cAfter;
                EXPECT_GT(run.y, o.y + lTableBottom) << "below the table";
            }
        EXPECT_EQ(cAfter, 1);
        TearDown();
        SetUp();
    }
}

}  // namespace tableheightchange
