// readers_test.cpp: code readers over text packets and over the document text: opening at
// offsets and ends, reads and peeks across chunk edges, damaged packets, writes.
#include "engine/readers.h"

#include "engine/codes.h"
#include "engine/enginetest.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- Packets --------------------------------------------------------------------------------------

struct AREA {
    PFXAREA* p = newPrefixArea();
    AREA() = default;
    AREA(const AREA&) = delete;
    AREA& operator=(const AREA&) = delete;
    ~AREA() { freePrefixArea(p); }
};

void PutLE16(std::vector<BYTE>& v, DWORD x)
{
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}

void PutLE32(std::vector<BYTE>& v, DWORD x)
{
    PutLE16(v, x & 0xFFFF);
    PutLE16(v, x >> 16);
}

// n text bytes in which no run of 251 bytes repeats, so a gap or a repeat shows.
std::vector<BYTE> Pattern(size_t n, unsigned seed = 0)
{
    std::vector<BYTE> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>((i + seed) % 251);
    return v;
}

// The data of a text packet: an optional child list, the header {k, start, lengths}, cbOwner
// bytes of the owner's own between the header and the text, then the text cut into pieces.
struct TEXTPACKET {
    std::vector<WORD> children;    // written only with bChildList
    bool bChildList = false;
    std::vector<DWORD> pieces;     // piece lengths; their sum is the text's length
    DWORD cbOwner = 0;

    std::vector<BYTE> Bytes(const std::vector<BYTE>& text) const
    {
        std::vector<BYTE> v;
        if (bChildList) {
            PutLE16(v, static_cast<DWORD>(children.size()));
            for (WORD id : children)
                PutLE16(v, id);
        }
        const DWORD dwStart = static_cast<DWORD>(v.size() + 6 + 4 * pieces.size()) + cbOwner;
        PutLE16(v, static_cast<DWORD>(pieces.size()));
        PutLE32(v, dwStart);
        for (DWORD cb : pieces)
            PutLE32(v, cb);
        v.resize(v.size() + cbOwner, 0xEE);
        v.insert(v.end(), text.begin(), text.end());
        return v;
    }
    BYTE Flags() const { return static_cast<BYTE>(kPfxFlagText | (bChildList ? kPfxFlagChildList : 0)); }
};

// A packet of the given flags and bytes in pArea; its id.
WORD NewPacket(PFXAREA* pArea, BYTE bFlags, const std::vector<BYTE>& bytes)
{
    const DWORD id = newPrefix(pArea, 'T', bFlags, 0);
    EXPECT_NE(id, 0u);
    if (!bytes.empty()) {
        EXPECT_EQ(writePrefixData(pArea, id, 0, bytes.data(), static_cast<LONG>(bytes.size())),
                  static_cast<LONG>(bytes.size()));
    }
    return static_cast<WORD>(id);
}

// Every byte a forward read gives from the reader until -1, at most cap + 1 reads.
std::vector<BYTE> ReadForward(CODEREADER* r, size_t cap)
{
    std::vector<BYTE> v;
    for (size_t i = 0; i <= cap; ++i) {
        const int c = EngReaderGetByte(r);
        if (c < 0)
            break;
        v.push_back(static_cast<BYTE>(c));
    }
    return v;
}

// Every byte a backward read gives until 0xFFFF, in text order, at most cap + 1 reads.
std::vector<BYTE> ReadBackward(CODEREADER* r, size_t cap)
{
    std::vector<BYTE> v;
    for (size_t i = 0; i <= cap; ++i) {
        const int c = EngReaderGetByteBack(r);
        if (c == kReaderTop)
            break;
        v.insert(v.begin(), static_cast<BYTE>(c));
    }
    return v;
}

void ExpectClosed(CODEREADER* r)
{
    EXPECT_EQ(r->pEnd, nullptr);
    EXPECT_EQ(EngReaderPeekByteAt(r, 0), kReaderEnd);
    EXPECT_EQ(EngReaderPeekWordAt(r, 0), kReaderWordEnd);
    EXPECT_EQ(EngReaderGetWord(r), kReaderWordEnd);
    EXPECT_EQ(EngReaderGetLong(r), 0xFFFFFFFFu);
    EXPECT_EQ(EngReaderGetByte(r), kReaderEnd);
    EXPECT_EQ(EngReaderGetByte(r), kReaderEnd) << "and again: nothing re-opens it";
}

