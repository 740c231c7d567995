// tablecellfont_test.cpp: a cell's attribute word as the page shows it: a table style's bold
// header and the cell attribute command draw the cell's text in the bold font, the other cells in
// the plain one.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsppage.h"
#include "display/lines/lineattr.h"
#include "display/lines/dsptables.h"
#include "display/screen/viewcmds.h"
#include "format/fmtstate.h"
#include "tables/altfill.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

#include <sstream>
#include <vector>

namespace {

constexpr WORD kBoldBit = 0x1000;

// The ink of a cell's text ("mmmm", some 620 units wide) as drawn: the band of its run from the
// pen's place to 700 units right of it, from above the ascent down to a pixel below the baseline.
// A row is its spacing above and its line, no deeper, so the rule under the row lies within the
// line's descent (a rule is centred on the row's bottom: a double one reaches half its width up
// into the descent); the text has no descenders and the band stops short of the rule, which
// would otherwise add its length to the cells of some rows only (not under the last row of a page)
// and blur bold against plain. No pixel row or column of the band is inked from end to end: the
// band holds no rule nor cell edge, only the text.
long CellTextInk(E2EPagePicture& pic, const E2ERUN& run)
{
    constexpr LONG kPx = E2EPagePicture::kUnitsPerPixel;
    const LONG left = run.x - 50, top = run.y - 260, right = run.x + 700, bottom = run.y + kPx;
    for (LONG y = top; y + kPx <= bottom; y += kPx)
        EXPECT_LT(pic.Ink(left, y, right, y + kPx), (right - left) / kPx)
            << "a rule across the band of the text at " << run.x << "," << run.y << ", " << y - run.y << " from its baseline";
    for (LONG x = left; x + kPx <= right; x += kPx)
        EXPECT_LT(pic.Ink(x, top, x + kPx, bottom), (bottom - top) / kPx)
            << "a rule down the band of the text at " << run.x << "," << run.y << ", " << x - run.x << " from its pen";
    return pic.Ink(left, top, right, bottom);
}

class TableCellFont : public EndToEnd {
protected:
    void TearDown() override
    {
        TblTableFillsClear();
        EndToEnd::TearDown();
    }
    // A table of three columns and two rows, every cell holding the same text.
    void SameTextTable()
    {
        ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
        for (int i = 0; i < 6; ++i) {
            if (i > 0) {
                ASSERT_EQ(Command("TabKey"), 0);
            }
            ASSERT_EQ(Typed("mmmm"), 0);
        }
    }
    // The whole document laid out, the insertion point kept; with fFromTop laid out again from its
    // top first, as a resized view lays it out.
    static void LayOut(bool fFromTop)
    {
        const BYTE hHere = EngMarkSave();
        if (fFromTop)
            DspReformatAfterResize(g_dsp.pView);
        FormatDocument();
        EngMarkReturn(hHere);
    }
    // The page drawn: the ink of each cell's text, row by row.
    std::vector<long> CellInk(bool fFromTop = false)
    {
        LayOut(fFromTop);
        E2EPagePicture pic(1100, 700);
        pic.Draw(kVwViewDraft);
        // Each cell's text as drawn.
        std::vector<long> ink;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            if (run.text == "mmmm")
                ink.push_back(CellTextInk(pic, run));
        return ink;
    }
    // The attribute word in force in cell (row, column), where the insertion point goes.
    static WORD AttrsInCell(WORD wRow, WORD wColumn)
    {
        if (TblGotoCell(wRow, wColumn) != 0)
            return 0xFFFF;
        return g_fmt.wAttrMask;
    }
};

// Bold text is drawn with wider strokes: the same text takes clearly more ink.
bool Bolder(long lBold, long lPlain)
{
    return lBold * 100 > lPlain * 115;
}
// The line records of the document as laid out: where each starts in the text, its left edge,
// width, first x and extents; a layout from the top gives the same ones as the commands left.
std::vector<std::vector<LONG>> LineRecords()
{
    std::vector<std::vector<LONG>> v;
    for (DWORD i = 0; i < g_eng.doc.aLists[kDspListLines].cRecords; ++i) {
        const auto l = E2ERecord<DSPLINE>(kDspListLines, i);
        v.push_back({LONG(l.textStart), l.left, l.width, l.firstX, l.ascent, l.descent, l.topNormal, l.slack});
    }
    return v;
}

bool AboutTheSame(long a, long b)
{
    return a * 100 < b * 108 && b * 100 < a * 108;
}

// Style 13 gives its first row bold, centred cells; the rest of the table is plain. Without a
// style every cell is drawn alike.
struct StyleCase {
    const char* name;
    LONG nStyle;
    bool fBoldHeader;
};
void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}
class TableStyleFont : public TableCellFont, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TableStyleFont, AStylesBoldHeaderIsDrawnInTheBoldFont)
{
    const StyleCase& c = GetParam();
    SameTextTable();
    ASSERT_EQ(Command("TableApplyStyle", {c.nStyle}), 0);
    const std::vector<long> ink = CellInk();
    ASSERT_EQ(ink.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        ASSERT_GT(ink[i], 0) << "cell " << i << " shows its text";
    for (size_t i = 0; i < 3; ++i) {
        if (c.fBoldHeader)
            EXPECT_TRUE(Bolder(ink[i], ink[i + 3])) << "column " << i << ": " << ink[i] << " against " << ink[i + 3];
        else
            EXPECT_TRUE(AboutTheSame(ink[i], ink[i + 3])) << "column " << i << ": " << ink[i] << " against " << ink[i + 3];
    }
    EXPECT_EQ((AttrsInCell(0, 1) & kBoldBit) != 0, c.fBoldHeader) << "the header's attributes at the insertion point";
    EXPECT_EQ(AttrsInCell(1, 1) & kBoldBit, 0) << "a body cell's";
}

INSTANTIATE_TEST_SUITE_P(Styles, TableStyleFont,
                         ::testing::Values(StyleCase{"NoStyle", 127, false}, StyleCase{"Style13", 13, true}));

// The cell attribute command: the cell it was given in is drawn bold, the other cells plain; a
// cell after it starts plain again. The first cell's items stand in the first row's start code.
struct CommandCase {
    const char* name;
    WORD wRow, wColumn;
};
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}
class TableCellCommandFont : public TableCellFont, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TableCellCommandFont, TheCellAttributeCommandDrawsItsCellBold)
{
    const CommandCase& c = GetParam();
    SameTextTable();
    ASSERT_EQ(TblGotoCell(c.wRow, c.wColumn), 0);
    ASSERT_EQ(Command("TableCellAttributeOn", {12}), 0);
    ASSERT_EQ(Command("TabKey"), 0);   // another kind of command writes the cell
    std::vector<std::vector<LONG>> lines;
    for (bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out again from the top" : "as the command left it");
        const std::vector<long> ink = CellInk(fFromTop);
        // The cells' lines and those after the table. (The line that holds the table's
        // definition is left out: the table's creation leaves it without extents, which a
        // layout over it gives it.)
        std::vector<std::vector<LONG>> now = LineRecords();
        ASSERT_GT(now.size(), 7u);
        now.erase(now.begin());
        if (!fFromTop)
            lines = now;
        else
            EXPECT_EQ(now, lines) << "the line records of a layout from the top";
        ASSERT_EQ(ink.size(), 6u);
        const size_t iBold = size_t(c.wRow) * 3 + c.wColumn;
        const long lPlain = ink[(iBold + 1) % 6];
        for (size_t i = 0; i < 6; ++i) {
            if (i == iBold)
                EXPECT_TRUE(Bolder(ink[i], lPlain)) << "cell " << i << ": " << ink[i] << " against " << lPlain;
            else
                EXPECT_TRUE(AboutTheSame(ink[i], lPlain)) << "cell " << i << ": " << ink[i] << " against " << lPlain;
        }
    }
    for (WORD r = 0; r < 2; ++r)
        for (WORD col = 0; col < 3; ++col)
            EXPECT_EQ((AttrsInCell(r, col) & kBoldBit) != 0, r == c.wRow && col == c.wColumn)
                << "at the insertion point in cell " << r << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Cells, TableCellCommandFont,
                         ::testing::Values(CommandCase{"SecondRowMiddle", 1, 1}, CommandCase{"FirstCell", 0, 0},
                                           CommandCase{"FirstRowLast", 0, 2}));

}  // namespace

