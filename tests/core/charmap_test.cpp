// charmap_test.cpp: character maps: the default map, the double-byte arithmetic in both
// directions, building a map from its stored packet and reading it from a document file.
#include "core/charmap.h"

#include "platform/filetest.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Lets MAPPTR return a map through SysCharMapFree when a test ends or an ASSERT leaves it early.
// unique_ptr does not call this for a null pointer.
struct MAPDELETER {
    void operator()(CHARMAP* p) const { SysCharMapFree(p); }
};
using MAPPTR = std::unique_ptr<CHARMAP, MAPDELETER>;

// Uses EXPECT because a fatal ASSERT can only stand in a function that returns void.
MAPPTR DefaultMap()
{
    MAPPTR p(SysCharMapNewDefault());
    EXPECT_NE(p, nullptr);
    return p;
}

// Turns a default map into one of the given kind by overwriting only the kind and the width; both
// tables keep their default contents. Bit 0x80 marks a double-byte kind, so 0x80 and the unknown
// 0x85 get width 2, while 0 and 1 get width 1.
MAPPTR KindMap(BYTE bKind)
{
    MAPPTR p = DefaultMap();
    p->bKind = bKind;
    p->wWidth = (bKind & 0x80) != 0 ? 2 : 1;
    return p;
}

// A stored character map: kind at 2, the table offset at 5-6, then 128 u16 characters for the
// codes 1 to 128 at that offset. chars[i] is the character of code i + 1.
std::vector<BYTE> MapPacket(BYTE bKind, WORD wTable, const std::vector<WCHAR16>& chars, size_t cbTotal = 0)
{
    // The packet is at least long enough for its table: offset 12 gives 12 + 256 = 268 bytes, and
    // cbTotal can only make it longer. The 0xEE filler makes a read from a wrong offset show up as
    // a wrong character. wTable must be 7 or more, or the table would overwrite the header bytes.
    std::vector<BYTE> v(std::max<size_t>(cbTotal, wTable + 256u), 0xEE);
    v[2] = bKind;
    // The offset is stored low byte first, so 0xFF00 becomes 00 at 5 and FF at 6.
    v[5] = static_cast<BYTE>(wTable);
    v[6] = static_cast<BYTE>(wTable >> 8);
    for (size_t i = 0; i < 128; ++i) {
        // Characters that the caller leaves out are filled from 0x200 upwards, so an empty list
        // still gives a complete table, 0x200 to 0x27F.
        const WCHAR16 ch = i < chars.size() ? chars[i] : static_cast<WCHAR16>(0x200 + i);
        v[wTable + 2 * i] = static_cast<BYTE>(ch);
        v[wTable + 2 * i + 1] = static_cast<BYTE>(ch >> 8);
    }
    return v;
}

// Every reverse pair is a forward entry, the pairs are sorted by character, and equal
// characters keep their codes ascending.
void ExpectReverseConsistent(const CHARMAP& m)
{
    for (int i = 0; i < 128; ++i) {
        SCOPED_TRACE("reverse pair " + std::to_string(i));
        const CHARMAPPAIR& e = m.aReverse[i];
        // Fatal, because the code indexes the forward table on the next line. It ends this helper
        // only, not the test that called it.
        ASSERT_LT(e.wCode, 128);
        EXPECT_EQ(m.awForward[e.wCode], e.wChar);
        if (i > 0) {
            const CHARMAPPAIR& prev = m.aReverse[i - 1];
            // The order is strict, so no pair can occur twice. As each pair must also match its
            // forward entry, the 128 pairs cover each of the 128 codes exactly once.
            EXPECT_TRUE(prev.wChar < e.wChar || (prev.wChar == e.wChar && prev.wCode < e.wCode));
        }
    }
}