class PacketReader : public EngineTest {};

TEST_F(PacketReader, WellFormedPacketsReadTheirWholeTextBothWays)
{
    struct ROW {
        const char* name;
        TEXTPACKET layout;
        size_t cbText;
    };
    const ROW rows[] = {
        {"one text at 10, no child list", {{}, false, {300}, 0}, 300},
        {"child list of two", {{4, 9}, true, {300}, 0}, 300},
        {"empty child list", {{}, true, {300}, 0}, 300},
        {"three pieces, owner bytes before the text", {{}, false, {100, 0, 57}, 33}, 157},
        {"child list, four pieces", {{3}, true, {10, 20, 30, 40}, 0}, 100},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        AREA a;
        const std::vector<BYTE> text = Pattern(row.cbText, 7);
        const WORD id = NewPacket(a.p, row.layout.Flags(), row.layout.Bytes(text));
        CODEREADER r;
        ASSERT_EQ(EngReaderOpenPacket(&r, 0, id, a.p), 0);
        EXPECT_EQ(ReadForward(&r, row.cbText), text);
        EXPECT_EQ(EngReaderOffset(&r), row.cbText);
        EXPECT_EQ(ReadBackward(&r, row.cbText), text) << "back from the end to the top";
        EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop);
    }
}

TEST_F(PacketReader, PlainTextStartsAtTen)
{
    AREA a;
    const std::vector<BYTE> text = {'a', 'b', 'c'};
    const std::vector<BYTE> bytes = TEXTPACKET{{}, false, {3}, 0}.Bytes(text);
    ASSERT_EQ(bytes.size(), kReaderPlainTextStart + 3);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 6), (std::vector<BYTE>{1, 0, 10, 0, 0, 0}));
    const WORD id = NewPacket(a.p, kPfxFlagText, bytes);
    CODEREADER r;
    ASSERT_EQ(EngReaderOpen(&r, 1, id, a.p), 1);
    EXPECT_EQ(EngReaderGetByte(&r), 'b');
}

// Damaged packets: every count and length comes from a file, so each one that points outside
// the packet, or a header that cannot be read whole, leaves the reader without a chunk.
TEST_F(PacketReader, DamagedPacketsLeaveTheReaderClosed)
{
    const std::vector<BYTE> text = Pattern(40);
    const std::vector<BYTE> good = TEXTPACKET{{}, false, {40}, 0}.Bytes(text);
    auto withByte = [&](std::vector<BYTE> v, size_t at, BYTE b) {
        v[at] = b;
        return v;
    };
    auto cut = [&](size_t n) { return std::vector<BYTE>(good.begin(), good.begin() + n); };
    std::vector<BYTE> childPastData = {0xFF, 0x7F, 1, 0, 0, 0, 0, 0};   // 32,767 children
    std::vector<BYTE> hugeSum;                                          // two lengths sum past 4 GB
    PutLE16(hugeSum, 2);
    PutLE32(hugeSum, 14);
    PutLE32(hugeSum, 0xFFFFFFF8);
    PutLE32(hugeSum, 0x10);
    hugeSum.resize(14 + 16, 'x');

    struct ROW {
        const char* name;
        BYTE bFlags;
        std::vector<BYTE> bytes;
    };
    const ROW rows[] = {
        {"no text flag", 0, good},
        {"empty packet", kPfxFlagText, {}},
        {"header cut short", kPfxFlagText, cut(5)},
        {"length table cut short", kPfxFlagText, cut(8)},
        {"child count past the data", kPfxFlagText | kPfxFlagChildList, childPastData},
        {"child list byte cut", kPfxFlagText | kPfxFlagChildList, {3}},
        {"piece count past the data", kPfxFlagText, withByte(good, 0, 200)},
        {"text start inside the header", kPfxFlagText, withByte(good, 2, 9)},
        {"text start past the data", kPfxFlagText, withByte(good, 3, 1)},
        {"length past the data", kPfxFlagText, withByte(good, 6, 41)},
        {"text cut short", kPfxFlagText, cut(good.size() - 1)},
        {"a length near 4 GB", kPfxFlagText, hugeSum},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        AREA a;
        const WORD id = NewPacket(a.p, row.bFlags, row.bytes);
        CODEREADER r;
        EXPECT_EQ(EngReaderOpenPacket(&r, 0, id, a.p), -1);
        ExpectClosed(&r);
        EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop);
        EXPECT_EQ(EngReaderOpenPacket(&r, 5, id, a.p), -1);
        EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop) << "a backward re-open is refused too";
        EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop);
        EXPECT_EQ(EngReaderOffset(&r), 5u) << "and it does not drift";
    }
    AREA a;
    CODEREADER r;
    EXPECT_EQ(EngReaderOpenPacket(&r, 0, 77, a.p), -1) << "missing packet";
    ExpectClosed(&r);
}