namespace {

// A layout of the whole document from its top (a resized view) writes the table's records again
// from the lists' first ones: one table record, its rows and cells, as the first layout made
// them; a second set appended after the old one left the rows the page reads stale.
TEST_F(TableCellFont, ALayoutFromTheTopKeepsOneSetOfTableRecords)
{
    SameTextTable();
    const auto records = [] {
        const BYTE hHere = EngMarkSave();
        FormatDocument();
        EngMarkReturn(hHere);
        std::vector<LONG> v{LONG(g_eng.doc.aLists[kDspListCells].iCurrent),
                            LONG(g_eng.doc.aLists[kDspListRows].iCurrent),
                            LONG(E2ERecord<DSPTABLE>(kDspListTables, 0).firstCell)};
        for (DWORD i = 0; i < 2; ++i) {
            const auto row = E2ERecord<DSPROW>(kDspListRows, i);
            v.insert(v.end(), {LONG(row.firstCell), LONG(row.cellCount), LONG(row.topNormal)});
            for (DWORD c = row.firstCell; c < row.firstCell + row.cellCount; ++c)
                v.push_back(E2ERecord<DSPCELL>(kDspListCells, c).firstLine);
        }
        return v;
    };
    const std::vector<LONG> first = records();
    ASSERT_EQ(first[3], 0) << "row 0's first cell";
    ASSERT_EQ(first[9], 3) << "row 1's first cell";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        DspReformatAfterResize(g_dsp.pView);
        EXPECT_EQ(records(), first);
    }
}

}  // namespace

