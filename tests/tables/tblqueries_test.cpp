// tblqueries_test.cpp: the queries about the table at the insertion point, run through the query
// executor: row, column and address, the cell's attributes, flags, alignment, fill and diagonals,
// the header row and whether an editable cell follows.
#include "tabletest.h"

#include "cmdnumbers.h"
#include "core/exec.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "engine/keylevels.h"
#include "tables/calc/calcrec.h"
#include "tables/tablerecord.h"
#include "tables/tbledit.h"
#include "tables/tablemodel.h"
#include "tables/tblstruct.h"
#include "tables/tblpos.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tblqueries_test {

// Joins the fragments in the order given into one byte stream, so a test can assemble a table's
// rows from row starts, cell starts and text. An empty fragment adds nothing.
BYTES Cat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}
// Builds a cell start that carries items. Two zero bytes go ahead of the items in the packet's
// data, and the items follow unchanged, so each one must bring its own opening and closing byte,
// as Format and LineFlags do.
BYTES LongCell(const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, 0x0A, 0, d);
}
// Same layout as LongCell with 0x0B in place of 0x0A: it starts a row, and its items can describe
// the row as well as the row's first cell.
BYTES LongRow(const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, 0x0B, 0, d);
}
// A format item: flags, justification, vertical alignment and the attribute word.
BYTES Format(BYTE bFlags, BYTE bJust, BYTE bVAlign, WORD wAttr)
{
    // The attribute word goes in low byte first: 0x1100 becomes 0x00, 0x11. The byte 0x84 both
    // opens and closes the item.
    return {0x84, bFlags, bJust, bVAlign, BYTE(wAttr), BYTE(wAttr >> 8), 0, 0, 0x84};
}
BYTES LineFlags(BYTE b)
{
    return {0x8B, b, 0x8B};
}

class TableQueries : public TableTextTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the selection is zero at the start of a test whatever the
        // base leaves there.
        TableTextTest::SetUp();
        g_eng.doc.wSelection = 0;
    }
    // "ab", a hard return, a table of cColumns columns and the rows given, then "z"; the
    // insertion point in cell (0, 0).
    void Table(int cColumns, const BYTES& rows)
    {
        // A test may build several tables, one for each case of a loop. From the second call on,
        // the fixture is torn down and set up again, so a new table does not start on the previous
        // one's text and state.
        if (m_fMade) {
            TableQueries::TearDown();
            TableQueries::SetUp();
        }
        m_fMade = true;
        Begin({Ch("ab"), B(0xCC), Head(cColumns), rows, B(0xBF), Ch("z")});
        FormatTo(4);
        // A failed ASSERT leaves only this function, not the test that called it, so the calling
        // test still runs its own checks afterwards.
        ASSERT_EQ(TblGotoCell(0, 0), 0);
    }
    void Grid(int cRows, int cColumns)
    {
        Table(cColumns, GridCells(cRows, cColumns));
    }
    // The text of a one-cell string answer; "(none)" when nothing comes back.
    static std::string Text1(WORD wQuery)
    {
        // The characters are copied out before the answer array is freed. Clearing s first keeps
        // an empty string answer ("") apart from no string answer ("(none)"). Each character is
        // cut down to a char, which suits plain ASCII answers such as cell names.
        int n = 0;
        TOKENPARAM* p = TokRunEnvQuery(wQuery, nullptr, 0, &n);
        std::string s = "(none)";
        if (p != nullptr && n == 1 && p[0].IsString()) {
            s.clear();
            for (auto* pw = static_cast<const WCHAR16*>(p[0].GetPointer()); pw != nullptr && *pw != 0; ++pw)
                s += char(*pw);
        }
        (void)EngParamArrayFree(p);
        return s;
    }
    bool m_fMade = false;
};

