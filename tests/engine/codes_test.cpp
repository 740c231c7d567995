// codes_test.cpp: the document code layout: classes, code words, the code writer and reader,
// the data offset through a windowed reader, the 0x8D sub-code search, and walks over raw
// copies of codes in both directions.
#include "engine/codes.h"

#include "platform/maker/qstr/codesize.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

TEST(Codes, ClassOfEveryLeadByte)
{
    struct ROW { BYTE lead; int cls; };
    // The rows sit on both sides of each border between classes: 0x7F and 0x80, 0xCF and 0xD0,
    // 0xEF and 0xF0.
    const ROW rows[] = {
        {0x00, 3}, {0x41, 3}, {0x7F, 3}, {0x80, 2}, {0xAE, 2}, {0xCF, 2},
        {0xD0, 8}, {0xEF, 8}, {0xF0, 4}, {0xF1, 4}, {0xFF, 4},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::to_string(r.lead));
        EXPECT_EQ(EngCodeClass(r.lead), r.cls);
    }
    // class & 6 singles out the variable-length codes only, not the function codes.
    for (int b = 0; b < 256; ++b) {
        const bool bVar = b >= 0xD0 && b <= 0xEF;
        // The four classes give 3 & 6 = 2, 2 & 6 = 2, 4 & 6 = 4 and 8 & 6 = 0, so a single test is
        // enough to pick out class 8.
        EXPECT_EQ((EngCodeClass(static_cast<BYTE>(b)) & 6) == 0, bVar) << b;
    }
}

TEST(Codes, PlainKindsAreAllButThePairedMembers)
{
    struct ROW { BYTE flags; int plain; };
    // Only the low three bits count in these rows: 2 and 3 are not plain. 0x0A & 7 is 2 and 0x43 &
    // 7 is 3, while 0x7F & 7 is 7 and 0xC5 & 7 is 5, both plain.
    const ROW rows[] = {
        {0x00, 1}, {0x01, 1}, {0x02, 0}, {0x03, 0}, {0x04, 1}, {0x06, 1}, {0x07, 1},
        {0x82, 0}, {0x43, 0}, {0x0A, 0}, {0x7F, 1}, {0xC5, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::to_string(r.flags));
        EXPECT_EQ(EngIsPlainCodeKind(r.flags), r.plain);
    }
}

TEST(Codes, CodeWords)
{
    struct ROW { const char* name; BYTES bytes; WORD word; };
    // The lead byte goes into the low half of the word and the second byte, where the code has
    // one, into the high half. For attributes the second byte is cut to six bits: 0xC5 & 0x3F is
    // 0x05 and 0x4F & 0x3F is 0x0F.
    const ROW rows[] = {
        {"character", {0x41, 0xD4}, 0x0041},
        {"empty code", {0x00, 0x12}, 0x0000},
        {"single-byte code", {0xCC, 0x12}, 0x00CC},
        {"variable-length code", {0xD4, 0x5F, 0x0A, 0x00}, 0x5FD4},
        {"attribute on keeps six bits", {0xF2, 0xC5, 0xF2}, 0x05F2},
        {"attribute off keeps six bits", {0xF3, 0x4F, 0xF3}, 0x0FF3},
        {"bracket", {0xF1, 0x01, 0x34, 0x12, 0xF1}, 0x01F1},
        {"lone FF has no second byte", {0xFF, 0x12}, 0x00FF},
        {"second byte not present", {0xD4}, 0x00D4},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The byte count matters: with just 0xD4 present the high half stays 0, and the byte
        // behind it is not read.
        EXPECT_EQ(EngCodeWordAt(r.bytes.data(), r.bytes.size()), r.word);
    }
    EXPECT_EQ(kCodeWordToolsState, 0x5FD4);
}

// ---- The code writer and reader ----------------------------------------------------------------

