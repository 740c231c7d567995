// Tests of page texts: merging into per-page buffers and flushing them as 0x15D1 codes.
#include "engine/pagetext.h"
#include "engine/instest.h"
#include "engine/enginetest.h"

#include "engine/pfxcontext.h"
#include "engine/pfxtext.h"
#include "engine/insertion.h"
#include "engine/codeprops.h"

#include <cstring>
#include <string>

namespace {

// Checks how 0x15D1 codes leave the document text for buffers hung on an insertion record, and how
// those buffers come back as new codes with new packets. A test stores text packets in the prefix
// area, places codes naming them in the text, then runs a merge, a flush, an insertion or the
// insertion walk. It compares the remaining text, the buffer and the packet written, which is
// found through g_eng.wLastPageTextId. A record can still own buffers when a test ends, so
// tear-down frees them while the base fixture is still up.
class PageTextTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        PfxBindCacheReaders(m_pArea);
        m_rec.bFlags = kInsPageLevel;
        m_rec.wCode = 0x15D1;
    }
    void TearDown() override
    {
        EngPageTextFree(&m_rec);
        PfxBindCacheReaders(nullptr);
        InsTest::TearDown();
    }
    // A text packet holding the text after its 10-byte header.
    DWORD TextPacket(const std::string& text)
    {
        // The header holds the text's offset at byte 2 and its length at byte 6. "ab" gives a
        // 12-byte packet with offset 10 and length 2.
        BYTES v(10 + text.size());
        v[0] = 1;
        const DWORD dwOffset = 10, dwLength = DWORD(text.size());
        std::memcpy(v.data() + 2, &dwOffset, 4);
        std::memcpy(v.data() + 6, &dwLength, 4);
        std::memcpy(v.data() + 10, text.data(), text.size());
        const DWORD id = newPrefix(m_pArea, kPfxTextPacketType, kPfxTextPacketFlags, LONG(v.size()));
        EXPECT_NE(id, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, v.data(), LONG(v.size())), LONG(v.size()));
        return id;
    }
    // A 0x15D1 code for a packet: checksum and page distance.
    static BYTES PageCode(DWORD id, WORD wSum, WORD wDistance)
    {
        // Both words go in low byte first, so a distance of 0xFFFE is stored as FE FF.
        return VI(0x15D1, {WORD(id)}, {BYTE(wSum), BYTE(wSum >> 8), BYTE(wDistance), BYTE(wDistance >> 8)});
    }
    // The text of a text packet.
    std::string PacketText(DWORD id)
    {
        BYTE header[10] = {};
        // A short read returns a marker that matches no expected text, so the comparison fails
        // without using a partial header.
        if (readPrefixData(m_pArea, id, 0, header, 10) != 10)
            return "<none>";
        DWORD dwOffset = 0, dwLength = 0;
        std::memcpy(&dwOffset, header + 2, 4);
        std::memcpy(&dwLength, header + 6, 4);
        std::string s(dwLength, '\0');
        EXPECT_EQ(readPrefixData(m_pArea, id, LONG(dwOffset), s.data(), LONG(dwLength)), LONG(dwLength));
        return s;
    }
    CODEINSERT m_rec{};
};

TEST_F(PageTextTest, APageCodeIsSeventeenBytes)
{
    EXPECT_EQ(PageCode(5, 0, 0).size(), 17u);
}

TEST_F(PageTextTest, MergesKeepDocumentOrderAndAFlushWritesOneCodePerBuffer)
{
    const DWORD a = TextPacket("ab");
    const DWORD c = TextPacket("cd");
    const BYTES codeA = PageCode(a, 0, 0);
    const BYTES codeC = PageCode(c, 0, 0);
    Make({codeA, codeC, Ch("x")}, 1);
    // The walk goes backwards: the later text is met first.
    ASSERT_EQ(EngMergePageText(&m_rec, 0), 0);
    // The first merge took "cd" out at the cursor. Moving to the start reaches the code of "ab",
    // whose text must go in front of what the buffer already holds.
    GoTo(0);
    ASSERT_EQ(EngMergePageText(&m_rec, 0), 0);
    ExpectText({Ch("x")});
    ASSERT_NE(m_rec.pPageTexts, nullptr);
    // The length comes from cbText, so the comparison needs no terminator in the buffer.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m_rec.pPageTexts->Text()), m_rec.pPageTexts->cbText), "abcd");

    ScopedPageCounter pageCounter(2);
    ASSERT_EQ(EngFlushAttachedPackets(&m_rec), 0);
    EXPECT_EQ(m_rec.pPageTexts, nullptr);
    const DWORD dwNew = g_eng.wLastPageTextId;
    ASSERT_NE(dwNew, 0u);
    const BYTE abcd[] = {'a', 'b', 'c', 'd'};
    // The distance is the buffer's page less the current page counter, as a 16-bit word: 0 - 2
    // wraps to 0xFFFE.
    ExpectText({PageCode(dwNew, EngTextChecksum(abcd, 4), WORD(0 - 2)), Ch("x")});
    EXPECT_EQ(PacketText(dwNew), "abcd");
}

