// relayout_test.cpp: the page laid out again after its definition changed, and the break classes
// adjusted to the columns in force.
#include "linetest.h"

#include "engine/breaks.h"
#include "engine/pagefill.h"
#include "format/breaks/pagestate.h"
#include "format/handlers/columndef.h"
#include "format/state/relayout.h"

#include <gtest/gtest.h>

namespace {

using Relayout = LineTest;

TEST_F(Relayout, BreakClassesFollowTheColumnsInForce)
{
    struct ROW {
        const char* name;
        BYTE bCode, bSubgroup;
        WORD wColumn;
        BYTE bType;
    };
    const ROW rows[] = {
        {"hard page, no columns", 0xC7, 0, 0, 0},
        {"hard page, newspaper columns", 0xC7, 0, 1, kFmtColNewspaper},
        {"column break, balanced columns", 0xB6, 0, 1, kFmtColNewspaperBalanced},
        {"column break, no columns", 0xB6, 0, 0, 0},
        {"group 0xD0 subgroup 9", 0xD0, 9, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.iColumn = r.wColumn;
        g_fmtPg.colType = r.bType;
        // A one-byte break code counts down from 0xD0, so 0xC7 gives index 9 and 0xB6 gives 26;
        // group 0xD0 uses its subgroup directly, so subgroup 9 shares the hard page's entry.
        const UINT iIndex = r.bCode == 0xD0 ? r.bSubgroup : 0xD0u - r.bCode;
        BYTE want = EngBreakFlags(iIndex);
        // With no column in force both low bits go; balanced columns lose only 0x01, and newspaper
        // columns keep the table's flags.
        if (r.wColumn == 0)
            want &= BYTE(~0x03);
        else if (r.bType == kFmtColNewspaperBalanced)
            want &= BYTE(~0x01);
        // Inside columns, a break with bit 0x08 must also carry 0x02, whatever the table entry
        // says.
        if (r.wColumn != 0 && (want & 0x08) != 0)
            want |= 0x02;
        BYTE b = 0xEE;
        ASSERT_EQ(FmtBreakClass(r.bCode, r.bSubgroup, &b), 0);
        EXPECT_EQ(b, want);
    }
    // Preset to nonzero so that the 0 expected next can only come from the refused call writing
    // it.
    BYTE b = 0xEE;
    EXPECT_EQ(FmtBreakClass(0xD0, 35, &b), 1);
    EXPECT_EQ(b, 0) << "beyond 34 the class is 0";
    EXPECT_EQ(FmtBreakClass(0x41, 0, &b), 1);
}

TEST_F(Relayout, AChangedDefinitionIsSwappedInOnceAndAnEqualOneIsLeft)
{
    DSPPAGE* pPage = Page();
    EngPageRecordFill(pPage, nullptr, 0);
    // Set after the fill, these two must neither count as a changed definition nor be lost in a
    // swap.
    pPage->firstLine = 3;
    pPage->lineCount = 40;
    g_eng.doc.bFmtFlags = kEngFmtReformat;
    // Both bits lie inside the 0x0038 mask: the call uses up the request even when it answers 1.
    g_fmt.fmtMode = 0x0018;
    EXPECT_EQ(FmtRelayoutPage(), 1) << "the page is as its definition gives it";
    EXPECT_EQ(g_fmt.fmtMode & 0x0038, 0);
    g_fmt.fmtMode = 0x0020;
    EXPECT_EQ(FmtRelayoutPage(), 2) << "fmtMode 0x20 lays the page out again all the same";

    g_fmt.settings.wMarginTop = 2400;
    g_fmt.fmtMode = kFmtModePageA;
    EXPECT_EQ(FmtRelayoutPage(), 2);
    EXPECT_EQ(pPage->bodyOffset, 2400);
    EXPECT_EQ(pPage->lineCount, 40u) << "what formatting added stays";
    EXPECT_EQ(pPage->firstLine, 3u);
    EXPECT_EQ(g_fmt.fmtMode & 0x0038, 0);

    // Beyond the reformat range with nothing asking, nothing is done.
    g_fmt.settings.wMarginTop = 1800;
    // The margin now differs from the page's 2400, so an unchanged bodyOffset shows that the call
    // left before comparing or swapping.
    g_eng.doc.bFmtFlags = 0;
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = 0;
    Make({Ch("ab")}, 2);
    LaidOutBefore();
    EXPECT_EQ(FmtRelayoutPage(), 1);
    EXPECT_EQ(Page()->bodyOffset, 2400);
    // While a re-layout runs another is not started.
    g_fmtPg.relayoutRunning = 1;
    // The request is dropped, not kept for later: its bit is cleared although the call answers 1.
    g_fmt.fmtMode = kFmtModePageB;
    EXPECT_EQ(FmtRelayoutPage(), 1);
    EXPECT_EQ(g_fmt.fmtMode & 0x0038, 0);
}

}  // namespace