TEST(Codes, CodeWithoutDataIsTenBytes)
{
    const BYTES code = EngVarCodeMake({.bGroup = 0xD4, .bSubgroup = 0x1A, .bFlags = 0x05});
    // In order: group, subgroup, size word, flags, data-size word, size word again, group again.
    // That frame of 10 bytes is the smallest variable-length code, and repeating size and group at
    // the end lets a walk go backwards.
    EXPECT_EQ(code, (BYTES{0xD4, 0x1A, 0x0A, 0x00, 0x05, 0x00, 0x00, 0x0A, 0x00, 0xD4}));
    EXPECT_EQ(ufsize(code.data()), 10);
}

TEST(Codes, LayoutWithAndWithoutThePacketList)
{
    const BYTES data = {0x8D, 0x11, 0x22};
    // 0x0000 is an empty slot. It still takes its two bytes and counts in the list, so the writer
    // must not drop it.
    const WORD ids[] = {0x0102, 0xFFFE, 0x0000, 0x0007};
    struct ROW { const char* name; BYTE flags; UINT nIds; UINT cbExtra; UINT size; UINT offData; };
    // Without a list the data starts at 7. Flag 0x80 adds a count byte at 5 and the ids from 6 on,
    // which moves the data to 8 + 2 * nIds, for example 16 for four ids. An empty list still costs
    // the count byte.
    const ROW rows[] = {
        {"no list", 0x00, 0, 0, 10 + 3, 7},
        {"empty list", 0x80, 0, 0, 11 + 3, 8},
        {"list of one", 0x81, 1, 0, 11 + 2 + 3, 10},
        {"list of four with an empty slot", 0x80, 4, 0, 11 + 8 + 3, 16},
        {"no list, extra area", 0x00, 0, 5, 10 + 3 + 5, 7},
        {"list and extra area", 0x80, 2, 4, 11 + 4 + 3 + 4, 12},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const VARCODEDEF def{.bGroup = 0xDE, .bSubgroup = 48, .bFlags = r.flags, .pIds = ids, .nIds = r.nIds,
                               .pData = data.data(), .cbData = 3, .cbExtra = r.cbExtra};
        const BYTES code = EngVarCodeMake(def);
        ASSERT_EQ(code.size(), r.size);
        EXPECT_EQ(EngVarCodeSize(def), r.size);
        EXPECT_EQ(EngVarDataOffset(r.flags, r.nIds), r.offData);
        // The data-size word lies directly in front of the data, wherever the id list has pushed
        // it. It counts the data alone, without the extra area.
        EXPECT_EQ(code[r.offData - 2] | (code[r.offData - 1] << 8), 3) << "the data-size word";
        EXPECT_EQ(BYTES(code.begin() + r.offData, code.begin() + r.offData + 3), data);
        EXPECT_EQ(code[r.size - 3] | (code[r.size - 2] << 8), static_cast<int>(r.size)) << "the trailing size";
        EXPECT_EQ(code.back(), 0xDE);
        for (UINT i = 0; i < r.nIds; ++i)
            EXPECT_EQ(code[6 + 2 * i] | (code[7 + 2 * i] << 8), ids[i]) << "id " << i;

        // The parser must recover the same parts from the finished bytes. Its pointers lead into
        // the code's own buffer, so a view is valid only as long as that buffer is.
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeParse(code.data(), code.size(), &v));
        EXPECT_EQ(v.bSubgroup, 48);
        EXPECT_EQ(v.cbTotal, r.size);
        EXPECT_EQ(v.nIds, r.nIds);
        EXPECT_EQ(v.pData, code.data() + r.offData);
        EXPECT_EQ(v.cbData, 3u);
        // The extra area lies between the data and the trailing size.
        const UINT cbExpectedExtra = (r.flags & 0x80) != 0 ? r.size - 11 - 2 * r.nIds - 3 : r.size - 10 - 3;
        // The extra area has no size field in the code. Its length is what remains of the total
        // after frame, ids and data: 22 - 11 - 4 - 3 = 4 in the last row.
        EXPECT_EQ(v.cbExtra, cbExpectedExtra);
        EXPECT_EQ(v.pExtra, code.data() + r.offData + 3);
        // The pointer is null only when the list flag is clear. A list that is present but empty
        // has a pointer and a count of 0.
        EXPECT_EQ(v.pIds == nullptr, (r.flags & 0x80) == 0);
    }
}

