// editedcell_test.cpp: the tracking of the edited cell: off, the packet check does nothing and the
// check only drops the record; on, an edit records the cell (a table without a packet gets one,
// named by its rewritten definition), a move inside the cell commits nothing and a move to another
// cell commits it once: its text goes to the formula engine.
#include "tabletest.h"

#include "engine/keylevels.h"
#include "engine/markers.h"
#include "platform/maker/wds/wds.h"
#include "support/seamcalls.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/fmltext.h"
#include "tables/boxedit.h"
#include "tables/editedcell.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/subdocexit.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <cstring>

namespace {

class EditedCell : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_tblEditedCell = EDITEDCELL{};
        g_bTblCellTracking = 0;
        g_eng.keyIndex = ENGKEYINDEX{};
        // A table of two columns and two rows without a table packet.
        Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("c0"), B(0xC6), Ch("=1+2"), B(0xC5), Ch("c2"), B(0xC6),
               Ch("c3"), B(0xBF), Ch("zz")});
        FormatTo(4);
        g_fmtTbl.packetIds = {};
    }
    void TearDown() override
    {
        g_tblEditedCell = EDITEDCELL{};
        g_bTblCellTracking = 0;
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        EngKeyIndexFreeLevels();
        TableTextTest::TearDown();
    }
    // The cell records of the document.
    static int CellRecords()
    {
        KEYRANGE r{};
        const WORD awLow[kKeyWords] = {g_eng.doc.bDocNumber, 0, 0, 0};
        const WORD awHigh[kKeyWords] = {g_eng.doc.bDocNumber, 0xFFFF, 0xFFFF, 0xFFFF};
        std::copy(awLow, awLow + kKeyWords, r.awLow);
        std::copy(awHigh, awHigh + kKeyWords, r.awHigh);
        std::copy(awLow, awLow + kKeyWords, r.awCur);
        KEYRESULT res{};
        int n = 0;
        while (EngKeyIndexNext(&r, &res) == kKeyNextFound)
            ++n;
        return n;
    }
    // The value the record of the cell (0, 1) holds (-1 when none).
    static double StoredValue(WORD wTable)
    {
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, 0, 1};
        std::vector<BYTE> rec(kCalcWorkSize);
        if (CalcReadRecord(awKey, rec.data()) == 0)
            return -1;
        double d = -1;
        if (const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubValue); p != nullptr)
            std::memcpy(&d, p + kCalcSubHead, sizeof d);
        return d;
    }
    // Puts another value into the record of the cell (0, 1), which only a new calculation replaces.
    static void PlantValue(WORD wTable, double d)
    {
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, 0, 1};
        BYTE ab[sizeof d];
        std::memcpy(ab, &d, sizeof d);
        CELLSTREAM s{};
        CalcStreamInit(&s, kCsMemoryBytes, ab, sizeof ab);
        ASSERT_EQ(CalcWriteSubEntryAt(awKey, kCalcSubValue, sizeof ab, &s), 0);
    }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(EditedCell, WithTrackingOffAnEditNotesTheCellAndACommandsRecordIsDropped)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    const BYTES before = Text();
    TblEnsureTablePacket();
    EXPECT_EQ(Text(), before) << "no packet was made";
    EXPECT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell) << "ordinary editing notes the cell";
    EXPECT_EQ(g_tblEditedCell.bByTyping, 1);
    EXPECT_EQ(g_tblEditedCell.wRow, 0);
    EXPECT_EQ(g_tblEditedCell.wColumn, 1);
    TblDropEditedCell();
    g_tblEditedCell.bKind = kTblEditedTableCell;
    g_tblEditedCell.hMark = EngMarkHere();
    TblCheckEditedCell();
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    EXPECT_EQ(g_tblEditedCell.hMark, 64);
}

