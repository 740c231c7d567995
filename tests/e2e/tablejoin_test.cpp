// tablejoin_test.cpp: cells joined into one, a table split in two and two tables joined as the
// user drives them through the commands: the cells' codes and spans afterwards, the contents
// kept, the formulas following their cells, and every refusal leaving the text as it was.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "dialogs/23/tblsplitdlg.h"
#include "docwnd/contextmenu.h"
#include "engine/markers.h"
#include "core/errreport.h"
#include "engine/notices.h"
#include "engine/textstore.h"
#include "platform/win/msgbox.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/fmltext.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tblinsdel.h"
#include "tables/tbljoin.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "engine/pfxcontext.h"
#include "support/dlgsupport.h"

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The context menus' item "Join Cells".
constexpr WPARAM kJoinCellsItem = 30953;
// Its item "Split Cell...".
constexpr WPARAM kSplitCellItem = 30954;

// A position of a table as a test states it: row, column, column span, row span, covered.
struct POS {
    WORD wRow, wColumn;
    int cColumns, cRows;
    bool fCovered;
    bool operator==(const POS&) const = default;
};
std::ostream& operator<<(std::ostream& o, const POS& p)
{
    return o << "(" << p.wRow << "," << p.wColumn << " " << p.cColumns << "x" << p.cRows << (p.fCovered ? " covered" : "")
             << ")";
}

class TableJoinCommands : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        g_bTblFormulaFlags = kTblCalcAutomatic;
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = &m_report;
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        TblDropEditedCell();
        for (BYTE h : m_tables)
            EngMarkFree(h);
        g_pAppErrorReport = m_pSavedReport;
        PlatMsgBoxReset();
        EndToEnd::TearDown();
    }
    // The notices queued since the last call (the dispatcher reports and clears them: refusals
    // are therefore sent straight to their handlers).
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    // Runs a command's handler directly, so that its notices stay queued.
    static int Direct(int (*pfn)(CQMToken*), WORD wNumber)
    {
        CQMToken t(wNumber);
        return pfn(&t);
    }
    ERRORREPORT m_report{};
    ERRORREPORT* m_pSavedReport = nullptr;
    // A table of the columns and rows after a line of text, each cell typed with the texts given
    // row by row ("" leaves a cell empty); the insertion point ends in its first cell.
    void CreateTable(LONG nColumns, LONG nRows, const std::vector<const char*>& texts = {})
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {nColumns, nRows}), 0);
        ASSERT_TRUE(TblInTable());
        m_tables.push_back(EngMarkHere());
        for (size_t i = 0; i < texts.size(); ++i) {
            if (i > 0)
                Key("TabKey");
            if (*texts[i] != 0) {
                ASSERT_EQ(Typed(texts[i]), 0);
            }
        }
        Key("TabKey");
        ASSERT_EQ(TblGotoCell(0, 0), 0);
    }
    // Into table i (from 0) as made, at its cell (row, column).
    void Into(size_t i, WORD wRow = 0, WORD wColumn = 0)
    {
        EngMarkGoto(m_tables.at(i));
        // A marker at the first cell's start stands in front of its start code once that code
        // was rewritten: forward into the table.
        for (int n = 0; n < 8 && !TblInTable(); ++n) {
            if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
                break;
        }
        ASSERT_TRUE(TblInTable());
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
    }
    // Into the table that directly follows the one at the insertion point, at its first cell.
    static void IntoNextTable()
    {
        const WORD wTable = TblCurrentTableNumber();
        const std::vector<TBLGRIDCELL> grid = TblScanGrid();
        ASSERT_FALSE(grid.empty());
        ASSERT_TRUE(TblGotoCellStartAt(grid.back().wRow, grid.back().wColumn));
        for (int n = 0; n < 64 && !(TblInTable() && TblCurrentTableNumber() != wTable && TblCurrentRow() == 0); ++n) {
            if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
                break;
        }
        ASSERT_TRUE(TblInTable());
        ASSERT_NE(TblCurrentTableNumber(), wTable);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
    }
    // The positions of the table at the insertion point.
    static std::vector<POS> Grid()
    {
        std::vector<POS> v;
        for (const TBLGRIDCELL& c : TblScanGrid())
            v.push_back({c.wRow, c.wColumn, c.bColSpan, c.fCovered ? 1 : int(c.bRowSpan), c.fCovered});
        return v;
    }
    static std::u16string CellText(WORD wRow, WORD wColumn)
    {
        const BYTE hHere = EngMarkHere();
        std::u16string text = u"<no cell>";
        if (TblGotoCell(wRow, wColumn) == 0 && TblCurrentRow() == wRow && TblCurrentColumn() == wColumn)
            text = TblReadCellText(200);
        EngMarkReturn(hHere);
        return text;
    }
    // The formula of the cell's record as text, "" when it has none.
    static std::u16string Formula(WORD wRow, WORD wColumn)
    {
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], wRow, wColumn};
        std::vector<BYTE> rec(kCalcWorkSize);
        if (CalcReadRecord(awKey, rec.data()) == 0)
            return {};
        const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula);
        if (p == nullptr)
            return {};
        WCHAR16 wz[80] = {};
        const UINT cb = CalcFormulaToText(p + kCalcSubHead, KeyGetWord(p + 1), wz, 80, wRow, wColumn);
        return std::u16string(wz, wz + cb / 2);
    }
    // The whole text of the document.
    static std::vector<BYTE> Whole()
    {
        const TEXTBUF* t = g_eng.pText;
        std::vector<BYTE> v;
        for (DWORD i = 0; i < t->front.cRecords; ++i) {
            const BYTE* p = static_cast<const BYTE*>(DAMlock(const_cast<DAMLIST*>(&t->front), i));
            v.insert(v.end(), p, p + t->cbBlock);
        }
        v.insert(v.end(), t->pBufStart, t->pGapStart);
        v.insert(v.end(), t->pGapEnd, t->pBufEnd);
        for (TEXTPENDING* p = t->pPendHead; p != nullptr; p = p->pNext)
            v.insert(v.end(), p->pBlock, p->pBlock + t->cbBlock);
        return v;
    }
    // The whole contents of the cell (row, column) as the text shows them: its characters, "|"
    // for a hard return and "+" for the separator code 0xE0/0x18; runs that undo keeps deleted
    // (between the brackets 0xF1 0 and 0xF1 1) and other codes left out.
    static std::string Contents(WORD wRow, WORD wColumn)
    {
        const BYTE hHere = EngMarkHere();
        std::string s = "<no cell>";
        if (TblGotoCellStartAt(wRow, wColumn)) {
            const DWORD dwStart = EngTextCursorOffset();
            if (TblAdvanceToCellEnd()) {
                const std::vector<BYTE> t = Whole();
                s.clear();
                bool fHidden = false;
                for (size_t i = dwStart; i < EngTextCursorOffset() && i < t.size();) {
                    const BYTE b = t[i];
                    if (b == 0xF1 && i + 4 < t.size()) {
                        fHidden = t[i + 1] == 0 ? true : t[i + 1] == 1 ? false : fHidden;
                        i += 5;
                    } else if (b >= 0xD0 && b <= 0xEF && i + 3 < t.size()) {
                        if (!fHidden && b == 0xE0 && t[i + 1] == 0x18)
                            s += '+';
                        i += std::max<size_t>(4, t[i + 2] | t[i + 3] << 8);
                    } else {
                        if (!fHidden && b == 0xCC)
                            s += '|';
                        else if (!fHidden && b >= 0x20 && b < 0x7F)
                            s += char(b);
                        ++i;
                    }
                }
            }
        }
        EngMarkReturn(hHere);
        return s;
    }
    // The table at the insertion point as the user sees it: its positions and their contents.
    static std::string Snapshot()
    {
        std::string s;
        for (const POS& p : Grid()) {
            std::ostringstream o;
            o << p << (p.fCovered ? std::string{} : Contents(p.wRow, p.wColumn)) << ";";
            s += o.str();
        }
        return s;
    }
    // A cell selection from (row, column) to (last row, last column), the insertion point at its end.
    static void SelectCells(WORD wRow, WORD wColumn, WORD wLastRow, WORD wLastColumn)
    {
        ASSERT_EQ(TblGotoCell(wLastRow, wLastColumn), 0);
        g_fmt.iAnchorRow = wRow;
        g_fmt.iAnchorColumn = wColumn;
        g_eng.doc.wSelection = kEngSelCellKind & 0x0100;
    }
    static void Key(const char* pszName) { ASSERT_EQ(Command(pszName), 0) << pszName; }
    // A new 3 x 2 table "a b / c d" at the document's end with the cells (r1, c1) to (r2, c2)
    // joined (none when r1 > r2); the insertion point in its first cell.
    void NewJoinedTable(WORD r1, WORD c1, WORD r2, WORD c2)
    {
        ASSERT_EQ(Command("PosDocBottom"), 0);
        CreateTable(3, 2, {"a", "b", "c", "d"});
        Into(m_tables.size() - 1);
        if (r1 <= r2) {
            SelectCells(r1, c1, r2, c2);
            ASSERT_EQ(Command("TableCellsJoin"), 0);
            Into(m_tables.size() - 1);
        }
    }
    std::vector<BYTE> m_tables;
};

