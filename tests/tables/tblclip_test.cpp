// tblclip_test.cpp: the table clip read back field by field (the definition's counts and slots,
// the columns, the cells with their spans cut to the block), the kind and lock refusals, pastes
// over cells, as rows and as a new table, the cell copy along a row and a move of a whole table.
#include "tabletest.h"

#include "../support/seamcalls.h"
#include "cmdnumbers.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipboard.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "docwnd/clipfile.h"
#include "engine/codes.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "objects/clipseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "support/celltext.h"
#include "tables/rotate.h"
#include "tables/tblclip.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

BYTES ClipCat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// A long cell or row start with no break data and the items given.
BYTES ClipBreak(BYTE bSub, const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, bSub, 0, d);
}
BYTES ClipSpan(BYTE bColumns, BYTE bRows)
{
    return {0x85, bColumns, bRows, 0x85};
}
const BYTES kRowMarker = {0xD4, 0x17};
constexpr size_t kTcNameSlotIndex = 3;   // the definition's name slot, 0-based
const BYTES kClipLocked = {0x84, 0x80, 0, 0, 0, 0, 0, 0, 0x84};

// The table's rows of cells "r<row>c<column>", cColumns by cRows.
BYTES ClipGrid(int cColumns, int cRows)
{
    BYTES b;
    for (int r = 0; r < cRows; ++r) {
        for (int c = 0; c < cColumns; ++c) {
            b.push_back(c == 0 ? 0xC5 : 0xC6);
            const BYTES t = Ch("r" + std::to_string(r) + "c" + std::to_string(c));
            b.insert(b.end(), t.begin(), t.end());
        }
    }
    return b;
}

std::string Printable(const BYTES& content)
{
    std::string s;
    for (BYTE b : content) {
        if (b >= 0x20 && b < 0x7F)
            s += char(b);
    }
    return s;
}