TEST_F(TableQueries, WhereTheInsertionPointIs)
{
    Grid(3, 3);
    // TblGotoCell counts rows and columns from 0 while the queries count from 1: cell (2, 1)
    // answers row 3, column 2 and the name B3.
    ASSERT_EQ(TblGotoCell(2, 1), 0);
    EXPECT_EQ(QueryValue(kCmdEnvRow), 3);
    EXPECT_EQ(QueryValue(kCmdEnvColumn), 2);
    EXPECT_EQ(Text1(kCmdEnvCell), "B3");
    EXPECT_EQ(QueryValue(kCmdEnvTableInTable), 1);
    ASSERT_EQ(TblGotoCell(0, 2), 0);
    EXPECT_EQ(Text1(kCmdEnvCell), "C1");

    // Outside the table: no row, the text column, no cell.
    Grid(2, 2);
    (void)TblForwardOutOfTable();
    ASSERT_FALSE(TblInTable());
    EXPECT_EQ(QueryValue(kCmdEnvRow), 0);
    // Outside a table the column query still has an answer, the formatter's current column,
    // whereas the row query drops to 0.
    EXPECT_EQ(QueryValue(kCmdEnvColumn), LONG(g_fmt.iColumn));
    EXPECT_EQ(QueryValue(kCmdEnvTableInTable), 0);
    EXPECT_EQ(Text1(kCmdEnvCell), "(none)");
    EXPECT_EQ(QueryValue(kCmdEnvCellLocked), 0);
}

TEST_F(TableQueries, TheCellsAttributesFlagsAndAlignment)
{
    // a0: bold italic, own attributes, locked, bottom-aligned, justification 2; b0 plain.
    Table(2, Cat({LongRow(Format(0x81, 2, 1, 0x1100)), Ch("a0"), B(0xC6), Ch("b0")}));
    // Each query is asked in both cells, a0 with the format item and b0 without one. The alignment
    // answer is not the stored number: vertical alignment 1 in the item answers 4, and b0 answers
    // 1. Justification comes back as stored, 2.
    const struct {
        WORD wQuery;
        LONG lStyled, lPlain;
    } rows[] = {
        {kCmdEnvCellBold, 1, 0},
        {kCmdEnvCellItalics, 1, 0},
        {kCmdEnvCellUnderline, 0, 0},
        {kCmdEnvCellExtraLarge, 0, 0},
        {kCmdEnvCellNormal, 0, 1},
        {kCmdEnvCellSpecificAttribute, 1, 0},
        {kCmdEnvCellSpecificJustification, 0, 0},
        {kCmdEnvCellLocked, 1, 0},
        {kCmdEnvCellIgnoreWhenCalculating, 0, 0},
        {kCmdEnvCellJustification, 2, 0},
        {kCmdEnvCellAlignment, 4, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.wQuery);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        EXPECT_EQ(QueryValue(r.wQuery), r.lStyled);
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        EXPECT_EQ(QueryValue(r.wQuery), r.lPlain);
    }
}

TEST_F(TableQueries, FillsDiagonalsAndTheHeaderRow)
{
    // Row 0 a header row; a0 without fill, b0 following the table; a1 with both diagonals, b1
    // with the first.
    Table(2, Cat({LongRow({0x80, 0x04, 0, 0, 0x80, 0x8B, 0x10, 0x8B}), Ch("a0"), B(0xC6), Ch("b0"), B(0xC5),
                  Ch("a1"), LongCell(LineFlags(0xC0)), Ch("b1")}));
    // The fill query answers 0x7F for a0, whose line flags are 0x10, and 0x7E for b0, which has no
    // flags. In row 1 the cell with flags 0xC0 is b1, which answers 3 to the diagonal query; a1
    // has no item and answers 0.
    const struct {
        struct {
            WORD wRow, wColumn;
        } at;
        WORD wQuery;
        LONG lWant;
    } rows[] = {
        {{0, 0}, kCmdEnvCellFill, 0x7F},
        {{0, 1}, kCmdEnvCellFill, 0x7E},
        {{0, 1}, kCmdEnvRowHeader, 1},
        {{1, 0}, kCmdEnvRowHeader, 0},
        {{1, 0}, kCmdTableCellDiagonalLineQry, 0},
        {{1, 1}, kCmdTableCellDiagonalLineQry, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.wQuery);
        ASSERT_EQ(TblGotoCell(r.at.wRow, r.at.wColumn), 0);
        EXPECT_EQ(QueryValue(r.wQuery), r.lWant);
    }
}

