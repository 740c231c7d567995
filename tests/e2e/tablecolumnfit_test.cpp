// tablecolumnfit_test.cpp: Size Column to Fit and a column width given in Table > Format show the
// new column widths at once: the command's own display update lays the table out by them and
// draws the window as a repaint draws it, with no key between.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "format/breaks/tblstate.h"
#include "tables/tblnav.h"

#include <vector>

namespace tablecolumnfit {

class TableColumnFit : public EndToEnd {};

// A table of three columns and two rows with short texts, the insertion point in column wColumn:
// the column fitted to its text, or given a width as Table > Format's column page sends it (the
// width, then the table format).
TEST_F(TableColumnFit, TheScreenShowsTheNewColumnsAtOnce)
{
    const struct {
        const char* name;
        WORD wColumn;
        LONG lWidth;           // the width given, 0 for Size Column to Fit
        const char* pszFirst;  // the first row's text in the column
    } cases[] = {
        {"the first column fitted", 0, 0, "ab"},
        {"the second column fitted", 1, 0, "cd"},
        {"the first column given a width", 0, 1440, "ab"},
        {"the second column fitted to a text that wrapped", 1, 0, "a text that wraps onto three lines in its cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The document window's view, through which the executor's display update draws.
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(Typed("|After"), 0);
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
        const char* texts[] = {"ab", "cd", "ef", "gh", "ij", "kl"};
        texts[c.wColumn] = c.pszFirst;
        for (int i = 0; i < 6; ++i) {
            if (i > 0) {
                ASSERT_EQ(Command("TabKey"), 0);
            }
            ASSERT_EQ(Typed(texts[i]), 0);
        }
        ASSERT_EQ(TblGotoCell(0, c.wColumn), 0);
        m_pic->Draw(kVwViewPage);
        const DSPCELL before = E2ERecord<DSPCELL>(kDspListCells, c.wColumn);
        if (c.lWidth == 0) {
            ASSERT_EQ(Command("TableColumnSize2Fit"), 0);
        } else {
            ASSERT_EQ(Command("TableColumnWidth", {c.lWidth}), 0);
            ASSERT_EQ(Command("TableFormat"), 0);
        }
        const WORD wWidth = g_fmtTbl.columnDefs[c.wColumn].width;
        ASSERT_NE(wWidth, before.width) << "the column's width changed";
        if (c.lWidth != 0) {
            EXPECT_EQ(LONG(wWidth), c.lWidth);
        }

        // The cells of both rows stand in the new columns.
        for (DWORD r = 0; r < 2; ++r) {
            const DSPROW row = E2ERecord<DSPROW>(kDspListRows, r);
            ASSERT_EQ(row.cellCount, 3);
            const DSPCELL cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + c.wColumn);
            const DSPCELL next = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + c.wColumn + 1);
            EXPECT_EQ(cell.width, wWidth) << "row " << r;
            EXPECT_EQ(next.left, cell.left + SHORT(wWidth)) << "row " << r << ": the next cell after it";
        }
        // The paragraph after the table starts at its last row's bottom (a row that wrapped less
        // is lower than it was).
        const DSPROW last = E2ERecord<DSPROW>(kDspListRows, 1);
        const DSPPAGE page = *PageRecord(0);
        bool fAfterSeen = false;
        for (DWORD i = 1; i < page.lineCount; ++i) {
            const DSPLINE line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
            const DSPLINE above = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i - 1);
            if ((above.kindFlags & kDlTableLast) == 0)
                continue;
            fAfterSeen = true;
            EXPECT_EQ(LONG(line.topPage), LONG(last.topPage) + last.heightPage) << "the line after the table";
            if (i + 1 < page.lineCount) {
                const DSPLINE next = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i + 1);
                EXPECT_EQ(LONG(next.topPage), LONG(line.topPage) + line.heightPage) << "and the paragraph after it";
            }
        }
        EXPECT_TRUE(fAfterSeen);
        // What the command's update drew is what a repaint draws.
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "pixels the update left otherwise than a repaint";
        TearDown();
        SetUp();
    }
}

// A column boundary dragged on the ruler: the ruler sends TableAdjustBegin, the column's width
// and TableAdjustEnd; the rows stand in the new columns once the end is sent.
TEST_F(TableColumnFit, TheRulersColumnDragShowsTheNewColumns)
{
    m_pic->Draw(kVwViewPage);
    ASSERT_EQ(Typed("|After"), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    const char* texts[] = {"ab", "cd", "ef", "gh", "ij", "kl"};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("TabKey"), 0);
        }
        ASSERT_EQ(Typed(texts[i]), 0);
    }
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    m_pic->Draw(kVwViewPage);
    const DSPCELL before = E2ERecord<DSPCELL>(kDspListCells, 0);
    const LONG lWidth = LONG(before.width) + 600;
    ASSERT_EQ(Command("TableAdjustBegin"), 0);
    ASSERT_EQ(Command("TableAdjustColumnWidth", {0, lWidth}), 0);
    ASSERT_EQ(Command("TableAdjustEnd"), 0);
    EXPECT_EQ(LONG(g_fmtTbl.columnDefs[0].width), lWidth);
    m_pic->Draw(kVwViewPage);
    for (DWORD r = 0; r < 2; ++r) {
        const DSPROW row = E2ERecord<DSPROW>(kDspListRows, r);
        ASSERT_EQ(row.cellCount, 3);
        const DSPCELL cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell);
        const DSPCELL next = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + 1);
        EXPECT_EQ(LONG(cell.width), lWidth) << "row " << r;
        EXPECT_EQ(next.left, cell.left + SHORT(lWidth)) << "row " << r << ": the next cell after it";
    }
}

}  // namespace tablecolumnfit