class TableClip : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_tblClip = TBLCLIPSTATE{};
        g_edtClip.bKind = 0;
        EngDropNoticesTo(0);
        // The document's packets: the pastes bring the clip's packets in here.
        if (g_eng.pfx.pArea == nullptr) {
            m_pOwnArea = newPrefixArea();
            g_eng.pfx.pArea = m_pOwnArea;
        }
    }
    void TearDown() override
    {
        if (g_vwClip.pCurrentClip != nullptr)
            wclose(g_vwClip.pCurrentClip);
        g_vwClip.pCurrentClip = nullptr;
        if (g_tblClip.pTableClip != nullptr)
            wclose(g_tblClip.pTableClip);
        g_tblClip = TBLCLIPSTATE{};
        if (m_pOwnArea != nullptr) {
            g_eng.pfx.pArea = nullptr;
            freePrefixArea(m_pOwnArea);
        }
        TableTextTest::TearDown();
    }
    PFXAREA* m_pOwnArea = nullptr;
    // "ab", a hard return, the table's codes, then "z"; the insertion point in the first cell.
    void Table(const BYTES& body, int cColumns)
    {
        Begin({Ch("ab"), B(0xCC), Head(cColumns), body, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // The clip on the program's clipboard, read back.
    static TBLCLIPTABLE Clip()
    {
        TBLCLIPTABLE t;
        std::vector<BYTE> stream;
        std::vector<WORD> adopted;
        PFXAREA* pArea = newPrefixArea();
        EXPECT_NE(g_vwClip.pCurrentClip, nullptr);
        if (g_vwClip.pCurrentClip != nullptr && EdtClipAdopt(g_vwClip.pCurrentClip, pArea, &stream, &adopted)) {
            EXPECT_TRUE(TblClipParse(stream, &t));
        }
        freePrefixArea(pArea);
        return t;
    }
    static std::vector<WORD> DefinitionIds(const TBLCLIPTABLE& t)
    {
        VARCODEVIEW v{};
        std::vector<WORD> ids;
        if (EngVarCodeParse(t.definition.data(), t.definition.size(), &v)) {
            for (UINT i = 0; i < v.nIds; ++i)
                ids.push_back(WdsGetU16(v.pIds + 2 * i));
        }
        return ids;
    }
    static std::string CellText(WORD wRow, WORD wColumn) { return TestCellText(wRow, wColumn); }
    static WORD PopNotice()
    {
        WORD w = 0;
        return EngPopNotice(&w, nullptr, 0, FALSE) != 0 ? w : WORD(0);
    }
};

TEST_F(TableClip, RowsOfATableAreWrittenWithTheClipsCountsAndNoTablePacket)
{
    Table(ClipGrid(5, 5), 5);
    const BYTE bModified = g_eng.doc.bModified;
    ASSERT_EQ(TblClipWrite(2, 1, 3, 2, kTblClipToClipboard, kTblClipRows), 0);
    const BYTES after = TableTextTest::Text();
    EXPECT_EQ(std::search(after.begin(), after.end(), kRowMarker.begin(), kRowMarker.end()), after.end())
        << "no row marker is left";
    EXPECT_EQ(g_eng.doc.bModified, bModified);
    EXPECT_EQ(TblCurrentRow(), 0) << "the insertion point is back";
    for (WORD r = 0; r < 5; ++r) {
        EXPECT_EQ(CellText(r, 3), "r" + std::to_string(r) + "c3") << "the cells are as they were";
    }
    EXPECT_EQ(g_edtClip.bKind, kClipKindCells);
    EXPECT_EQ(g_tblClip.bLastKind, kTblClipRows);
    const TBLCLIPTABLE t = Clip();
    EXPECT_EQ(t.cColumns, 5);
    EXPECT_EQ(t.cRows, 2);
    EXPECT_EQ(t.wFirstColumn, 0);
    EXPECT_EQ(t.wFirstRow, 2);
    EXPECT_EQ(t.columns.size(), 5u);
    ASSERT_EQ(t.rows.size(), 2u);
    for (size_t r = 0; r < 2; ++r) {
        ASSERT_EQ(t.rows[r].size(), 5u);
        EXPECT_TRUE(t.rows[r][0].fRowStart);
        EXPECT_FALSE(t.rows[r][1].fRowStart);
        EXPECT_EQ(Printable(t.rows[r][4].content), "r" + std::to_string(r + 2) + "c4");
    }
    for (WORD id : DefinitionIds(t)) {
        EXPECT_EQ(id, 0) << "neither the table packet nor its name";
    }
}

TEST_F(TableClip, AJoinAcrossTheBlocksEdgeIsCutToTheBlock)
{
    // Row 0: a cell over columns 0 and 1, then column 2; row 1 plain.
    Table(ClipCat({ClipBreak(0x0B, ClipSpan(2, 1)), Ch("wide"), B(0xC6), Ch("c"), ClipGrid(3, 1)}), 3);
    ASSERT_EQ(TblClipWrite(0, 1, 1, 2, kTblClipToClipboard, kTblClipBlock), 0);
    const TBLCLIPTABLE t = Clip();
    EXPECT_EQ(t.cColumns, 2);
    EXPECT_EQ(t.wFirstColumn, 1);
    ASSERT_EQ(t.rows.size(), 2u);
    ASSERT_EQ(t.rows[0].size(), 2u);
    EXPECT_EQ(Printable(t.rows[0][0].content), "wide") << "the joined cell reaching into the block";
    EXPECT_EQ(t.rows[0][0].bColSpan, 1) << "its span cut to the block";
    EXPECT_TRUE(t.rows[0][0].fRowStart);
    ASSERT_EQ(t.rows[1].size(), 2u);
    EXPECT_TRUE(t.rows[1][0].fRowStart) << "a cell start becomes the clip row's start";
    EXPECT_EQ(Printable(t.rows[1][0].content), "r0c1");
    // The block over both columns keeps the join whole.
    ASSERT_EQ(TblClipWrite(0, 0, 0, 2, kTblClipToClipboard, kTblClipBlock), 0);
    const TBLCLIPTABLE whole = Clip();
    ASSERT_EQ(whole.rows.size(), 1u);
    EXPECT_EQ(whole.rows[0][0].bColSpan, 2);
}

TEST_F(TableClip, KindMismatchAndLockedCellsRefuseThePaste)
{
    Table(ClipGrid(3, 3), 3);
    ASSERT_EQ(TblClipWrite(0, 0, 2, 0, kTblClipToClipboard, kTblClipColumns), 0);
    const BYTES before = TableTextTest::Text();
    CQMToken retrieve(kCmdTableRetrieve);
    (void)retrieve.SetParamCount(1);
    (void)retrieve.SetParamInteger(0, kTblClipRows);
    EXPECT_EQ(TableRetrieve(&retrieve), 0);
    EXPECT_EQ(PopNotice(), kTblNoticeClipKind);
    EXPECT_EQ(TableTextTest::Text(), before);
}

TEST_F(TableClip, ALockedCellInTheBlockRefusesThePasteWhileLocksAreOn)
{
    Table(ClipCat({B(0xC5), Ch("a"), ClipBreak(0x0A, kClipLocked), Ch("b"), B(0xC5), Ch("c"), B(0xC6), Ch("d")}), 2);
    ASSERT_EQ(TblClipWrite(1, 0, 1, 1, kTblClipToClipboard, kTblClipBlock), 0);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    const BYTES locked = TableTextTest::Text();
    EXPECT_EQ(TblClipInsert(g_vwClip.pCurrentClip, kTblClipBlock, kTblClipBlock), 0);
    EXPECT_EQ(PopNotice(), kTblNoticeClipLocked);
    EXPECT_EQ(TableTextTest::Text(), locked);
    // With the locks disabled the same paste goes in.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    g_fmtTbl.tableFlags |= 0x02;
    EXPECT_EQ(TblClipInsert(g_vwClip.pCurrentClip, kTblClipBlock, kTblClipBlock), 0);
    g_fmtTbl.tableFlags &= BYTE(~0x02);
    EXPECT_EQ(CellText(0, 0), "c");
    EXPECT_EQ(CellText(0, 1), "d");
}

TEST_F(TableClip, APastedBlockReplacesTheCellsAndStopsAtTheTablesEdge)
{
    Table(ClipGrid(3, 3), 3);
    ASSERT_EQ(TblClipWrite(0, 0, 1, 1, kTblClipToClipboard, kTblClipBlock), 0);
    ASSERT_EQ(TblGotoCell(1, 2), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableRetrieve, {kTblClipBlock}), 0);
    EXPECT_EQ(CellText(1, 2), "r0c0");
    EXPECT_EQ(CellText(2, 2), "r1c0");
    EXPECT_EQ(CellText(1, 1), "r1c1") << "cells outside the block keep theirs";
    EXPECT_EQ(CellText(2, 0), "r2c0");
    EXPECT_EQ(TblGotoCell(3, 0), 0);
    EXPECT_FALSE(TblInTable()) << "no row was added";
}

TEST_F(TableClip, RowsArePastedAsNewRowsAndOutsideATableAsANewTable)
{
    Table(ClipGrid(2, 2), 2);
    ASSERT_EQ(TblClipWrite(1, 0, 1, 1, kTblClipToClipboard, kTblClipRows), 0);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableMoveModeEnd, {}), 0);
    EXPECT_EQ(CellText(0, 0), "r1c0") << "one row inserted before the insertion point's";
    EXPECT_EQ(CellText(0, 1), "r1c1");
    EXPECT_EQ(CellText(1, 0), "r0c0");
    EXPECT_EQ(CellText(2, 1), "r1c1");

    // Outside a table: a table of its own, with a table packet of type 102.
    Begin({Ch("x")});
    FormatTo(1);
    ASSERT_FALSE(TblInTable());
    EXPECT_EQ(TblClipInsert(g_vwClip.pCurrentClip, kTblClipRows, kTblClipRows), 0);
    FormatTo(4);
    EXPECT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_TRUE(TblInTable());
    const WORD wTable = TblCurrentTableNumber();
    EXPECT_NE(wTable, 0);
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, wTable), 102);
    EXPECT_NE(g_fmtTbl.packetIds[kTcNameSlotIndex], 0) << "the new table has a name of its own";
    EXPECT_EQ(CellText(0, 1), "r1c1");
}