// Texts longer than one 8,192-byte window, starting at the packet's first window, just before
// a window edge and beyond the first window (the header then fills a whole window, and a
// chunk that began at the window rather than at the text would show header bytes).
TEST_F(PacketReader, LongTextsReadAcrossWindowsWithoutGapOrRepeat)
{
    struct ROW {
        const char* name;
        TEXTPACKET layout;
        size_t cbText;
    };
    const ROW rows[] = {
        {"plain, 20,000 bytes", {{}, false, {20000}, 0}, 20000},
        {"child list, text ends on a window edge", {{5, 6}, true, {8192 - 20, 8192}, 0}, 2 * 8192 - 20},
        {"text starts 3 bytes before a window edge", {{}, false, {9000}, 8192 - 13}, 9000},
        {"text starts past the first window", {{}, false, {10000, 7000}, 9000}, 17000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        AREA a;
        const std::vector<BYTE> text = Pattern(row.cbText, 3);
        const WORD id = NewPacket(a.p, row.layout.Flags(), row.layout.Bytes(text));
        CODEREADER r;
        ASSERT_EQ(EngReaderOpenPacket(&r, 0, id, a.p), 0);
        EXPECT_EQ(ReadForward(&r, row.cbText), text);
        EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);

        ASSERT_EQ(EngReaderOpenPacket(&r, static_cast<LONG>(row.cbText), id, a.p), -1) << "at the end";
        EXPECT_EQ(ReadBackward(&r, row.cbText), text);

        // A backward read from the middle of a later window stops at the text's first byte.
        ASSERT_GE(EngReaderOpenPacket(&r, 8200, id, a.p), 0);
        EXPECT_EQ(ReadBackward(&r, row.cbText), std::vector<BYTE>(text.begin(), text.begin() + 8200));
    }
}

TEST_F(PacketReader, OffsetsFromTheEndAndPastIt)
{
    AREA a;
    const std::vector<BYTE> text = Pattern(9000, 1);
    const WORD id = NewPacket(a.p, kPfxFlagText, TEXTPACKET{{}, false, {9000}, 0}.Bytes(text));
    CODEREADER r;
    EXPECT_EQ(EngReaderOpenPacket(&r, -1, id, a.p), 8999);
    EXPECT_EQ(EngReaderGetByte(&r), text.back());
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
    EXPECT_EQ(EngReaderOffset(&r), 9000u);

    EXPECT_EQ(EngReaderOpenPacket(&r, 9000, id, a.p), -1);
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
    EXPECT_EQ(EngReaderOpenPacket(&r, 12345, id, a.p), -1);
    EXPECT_EQ(EngReaderOffset(&r), 12345u) << "past the end keeps the offset asked for";
    EXPECT_EQ(EngReaderOpenPacket(&r, -9001, id, a.p), -1) << "before the top";
    EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop);
}

// ---- Either source ----------------------------------------------------------------------------------

// A text that a reader reads, held in a packet or in the document text, with the offsets at
// which its chunks meet.
class SOURCE {
public:
    virtual ~SOURCE() = default;
    virtual LONG Open(CODEREADER* r, LONG lOffset) = 0;
    virtual std::vector<BYTE> Contents() = 0;        // the text as it stands now
    std::vector<LONG> edges;                          // text offsets where a chunk begins
};