namespace {

// A table over two pages, a cell on the second page made bold: it is drawn bold and the cells
// around it plain on either page, the lines' start attributes counted over the page end.
TEST_F(TableCellFont, CellAttributesHoldOverAPageEnd)
{
    constexpr WORD kRows = 60;
    constexpr WORD kBoldRow = 55;
    ASSERT_EQ(Command("TableCreate", {2, kRows}), 0);
    for (int i = 0; i < 2 * kRows; ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("TabKey"), 0);
        }
        ASSERT_EQ(Typed("mmmm"), 0);
    }
    ASSERT_EQ(TblGotoCell(kBoldRow, 1), 0);
    ASSERT_EQ(Command("TableCellAttributeOn", {12}), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    const BYTE hHere = EngMarkSave();
    FormatDocument();
    EngMarkReturn(hHere);
    ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 2u);
    ASSERT_NE(E2ERecord<DSPLINE>(kDspListLines, E2ERecord<DSPCELL>(kDspListCells, 2 * kBoldRow + 1).firstLine).page, 0)
        << "the bold cell stands on the second page";
    E2EPagePicture pic(1100, 3000);
    pic.Draw(kVwViewDraft);
    // The cells' runs in their rows' order. (The draft view also draws the first line of the
    // second page once more at the picture's top, out of that order: left out here.)
    std::vector<long> ink;
    LONG yLast = 0;
    for (const E2ERUN& run : E2EPagePicture::Runs()) {
        if (run.text != "mmmm" || run.y < yLast)
            continue;
        yLast = run.y;
        ink.push_back(CellTextInk(pic, run));
    }
    ASSERT_EQ(ink.size(), size_t(2 * kRows));
    const long lPlain = ink[20];
    // From row 1 on (the draft view's extra line lies over row 0).
    for (size_t i = 2; i < ink.size(); ++i) {
        const bool fBold = i == size_t(2 * kBoldRow + 1);
        if (fBold)
            EXPECT_TRUE(Bolder(ink[i], lPlain)) << "cell " << i << ": " << ink[i] << " against " << lPlain;
        else
            EXPECT_TRUE(AboutTheSame(ink[i], lPlain)) << "cell " << i << ": " << ink[i] << " against " << lPlain;
    }
}

}  // namespace

