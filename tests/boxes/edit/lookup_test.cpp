// lookup_test.cpp: short text packets with their default and their limit, and the comparison of
// two open files chunk by chunk.
#include "boxes/edit/boxedit.h"

#include "platform/maker/wio/wio.h"

namespace {

using BoxLookup = BoxEditTest;

// Runs BoxReadShortTextPacket over a table of packets and buffer sizes. The answer is the count of
// bytes written, and the two default bytes are expected alike for packet 0, an empty packet and an
// id no packet has.
TEST_F(BoxLookup, ShortTextPacketsAnswerTheBytesTheyHold)
{
    // 150 bytes stand above the 100 the reader gives at most. The values 1 to 150 stay clear of
    // the 0xEE filler, so an unwritten byte can be told from a written one.
    std::vector<BYTE> long150(150);
    for (size_t i = 0; i < long150.size(); ++i)
        long150[i] = BYTE(i + 1);
    const DWORD dwLong = newPrefix(m_pArea, 40, 0, 150);
    ASSERT_EQ(writePrefixData(m_pArea, dwLong, 0, long150.data(), 150), 150);
    // The zeros inside the text show that its length comes from the packet: four bytes are
    // expected, not the one before the first zero.
    const DWORD dwShort = newPrefix(m_pArea, 40, 0, 4);
    const std::array<BYTE, 4> abShort = {'P', 0, '1', 0};
    ASSERT_EQ(writePrefixData(m_pArea, dwShort, 0, abShort.data(), 4), 4);
    const DWORD dwEmpty = newPrefix(m_pArea, 40, 0, 0);
    const std::vector<BYTE> kDefault = {0x20, 0xF9};
    struct CASE {
        const char* pszWhat;
        WORD wPacket;
        UINT cbOut;
        UINT cbAnswer;
        std::vector<BYTE> bytes;
    };
    const CASE cases[] = {
        {"packet 0: the page number", 0, 120, 2, kDefault},
        {"an empty packet", WORD(dwEmpty), 120, 2, kDefault},
        {"a packet that is not there", 999, 120, 2, kDefault},
        {"a short text whole", WORD(dwShort), 120, 4, {'P', 0, '1', 0}},
        {"150 bytes: the first 100", WORD(dwLong), 120, 100, std::vector<BYTE>(long150.begin(), long150.begin() + 100)},
        {"a buffer of 10", WORD(dwLong), 10, 10, std::vector<BYTE>(long150.begin(), long150.begin() + 10)},
        {"no room for the default", WORD(dwShort), 1, 0, {}},
    };
    for (const CASE& c : cases) {
        std::vector<BYTE> out(c.cbOut, 0xEE);
        const UINT cb = BoxReadShortTextPacket(c.wPacket, out.data(), c.cbOut);
        EXPECT_EQ(cb, c.cbAnswer) << c.pszWhat;
        EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + cb), c.bytes) << c.pszWhat;
        // A buffer filled to its end, as in the 10-byte row, has no byte after the count to look
        // at.
        if (cb < c.cbOut) {
            EXPECT_EQ(out[cb], 0xEE) << c.pszWhat << ": nothing written past the count";
        }
    }
}

TEST_F(BoxLookup, FilesDifferChunkByChunk)
{
    // The write is checked with EXPECT because a fatal assertion returns without a value, which a
    // lambda that answers an id cannot do.
    auto packet = [this](const std::vector<BYTE>& bytes) {
        const DWORD dw = newPrefix(m_pArea, 40, 0, LONG(bytes.size()));
        if (!bytes.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, dw, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        }
        return dw;
    };
    std::vector<BYTE> a(1024);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = BYTE(i * 7);
    // One flipped bit at offset 600, and below one at offset 3, leave the sizes equal, so only the
    // comparison of the bytes can find them.
    std::vector<BYTE> secondChunk = a;
    secondChunk[600] ^= 0x01;
    std::vector<BYTE> firstChunk = a;
    firstChunk[3] ^= 0x80;
    const std::vector<BYTE> shorter(a.begin(), a.begin() + 1000);
    struct CASE {
        const char* pszWhat;
        std::vector<BYTE> left;
        std::vector<BYTE> right;
        int nAnswer;
    };
    const CASE cases[] = {
        {"two empty files", {}, {}, 0},
        {"the same two chunks", a, a, 0},
        {"one byte of the second chunk", a, secondChunk, 1},
        {"one byte of the first chunk", a, firstChunk, 1},
        {"sizes that differ", a, shorter, 1},
    };
    for (const CASE& c : cases) {
        const DWORD dwA = packet(c.left);
        const DWORD dwB = packet(c.right);
        WFILE* pA = openPrefixAsSubfile(m_pArea, dwA, 0, LONG(c.left.size()));
        WFILE* pB = openPrefixAsSubfile(m_pArea, dwB, 0, LONG(c.right.size()));
        ASSERT_NE(pA, nullptr) << c.pszWhat;
        ASSERT_NE(pB, nullptr) << c.pszWhat;
        EXPECT_EQ(BoxFilesDiffer(pA, pB), c.nAnswer) << c.pszWhat;
        (void)wclose(pA);
        (void)wclose(pB);
    }
    // Two null files answer 1, different, although two empty ones answer 0.
    EXPECT_EQ(BoxFilesDiffer(nullptr, nullptr), 1);
}

}  // namespace
