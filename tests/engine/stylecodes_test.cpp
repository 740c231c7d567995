// stylecodes_test.cpp: whether a style changed since a code recorded its checksum.
#include "engine/enginetest.h"

#include "codes/styseams.h"
#include "engine/pfxcontext.h"
#include "engine/seamlog.h"
#include "engine/stylecodes.h"
#include "platform/maker/wds/wds.h"

namespace {

class StyleCodes : public EngineTest {
protected:
    PFXAREA* m_pArea = nullptr;
    void SetUp() override
    {
        EngineTest::SetUp();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        // Style 7: kind 2, flags 0x41, checksum 0x1234.
        BYTE style[34] = {};
        style[26] = 2;
        style[27] = 0x41;
        style[28] = 0x34;
        style[29] = 0x12;
        ASSERT_EQ(forceNewPrefix(m_pArea, 7, '0', 0, 0), 7u);
        ASSERT_EQ(writePrefixData(m_pArea, 7, 0, style, sizeof style), LONG(sizeof style));
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        g_bStySeamStyleKind = 0;
        EngineTest::TearDown();
    }
};

TEST_F(StyleCodes, ChangedAnswersByTheCachedChecksum)
{
    struct ROW {
        const char* name;
        WORD wId;
        WORD wRecorded;
        BYTE fHeld;
        int want;
        WORD wAfter;
        WORD wFlags;
        BYTE bKind;
    } rows[] = {
        {"equal", 7, 0x1234, 0, 0, 0x1234, 0x41, 2},
        {"differs: the new checksum is stored", 7, 0x1111, 0, 1, 0x1234, 0x41, 2},
        {"held from expansion", 7, 0x1111, 1, 0, 0x1111, 0xFFFF, 0xFF},
        {"no cache entry: the styles subsystem's kind", 9, 0x1111, 0, 2, 0x1111, 0, 5},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.fStyleExpandHeld = row.fHeld;
        g_bStySeamStyleKind = 5;
        WORD wChecksum = row.wRecorded;
        WORD wFlags = 0xFFFF;
        BYTE bKind = 0xFF;
        EXPECT_EQ(EngStyleCodeChanged(row.wId, &wChecksum, &wFlags, &bKind), row.want);
        EXPECT_EQ(wChecksum, row.wAfter);
        EXPECT_EQ(wFlags, row.wFlags);
        EXPECT_EQ(bKind, row.bKind);
    }
    g_eng.fStyleExpandHeld = 0;
}

}  // namespace