// A joined cell of a clip comes back joined over the cells it is pasted on, with its content
// alone; the cells beside the join keep theirs. (One table a test: a join leaves the page state
// of the fixture's next text behind.)
struct CLIPJOINCASE {
    BYTES body;
    int cColumns;
    WORD wFirstRow, wFirstColumn, wLastRow, wLastColumn;   // the block copied
    WORD wRow, wColumn;                                    // where it is pasted
    BYTE bColSpan, bRowSpan;                               // the pasted owner's spans
    WORD wBesideRow, wBesideColumn;                        // a cell beside the join
    const char* pszBeside;
};

class TableClipJoin : public TableClip {
protected:
    void Check(const CLIPJOINCASE& r)
    {
        Table(r.body, r.cColumns);
        ASSERT_EQ(TblClipWrite(r.wFirstRow, r.wFirstColumn, r.wLastRow, r.wLastColumn, kTblClipToClipboard, kTblClipBlock), 0);
        const std::string strClipCell = Printable(Clip().rows[0][0].content);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        EXPECT_EQ(TokSendIntegers(kCmdTableRetrieve, {kTblClipBlock}), 0);
        const std::vector<TBLGRIDCELL> grid = TblScanGrid();
        const auto owner = std::find_if(grid.begin(), grid.end(), [&](const TBLGRIDCELL& g) {
            return g.wRow == r.wRow && g.wColumn == r.wColumn;
        });
        ASSERT_NE(owner, grid.end());
        EXPECT_FALSE(owner->fCovered);
        EXPECT_EQ(owner->bColSpan, r.bColSpan);
        EXPECT_EQ(owner->bRowSpan, r.bRowSpan);
        EXPECT_EQ(CellText(r.wRow, r.wColumn), strClipCell) << "only the clip cell's content";
        const BYTES t = TableTextTest::Text();
        const BYTES separator = {0xE0, 0x18};
        EXPECT_EQ(std::search(t.begin(), t.end(), separator.begin(), separator.end()), t.end())
            << "no joined text was put after the pasted content";
        EXPECT_EQ(CellText(r.wBesideRow, r.wBesideColumn), r.pszBeside);
        EXPECT_EQ(PopNotice(), 0) << "nothing refused";
    }
};