TEST_F(TableJoinCommands, JoiningARectangleMakesOneCellOverItWithTheTextsKept)
{
    CreateTable(4, 3, {"a", "b", "c", "", "d", "", "f", "", "g"});
    SelectCells(0, 0, 1, 2);
    ASSERT_EQ(Command("TableCellsJoin"), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ends";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    const std::vector<POS> want{
        {0, 0, 3, 2, false}, {0, 3, 1, 1, false},                                            //
        {1, 0, 3, 1, true},  {1, 3, 1, 1, false},                                            //
        {2, 0, 1, 1, false}, {2, 1, 1, 1, false}, {2, 2, 1, 1, false}, {2, 3, 1, 1, false},  //
    };
    EXPECT_EQ(Grid(), want);
    // The first row's texts flow together, a separator where each joined cell's text began; the
    // second row's follow after a hard return.
    EXPECT_EQ(Contents(0, 0), "a+b+c|d+f");
    EXPECT_EQ(CellText(1, 3), u"") << "the cell beside the join keeps its own";
    EXPECT_EQ(CellText(2, 0), u"g");
}

TEST_F(TableJoinCommands, AJoinThatWouldCutAJoinedCellOrTakeInTooManyRowsIsRefusedWithNothingChanged)
{
    CreateTable(3, 4, {"1", "2", "3", "4", "5", "6"});
    SelectCells(0, 0, 1, 1);
    ASSERT_EQ(Command("TableCellsJoin"), 0);
    ASSERT_EQ(Grid().front(), (POS{0, 0, 2, 2, false}));
    (void)Notices();
    struct ROW {
        const char* name;
        WORD r1, c1, r2, c2;
    } rows[] = {
        {"a corner inside the joined cell, reaching right of it", 1, 1, 2, 2},
        {"a corner inside the joined cell, reaching below it", 1, 0, 3, 0},
        {"the joined cell's first row only", 0, 0, 0, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Into(0);
        const std::string before = Snapshot();
        const std::vector<POS> grid = Grid();
        SelectCells(r.r1, r.c1, r.r2, r.c2);
        ASSERT_EQ(Direct(TableCellsJoin, kCmdTableCellsJoin), 0);
        EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeCutsJoin});
        EXPECT_EQ(Snapshot(), before);
        Into(0);
        EXPECT_EQ(Grid(), grid);
        g_eng.doc.wSelection = 0;
    }
}

TEST_F(TableJoinCommands, AJoinOf255RowsIsRefusedAnd254AreJoined)
{
    CreateTable(1, 255);
    const std::string before = Snapshot();
    SelectCells(0, 0, 254, 0);
    ASSERT_EQ(Direct(TableCellsJoin, kCmdTableCellsJoin), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeCutsJoin});
    EXPECT_EQ(Snapshot(), before);

    Into(0);
    SelectCells(1, 0, 254, 0);
    ASSERT_EQ(Command("TableCellsJoin"), 0);
    // In a one-column table the covered rows hold no cell of their own and go.
    Into(0);
    EXPECT_EQ(Grid(), (std::vector<POS>{{0, 0, 1, 1, false}, {1, 0, 1, 1, false}}));
}