class PACKETSOURCE : public SOURCE {
public:
    // A packet with a child list whose text starts 100 bytes before a window edge.
    explicit PACKETSOURCE(const std::vector<BYTE>& text)
    {
        TEXTPACKET layout{{1, 2}, true, {static_cast<DWORD>(text.size())}, 0};
        layout.cbOwner = kReaderPacketWindow - 100 - 16;   // child list 6, header 10
        m_id = NewPacket(m_area.p, layout.Flags(), layout.Bytes(text));
        m_dwStart = kReaderPacketWindow - 100;
        for (DWORD e = kReaderPacketWindow; e < m_dwStart + text.size(); e += kReaderPacketWindow)
            edges.push_back(static_cast<LONG>(e - m_dwStart));
    }
    LONG Open(CODEREADER* r, LONG lOffset) override { return EngReaderOpen(r, lOffset, m_id, m_area.p); }
    std::vector<BYTE> Contents() override
    {
        const LONG cb = getPrefixSize(m_area.p, m_id) - static_cast<LONG>(m_dwStart);
        std::vector<BYTE> v(static_cast<size_t>(cb));
        EXPECT_EQ(readPrefixData(m_area.p, m_id, static_cast<LONG>(m_dwStart), v.data(), cb), cb);
        return v;
    }

private:
    AREA m_area;
    WORD m_id = 0;
    DWORD m_dwStart = 0;
};

// The document text in a 2,048-byte-block text store (an 8,192-byte window). Unread: as a
// document being loaded leaves it, the first part in the window and the rest as whole blocks
// in the unread tail of a file. Mixed: four blocks in the file tail, the rest inserted, and the
// cursor then in the middle, so that the text lies in every place a reader finds it: front
// list, both sides of the gap, pending chain, unread tail.
class TEXTSOURCE : public SOURCE {
public:
    static constexpr DWORD kBlock = 2048;

    TEXTSOURCE(const std::vector<BYTE>& text, bool bMixed)
    {
        m_pText = EngAllocTextBlock(8192, kBlock);
        EXPECT_NE(m_pText, nullptr);
        EngTextBufSetCurrent(m_pText);
        const size_t cbFirst = bMixed ? text.size() - 4 * kBlock : text.size() % kBlock + kBlock;
        EngInsertBytes(text.data(), static_cast<DWORD>(cbFirst), 0);
        m_pFile = wtopen(kWioRead | kWioWrite);
        EXPECT_NE(m_pFile, nullptr);
        const std::vector<BYTE> junk(777, 0xCC);          // the file's own bytes before the text
        EXPECT_EQ(wwrite(m_pFile, junk.data(), static_cast<DWORD>(junk.size())), 777);
        const DWORD cbTail = static_cast<DWORD>(text.size() - cbFirst);
        EXPECT_EQ(wwrite(m_pFile, text.data() + cbFirst, cbTail), static_cast<LONG>(cbTail));
        EngTextAttachFile(m_pFile, cbTail / kBlock);
        if (bMixed)
            EngTextMoveForwardLong(static_cast<LONG>(cbFirst / 2));

        const TEXTBUF& t = *m_pText;
        const LONG cbFront = static_cast<LONG>(t.front.cRecords * kBlock);
        const LONG cbBefore = static_cast<LONG>(t.pGapStart - t.pBufStart);
        const LONG cbAfter = static_cast<LONG>(t.pBufEnd - t.pGapEnd);
        if (bMixed) {
            EXPECT_GT(cbFront, 0);
            EXPECT_GT(cbBefore, 0);
            EXPECT_GT(cbAfter, 0);
            EXPECT_NE(t.pPendHead, nullptr);
            EXPECT_NE(t.pFile, nullptr) << "blocks still unread";
        }
        for (LONG e = kBlock; e < cbFront; e += kBlock)
            edges.push_back(e);
        if (cbFront > 0 && cbBefore > 0)
            edges.push_back(cbFront);
        if (cbBefore > 0 && cbAfter > 0)
            edges.push_back(cbFront + cbBefore);
        for (LONG e = cbFront + cbBefore + cbAfter; e < static_cast<LONG>(text.size()); e += kBlock)
            edges.push_back(e);
    }
    ~TEXTSOURCE() override
    {
        EngTextBufFree(m_pText);
        wclose(m_pFile);
    }
    LONG Open(CODEREADER* r, LONG lOffset) override { return EngReaderOpenAt(r, lOffset); }
    // Gathered from the store's parts directly, not through a reader.
    std::vector<BYTE> Contents() override
    {
        const TEXTBUF& t = *m_pText;
        std::vector<BYTE> v;
        std::vector<BYTE> block(kBlock);
        for (DWORD i = 0; i < t.front.cRecords; ++i) {
            EXPECT_TRUE(DAMcopy(const_cast<DAMLIST*>(&t.front), i, block.data()));
            v.insert(v.end(), block.begin(), block.end());
        }
        v.insert(v.end(), t.pBufStart, t.pGapStart);
        v.insert(v.end(), t.pGapEnd, t.pBufEnd);
        DWORD cPending = 0;
        for (const TEXTPENDING* p = t.pPendHead; p != nullptr; p = p->pNext, ++cPending)
            v.insert(v.end(), p->pBlock, p->pBlock + kBlock);
        if (cPending < t.cBlocksAfter) {
            std::vector<BYTE> tail((t.cBlocksAfter - cPending) * kBlock);
            EXPECT_EQ(wseek(m_pFile, static_cast<LONG>(t.dwFileOffset), 0), static_cast<LONG>(t.dwFileOffset));
            EXPECT_EQ(wread(m_pFile, tail.data(), static_cast<DWORD>(tail.size())), static_cast<LONG>(tail.size()));
            v.insert(v.end(), tail.begin(), tail.end());
        }
        return v;
    }

private:
    TEXTBUF* m_pText = nullptr;
    WFILE* m_pFile = nullptr;
};

