// pfxtext_test.cpp: runs of text cut or copied into text packets and put back, and small packets
// read whole.
#include "engine/steptest.h"

#include "engine/pfxcontext.h"
#include "engine/pfxtext.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

namespace {

class PfxText : public StepTest {
protected:
    PFXAREA* m_pArea = nullptr;
    DWORD m_idA = 0;   // a packet that a code in the run lists
    void SetUp() override
    {
        StepTest::SetUp();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
        m_idA = newPrefix(m_pArea, 'T', 0, 4);
        ASSERT_NE(m_idA, 0u);
    }
    void TearDown() override
    {
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        StepTest::TearDown();
    }
    // "ab", a state code listing packet A, "cd": the run of 2 + code + 2 bytes.
    BYTES Run() const
    {
        VARCODEDEF def{0xD4, 0x1A, kVarFlagHasIds};
        const WORD ids[1] = {WORD(m_idA)};
        def.pIds = ids;
        def.nIds = 1;
        return Txt({Ch("ab"), EngVarCodeMake(def), Ch("cd")});
    }
    BYTES Packet(DWORD dwId) const
    {
        const LONG l = getPrefixSize(m_pArea, dwId);
        BYTES b(l > 0 ? size_t(l) : 0);
        if (l > 0) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, b.data(), l), l);
        }
        return b;
    }
    static BYTES Header(DWORD cb)
    {
        return BYTES{1, 0, 10, 0, 0, 0, BYTE(cb), BYTE(cb >> 8), BYTE(cb >> 16), BYTE(cb >> 24)};
    }
};

TEST_F(PfxText, CutMovesTheRunIntoATextPacket)
{
    const BYTES run = Run();
    Make({Ch("X"), run, Ch("Y")}, 1);
    DWORD dwId = 0;
    ASSERT_EQ(PfxCutTextToPacket(DWORD(run.size()), &dwId), 0);
    EXPECT_EQ(TextOf(m_pText), Ch("XY"));
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(getPrefixType(m_pArea, dwId), 8);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), 6);
    EXPECT_EQ(Packet(dwId), Txt({Header(DWORD(run.size())), run}));
    EXPECT_EQ(getPrefixCount(m_pArea, m_idA), 1) << "the cut moves the code's use along with it";

    // Restoring puts the run back, and the code in the text holds a use of its own again.
    ASSERT_EQ(PfxRestoreTextFromPacket(dwId), 0);
    EXPECT_EQ(TextOf(m_pText), Txt({Ch("X"), run, Ch("Y")}));
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(getPrefixCount(m_pArea, m_idA), 2);
}

TEST_F(PfxText, ACutThatCannotBeWrittenLeavesTheTextAsItStood)
{
    const BYTES run = Run();
    Make({Ch("X"), run, Ch("Y")}, 1);
    const LONG cBefore = getPrefixCount(m_pArea, 0);
    PlatHeapFailAt(nullptr, 1);   // the packet cannot be made
    DWORD dwId = 99;
    EXPECT_EQ(PfxCutTextToPacket(DWORD(run.size()), &dwId), 1);
    PlatHeapFailReset();
    EXPECT_EQ(dwId, 0u);
    EXPECT_EQ(TextOf(m_pText), Txt({Ch("X"), run, Ch("Y")}));
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(getPrefixCount(m_pArea, 0), cBefore) << "no packet is left";

    // A run longer than the text: the write falls short, the packet goes, the text stays.
    EXPECT_EQ(PfxCutTextToPacket(DWORD(run.size() + 50), &dwId), 1);
    EXPECT_EQ(TextOf(m_pText), Txt({Ch("X"), run, Ch("Y")}));
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(getPrefixCount(m_pArea, 0), cBefore);
}

TEST_F(PfxText, CopyKeepsTheRunAndGivesItsCodesAUse)
{
    const BYTES run = Run();
    Make({Ch("X"), run, Ch("Y")}, 1 + 1);
    const BYTE hEnd = EngMarkSave();
    EngTextMoveBackLong(LONG(run.size()));
    DWORD dwId = 0;
    ASSERT_EQ(PfxCopyTextToPacket(DWORD(run.size()), hEnd, &dwId), 0);
    EXPECT_EQ(TextOf(m_pText), Txt({Ch("X"), run, Ch("Y")}));
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(Packet(dwId), Txt({Header(DWORD(run.size())), run}));
    EXPECT_EQ(getPrefixCount(m_pArea, m_idA), 2);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
}

TEST_F(PfxText, SmallPacketsOnlyWithinTheirBound)
{
    PfxBindCacheReaders(m_pArea);
    const DWORD big = newPrefix(m_pArea, 'T', 0, 65536);
    const DWORD edge = newPrefix(m_pArea, 'T', 0, 65535);
    const DWORD empty = newPrefix(m_pArea, 'T', 0, 0);
    LONG l = -1;
    BYTE* p = PfxReadSmallPacket(edge, &l);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(l, 65535);
    EngHeapFree(p);
    EXPECT_EQ(PfxReadSmallPacket(big, &l), nullptr);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(PfxReadSmallPacket(empty, &l), nullptr);
    EXPECT_EQ(PfxReadSmallPacket(0, &l), nullptr);
    EXPECT_EQ(PfxReadSmallPacket(999, &l), nullptr);
    PfxBindCacheReaders(nullptr);
    EXPECT_EQ(PfxReadSmallPacket(edge, &l), nullptr) << "no area bound";
}

}  // namespace
