// textpackets_test.cpp: text held in packets: the open text written back into its packet, the
// counted insertion of a run, the adoption of a packet's data inserted at the cursor, the
// readers of indexed and keyed packets, and the sub-document note list.
#include "engine/areatest.h"

#include "engine/brackets.h"
#include "engine/pfxbuild.h"
#include "support/seamcalls.h"
#include "engine/textpackets.h"
#include "engine/textdelete.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <string>

namespace {

// Checks how text passes between the open text and the packets of an area. Byte helpers here build
// packet images with the low byte first, and the fixture stores them, reads them back and tracks
// the bracket count of serial 7. Tests for saving go from text to packet; those for inserting and
// adopting place a run at the cursor and look at text, counts and child uses afterwards. The rest
// read blocks and child ids out of crafted packets, or fill the sub-document note list in g_eng.
void PutWord(BYTES& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}
void PutDword(BYTES& v, DWORD dw)
{
    PutWord(v, WORD(dw));
    PutWord(v, WORD(dw >> 16));
}
// A bracket is five bytes with the same code at both ends; kind k of serial 7 is F1, k, 07, 00,
// F1.
BYTES Bracket(BYTE bKind, WORD wSerial)
{
    BYTES v{0xF1, bKind};
    PutWord(v, wSerial);
    v.push_back(0xF1);
    return v;
}

using pfxbuild::Cat;

class TextPackets : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        // Serial 7 has an entry in the bracket table, serial 9 has none.
        g_eng.doc.cUndoSteps = 1;
        g_eng.doc.aUndoSteps[0] = UNDOSTEP{7, 0, 0, 0, 0};
    }
    // The packet is made at its full size, and the data is then written from offset 0. Empty data
    // skips the write, as an empty vector need not have a usable pointer.
    DWORD Packet(const BYTES& data, BYTE bFlags = 0, BYTE bType = 8)
    {
        const DWORD dwId = newPrefix(m_pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return dwId;
    }
    BYTES PacketData(DWORD dwId) const
    {
        // A size below 0 is raised to 0, since the cast to size_t would turn it into a huge
        // length.
        BYTES v(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
        if (!v.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        }
        return v;
    }
    static WORD Count7() { return g_eng.doc.aUndoSteps[0].cBrackets; }
    static bool HasEndMark(const BYTES& text)
    {
        // Adding 4 to i instead of taking 4 from the size keeps a text shorter than four bytes
        // from wrapping the unsigned bound.
        for (size_t i = 0; i + 4 < text.size(); ++i) {
            if (text[i] == 0xF1 && text[i + 1] == kEngBrDead && text[i + 4] == 0xF1)
                return true;
        }
        return false;
    }
};

TEST_F(TextPackets, SavingWritesTheHeaderAndTheWholeText)
{
    struct ROW {
        const char* name;
        size_t cbText;
        DWORD dwCursor;
    } rows[] = {
        {"empty text", 0, 0},
        {"within the window", 300, 100},
        {"front blocks, window and pending blocks", 15000, 5000},
        {"cursor at the end of several blocks", 9000, 9000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES text = Pattern(row.cbText, 3);
        MakeTextWith(text, row.dwCursor);
        // The old 25 bytes force a size change both ways: the empty text shrinks the packet to 10
        // bytes, the other rows enlarge it.
        g_eng.doc.wTextId = WORD(Packet(BYTES(25, 0xEE), kPfxFlagText));
        g_eng.bAtEnd = 0;
        ASSERT_EQ(EngSaveTextToPacket(), 1);
        // The header is a word 1, the text's offset 10 and its length, 10 bytes in all. For 300
        // bytes of text the length is stored as 44, 1, 0, 0.
        BYTES want{1, 0, 10, 0, 0, 0};
        PutDword(want, DWORD(text.size()));
        want.insert(want.end(), text.begin(), text.end());
        EXPECT_EQ(PacketData(g_eng.doc.wTextId), want);
        EXPECT_EQ(getPrefixSize(m_pArea, g_eng.doc.wTextId), LONG(text.size() + 10));
        EXPECT_EQ(EngTextCursorOffset(), DWORD(text.size())) << "formatted to the end first";
        EXPECT_EQ(Text(), text);
        EXPECT_NE(g_eng.bAtEnd, 0) << "the step at the end completed the text";
    }
    EXPECT_TRUE(NoticeCodes().empty());
}

TEST_F(TextPackets, SavingIsOffInModeSixteenAndFailsLoudlyWithoutItsPacket)
{
    MakeTextWith(Pattern(50), 10);
    const BYTES old{9, 9, 9};
    g_eng.doc.wTextId = WORD(Packet(old, kPfxFlagText));
    // With saving off the call still answers 1, but the packet keeps its old bytes.
    g_eng.bTextSaveMode = kEngTextSaveOff;
    EXPECT_EQ(EngSaveTextToPacket(), 1);
    EXPECT_EQ(PacketData(g_eng.doc.wTextId), old);
    EXPECT_TRUE(NoticeCodes().empty());

    g_eng.bTextSaveMode = 0;
    g_eng.doc.wTextId = 999;   // no such packet: its size cannot be set
    EXPECT_EQ(EngSaveTextToPacket(), 0);
    g_eng.doc.wTextId = 0;     // the main text has no packet
    EXPECT_EQ(EngSaveTextToPacket(), 0);
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeTextNotSaved, kEngNoticeTextNotSaved}));
    EXPECT_EQ(Text(), Pattern(50));
}

