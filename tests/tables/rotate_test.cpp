// rotate_test.cpp: turning the contents of the selected cells: the cells handed to the cell box
// and those left (empty, unturned asked for none, locked while locks are on, skewed), the two
// notices, and the command reached through the dispatcher.
#include "tabletest.h"

#include "../support/seamcalls.h"
#include "boxes/cellboxseams.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/notices.h"
#include "tables/fmtcmds.h"
#include "tables/rotate.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblskew.h"
#include "tables/tblpos.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

BYTES CtCat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

class CellRotation : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_boxCellBoxSeams = BOXCELLBOXSEAMS{};
        EngDropNoticesTo(0);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        g_boxCellBoxSeams = BOXCELLBOXSEAMS{};
        EngDropNoticesTo(0);
        TableTextTest::TearDown();
    }
    // "ab", a hard return, a 2 x 2 table of the texts (row by row, "" an empty cell), then "z";
    // the cells whose bit (1 << (2 * row + column)) is in uLocked are locked (format item 0x84,
    // flag 0x80, in the long row or cell start). The insertion point in cell (0, 0).
    void Table(const char* a, const char* b, const char* c, const char* d, UINT uLocked = 0)
    {
        const char* texts[] = {a, b, c, d};
        BYTES all = CtCat({Ch("ab"), B(0xCC), Head(2)});
        for (UINT i = 0; i < 4; ++i) {
            const bool fRow = i % 2 == 0;
            if ((uLocked & (1u << i)) != 0)
                all = CtCat({all, V(0xD0, fRow ? 0x0B : 0x0A, 0, {0, 0, 0x84, kTblCellLocked, 0, 0, 0, 0, 0, 0, 0x84})});
            else
                all = CtCat({all, B(fRow ? 0xC5 : 0xC6)});
            all = CtCat({all, Ch(texts[i])});
        }
        Begin({all, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // Selects cells (0, 0) to (1, 1), the insertion point in (1, 1).
    static void SelectAll()
    {
        ASSERT_EQ(TblGotoCell(1, 1), 0);
        g_fmt.iAnchorRow = g_fmt.iAnchorColumn = 0;
        g_eng.doc.wSelection = 0x0100;
    }
    // The cells handed to the cell box, as (angle, angle now) values.
    static std::vector<LONG> Handed()
    {
        std::vector<LONG> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::strcmp(c.pszName, "BoxRotateCellContents") == 0)
                v.push_back(c.lValue);
        return v;
    }
    // The notices queued, oldest first.
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) == 1)
            v.push_back(w);
        return v;
    }
    // The command's handler, so that its notices stay queued for the test to read.
    static int Rotate(LONG lAngle)
    {
        CQMToken tok(kCmdTableCellRotateContents);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, lAngle);
        return TableCellRotateContents(&tok);
    }
};

TEST_F(CellRotation, EmptyCellsAreLeftAndNothingTurnedIsNoticed)
{
    Table("", "", "", "");
    SelectAll();
    EXPECT_EQ(Rotate(1), 0);
    EXPECT_TRUE(Handed().empty()) << "no empty cell goes to a box";
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeNothingRotated});
}

TEST_F(CellRotation, CellsWithTextAreHandedToTheirBoxAndTheNoticeFollowsOnlyWhenNoneTurned)
{
    const struct {
        const char* name;
        LONG lAngle;
        BOOL fBoxTurns;
        std::vector<LONG> handed;
        std::vector<WORD> notices;
    } rows[] = {
        {"turned by 90", 1, TRUE, {1, 1}, {}},
        {"the box turns nothing", 3, FALSE, {3, 3}, {kTblNoticeNothingRotated}},
        {"unturned cells asked for none", 0, TRUE, {}, {kTblNoticeNothingRotated}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table("a", "", "", "d");
        SelectAll();
        g_boxCellBoxSeams.fRotated = r.fBoxTurns;
        EngSeamCallsClear();
        EXPECT_EQ(Rotate(r.lAngle), 0);
        EXPECT_EQ(Handed(), r.handed);
        EXPECT_EQ(Notices(), r.notices);
        EXPECT_EQ(TblCurrentRow(), 1) << "the insertion point comes back";
        EXPECT_EQ(TblCurrentColumn(), 1);
        g_eng.doc.wSelection = 0;
    }
}

TEST_F(CellRotation, LockedCellsAreLeftWithOneNoticeWhileLocksAreOn)
{
    Table("a", "b", "c", "d", 0x1 | 0x4);   // (0, 0) and (1, 0)
    SelectAll();
    g_boxCellBoxSeams.fRotated = TRUE;
    EXPECT_EQ(Rotate(2), 0);
    EXPECT_EQ(Handed().size(), 2u) << "the two unlocked cells";
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeLockedNotRotated}) << "once for both locked cells";

    // With the table's locks disabled the locked cells turn too.
    g_fmtTbl.tableFlags |= kTblOptLocksOff;
    EngSeamCallsClear();
    EXPECT_EQ(Rotate(2), 0);
    EXPECT_EQ(Handed().size(), 4u);
    EXPECT_TRUE(Notices().empty());
    g_fmtTbl.tableFlags &= BYTE(~kTblOptLocksOff);
}

// The cells of a skewed first row or of the skewed column stay as they are.
TEST_F(CellRotation, SkewedCellsAreLeft)
{
    const struct {
        const char* name;
        SHORT nRow, nColumn;
        BYTE bFlags;
        size_t cHanded;
    } rows[] = {
        {"a skewed first row", 30, 0, 0, 2},
        {"a skewed first column", 0, -30, 0, 2},
        {"a skewed last column with a skewed row", 30, -30, kTblSkewLastColumn, 1},
        {"no skew", 0, 0, 0, 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table("a", "b", "c", "d");
        SelectAll();
        g_tblLayout.skewAngles = {WORD(r.nRow), WORD(r.nColumn)};
        g_tblLayout.skewFlags = r.bFlags;
        g_boxCellBoxSeams.fRotated = TRUE;
        EngSeamCallsClear();
        EXPECT_EQ(Rotate(1), 0);
        EXPECT_EQ(Handed().size(), r.cHanded);
        g_tblLayout.skewAngles = {0, 0};
        g_tblLayout.skewFlags = 0;
        g_eng.doc.wSelection = 0;
        (void)Notices();
    }
}

TEST_F(CellRotation, WithoutASelectionOnlyTheCurrentCellTurnsThroughTheDispatcher)
{
    Table("a", "b", "c", "d");
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    g_boxCellBoxSeams.fRotated = TRUE;
    EXPECT_EQ(TokSendIntegers(kCmdTableCellRotateContents, {1}), 0);
    EXPECT_EQ(Handed(), std::vector<LONG>{1});
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 0);
}

}  // namespace