TEST_F(TableClipJoin, ACellJoinedAcrossColumnsIsJoinedAgainWhereItIsPasted)
{
    Check({ClipCat({ClipBreak(0x0B, ClipSpan(2, 1)), Ch("wide"), B(0xC6), Ch("c"), ClipGrid(3, 2)}), 3, 0, 0, 0, 1, 2, 1, 2, 1,
           2, 0, "r1c0"});
}

TEST_F(TableClipJoin, ACellJoinedOverRowsIsJoinedAgainWhereItIsPasted)
{
    const BYTES tall{0x85, 1, 2, 0x85}, covered{0x85, 0x81, 1, 0x85};
    Check({ClipCat({ClipBreak(0x0B, tall), Ch("tall"), B(0xC6), Ch("b"), ClipBreak(0x0B, covered), B(0xC6), Ch("d"),
                    ClipGrid(2, 2)}),
           2, 0, 0, 1, 0, 2, 1, 1, 2, 3, 0, "r1c0"});
}

TEST_F(TableClip, ColumnsArePastedAsNewColumnsWithTheirWidths)
{
    // Column 1 is 1500 wide; its copy goes in before column 0 of another table with that width.
    BYTES head = Definition();
    for (WORD w : {2000, 1500}) {
        const BYTES c = W(0x2CD4, 0, ColumnDef(w));
        head.insert(head.end(), c.begin(), c.end());
    }
    const BYTES end = W(0x2BD4, 3);
    head.insert(head.end(), end.begin(), end.end());
    Begin({Ch("ab"), B(0xCC), head, ClipGrid(2, 2), B(0xBF), Ch("z")});
    FormatTo(4);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(TblClipWrite(0, 1, 1, 1, kTblClipToClipboard, kTblClipColumns), 0);
    EXPECT_EQ(Clip().rows.size(), 2u) << "every row of the column";
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableRetrieve, {kTblClipColumns}), 0);
    EXPECT_EQ(g_fmt.cTableColumns, 3);
    EXPECT_EQ(CellText(0, 0), "r0c1");
    EXPECT_EQ(CellText(1, 0), "r1c1");
    EXPECT_EQ(CellText(1, 1), "r1c0") << "the old columns move right";
    EXPECT_EQ(g_fmtTbl.columnDefs[0].storedWidth, 1500);
}