TEST_F(TableJoinCommands, AJoinedCellsFormulaGoesWhenOtherTextsJoinItAndItsFormerNeighboursRecordsGo)
{
    // A1 2, B1 3, A2 =A1+B1 (5), B2 7; joining A2:B2 adds B2's text to the formula cell.
    CreateTable(2, 2, {"2", "3", "=A1+B1", "7"});
    Into(0);
    ASSERT_EQ(CellText(1, 0), u"5");
    ASSERT_EQ(Formula(1, 0), u"A1+B1");
    SelectCells(1, 0, 1, 1);
    ASSERT_EQ(Command("TableCellsJoin"), 0);
    Into(0);
    EXPECT_EQ(Formula(1, 0), u"") << "the joined cell's text is no formula's result any more";
    EXPECT_EQ(Contents(1, 0), "5+7");
    const WORD awGone[kKeyWords] = {g_eng.doc.bDocNumber, g_fmtTbl.packetIds[0], 1, 1};
    std::vector<BYTE> rec(kCalcWorkSize);
    EXPECT_EQ(CalcReadRecord(awGone, rec.data()), 0) << "B2's record went with its cell";

    // A formula cell joined with empty cells keeps its formula.
    Into(0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    CreateTable(2, 2, {"4", "", "=A1*2"});
    Into(1);
    ASSERT_EQ(CellText(1, 0), u"8");
    SelectCells(1, 0, 1, 1);
    ASSERT_EQ(Command("TableCellsJoin"), 0);
    Into(1);
    EXPECT_EQ(Formula(1, 0), u"A1*2");
    EXPECT_EQ(CellText(1, 0), u"8");
}


// The table's name as its name packet gives it, "" when it has none.
std::u16string TableName()
{
    TBLNAMEPACKET p;
    const WORD w = TblCurrentNamePacket();
    return w != 0 && TblReadNamePacket(PfxBoundArea(), w, &p) ? p.tableName : std::u16string(u"<none>");
}

TEST_F(TableJoinCommands, SplittingATableMakesASecondTableOfTheRowsFromTheSplitWithItsOwnPacketAndName)
{
    // A5 =A4*2 refers to a row that goes with it into the second table.
    CreateTable(2, 5, {"a", "b", "c", "d", "e", "f", "4", "h", "=A4*2", "j"});
    Into(0);
    ASSERT_EQ(CellText(4, 0), u"8");
    const WORD wFirst = TblCurrentTableNumber();
    const std::u16string firstName = TableName();
    ASSERT_EQ(TblGotoCell(3, 1), 0);
    ASSERT_EQ(Command("TableSplit"), 0);

    Into(0);
    EXPECT_EQ(TblCurrentTableNumber(), wFirst);
    EXPECT_EQ(TableName(), firstName);
    EXPECT_EQ(Snapshot(), "(0,0 1x1)a;(0,1 1x1)b;(1,0 1x1)c;(1,1 1x1)d;(2,0 1x1)e;(2,1 1x1)f;");
    // The second table follows the first's end directly.
    IntoNextTable();
    EXPECT_NE(TblCurrentTableNumber(), wFirst) << "a table packet of its own";
    EXPECT_NE(TblCurrentTableNumber(), 0);
    EXPECT_NE(TableName(), firstName) << "an automatic name of its own";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(Snapshot(), "(0,0 1x1)4;(0,1 1x1)h;(1,0 1x1)8;(1,1 1x1)j;(2,0 1x1);(2,1 1x1);");
    EXPECT_EQ(Formula(1, 0), u"A1*2") << "the formula's reference follows its row into the new table";
}

// The names of the cells as the table's own packet lists them: name, row, column.
std::vector<std::tuple<std::u16string, WORD, WORD>> CellNames()
{
    std::vector<std::tuple<std::u16string, WORD, WORD>> v;
    for (const TBLNAMEREC& r : TblListNames(TblCurrentNamePacket()))
        v.emplace_back(std::u16string(reinterpret_cast<const char16_t*>(r.wzName)), r.awRef[0], r.awRef[1]);
    return v;
}

// A cell named through the naming command goes with its row into the second table at a split and
// comes back below the first table's rows at a join; the second table's own name leaves the
// document's list when its table is joined away.
TEST_F(TableJoinCommands, NamedCellsFollowTheirRowsThroughASplitAndAJoin)
{
    CreateTable(2, 5, {"a", "b", "c", "d", "e", "f", "4", "h", "i", "j"});
    const auto name = [](WORD wRow, WORD wColumn, const char16_t* psz) {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        CQMToken t(kCmdTableNameAdd);
        ASSERT_TRUE(t.SetParamCount(2));
        t.SetParamU16(0, 4);   // the current cell
        std::vector<WCHAR16> wz(psz, psz + std::char_traits<char16_t>::length(psz) + 1);
        t.SetParamString(1, wz.data());
        ASSERT_EQ(t.Send(), 0);
    };
    Into(0);
    name(1, 1, u"HIGH");
    name(3, 0, u"LOW");
    ASSERT_EQ(TblListNames(0).size(), 1u);
    ASSERT_EQ(TblGotoCell(3, 0), 0);
    ASSERT_EQ(Command("TableSplit"), 0);

    using NAMES = std::vector<std::tuple<std::u16string, WORD, WORD>>;
    Into(0);
    EXPECT_EQ(CellNames(), (NAMES{{u"HIGH", 1, 1}})) << "the first table keeps the names of its rows";
    IntoNextTable();
    EXPECT_EQ(CellNames(), (NAMES{{u"LOW", 0, 0}})) << "the second table's rows count from 0";
    WORD wRow = 9, wColumn = 9;
    TBLNAMEENTRY e;
    EXPECT_EQ(TblLookupCellName(u"LOW", &wRow, &wColumn, &e), 1);
    EXPECT_EQ(std::make_pair(wRow, wColumn), std::make_pair(WORD(0), WORD(0)));
    EXPECT_EQ(TblListNames(0).size(), 2u) << "both tables named";

    Into(0);
    ASSERT_EQ(Command("TableJoin"), 0);
    Into(0);
    EXPECT_EQ(CellNames(), (NAMES{{u"HIGH", 1, 1}, {u"LOW", 3, 0}}));
    EXPECT_EQ(TblListNames(0).size(), 1u) << "the joined table's name left the document's list";
}

// Deleting the column of a row's only cell of its own leaves the row without a cell: it goes, and
// the join over it shrinks to the rows left.
TEST_F(TableJoinCommands, AColumnDeletionDropsTheRowsLeftWithoutACellOfTheirOwn)
{
    NewJoinedTable(0, 1, 1, 2);
    // The join's last column had no cell start left and went with the join.
    ASSERT_EQ(Grid(), (std::vector<POS>{{0, 0, 1, 1, false}, {0, 1, 1, 2, false}, {1, 0, 1, 1, false}, {1, 1, 1, 1, true}}));
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Command("TableDeleteColumn", {1}), 0);
    Into(m_tables.size() - 1);
    EXPECT_EQ(Grid(), (std::vector<POS>{{0, 0, 1, 1, false}})) << "row 1 held only covered positions";
    EXPECT_EQ(Snapshot(), "(0,0 1x1)b+c;") << "the joined cell keeps its text; the rows' lines are laid out anew";
}

