// tablestructundo_test.cpp: Undo right after a table structure command (rows or columns inserted
// or deleted, cells joined or split) gives back exactly the table before it: its cells with their
// texts, its rows and columns, and the page as it was drawn; the typing just before the command
// stays. Redo gives the command's table again.
#include "e2etest.h"

#include "engine/markers.h"
#include "format/fmtstate.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"

#include <string>
#include <vector>

namespace {

// What the user sees of the table: the document's letters, each position of the table with its
// spans and its cell's text, the column count, and the page's pixels.
struct STRUCTLOOK {
    std::string strLetters;
    std::vector<std::string> cells;
    int cColumns = 0;
    std::vector<uint32_t> pixels;
};

struct STRUCTCASE {
    const char* pszName;
    WORD wRow, wColumn;           // the cell the command runs in
    WORD wLastRow, wLastColumn;   // with a selection to here, when not the same cell
    const char* pszCommand;
    std::vector<LONG> params;
};

class TableStructUndoEndToEnd : public EndToEnd {
protected:
    // "Figures:" and the 3 x 2 table a1 b1 c1 / a2 b2 c2, its last cell typed last.
    void CreateTable()
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(TypedTable3x2(), 0);
        ASSERT_TRUE(TblInTable());
    }
    static std::string TextOf(WORD wRow, WORD wColumn)
    {
        std::string s;
        if (TblGotoCell(wRow, wColumn) == 0 && TblCurrentRow() == wRow && TblCurrentColumn() == wColumn) {
            for (const char16_t c : TblReadCellText(200))
                s += c < 0x80 ? char(c) : '?';
        }
        return s;
    }
    // Lays the document out and draws it; the insertion point comes back.
    STRUCTLOOK Look()
    {
        const BYTE hHere = EngMarkSave();
        FormatDocument();
        m_pic->Draw(kVwViewDraft);
        STRUCTLOOK look;
        look.strLetters = E2EPagePicture::Text();
        look.pixels = m_pic->Pixels();
        EngMarkReturn(hHere);
        const BYTE hBack = EngMarkHere();
        if (TblGotoCell(0, 0) == 0 && TblInTable()) {
            look.cColumns = int(g_fmt.cTableColumns);
            for (const TBLGRIDCELL& c : TblScanGrid()) {
                std::string s = std::to_string(c.wRow) + "," + std::to_string(c.wColumn) + " " +
                                std::to_string(c.bColSpan & 0x7F) + "x" + std::to_string(c.bRowSpan);
                s += c.fCovered ? " covered" : " " + TextOf(c.wRow, c.wColumn);
                look.cells.push_back(s);
            }
        }
        EngMarkReturn(hBack);
        return look;
    }
    static void ExpectSame(const STRUCTLOOK& a, const STRUCTLOOK& b, const char* pszWhen)
    {
        EXPECT_EQ(a.strLetters, b.strLetters) << pszWhen << ": the document's text";
        EXPECT_EQ(a.cells, b.cells) << pszWhen << ": the table's cells";
        EXPECT_EQ(a.cColumns, b.cColumns) << pszWhen << ": the column count";
        size_t cDiffer = 0;
        for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
            cDiffer += a.pixels[i] != b.pixels[i] ? 1 : 0;
        EXPECT_EQ(cDiffer, 0u) << pszWhen << ": pixels unlike the picture expected";
        EXPECT_EQ(a.pixels.size(), b.pixels.size()) << pszWhen;
    }
    // Undo (or Redo) with the page drawn before it: the command's own display update leaves the
    // picture a repaint would draw, and the table looks as want.
    void Replayed(const char* pszCommand, const STRUCTLOOK& want)
    {
        m_pic->Draw(kVwViewDraft);
        ASSERT_EQ(Command(pszCommand), 0);
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewDraft), 0u) << pszCommand << "'s update against a repaint";
        ExpectSame(Look(), want, pszCommand);
    }
    static int Send(const STRUCTCASE& c)
    {
        CQMToken t(TestCommandNumber(c.pszCommand));
        if (!c.params.empty()) {
            (void)t.SetParamCount(int(c.params.size()));
            for (size_t i = 0; i < c.params.size(); ++i)
                (void)t.SetParamInteger(int(i), c.params[i]);
        }
        return t.Send();
    }
};

const STRUCTCASE kStructCases[] = {
    {"a row inserted before the second", 1, 2, 1, 2, "TableInsertRow", {1, 0}},
    {"two rows inserted after the last", 1, 2, 1, 2, "TableInsertRow", {2, 1}},
    {"a row inserted before the first", 0, 1, 0, 1, "TableInsertRow", {1, 0}},
    {"a column inserted before the last", 1, 2, 1, 2, "TableInsertColumn", {1, 0}},
    {"a column inserted after the first", 0, 0, 0, 0, "TableInsertColumn", {1, 1}},
    {"the second row deleted", 1, 2, 1, 2, "TableDeleteRow", {}},
    {"the first row deleted", 0, 0, 0, 0, "TableDeleteRow", {}},
    {"the last column deleted", 1, 2, 1, 2, "TableDeleteColumn", {1}},
    {"the first column deleted", 0, 0, 0, 0, "TableDeleteColumn", {1}},
    {"two cells of a row joined", 0, 0, 0, 1, "TableCellsJoin", {}},
    {"a cell split into two columns", 1, 1, 1, 1, "TableSplitColumn", {2}},
    {"a cell split into two rows", 0, 2, 0, 2, "TableSplitRow", {2}},
};

// Each command right after the typing of the last cell; Undo gives the table back as it was with
// the typing kept, Redo the command's table again, and a second Undo takes the typing.
TEST_F(TableStructUndoEndToEnd, UndoAfterAStructureCommandGivesTheTableBackAndKeepsTheTyping)
{
    for (const STRUCTCASE& c : kStructCases) {
        SCOPED_TRACE(c.pszName);
        CreateTable();
        const STRUCTLOOK before = Look();
        ASSERT_EQ(before.strLetters, "Figures:\na1b1c1\na2b2c2");
        ASSERT_EQ(before.cells.size(), 6u);
        ASSERT_EQ(before.cColumns, 3);
        ASSERT_EQ(TblGotoCell(c.wLastRow, c.wLastColumn), 0);
        if (c.wLastRow != c.wRow || c.wLastColumn != c.wColumn) {
            g_fmt.iAnchorRow = c.wRow;
            g_fmt.iAnchorColumn = c.wColumn;
            g_eng.doc.wSelection = kEngSelCellKind & 0x0100;
        }
        ASSERT_EQ(Send(c), 0) << c.pszCommand;
        const STRUCTLOOK changed = Look();
        EXPECT_NE(changed.cells, before.cells) << "the command changed the table";

        Replayed("Undo", before);
        Replayed("Redo", changed);
        Replayed("Undo", before);
        // The step before was the typing of the last cell's text.
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(Look().strLetters, "Figures:\na1b1c1\na2b2") << "the next Undo takes the typing";
        TearDown();
        SetUp();
    }
}

}  // namespace