TEST(Codes, WriterRefusesWhatItCannotBuild)
{
    const WORD ids[] = {1};
    struct ROW { const char* name; VARCODEDEF def; };
    // The last row asks for 10 + 0xFFFF - 9 = 0x10000 bytes, one more than the size word can hold.
    // The array has a single id, so the row with 256 must be refused before the ids are read.
    const ROW rows[] = {
        {"group below the range", {.bGroup = 0xCF, .bSubgroup = 0, .bFlags = 0}},
        {"fixed lead byte", {.bGroup = 0xF0, .bSubgroup = 0, .bFlags = 0}},
        {"ids without the list flag", {.bGroup = 0xD4, .bSubgroup = 0, .bFlags = 0, .pIds = ids, .nIds = 1}},
        {"more ids than a count byte holds", {.bGroup = 0xD4, .bSubgroup = 0, .bFlags = 0x80, .pIds = ids, .nIds = 256}},
        {"size past 0xFFFF", {.bGroup = 0xD4, .bSubgroup = 0, .bFlags = 0, .cbExtra = 0xFFFF - 9}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngVarCodeSize(r.def), 0u);
        EXPECT_TRUE(EngVarCodeMake(r.def).empty());
    }
    // One byte less of extra area makes exactly 0xFFFF, the largest size that is still accepted.
    EXPECT_EQ(EngVarCodeSize({.bGroup = 0xD4, .bSubgroup = 0, .bFlags = 0, .cbExtra = 0xFFFF - 10}), 0xFFFFu);

    // The code needs 10 + 3 = 13 bytes and gets 12. The 0xAA filling shows up even a partial
    // write, so the size has to be checked before the first byte is stored.
    BYTES out(12, 0xAA);
    const BYTE data[3] = {1, 2, 3};
    EXPECT_EQ(EngVarCodeWrite({.bGroup = 0xD4, .bSubgroup = 0, .bFlags = 0, .pData = data, .cbData = 3}, out.data(), 12), 0u);
    EXPECT_EQ(out, BYTES(12, 0xAA)) << "nothing written into a buffer that is too small";
}

TEST(Codes, ParseRefusesDamagedCodes)
{
    const BYTE data[4] = {9, 8, 7, 6};
    const WORD ids[2] = {3, 4};
    const BYTES good = EngVarCodeMake({.bGroup = 0xD6, .bSubgroup = 2, .bFlags = 0x80, .pIds = ids, .nIds = 2,
                                       .pData = data, .cbData = 4});
    // With 19 (0x13) bytes the offsets used below are: size word 2, id count 5, ids 6 to 9, data
    // size 10, data 12 to 15, trailing size 16, group 18.
    ASSERT_EQ(good.size(), 11u + 4 + 4);
    struct ROW { const char* name; size_t at; BYTE value; size_t cbAvail; };
    // Each row sets one byte or shortens the bytes available. A data size of 5 would reach into
    // the trailing size at 16, and 6 ids would end at 18, leaving no room for the data-size word
    // and the trailer.
    const ROW rows[] = {
        {"trailing group differs", good.size() - 1, 0xD7, good.size()},
        {"trailing size differs", good.size() - 3, 0x14, good.size()},
        {"size past the bytes present", 2, 0x14, good.size()},
        {"code cut short", 0, 0xD6, good.size() - 1},
        {"data size runs into the trailer", 10, 5, good.size()},
        {"id count runs past the code", 5, 6, good.size()},
        {"not a group", 0, 0xCF, good.size()},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES bad = good;
        bad[r.at] = r.value;
        VARCODEVIEW v{};
        EXPECT_FALSE(EngVarCodeParse(bad.data(), r.cbAvail, &v));
    }
    VARCODEVIEW v{};
    // The untouched code parses, so the refusals above come from the single change made in each
    // row.
    EXPECT_TRUE(EngVarCodeParse(good.data(), good.size(), &v));
    // Both size words say 9 and the group bytes agree, so the minimum of 10 is the only reason to
    // refuse it.
    const BYTES tiny = {0xD4, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x09, 0xD4};
    EXPECT_FALSE(EngVarCodeParse(tiny.data(), tiny.size(), &v)) << "below the smallest code";
}