TEST_F(TableClip, ADamagedClipIsRefusedAndChangesNothing)
{
    Table(ClipGrid(2, 2), 2);
    ASSERT_EQ(TblClipWrite(0, 0, 0, 1, kTblClipToClipboard, kTblClipBlock), 0);
    WFILE* pClip = g_vwClip.pCurrentClip;
    ASSERT_NE(pClip, nullptr);
    // The header names a code stream that starts past the file's end.
    const LONG lSize = wfsize(pClip);
    BYTE abOffset[4] = {BYTE(lSize + 100), BYTE((lSize + 100) >> 8), 0, 0};
    ASSERT_EQ(wseek(pClip, kQmcOffDocArea, 0), kQmcOffDocArea);
    ASSERT_EQ(wwrite(pClip, abOffset, 4), 4);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    const BYTES before = TableTextTest::Text();
    EngDropNoticesTo(0);
    EXPECT_EQ(TblClipInsert(pClip, kTblClipBlock, kTblClipBlock), 1);
    EXPECT_EQ(PopNotice(), kWioErrDamaged) << "the refusal is reported";
    EXPECT_EQ(TableTextTest::Text(), before);
}

TEST_F(TableClip, ACellCopiedToTheRightStopsAtTheLastColumn)
{
    Table(ClipGrid(4, 1), 4);
    ASSERT_EQ(TblGotoCell(0, 2), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableCellCopy, {3, 5}), 0);
    EXPECT_EQ(CellText(0, 3), "r0c2");
    EXPECT_EQ(CellText(0, 1), "r0c1");
    EXPECT_EQ(CellText(0, 2), "r0c2");
    EXPECT_EQ(TblCurrentColumn(), 2) << "back in the starting cell";
}

TEST_F(TableClip, AMoveWhoseClipCannotBeWrittenKeepsItsCells)
{
    Table(ClipGrid(2, 2), 2);
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    g_objClipSeams.fNoFile = TRUE;
    CQMToken move(kCmdTableMove);
    (void)move.SetParamCount(1);
    (void)move.SetParamInteger(0, kTblClipBlock);
    EXPECT_EQ(TableMove(&move), 0);
    g_objClipSeams.fNoFile = FALSE;
    EXPECT_NE(PopNotice(), 0) << "the failure is reported";
    EXPECT_EQ(CellText(1, 1), "r1c1") << "the cell stays when its clip was not written";
    // Written, the move takes the cell's content out.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableMove, {kTblClipBlock}), 0);
    EXPECT_EQ(CellText(1, 1), "");
    EXPECT_EQ(CellText(1, 0), "r1c0");
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableMoveModeEnd, {}), 0);
    EXPECT_EQ(CellText(0, 0), "r1c1") << "the moved cell is pasted where the insertion point went";
}

TEST_F(TableClip, ACellCopyEndsOffALockedCell)
{
    Table(ClipCat({ClipBreak(0x0B, kClipLocked), Ch("a"), B(0xC6), Ch("b")}), 2);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableCellCopy, {4}), 0);
    EXPECT_EQ(TblCurrentColumn(), 1) << "the locked starting cell is passed";
    EXPECT_EQ(g_tblClip.bLastKind, kTblClipCell);
}

TEST_F(TableClip, MovingTheWholeTableLeavesNoTableAndUndeleteBringsItBack)
{
    Table(ClipGrid(2, 2), 2);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableSelectOn, {5}), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableMove, {kTblClipBlock}), 0);
    EXPECT_EQ(PopNotice(), 0) << "the whole-table notice is taken off the queue";
    const BYTES t = TableTextTest::Text();
    EXPECT_EQ(t.size(), 4u) << "no empty table stays: \"ab\", the hard return, \"z\"";
    ASSERT_NE(g_tblClip.pTableClip, nullptr);
    EXPECT_EQ(TokSendIntegers(kCmdTableUndelete, {}), 0);
    FormatTo(4);
    EXPECT_EQ(TblGotoCell(1, 1), 0);
    EXPECT_EQ(CellText(1, 1), "r1c1");
}