TEST_F(EditedCell, WithTrackingOnTheCellIsCommittedOnceWhenTheInsertionPointLeavesIt)
{
    g_bTblCellTracking = 1;
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EngSeamCallsClear();
    TblEnsureTablePacket();
    ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell);
    EXPECT_EQ(g_tblEditedCell.wRow, 0);
    EXPECT_EQ(g_tblEditedCell.wColumn, 1);
    const WORD wTable = g_tblEditedCell.wTable;
    ASSERT_NE(wTable, 0) << "the table got its packet";
    EXPECT_EQ(getPrefixType(m_pArea, wTable), 102);
    EXPECT_EQ(getPrefixCount(m_pArea, wTable), 1) << "the definition's reference is its only use";
    // Still in the cell: nothing is committed.
    (void)FmtCodeAdvance();
    TblCheckEditedCell();
    EXPECT_EQ(CellRecords(), 0);
    EXPECT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell);
    // In the next row: the cell is committed once and the record cleared.
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    const DWORD dwHere = Cursor();
    const DWORD cbBefore = EngTextLength();
    TblCheckEditedCell();
    EXPECT_EQ(StoredValue(wTable), 3) << "committed and calculated";
    // The cell's text went to the formula engine: its record holds the compiled formula.
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, 0, 1};
    std::vector<BYTE> rec(kCalcWorkSize);
    ASSERT_EQ(CalcReadRecord(awKey, rec.data()), 1);
    const BYTE* pFormula = CalcFindSubEntry(rec.data(), kCalcSubFormula);
    ASSERT_NE(pFormula, nullptr);
    WCHAR16 wz[40] = {};
    const UINT cb = CalcFormulaToText(pFormula + kCalcSubHead, KeyGetWord(pFormula + 1), wz, 40, 0, 1);
    EXPECT_EQ(std::u16string(wz, wz + cb / 2), u"1+2");
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    // The result replaced the cell's four characters "=1+2" before the insertion point, and the
    // cell's code took the formula and its value (items 0x81 and 0x89): the insertion point is
    // back where it was, in the next row's first cell, the text before it grown by the code's
    // items alone.
    const DWORD dwBack = Cursor();
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 0);
    {
        const BYTE hBack = EngMarkHere();
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        TBLCELL written{};
        ASSERT_TRUE(TblReadCellRecord(&written));
        EXPECT_FALSE(written.content.empty());
        EXPECT_TRUE(written.hasValue);
        // The content item is its bytes and 8 more, the value item 11 bytes.
        const DWORD cbItems = DWORD(written.content.size() + 8 + 11);
        EXPECT_EQ(EngTextLength(), cbBefore - 3 + cbItems);
        EXPECT_EQ(dwBack, dwHere - 3 + cbItems) << "the insertion point is back where it was";
        EngMarkReturn(hBack);
    }
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(Cursor(), dwBack);
    PlantValue(wTable, 99);
    TblCheckEditedCell();
    EXPECT_EQ(StoredValue(wTable), 99) << "committed once only";
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(TblReadCellText(100), u"3") << "the cell shows its result";
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(TblReadCellText(100), u"c2") << "the next cell is untouched";
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TblReadCellText(100), u"c0");
}

TEST_F(EditedCell, ARecordWithAnUnsetPartIsDropped)
{
    g_tblEditedCell.bKind = kTblEditedTableCell;
    g_tblEditedCell.wRow = kTblEditedUnset;
    g_tblEditedCell.wColumn = 1;
    g_tblEditedCell.hMark = EngMarkHere();
    EngSeamCallsClear();
    TblRestoreCellSelection();
    EXPECT_EQ(CellRecords(), 0);
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    EXPECT_EQ(g_tblEditedCell.hMark, 64);
}

// The text-change notice records the edited cell only for ordinary editing: not while the table
// layer writes a cell itself, not while a command tracks its own cell, not outside a cell.
TEST_F(EditedCell, TheTextChangeNoticeRecordsOnlyOrdinaryEditsInACell)
{
    struct ROW {
        const char* name;
        WORD wRow, wColumn;   // where the notice comes (0xFFFF: on the definition codes)
        BYTE cHold, bTracking;
        bool fRecorded;
    } rows[] = {
        {"an edit in a cell", 1, 1, 0, 0, true},
        {"the table layer's own rewrite", 1, 1, 1, 0, false},
        {"a command tracking its cell", 1, 1, 0, 1, false},
        {"on the definition codes", kTblNoCell, kTblNoCell, 0, 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.wRow == kTblNoCell) {
            ASSERT_EQ(TblGotoCell(0, 0), 0);
            (void)FmtCodeRetreat();
            ASSERT_EQ(TblCurrentColumn(), kTblNoCell);
        } else {
            ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        }
        g_cTblCellNoteHold = r.cHold;
        g_bTblCellTracking = r.bTracking;
        TblNoteTextChanged();
        g_cTblCellNoteHold = 0;
        g_bTblCellTracking = 0;
        EXPECT_EQ(g_tblEditedCell.bKind != 0, r.fRecorded);
        if (r.fRecorded) {
            EXPECT_EQ(g_tblEditedCell.wRow, r.wRow);
            EXPECT_EQ(g_tblEditedCell.wColumn, r.wColumn);
        }
        TblDropEditedCell();
    }
}