TEST(CharMap, DefaultMapForwardTable)
{
    // Besides code 0, which maps to 0, the rows show plain codes such as 0x41 that map to
    // themselves and low codes that map to characters above 0xFF. Codes 10 and 127 share 0x14D,
    // which matters for the reverse lookup.
    MAPPTR m = DefaultMap();
    EXPECT_EQ(m->bKind, 0);
    EXPECT_EQ(m->wWidth, 1);
    struct ROW { WORD code; WCHAR16 ch; };
    const ROW rows[] = {
        {0, 0},       {1, 0x123},  {2, 0x122},  {7, 0x11B},  {10, 0x14D}, {11, 0x14C}, {13, 0x126},
        {20, 0x139},  {25, 0x152}, {31, 0x149}, {32, 0x117}, {33, 33},    {0x41, 0x41}, {126, 126},
        {127, 0x14D},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE("code " + std::to_string(r.code));
        EXPECT_EQ(SysCharMapToChar(m.get(), r.code), r.ch);
    }
    ExpectReverseConsistent(*m);
}

TEST(CharMap, DefaultMapFromChar)
{
    MAPPTR m = DefaultMap();
    struct ROW { const char* name; WCHAR16 ch; WORD code; };
    // The answer 0 means that no code gives the character. The space is such a case: code 32 maps
    // to 0x117, so nothing maps to 0x20.
    const ROW rows[] = {
        {"mapped low code", 0x0123, 1},
        {"itself", 0x0041, 0x41},
        {"no code", 0x0999, 0},
        {"two codes give the lower", 0x014D, 10},
        {"code 32", 0x0117, 32},
        {"last plain", 0x007E, 126},
        {"space has no code of its own", 0x0020, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SysCharMapFromChar(m.get(), r.ch), r.code);
    }
    // Stops at 126 because code 127 does not come back: it gives 0x14D, and the reverse lookup
    // answers the lower code, 10.
    for (WORD code = 1; code < 127; ++code)
        EXPECT_EQ(SysCharMapFromChar(m.get(), SysCharMapToChar(m.get(), code)), code) << code;
}

TEST(CharMap, SingleByteCodesAboveTheTableAnswerZero)
{
    MAPPTR m = DefaultMap();
    struct ROW { const char* name; WORD code; WCHAR16 plain; WCHAR16 checked; };
    // In a single-byte map only the low byte of the code counts: 0x0141 reads as 0x41, and 0x0100
    // as the empty code. A low byte of 0x80 or more lies past the 128 entries and gives 0. The
    // plain and the checked lookup agree here.
    const ROW rows[] = {
        {"empty code", 0x0000, 0, 0},
        {"character", 0x0041, 0x41, 0x41},
        {"low byte 0x80", 0x0080, 0, 0},
        {"low byte 0xFF", 0x00FF, 0, 0},
        {"high byte ignored", 0x0141, 0x41, 0x41},
        {"high byte with low byte 0", 0x0100, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SysCharMapToChar(m.get(), r.code), r.plain);
        EXPECT_EQ(SysCharMapToCharChecked(m.get(), r.code), r.checked);
    }
}