TEST(Codes, FixedCodesRepeatTheirLeadByte)
{
    const BYTE body[6] = {1, 2, 3, 4, 5, 6};
    BYTE out[8] = {};
    // The lead byte alone fixes the size, and the body fills what lies between its two copies: two
    // bytes for 0xF0, six for 0xFD.
    EXPECT_EQ(EngFixedCodeWrite(0xF0, body, out, sizeof(out)), 4u);
    EXPECT_EQ(BYTES(out, out + 4), (BYTES{0xF0, 1, 2, 0xF0}));
    EXPECT_EQ(EngFixedCodeWrite(0xFD, body, out, sizeof(out)), 8u);
    EXPECT_EQ(BYTES(out, out + 8), (BYTES{0xFD, 1, 2, 3, 4, 5, 6, 0xFD}));
    // A one-byte code has no body and no closing copy, so a null body is accepted here.
    EXPECT_EQ(EngFixedCodeWrite(0xFF, nullptr, out, sizeof(out)), 1u);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(EngFixedCodeWrite(0xFD, body, out, 7), 0u) << "buffer too small";
    EXPECT_EQ(EngFixedCodeWrite(0xD0, body, out, sizeof(out)), 0u) << "not a fixed code";
}

// ---- The data offset through a reader --------------------------------------------------------

// A reader over a byte copy that shows a window of a few bytes from its position; a peek past
// the window loads it (counted), a peek past the text answers -1.
struct WINDOWREADER {
    // The reader does not own the text, so the byte copy has to outlive it.
    const BYTES* pText;
    size_t pos;
    size_t cbWindow;
    int nLoads = 0;

    // A static function with an untyped pointer, because CODEPEEK carries a context and a function
    // separately.
    static int PeekAhead(void* pReader, UINT nAhead)
    {
        auto* r = static_cast<WINDOWREADER*>(pReader);
        const size_t at = r->pos + nAhead;
        if (at >= r->pText->size())
            return -1;
        // The window is not widened after a load, so a second peek past it counts again. That
        // makes the count equal to the number of peeks beyond the window.
        if (nAhead >= r->cbWindow)
            ++r->nLoads;
        return (*r->pText)[at];
    }
    // The result points at this reader, which must stay alive and in place while it is used.
    CODEPEEK Peek() { return {this, PeekAhead}; }
};