TEST_F(TableClip, SavingSelectedCellsWritesAClipDocumentOfThatName)
{
    Table(ClipGrid(2, 2), 2);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(TokSendIntegers(kCmdTableSelectOn, {5}), 0);
    ASSERT_NE(g_eng.doc.wSelection, 0);
    const char* pszHome = std::getenv("QUILLMARK_HOME");
    const std::string strPath = std::string(pszHome != nullptr ? pszHome : "/tmp") + "/tableclip-save-162.qmc";
    std::remove(strPath.c_str());
    QMFNAME* pName = WioQMFNameAlloc(0, strPath.c_str());
    CQMToken save(0x000E);
    ASSERT_TRUE(save.SetParamCount(1));
    ASSERT_NE(save.SetParamFileName(0, pName), 0);
    EXPECT_EQ(SelectSave(&save), 0);
    EXPECT_EQ(g_tblClip.pWorkFile, nullptr) << "the work file is let go";
    WFILE* p = wopen(pName, kWioRead);
    ASSERT_NE(p, nullptr);
    std::vector<BYTE> stream;
    std::vector<WORD> adopted;
    PFXAREA* pArea = newPrefixArea();
    ASSERT_TRUE(EdtClipAdopt(p, pArea, &stream, &adopted));
    TBLCLIPTABLE t;
    ASSERT_TRUE(TblClipParse(stream, &t));
    EXPECT_EQ(t.cColumns, 2);
    EXPECT_EQ(t.cRows, 2);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(Printable(t.rows[1][1].content), "r1c1");
    freePrefixArea(pArea);
    wclose(p);
    WioQMFNameFree(pName);
    std::remove(strPath.c_str());
}

// Dragging selected cells: the drag's temporary file gets them as a table clip (the kind the
// selection stands for); a copy leaves the source, a move clears it; the drop lays them over the
// cells there. The last clip's kind and the table clip file stay as they were. (One table a test:
// a paste leaves the page state of the fixture's next text behind.)
class TableClipDrag : public TableClip {
protected:
    void SetUp() override
    {
        TableClip::SetUp();
        m_hWas = g_eng.hDocCurrent;
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = m_hWas;
        g_edtClip.hDragSource = nullptr;
        TableClip::TearDown();
    }
    // A drag of the cells (1, 0) and (1, 1) that began in the current document (this fixture's
    // text stands in for one when none is current), the drop in the same document.
    void BeginCellDrag()
    {
        if (g_eng.hDocCurrent == nullptr)
            g_eng.hDocCurrent = &m_here;
        g_edtClip.hDragSource = g_eng.hDocCurrent;
        SelectCells(1, 0, 1, 1);
    }
    DOCSTATE* m_hWas = nullptr;
    DOCSTATE m_here{};
    void Drag(bool fMove, const char* pszSourceLeft)
    {
        Table(ClipGrid(3, 3), 3);
        g_tblClip.bLastKind = kTblClipColumns;
        SelectCells(0, 0, 0, 1);
        WFILE* pDrag = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(pDrag, nullptr);
        ASSERT_EQ(TblDragCopyOrMove(pDrag, fMove), 0);
        EXPECT_EQ(g_tblClip.bDragKind, kTblClipBlock);
        EXPECT_EQ(g_tblClip.bLastKind, kTblClipColumns);
        EXPECT_EQ(g_tblClip.pTableClip, nullptr);
        EXPECT_EQ(g_tblClip.pWorkFile, nullptr);
        g_eng.doc.wSelection = 0;
        EXPECT_EQ(CellText(0, 0), pszSourceLeft);
        EXPECT_EQ(CellText(0, 2), "r0c2") << "outside the selection";
        ASSERT_EQ(TblGotoCell(2, 1), 0);
        EXPECT_EQ(TblDragPaste(pDrag), 0);
        EXPECT_EQ(CellText(2, 1), "r0c0");
        EXPECT_EQ(CellText(2, 2), "r0c1");
        EXPECT_EQ(CellText(2, 0), "r2c0");
        wclose(pDrag);
    }
};

TEST_F(TableClipDrag, DraggedCellsAreCopiedToTheDrop)
{
    Drag(/*fMove=*/false, "r0c0");
}

TEST_F(TableClipDrag, DraggedCellsAreMovedToTheDrop)
{
    Drag(/*fMove=*/true, "");
}

// PositionMove as the drop test answers it: the cursor goes with the formatter to the end of the
// text.
int TcDropAtTextEnd(CQMToken* /*pToken*/)
{
    while (EngTextCursorOffset() < EngTextLength()) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            break;
    }
    return 0;
}