namespace {

constexpr WORD kItalicBit = 0x0100;

// A column made bold: every cell of that column shows bold, the other columns plain, as the
// command left the table and after a layout from the top (which gives the same line records).
// A cell of the column given a word of its own shows that word instead.
struct ColumnCase {
    const char* name;
    const char* pszCellCommand;   // given to cell (1, 1) after the column's; null for none
    LONG nCellAttr;
    WORD wCellAttrs;              // the attributes then in force in that cell
    const char* pszThen = nullptr;   // a second command given to that cell, with parameter 1
};
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.name;
}
class TableColumnFont : public TableCellFont, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TableColumnFont, AColumnsAttributeWordShowsInItsCellsWithoutAWordOfTheirOwn)
{
    const ColumnCase& c = GetParam();
    SameTextTable();
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Command("TableColumnAttributeOn", {12}), 0);
    ASSERT_EQ(Command("TabKey"), 0);   // another kind of command writes the column
    if (c.pszCellCommand != nullptr) {
        ASSERT_EQ(TblGotoCell(1, 1), 0);
        ASSERT_EQ(Command(c.pszCellCommand, {c.nCellAttr}), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        if (c.pszThen != nullptr) {
            ASSERT_EQ(TblGotoCell(1, 1), 0);
            ASSERT_EQ(Command(c.pszThen, {1}), 0);
            ASSERT_EQ(Command("TabKey"), 0);
        }
    }
    const auto expected = [&](WORD r, WORD col) -> WORD {
        if (col != 1)
            return 0;
        return r == 1 && c.pszCellCommand != nullptr ? c.wCellAttrs : kBoldBit;
    };
    std::vector<std::vector<LONG>> lines;
    for (bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out again from the top" : "as the commands left it");
        const std::vector<long> ink = CellInk(fFromTop);
        if (!fFromTop)
            lines = LineRecords();
        else
            EXPECT_EQ(LineRecords(), lines) << "the line records of a layout from the top";
        ASSERT_EQ(ink.size(), 6u);
        const long lPlain = ink[0];
        for (size_t i = 0; i < 6; ++i) {
            if ((expected(WORD(i / 3), WORD(i % 3)) & kBoldBit) != 0)
                EXPECT_TRUE(Bolder(ink[i], lPlain)) << "cell " << i << ": " << ink[i] << " against " << lPlain;
            else if ((expected(WORD(i / 3), WORD(i % 3)) & kItalicBit) == 0) {
                EXPECT_TRUE(AboutTheSame(ink[i], lPlain)) << "cell " << i << ": " << ink[i] << " against " << lPlain;
            }
        }
    }
    for (WORD r = 0; r < 2; ++r)
        for (WORD col = 0; col < 3; ++col)
            EXPECT_EQ(AttrsInCell(r, col) & (kBoldBit | kItalicBit), expected(r, col))
                << "at the insertion point in cell " << r << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Columns, TableColumnFont,
                         ::testing::Values(ColumnCase{"BoldColumn", nullptr, 0, 0},
                                           ColumnCase{"CellTurnsBoldOff", "TableCellAttributeOff", 12, 0},
                                           ColumnCase{"CellItalicInstead", "TableCellAttributeOn", 8, kItalicBit},
                                           ColumnCase{"CellFollowsItsColumnAgain", "TableCellAttributeOff", 12,
                                                      kBoldBit, "TableCellUseColumnAttribute"}));

}  // namespace