TEST(Codes, DataOffsetThroughAReader)
{
    const BYTE data[2] = {0x55, 0x66};
    const WORD ids[3] = {7, 8, 9};
    struct ROW { const char* name; BYTE flags; UINT nIds; size_t cbWindow; UINT offset; int loads; };
    // Offsets count from just behind the group byte, so the flags are 3 ahead and the id count 4
    // ahead. A window of 3 misses the flags, a window of 4 misses only the count, and a window of
    // 1 misses both. Three ids give 7 + 2 * 3 = 13.
    const ROW rows[] = {
        {"flags 0x7F, all in the window", 0x7F, 0, 16, 6, 0},
        {"flags 0x80, no ids", 0x80, 0, 16, 7, 0},
        {"flags 0x80, three ids", 0x80, 3, 16, 13, 0},
        {"flags outside the window", 0x00, 0, 3, 6, 1},
        {"count outside the window", 0x80, 3, 4, 13, 1},
        {"both outside the window", 0x80, 3, 1, 13, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES code = EngVarCodeMake({.bGroup = 0xD4, .bSubgroup = 0x4E, .bFlags = r.flags, .pIds = ids,
                                           .nIds = r.nIds, .pData = data, .cbData = 2});
        ASSERT_FALSE(code.empty());
        WINDOWREADER rd{&code, 1, r.cbWindow};              // just after the group byte
        const UINT off = EngCodeDataOffset(rd.Peek());
        EXPECT_EQ(off, r.offset);
        EXPECT_EQ(rd.nLoads, r.loads);
        EXPECT_EQ(rd.pos, 1u) << "the reader does not move";
        // Checked first, so that a wrong offset ends the test instead of reading past the vector.
        ASSERT_LT(1 + off, code.size());
        EXPECT_EQ(code[1 + off], 0x55) << "the offset leads to the data";
    }
    const BYTES cut = {0xD4, 0x4E, 0x0C, 0x00};
    WINDOWREADER rd{&cut, 1, 16};
    // Since the smallest real offset is 6, 0 is free to mean that there is no answer.
    EXPECT_EQ(EngCodeDataOffset(rd.Peek()), 0u) << "flags byte past the end of the text";
    const BYTES cutAtCount = {0xD4, 0x4E, 0x0C, 0x00, 0x80};
    WINDOWREADER rd2{&cutAtCount, 1, 16};
    // The flags can be read here and announce a list, but the offset depends on how many ids it
    // holds.
    EXPECT_EQ(EngCodeDataOffset(rd2.Peek()), 0u) << "count byte past the end of the text";
}

// ---- Sub-codes of 0xD0 codes -------------------------------------------------------------------

BYTES BreakCode(const BYTES& data, BYTE group = 0xD0, UINT cbExtra = 0, const BYTES& extra = {})
{
    BYTES code = EngVarCodeMake({.bGroup = group, .bSubgroup = 3, .bFlags = 0, .pData = data.data(),
                                 .cbData = static_cast<UINT>(data.size()), .cbExtra = cbExtra});
    // The flags are 0, so there is no id list and the extra area starts at 7 plus the data size.
    // The loop stops at cbExtra, which keeps it off the trailing size and group.
    for (size_t i = 0; i < extra.size() && i < cbExtra; ++i)
        code[7 + data.size() + i] = extra[i];
    return code;
}

TEST(Codes, Subcode8DIsFoundOnlyAsASubcode)
{
    struct ROW { const char* name; BYTES code; int found; };
    // The data starts with a word that counts a block to step over; sub-codes follow it. An
    // unlisted sub-code gives its own full size in the word behind its first byte: with 5 it
    // covers 0x30, the word and two bytes, so the third 0x8D is a sub-code, while with 6 it covers
    // that one too.
    const ROW rows[] = {
        {"after the counted block", BreakCode({0x02, 0x00, 0xAA, 0xBB, 0x8D}), 1},
        {"after listed sub-codes", BreakCode({0x00, 0x00, 0x0F, 0x1C, 0x01, 0x02, 0x8D}), 1},
        {"inside the counted block only", BreakCode({0x03, 0x00, 0x8D, 0x8D, 0x8D, 0x0F}), 0},
        {"inside a listed sub-code's body", BreakCode({0x00, 0x00, 0x07, 0x8D, 0x8D, 0x8D, 0x8D, 0x8D}), 0},
        {"after an unlisted sub-code sized by its word", BreakCode({0x00, 0x00, 0x30, 0x05, 0x00, 0x8D, 0x8D, 0x8D}), 1},
        {"inside an unlisted sub-code's body", BreakCode({0x00, 0x00, 0x30, 0x06, 0x00, 0x8D, 0x8D, 0x8D}), 0},
        {"0xFF is unlisted", BreakCode({0x00, 0x00, 0xFF, 0x03, 0x00, 0x8D}), 1},
        {"unlisted sub-code of size 0 ends the walk", BreakCode({0x00, 0x00, 0x30, 0x00, 0x00, 0x8D}), 0},
        {"unlisted sub-code past the data", BreakCode({0x00, 0x00, 0x30, 0x40, 0x00, 0x8D}), 0},
        {"unlisted sub-code without its size word", BreakCode({0x00, 0x00, 0x30, 0x40}), 0},
        {"listed sub-code past the data, 0x8D in the extra area", BreakCode({0x00, 0x00, 0x05, 0x01}, 0xD0, 20, BYTES(20, 0x8D)), 0},
        {"counted block longer than the data", BreakCode({0xFF, 0x7F, 0x8D}), 0},
        {"data too short for the count", BreakCode({0x8D}), 0},
        {"no sub-codes", BreakCode({0x01, 0x00, 0x8D}), 0},
        {"another group", BreakCode({0x00, 0x00, 0x8D}, 0xD4), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngVarCodeHasSubcode8DAt(r.code.data(), r.code.size()), r.found);
    }
    const BYTES lone = {0x8D};
    EXPECT_EQ(EngVarCodeHasSubcode8DAt(lone.data(), lone.size()), 0) << "not a code at all";
}

// ---- Walking raw copies ------------------------------------------------------------------------

// A random stream of codes; each code's bytes are kept, so a walk can be compared with it.
std::vector<BYTES> RandomCodes(std::mt19937& rng, size_t n, UINT cbChar)
{
    std::vector<BYTES> codes;
    // Both bounds are included.
    auto byte = [&](int lo, int hi) { return static_cast<BYTE>(lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1))); };
    for (size_t i = 0; i < n; ++i) {
        // Two of the six cases make a character and two make a fixed code; single bytes and
        // variable-length codes get one each.
        switch (rng() % 6) {
        case 0:
        case 1: {
            BYTES ch;
            // Characters stay within 0x01 to 0x7F because 0x00 is an empty code of one byte at any
            // character width.
            for (UINT k = 0; k < cbChar; ++k)
                ch.push_back(byte(0x01, 0x7F));
            codes.push_back(ch);
            break;
        }
        case 2:
            codes.push_back({rng() % 8 == 0 ? BYTE{0x00} : byte(0x80, 0xCF)});
            break;
        case 3: {
            // Data and ids hold any byte, lead bytes included: a walk must not look at them.
            BYTES data(rng() % 40);
            for (BYTE& b : data)
                b = byte(0, 255);
            std::vector<WORD> ids(rng() % 4);
            for (WORD& w : ids)
                w = static_cast<WORD>(rng());
            // Half of the codes carry the list flag. The ids are passed on only with it, since the
            // writer refuses ids without the flag and would return an empty code.
            const BYTE flags = static_cast<BYTE>((rng() % 2 == 0 ? 0x80 : 0x00) | (rng() % 0x40));
            codes.push_back(EngVarCodeMake({.bGroup = byte(0xD0, 0xEF), .bSubgroup = byte(0, 255), .bFlags = flags,
                                            .pIds = ids.data(), .nIds = (flags & 0x80) != 0 ? static_cast<UINT>(ids.size()) : 0,
                                            .pData = data.data(), .cbData = static_cast<UINT>(data.size()),
                                            .cbExtra = static_cast<UINT>(rng() % 3)}));
            break;
        }
        default: {
            BYTE body[6];
            for (BYTE& b : body)
                b = byte(0, 255);
            BYTE out[8];
            const BYTE lead = byte(0xF0, 0xFF);
            const UINT cb = EngFixedCodeWrite(lead, body, out, sizeof(out));
            codes.push_back(BYTES(out, out + cb));
            break;
        }
        }
    }
    return codes;
}