TEST_F(TextPackets, ACountedInsertionCountsTheOpeningBracketsOfKnownSerials)
{
    const BYTES text = Pattern(40);
    MakeTextWith(text, 12);
    const BYTES run = Cat({BYTES{'a', 'b'}, Bracket(kEngBrOpen, 7), BYTES{'c'}, Bracket(kEngBrClose, 7),
                           Bracket(kEngBrOpen, 9), Bracket(kEngBrMarkOpen, 7), BYTES{'d'}});
    // The last argument of the insertion is where reading starts in the source, so the two x bytes
    // must not reach the text.
    const BYTES source = Cat({BYTES{'x', 'x'}, run});
    ASSERT_EQ(EngInsertTextCounted(source.data(), DWORD(run.size()), 2), 0);
    BYTES want = text;
    want.insert(want.begin() + 12, run.begin(), run.end());
    EXPECT_EQ(Text(), want);
    EXPECT_FALSE(HasEndMark(Text()));
    EXPECT_EQ(EngTextCursorOffset(), 12u);
    EXPECT_EQ(Count7(), 2);   // kinds 0 and 2 of serial 7; the closing bracket and serial 9 not
}

class Adopt : public TextPackets {
protected:
    // Inserts data before an end mark, with the cursor before it, as a packet's data arrives.
    void InsertData(const BYTES& data)
    {
        // The data lands at offset 8, which is why the cursor checks add 8.
        MakeTextWith(Pattern(20), 8);
        EngBracketEndMark();
        EngInsertBytes(data.data(), DWORD(data.size()), 0);
    }
};

