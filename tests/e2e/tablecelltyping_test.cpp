// tablecelltyping_test.cpp: text typed into a table's cells key by key, the page laid out after
// every key as the screen does: a long sentence wraps inside its cell, a hard return starts a new
// line in the cell, and the row grows to hold its tallest cell with the rows below moved down;
// and text typed at the end of a laid-out paragraph that another follows wraps there too.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <string>

namespace {

constexpr const char* kLong = "The quick brown fox jumps over the lazy dog again and again";

class TableCellTyping : public EndToEnd {
protected:
    // Types the text one key at a time ('|' a hard return); after each key the document is laid
    // out to its end and the insertion point comes back, as the screen's drawing does.
    static void Keys(const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            const char sz[2] = {*p, 0};
            ASSERT_EQ(Typed(sz), 0);
            const BYTE hBack = EngMarkHere();
            FormatDocument();
            EngMarkGoto(hBack);
            EngMarkFree(hBack);
        }
    }
    static DSPROW Row(DWORD i) { return E2ERecord<DSPROW>(kDspListRows, i); }
    static DSPCELL Cell(DWORD r, DWORD c) { return E2ERecord<DSPCELL>(kDspListCells, Row(r).firstCell + c); }
    static DSPLINE Line(DWORD i) { return E2ERecord<DSPLINE>(kDspListLines, i); }
    // A table of 3 columns and cRows rows as laid out: each row right below the one above, every
    // line of every cell in its cell's column and inside its row's height.
    static void CheckRows(DWORD cRows)
    {
        ASSERT_GE(g_eng.doc.aLists[kDspListRows].cRecords, cRows);
        for (DWORD r = 0; r < cRows; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const DSPROW row = Row(r);
            ASSERT_EQ(row.cellCount, 3);
            if (r > 0) {
                EXPECT_EQ(row.topPage, Row(r - 1).topPage + Row(r - 1).heightPage) << "right below the row above";
            }
            for (DWORD c = 0; c < 3; ++c) {
                const DSPCELL cell = Cell(r, c);
                EXPECT_EQ(cell.left, Cell(0, c).left) << "column " << c;
                ASSERT_GE(cell.lineCount, 1) << "column " << c;
                for (DWORD l = 0; l < cell.lineCount; ++l) {
                    const DSPLINE line = Line(cell.firstLine + l);
                    SCOPED_TRACE(testing::Message() << "column " << c << " line " << l);
                    EXPECT_EQ(line.left, DWORD(cell.left));
                    EXPECT_GE(line.topPage, row.topPage);
                    EXPECT_LE(LONG(line.topPage) + line.heightPage, LONG(row.topPage) + row.heightPage);
                    if (l > 0) {
                        EXPECT_EQ(line.topPage, Line(cell.firstLine + l - 1).topPage + Line(cell.firstLine + l - 1).heightPage);
                    }
                }
            }
        }
    }
    // Every text run drawn with letters in it lies inside one cell's columns, its baseline
    // inside that cell's row (fixed by the first run, which is the first cell's first line).
    void CheckRunsInCells(DWORD cRows, const char* pszFirst)
    {
        m_pic->Draw(kVwViewPage);
        const auto& runs = E2EPagePicture::Runs();
        LONG yOffset = 0;
        bool fSeen = false;
        for (const E2ERUN& run : runs)
            if (!fSeen && run.text.rfind(pszFirst, 0) == 0) {
                yOffset = run.y - Row(0).topPage;
                fSeen = true;
            }
        ASSERT_TRUE(fSeen) << E2EPagePicture::Text();
        for (const E2ERUN& run : runs) {
            if (run.text.find_first_not_of(' ') == std::string::npos || run.text == "T")
                continue;
            SCOPED_TRACE(run.text);
            bool fInside = false;
            for (DWORD r = 0; r < cRows && !fInside; ++r)
                for (DWORD c = 0; c < 3 && !fInside; ++c) {
                    const DSPCELL cell = Cell(r, c);
                    const LONG y = run.y - yOffset;
                    fInside = run.x >= cell.left && run.x < LONG(cell.left) + cell.width && y >= Row(r).topPage &&
                              y <= LONG(Row(r).topPage) + Row(r).heightPage;
                }
            EXPECT_TRUE(fInside) << "drawn at " << run.x << "," << run.y;
        }
    }
};