// The code sizes a forward walk finds, or an empty list when it stops on a damaged code.
std::vector<UINT> WalkForward(const BYTES& raw)
{
    std::vector<UINT> sizes;
    for (size_t pos = 0; pos < raw.size();) {
        const UINT cb = EngRawCodeSize(raw.data() + pos, raw.size() - pos);
        // Size 0 reports a damaged code. Stopping is needed as well, because the position would no
        // longer advance.
        if (cb == 0)
            return {};
        sizes.push_back(cb);
        pos += cb;
    }
    return sizes;
}

// The code sizes a backward walk finds from the end, in the order it finds them.
std::vector<UINT> WalkBack(const BYTES& raw, UINT cbChar)
{
    std::vector<UINT> sizes;
    for (size_t pos = raw.size(); pos > 0;) {
        // The pointer stands just behind the code to be measured, and pos says how many bytes lie
        // in front of it, so the size can be read from the code's end without passing the start of
        // the copy.
        const UINT cb = EngRawCodeSizeBack(raw.data() + pos, pos, cbChar);
        if (cb == 0)
            return {};
        sizes.push_back(cb);
        pos -= cb;
    }
    return sizes;
}

TEST(Codes, RawWalksVisitTheSameCodesBothWays)
{
    // A fixed seed gives the same streams in every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(8120);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<BYTES> codes = RandomCodes(rng, 1 + rng() % 120, /*cbChar=*/1);
        BYTES raw;
        std::vector<UINT> expected;
        for (const BYTES& c : codes) {
            raw.insert(raw.end(), c.begin(), c.end());
            expected.push_back(static_cast<UINT>(c.size()));
        }
        ASSERT_EQ(WalkForward(raw), expected);
        const std::vector<UINT> back = WalkBack(raw, 1);
        // The backward walk finds the last code first, so its sizes are turned round before the
        // comparison.
        ASSERT_EQ(std::vector<UINT>(back.rbegin(), back.rend()), expected);
    }
}