namespace {

// Bold text is measured in the bold font: its lines wrap where the bold widths say. The same
// words fill three cells of a one-column table, bold by the cell's attribute word, bold by
// codes typed around the text, and plain, then two paragraphs below, bold and plain. The two bold
// cells break alike and the plain one holds more words on its first line; so does the plain
// paragraph against the bold one.
class BoldWrap : public TableCellFont {
protected:
    static constexpr int kWords = 60;
    static void TypeWords()
    {
        for (int i = 0; i < kWords; ++i)
            ASSERT_EQ(Typed("mm "), 0);
    }
    // The same words between the two bold codes the bold key writes.
    static void TypeBoldWords()
    {
        ASSERT_EQ(Command("BoldKey"), 0);
        TypeWords();
        ASSERT_EQ(Command("BoldKey"), 0);
    }
    // A paragraph of the words in bold, then one of them plain.
    static void TypeBoldAndPlainParagraphs()
    {
        TypeBoldWords();
        ASSERT_EQ(Command("HardReturn"), 0);
        TypeWords();
    }
    // The words on each drawn line, in drawing order, cut into the five texts of kWords words.
    static std::vector<std::vector<int>> WordsPerLine()
    {
        std::vector<std::vector<int>> texts(1);
        int cInText = 0;
        std::istringstream in(E2EPagePicture::Text());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            int n = 0;
            for (std::string w; words >> w;)
                n += w == "mm" ? 1 : 0;
            if (n == 0)
                continue;
            texts.back().push_back(n);
            cInText += n;
            if (cInText >= kWords) {
                texts.emplace_back();
                cInText = 0;
            }
        }
        texts.pop_back();
        return texts;
    }
};

TEST_F(BoldWrap, BoldTextWrapsWhereTheBoldWidthsSay)
{
    ASSERT_EQ(Command("TableCreate", {1, 3}), 0);
    TypeWords();
    ASSERT_EQ(Command("TabKey"), 0);
    TypeBoldWords();
    ASSERT_EQ(Command("TabKey"), 0);
    TypeWords();
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Command("TableCellAttributeOn", {12}), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    TypeBoldAndPlainParagraphs();
    for (bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out again from the top" : "as typed");
        LayOut(fFromTop);
        E2EPagePicture pic(1100, 1300);
        pic.Draw(kVwViewDraft);
        const std::vector<std::vector<int>> texts = WordsPerLine();
        ASSERT_EQ(texts.size(), 5u) << E2EPagePicture::Text();
        EXPECT_EQ(texts[0], texts[1]) << "the cell's bold against the typed bold";
        EXPECT_GT(texts[2][0], texts[0][0]) << "the plain cell against the bold ones";
        EXPECT_GT(texts[4][0], texts[3][0]) << "the plain paragraph against the bold one";
    }
}

}  // namespace

namespace {

// A bold run that wraps is drawn bold on each of its lines: the line attribute record a line is
// drawn from (the page's start state counted on by the lines that open a record) holds the
// attributes the text's codes switched on before it, so that a drawing begun at any line of the
// run draws it bold; the run's first line starts before its code, the plain paragraph after the
// code that ends it.
TEST_F(BoldWrap, TheLinesABoldRunWrapsOntoStartBold)
{
    TypeBoldAndPlainParagraphs();
    for (bool fFromTop : {false, true}) {
        SCOPED_TRACE(fFromTop ? "laid out again from the top" : "as typed");
        LayOut(fFromTop);
        const auto page = E2ERecord<DSPPAGE>(kDspListPages, 0);
        DWORD iAttr = page.startState.word[kLsLineAttr];
        std::vector<WORD> starts;
        for (DWORD i = page.firstLine; i < page.firstLine + page.lineCount; ++i) {
            const auto line = E2ERecord<DSPLINE>(kDspListLines, i);
            if ((line.kindFlags & kDlCountsLineAttr) != 0)
                ++iAttr;
            starts.push_back(E2ERecord<LINEATTRREC>(kDspListLineAttrs, iAttr).textAttributes & kBoldBit);
        }
        // Sixty bold words take three lines, the plain ones three more.
        EXPECT_EQ(starts, (std::vector<WORD>{0, kBoldBit, kBoldBit, 0, 0, 0}));
    }
}

}  // namespace
