// tablelines_test.cpp: a table's cell lines and a table style through the command dispatcher: the
// lines staged by their commands reach the cell's code when a command of another kind follows,
// and a predefined style is made, saved and deleted by the style commands.
#include "e2etest.h"

#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "format/handlers/codeattrs.h"
#include "reference/namedsearch.h"
#include "tables/tblnav.h"
#include "tables/tblstyles.h"

#include <vector>

namespace {

using TableLinesEndToEnd = EndToEnd;

std::vector<WORD> CellIds(WORD wRow, WORD wColumn, BYTE* pbLineFlags)
{
    EXPECT_EQ(TblGotoCell(wRow, wColumn), 0);
    FMTCODEATTRS a{};
    EXPECT_TRUE(FmtReadCodeAttrs(&a));
    const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x8B);
    *pbLineFlags = p != nullptr ? p->bytes[1] : 0;
    return a.ids;
}

TEST_F(TableLinesEndToEnd, StagedLinesReachTheCellWhenAnotherKindOfCommandFollows)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_EQ(Command("TableCellLine", {5, 3}), 0);
    ASSERT_EQ(Command("TableCellDiagonalLine", {3}), 0);
    BYTE bFlags = 0;
    EXPECT_TRUE(CellIds(0, 0, &bFlags).empty()) << "staged only";
    ASSERT_EQ(Command("TableFormat"), 0);
    const WORD wLine = WORD(EngLineStyleFind(-3, nullptr));
    ASSERT_NE(wLine, 0);
    EXPECT_EQ(CellIds(0, 0, &bFlags), (std::vector<WORD>{wLine, wLine, wLine, wLine}));
    EXPECT_EQ(bFlags, 0xC0) << "both diagonals";
    EXPECT_TRUE(CellIds(0, 1, &bFlags).empty()) << "the other cells keep their own";
    EXPECT_EQ(bFlags, 0);
}

TEST_F(TableLinesEndToEnd, APredefinedStyleIsMadeSavedAndDeleted)
{
    ASSERT_EQ(Typed("Text.|"), 0);
    ASSERT_EQ(RefFindNamedPacket(PfxBoundArea(), -5, nullptr, kTblStylePacketType), 0);
    ASSERT_EQ(Command("TableStyleEdit", {5}), 0);
    const WORD w = RefFindNamedPacket(PfxBoundArea(), -5, nullptr, kTblStylePacketType);
    EXPECT_NE(w, 0);
    EXPECT_NE(g_tblStyleEdits.pCurrent, nullptr);
    ASSERT_EQ(Command("TableStyleEnd", {1}), 0);
    EXPECT_EQ(g_tblStyleEdits.pCurrent, nullptr);
    (void)Command("TableStyleEdit", {44});
    EXPECT_EQ(g_tblStyleEdits.pCurrent, nullptr) << "past the last predefined style: no edit";
    EXPECT_EQ(RefFindNamedPacket(PfxBoundArea(), -44, nullptr, kTblStylePacketType), 0);
    ASSERT_EQ(Command("TableStyleDelete", {5}), 0);
    EXPECT_EQ(RefFindNamedPacket(PfxBoundArea(), -5, nullptr, kTblStylePacketType), 0);
}

}  // namespace
