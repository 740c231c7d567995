// tablestale_test.cpp: table commands that make a table deeper or shallower, and Undo of each,
// with a paragraph after the table or nothing after it, in page view: the screen the command's
// own update leaves is the one a repaint of the layout draws, and that layout is the document's
// formatted to its end (the paragraph after the table where the table's new depth puts it, no
// band of the old table left below it, no line after it half laid out).
#include "e2etest.h"
#include "support/codetext.h"

#include "display/lines/dsppage.h"
#include "engine/codes.h"
#include "tables/tblnav.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tablestale {

struct STALESTEP {
    const char* pszCommand;
    std::vector<LONG> params;
};

class TableDepthChange : public EndToEnd {
protected:
    // A 3 x 3 table after "T", its middle cell's text wrapping over several lines, and with
    // fTextAfter a paragraph after it; laid out to its end and drawn, the insertion point in
    // cell (1, 1).
    void Make(bool fTextAfter)
    {
        ASSERT_EQ(Typed("T|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
        const char* const texts[] = {"A1", "B1", "C1", "A2", "several words that run on over the width of the cell",
                                     "C2", "A3", "B3", "C3"};
        bool fFirst = true;
        for (const char* psz : texts) {
            if (!fFirst)
                ASSERT_EQ(Command("TabKey"), 0);
            fFirst = false;
            ASSERT_EQ(Typed(psz), 0);
        }
        if (fTextAfter) {
            ASSERT_EQ(Command("PosDocBottom"), 0);
            ASSERT_EQ(Typed("|After the table"), 0);
        }
        // Back up into the table (a move, which also ends the typing's undo group: Undo takes back
        // the table command alone); without a paragraph after it the insertion point is in the
        // last cell already, and moves up a line.
        for (int i = 0; i < 3 && !TblInTable(); ++i)
            ASSERT_EQ(Command("PosLineUp"), 0);
        if (!fTextAfter)
            ASSERT_EQ(Command("PosLineUp"), 0);
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblGotoCell(1, 1), 0);
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
    }
    // Sends the step's command with its integer parameters; its result.
    static int Sent(const STALESTEP& s)
    {
        CQMToken tok(TestCommandNumber(s.pszCommand));
        if (!s.params.empty())
            (void)tok.SetParamCount(UINT(s.params.size()));
        for (UINT i = 0; i < s.params.size(); ++i)
            (void)tok.SetParamInteger(i, s.params[i]);
        return tok.Send();
    }
    // A cell selection from (row, column) to (last row, last column), the insertion point at its end.
    static void SelectCells(WORD wRow, WORD wColumn, WORD wLastRow, WORD wLastColumn)
    {
        ASSERT_EQ(TblGotoCell(wLastRow, wLastColumn), 0);
        g_fmt.iAnchorRow = wRow;
        g_fmt.iAnchorColumn = wColumn;
        g_eng.doc.wSelection = kEngSelCellKind & 0x0100;
    }
    // The text's letters and codes in order, each code written <group/subgroup> (a one-byte code
    // <XX>), its data left out: what the text holds, whatever ids its codes were given.
    static std::string Codes()
    {
        const std::vector<BYTE> t = Visible(g_eng.hDocCurrent);
        return TestCodeText(t.data(), t.size());
    }
    // The screen against a repaint, the layout against the document formatted to its end, the
    // page's line count and the text drawn the same in both; the paragraph after the table drawn
    // when there is one.
    void ExpectNothingStale(const char* pszWhen, bool fTextAfter)
    {
        SCOPED_TRACE(pszWhen);
        const DWORD cLinesLeft = PageRecord(0)->lineCount;
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "against a repaint";
        const std::string textLeft = E2EPagePicture::Text();
        EXPECT_EQ(m_pic->PixelsUnlikeALayoutAnew(kVwViewPage), 0u) << "against the document formatted to its end";
        EXPECT_EQ(cLinesLeft, PageRecord(0)->lineCount) << "the page's lines";
        EXPECT_EQ(textLeft, E2EPagePicture::Text());
        if (fTextAfter)
            EXPECT_NE(textLeft.find("After the table"), std::string::npos) << textLeft;
    }
};

// Each command a user reaches that changes the table's depth, from the cell given (a selection
// of cells for a join or a row deletion), then Undo of it, which gives the table back as it was
// drawn before the command.
TEST_F(TableDepthChange, TheCommandAndItsUndoLeaveNothingOfTheOldDepth)
{
    constexpr WORD kNone = 0xFFFF;
    const struct {
        const char* what;
        WORD wRow, wColumn;               // the cell the command is given in
        WORD wLastRow, wLastColumn;       // a selection's last cell (kNone: no selection)
        std::vector<STALESTEP> steps;
    } cases[] = {
        {"the wrapped row deleted", 1, 1, kNone, kNone, {{"TableDeleteRow", {}}}},
        {"the last row deleted", 2, 0, kNone, kNone, {{"TableDeleteRow", {}}}},
        {"the first row deleted", 0, 2, kNone, kNone, {{"TableDeleteRow", {}}}},
        {"two rows deleted", 0, 0, 1, 0, {{"TableDeleteRow", {}}}},
        {"the wrapped cell's column deleted", 1, 1, kNone, kNone, {{"TableDeleteColumn", {1}}}},
        {"the wrapped cell cleared", 1, 1, 1, 1, {{"TableDeleteBlock", {}}}},
        {"the table sized to two rows", 0, 0, kNone, kNone, {{"TableSize", {3, 2}}}},
        {"the table sized to five rows", 0, 0, kNone, kNone, {{"TableSize", {3, 5}}}},
        {"a row inserted after the last (menu)", 2, 0, kNone, kNone, {{"TableInsertRow", {1, 1}}}},
        {"a row inserted before the first (menu)", 0, 0, kNone, kNone, {{"TableInsertRow", {1, 0}}}},
        {"a column inserted after the wrapped one", 1, 1, kNone, kNone, {{"TableInsertColumn", {1, 1}}}},
        {"Tab in the last cell", 2, 2, kNone, kNone, {{"TabKey", {}}}},
        {"the wrapped cell joined with its right neighbour", 1, 1, 1, 2, {{"TableCellsJoin", {}}}},
        {"the first column's cells joined down", 0, 0, 2, 0, {{"TableCellsJoin", {}}}},
        {"a cell split into two rows", 1, 0, kNone, kNone, {{"TableSplitRow", {2}}}},
        {"a row given a fixed height", 0, 1, kNone, kNone, {{"TableRowHeight", {1, 1440}}, {"TableFormat", {}}}},
        {"the wrapped row made one line", 1, 1, kNone, kNone, {{"TableRowNumberOfLines", {1}}, {"TableFormat", {}}}},
        {"a cell's text made very large", 0, 0, kNone, kNone, {{"TableCellAttributeOn", {3}}, {"TableFormat", {}}}},
        {"the wrapped cell's column narrowed", 1, 1, kNone, kNone, {{"TableColumnWidth", {900}}, {"TableFormat", {}}}},
        {"the wrapped cell's column widened", 1, 1, kNone, kNone, {{"TableColumnWidth", {4000}}, {"TableFormat", {}}}},
        {"the table deleted", 1, 1, kNone, kNone, {{"TableDeleteTable", {0}}}},
        {"the table's contents deleted", 1, 1, kNone, kNone, {{"TableDeleteTable", {1}}}},
        {"the table made tabbed text", 1, 1, kNone, kNone, {{"TableDeleteTable", {2}}}},
    };
    for (bool fTextAfter : {true, false}) {
        SCOPED_TRACE(fTextAfter ? "a paragraph after the table" : "nothing after the table");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_NO_FATAL_FAILURE(Make(fTextAfter));
            const std::string before = E2EPagePicture::Text();
            const std::string codes = Codes();
            if (c.wLastRow != kNone)
                SelectCells(c.wRow, c.wColumn, c.wLastRow, c.wLastColumn);
            else
                ASSERT_EQ(TblGotoCell(c.wRow, c.wColumn), 0);
            for (const STALESTEP& s : c.steps)
                ASSERT_EQ(Sent(s), 0) << s.pszCommand;
            ExpectNothingStale("after the command", fTextAfter);
            ASSERT_EQ(Command("Undo"), 0);
            ExpectNothingStale("after Undo", fTextAfter);
            EXPECT_EQ(Codes(), codes) << "Undo gives the text back";
            EXPECT_EQ(E2EPagePicture::Text(), before) << "Undo gives the table back";
            TearDown();
            SetUp();
        }
    }
}