// A noted cell is committed once the insertion point leaves it, with the tracking switch off:
// the table gets its packet then, and the cell's typed formula becomes its formula.
TEST_F(EditedCell, ANotedCellIsCommittedWhenLeft)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    (void)FmtCodeAdvance();
    TblNoteTextChanged();
    ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell);
    TblCheckEditedCell();
    EXPECT_EQ(CellRecords(), 0) << "still in the cell: nothing is committed";
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    TblCheckEditedCell();
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    const WORD wTable = g_fmtTbl.packetIds[0];
    ASSERT_NE(wTable, 0) << "the table got its packet at the commit";
    EXPECT_EQ(StoredValue(wTable), 3);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(TblReadCellText(100), u"3");
}

// Leaving a sub-document from inside a table (SubstructureExit's check, the formatter's leave of a
// box's or a table's text) commits the cell being edited while its document is still current:
// the record is the sub-document's own, and the typed formula would be lost with it.
TEST_F(EditedCell, LeavingASubdocumentCommitsTheEditedCellFirst)
{
    struct ROW {
        const char* pszName;
        int (*pfnLeave)();
    };
    const ROW rows[] = {
        {"SubstructureExit's check", [] { return TblSubstructureExitCheck(); }},
        {"the leave of a box's text", [] { return TblSubDocExit(10); }},
        {"the leave of a table's text", [] { return TblSubDocExit(11); }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        (void)FmtCodeAdvance();
        TblNoteTextChanged();
        ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell);
        // A value only a new calculation replaces (the rows after the first find the record).
        if (g_fmtTbl.packetIds[0] != 0)
            PlantValue(g_fmtTbl.packetIds[0], 7);
        EXPECT_EQ(r.pfnLeave(), 0) << "the leave goes on";
        EXPECT_EQ(g_tblEditedCell.bKind, 0);
        const WORD wTable = g_fmtTbl.packetIds[0];
        ASSERT_NE(wTable, 0);
        EXPECT_EQ(StoredValue(wTable), 3) << "the formula typed in the cell was committed";
    }
}

// A box placed at a page point moves the insertion point: the sync around the placement commits
// the edited cell once the insertion point stands in another cell, and not while it is still in it.
TEST_F(EditedCell, ABoxPlacementThatLeavesTheCellCommitsIt)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    (void)FmtCodeAdvance();
    TblNoteTextChanged();
    ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell);
    TblSyncBoxEdit();
    EXPECT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell) << "still in the cell: nothing committed";
    EXPECT_EQ(CellRecords(), 0);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    TblSyncBoxEdit();
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    const WORD wTable = g_fmtTbl.packetIds[0];
    ASSERT_NE(wTable, 0);
    EXPECT_EQ(StoredValue(wTable), 3);
}

// Two tables without packets are told apart by where they begin: the same row and column of
// another such table is another cell, and the noted one is committed.
TEST_F(EditedCell, TheSameCellOfAnotherTableWithoutAPacketIsAnotherCell)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TblNoteTextChanged();
    ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell);
    ASSERT_EQ(g_tblEditedCell.wTable, 0);
    TblCheckEditedCell();
    ASSERT_EQ(g_tblEditedCell.bKind, kTblEditedTableCell) << "the same table: nothing committed";
    const LONG lHere = g_fmt.lTablePos;
    g_fmt.lTablePos = lHere + 100;   // as the same cell of a table further on stands
    TblCheckEditedCell();
    g_fmt.lTablePos = lHere;
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    EXPECT_NE(g_fmtTbl.packetIds[0], 0) << "the commit gave the table its packet";
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(TblReadCellText(100), u"3") << "the noted cell was committed";
}

}  // namespace