enum SOURCEKIND { kSourcePacket, kSourceText, kSourceTextUnread };

class EitherSource : public EngineTest, public ::testing::WithParamInterface<SOURCEKIND> {
protected:
    std::unique_ptr<SOURCE> Make(const std::vector<BYTE>& text)
    {
        switch (GetParam()) {
        case kSourcePacket:
            return std::make_unique<PACKETSOURCE>(text);
        case kSourceText:
            return std::make_unique<TEXTSOURCE>(text, /*bMixed=*/true);
        case kSourceTextUnread:
            return std::make_unique<TEXTSOURCE>(text, /*bMixed=*/false);
        }
        return nullptr;
    }
};

std::string SourceName(const ::testing::TestParamInfo<SOURCEKIND>& info)
{
    switch (info.param) {
    case kSourcePacket:
        return "Packet";
    case kSourceText:
        return "Text";
    case kSourceTextUnread:
        return "TextUnreadTail";
    }
    return "Unknown";
}

// The last byte, the end and the top.
TEST_P(EitherSource, EndsAndTop)
{
    const std::vector<BYTE> text = Pattern(40000, 5);
    auto src = Make(text);
    CODEREADER r;
    EXPECT_EQ(src->Open(&r, -1), 39999) << "-1 stands on the last byte";
    EXPECT_EQ(EngReaderGetByte(&r), text.back());
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);

    EXPECT_EQ(src->Open(&r, 40000), -1) << "the text's length";
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
    EXPECT_EQ(EngReaderGetByteBack(&r), text.back()) << "a reader at the end reads backwards";

    ASSERT_EQ(src->Open(&r, 0), 0);
    EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop);
    EXPECT_EQ(EngReaderGetByte(&r), text[0]) << "the top read did not move the reader";
}

// Words and 32-bit values across every chunk edge: reads advance, peeks leave the reader as
// it was, whichever side of the edge the reader stands.
TEST_P(EitherSource, WordsAndLongsAcrossChunkEdges)
{
    const std::vector<BYTE> text = Pattern(40000, 11);
    auto src = Make(text);
    ASSERT_FALSE(src->edges.empty());
    auto word = [&](size_t i) { return static_cast<UINT>(text[i] | (text[i + 1] << 8)); };
    for (LONG e : src->edges) {
        SCOPED_TRACE("edge at " + std::to_string(e));
        CODEREADER r;
        ASSERT_EQ(src->Open(&r, e - 1), e - 1);
        EXPECT_EQ(EngReaderGetWord(&r), word(e - 1));
        EXPECT_EQ(EngReaderOffset(&r), static_cast<DWORD>(e + 1));
        EXPECT_EQ(EngReaderGetByte(&r), text[e + 1]);

        for (LONG at = e - 3; at <= e; ++at) {
            ASSERT_EQ(src->Open(&r, at), at);
            EXPECT_EQ(EngReaderGetLong(&r), word(at) | (word(at + 2) << 16)) << "low word first, from " << at;
        }

        ASSERT_EQ(src->Open(&r, e - 3), e - 3);
        const CODEREADER before = r;
        EXPECT_EQ(EngReaderPeekWordAt(&r, 2), word(e - 1));
        EXPECT_EQ(EngReaderPeekByteAt(&r, 3), text[e]);
        EXPECT_EQ(EngReaderPeekLongAt(&r, 1), word(e - 2) | (word(e) << 16));
        EXPECT_EQ(EngWordAt(2, nullptr, &r), word(e - 1));
        EXPECT_EQ(EngByteAt(4, nullptr, &r), text[e + 1]);
        EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0) << "peeks leave the reader as it was";
        EXPECT_EQ(EngReaderGetByte(&r), text[e - 3]);

        ASSERT_EQ(src->Open(&r, e + 1), e + 1);
        EXPECT_EQ(EngReaderPeekWordAt(&r, -2), word(e - 1)) << "a peek behind, over the edge";
        EXPECT_EQ(EngReaderGetByte(&r), text[e + 1]);
    }
}