// A row deletion that leaves a column without a cell of its own drops the column, the joined cell
// over it narrowed by one column and the column's width given to the one on its left: the first
// row deleted (its start code taken over by the row after) or a later one.
TEST_F(TableJoinCommands, ARowDeletionDropsTheColumnsLeftWithoutACellOfTheirOwn)
{
    constexpr WORD kRowDeletion = 0x02A3;
    const struct {
        const char* what;
        WORD wJoinedRow;   // the row whose cells (row, 1) and (row, 2) are joined
        std::string want;
    } cases[] = {
        {"the row after the join deleted", 0, "(0,0 1x1)a;(0,1 1x1)b+c;"},
        {"the first row deleted, the join after it", 1, "(0,0 1x1)d;(0,1 1x1);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewJoinedTable(c.wJoinedRow, 1, c.wJoinedRow, 2);
        ASSERT_EQ(g_fmt.cTableColumns, 3) << "the other row keeps a cell in the last column";
        const WORD wWidth = WORD(g_fmtTbl.columnDefs[1].width + g_fmtTbl.columnDefs[2].width);
        ASSERT_EQ(TblGotoCell(WORD(1 - c.wJoinedRow), 0), 0);
        ASSERT_EQ(TestSendCommandNumber(kRowDeletion, {1}), 0);
        Into(m_tables.size() - 1);
        EXPECT_EQ(g_fmt.cTableColumns, 2) << "the last column had no cell left";
        EXPECT_EQ(Snapshot(), c.want);
        EXPECT_EQ(g_fmtTbl.columnDefs[1].width, wWidth) << "the joined cell keeps its width";
    }
}

// A join that leaves a column without a cell of its own drops the column: the later columns'
// records and the formulas that name them move one column left with them.
TEST_F(TableJoinCommands, ADroppedColumnTakesTheLaterColumnsFormulasAlong)
{
    CreateTable(4, 2, {"a", "b", "5", "=C1*2", "c", "d", "=C1+1"});
    Into(0);
    ASSERT_EQ(CellText(0, 3), u"10");
    ASSERT_EQ(CellText(1, 2), u"6");
    SelectCells(0, 0, 1, 1);
    ASSERT_EQ(Command("TableCellsJoin"), 0);
    Into(0);
    ASSERT_EQ(g_fmt.cTableColumns, 3) << "the joined-over column went";
    EXPECT_EQ(Formula(0, 2), u"B1*2");
    EXPECT_EQ(Formula(1, 1), u"B1+1");
    EXPECT_EQ(Formula(0, 3), u"") << "no record is left behind the last column";
    EXPECT_EQ(CellText(0, 2), u"10");
    EXPECT_EQ(CellText(1, 1), u"6");
}

TEST_F(TableJoinCommands, TheContextMenusJoinCellsJoinsTheSelectedCells)
{
    CreateTable(3, 2, {"a", "b", "c", "d"});
    SelectCells(0, 0, 0, 1);
    // The item "Join Cells" of the table's context menu, as the menu's router gets it.
    ASSERT_TRUE(VwContextMenuCommand(nullptr, kJoinCellsItem, 0));
    Into(0);
    EXPECT_EQ(Snapshot(), "(0,0 2x1)a+b;(0,2 1x1)c;(1,0 1x1)d;(1,1 1x1);(1,2 1x1);");
}

TEST_F(TableJoinCommands, ATableSplitAtItsFirstRowIsRefusedWithNothingChanged)
{
    CreateTable(2, 3, {"a", "b", "c"});
    Into(0, 0, 1);
    const std::vector<BYTE> before = Whole();
    (void)Notices();
    ASSERT_EQ(Direct(TblSplitTableCommand, 0x029F), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeSplitFirstRow});
    EXPECT_EQ(Whole(), before);
}

TEST_F(TableJoinCommands, JoiningATableWithTheOneItWasSplitFromGivesTheTableBack)
{
    CreateTable(2, 5, {"a", "b", "c", "d", "e", "f", "4", "h", "=A4*2", "j"});
    Into(0);
    const std::string before = Snapshot();
    const WORD wFirst = TblCurrentTableNumber();
    ASSERT_EQ(TblGotoCell(3, 0), 0);
    ASSERT_EQ(Command("TableSplit"), 0);
    Into(0);
    ASSERT_EQ(Grid().size(), 6u);
    ASSERT_EQ(Command("TableJoin"), 0);

    Into(0);
    EXPECT_EQ(TblCurrentTableNumber(), wFirst);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Formula(4, 0), u"A4*2") << "the second table's references name the first, rows shifted by 3";
    EXPECT_EQ(CellText(4, 0), u"8");
}

