// clipscan_test.cpp: the packet scan of a copied range: the ids of every list it follows are
// counted and their packets copied, id 0 passed; hidden regions, the range's ends, table codes
// without the table bit and a fixed code of unknown size; the code test.
#include "edittest.h"

#include "commands/clipscan.h"
#include "platform/maker/wds/wds.h"

namespace {

// Each test gets a fresh, empty clip area beside the document's packets, so an id found in m_pClip
// can only have come from a scan in that test.
class ClipScan : public ClipTest {
protected:
    void SetUp() override
    {
        ClipTest::SetUp();
        // All ids the tests list, apart from 0, get a packet first, so one absent from the clip
        // was passed by the scan.
        for (DWORD id : {5u, 6u, 7u, 8u})
            Packet(id);
        m_pClip = newPrefixArea();
        g_eng.doc.bTableState = 0;
    }
    void TearDown() override
    {
        freePrefixArea(m_pClip);
        // The table state is global and one test leaves 0x10 set, so it is cleared here too.
        g_eng.doc.bTableState = 0;
        ClipTest::TearDown();
    }
    // Relies on getPrefixType answering 0 for an id the area does not hold.
    bool InClip(DWORD id) const { return getPrefixType(m_pClip, id) != 0; }
    PFXAREA* m_pClip = nullptr;
};

TEST_F(ClipScan, EveryListedIdIsCountedAndItsPacketCopied)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), VI(0x0CD4, {5, 0, 6}), Ch("b"), VI(0x0CD4, {7}), Ch("c")};
    Make(parts, 0);
    EXPECT_EQ(EdtScanRangePackets(m_pClip, 0, At(parts, 3)), 3u) << "the zero id counts, no packet";
    EXPECT_TRUE(InClip(5));
    EXPECT_TRUE(InClip(6));
    EXPECT_FALSE(InClip(7)) << "past the range's end";
    // The clip keeps what the first scan copied, but the count is for this range alone: its one
    // list holds just 7.
    EXPECT_EQ(EdtScanRangePackets(m_pClip, At(parts, 2), At(parts, 5)), 1u);
    EXPECT_TRUE(InClip(7));
}

TEST_F(ClipScan, HiddenRegionsAndTableCodesWithoutTheBitArePassed)
{
    const BYTES open{0xF1, 0, 9, 0, 0xF1}, close{0xF1, 1, 9, 0, 0xF1};
    const std::initializer_list<BYTES> parts = {VI(0x0CD4, {5}), open, VI(0x0CD4, {6}), close,
                                                VI(0x2AD4, {7}), VI(0x0CD4, {8})};
    Make(parts, 0);
    const DWORD dwEnd = At(parts, 6);
    EXPECT_EQ(EdtScanRangePackets(m_pClip, 0, dwEnd), 2u);
    EXPECT_TRUE(InClip(5));
    EXPECT_FALSE(InClip(6)) << "text kept for undo";
    EXPECT_FALSE(InClip(7)) << "the definition's list waits for the table clip";
    EXPECT_TRUE(InClip(8));
    g_eng.doc.bTableState = 0x10;
    // The count is of ids listed, not of packets newly added: 5 and 8 are already in the clip, yet
    // 5, 7 and 8 give 3.
    EXPECT_EQ(EdtScanRangePackets(m_pClip, 0, dwEnd), 3u);
    EXPECT_TRUE(InClip(7));
}

TEST_F(ClipScan, TheEndOfTheTextEndsTheScan)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), VI(0x0CD4, {5, 6})};
    Make(parts, 0);
    EXPECT_EQ(EdtScanRangePackets(m_pClip, 0, 1000), 2u);
    EXPECT_TRUE(InClip(6));
}

TEST_F(ClipScan, TheCodeTest)
{
    // The word alone does not decide: 0x0CD4 is refused with kind 1 or 2 and accepted with 7.
    // 0x2AD4 is accepted while the table bit is clear, so the scan's passing of it does not show
    // in this answer.
    struct ROW {
        WORD w;
        BYTE bKind;
        int want;
    } rows[] = {
        {0x02D1, 0, 1}, {0x02D1, 3, 1}, {0x0CD4, 1, 0}, {0x0CD4, 2, 0}, {0x0CD4, 7, 1},
        {0x00D1, 0, 0}, {0x63D4, 0, 0}, {0x05D6, 0, 0}, {0x40D8, 0, 0}, {0x01D9, 0, 0},
        {0x2AD4, 0, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.w);
        EXPECT_EQ(EdtScanCodeIsPlain(r.w, r.bKind), r.want);
    }
}

}  // namespace