TEST_P(EitherSource, ReadsCutByTheEnd)
{
    const std::vector<BYTE> text = Pattern(40000, 2);
    auto src = Make(text);
    CODEREADER r;
    ASSERT_EQ(src->Open(&r, -1), 39999);
    EXPECT_EQ(EngReaderGetWord(&r), kReaderWordEnd) << "not the last byte with 0xFF above it";
    EXPECT_EQ(EngReaderOffset(&r), 40000u);
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd) << "the reader stays at the end";
    EXPECT_EQ(EngReaderGetByteBack(&r), text.back());

    ASSERT_EQ(src->Open(&r, -3), 39997);
    EXPECT_EQ(EngReaderPeekLongAt(&r, 0), 0xFFFFFFFFu);
    EXPECT_EQ(EngReaderPeekWordAt(&r, 1), text[39998] | (text[39999] << 8));
    EXPECT_EQ(EngReaderPeekWordAt(&r, 2), kReaderWordEnd);
    EXPECT_EQ(EngReaderPeekByteAt(&r, -39998), kReaderEnd) << "before the top";
    EXPECT_EQ(EngReaderGetLong(&r), 0xFFFFFFFFu);
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
}

// A caller's skip past the chunk, then a re-synchronisation; moves back over chunk edges.
TEST_P(EitherSource, SkipsAndMovesBack)
{
    const std::vector<BYTE> text = Pattern(40000, 13);
    auto src = Make(text);
    for (LONG e : src->edges) {
        SCOPED_TRACE("edge at " + std::to_string(e));
        CODEREADER r;
        ASSERT_EQ(src->Open(&r, e - 10), e - 10);
        r.pCur += 13;                          // callers skip codes by pointer
        EngReaderResync(&r, 13);
        EXPECT_EQ(EngReaderOffset(&r), static_cast<DWORD>(e + 3));
        EXPECT_EQ(EngReaderGetByte(&r), text[e + 3]);

        EngReaderBack(&r, 9);
        EXPECT_EQ(EngReaderGetByte(&r), text[e - 5]);
        EngReaderBack(&r, -4);
        EXPECT_EQ(EngReaderGetByte(&r), text[e]);
        EngReaderBack(&r, 100000);
        EXPECT_EQ(EngReaderOffset(&r), 0u) << "no further than the top";
        EXPECT_EQ(EngReaderGetByte(&r), text[0]);
    }
}

TEST_P(EitherSource, WriteOverwritesAcrossChunksAndKeepsTheLength)
{
    std::vector<BYTE> text = Pattern(40000, 17);
    auto src = Make(text);
    const std::vector<BYTE> patch(300, 0xA5);
    for (LONG e : src->edges) {
        SCOPED_TRACE("edge at " + std::to_string(e));
        CODEREADER r;
        ASSERT_EQ(src->Open(&r, e - 40), e - 40);
        EXPECT_EQ(EngReaderWrite(&r, 300, patch.data()), 300u);
        EXPECT_EQ(EngReaderOffset(&r), static_cast<DWORD>(e + 260));
        std::copy(patch.begin(), patch.end(), text.begin() + (e - 40));
        EXPECT_EQ(src->Contents(), text);
    }
    CODEREADER r;
    ASSERT_EQ(src->Open(&r, -7), 39993);
    EXPECT_EQ(EngReaderWrite(&r, 300, patch.data()), 7u) << "only up to the end of the text";
    std::copy(patch.begin(), patch.begin() + 7, text.end() - 7);
    EXPECT_EQ(src->Contents(), text);
    EXPECT_EQ(EngReaderWrite(&r, 1, patch.data()), 0u);
}