// A table made between two paragraphs, or at the end of the text, and Undo of it: the command's
// own update and the Undo's each leave the screen a repaint draws and the layout of the document
// formatted anew (the paragraphs after the table moved down and back up, no band left blank where
// the table stood, no line drawn where it no longer is).
TEST_F(TableDepthChange, ATableMadeAndUndoneLeavesNothingStale)
{
    for (const WORD wView : {kVwViewPage, kVwViewDraft}) {
        SCOPED_TRACE(wView == kVwViewPage ? "page view" : "draft view");
        for (bool fTextAfter : {true, false}) {
            SCOPED_TRACE(fTextAfter ? "a paragraph after the table" : "nothing after the table");
            ASSERT_EQ(Typed(fTextAfter ? "Before|After the table|and a line more" : "Before|"), 0);
            if (fTextAfter) {
                ASSERT_EQ(Command("PosDocTop"), 0);
                ASSERT_EQ(Command("PosLineDown"), 0);
            }
            FormatKeepingPlace();
            m_pic->Draw(wView);
            const std::string before = E2EPagePicture::Text();
            const std::string codes = Codes();
            const auto expectFresh = [&](const char* pszWhen) {
                SCOPED_TRACE(pszWhen);
                EXPECT_EQ(m_pic->PixelsUnlikeARepaint(wView), 0u) << "against a repaint";
                const std::string text = E2EPagePicture::Text();
                EXPECT_EQ(m_pic->PixelsUnlikeALayoutAnew(wView), 0u) << "against the document formatted anew";
                EXPECT_EQ(text, E2EPagePicture::Text());
                if (fTextAfter)
                    EXPECT_NE(text.find("and a line more"), std::string::npos) << text;
            };
            ASSERT_EQ(Command("TableCreate", {3, 4}), 0);
            expectFresh("after the command");
            ASSERT_EQ(Command("Undo"), 0);
            expectFresh("after Undo");
            EXPECT_EQ(Codes(), codes) << "Undo gives the text back";
            EXPECT_EQ(E2EPagePicture::Text(), before) << "Undo gives the page back";
            ASSERT_EQ(Command("Redo"), 0);
            expectFresh("after Redo");
            TearDown();
            SetUp();
        }
    }
}

}  // namespace tablestale
