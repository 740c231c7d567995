// stylepackets_test.cpp: style packets written from a record and the text in the work buffer,
// read back field by field, with their checksum, the rewrite of a packet and the damaged record.
#include "engine/pfxbuild.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/stylepackets.h"

#include <cstring>

namespace {

using namespace pfxbuild;

// Section text reaches the writer through g_eng.pWorkBuffer, not through the record, so the buffer
// must exist before Record is called. The change bits start at zero so that a test sees just what
// its own writes set.
class StylePackets : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        ASSERT_EQ(EngAllocWorkBuffer(), 0);
        g_eng.doc.bPfxChange = 0;
    }
    void TearDown() override
    {
        EngFreeWorkBuffer();
        PfxAreaTest::TearDown();
    }
    // A record named "Ab" (second name "c") whose sections hold 3, 2, 1 and 2 bytes.
    STYRECORD Record(BYTE bKind, BYTE bFlags)
    {
        // The names are 16-bit characters with terminators: "Ab" takes bytes 0 to 5 and "c" bytes
        // 6 to 9, hence a length of 10 and a second name at byte offset 6. The sections lie end to
        // end in the work buffer, 3 + 2 + 1 + 2 = 8 bytes. Each call refills that buffer.
        STYRECORD r{};
        r.bKind = bKind;
        r.bFlags = bFlags;
        const BYTE names[] = {'A', 0, 'b', 0, 0, 0, 'c', 0, 0, 0};
        std::memcpy(r.abNameText, names, sizeof names);
        r.cbName = sizeof names;
        r.wSecondName = 6;
        const DWORD sizes[] = {3, 2, 1, 2};
        std::memcpy(r.acbSection, sizes, sizeof sizes);
        const BYTE text[] = {0x41, 0xDD, 0x0A, 0x42, 0x43, 0x44, 0x45, 0x46};
        std::memcpy(g_eng.pWorkBuffer, text, sizeof text);
        return r;
    }
};

TEST_F(StylePackets, NewStyleReadsBackWithItsChecksum)
{
    STYRECORD r = Record(2, 0x41);
    WORD wId = 0;
    // Id 0 asks for a new packet, whose id comes back in wId. TRUE clears bit 0x01 of the flags,
    // so 0x41 is stored as 0x40.
    ASSERT_EQ(PfxStyleWrite(0, &r, &wId, TRUE), 0);
    ASSERT_NE(wId, 0);
    EXPECT_EQ(getPrefixType(m_pArea, wId), '0');
    EXPECT_EQ(getPrefixFlags(m_pArea, wId), 11);
    // 32 bytes come before the names, then 10 of names and 8 of text, 50 in all.
    EXPECT_EQ(getPrefixSize(m_pArea, wId), 32 + 10 + 8);
    EXPECT_EQ(g_eng.doc.bPfxChange, kEngPfxChanged | kEngPfxStylesChanged);

    STYRECORD back{};
    ASSERT_EQ(PfxReadEntryDescriptor(wId, &back), 0);
    EXPECT_EQ(back.awLead[0], 1);
    EXPECT_EQ(back.awLead[2], 4);
    EXPECT_EQ(back.cbName, 10u);
    EXPECT_EQ(back.acbSection[3], 2u);
    EXPECT_EQ(back.bFlags, 0x40) << "the mark bit was cleared";
    EXPECT_EQ(back.wSecondName, 6);
    EXPECT_EQ(back.abNameText[0], 'A');
    EXPECT_EQ(back.abNameText[10], 0x41) << "the text follows the names";
    // Recomputing the checksum over the stored packet must give the value the write left there.
    const WORD wWritten = back.wChecksum;
    ASSERT_EQ(PfxStyleChecksumUpdate(wId, TRUE), 0);
    ASSERT_EQ(PfxReadEntryDescriptor(wId, &back), 0);
    EXPECT_EQ(back.wChecksum, wWritten) << "the packet's own checksum";
    ASSERT_NE(PfxCacheGet(wId), nullptr);
    EXPECT_EQ(PfxCacheGet(wId)->szName[0], 'A');
}

TEST_F(StylePackets, KindOneDropsItsLastSectionsAndARewriteResizes)
{
    STYRECORD r = Record(2, 0);
    WORD wId = 0;
    ASSERT_EQ(PfxStyleWrite(0, &r, &wId, FALSE), 0);
    STYRECORD plain = Record(1, 0x01);
    WORD wSame = 0;
    // A nonzero id rewrites that packet in place. Kind 1 keeps the first two sections, 3 + 2 = 5
    // bytes, so the packet shrinks from 50 to 47.
    ASSERT_EQ(PfxStyleWrite(wId, &plain, &wSame, FALSE), 0);
    EXPECT_EQ(wSame, wId);
    EXPECT_EQ(getPrefixSize(m_pArea, wId), 32 + 10 + 5);
    STYRECORD back{};
    ASSERT_EQ(PfxReadEntryDescriptor(wId, &back), 0);
    EXPECT_EQ(back.acbSection[2], 0u);
    EXPECT_EQ(back.acbSection[3], 0u);
    EXPECT_EQ(back.bFlags, 0x01) << "the mark stays without the clear-mark argument";
    EXPECT_EQ(PfxCacheGet(wId)->bKind, 1);
}

TEST_F(StylePackets, DamagedRecordsAndMissingPacketsWriteNothing)
{
    STYRECORD r = Record(2, 0);
    // This section alone claims the whole work buffer, so with the other five bytes the total runs
    // past its end.
    r.acbSection[0] = kEngWorkBufferSize;
    WORD wId = 0;
    EXPECT_EQ(PfxStylePacketWrite(&wId, &r), kPfxErrShortWrite);
    r = Record(2, 0);
    r.cbName = 200;
    EXPECT_EQ(PfxStylePacketWrite(&wId, &r), kPfxErrShortWrite);
    EXPECT_EQ(wId, 0);
    EXPECT_EQ(getPrefix(m_pArea, 255, 1), 0u) << "no packet made";
    r = Record(2, 0);
    // An id that names no packet is an error; the write does not fall back to making a new one.
    wId = 77;
    EXPECT_EQ(PfxStylePacketWrite(&wId, &r), kPfxErrShortWrite) << "a missing packet";
    EXPECT_EQ(g_eng.doc.bPfxChange, 0);
}

}   // namespace