// A variable-length code written across each chunk edge: the flags byte and the id count are
// loaded through the reader wherever they lie, and the reader stays where it stood.
TEST_P(EitherSource, CodeDataOffsetReadsFlagsAndCountAcrossChunkEdges)
{
    auto src = Make(Pattern(40000, 31));
    const WORD ids[] = {7, 8, 9};
    const BYTE data[] = {0x11, 0x22};
    const std::vector<BYTE> plain = EngVarCodeMake({kGroupFormat, 0x10, 0x01, nullptr, 0, data, 2, 0});
    const std::vector<BYTE> listed = EngVarCodeMake({kGroupFormat, 0x10, kVarFlagHasIds, ids, 3, data, 2, 0});
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(listed.empty());
    for (LONG e : src->edges) {
        for (LONG lBack = 2; lBack <= 6; ++lBack) {
            for (const auto& [code, uExpected] : {std::pair{plain, 6u}, std::pair{listed, 13u}}) {
                SCOPED_TRACE("edge " + std::to_string(e) + ", code " + std::to_string(lBack) +
                             " bytes before it, data at " + std::to_string(uExpected));
                CODEREADER r;
                ASSERT_EQ(src->Open(&r, e - lBack), e - lBack);
                ASSERT_EQ(EngReaderWrite(&r, static_cast<DWORD>(code.size()), code.data()), code.size());
                ASSERT_EQ(src->Open(&r, e - lBack + 1), e - lBack + 1);   // just after the group byte
                const CODEREADER before = r;
                EXPECT_EQ(EngCodeDataOffset(&r), uExpected);
                EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
                EXPECT_EQ(EngReaderPeekByteAt(&r, static_cast<LONG>(uExpected)), data[0]);
            }
        }
    }
    CODEREADER r;
    ASSERT_EQ(src->Open(&r, -3), 39997);
    EXPECT_EQ(EngCodeDataOffset(&r), 0u) << "the flags byte lies past the end";
}

INSTANTIATE_TEST_SUITE_P(Readers, EitherSource, ::testing::Values(kSourcePacket, kSourceText, kSourceTextUnread), SourceName);

// ---- The document text only ------------------------------------------------------------------------

class TextReader : public EngineTest {};

DWORD PendingCount(const TEXTBUF& t)
{
    DWORD n = 0;
    for (const TEXTPENDING* p = t.pPendHead; p != nullptr && n < 1000; p = p->pNext)
        ++n;
    return n;
}

// Opening on the unread tail reads the blocks up to the one asked for into the pending chain;
// the window, the cursor and the count of blocks after the window stay as they were.
TEST_F(TextReader, UnreadTailIsReadIntoThePendingChainWithoutMovingTheWindow)
{
    const std::vector<BYTE> text = Pattern(8 * TEXTSOURCE::kBlock + 100, 19);
    TEXTSOURCE src(text, /*bMixed=*/false);
    const TEXTBUF& t = *g_eng.pText;
    const TEXTBUF before = t;
    const DWORD dwCursor = EngTextCursorOffset();
    const LONG lWindowEnd = static_cast<LONG>(t.pBufEnd - t.pGapEnd);
    ASSERT_EQ(t.cBlocksAfter, 7u);
    ASSERT_EQ(PendingCount(t), 0u);

    CODEREADER r;
    const LONG lAt = lWindowEnd + 2 * TEXTSOURCE::kBlock + 5;        // in the third unread block
    ASSERT_EQ(EngReaderOpenAt(&r, lAt), lAt);
    EXPECT_EQ(EngReaderGetByte(&r), text[lAt]);
    EXPECT_EQ(PendingCount(t), 3u) << "the blocks up to the one asked for";
    EXPECT_EQ(r.pPending, r.pBase);
    EXPECT_EQ(t.pBufStart, before.pBufStart);
    EXPECT_EQ(t.pGapStart, before.pGapStart);
    EXPECT_EQ(t.pGapEnd, before.pGapEnd);
    EXPECT_EQ(t.front.cRecords, before.front.cRecords);
    EXPECT_EQ(t.cBlocksAfter, before.cBlocksAfter);
    EXPECT_EQ(EngTextCursorOffset(), dwCursor);

    EXPECT_EQ(ReadForward(&r, text.size()), std::vector<BYTE>(text.begin() + lAt + 1, text.end()));
    EXPECT_EQ(PendingCount(t), 7u);
    EXPECT_EQ(t.pFile, nullptr) << "the whole file has been read";
    EXPECT_EQ(src.Contents(), text);
}