TEST(Codes, RawWalksWithADoubleByteMap)
{
    // Forwards each byte of a character is a code; backwards the character is one code.
    std::mt19937 rng(8121);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<BYTES> codes = RandomCodes(rng, 1 + rng() % 120, /*cbChar=*/2);
        BYTES raw;
        std::vector<UINT> expectedForward, expectedBack;
        for (const BYTES& c : codes) {
            raw.insert(raw.end(), c.begin(), c.end());
            // Among the generated codes only characters start with 0x01 to 0x7F, so the first byte
            // is enough to recognise them.
            const bool bChar = c[0] >= 0x01 && c[0] <= 0x7F;
            if (bChar)
                expectedForward.insert(expectedForward.end(), c.size(), 1);
            else
                expectedForward.push_back(static_cast<UINT>(c.size()));
            // A two-byte character adds the sizes 1 and 1 to the forward list but a single 2 to
            // this one, as only EngRawCodeSizeBack is told the character width.
            expectedBack.push_back(static_cast<UINT>(c.size()));
        }
        ASSERT_EQ(WalkForward(raw), expectedForward);
        const std::vector<UINT> back = WalkBack(raw, 2);
        ASSERT_EQ(std::vector<UINT>(back.rbegin(), back.rend()), expectedBack);
    }
}

TEST(Codes, RawWalksStopOnDamagedCodes)
{
    struct ROW { const char* name; BYTES raw; bool forward; UINT cbChar; };
    // In the row with the size past the copy, the leading word says 11 while 10 bytes are present,
    // and the correct trailer does not rescue it. Going backwards, {0x0A, 0xD4} has only one byte
    // where the trailing size word needs two.
    const ROW rows[] = {
        {"size word not present", {0xD4, 0x01, 0x0A}, true, 1},
        {"size 0", {0xD4, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0}, true, 1},
        {"size below the smallest code", {0xD4, 0x01, 0x04, 0x00, 0, 0, 0, 0, 0, 0}, true, 1},
        {"size past the copy", {0xD4, 0x01, 0x0B, 0x00, 0, 0, 0, 0x0A, 0x00, 0xD4}, true, 1},
        {"fixed code cut short", {0xFD, 1, 2, 3}, true, 1},
        {"trailing size past the start", {0x00, 0x0B, 0x00, 0xD4}, false, 1},
        {"trailing size below the smallest", {0x00, 0x00, 0x03, 0x00, 0xD4}, false, 1},
        {"trailing group with no size before it", {0x0A, 0xD4}, false, 1},
        {"fixed code cut at the start", {1, 2, 0xFD}, false, 1},
        {"half a double-byte character", {0x41}, false, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.forward)
            EXPECT_EQ(EngRawCodeSize(r.raw.data(), r.raw.size()), 0u);
        else
            EXPECT_EQ(EngRawCodeSizeBack(r.raw.data() + r.raw.size(), r.raw.size(), r.cbChar), 0u);
    }
    // An empty copy answers 0 as well, even with a null pointer, so a caller has to tell the end
    // of the text from damage by its own position.
    EXPECT_EQ(EngRawCodeSize(nullptr, 0), 0u);
    EXPECT_EQ(EngRawCodeSizeBack(nullptr, 0, 1), 0u) << "the start of the copy";
}

}  // namespace
