// resetdefaults_test.cpp: which rows of a reset table run for a mask and in what order, and the
// marker table's reset.
#include "engine/enginetest.h"

#include "engine/resetdefaults.h"
#include "support/seamcalls.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string g_ran;
void RunA() { g_ran += 'A'; }
void RunB() { g_ran += 'B'; }
void RunC() { g_ran += 'C'; }
void RunD() { g_ran += 'D'; }

using ResetDefaults = EngineTest;

TEST_F(ResetDefaults, RunsEveryRowSharingABitInTableOrder)
{
    const ENGRESETDEF table[] = {
        {0x0001, RunA}, {0x0801, RunB}, {0x0400, RunC}, {0x0001, RunD}, {kEngResetEnd, nullptr},
        {0x0001, RunA},   // past the end: never reached
    };
    struct ROW {
        const char* name;
        WORD wMask;
        const char* pszRan;
    } rows[] = {
        {"no bits", 0x0000, ""},
        {"bit 0x0001", 0x0001, "ABD"},
        {"bit 0x0800 only", 0x0800, "B"},
        {"two bits of different rows", 0x0C00, "BC"},
        {"a bit no row has", 0x0002, ""},
        {"every bit", 0xFFFF, "ABCD"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_ran.clear();
        EngResetDefaultsFrom(table, row.wMask);
        EXPECT_EQ(g_ran, row.pszRan);
    }
}

TEST_F(ResetDefaults, MarkerRowEmptiesTheTableWithAFreeChainOneToSixtyThree)
{
    ENGMARKTABLE& t = g_eng.pfx.marks;
    t.bUsedHead = 7;
    t.bFreeHead = 0;
    t.cInUse = 63;
    t.bMode = kEngMarkModeFrozen;
    t.aMarks[7] = ENGMARK{kEngMarkInUse | kEngMarkSuspended, 4, 100};
    t.abLink[7] = 9;
    const ENGMARKTABLE before = t;

    EngResetDefaults(0x0400);   // not the markers' bit: nothing changes
    EXPECT_EQ(std::memcmp(&before, &t, sizeof t), 0);

    EngResetDefaults(0x0801);
    EXPECT_EQ(t.cInUse, 0);
    EXPECT_EQ(t.bUsedHead, 0);
    EXPECT_EQ(t.bMode, 0);
    EXPECT_EQ(t.aMarks[7].bFlags, 0);
    // Walk the free chain from its head: 63 distinct handles, then the end.
    std::string seen(kEngMarkSlots, '.');
    BYTE h = t.bFreeHead;
    int n = 0;
    for (; h != kEngMarkChainEnd && n < 64; h = t.abLink[h], ++n) {
        ASSERT_TRUE(h >= 1 && h <= 63) << int(h);
        EXPECT_EQ(seen[h], '.') << "handle " << int(h) << " twice";
        seen[h] = 'x';
    }
    EXPECT_EQ(n, 63);
    // The next marker taken is handle 1, as in a new document.
    EXPECT_EQ(t.bFreeHead, 1);
}

TEST_F(ResetDefaults, EngineTableKeepsItsEightRowsInOrder)
{
    std::vector<WORD> masks;
    for (const ENGRESETDEF* p = EngResetTable(); p->wMask != kEngResetEnd; ++p)
        masks.push_back(p->wMask);
    EXPECT_EQ(masks, (std::vector<WORD>{0x0001, 0x0801, 0x0A01, 0x0801, 0x0001, 0x0401, 0x0E01, 0x0C01}));
}

}  // namespace
