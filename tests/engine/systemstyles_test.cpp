// systemstyles_test.cpp: the built-in tables of system styles and the alternative defaults.
#include "engine/enginetest.h"

#include "engine/engstate.h"
#include "engine/systemstyles.h"

namespace {

// Checks the built-in descriptors that PfxSystemStyleDescriptor finds by number. The tests compare
// kind, flags and codes with expected rows, first from the main table and then with
// g_eng.fAltDefaults set, where an alternative entry wins if there is one. TearDown clears that
// global, since the lookup depends on it.
class SystemStyles : public EngineTest {
protected:
    void TearDown() override
    {
        g_eng.fAltDefaults = 0;
        EngineTest::TearDown();
    }
};

TEST_F(SystemStyles, MainTableHoldsEveryNumberWithItsKindAndFlags)
{
    int cRecords = 0;
    for (UINT n = 0; n < 256; ++n) {
        const PFXSYSSTYLE* p = PfxSystemStyleDescriptor(n);
        // 16 to 126 are 111 numbers, and 236 and 237 make the 113 counted below; the rest must
        // give null.
        const bool bListed = (n >= 16 && n <= 126) || n == 236 || n == 237;
        ASSERT_EQ(p != nullptr, bListed) << n;
        if (p == nullptr)
            continue;
        ++cRecords;
        EXPECT_EQ(p->bNumber, n);
        // Both sides must agree: kind 255 has no codes, and the other kinds must have some.
        EXPECT_EQ(p->dwCodes == kPfxNoCodes, p->bKind == 255) << n << ": only styles have codes";
    }
    EXPECT_EQ(cRecords, 113);
    struct ROW { UINT number; BYTE kind; BYTE flags; };
    const ROW rows[] = {
        {16, 1, 0x13}, {22, 1, 0x13}, {23, 2, 0x03}, {76, 2, 0x03}, {77, 2, 0x03}, {24, 3, 0x1F},
        {60, 3, 0x1F}, {112, 3, 0x1F}, {126, 3, 0x1F}, {33, 1, 0x12}, {40, 1, 0x33}, {45, 255, 0x23},
        {47, 255, 0x43}, {50, 255, 0x43}, {48, 255, 0x63}, {49, 255, 0x03}, {51, 255, 0x27},
        {68, 3, 0x47}, {71, 3, 0x5F}, {113, 3, 0x5F}, {80, 255, 0x83}, {81, 255, 0xC3},
        {98, 255, 0x69}, {107, 255, 0x69}, {110, 255, 0x29}, {236, 255, 0x29}, {117, 255, 0xA3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.number);
        const PFXSYSSTYLE* p = PfxSystemStyleDescriptor(r.number);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->bKind, r.kind);
        EXPECT_EQ(p->bFlags, r.flags);
        EXPECT_EQ(p->dwCodes & kPfxAltCodes, 0u);
    }
}

TEST_F(SystemStyles, AlternativeDefaultsComeFirst)
{
    g_eng.fAltDefaults = 1;
    struct ROW { UINT number; bool alt; BYTE flags; };
    const ROW rows[] = {
        {52, true, 0x1F}, {17, true, 0x13}, {111, true, 0x1F}, {68, true, 0x07}, {73, true, 0x07},
        {51, true, 0x23}, {60, false, 0x1F}, {74, false, 0x5F}, {16, false, 0x13},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.number);
        const PFXSYSSTYLE* p = PfxSystemStyleDescriptor(r.number);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->bFlags, r.flags);
        // Kind 255 has no codes that could carry the bit. For 51 the flags tell the tables apart:
        // 0x23 here and 0x27 in the main one.
        if (p->bKind != 255) {
            EXPECT_EQ((p->dwCodes & kPfxAltCodes) != 0, r.alt);
        }
    }
    // 127 is in neither table, so the lookup must still end in null.
    EXPECT_EQ(PfxSystemStyleDescriptor(127), nullptr);
}

}   // namespace