TEST_F(PageTextTest, EmptyBuffersAreWrittenOnlyForAPageCodeWithAPageValue)
{
    struct Row {
        const char* pszName;
        WORD wCode;
        WORD wPage;
        bool bWritten;
    };
    const Row rows[] = {
        {"0x15D1 record, page 3", 0x15D1, 3, true},
        {"0x15D1 record, page 0", 0x15D1, 0, false},
        {"another record, page 3", 0x00D1, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("x")}, 0);
        m_rec.wCode = r.wCode;
        m_rec.bFlags = kInsRunning;   // no kept packets: nothing else is added
        // Zeroed memory leaves cbText at 0, so the page value and the record's code alone decide
        // whether anything is written.
        m_rec.pPageTexts = static_cast<INSPAGETEXT*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(INSPAGETEXT)));
        ASSERT_NE(m_rec.pPageTexts, nullptr);
        m_rec.pPageTexts->wPage = r.wPage;
        // Clearing the id first means a nonzero value after the flush comes from this row and not
        // from an earlier one.
        g_eng.wLastPageTextId = 0;
        ASSERT_EQ(EngFlushAttachedPackets(&m_rec), 0);
        EXPECT_EQ(g_eng.wLastPageTextId != 0, r.bWritten);
        if (r.bWritten)
            ExpectText({PageCode(g_eng.wLastPageTextId, 0, r.wPage), Ch("x")});
        else
            ExpectText({Ch("x")});
    }
}

TEST_F(PageTextTest, APacketAbove65535BytesGivesNoBuffer)
{
    // 70000 bytes is past what a 16-bit length can hold. The merge answers 1, and the code stays
    // in the text.
    const DWORD big = TextPacket(std::string(70000, 'z'));
    Make({PageCode(big, 0, 0), Ch("x")}, 0);
    EXPECT_EQ(EngMergePageText(&m_rec, 0), 1);
    EXPECT_EQ(m_rec.pPageTexts, nullptr);
    ExpectText({PageCode(big, 0, 0), Ch("x")});
}

TEST_F(PageTextTest, ADamagedHeaderIsNotMerged)
{
    const DWORD id = TextPacket("ab");
    const DWORD dwLength = 500;
    // Overwrites the length at byte 6. Offset 10 plus 500 ends at 510, far beyond the packet's 12
    // bytes.
    ASSERT_EQ(writePrefixData(m_pArea, id, 6, &dwLength, 4), 4);
    Make({PageCode(id, 0, 0), Ch("x")}, 0);
    EXPECT_EQ(EngMergePageText(&m_rec, 0), 1);
    EXPECT_EQ(m_rec.pPageTexts, nullptr);
}

}  // namespace

namespace {

class PageTextInsertTest : public PageTextTest {};

TEST_F(PageTextInsertTest, InsertingAPageTextWritesItsTextThroughANewPacket)
{
    const DWORD id = TextPacket("ab");
    Make({Ch("x")}, 0);
    // One packet id follows the flags and the count; the last four bytes are a zero checksum and a
    // zero distance. The code written carries the real checksum of "ab", not this zero.
    BYTE data[] = {kVarFlagHasIds, 1, BYTE(id), BYTE(id >> 8), 0, 0, 0, 0};
    ASSERT_EQ(EngInsertCode(0xD1, 0x15, 15, data, nullptr, nullptr), 0);
    const DWORD dwNew = g_eng.wLastPageTextId;
    ASSERT_NE(dwNew, 0u);
    EXPECT_NE(dwNew, id);
    const BYTE ab[] = {'a', 'b'};
    // A page code takes effect at the top of its page: here the top of the text.
    EXPECT_EQ(Text(), Txt({PageCode(dwNew, EngTextChecksum(ab, 2), 0), Ch("x")}));
    EXPECT_EQ(PacketText(dwNew), "ab");
    EXPECT_EQ(getPrefixCount(m_pArea, id), 1) << "the kept use is given back";
    EXPECT_EQ(g_eng.cInsertNesting, 0);
}

}  // namespace

namespace {

TEST_F(PageTextTest, TheInsertionWalkMergesThePageTextsUpToItsUpperBound)
{
    // A page-level code's record with no superseded words: the walk from the end meets the page
    // text of page 5 (past the bound 2, passed) and then that of page 0 (merged).
    const DWORD a = TextPacket("ab");
    const DWORD c = TextPacket("cd");
    Make({PageCode(a, 0, 0), PageCode(c, 0, 5), Ch("x")}, 0);
    GoTo(DWORD(Text().size()));
    m_rec.wCode = 0x03D8;
    m_rec.wPageHigh = 2;
    // Both fields share one mark, saved at the end of the text, so it is freed once after the
    // walk.
    m_rec.bInsertMark = m_rec.bRangeEndMark = EngMarkSave();
    // With the counter at 0, the distances 0 and 5 stand for pages 0 and 5.
    ScopedPageCounter pageCounter(0);
    EngInsertWalk(&m_rec, EngCodeProps(0xD8, 0x03));
    EngMarkFree(m_rec.bInsertMark);
    ExpectText({PageCode(c, 0, 5), Ch("x")});
    ASSERT_NE(m_rec.pPageTexts, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m_rec.pPageTexts->Text()), m_rec.pPageTexts->cbText), "ab");
}

}  // namespace