TEST_F(TextReader, ARefusedBlockLeavesTheReaderClosedAndTheChainAsItWas)
{
    const std::vector<BYTE> text = Pattern(6 * TEXTSOURCE::kBlock, 23);
    TEXTSOURCE src(text, /*bMixed=*/false);
    const LONG lTail = static_cast<LONG>(text.size()) - 1;
    CODEREADER r;
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngReaderOpenAt(&r, lTail), -1);
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
    EXPECT_EQ(PendingCount(*g_eng.pText), 0u);
    PlatHeapFailReset();
    EXPECT_EQ(EngReaderOpenAt(&r, lTail), lTail);
    EXPECT_EQ(EngReaderGetByte(&r), text.back());
}

TEST_F(TextReader, NoTextAndAnEmptyText)
{
    CODEREADER r;
    EXPECT_EQ(EngReaderOpenAt(&r, 0), -1) << "no current text";
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
    EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop);

    TEXTBUF* pText = EngAllocTextBlock(8192, 2048);
    ASSERT_NE(pText, nullptr);
    EngTextBufSetCurrent(pText);
    EXPECT_EQ(EngReaderOpenAt(&r, 0), -1);
    EXPECT_EQ(EngReaderGetByte(&r), kReaderEnd);
    EXPECT_EQ(EngReaderGetByteBack(&r), kReaderTop);
    EXPECT_EQ(EngReaderOpenAt(&r, -1), -1);
    EXPECT_EQ(EngReaderGetWord(&r), kReaderWordEnd);
    EngTextBufFree(pText);
}

// A write changes bytes in place: the cursor, the length and every marker stay.
TEST_F(TextReader, WriteMovesNeitherCursorNorMarkers)
{
    std::vector<BYTE> text = Pattern(40000, 29);
    TEXTSOURCE src(text, /*bMixed=*/true);
    EngMarkTableInit(&g_eng.pfx.marks);
    const DWORD dwCursor = EngTextCursorOffset();
    const BYTE hHere = EngMarkSave();
    EngTextMoveBack(3000);
    const BYTE hBack = EngMarkSaveBefore();
    EngTextMoveForward(3000);
    ASSERT_NE(hHere, kEngMarkNone);
    ASSERT_NE(hBack, kEngMarkNone);
    const ENGMARK markHere = *EngMarkSlot(hHere);
    const ENGMARK markBack = *EngMarkSlot(hBack);

    const std::vector<BYTE> patch(6000, 0x5A);
    CODEREADER r;
    const LONG lFrom = static_cast<LONG>(dwCursor) - 4000;        // over both markers and the gap
    ASSERT_EQ(EngReaderOpenAt(&r, lFrom), lFrom);
    EXPECT_EQ(EngReaderWrite(&r, 6000, patch.data()), 6000u);
    std::copy(patch.begin(), patch.end(), text.begin() + lFrom);
    EXPECT_EQ(src.Contents(), text);
    EXPECT_EQ(EngTextLength(), 40000u);
    EXPECT_EQ(EngTextCursorOffset(), dwCursor);
    for (const auto& [h, mark] : {std::pair{hHere, markHere}, std::pair{hBack, markBack}}) {
        EXPECT_EQ(EngMarkSlot(h)->bFlags, mark.bFlags);
        EXPECT_EQ(EngMarkSlot(h)->dwDist, mark.dwDist);
    }
    EXPECT_EQ(EngMarkCompare(hHere), 2) << "still at the cursor";
}

TEST(ReaderBytesAt, PointerWinsOverTheReader)
{
    const BYTE bytes[] = {0x10, 0x32, 0x54};
    CODEREADER r;
    EngReaderClear(&r);
    EXPECT_EQ(EngByteAt(2, bytes, &r), 0x54);
    EXPECT_EQ(EngWordAt(1, bytes, &r), 0x5432u);
    EXPECT_EQ(EngByteAt(0, nullptr, &r), kReaderEnd) << "a cleared reader has no chunk";
}

}  // namespace
