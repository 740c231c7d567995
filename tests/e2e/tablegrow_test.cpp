// tablegrow_test.cpp: rows added to a table at its end (Tab in the last cell, a row inserted after
// or before the last row) are laid out as the rows the table was made with: each row below the
// one before, its cells in the table's columns, the text typed into them inside their cells.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/tblnav.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class TableGrowth : public EndToEnd {
protected:
    // Types the texts into the cells from the current one on, Tab between them.
    static void TypeCells(std::initializer_list<const char*> texts)
    {
        bool fFirst = true;
        for (const char* psz : texts) {
            if (!fFirst) {
                ASSERT_EQ(Command("TabKey"), 0);
            }
            fFirst = false;
            ASSERT_EQ(Typed(psz), 0);
        }
    }
    // The table laid out and drawn: every row of three cells in the first row's columns, each row
    // below the one before, and each text written inside the cell it was typed into (cells maps
    // a text to its row and column).
    void CheckLayout(WORD cRows, const std::map<std::string, std::pair<WORD, WORD>>& cells)
    {
        FormatDocument();
        ASSERT_GE(g_eng.doc.aLists[kDspListRows].cRecords, DWORD{cRows});
        const DSPROW first = E2ERecord<DSPROW>(kDspListRows, 0);
        ASSERT_EQ(first.cellCount, 3);
        for (WORD r = 0; r < cRows; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const DSPROW row = E2ERecord<DSPROW>(kDspListRows, r);
            EXPECT_EQ(row.cellCount, 3);
            EXPECT_EQ(row.firstCell, DWORD(r) * 3);
            EXPECT_GT(row.heightPage, 0);
            EXPECT_EQ(row.rightEnd, first.rightEnd);
            if (r > 0) {
                const DSPROW above = E2ERecord<DSPROW>(kDspListRows, r - 1);
                EXPECT_EQ(row.topPage, above.topPage + above.heightPage) << "right below the row above";
            }
            for (DWORD c = 0; c < 3; ++c) {
                const auto cell = E2ERecord<DSPCELL>(kDspListCells, DWORD(r) * 3 + c);
                const auto top = E2ERecord<DSPCELL>(kDspListCells, c);
                EXPECT_EQ(cell.left, top.left) << "column " << c;
                EXPECT_EQ(cell.width, top.width) << "column " << c;
                EXPECT_GT(cell.width, 0) << "column " << c;
            }
        }
        m_pic->Draw(kVwViewPage);
        // Each text once, on its row's baseline (the first row's moved down by the rows above)
        // and between its cell's sides.
        const auto runs = E2EPagePicture::Runs();
        LONG yFirst = 0;
        bool fFirstSeen = false;
        for (const E2ERUN& run : runs) {
            const auto it = cells.find(run.text);
            if (it != cells.end() && it->second.first == 0) {
                yFirst = run.y;
                fFirstSeen = true;
            }
        }
        ASSERT_TRUE(fFirstSeen) << "a text of the first row";
        for (const auto& [text, where] : cells) {
            SCOPED_TRACE(text);
            const auto [wRow, wColumn] = where;
            int cSeen = 0;
            for (const E2ERUN& run : runs) {
                if (run.text != text)
                    continue;
                ++cSeen;
                const DSPROW row = E2ERecord<DSPROW>(kDspListRows, wRow);
                const auto cell = E2ERecord<DSPCELL>(kDspListCells, DWORD(wRow) * 3 + wColumn);
                // (the view's pen stands on whole pixels)
                EXPECT_NEAR(run.y - yFirst, LONG(row.topPage) - first.topPage, kUnitsPerPixel) << "on its row's baseline";
                EXPECT_GE(run.x, cell.left);
                EXPECT_LT(run.x, LONG(cell.left) + cell.width);
            }
            EXPECT_EQ(cSeen, 1);
        }
    }
};

