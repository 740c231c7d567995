// tablecellclear_test.cpp: a cell whose text runs over several lines, wrapped at the cell's width
// or broken by a hard return, read whole (a line end read as a space, nothing of the next cell)
// and cleared whole as the Delete key clears a selected cell: the cell's text is gone, the next
// cell keeps its text, nothing of the cleared text is drawn, and the rows stand where a layout
// from the top puts them; a wrapped cell's row shrinks back to one line, a hard return stays, so
// its row keeps two empty lines. Undo gives the text back and the row its height at once, Redo clears it again.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/screen/viewcmds.h"
#include "engine/markers.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace tablecellclear {

constexpr const char* kWrapped = "words that run on and on over the cell's width until they wrap onto several lines";

class TableCellClear : public EndToEnd {
protected:
    static std::u16string CellText(WORD wRow, WORD wColumn)
    {
        const BYTE hHere = EngMarkSave();
        std::u16string s;
        if (TblGotoCell(wRow, wColumn) == 0)
            s = TblReadCellText(500);
        EngMarkReturn(hHere);
        return s;
    }
    // A table of two columns and two rows at the top, a paragraph "After" below it: (0, 1) holds
    // "two", (0, 0) the wrapped text, typed. Answers the height of a row of one line.
    LONG TableWithWrappedCell()
    {
        m_pic->Draw(kVwViewPage);
        TypedKeys("|After");
        EXPECT_EQ(Command("PosDocTop"), 0);
        EXPECT_EQ(Command("TableCreate", {2, 2}), 0);
        EXPECT_EQ(Command("PosTableCellNext"), 0);
        TypedKeys("two");
        const LONG lOneLine = E2ERecord<DSPROW>(kDspListRows, 0).heightPage;
        EXPECT_EQ(Command("PosTableCellPrevious"), 0);
        TypedKeys(kWrapped);
        return lOneLine;
    }
    static std::u16string U(const char* psz) { return std::u16string(psz, psz + std::char_traits<char>::length(psz)); }
};