TEST_F(TableQueries, TheLastEditableCell)
{
    // Flag 0x80 alone locks b1. No editable cell then follows a1, so a1 counts as the last one
    // although b1 stands after it.
    const BYTES lockedB1 = Cat({B(0xC5), Ch("a0"), B(0xC6), Ch("b0"), B(0xC5), Ch("a1"), LongCell(Format(0x80, 0, 0, 0)), Ch("b1")});
    // The 0x85 item on b0 joins one column by two rows. The position below it has 0x81, with the
    // high bit set, and no text: it is only covered by b0, so a1 has no cell of its own after it.
    const BYTES joinedB = Cat({B(0xC5), Ch("a0"), LongCell({0x85, 1, 2, 0x85}), Ch("b0"), B(0xC5), Ch("a1"),
                               LongCell({0x85, 0x81, 1, 0x85})});
    const struct {
        const char* what;
        const BYTES* rows;
        WORD wRow, wColumn;
        LONG lWant;
    } cases[] = {
        {"the last cell", nullptr, 1, 1, 1},
        {"a cell before it", nullptr, 1, 0, 0},
        {"before a locked last cell", &lockedB1, 1, 0, 1},
        {"before covered positions only", &joinedB, 1, 0, 1},
        {"before a joined cell's row", &joinedB, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A null rows pointer selects the plain 2 by 2 grid; the other cases point at the local
        // streams above.
        SCOPED_TRACE(c.what);
        if (c.rows == nullptr)
            Grid(2, 2);
        else
            Table(2, *c.rows);
        ASSERT_EQ(TblGotoCell(c.wRow, c.wColumn), 0);
        // Taken after the move to the cell, so the comparison below covers the query alone:
        // looking ahead for a cell must leave the insertion point where it was.
        const DWORD dwHere = EngTextCursorOffset();
        EXPECT_EQ(QueryValue(kCmdEnvTableLastCell), c.lWant);
        EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the query does not move the insertion point";
    }
}

// All cells of an answer as (type letter, value); "(none)" answers nothing.
std::vector<std::pair<char, LONG>> Cells(WORD wQuery)
{
    // A null answer and an answer of no cells both give an empty vector. Keeping the type letter
    // lets a test tell an 'I' value from a 'U' value of the same number.
    int n = 0;
    TOKENPARAM* p = TokRunEnvQuery(wQuery, nullptr, 0, &n);
    std::vector<std::pair<char, LONG>> v;
    for (int i = 0; p != nullptr && i < n; ++i)
        v.emplace_back(char(p[i].dwType), p[i].GetValue());
    (void)EngParamArrayFree(p);
    return v;
}

TEST_F(TableQueries, TheRowHeight)
{
    using ANSWER = std::vector<std::pair<char, LONG>>;
    const struct {
        const char* what;
        BYTE bFlags;             // the row item's flags; 0xFF: no row item
        WORD wHeight;
        bool fLineHeight;        // the answer is the current line's height
        ANSWER want;
    } cases[] = {
        {"a fixed row: its height", 0x02, 700, false, {{'X', 700}}},
        {"an automatic row: the line's height", 0xFF, 0, true, {}},
        {"height kind 0x20: the stored height and 2", 0x20, 900, false, {{'X', 900}, {'I', 2}}},
        {"height kind 0x40: the stored height and 3", 0x42, 450, false, {{'X', 450}, {'I', 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 0xFF selects the plain row start. Otherwise the row item holds the flags and then the
        // height, low byte first: 700 is 0x02BC, stored as 0xBC, 0x02.
        const BYTES row = c.bFlags == 0xFF ? B(0xC5)
                                           : LongRow({0x80, c.bFlags, BYTE(c.wHeight), BYTE(c.wHeight >> 8), 0x80});
        Table(2, Cat({row, Ch("a0"), B(0xC6), Ch("b0")}));
        // Asked from the second cell, because the height belongs to the row and not to the cell
        // that carries the row item.
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        const ANSWER got = Cells(kCmdEnvRowHeight);
        if (c.fLineHeight) {
            // The line's height comes from formatting and not from the table data, so only the
            // type and a positive value are checked.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].first, 'X');
            EXPECT_GT(got[0].second, 0) << "the line has a height";
        } else {
            EXPECT_EQ(got, c.want);
        }
    }
    Grid(1, 1);
    (void)TblForwardOutOfTable();
    EXPECT_TRUE(Cells(kCmdEnvRowHeight).empty()) << "nothing outside a table";
}

TEST_F(TableQueries, TheAlternateFillAndTheSkewAsTheirCommandsSetThem)
{
    using ANSWER = std::vector<std::pair<char, LONG>>;
    Grid(2, 2);
    // The answer before any setting is 0, 1, 1. Afterwards the three values come back in the order
    // the command took them: 2, 3, 1.
    EXPECT_EQ(Cells(kCmdEnvTableAlternateFill), (ANSWER{{'I', 0}, {'U', 1}, {'U', 1}}));
    // Without a skewed column the query still answers 1, so this value alone does not show that a
    // column is skewed; the angle has to be asked too.
    EXPECT_EQ(QueryValue(kCmdEnvTableSkewedColumn), 1);
    EXPECT_EQ(QueryValue(kCmdEnvTableSkewedRowAngle), 0);
    ASSERT_EQ(TokSendIntegers(kCmdTableAlternateFillSet, {2, 3, 1}), 0);
    EXPECT_EQ(Cells(kCmdEnvTableAlternateFill), (ANSWER{{'I', 2}, {'U', 3}, {'U', 1}}));

    ASSERT_EQ(TokSendIntegers(kCmdTableSkewRow, {20}), 0);
    // The command's column counts from 1, so column 2 is the one entered below as (1, 1).
    ASSERT_EQ(TokSendIntegers(kCmdTableSkewColumn, {2, 30}), 0);
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    EXPECT_EQ(QueryValue(kCmdEnvTableSkewedRowAngle), 20);
    EXPECT_EQ(QueryValue(kCmdEnvTableSkewedColumnAngle), 30);
    EXPECT_EQ(QueryValue(kCmdEnvTableSkewedColumn), 2) << "the last column is the skewed one";

    // Outside the table: the table's answers are gone.
    (void)TblForwardOutOfTable();
    ASSERT_FALSE(TblInTable());
    EXPECT_EQ(QueryValue(kCmdEnvTableSkewedRowAngle), 0);
    EXPECT_EQ(QueryValue(kCmdEnvTableSkewedColumn), 1);
    EXPECT_EQ(Cells(kCmdEnvTableAlternateFill), (ANSWER{{'I', 0}, {'U', 1}, {'U', 1}}));
    // The layout record outlives the text: later tables must not inherit this one's skew.
    g_tblLayout = TBLLAYOUT{};
}

TEST_F(TableQueries, TheDefaultLineAndTheCellsSideLines)
{
    using ANSWER = std::vector<std::pair<char, LONG>>;
    Grid(2, 2);
    // Query 0x418D needs the side as an argument, which Cells cannot pass, so the lambda repeats
    // its loop with one argument.
    const auto side = [](LONG lSide) {
        TOKENPARAM arg{};
        (void)arg.SetInteger(lSide, 0);
        int n = 0;
        TOKENPARAM* p = TokRunEnvQuery(0x418D, &arg, 1, &n);
        ANSWER v;
        for (int i = 0; p != nullptr && i < n; ++i)
            v.emplace_back(char(p[i].dwType), p[i].GetValue());
        (void)EngParamArrayFree(p);
        return v;
    };
    // Cell B1 has lines of its own: top 5, left 6, bottom 7, right 8; A1 none.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TBLCELL lined{};
    lined.ids = {5, 6, 7, 8, 0, 0};
    ASSERT_EQ(TblWriteCellItems(lined, kTblItemsContent, 0, 0, kTblContentNone, nullptr), 0);
    // Enters B1 again after the write, so the sides are asked there wherever the write left the
    // insertion point.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    // The query numbers the sides differently from the ids array: side 0 answers the left line
    // (6), 1 the top (5), 3 the right (8) and 4 the bottom (7). Side 2 gives no answer at all.
    const struct {
        LONG lSide;
        ANSWER want;
    } sides[] = {{0, {{'U', 6}}}, {1, {{'U', 5}}}, {3, {{'U', 8}}}, {4, {{'U', 7}}}, {2, {}}};
    for (const auto& c : sides) {
        SCOPED_TRACE(c.lSide);
        EXPECT_EQ(side(c.lSide), c.want);
    }
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(side(0), (ANSWER{{'I', 0x7E}})) << "no line of its own: it follows the table";
    // The table's default line: none, then a line packet.
    g_fmtTbl.packetIds[2] = 0;
    // An 'I' answer is a special value, 0x7F for no line, as 0x7E above means following the table.
    // A 'U' answer is the id of a line packet.
    EXPECT_EQ(Cells(kCmdEnvTableDefaultLine), (ANSWER{{'I', 0x7F}}));
    g_fmtTbl.packetIds[2] = 77;
    EXPECT_EQ(Cells(kCmdEnvTableDefaultLine), (ANSWER{{'U', 77}}));
    EXPECT_TRUE(Cells(kCmdEnvTableSecondFillStyle).empty()) << "no second fill";
    (void)TblForwardOutOfTable();
    EXPECT_TRUE(Cells(kCmdEnvTableDefaultLine).empty()) << "nothing outside a table";
    EXPECT_TRUE(side(0).empty());
}

TEST_F(TableQueries, WhetherTheDocumentHasCellCalculations)
{
    Grid(1, 1);
    // Starts from an empty key index, so a record left by earlier work cannot turn the first
    // answer into 1.
    g_eng.keyIndex = ENGKEYINDEX{};
    EXPECT_EQ(QueryValue(0x4199), 0);
    // A record of another document's cell is not this one's.
    std::vector<BYTE> rec(kCalcWorkSize);
    const WORD awOther[kKeyWords] = {WORD(g_eng.doc.bDocNumber + 1), 7, 0, 0};
    CalcInitRecord(rec.data(), awOther);
    ASSERT_EQ(CalcWriteRecord(rec.data()), 0);
    // The index now holds a record, yet the answer stays 0: the query has to compare the document
    // number in the key's first word, not just find the index in use.
    EXPECT_EQ(QueryValue(0x4199), 0);
    const WORD awOwn[kKeyWords] = {g_eng.doc.bDocNumber, 7, 2, 1};
    CalcInitRecord(rec.data(), awOwn);
    ASSERT_EQ(CalcWriteRecord(rec.data()), 0);
    EXPECT_EQ(QueryValue(0x4199), 1);
    // Releases the index levels that the two writes built up.
    EngKeyIndexFreeLevels();
}

// The document-information fields, from a packet of type 3 in an area bound for the queries.
TEST_F(TableQueries, DocumentInformationFields)
{
    const WORD kTitle = 0x411E;     // the field at offset 14
    const WORD kSubject = 0x411D;   // the field at offset 516
    // Sizes are chosen around the field offsets. The date takes 10 bytes from offset 4 and so
    // needs 14, more than the 12 given. In 600 bytes the subject at 516 has only 84 left. A
    // missing packet gives notice 20508, a short one notice 25.
    const struct {
        const char* what;
        LONG lPacketSize;           // -1: no packet
        bool fUnterminated;         // every character of the packet 'x', no 0 anywhere
        WORD wQuery;
        std::string want;           // "(none)": no value
        std::vector<WORD> notices;
    } cases[] = {
        {"no packet", -1, false, kTitle, "(none)", {20508}},
        {"a field", 600, false, kTitle, "Quarterly", {}},
        {"a field the packet is too short for", 600, false, kSubject, "(none)", {25}},
        {"a field without a terminator ends at its size", 1200, true, kTitle, std::string(161, 'x'), {}},
        {"the date of a packet too short for it", 12, false, 0x411B, "(none)", {25}},
        {"the date with no packet", -1, false, 0x411B, "(none)", {20508}},
    };
    // The area bound on entry is kept so that it can be bound again after each case.
    PFXAREA* const pWas = PfxBoundArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PFXAREA* pArea = newPrefixArea();
        ASSERT_NE(pArea, nullptr);
        if (c.lPacketSize >= 0) {
            const DWORD dwId = newPrefix(pArea, 3, 0, c.lPacketSize);
            ASSERT_NE(dwId, 0u);
            std::vector<BYTE> data(size_t(c.lPacketSize), 0);
            if (c.fUnterminated) {
                // Writes 'x' to the even bytes and leaves the odd ones 0, which makes 16-bit
                // characters 0x0078, low byte first. The title should then stop after 161
                // characters, 322 bytes from offset 14, though the packet goes on.
                for (size_t i = 0; i + 1 < data.size(); i += 2)
                    data[i] = 'x';
            } else {
                const std::string title = "Quarterly";
                // The bound on the offset matters for the 12-byte packet, where offset 14 is
                // already past the end and nothing is written. In the larger packets the zero
                // bytes after the text end the string.
                for (size_t i = 0; i < title.size() && 14 + 2 * i < data.size(); ++i)
                    data[14 + 2 * i] = BYTE(title[i]);
            }
            ASSERT_EQ(writePrefixData(pArea, dwId, 0, data.data(), c.lPacketSize), c.lPacketSize);
        }
        PfxBindCacheReaders(pArea);
        WORD w = 0;
        // Empties the notice queue first, so the list collected after the query holds only what
        // the query raised.
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        EXPECT_EQ(Text1(c.wQuery), c.want);
        std::vector<WORD> notices;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            notices.push_back(w);
        EXPECT_EQ(notices, c.notices);
        // The earlier area is bound again before this one is freed, so the readers are not left
        // pointing at a freed area.
        PfxBindCacheReaders(pWas);
        freePrefixArea(pArea);
    }
    // The stored date and time, 20 December 2026 at 22:10, in the language's default format:
    // the day and the year's last digits are in it, and another date answers another text.
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    const DWORD dwId = newPrefix(pArea, 3, 0, 600);
    ASSERT_NE(dwId, 0u);
    std::vector<BYTE> data(600, 0);
    // The year is stored low byte first, 0x07EA = 2026, and the month counts from 0, so 11 is
    // December. The day is the fourth byte.
    const BYTE abDate[10] = {0xEA, 0x07, 11, 20, 0, 22, 10, 5, 0, 0};
    std::copy(abDate, abDate + 10, data.begin() + 4);
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, data.data(), 600), 600);
    PfxBindCacheReaders(pArea);
    const std::string shown = Text1(0x411B);
    EXPECT_NE(shown.find("20"), std::string::npos) << shown;
    EXPECT_NE(shown.find("26"), std::string::npos) << shown;
    // Offset 4 is where the date starts in the packet and 3 is the day within it. The changed
    // packet is written to the same id without binding again, so the new text shows that the query
    // reads the current data.
    data[4 + 3] = 7;   // the 7th
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, data.data(), 600), 600);
    EXPECT_NE(Text1(0x411B), shown);
    PfxBindCacheReaders(pWas);
    freePrefixArea(pArea);
}

}  // namespace tblqueries_test