TEST_F(Adopt, ChildrenGetAUseAndTextBracketsAreCounted)
{
    const DWORD dwA = Packet(BYTES(4, 1));
    const DWORD dwB = Packet(BYTES(4, 2));
    // A word count and then a word for each id. The high bytes are written as 0, so the packet ids
    // must stay below 256.
    const BYTES children = Cat({BYTES{2, 0}, BYTES{BYTE(dwA), 0}, BYTES{BYTE(dwB), 0}});
    const BYTES body = Cat({BYTES{'t'}, Bracket(kEngBrOpen, 7), BYTES{'u'}});
    const BYTES owner = Cat({BYTES{'o'}, Bracket(kEngBrOpen, 7)});   // behind the text: not counted
    // The text header is a section count, the offset of the text from the start of the data, and
    // one length for each section.
    auto header = [](DWORD dwOffset, std::initializer_list<DWORD> lengths) {
        BYTES v;
        PutWord(v, WORD(lengths.size()));
        PutDword(v, dwOffset);
        for (DWORD l : lengths)
            PutDword(v, l);
        return v;
    };
    // 6 bytes of children and a header of 2 + 4 + 4 put the text at 16; a second section length
    // moves it to 20.
    const DWORD dwTextAt = DWORD(children.size()) + 6 + 4;
    // Flag 0x01 stands for children and 0x02 for text. The total drops to 0 only when no text is
    // adopted and nothing fails. In the row with two sections the 7-byte body is cut after 2
    // bytes, inside the bracket, so it counts only if the sections are scanned as one.
    struct ROW {
        const char* name;
        BYTE bFlags;
        BYTES data;
        int nWant;
        LONG lTotalAfter;     // -1: the total stays
        LONG lUses;           // uses of each child afterwards
        WORD wCount7;
        DWORD dwCursorAfter;  // from the start of the data
    } rows[] = {
        {"children only", 0x01, children, 0, 0, 2, 0, DWORD(children.size())},
        {"no flags", 0x00, children, 0, 0, 1, 0, 0},
        {"children and text", 0x03, Cat({children, header(dwTextAt, {DWORD(body.size())}), body}), 0, -1, 2, 1,
         dwTextAt + DWORD(body.size())},
        {"owner bytes behind the text", 0x03,
         Cat({children, header(dwTextAt, {DWORD(body.size())}), body, owner}), 0, -1, 2, 1, dwTextAt + DWORD(body.size())},
        {"two sections scanned whole", 0x03,
         Cat({children, header(dwTextAt + 4, {2, DWORD(body.size()) - 2}), body}), 0, -1, 2, 1,
         dwTextAt + 4 + DWORD(body.size())},
        {"child count past the data", 0x03, BYTES{40, 0, BYTE(dwA), 0}, 1, -1, 1, 0, 0},
        {"text past the data", 0x03, Cat({children, header(dwTextAt, {500}), body}), 1, -1, 1, 0, 0},
        {"text offset inside the header", 0x03, Cat({children, header(2, {2}), body}), 1, -1, 1, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        InsertData(row.data);
        const BYTES before = Text();
        g_eng.doc.aUndoSteps[0].cBrackets = 0;
        LONG lTotal = LONG(row.data.size());
        EXPECT_EQ(PfxTextDataAdopt(&lTotal, row.bFlags), row.nWant);
        EXPECT_EQ(lTotal, row.lTotalAfter < 0 ? LONG(row.data.size()) : row.lTotalAfter);
        EXPECT_EQ(getPrefixCount(m_pArea, dwA), row.lUses);
        // The damaged rows must leave the uses at 1 even where the child list itself is sound, as
        // when the text length is 500.
        EXPECT_EQ(getPrefixCount(m_pArea, dwB), row.bFlags & 0x01 && row.nWant == 0 ? 2 : 1);
        EXPECT_EQ(Count7(), row.wCount7);
        EXPECT_EQ(EngTextCursorOffset(), 8 + row.dwCursorAfter);
        EXPECT_EQ(Text(), before);   // a second end mark is gone again
        // The packets are shared by the rows, so their uses go back to 1.
        setPrefixCount(m_pArea, dwA, 1);
        setPrefixCount(m_pArea, dwB, 1);
    }
}

TEST_F(TextPackets, IndexedBlocksAndKeyedChildrenAreReadWithinThePacket)
{
    // Two child ids, block count 2, entries {14 + 8, 3} and {0, 0}, then the block.
    BYTES indexed = {2, 0, 5, 0, 6, 0, 2, 0};
    // Offsets count from the packet's start: 2 for the child count, 4 for two ids, 2 for the block
    // count and 16 for two entries make 24.
    PutDword(indexed, 24);
    PutDword(indexed, 3);
    PutDword(indexed, 0);
    PutDword(indexed, 0);
    indexed.insert(indexed.end(), {'x', 'y', 'z'});
    const DWORD dwIndexed = Packet(indexed);
    BYTES damaged = indexed;
    // 24 becomes 200 in a packet of 27 bytes.
    damaged[8] = 200;   // the first block's offset lies past the packet
    const DWORD dwDamaged = Packet(damaged);
    struct ROW {
        const char* name;
        DWORD dwId, dwBlock;
        bool bFromFile;
        std::string want;   // empty: null
    } rows[] = {
        {"block 0", dwIndexed, 0, false, "xyz"},
        {"a block of size 0", dwIndexed, 1, false, ""},
        {"block number not below the count", dwIndexed, 2, false, ""},
        {"offset past the packet", dwDamaged, 0, false, ""},
        {"missing packet", 999, 0, false, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LONG lSize = -1;
        BYTE* p = PfxReadIndexedBlock(nullptr, m_pArea, row.dwId, row.dwBlock, &lSize);
        if (row.want.empty()) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(lSize, 0);
        } else {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(p), size_t(lSize)), row.want);
            // The caller owns the returned block and frees it after the comparison.
            EngHeapFree(p);
        }
    }
    LONG lSize = -1;
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(PfxReadIndexedBlock(nullptr, m_pArea, dwIndexed, 0, &lSize), nullptr);
    EXPECT_EQ(lSize, 0);

    // Keyed child lists: n ids then n keys; 20 entries go through a heap block.
    BYTES keyed = {3, 0, 11, 0, 12, 0, 13, 0, 4, 0, 1, 0, 1, 0};
    BYTES many;
    PutWord(many, 20);
    for (WORD i = 0; i < 20; ++i)
        PutWord(many, WORD(100 + i));
    // Key 1 sits at entry 17 alone, so the id found must be 100 + 17 = 117.
    for (WORD i = 0; i < 20; ++i)
        PutWord(many, WORD(i == 17 ? 1 : 50 + i));
    const DWORD dwKeyed = Packet(keyed, kPfxFlagChildList);
    const DWORD dwNoList = Packet(keyed, 0);
    const DWORD dwMany = Packet(many, kPfxFlagChildList);
    // Nine entries would need 2 + 9 * 4 = 38 bytes; the packet has 4.
    const DWORD dwShort = Packet(BYTES{9, 0, 1, 0}, kPfxFlagChildList);
    struct KEYROW {
        const char* name;
        DWORD dwId;
        WORD wKey, wWant;
        int nFlagsTest;
    } keyRows[] = {
        {"first equal key", dwKeyed, 1, 12, 1},
        {"other key", dwKeyed, 4, 11, 1},
        {"no such key", dwKeyed, 7, 0, 1},
        {"no child list", dwNoList, 1, 0, 0},
        {"more than 15 entries", dwMany, 1, 117, 1},
        {"list past the packet", dwShort, 1, 0, 0},
    };
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());
    for (const KEYROW& row : keyRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PfxChildByKey(m_pArea, row.dwId, row.wKey), row.wWant);
        EXPECT_EQ(EngPacketFlagsTest(m_pArea, row.dwId), row.nFlagsTest);
    }
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks);
}