// A text drag of selected cells dropped outside the table (DragTextEnd, action 0) reaches the
// table clip: the cells arrive as a table of their own at the drop, the source stays.
TEST_F(TableClipDrag, SelectedCellsDroppedOutsideTheTableBecomeATableThere)
{
    Table(ClipGrid(3, 3), 3);
    BeginCellDrag();
    CTokTestHandler move(0x0180, TcDropAtTextEnd);
    CQMToken end(0x0016);
    (void)end.SetParamCount(3);
    (void)end.SetParamInteger(0, 0);
    (void)end.SetParamInteger(1, 1);
    (void)end.SetParamInteger(2, 1);
    EXPECT_EQ(DragTextEnd(&end), 0);
    g_eng.doc.wSelection = 0;
    // The insertion point is in the new table after "z": one row of the two cells.
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblScanGrid().size(), 2u);
    EXPECT_EQ(CellText(0, 0), "r1c0");
    EXPECT_EQ(CellText(0, 1), "r1c1");
    const std::string strText = Printable(TableTextTest::Text());
    EXPECT_LT(strText.find("r2c2"), strText.find('z')) << "the old table stays whole before the text's end";
    EXPECT_LT(strText.find('z'), strText.rfind("r1c0")) << "the copy stands after it";
}

// Selected cells dragged out to another program (DragTextEnd 3 and 4) go to the program's
// clipboard as a table clip of their kind, a move's source then cleared; taken by the drop target
// (5) they are only deleted.
TEST_F(TableClipDrag, SelectedCellsDraggedOutGoToTheClipboardAsCells)
{
    struct ROW {
        const char* pszName;
        LONG lAction;
        bool fClip;                 // the clipboard holds the cells
        const char* pszSourceLeft;
    };
    const ROW rows[] = {
        {"copied out", 3, true, "r1c0"},
        {"moved out", 4, true, ""},
        {"taken by the drop target", 5, false, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        Table(ClipGrid(3, 3), 3);
        if (g_vwClip.pCurrentClip != nullptr)
            wclose(g_vwClip.pCurrentClip);
        g_vwClip.pCurrentClip = nullptr;
        g_edtClip.bKind = 0;
        BeginCellDrag();
        CQMToken end(0x0016);
        (void)end.SetParamCount(1);
        (void)end.SetParamInteger(0, r.lAction);
        EXPECT_EQ(DragTextEnd(&end), 0);
        g_eng.hDocCurrent = m_hWas;
        g_eng.doc.wSelection = 0;
        EXPECT_EQ(g_edtClip.bKind, r.fClip ? kClipKindCells : 0);
        if (r.fClip) {
            const TBLCLIPTABLE t = Clip();
            ASSERT_EQ(t.rows.size(), 1u);
            ASSERT_EQ(t.rows[0].size(), 2u);
            EXPECT_EQ(Printable(t.rows[0][1].content), "r1c1");
        }
        EXPECT_EQ(CellText(1, 0), r.pszSourceLeft);
        EXPECT_EQ(CellText(1, 2), "r1c2") << "outside the selection";
    }
}

// The rotation a cell's contents have: none for a cell of text, "no cell" for an empty cell and
// for a position a join covers.
TEST_F(TableClip, ACellsRotationIsNoneForTextAndNoCellWhenEmptyOrCovered)
{
    const BYTES owner{0x85, 1, 2, 0x85}, covered{0x85, 0x81, 1, 0x85};
    Table(ClipCat({B(0xC5), Ch("a"), ClipBreak(0x0A, owner), Ch("j"), B(0xC6), Ch("k"), B(0xC5), ClipBreak(0x0A, covered),
                   B(0xC6), Ch("m")}),
          3);
    struct ROW {
        WORD wRow, wColumn;
        BYTE bWant;
    } rows[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, kTblRotationNoCell}, {1, 1, kTblRotationNoCell}, {1, 2, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::to_string(r.wRow) + "," + std::to_string(r.wColumn));
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        EXPECT_EQ(TblCellRotation(), r.bWant);
        EXPECT_EQ(TblCurrentRow(), r.wRow) << "the insertion point stays in the cell";
    }
}

}  // namespace