// A table of two columns and two rows with a paragraph after it: (0, 0) wraps onto several
// lines, (1, 0) holds two lines split by a hard return; each of them read, cleared and undone.
TEST_F(TableCellClear, AManyLineCellIsReadClearedAndUndoneWhole)
{
    const struct {
        const char* name;
        WORD wRow;
        const char* pszRead;   // what reading the cell gives
        const char* pszNext;   // the next cell's text
        const char* pszGone;   // a word of the cell's last line
        bool fOneLine;         // the cleared cell keeps one line (else its hard return's two)
    } cases[] = {
        {"a wrapped cell", 0, kWrapped, "two", "several", true},
        {"a cell with a hard return", 1, "first line second line", "four", "second", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG lOneLine = TableWithWrappedCell();
        ASSERT_EQ(TblGotoCell(1, 0), 0);
        TypedKeys("first line|second line");
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypedKeys("four");

        const DSPROW grown = E2ERecord<DSPROW>(kDspListRows, c.wRow);
        ASSERT_GT(grown.heightPage, lOneLine) << "the cell's text takes more than one line";
        EXPECT_EQ(CellText(c.wRow, 0), U(c.pszRead)) << "the whole cell read";
        EXPECT_EQ(CellText(c.wRow, 1), U(c.pszNext));
        EXPECT_EQ(E2ERecord<DSPROW>(kDspListRows, c.wRow).heightPage, grown.heightPage) << "reading laid out nothing anew";

        const WORD wOther = WORD(1 - c.wRow);
        const LONG lOtherBefore = E2ERecord<DSPROW>(kDspListRows, wOther).heightPage;

        // The cell selected and its contents deleted.
        ASSERT_EQ(TblGotoCell(c.wRow, 0), 0);
        ASSERT_EQ(Command("TableSelectOn", {4}), 0);
        ASSERT_EQ(Command("SelectDelete"), 0);
        EXPECT_EQ(CellText(c.wRow, 0), u"") << "the cell is empty";
        EXPECT_EQ(CellText(c.wRow, 1), U(c.pszNext)) << "the next cell keeps its text";
        EXPECT_EQ(CellText(wOther, 1), wOther == 0 ? u"two" : u"four");

        const DSPROW row = E2ERecord<DSPROW>(kDspListRows, c.wRow);
        const DSPLINE first = E2ERecord<DSPLINE>(kDspListLines, E2ERecord<DSPCELL>(kDspListCells, row.firstCell).firstLine);
        EXPECT_NE(first.kindFlags & kDlCellFirst, 0);
        if (c.fOneLine) {
            EXPECT_EQ(row.heightPage, lOneLine) << "the row shrank back to one line";
            EXPECT_NE(first.kindFlags & kDlCellLast, 0) << "the cleared cell has one line";
        } else {
            EXPECT_GT(row.heightPage, lOneLine) << "the hard return keeps its line";
            EXPECT_LT(row.heightPage, grown.heightPage + 1);
            EXPECT_EQ(first.kindFlags & kDlCellLast, 0) << "the cleared cell keeps its hard return's two lines";
        }
        const DSPROW other = E2ERecord<DSPROW>(kDspListRows, wOther);
        // No taller than before (a row typed into can stand taller than its lines until it is laid
        // out from its start; the layout from the top below gives its height).
        EXPECT_LE(other.heightPage, lOtherBefore) << "the other row keeps its lines";
        const DSPROW last = E2ERecord<DSPROW>(kDspListRows, 1);
        EXPECT_EQ(last.topPage, E2ERecord<DSPROW>(kDspListRows, 0).topPage + E2ERecord<DSPROW>(kDspListRows, 0).heightPage)
            << "the second row right below the first";

        // The paragraph after the table drawn once, below it, and nothing of the cleared text.
        m_pic->Draw(kVwViewPage);
        const POINT o = m_pic->PageOrigin();
        int cAfter = 0;
        for (const E2ERUN& run : E2EPagePicture::Runs()) {
            EXPECT_EQ(run.text.find(c.pszGone), std::string::npos) << "nothing of the cleared text drawn";
            if (run.text == "After") {
                ++cAfter;
                EXPECT_GT(run.y, o.y + last.topPage + last.heightPage) << "below the table";
            }
        }
        EXPECT_EQ(cAfter, 1);

        // The rows where a layout from the top puts them.
        const BYTE hHere = EngMarkSave();
        DspReformatAfterResize(g_dsp.pView);
        FormatDocument();
        EngMarkReturn(hHere);
        for (WORD w = 0; w < 2; ++w) {
            SCOPED_TRACE(testing::Message() << "row " << w << " from the top");
            const DSPROW shown = w == c.wRow ? row : other;
            const DSPROW again = E2ERecord<DSPROW>(kDspListRows, w);
            EXPECT_EQ(again.topPage, shown.topPage);
            EXPECT_EQ(again.heightPage, shown.heightPage);
        }

        // Undo gives the text back, and the row its old height without a layout from the top.
        ASSERT_EQ(Command("Undo"), 0);
        EXPECT_EQ(CellText(c.wRow, 0), U(c.pszRead)) << "undone";
        EXPECT_EQ(CellText(c.wRow, 1), U(c.pszNext));
        const DSPROW undone = E2ERecord<DSPROW>(kDspListRows, c.wRow);
        EXPECT_EQ(undone.heightPage, grown.heightPage) << "the row has its old height back";
        const DSPROW lastUndone = E2ERecord<DSPROW>(kDspListRows, 1);
        EXPECT_EQ(lastUndone.topPage,
                  E2ERecord<DSPROW>(kDspListRows, 0).topPage + E2ERecord<DSPROW>(kDspListRows, 0).heightPage)
            << "the second row right below the first";
        m_pic->Draw(kVwViewPage);
        int cAfterUndone = 0;
        bool fGoneDrawn = false;
        for (const E2ERUN& run : E2EPagePicture::Runs()) {
            fGoneDrawn = fGoneDrawn || run.text.find(c.pszGone) != std::string::npos;
            if (run.text == "After") {
                ++cAfterUndone;
                EXPECT_GT(run.y, o.y + lastUndone.topPage + lastUndone.heightPage) << "below the grown table";
            }
        }
        EXPECT_TRUE(fGoneDrawn) << "the cell's last line drawn again";
        EXPECT_EQ(cAfterUndone, 1);

        // Redo clears the cell again, and the row shrinks as it did.
        ASSERT_EQ(Command("Redo"), 0);
        EXPECT_EQ(CellText(c.wRow, 0), u"") << "redone";
        EXPECT_EQ(CellText(c.wRow, 1), U(c.pszNext));
        EXPECT_EQ(E2ERecord<DSPROW>(kDspListRows, c.wRow).heightPage, row.heightPage) << "the row cleared again";
        TearDown();
        SetUp();
    }
}

// Text typed into a cell until it wraps, then undone: the cell is empty again and its row one
// line high, the second row right below it; Redo brings the wrapped lines back.
TEST_F(TableCellClear, TypedTextUndoneLeavesItsRowOneLine)
{
    const LONG lOneLine = TableWithWrappedCell();
    const LONG lGrown = E2ERecord<DSPROW>(kDspListRows, 0).heightPage;
    ASSERT_GT(lGrown, lOneLine) << "the text wraps";
    int cUndone = 0;
    for (; cUndone < 40 && !CellText(0, 0).empty(); ++cUndone)
        ASSERT_EQ(Command("Undo"), 0);
    ASSERT_EQ(CellText(0, 0), u"") << "the typing undone";
    EXPECT_EQ(CellText(0, 1), u"two");
    const DSPROW first = E2ERecord<DSPROW>(kDspListRows, 0);
    EXPECT_EQ(first.heightPage, lOneLine) << "the row is one line high again";
    EXPECT_EQ(E2ERecord<DSPROW>(kDspListRows, 1).topPage, first.topPage + first.heightPage)
        << "the second row right below the first";
    for (int i = 0; i < cUndone; ++i)
        ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(CellText(0, 0), U(kWrapped)) << "redone";
    EXPECT_EQ(E2ERecord<DSPROW>(kDspListRows, 0).heightPage, lGrown) << "the wrapped lines back";
}

// A table after a line of text whose first cell holds only text kept for undo (typed with a hard
// return, then undone), cleared: nothing of the text changes, and a layout from the top after
// the clear puts every line where it stood before it (the line before the table stays a line of
// its own, the table's first line is its first cell's).
TEST_F(TableCellClear, ACellOfKeptTextClearedKeepsTheLinesLaidOutFromTheTop)
{
    struct LINEAT {
        DWORD textStart;
        WORD kindFlags;
        SHORT topPage, heightPage;
        bool operator==(const LINEAT&) const = default;
    };
    const auto fromTop = [] {
        const BYTE h = EngMarkSave();
        DspReformatAfterResize(g_dsp.pView);
        FormatDocument();
        EngMarkReturn(h);
        std::vector<LINEAT> v;
        const DSPPAGE page = *PageRecord(0);
        for (DWORD i = 0; i < page.lineCount; ++i) {
            const DSPLINE l = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
            v.push_back({l.textStart, l.kindFlags, l.topPage, l.heightPage});
        }
        return v;
    };
    const struct {
        const char* name;
        bool fDeleteKey;   // the Delete key on the selected cell, else the clear alone
    } rows[] = {{"the Delete key", true}, {"the clear alone", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_pic->Draw(kVwViewPage);
        TypedKeys("Before|");
        ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
        ASSERT_EQ(Command("PosTableCellNext"), 0);
        TypedKeys("two");
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        TypedKeys("first|second");
        for (int i = 0; i < 40 && !CellText(0, 0).empty(); ++i)
            ASSERT_EQ(Command("Undo"), 0);
        ASSERT_EQ(CellText(0, 0), u"") << "the typing undone";
        const std::vector<LINEAT> before = fromTop();
        ASSERT_GE(before.size(), 3u);
        ASSERT_EQ(before[1].kindFlags & kDlTableLine, 0) << "a line of its own before the table";
        ASSERT_NE(before[2].kindFlags & kDlCellFirst, 0) << "then the first cell's";

        ASSERT_EQ(TblGotoCell(0, 0), 0);
        if (r.fDeleteKey) {
            ASSERT_EQ(Command("TableSelectOn", {4}), 0);
            ASSERT_EQ(Command("SelectDelete"), 0);
        } else {
            TblClearCellContents();
        }
        EXPECT_EQ(CellText(0, 0), u"");
        EXPECT_EQ(CellText(0, 1), u"two");
        EXPECT_TRUE(fromTop() == before) << "the lines from the top as before the clear";
        m_pic->Draw(kVwViewPage);
        int cBefore = 0;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            cBefore += run.text == "Before" ? 1 : 0;
        EXPECT_EQ(cBefore, 1);
        TearDown();
        SetUp();
    }
}

}  // namespace tablecellclear