TEST_F(TextPackets, TheNoteListGrowsBySixteenAndItsBitFollowsTheLastFlag)
{
    for (WORD i = 1; i <= 16; ++i) {
        ASSERT_EQ(EngSubDocListAdd(i, WORD(i % 2)), 0);
        EXPECT_EQ(g_eng.bSubDocState & 0x01, i % 2);
    }
    EXPECT_EQ(g_eng.cSubDocNotesRoom, 16);
    // Another bit is set to show that an add changes bit 0 alone; the later flag of 1 gives 0x81.
    g_eng.bSubDocState |= 0x80;
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngSubDocListAdd(17, 1), 1);   // the growth fails: nothing stored
    EXPECT_EQ(g_eng.cSubDocNotes, 16);
    EXPECT_EQ(g_eng.bSubDocState, 0x80);
    ASSERT_EQ(EngSubDocListAdd(17, 1), 0);
    EXPECT_EQ(g_eng.cSubDocNotesRoom, 32);
    EXPECT_EQ(g_eng.bSubDocState, 0x81);
    // The first sixteen entries must come through the growth unchanged.
    for (WORD i = 0; i < 17; ++i) {
        EXPECT_EQ(g_eng.pSubDocNotes[i].wId, i + 1);
        EXPECT_EQ(g_eng.pSubDocNotes[i].wFlag, (i + 1) % 2);
    }
}

}   // namespace