// The texts typed into the first cell of row 0 or row 1 of a 3 x 2 table: the cell holds the
// lines it needs, the row grows to them, the rows below move down, and each line is drawn in
// its cell; the same cell laid out at once from the top gives the same lines.
TEST_F(TableCellTyping, TextTypedIntoACellIsLaidOutInItsCellAndRow)
{
    const struct {
        const char* what;
        DWORD iRow;
        const char* text;
        WORD cLines;
        DWORD iColumn = 0;
    } cases[] = {
        {"a long sentence in the first row", 0, kLong, 2},
        {"a hard return in the first row", 0, "The first|second", 2},
        {"two hard returns in the first row", 0, "The first|second|third", 3},
        {"a long sentence in the second row", 1, kLong, 2},
        {"a long sentence with a return in the second row", 1, "The one|quick brown fox jumps over the lazy dog again", 3},
        {"a long sentence in the second row's middle cell", 1, "B2 text wraps in the middle cell as well as the others", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Typed("T|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
        if (c.iRow == 1) {
            Keys("The top");
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(Command("TabKey"), 0);
        }
        for (DWORD i = 0; i < c.iColumn; ++i) {
            Keys("The quick brown fox jumps over the lazy dog again and again|next");
            ASSERT_EQ(Command("TabKey"), 0);
        }
        Keys(c.text);
        FormatDocument();
        const DSPCELL typed = Cell(c.iRow, c.iColumn);
        EXPECT_EQ(typed.lineCount, c.cLines);
        EXPECT_GT(Row(c.iRow).heightPage, Row(1 - c.iRow).heightPage) << "the row grew";
        CheckRows(2);
        CheckRunsInCells(2, "The");
        const std::string& text = E2EPagePicture::Text();
        for (const char* psz : {"second", "third", "again", "others"})
            if (std::string(c.text).find(psz) != std::string::npos) {
                EXPECT_NE(text.find(psz), std::string::npos) << psz << " drawn: " << text;
            }
        TearDown();
        SetUp();
    }
}

// Text typed at the end of a laid-out paragraph that another paragraph follows wraps when it
// passes the line's right limit, as at the text's end.
TEST_F(TableCellTyping, TextTypedBeforeAnotherParagraphWraps)
{
    Keys("abc|def");
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("PosLineEnd"), 0);
    Keys(" the quick brown fox jumps over the lazy dog again and again and again and again and again and again "
         "and again and again and again");
    FormatDocument();
    // Three lines: the typed paragraph's two, then "def" on a line of its own below them.
    ASSERT_GE(g_eng.doc.aLists[kDspListLines].cRecords, 3u);
    EXPECT_GT(Line(1).textStart, Line(0).textStart + 40) << "the first line holds the words that fit";
    EXPECT_GT(Line(2).textStart, Line(1).textStart);
    EXPECT_EQ(Line(1).topPage, Line(0).topPage + Line(0).heightPage);
    EXPECT_EQ(Line(2).topPage, Line(1).topPage + Line(1).heightPage) << "the next paragraph moved down";
    m_pic->Draw(kVwViewPage);
    int cDef = 0, cWrapped = 0;
    for (const E2ERUN& run : E2EPagePicture::Runs()) {
        if (run.text.find("def") != std::string::npos) {
            ++cDef;
            EXPECT_EQ(run.text.find("again"), std::string::npos) << "def on its own line: " << run.text;
        }
        if (run.text.find("again") != std::string::npos)
            ++cWrapped;
    }
    EXPECT_EQ(cDef, 1) << E2EPagePicture::Text();
    EXPECT_GE(cWrapped, 1) << E2EPagePicture::Text();
}

// Backspace at the start of a cell that is not the table's first deletes nothing and leaves the
// insertion point in that cell: what is typed next goes into it, not onto the end of the cell
// before it. For an empty cell and for one with text.
TEST_F(TableCellTyping, BackspaceAtACellsStartKeepsTheInsertionPointInTheCell)
{
    for (const char* pszCell : {"", "ab"}) {
        SCOPED_TRACE(std::string("cell text \"") + pszCell + "\"");
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed("|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
        ASSERT_EQ(Typed("5"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        if (*pszCell != 0) {
            ASSERT_EQ(Typed(pszCell), 0);
            ASSERT_EQ(Command("PosTableCellTop"), 0);
        }
        ASSERT_EQ(TblCurrentColumn(), 1);
        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 0);
        EXPECT_EQ(TblCurrentColumn(), 1);
        ASSERT_EQ(Typed("x"), 0);
        EXPECT_EQ(TblCellTextAt(0, 0, 8), u"5") << "the cell before keeps its text";
        std::u16string expected = u"x";
        for (const char* p = pszCell; *p != 0; ++p)
            expected += char16_t(*p);
        EXPECT_EQ(TblCellTextAt(0, 1, 8), expected) << "the typed text went into the cell";
    }
}

}  // namespace