TEST_F(TableJoinCommands, ATableJoinIsRefusedWithNothingChangedWithoutANextTableOrOfAnotherWidth)
{
    CreateTable(3, 4, {"a", "b", "c"});
    Into(0);
    std::string before = Snapshot();
    (void)Notices();
    ASSERT_EQ(Direct(TblJoinTableCommand, kCmdTableSplitRowCol), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeNoNextTable});
    EXPECT_EQ(Snapshot(), before);

    // Split, then widen the second table to 4 columns.
    ASSERT_EQ(TblGotoCell(2, 0), 0);
    ASSERT_EQ(Command("TableSplit"), 0);
    Into(0);
    IntoNextTable();
    ASSERT_EQ(Command("TableInsertColumn", {1, 1}), 0);
    ASSERT_EQ(g_fmt.cTableColumns, 4);
    Into(0);
    ASSERT_EQ(g_fmt.cTableColumns, 3);
    before = Snapshot();
    (void)Notices();
    ASSERT_EQ(Direct(TblJoinTableCommand, kCmdTableSplitRowCol), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeWidthsDiffer});
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TableJoinCommands, SplittingCellsDividesJoinsAndInsertsRowsOrColumnsWhereACellCoversTooFew)
{
    struct ROW {
        const char* name;
        WORD r1, c1, r2, c2;     // the cells joined first (none when r1 > r2)
        WORD sr1, sc1, sr2, sc2; // the selection split (a single cell: no selection)
        const char* command;
        LONG lCount;
        const char* want;
    } rows[] = {
        {"a joined cell split back into its columns", 0, 0, 0, 2, 0, 0, 0, 0, "TableSplitColumn", 3,
         "(0,0 1x1)a+b+c;(0,1 1x1);(0,2 1x1);(1,0 1x1)d;(1,1 1x1);(1,2 1x1);"},
        {"a joined cell not at the row start split back", 0, 1, 0, 2, 0, 1, 0, 1, "TableSplitColumn", 2,
         "(0,0 1x1)a;(0,1 1x1)b+c;(0,2 1x1);(1,0 1x1)d;(1,1 1x1);(1,2 1x1);"},
        {"a joined cell of 3 columns split into 2: 2 and 1", 0, 0, 0, 2, 0, 0, 0, 0, "TableSplitColumn", 2,
         "(0,0 2x1)a+b+c;(0,2 1x1);(1,0 1x1)d;(1,1 1x1);(1,2 1x1);"},
        {"a joined cell of 2 rows and 2 columns split into its columns", 0, 0, 1, 1, 0, 0, 0, 0, "TableSplitColumn", 2,
         "(0,0 1x2)a+b|d;(0,1 1x2);(0,2 1x1)c;(1,0 1x1 covered);(1,1 1x1 covered);(1,2 1x1);"},
        {"a cell split into 2 columns: a column comes in, the other rows' cells span it", 1, 1, 0, 0, 0, 1, 0, 1,
         "TableSplitColumn", 2, "(0,0 1x1)a;(0,1 1x1)b;(0,2 1x1);(0,3 1x1)c;(1,0 1x1)d;(1,1 2x1);(1,3 1x1);"},
        {"a joined cell of 2 rows split back into its rows", 0, 0, 1, 0, 0, 0, 0, 0, "TableSplitRow", 2,
         "(0,0 1x1)a|d;(0,1 1x1)b;(0,2 1x1)c;(1,0 1x1);(1,1 1x1);(1,2 1x1);"},
        {"a cell split into 2 rows: a row comes in, the other columns' cells span it", 1, 1, 0, 0, 0, 0, 0, 0,
         "TableSplitRow", 2,
         "(0,0 1x1)a;(0,1 1x2)b;(0,2 1x2)c;(1,0 1x1);(1,1 1x1 covered);(1,2 1x1 covered);(2,0 1x1)d;(2,1 1x1);(2,2 1x1);"},
        {"a joined cell of 2 columns split into 2 rows: a row comes in as wide as the cell", 0, 0, 0, 1, 0, 0, 0, 0,
         "TableSplitRow", 2,
         "(0,0 2x1)a+b;(0,2 1x2)c;(1,0 2x1);(1,2 1x1 covered);(2,0 1x1)d;(2,1 1x1);(2,2 1x1);"},
        {"each cell of a selection split into 2 columns", 1, 1, 0, 0, 0, 0, 1, 0, "TableSplitColumn", 2,
         "(0,0 1x1)a;(0,1 1x1);(0,2 1x1)b;(0,3 1x1)c;(1,0 1x1)d;(1,1 1x1);(1,2 1x1);(1,3 1x1);"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        NewJoinedTable(r.r1, r.c1, r.r2, r.c2);
        if (r.sr1 != r.sr2 || r.sc1 != r.sc2)
            SelectCells(r.sr1, r.sc1, r.sr2, r.sc2);
        else
            ASSERT_EQ(TblGotoCell(r.sr1, r.sc1), 0);
        ASSERT_EQ(Command(r.command, {r.lCount}), 0);
        Into(m_tables.size() - 1);
        EXPECT_EQ(Snapshot(), r.want);
    }
}

// A column split at a place, as the ruler's split line sends it (a measure from the cell's left
// edge): the cut falls there, a column divided when the place lies inside one.
TEST_F(TableJoinCommands, AColumnSplitAtAPlaceCutsThereDividingTheColumnItFallsIn)
{
    struct ROW {
        const char* name;
        WORD r1, c1, r2, c2;   // the cells joined first (none when r1 > r2)
        WORD wRow, wColumn;    // the cell split
        int nPlaceColumn;      // the place: this column's left edge (from the cell's) ...
        int nPlaceParts;       // ... and this many thirds of a column's width into it
        const char* want;
        const char* widths;    // W a starting column's width, p the place into its column, q the
                               // rest of that column ("": not stated)
    } rows[] = {
        {"a place a third into a cell divides its column", 1, 1, 0, 0, 0, 1, 0, 1,
         "(0,0 1x1)a;(0,1 1x1)b;(0,2 1x1);(0,3 1x1)c;(1,0 1x1)d;(1,1 2x1);(1,3 1x1);", "WpqW"},
        {"a place on the first inner edge of a joined cell cuts it there: 1 and 2", 0, 0, 0, 2, 0, 0, 1, 0,
         "(0,0 1x1)a+b+c;(0,1 2x1);(1,0 1x1)d;(1,1 1x1);(1,2 1x1);", "WWW"},
        {"a place inside a joined cell's first column divides it, the cell cut at the new edge", 0, 0, 0, 2, 0, 0, 0, 1,
         "(0,0 1x1)a+b+c;(0,1 3x1);(1,0 2x1)d;(1,2 1x1);(1,3 1x1);", "pqWW"},
        {"a place inside a joined cell's last column divides that column", 0, 0, 0, 1, 0, 0, 1, 2,
         "(0,0 2x1)a+b;(0,2 1x1);(0,3 1x1)c;(1,0 1x1)d;(1,1 2x1);(1,3 1x1);", "WpqW"},
        {"a place in a cell over two rows: the new column's cell spans them too", 0, 0, 1, 0, 0, 0, 0, 1,
         "(0,0 1x2)a|d;(0,1 1x2);(0,2 1x1)b;(0,3 1x1)c;(1,0 1x1 covered);(1,1 1x1 covered);(1,2 1x1);(1,3 1x1);",
         "pqWW"},
        {"a place beyond the cell gives equal parts", 1, 1, 0, 0, 0, 1, 2, 1,
         "(0,0 1x1)a;(0,1 1x1)b;(0,2 1x1);(0,3 1x1)c;(1,0 1x1)d;(1,1 2x1);(1,3 1x1);", ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        NewJoinedTable(r.r1, r.c1, r.r2, r.c2);
        const LONG lColumn = g_fmtTbl.columnDefs[0].width;
        const LONG lInto = r.nPlaceParts * (lColumn / 3);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        CQMToken tok(kCmdTableSplitColumn);
        ASSERT_NE(tok.SetParamCount(2), 0);
        ASSERT_NE(tok.SetParamU16(0, 2), 0);
        ASSERT_NE(tok.SetParamTypeX(1, LONG(r.nPlaceColumn) * lColumn + lInto), 0);
        ASSERT_EQ(tok.Send(), 0);
        Into(m_tables.size() - 1);
        EXPECT_EQ(Snapshot(), r.want);
        // (Equal parts: the new column's width is the page's room to give, not stated here.)
        std::string widths;
        for (int i = 0; i < g_fmt.cTableColumns; ++i) {
            const LONG w = g_fmtTbl.columnDefs[size_t(i)].width;
            widths += w == lColumn ? 'W' : w == lInto ? 'p' : w == lColumn - lInto ? 'q' : '?';
        }
        if (*r.widths != 0) {
            EXPECT_EQ(widths, r.widths);
        }
    }
    // Every cell of a selection down one column is cut at the place, the column divided once.
    NewJoinedTable(1, 1, 0, 0);
    {
        const LONG lColumn = g_fmtTbl.columnDefs[0].width;
        SelectCells(0, 1, 1, 1);
        ASSERT_EQ(Command("TableSplitColumn", {2, lColumn / 3}), 0);
        Into(m_tables.size() - 1);
        EXPECT_EQ(Snapshot(), "(0,0 1x1)a;(0,1 1x1)b;(0,2 1x1);(0,3 1x1)c;(1,0 1x1)d;(1,1 1x1);(1,2 1x1);(1,3 1x1);");
        EXPECT_EQ(g_fmtTbl.columnDefs[1].width, lColumn / 3);
        EXPECT_EQ(g_fmtTbl.columnDefs[2].width, lColumn - lColumn / 3);
    }
    // The cell split's third parameter is the place too.
    NewJoinedTable(1, 1, 0, 0);
    const LONG lColumn = g_fmtTbl.columnDefs[0].width;
    ASSERT_EQ(TblGotoCell(0, 2), 0);
    ASSERT_EQ(TestSendCommandNumber(0x046D, {1, 2, lColumn / 3}), 0);
    Into(m_tables.size() - 1);
    EXPECT_EQ(Snapshot(), "(0,0 1x1)a;(0,1 1x1)b;(0,2 1x1)c;(0,3 1x1);(1,0 1x1)d;(1,1 1x1);(1,2 2x1);");
    EXPECT_EQ(g_fmtTbl.columnDefs[2].width, lColumn / 3);
    EXPECT_EQ(g_fmtTbl.columnDefs[3].width, lColumn - lColumn / 3);
}

TEST_F(TableJoinCommands, ACellSplitIsRefusedWithNothingChangedOverASkewedRowOrPastTheColumnLimit)
{
    CreateTable(3, 3, {"a", "b", "c", "d"});
    ASSERT_EQ(Command("TableSkewRow", {30}), 0);
    Into(0);
    struct ROW {
        const char* name;
        WORD wRow, wColumn;
        int (*pfn)(CQMToken*);
        WORD wNumber;
        LONG lCount;
        WORD wNotice;
    } rows[] = {
        {"a row split in the skewed first row", 0, 1, TableSplitRow, kCmdTableSplitRow, 2, kTblNoticeSplitSkewed},
        {"a column split in the skewed first row", 0, 0, TableSplitColumn, kCmdTableSplitColumn, 2,
         kTblNoticeSplitSkewed},
        {"a column split past 64 columns", 1, 0, TableSplitColumn, kCmdTableSplitColumn, 63, kTblNoticeTooManyColumns},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Into(0, r.wRow, r.wColumn);
        const std::string before = Snapshot();
        (void)Notices();
        CQMToken t(r.wNumber);
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, r.lCount);
        ASSERT_EQ(r.pfn(&t), 0);
        EXPECT_EQ(Notices(), std::vector<WORD>{r.wNotice});
        Into(0);
        EXPECT_EQ(Snapshot(), before);
    }
    // 62 more columns fit.
    Into(0, 1, 0);
    ASSERT_EQ(Command("TableSplitColumn", {62}), 0);
    Into(0);
    EXPECT_EQ(g_fmt.cTableColumns, 64);
}

TEST_F(TableJoinCommands, ACellSplitIntoRowsAndColumnsAndAJoinOfThreeRowsSplitIntoTwo)
{
    // The cell split (rows, columns): the current cell becomes 2 x 2 cells. (Typing into the last
    // cell and Tab added a row.)
    CreateTable(2, 2, {"a", "b", "c", "d"});
    Into(0, 0, 0);
    ASSERT_EQ(TestSendCommandNumber(0x046D, {2, 2}), 0);
    Into(0);
    EXPECT_EQ(Snapshot(), "(0,0 1x1)a;(0,1 1x1);(0,2 1x2)b;(1,0 1x1);(1,1 1x1);(1,2 1x1 covered);"
                          "(2,0 2x1)c;(2,2 1x1)d;(3,0 2x1);(3,2 1x1);");

    // Three rows joined, split into two: 2 and 1 rows.
    ASSERT_EQ(Command("PosDocBottom"), 0);
    CreateTable(2, 3, {"a", "b", "c", "d", "e", "f"});
    SelectCells(0, 0, 2, 0);
    ASSERT_EQ(Command("TableCellsJoin"), 0);
    Into(1);
    ASSERT_EQ(Grid().front(), (POS{0, 0, 1, 3, false}));
    ASSERT_EQ(Command("TableSplitRow", {2}), 0);
    Into(1);
    EXPECT_EQ(Snapshot(), "(0,0 1x2)a|c|e;(0,1 1x1)b;(1,0 1x1 covered);(1,1 1x1)d;(2,0 1x1);(2,1 1x1)f;(3,0 1x1);(3,1 1x1);");
}

TEST_F(TableJoinCommands, ARowSplitAtARowBoundaryCutsTheJoinedCellThere)
{
    // A cell joined over four rows split into two: at the boundary given (the cell's top counted
    // as 1, as the ruler's split-row line sends it) the part above keeps one row less than the
    // boundary's number; a boundary that is missing or not inside the cell gives equal parts.
    // The contents stay in the first part.
    struct CASE {
        const char* pszName;
        std::vector<LONG> params;   // TableSplitRow's, or the cell split's when bCellSplit
        bool bCellSplit;
        bool bU16;                  // sent with 16-bit cells, as the ruler sends them
        const char* pszColumn0;     // the first column's positions afterwards
    };
    const char* const kHalves = "(0,0 1x2)a|c|e|g;(1,0 1x1 covered);(2,0 1x2);(3,0 1x1 covered);";
    const CASE kCases[] = {
        {"no boundary", {2}, false, false, kHalves},
        {"the second boundary", {2, 2}, false, false, "(0,0 1x1)a|c|e|g;(1,0 1x3);(2,0 1x1 covered);(3,0 1x1 covered);"},
        {"the fourth boundary", {2, 4}, false, false, "(0,0 1x3)a|c|e|g;(1,0 1x1 covered);(2,0 1x1 covered);(3,0 1x1);"},
        {"the ruler's 16-bit cells", {2, 3}, false, true, "(0,0 1x2)a|c|e|g;(1,0 1x1 covered);(2,0 1x2);(3,0 1x1 covered);"},
        {"the ruler's fourth boundary", {2, 4}, false, true, "(0,0 1x3)a|c|e|g;(1,0 1x1 covered);(2,0 1x1 covered);(3,0 1x1);"},
        {"the cell's top", {2, 1}, false, false, kHalves},
        {"the cell's bottom", {2, 5}, false, false, kHalves},
        {"three parts", {3, 2}, false, false, "(0,0 1x2)a|c|e|g;(1,0 1x1 covered);(2,0 1x1);(3,0 1x1);"},
        {"the cell split's fourth parameter", {2, 1, 0, 4}, true, false, "(0,0 1x3)a|c|e|g;(1,0 1x1 covered);(2,0 1x1 covered);(3,0 1x1);"},
    };
    for (const CASE& c : kCases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        CreateTable(2, 4, {"a", "b", "c", "d", "e", "f", "g"});
        const size_t i = m_tables.size() - 1;
        SelectCells(0, 0, 3, 0);
        ASSERT_EQ(Command("TableCellsJoin"), 0);
        Into(i);
        ASSERT_EQ(Grid().front(), (POS{0, 0, 1, 4, false}));
        CQMToken tok(c.bCellSplit ? WORD(0x046D) : TestCommandNumber("TableSplitRow"));
        ASSERT_NE(tok.SetParamCount(UINT(c.params.size())), 0u);
        for (UINT k = 0; k < c.params.size(); ++k)
            ASSERT_NE(c.bU16 ? tok.SetParamU16(k, WORD(c.params[k])) : tok.SetParamInteger(k, c.params[k]), 0);
        ASSERT_EQ(tok.Send(), 0);
        Into(i);
        std::string column0;
        for (const POS& p : Grid()) {
            if (p.wColumn != 0)
                continue;
            std::ostringstream o;
            o << p << (p.fCovered ? std::string{} : Contents(p.wRow, p.wColumn)) << ";";
            column0 += o.str();
        }
        EXPECT_EQ(column0, c.pszColumn0);
        // The second column keeps its cells and texts.
        EXPECT_EQ(Contents(1, 1), "d");
        EXPECT_EQ(Contents(3, 1), "");
    }
}

// A 3 x 2 table typed full (Tab added a third row) with the cells (r1, c1) to (r2, c2) joined,
// then skewed by 20 degrees in its first (1) or last (2) column: its positions and texts. Each
// case has a document of its own: a new table takes over the skew of the table before it.
class TableJoinSkew : public TableJoinCommands {
protected:
    std::string JoinThenSkew(WORD wRow, WORD wColumn, WORD wLastRow, WORD wLastColumn, LONG lWhich)
    {
        CreateTable(3, 2, {"a", "b", "c", "d", "e", "f"});
        SelectCells(wRow, wColumn, wLastRow, wLastColumn);
        EXPECT_EQ(Command("TableCellsJoin"), 0);
        Into(0, 2, 0);
        EXPECT_EQ(Command("TableSkewColumn", {lWhich, 20}), 0);
        Into(0);
        EXPECT_EQ(SHORT(g_tblLayout.skewAngles[1]), 20);
        return Snapshot();
    }
};

TEST_F(TableJoinSkew, ALastColumnSkewCutsAJoinReachingIntoTheLastColumn)
{
    EXPECT_EQ(JoinThenSkew(0, 1, 1, 2, 2), "(0,0 1x1)a;(0,1 1x2)b+c|e+f;(0,2 1x2);(1,0 1x1)d;(1,1 1x1 covered);"
                                            "(1,2 1x1 covered);(2,0 1x1);(2,1 1x1);(2,2 1x1);");
}

TEST_F(TableJoinSkew, AFirstColumnSkewCutsAJoinReachingOutOfTheFirstColumn)
{
    EXPECT_EQ(JoinThenSkew(0, 0, 0, 2, 1),
              "(0,0 1x1)a+b+c;(0,1 2x1);(1,0 1x1)d;(1,1 1x1)e;(1,2 1x1)f;(2,0 1x1);(2,1 1x1);(2,2 1x1);");
}

// A join or split next to or over a skewed first row or outer column: the skew command given
// first, the rectangle (a single cell: no selection), the command and the notice it is refused
// with (0: it is carried out).
struct SKEWCASE {
    const char* name;
    const char* skew;
    LONG lWhich, lAngle;     // the skew's parameters (the row skew takes the angle only)
    WORD r1, c1, r2, c2;
    int (*pfn)(CQMToken*);
    WORD wNumber;
    WORD wNotice;
};
const SKEWCASE kSkewCases[] = {
    {"rows 0 and 1 joined under a row skew", "TableSkewRow", 0, 30, 0, 0, 1, 0, TableCellsJoin, kCmdTableCellsJoin,
     kTblNoticeJoinSkewed},
    {"row 0's cells joined across under a row skew", "TableSkewRow", 0, 30, 0, 0, 0, 1, TableCellsJoin,
     kCmdTableCellsJoin, 0},
    {"the last column joined with its neighbour under a last-column skew", "TableSkewColumn", 2, 20, 1, 1, 1, 2,
     TableCellsJoin, kCmdTableCellsJoin, kTblNoticeJoinSkewed},
    {"the last column's cells joined down under a last-column skew", "TableSkewColumn", 2, 20, 1, 2, 2, 2,
     TableCellsJoin, kCmdTableCellsJoin, 0},
    {"the first column joined with its neighbour under a first-column skew", "TableSkewColumn", 1, -20, 1, 0, 1, 1,
     TableCellsJoin, kCmdTableCellsJoin, kTblNoticeJoinSkewed},
    {"a cell of the skewed last column split into rows", "TableSkewColumn", 2, 20, 1, 2, 1, 2, TableSplitRow,
     kCmdTableSplitRow, kTblNoticeSplitSkewed},
    {"a selection reaching into the skewed first column split into columns", "TableSkewColumn", 1, 20, 1, 0, 2, 1,
     TableSplitColumn, kCmdTableSplitColumn, kTblNoticeSplitSkewed},
};

// Each case has a document of its own: a new table takes over the skew of the table before it.
// (A test of its own each rather than a parameterised suite: those run after every other suite,
// behind tests that leave a typed list's state behind, in which creating a table does not end.)
class TableJoinSkewGuard : public TableJoinSkew {
protected:
    void Check(size_t i);
};

void TableJoinSkewGuard::Check(size_t i)
{
    const SKEWCASE& r = kSkewCases[i];
    SCOPED_TRACE(r.name);
    CreateTable(3, 3, {"a", "b", "c", "d", "e", "f"});
    ASSERT_EQ(r.lWhich == 0 ? Command(r.skew, {r.lAngle}) : Command(r.skew, {r.lWhich, r.lAngle}), 0);
    Into(0);
    const std::string before = Snapshot();
    (void)Notices();
    if (r.r1 != r.r2 || r.c1 != r.c2)
        SelectCells(r.r1, r.c1, r.r2, r.c2);
    else
        ASSERT_EQ(TblGotoCell(r.r1, r.c1), 0);
    CQMToken t(r.wNumber);
    (void)t.SetParamCount(1);
    (void)t.SetParamInteger(0, 2);
    ASSERT_EQ(r.pfn(&t), 0);
    g_eng.doc.wSelection = 0;
    Into(0);
    if (r.wNotice != 0) {
        EXPECT_EQ(Notices(), std::vector<WORD>{r.wNotice});
        EXPECT_EQ(Snapshot(), before);
    } else {
        EXPECT_EQ(Notices(), std::vector<WORD>{});
        EXPECT_NE(Snapshot(), before) << "a join beside the skew is made";
    }
}

TEST_F(TableJoinSkewGuard, RowsZeroAndOneAreNotJoinedUnderARowSkew) { Check(0); }
TEST_F(TableJoinSkewGuard, RowZerosCellsAreJoinedAcrossUnderARowSkew) { Check(1); }
TEST_F(TableJoinSkewGuard, TheSkewedLastColumnIsNotJoinedWithItsNeighbour) { Check(2); }
TEST_F(TableJoinSkewGuard, TheSkewedLastColumnsCellsAreJoinedDown) { Check(3); }
TEST_F(TableJoinSkewGuard, TheSkewedFirstColumnIsNotJoinedWithItsNeighbour) { Check(4); }
TEST_F(TableJoinSkewGuard, ACellOfTheSkewedLastColumnIsNotSplitIntoRows) { Check(5); }
TEST_F(TableJoinSkewGuard, ASelectionReachingIntoTheSkewedFirstColumnIsNotSplitIntoColumns) { Check(6); }
static_assert(std::size(kSkewCases) == 7, "a test per case");

TEST(SplitCellDialogLimits, TheFieldsStartFromTheCellOrTheSelectionAndKeepTheTableInItsLimits)
{
    const struct {
        const char* name;
        bool fSelection;
        int cSelRows, cSelColumns, cRowSpan, cColumnSpan, cRows, cColumns;
        TSDLIMITS want;
    } rows[] = {
        {"a plain cell: two columns", false, 1, 1, 1, 1, 10, 3, {2, 32758, 2, 62, false}},
        {"a cell joined over 3 rows and 1 column opens on its rows", false, 1, 1, 3, 1, 10, 3, {3, 32760, 2, 62, true}},
        {"a cell of 4 columns and 3 rows opens on its columns", false, 1, 1, 3, 4, 10, 8, {3, 32760, 4, 60, false}},
        {"a table of 64 columns: one column, no more", false, 1, 1, 1, 1, 2, 64, {2, 32766, 1, 1, false}},
        {"three selected rows in a table of 10 rows", true, 3, 2, 1, 1, 10, 4, {2, 10920, 2, 31, false}},
        {"32 selected columns start at 1", true, 1, 32, 1, 1, 1, 32, {2, 32767, 1, 2, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const TSDLIMITS l = DlgSplitCellLimits(r.fSelection, r.cSelRows, r.cSelColumns, r.cRowSpan, r.cColumnSpan,
                                               r.cRows, r.cColumns);
        EXPECT_EQ(l.wRowsStart, r.want.wRowsStart);
        EXPECT_EQ(l.wRowsMax, r.want.wRowsMax);
        EXPECT_EQ(l.wColumnsStart, r.want.wColumnsStart);
        EXPECT_EQ(l.wColumnsMax, r.want.wColumnsMax);
        EXPECT_EQ(l.fRows, r.want.fRows);
    }
}

// Split Cell... as the user runs it: the dialog opens on the context menu's item, shows its
// starting choice, and OK splits the cell through the real engine.
TEST_F(TableJoinCommands, TheSplitCellDialogSplitsTheCurrentCellIntoTheColumnsOrRowsChosen)
{
    using Step = DlgTestScript::Step;
    auto text = [](HWND h, int nId) {
        char sz[16] = {};
        GetDlgItemTextA(h, nId, sz, sizeof sz);
        return std::string(sz);
    };
    const struct {
        const char* name;
        WORD r1, c1, r2, c2;     // the cells joined first (none when r1 > r2)
        WORD wRow, wColumn;      // the current cell
        const char* shown;       // the direction and the field's starting value
        Step step;
        const char* want;
    } rows[] = {
        {"a plain cell opens on two columns", 1, 1, 0, 0, 0, 1, "columns 2",
         [](HWND h) { DlgTestScript::Press(h, IDOK); },
         "(0,0 1x1)a;(0,1 1x1)b;(0,2 1x1);(0,3 1x1)c;(1,0 1x1)d;(1,1 2x1);(1,3 1x1);"},
        {"a cell joined over two rows opens on its rows and splits back", 0, 0, 1, 0, 0, 0, "rows 2",
         [](HWND h) { DlgTestScript::Press(h, IDOK); },
         "(0,0 1x1)a|d;(0,1 1x1)b;(0,2 1x1)c;(1,0 1x1);(1,1 1x1);(1,2 1x1);"},
        {"rows chosen and typed", 1, 1, 0, 0, 0, 0, "columns 2",
         [](HWND h) {
             CheckDlgButton(h, kTsdIdColumnsRadio, BST_UNCHECKED);
             CheckDlgButton(h, kTsdIdRowsRadio, BST_CHECKED);
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(kTsdIdRowsRadio, BN_CLICKED), 0);
             DlgTestScript::SetText(h, kTsdIdRows, "3");
             DlgTestScript::Press(h, IDOK);
         },
         "(0,0 1x1)a;(0,1 1x3)b;(0,2 1x3)c;(1,0 1x1);(1,1 1x1 covered);(1,2 1x1 covered);(2,0 1x1);"
         "(2,1 1x1 covered);(2,2 1x1 covered);(3,0 1x1)d;(3,1 1x1);(3,2 1x1);"},
        {"cancel splits nothing", 1, 1, 0, 0, 1, 2, "columns 2",
         [](HWND h) { DlgTestScript::Press(h, IDCANCEL); },
         "(0,0 1x1)a;(0,1 1x1)b;(0,2 1x1)c;(1,0 1x1)d;(1,1 1x1);(1,2 1x1);"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        NewJoinedTable(r.r1, r.c1, r.r2, r.c2);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        std::string shown;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            const bool fRows = IsDlgButtonChecked(h, kTsdIdRowsRadio) == BST_CHECKED;
            const bool fEnabledRight = IsWindowEnabled(GetDlgItem(h, fRows ? kTsdIdRows : kTsdIdColumns)) != FALSE &&
                                       IsWindowEnabled(GetDlgItem(h, fRows ? kTsdIdColumns : kTsdIdRows)) == FALSE;
            shown = std::string(fRows ? "rows " : "columns ") + text(h, fRows ? kTsdIdRows : kTsdIdColumns) +
                    (fEnabledRight ? "" : " (fields enabled wrongly)");
            r.step(h);
        }});
        SetActiveWindow(script.Owner());
        // The table context menu's item "Split Cell...", as the menu's router gets it.
        ASSERT_TRUE(VwContextMenuCommand(nullptr, kSplitCellItem, 0));
        EXPECT_EQ(script.Captions(), std::vector<std::string>{"Split Cell"});
        EXPECT_EQ(shown, r.shown);
        Into(m_tables.size() - 1);
        EXPECT_EQ(Snapshot(), r.want);
    }
}