TEST(CharMap, DoubleByteCodesToCharacters)
{
    struct ROW { const char* name; BYTE kind; WORD code; WCHAR16 ch; WCHAR16 checked; };
    // From high byte 3 on, two rows of 127 codes fill one character set. For Japanese, whose sets
    // start at 0x24, code 0x2121 gives row 0x21 - 3 = 0x1E, set 0x24 + 0x1E / 2 = 0x33 and index
    // 0x21 - 1 = 0x20, so 0x3320. Code 0x2221 is the odd row 0x1F of the same set, which adds 0x7F
    // to the index: 0x339F. The last two rows pin down only the checked lookup, as their plain
    // value is taken from SysCharMapToChar itself.
    const ROW rows[] = {
        {"first code of the first set", kCharMapKindJapanese, 0x2121, 0x3320, 0x3320},
        {"odd row is the upper half", kCharMapKindJapanese, 0x2221, 0x339F, 0x339F},
        {"Korean", kCharMapKindKorean, 0x2121, 0x6220, 0x6220},
        {"Simplified Chinese", kCharMapKindSimpChinese, 0x2121, 0x9120, 0x9120},
        {"Traditional Chinese", kCharMapKindTradChinese, 0x2121, 0xB420, 0xB420},
        {"high byte 1 is 8-bit", kCharMapKindJapanese, 0x0141, 0x0041, 0x0041},
        {"high byte 2 is the extra range", kCharMapKindJapanese, 0x0205, 0x0B04, 0x0B04},
        {"unknown kind", 0x85, 0x2121, kCharMapUnknownChar, kCharMapUnknownChar},
        {"unknown kind, high byte 1", 0x85, 0x0141, 0x0041, 0x0041},
        {"unknown kind, high byte 2", 0x85, 0x0201, 0x0B00, 0x0B00},
        {"checked: below 256", kCharMapKindJapanese, 0x0041, SysCharMapToChar(KindMap(kCharMapKindJapanese).get(), 0x0041), 0},
        {"checked: low byte above 0x7F", kCharMapKindJapanese, 0x2180, SysCharMapToChar(KindMap(kCharMapKindJapanese).get(), 0x2180), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MAPPTR m = KindMap(r.kind);
        EXPECT_EQ(SysCharMapToChar(m.get(), r.code), r.ch);
        EXPECT_EQ(SysCharMapToCharChecked(m.get(), r.code), r.checked);
    }
}

TEST(CharMap, DoubleByteCharactersToCodes)
{
    struct ROW { const char* name; BYTE kind; WCHAR16 ch; WORD code; };
    // The same arithmetic backwards: 0xDF20 for Traditional Chinese is set 0xDF - 0xA5 = 0x3A, so
    // the high byte is 3 + 2 * 0x3A = 0x77, and index 0x20 gives the low byte 0x21. A set has 254
    // characters, so indexes 0xFE and 0xFF have no code. A set that belongs to another kind has
    // none either: 0x53 is the first Korean set and gives 0 in a Japanese map.
    const ROW rows[] = {
        {"first character of the set", kCharMapKindJapanese, 0x2400, 0x0301},
        {"set 0x33", kCharMapKindJapanese, 0x3320, 0x2121},
        {"upper half of a set", kCharMapKindJapanese, 0x339F, 0x2221},
        {"8-bit character", kCharMapKindJapanese, 0x0041, 0x0141},
        {"8-bit last", kCharMapKindJapanese, 0x007F, 0x017F},
        {"8-bit below 0x21", kCharMapKindJapanese, 0x0020, 0},
        {"8-bit above 0x7F", kCharMapKindJapanese, 0x0080, 0},
        {"extra range", kCharMapKindJapanese, 0x0B04, 0x0205},
        {"set above 0xDF", kCharMapKindTradChinese, 0xE020, 0},
        {"index 0xFE", kCharMapKindJapanese, 0x24FE, 0},
        {"index 0xFF", kCharMapKindJapanese, 0x24FF, 0},
        {"set of another kind", kCharMapKindJapanese, 0x5320, 0},
        {"Korean first set", kCharMapKindKorean, 0x5320, 0x0321},
        {"Korean set 0x62", kCharMapKindKorean, 0x6220, 0x2121},
        {"Korean below its sets", kCharMapKindKorean, 0x5220, 0},
        {"Simplified Chinese last set", kCharMapKindSimpChinese, 0xA420, 0x4721},
        {"Traditional Chinese last set", kCharMapKindTradChinese, 0xDF20, 0x7721},
        {"unknown kind", 0x85, 0x3320, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MAPPTR m = KindMap(r.kind);
        EXPECT_EQ(SysCharMapFromChar(m.get(), r.ch), r.code);
    }
}

TEST(CharMap, DoubleByteDirectionsAreInverseOverEveryKindsSets)
{
    // First and last character set of the kinds 128 to 131. The ranges adjoin without a gap or an
    // overlap: 0x52 is followed by 0x53, 0x81 by 0x82 and 0xA4 by 0xA5.
    const BYTE kFirst[] = {0x24, 0x53, 0x82, 0xA5};
    const BYTE kLast[] = {0x52, 0x81, 0xA4, 0xDF};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("kind " + std::to_string(128 + k));
        MAPPTR m = KindMap(static_cast<BYTE>(128 + k));
        // Ends both loops after five failures. The first kind alone has 47 sets of 254 characters,
        // 11938 in all, and a broken formula would otherwise report nearly as many lines.
        int nFailures = 0;
        for (int h = kFirst[k]; h <= kLast[k] && nFailures < 5; ++h) {
            for (int l = 0; l <= 0xFD && nFailures < 5; ++l) {
                const auto ch = static_cast<WCHAR16>((h << 8) | l);
                const WORD code = SysCharMapFromChar(m.get(), ch);
                // Code 0 is the answer for a character without a code, so it counts as a failure
                // here. Decoding with the checked lookup also proves that the code's low byte
                // stays within 0x7F.
                const bool bOk = code != 0 && SysCharMapToCharChecked(m.get(), code) == ch;
                if (!bOk) {
                    ++nFailures;
                    ADD_FAILURE() << std::hex << "character 0x" << ch << " gives code 0x" << code;
                }
            }
        }
    }
}

TEST(CharMap, EqualComparesTablesOnlyForKindsZeroAndOne)
{
    MAPPTR a = DefaultMap();
    MAPPTR b = DefaultMap();
    EXPECT_EQ(SysCharMapEqual(a.get(), b.get()), 1);
    b->awForward[126] = 0x0999;
    EXPECT_EQ(SysCharMapEqual(a.get(), b.get()), 0) << "kind 0 compares tables";
    // Brings the two tables back in step, so that the next result depends on kind 1 alone.
    a->awForward[126] = 0x0999;
    a->bKind = b->bKind = 1;
    EXPECT_EQ(SysCharMapEqual(a.get(), b.get()), 1);
    b->awForward[1] = 0x0998;
    EXPECT_EQ(SysCharMapEqual(a.get(), b.get()), 0) << "kind 1 compares tables";
    // The tables still differ at code 1 from the step before; that the maps now count as equal
    // shows that they are not compared for this kind.
    a->bKind = b->bKind = 2;
    EXPECT_EQ(SysCharMapEqual(a.get(), b.get()), 1) << "kind 2 compares by kind alone";
    a->bKind = b->bKind = kCharMapKindJapanese;
    EXPECT_EQ(SysCharMapEqual(a.get(), b.get()), 1);
    b->bKind = kCharMapKindKorean;
    EXPECT_EQ(SysCharMapEqual(a.get(), b.get()), 0);
}

TEST(CharMap, AllocGivesAZeroFilledMap)
{
    // Starts from a pointer that is neither null nor valid, so that the checks show the call sets
    // it both on success and on failure.
    CHARMAP* pOut = reinterpret_cast<CHARMAP*>(1);
    MAPPTR m(SysCharMapAlloc(&pOut));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(pOut, m.get());
    EXPECT_EQ(m->bKind, 0);
    EXPECT_EQ(m->wWidth, 0);
    EXPECT_TRUE(std::all_of(std::begin(m->awForward), std::end(m->awForward), [](WCHAR16 c) { return c == 0; }));

    // Makes the next allocation from the process heap fail. It is armed again before the second
    // call, as each of the two must meet a failure of its own.
    PlatHeapFailAt(GetProcessHeap(), 1);
    pOut = reinterpret_cast<CHARMAP*>(1);
    EXPECT_EQ(SysCharMapAlloc(&pOut), nullptr);
    EXPECT_EQ(pOut, nullptr);
    PlatHeapFailAt(GetProcessHeap(), 1);
    EXPECT_EQ(SysCharMapNewDefault(), nullptr);
    // Clears the failure setting, since later tests allocate from the same process heap.
    PlatHeapFailReset();
}

TEST(CharMap, BuildFromAPacket)
{
    std::vector<WCHAR16> chars(128);
    // Code 1 gets 0x0400 + 127 = 0x047F and code 127 gets 0x0401, so characters fall while codes
    // rise. A build that left out the sort would leave the reverse table in the wrong order.
    for (size_t i = 0; i < 128; ++i)
        chars[i] = static_cast<WCHAR16>(0x0400 + (127 - i));   // descending, so the sort matters
    chars[4] = chars[2];                                        // codes 3 and 5 share a character
    chars[127] = 0x7777;                                        // code 128: has no forward entry
    const std::vector<BYTE> packet = MapPacket(1, 40, chars);
    MAPPTR m = DefaultMap();
    ASSERT_TRUE(SysCharMapBuild(m.get(), packet.data(), static_cast<LONG>(packet.size())));
    EXPECT_EQ(m->bKind, 1);
    EXPECT_EQ(m->wWidth, 1);
    // The packet has no entry for code 0. The build supplies it as 0, and the stored entries start
    // at code 1.
    EXPECT_EQ(m->awForward[0], 0);
    EXPECT_EQ(m->awForward[1], 0x047F);
    EXPECT_EQ(m->awForward[127], 0x0401);
    ExpectReverseConsistent(*m);
    EXPECT_EQ(m->aReverse[0].wChar, 0) << "code 0 maps to 0 and sorts first";
    EXPECT_EQ(SysCharMapFromChar(m.get(), chars[2]), 3) << "the lower of two codes";
    EXPECT_EQ(SysCharMapFromChar(m.get(), 0x7777), 0) << "the stored entry for code 128 is not read";
    EXPECT_EQ(SysCharMapFromChar(m.get(), 0x0401), 127);

    // Offset 7 puts the table directly behind the offset bytes, the lowest place that leaves the
    // header whole. Building into the map already in use shows that the kind and the width are
    // replaced.
    const std::vector<BYTE> dbcs = MapPacket(kCharMapKindJapanese, 7, chars);
    ASSERT_TRUE(SysCharMapBuild(m.get(), dbcs.data(), static_cast<LONG>(dbcs.size())));
    EXPECT_EQ(m->bKind, kCharMapKindJapanese);
    EXPECT_EQ(m->wWidth, 2);
}

TEST(CharMap, DamagedPacketBuildsTheDefaultMap)
{
    MAPPTR def = DefaultMap();
    // The table starts at 10 and takes 256 bytes, so the packet has 266 bytes. With a length of
    // 266 it just fits; with 265 its last byte is missing and the build is refused.
    const std::vector<BYTE> good = MapPacket(1, 10, {});
    struct ROW { const char* name; std::vector<BYTE> packet; LONG cb; BOOL built; };
    // The limit is the length passed in, not the size of the vector: the packet with offset 0xFF00
    // really has 65536 bytes, but only 300 are declared. A length of 6 ends before byte 6, the
    // high half of the offset.
    const ROW rows[] = {
        {"table ends at the packet's end", good, static_cast<LONG>(good.size()), TRUE},
        {"table one byte past the end", good, static_cast<LONG>(good.size()) - 1, FALSE},
        {"offset far past the end", MapPacket(1, 0xFF00, {}), 300, FALSE},
        {"no room for the offset", good, 6, FALSE},
        {"empty packet", good, 0, FALSE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CHARMAP* pRaw = nullptr;
        // A fresh map is all zero, so default contents found in it after a refused build must come
        // from that build.
        MAPPTR m(SysCharMapAlloc(&pRaw));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(SysCharMapBuild(m.get(), r.packet.data(), r.cb), r.built);
        if (!r.built) {
            EXPECT_EQ(SysCharMapEqual(m.get(), def.get()), 1);
            EXPECT_EQ(m->wWidth, 1);
            EXPECT_EQ(std::memcmp(m->aReverse, def->aReverse, sizeof(def->aReverse)), 0);
        }
    }
}

// ---- Reading from a document file ----------------------------------------------------------

struct FILEGUARD {
    WFILE* p;
    explicit FILEGUARD(WFILE* pFile) : p(pFile) {}
    // The guard also takes the result of a failed open, so it closes only a file that is there.
    ~FILEGUARD() { if (p != nullptr) wclose(p); }
    // Copying is ruled out because two guards would close the same file twice.
    FILEGUARD(const FILEGUARD&) = delete;
    FILEGUARD& operator=(const FILEGUARD&) = delete;
};

// Owns a packet area for one scope: it is created with the object and freed with it, also when an
// ASSERT leaves the test early.
struct AREA {
    PFXAREA* p = newPrefixArea();
    ~AREA() { freePrefixArea(p); }
};

void AddPacket(PFXAREA* pArea, BYTE bType, const std::vector<BYTE>& bytes)
{
    // Adds an empty packet of the type, then writes its bytes from offset 0. An id of 0 means that
    // no packet was made, and a returned count below the full size means a short write.
    const DWORD id = newPrefix(pArea, bType, 0, 0);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(writePrefixData(pArea, id, 0, bytes.data(), static_cast<LONG>(bytes.size())), static_cast<LONG>(bytes.size()));
}

// A map whose every byte is garbage, so that a test sees whether the read filled it.
MAPPTR GarbageMap()
{
    CHARMAP* pRaw = nullptr;
    MAPPTR m(SysCharMapAlloc(&pRaw));
    EXPECT_NE(m, nullptr);
    std::memset(m.get(), 0xAB, sizeof(CHARMAP));
    return m;
}

std::vector<WCHAR16> Shifted()
{
    std::vector<WCHAR16> chars(128);
    // Code c gets 0x0500 + c - 1: code 1 gives 0x0500, code 17 gives 0x0510 and code 127 gives
    // 0x057E. The reading tests expect these values.
    for (size_t i = 0; i < 128; ++i)
        chars[i] = static_cast<WCHAR16>(0x0500 + i);
    return chars;
}

TEST(CharMapRead, FromTheCharacterMapPacketOfAFile)
{
    AREA area;
    // A packet of another type stands first, so the read has to choose by type and not take the
    // first packet it meets.
    AddPacket(area.p, 'U', {1, 2, 3});
    AddPacket(area.p, kCharMapPacketType, MapPacket(0, 12, Shifted()));
    FILEGUARD f(wtopen(kWioRead | kWioWrite));
    ASSERT_NE(f.p, nullptr);
    ASSERT_EQ(wSetFilePrefixArea(f.p, area.p), 0);
    MAPPTR m = GarbageMap();
    EXPECT_EQ(SysCharMapRead(f.p, m.get()), 0);
    EXPECT_EQ(m->bKind, 0);
    EXPECT_EQ(m->wWidth, 1);
    EXPECT_EQ(SysCharMapToChar(m.get(), 1), 0x0500);
    EXPECT_EQ(SysCharMapFromChar(m.get(), 0x0510), 17);
}

TEST(CharMapRead, WithoutThePacketTheDefaultMap)
{
    AREA area;
    AddPacket(area.p, 'U', {1, 2, 3});
    FILEGUARD f(wtopen(kWioRead | kWioWrite));
    ASSERT_NE(f.p, nullptr);
    ASSERT_EQ(wSetFilePrefixArea(f.p, area.p), 0);
    MAPPTR m = GarbageMap();
    MAPPTR def = DefaultMap();
    // A file without the packet is not an error: the answer is 0, as after a successful read, and
    // the map is the default one.
    EXPECT_EQ(SysCharMapRead(f.p, m.get()), 0);
    EXPECT_EQ(std::memcmp(m->awForward, def->awForward, sizeof(def->awForward)), 0);
    EXPECT_EQ(std::memcmp(m->aReverse, def->aReverse, sizeof(def->aReverse)), 0);
    EXPECT_EQ(m->wWidth, 1);
}

TEST(CharMapRead, LargePacketWithTheTableAtTheLastOffset)
{
    AREA area;
    // 0xFFFF is the largest offset that two bytes can hold. The table then ends at 65791 and the
    // packet at 70791, both beyond 16 bits, so offsets and sizes cut to a WORD would read the
    // wrong bytes.
    AddPacket(area.p, kCharMapPacketType, MapPacket(1, 0xFFFF, Shifted(), 0xFFFF + 256 + 5000));
    FILEGUARD f(wtopen(kWioRead | kWioWrite));
    ASSERT_NE(f.p, nullptr);
    ASSERT_EQ(wSetFilePrefixArea(f.p, area.p), 0);
    MAPPTR m = GarbageMap();
    EXPECT_EQ(SysCharMapRead(f.p, m.get()), 0);
    EXPECT_EQ(m->bKind, 1);
    EXPECT_EQ(SysCharMapToChar(m.get(), 127), 0x057E);
}

TEST(CharMapRead, FailuresAnswerOneAndLeaveTheDefaultMap)
{
    MAPPTR def = DefaultMap();
    enum class HOW { kDamagedOffset, kNoMemory, kFileCutShort };
    struct ROW { const char* name; HOW how; };
    const ROW rows[] = {
        {"table offset past the packet", HOW::kDamagedOffset},
        {"buffer cannot be allocated", HOW::kNoMemory},
        {"packet cannot be read whole", HOW::kFileCutShort},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        AREA area;
        std::vector<BYTE> packet = MapPacket(1, 12, Shifted());
        // Shortens the packet from 268 to 100 bytes. The offset 12 is still there, but the table
        // would need to run to 268.
        if (r.how == HOW::kDamagedOffset)
            packet.resize(100);
        AddPacket(area.p, kCharMapPacketType, packet);
        const std::string strPath = PathJoin(TestFolder(), std::to_string(static_cast<int>(r.how)) + ".qmd");
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
        ASSERT_NE(pName, nullptr);
        {
            // The inner block closes the written file before it is opened again for reading below.
            FILEGUARD w(createQMCFile(pName, 1, 10, 2, 1));
            ASSERT_NE(w.p, nullptr);
            ASSERT_EQ(savePrefix(area.p, w.p), 0);
        }
        FILEGUARD f(wopen(pName, kWioRead));
        // The name is freed before the open is checked, so that a failed ASSERT does not leak it.
        wfreeQMFNAME(pName);
        ASSERT_NE(f.p, nullptr);
        // Declared outside the branch because the file uses this area until the read below is
        // over.
        AREA demand;
        if (r.how == HOW::kFileCutShort) {
            // The packet's data stays in the file until it is read; cut its table in half
            // first, so the packet is listed but cannot be read whole.
            ASSERT_EQ(loadFilePrefixesOnDemand(demand.p, f.p), 0);
            ASSERT_EQ(wSetFilePrefixArea(f.p, demand.p), 0);
            struct stat st {};
            ASSERT_EQ(stat(strPath.c_str(), &st), 0);
            // The table is the last 256 bytes of the packet, so taking 128 bytes off the end of
            // the file removes half of it.
            ASSERT_EQ(truncate(strPath.c_str(), st.st_size - 128), 0);
        }
        // Without a listed packet the read would answer 0 with the default map, and the row would
        // not reach the failure it is meant to test.
        ASSERT_GT(getFilePrefixSize(f.p, getFilePrefix(f.p, kCharMapPacketType, 0)), 0) << "the packet is listed";
        MAPPTR m = GarbageMap();
        // Armed only now, after the file is open and the map allocated, so that the failure hits
        // the read and not the preparation.
        if (r.how == HOW::kNoMemory)
            PlatHeapFailAt(GetProcessHeap(), 1);
        EXPECT_EQ(SysCharMapRead(f.p, m.get()), 1);
        // Reset before the next row, which needs a working heap. The check above is an EXPECT, so
        // this line is reached even when it fails.
        PlatHeapFailReset();
        // The packet says kind 1, so kind 0 shows that nothing of the unusable packet stays in the
        // map.
        EXPECT_EQ(m->bKind, 0);
        EXPECT_EQ(m->wWidth, 1);
        EXPECT_EQ(std::memcmp(m->awForward, def->awForward, sizeof(def->awForward)), 0);
        EXPECT_EQ(std::memcmp(m->aReverse, def->aReverse, sizeof(def->aReverse)), 0);
    }
}

}  // namespace
