// tblkinds_test.cpp: the table change kind of each table format command (bits 8 to 11 of its first
// flag word), by which a run of one kind is written back once; and the commands built here run
// their own handlers.
#include "core/cmdtables.h"
#include "tables/tblcreate.h"

#include <gtest/gtest.h>

namespace {

TEST(TableKinds, EachTableFormatCommandCarriesItsKind)
{
    struct ROW {
        WORD wNumber;
        DWORD dwKind;
    } rows[] = {
        {0x0299, 0x100},   // TableDefaultLine
        {0x029B, 0x100},   // TablePosition
        {0x03EB, 0x100},   // WebTableProperties
        {0x0430, 0x100},   // TableSquareSkewedRow
        {0x02B3, 0x200},   // TableCellAttributeOff
        {0x02CF, 0x200},   // TableCellUseColumnNumberType
        {0x02BE, 0x300},   // TableColumnWidth
        {0x02D8, 0x300},   // TableColumnNumberSelCurrency
        {0x0292, 0x400},   // TableHeader
        {0x03BE, 0x400},   // TableRowCanSpanPages
        {0x02FF, 0x500},   // FloatingCellNumberFormat
        {0x0307, 0x500},   // FloatingCellNumSelectCurrency
        {0x0298, 0x600},   // TableCellFillStyle
        {0x03B8, 0x600},   // TableCellDiagonalLine
        {0x02D9, 0x700},   // TableNumberFormat
        {0x02EB, 0x700},   // TableMarginRight
        {0x0290, 0},       // TableCreate: no change kind
        {0x02E2, 0},       // TableFormat: writes the pending change
        {0x02F1, 0},       // TableNameAdd
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wNumber);
        const CMDENTRY* p = TokProductEntry(r.wNumber);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->dwFlagsA & kCmdATableGroup, r.dwKind);
    }
}

TEST(TableKinds, TheCreateCommandRunsTheTableCreation)
{
    const CMDENTRY* p = TokProductEntry(0x0290);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pfnHandler, &TableCreate);
}

}  // namespace