TEST_F(TableGrowth, RowsAddedAtTheEndAreLaidOutAsTheirTable)
{
    const struct {
        const char* what;
        LONG cRowsMade;
        std::function<void()> add;   // adds a row, the insertion point in the table's last row
        WORD wNewRow;                // the row added
    } cases[] = {
        {"Tab in the last cell", 1, [] { ASSERT_EQ(Command("TabKey"), 0); }, 1},
        {"a row after the last", 1, [] { ASSERT_EQ(Command("TableInsertRow", {1, 1}), 0); }, 1},
        {"a row before the last", 2, [] { ASSERT_EQ(Command("TableInsertRow", {1, 0}), 0); }, 1},
        {"a row after the last of two", 2, [] { ASSERT_EQ(Command("TableInsertRow", {1, 1}), 0); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Typed("T|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, c.cRowsMade}), 0);
        TypeCells({"A1", "B1", "C1"});
        if (c.cRowsMade > 1) {
            ASSERT_EQ(Command("TabKey"), 0);
            TypeCells({"A2", "B2", "C2"});
        }
        ASSERT_NO_FATAL_FAILURE(c.add());
        ASSERT_EQ(TblGotoCell(c.wNewRow, 0), 0);
        TypeCells({"X1", "X2", "X3"});
        EXPECT_EQ(TblCurrentRow(), c.wNewRow);
        std::map<std::string, std::pair<WORD, WORD>> cells = {
            {"A1", {0, 0}}, {"B1", {0, 1}}, {"C1", {0, 2}},
            {"X1", {c.wNewRow, 0}}, {"X2", {c.wNewRow, 1}}, {"X3", {c.wNewRow, 2}}};
        if (c.cRowsMade > 1) {
            const WORD wOld = c.wNewRow == 1 ? 2 : 1;
            cells.insert({{"A2", {wOld, 0}}, {"B2", {wOld, 1}}, {"C2", {wOld, 2}}});
        }
        CheckLayout(WORD(c.cRowsMade + 1), cells);
        // Each case in a document of its own.
        TearDown();
        SetUp();
    }
}

// A row deleted from a table of three, the first, a middle one or the last: the two rows left
// are laid out as their table, each below the one before and its texts in its cells; the first
// row's start code, which takes the deleted first row's place, is laid out again.
TEST_F(TableGrowth, RowsDeletedLeaveTheRestLaidOutAsTheirTable)
{
    constexpr WORD kRowDeletion = 0x02A3;
    const char* const texts[3][3] = {{"A1", "B1", "C1"}, {"A2", "B2", "C2"}, {"A3", "B3", "C3"}};
    for (WORD wDeleted = 0; wDeleted < 3; ++wDeleted) {
        SCOPED_TRACE(testing::Message() << "row " << wDeleted << " deleted");
        ASSERT_EQ(Typed("T|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
        for (WORD r = 0; r < 3; ++r) {
            if (r > 0) {
                ASSERT_EQ(Command("TabKey"), 0);
            }
            TypeCells({texts[r][0], texts[r][1], texts[r][2]});
        }
        ASSERT_EQ(TblGotoCell(wDeleted, 1), 0);
        ASSERT_EQ(TestSendCommandNumber(kRowDeletion, {1}), 0);
        std::map<std::string, std::pair<WORD, WORD>> cells;
        for (WORD r = 0; r < 3; ++r) {
            if (r == wDeleted)
                continue;
            const WORD wNow = r > wDeleted ? WORD(r - 1) : r;
            for (WORD c = 0; c < 3; ++c)
                cells[texts[r][c]] = {wNow, c};
        }
        CheckLayout(2, cells);
        const std::string& text = E2EPagePicture::Text();
        for (WORD c = 0; c < 3; ++c)
            EXPECT_EQ(text.find(texts[wDeleted][c]), std::string::npos) << text;
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// The screen as the commands' own updates leave it after a 3 x 3 table got a row at its end (Tab in
// its last cell, a row inserted after the last) is the screen a repaint gives: the table's bottom
// line, which its last row draws inside its own band, does not stay drawn between the old last
// row and the new one once the new row is laid out.
TEST_F(TableGrowth, ARowAddedAtTheEndShowsAsAfterARepaint)
{
    const struct {
        const char* what;
        std::function<void()> add;   // the insertion point in the last row's last cell
    } cases[] = {
        {"Tab in the last cell", [] { ASSERT_EQ(Command("TabKey"), 0); }},
        {"a row after the last", [] { ASSERT_EQ(Command("TableInsertRow", {1, 1}), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Typed("T|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
        TypeCells({"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3"});
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
        ASSERT_NO_FATAL_FAILURE(c.add());
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "after the row was added";
        // The table laid out again with the text typed next (in the new row after the Tab).
        ASSERT_EQ(Typed("X"), 0);
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "after typing";
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// A row of a 3 x 3 table deleted, the first, the last or a middle one (which moves the last row
// up), with a paragraph after the table or none: the layout the deletion leaves is the
// document's, formatted to its end: the page counts no line the longer table had below its new
// end, so no drawing walks the old last row's cell lines (whose records, shifted with the text,
// stood where the line after the table now starts). And the screen the command's own update
// leaves is the one a repaint draws: the band the table no longer takes (the old last row and its
// bottom line) holds no trace of it, its column sides end with its new last row, and the
// paragraph after it stands once, where it moved up to.
TEST_F(TableGrowth, ARowDeletedLeavesNoLinesOfTheLongerTable)
{
    constexpr WORD kRowDeletion = 0x02A3;
    const struct {
        const char* what;
        WORD wDeleted;
        const char* pszAfter;   // the paragraph after the table ("" none)
    } cases[] = {
        {"the first row, nothing after", 0, ""},
        {"the last row, nothing after", 2, ""},
        {"a middle row, nothing after", 1, ""},
        {"the first row, a paragraph after", 0, "After the table"},
        {"the last row, a paragraph after", 2, "After the table"},
        {"a middle row, a paragraph after", 1, "After the table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Typed("T|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
        TypeCells({"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3"});
        if (*c.pszAfter != 0) {
            ASSERT_EQ(Command("PosDocBottom"), 0);
            ASSERT_EQ(Typed((std::string("|") + c.pszAfter).c_str()), 0);
            // Back up into the table's last row.
            for (int i = 0; i < 3 && !TblInTable(); ++i)
                ASSERT_EQ(Command("PosLineUp"), 0);
            ASSERT_TRUE(TblInTable());
        }
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
        ASSERT_EQ(TblGotoCell(c.wDeleted, 2), 0);
        ASSERT_EQ(TestSendCommandNumber(kRowDeletion, {1}), 0);
        // The screen against a repaint of the layout the command left, and that layout against
        // the document formatted to its end.
        const DWORD cLinesLeft = E2ERecord<DSPPAGE>(kDspListPages, 0).lineCount;
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "after the row was deleted";
        const std::string textLeft = E2EPagePicture::Text();
        EXPECT_EQ(m_pic->PixelsUnlikeALayoutAnew(kVwViewPage), 0u) << "against the document formatted to its end";
        EXPECT_EQ(cLinesLeft, E2ERecord<DSPPAGE>(kDspListPages, 0).lineCount) << "the page's lines";
        EXPECT_EQ(textLeft, E2EPagePicture::Text());
        for (char cColumn = 'A'; cColumn <= 'C'; ++cColumn) {
            const std::string gone{cColumn, char('1' + c.wDeleted)};
            EXPECT_EQ(textLeft.find(gone), std::string::npos) << textLeft;
        }
        if (*c.pszAfter != 0) {
            EXPECT_NE(textLeft.find(c.pszAfter), std::string::npos) << textLeft;
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