TEST_F(TableJoinCommands, TheSplitCellDialogIsNotOfferedOutsideATable)
{
    CreateTable(3, 2, {"a", "b", "c", "d"});
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("After"), 0);
    ASSERT_FALSE(TblInTable());
    const std::vector<BYTE> before = Whole();
    DlgTestScript script;
    script.Set({[](HWND h) { DlgTestScript::Press(h, IDOK); }});
    SetActiveWindow(script.Owner());
    EXPECT_EQ(Command("TableSplitCellsDlg"), kTokRefused) << "greyed on the menu, refused to a macro";
    EXPECT_EQ(script.StepsRun(), 0u) << "no dialog was opened";
    EXPECT_EQ(Whole(), before);
}

TEST_F(TableJoinCommands, TheSplitCellDialogKeepsAnOutOfRangeCountOpenAndClampsIt)
{
    CreateTable(3, 2, {"a", "b", "c", "d"});
    Into(0, 0, 0);
    const std::string before = Snapshot();
    std::string clamped;
    bool fOpen = false;
    DlgTestScript script;
    script.Set({
        [](HWND h) {
            DlgTestScript::SetText(h, kTsdIdColumns, "70");
            DlgTestScript::Press(h, IDOK);
        },
        [&](HWND h) {
            fOpen = true;
            char sz[16] = {};
            GetDlgItemTextA(h, kTsdIdColumns, sz, sizeof sz);
            clamped = sz;
            DlgTestScript::Press(h, IDCANCEL);
        },
    });
    SetActiveWindow(script.Owner());
    ASSERT_EQ(Command("TableSplitCellsDlg"), 0);
    EXPECT_TRUE(fOpen) << "the refused count leaves the dialog open";
    EXPECT_EQ(clamped, "62") << "a 3-column table takes 61 more columns";
    EXPECT_EQ(PlatMsgBoxRecords(10).size(), 1u);
    Into(0);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
