// fontlists_test.cpp: font packets decoded into the font list, the matching rule, the packet a
// listed font writes, the size entries, and the font lists of a prefix context with its initial
// font.
#include "engine/enginetest.h"
#include "engine/celltext.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "engine/docslots.h"
#include "engine/fontlists.h"
#include "commands/fontqueries.h"
#include "engine/tokenparam.h"
#include "objects/seams.h"
#include "engine/latenotices.h"
#include "engine/pfxcontext.h"
#include "engine/strpool.h"
#include "format/docsetup.h"
#include "format/fmtstate.h"
#include "format/fontlistseams.h"
#include "format/fonts/actualfont.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/wds/wds.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A font packet's bytes: the header values given as {offset, value, width} over zeros, the
// name length at 22 and the names (16-bit texts, each with its terminator).
struct HEADERVALUE {
    UINT uAt;
    UINT uValue;
    UINT cb = 1;
};
std::vector<BYTE> FontPacket(std::initializer_list<HEADERVALUE> values, const std::u16string& names)
{
    std::vector<BYTE> v(kEngFontHeaderBytes, 0);
    for (const HEADERVALUE& h : values) {
        v[h.uAt] = BYTE(h.uValue);
        if (h.cb == 2)
            v[h.uAt + 1] = BYTE(h.uValue >> 8);
    }
    const UINT cbNames = UINT(names.size() * 2);
    v[kEngFontNameLengthAt] = BYTE(cbNames);
    v[kEngFontNameLengthAt + 1] = BYTE(cbNames >> 8);
    for (char16_t c : names) {
        v.push_back(BYTE(c));
        v.push_back(BYTE(c >> 8));
    }
    return v;
}
// Face and style names as a packet carries them.
const std::u16string kArial = std::u16string(u"Arial") + u'\0' + u"Bold" + u'\0';
const std::u16string kCourier = std::u16string(u"Courier") + u'\0' + u'\0';

std::vector<DWORD> LateNoticeCodes()
{
    std::vector<DWORD> v;
    for (DWORD i = 0;; ++i) {
        DWORD dw = 0;
        if (EngLateNoticeTake(i, 0, nullptr, nullptr, &dw) == 0)
            return v;
        v.push_back(dw);
    }
}

class FontLists : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_eng.fontSel.curFontDoc = &m_doc;   // size entries open their fonts on it
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
        ASSERT_EQ(EngFontListsCreate(&m_lists, m_pArea), 1);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        EngFontListsFree(&m_lists);
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        g_eng.fontSel.curFontDoc = nullptr;
        EngineTest::TearDown();
    }
    FONTENTRY Entry(std::initializer_list<HEADERVALUE> values, const std::u16string& names, WORD wId = 0)
    {
        const std::vector<BYTE> p = FontPacket(values, names);
        FONTENTRY e{};
        EXPECT_EQ(EngFontEntryFromPacket(&e, p.data(), LONG(p.size())), 0);
        e.wPacketId = wId;
        return e;
    }
    DWORD AddPacket(BYTE bType, const std::vector<BYTE>& bytes)
    {
        const DWORD id = newPrefix(m_pArea, bType, 0, LONG(bytes.size()));
        EXPECT_NE(id, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        return id;
    }
    DAMLIST* List() { return m_lists.apLists[0]; }
    COFTDocument m_doc{nullptr, nullptr};
    FONTENTRY* Listed(WORD i) { return static_cast<FONTENTRY*>(DAMlock(List(), i)); }

    PFXAREA* m_pArea = nullptr;
    FONTLISTS m_lists{};
};

// The matching rule, one row per part of it: ids, names, the zero waivers, the byte at 16 that
// must always be equal, the flags byte at 21 that only the new record's 0 waives, and the words
// at 0 to 9 that are never compared.
TEST_F(FontLists, EntriesMatchByIdOrByNamesAndTheHeaderValuesFromOffsetTen)
{
    struct ROW {
        const char* name;
        std::initializer_list<HEADERVALUE> listed;
        std::initializer_list<HEADERVALUE> added;
        WORD wListedId, wAddedId;
        bool fSameNames;
        bool fMatch;
    };
    const ROW rows[] = {
        {"equal non-zero ids, all else different", {{16, 1}}, {{16, 2}}, 5, 5, false, true},
        {"ids both 0 do not count", {{16, 1}}, {{16, 2}}, 0, 0, false, false},
        {"other names", {}, {}, 0, 0, false, false},
        {"same names, same values", {{10, 400, 2}, {12, 7}}, {{10, 400, 2}, {12, 7}}, 0, 0, true, true},
        {"a value the new record leaves 0 is ignored", {{12, 7}, {18, 900, 2}}, {}, 0, 0, true, true},
        {"a value the listed entry leaves 0 is ignored", {}, {{13, 3}, {20, 1}}, 0, 0, true, true},
        {"values both set and different", {{14, 1}}, {{14, 2}}, 0, 0, true, false},
        {"the word at 10 both set and different", {{10, 1, 2}}, {{10, 2, 2}}, 0, 0, true, false},
        {"byte 16 always compared: 0 against 1", {}, {{16, 1}}, 0, 0, true, false},
        {"byte 16 always compared: 1 against 0", {{16, 1}}, {}, 0, 0, true, false},
        {"byte 21 waived by the new record's 0", {{21, 4}}, {}, 0, 0, true, true},
        {"byte 21 not waived by the listed entry's 0", {}, {{21, 4}}, 0, 0, true, false},
        {"the words at 0 to 9 are never compared", {{0, 1, 2}, {8, 9, 2}}, {{2, 3, 2}, {6, 5, 2}}, 0, 0, true, true},
        {"different ids fall back on names and values", {}, {}, 3, 4, true, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const FONTENTRY listed = Entry(r.listed, kArial, r.wListedId);
        const FONTENTRY added = Entry(r.added, r.fSameNames ? kArial : kCourier, r.wAddedId);
        EXPECT_EQ(EngFontEntriesMatch(listed, added), r.fMatch);
    }
}

TEST_F(FontLists, AddingFindsAMatchingEntryOrAppendsAndAFullListAnswersOne)
{
    FONTENTRY a = Entry({{16, 1}, {12, 5}}, kArial);
    a.apLinks[0] = &a;   // links are cleared when the entry is added
    WORD i = 99;
    ASSERT_EQ(EngFontListAdd(&a, &i, List()), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(Listed(0)->apLinks[0], nullptr);
    FONTENTRY b = Entry({{16, 1}}, kArial);          // leaves 12 at 0: the same font
    ASSERT_EQ(EngFontListAdd(&b, &i, List()), 0);
    EXPECT_EQ(i, 0);
    FONTENTRY c = Entry({{16, 2}}, kArial);          // another byte 16: a new entry
    ASSERT_EQ(EngFontListAdd(&c, &i, List()), 0);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(List()->cRecords, 2u);
    EXPECT_EQ(EngFontRecordFind(&c, &i, List()), 0);
    EXPECT_EQ(i, 1);
    FONTENTRY d = Entry({{16, 3}}, kArial);
    EXPECT_EQ(EngFontRecordFind(&d, &i, List()), 1);

    // The list's blocks hold five entries; the sixth needs a block that is refused.
    for (BYTE b16 = 3; b16 < 6; ++b16) {
        FONTENTRY e = Entry({{16, b16}}, kArial);
        ASSERT_EQ(EngFontListAdd(&e, &i, List()), 0);
    }
    ASSERT_EQ(List()->cRecords, 5u);
    FONTENTRY f = Entry({{16, 9}}, kArial);
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(EngFontListAdd(&f, &i, List()), 1);
    PlatHeapFailReset();
    EXPECT_EQ(List()->cRecords, 5u);
}

TEST_F(FontLists, PacketsDecodeWithinTheirSizeAndAnEmptyNameDataStandsForEightZeroBytes)
{
    FONTENTRY e{};
    std::vector<BYTE> p = FontPacket({{10, 0x1234, 2}, {21, 0x40}}, kArial);
    ASSERT_EQ(EngFontEntryFromPacket(&e, p.data(), LONG(p.size())), 0);
    EXPECT_EQ(e.wPacketId, 0);
    EXPECT_EQ(e.abHeader[10], 0x34);
    EXPECT_EQ(e.abHeader[21], 0x40);
    UINT n = 0;
    const BYTE* pNames = EngStringPoolData(e.names, &n);
    ASSERT_NE(pNames, nullptr);
    ASSERT_EQ(n, kArial.size() * 2);
    EXPECT_EQ(pNames[0], 'A');

    const std::vector<BYTE> empty = FontPacket({}, u"");
    ASSERT_EQ(EngFontEntryFromPacket(&e, empty.data(), LONG(empty.size())), 0);
    pNames = EngStringPoolData(e.names, &n);
    ASSERT_EQ(n, kEngFontEmptyNames);
    EXPECT_EQ(std::vector<BYTE>(pNames, pNames + n), std::vector<BYTE>(8, 0));

    struct ROW {
        const char* name;
        std::vector<BYTE> bytes;
        LONG cb;
    };
    std::vector<BYTE> tooLong = p;
    tooLong[kEngFontNameLengthAt] = BYTE(p.size());   // claims more names than follow
    std::vector<BYTE> pastPool(kEngFontHeaderBytes + 300, 0);
    pastPool[kEngFontNameLengthAt] = BYTE(300);
    pastPool[kEngFontNameLengthAt + 1] = BYTE(300 >> 8);
    const ROW bad[] = {
        {"23 bytes", p, 23},
        {"names past the packet", tooLong, LONG(tooLong.size())},
        {"names longer than a pool entry", pastPool, LONG(pastPool.size())},
    };
    for (const ROW& r : bad) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngFontEntryFromPacket(&e, r.bytes.data(), r.cb), 1);
    }
}

TEST_F(FontLists, GetOrAddWritesOnePacketPerFontAndFindsItAgain)
{
    FONTENTRY a = Entry({{16, 1}, {10, 480, 2}}, kArial);
    WORD i = 99;
    ASSERT_EQ(EngFontPacketGetOrAdd(&a, &i, List(), m_pArea), 1);
    const WORD wId = a.wPacketId;
    ASSERT_NE(wId, 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(Listed(0)->wPacketId, wId);
    EXPECT_EQ(getPrefixType(m_pArea, wId), kEngFontPacketType);
    EXPECT_EQ(getPrefixFlags(m_pArea, wId), 0);
    const std::vector<BYTE> expected = FontPacket({{16, 1}, {10, 480, 2}}, kArial);
    std::vector<BYTE> stored(expected.size() + 4);
    ASSERT_EQ(readPrefixData(m_pArea, wId, 0, stored.data(), LONG(stored.size())), LONG(expected.size()));
    stored.resize(expected.size());
    EXPECT_EQ(stored, expected);

    // The same font again (a value left 0): the listed packet, nothing written.
    FONTENTRY b = Entry({{16, 1}}, kArial);
    ASSERT_EQ(EngFontPacketGetOrAdd(&b, &i, List(), m_pArea), 0);
    EXPECT_EQ(b.wPacketId, wId);
    EXPECT_EQ(getPrefix(m_pArea, kEngFontPacketType, wId + 1), 0u);

    // A listed entry without a packet gets one; no second entry.
    FONTENTRY c = Entry({{16, 2}}, kCourier);
    ASSERT_EQ(EngFontListAdd(&c, &i, List()), 0);
    ASSERT_EQ(EngFontPacketGetOrAdd(&c, &i, List(), m_pArea), 1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(List()->cRecords, 2u);
    EXPECT_NE(Listed(1)->wPacketId, 0);
    EXPECT_EQ(Listed(1)->wPacketId, c.wPacketId);

    // A listed packet that went with its last use (its number kept by the list) is written
    // again: the answer is a packet the area holds, which takes a use.
    FONTENTRY e = Entry({{16, 1}}, kArial);
    ASSERT_EQ(deletePrefix(m_pArea, wId), 0);
    while (deletePrefix(m_pArea, wId) == 0) {
    }
    ASSERT_NE(getPrefixType(m_pArea, wId), kEngFontPacketType) << "the packet is gone";
    // Another font takes the freed number first: it is not the listed font's packet.
    FONTENTRY other = Entry({{16, 4}}, kCourier);
    ASSERT_EQ(EngFontPacketGetOrAdd(&other, &i, List(), m_pArea), 1);
    EXPECT_EQ(other.wPacketId, wId) << "the lowest free number";
    ASSERT_EQ(EngFontPacketGetOrAdd(&e, &i, List(), m_pArea), 1);
    EXPECT_EQ(i, 0) << "the same entry";
    EXPECT_NE(e.wPacketId, other.wPacketId);
    EXPECT_EQ(getPrefixType(m_pArea, e.wPacketId), kEngFontPacketType);
    EXPECT_EQ(Listed(0)->wPacketId, e.wPacketId);
    EXPECT_EQ(incrementPrefixCount(m_pArea, e.wPacketId), 0);

    // A packet that cannot be made, or a list that cannot grow: 2, nothing left behind.
    FONTENTRY d = Entry({{16, 3}}, kCourier);
    const DWORD cListed = List()->cRecords;
    EXPECT_EQ(EngFontPacketGetOrAdd(&d, &i, List(), nullptr), 2);
    EXPECT_EQ(List()->cRecords, cListed);
    EXPECT_EQ(EngFontPacketGetOrAdd(&d, &i, nullptr, m_pArea), 2);
}

// The last use of a font packet going (an undone step's font code leaving the text) removes the
// packet while its entry stays listed: the font asked for again gets a packet of its own, not the
// removed id, and a later packet that takes that id is no other entry's.
TEST_F(FontLists, AFontWhosePacketWentGetsANewOneAndAnEntryNamingAReusedIdForgetsIt)
{
    FONTENTRY a = Entry({{16, 1}}, kArial);
    WORD i = 0;
    ASSERT_EQ(EngFontPacketGetOrAdd(&a, &i, List(), m_pArea), 1);
    const WORD wGone = a.wPacketId;
    ASSERT_EQ(deletePrefix(m_pArea, wGone), 0);
    ASSERT_EQ(getPrefixType(m_pArea, wGone), 0) << "the packet's one use went with it";
    ASSERT_EQ(Listed(0)->wPacketId, wGone);

    // Another font takes the free id: the entry that still named it forgets it.
    FONTENTRY c = Entry({{16, 2}}, kCourier);
    ASSERT_EQ(EngFontPacketGetOrAdd(&c, &i, List(), m_pArea), 1);
    EXPECT_EQ(c.wPacketId, wGone) << "the lowest free id";
    EXPECT_EQ(Listed(0)->wPacketId, 0);

    // The first font again: a packet of its own, in its listed entry.
    FONTENTRY b = Entry({{16, 1}}, kArial);
    ASSERT_EQ(EngFontPacketGetOrAdd(&b, &i, List(), m_pArea), 1);
    EXPECT_EQ(i, 0);
    EXPECT_NE(b.wPacketId, c.wPacketId);
    EXPECT_EQ(Listed(0)->wPacketId, b.wPacketId);
    EXPECT_EQ(getPrefixType(m_pArea, b.wPacketId), kEngFontPacketType);
    EXPECT_EQ(List()->cRecords, 2u);

    // Gone without another packet taking its id: a new packet on the next request.
    ASSERT_EQ(deletePrefix(m_pArea, b.wPacketId), 0);
    FONTENTRY d = Entry({{16, 1}}, kArial);
    ASSERT_EQ(EngFontPacketGetOrAdd(&d, &i, List(), m_pArea), 1);
    EXPECT_EQ(getPrefixType(m_pArea, d.wPacketId), kEngFontPacketType);
    EXPECT_EQ(Listed(0)->wPacketId, d.wPacketId);
}

TEST_F(FontLists, SizeEntriesAreFoundBySizeAndAngleAFullTurnApartAndMadeWhenMissing)
{
    FONTENTRY a = Entry({{16, 1}}, kArial);
    WORD i = 0;
    ASSERT_EQ(EngFontListAdd(&a, &i, List()), 0);
    struct ROW {
        const char* name;
        WORD wSize, wAngle;
        WORD wFontId;
        WORD cSizes;
    };
    const ROW rows[] = {
        {"size 0 is 600: a new entry", 0, 0, 0, 1},
        {"600 at 3600 is the entry at 0", 600, 3600, 0, 1},
        {"another size", 720, 3600, 1, 2},
        {"720 at 0 is the entry at 3600", 720, 0, 1, 2},
        {"another angle", 720, 900, 2, 3},
        {"900 and 4500 are one angle", 720, 4500, 2, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WORD wFontId = 0;
        ASSERT_EQ(EngFontSizeEntry(0, r.wSize, 0, r.wAngle, &wFontId, 0, &m_lists, nullptr), 0);
        EXPECT_EQ(wFontId, r.wFontId);
        ASSERT_EQ(Listed(0)->cSizes, r.cSizes);
    }
    const FONTSIZEENTRY& first = Listed(0)->pSizes[0];
    EXPECT_EQ(first.wSize, 600);
    EXPECT_EQ(first.wAngle, 0);
    EXPECT_EQ(Listed(0)->pSizes[1].wAngle, 3600);

    // The size entries name actual fonts of the lists, each measured on the font document.
    EXPECT_EQ(m_lists.apLists[1]->cRecords, 3u);
    EXPECT_EQ(m_lists.apLists[3]->cRecords, 3u);
    AFONTREC f600{}, f720{};
    ASSERT_TRUE(DAMcopy(m_lists.apLists[1], 0, &f600));
    ASSERT_TRUE(DAMcopy(m_lists.apLists[1], 1, &f720));
    EXPECT_EQ(f600.size, 600);
    EXPECT_EQ(f720.size, 720);
    EXPECT_GT(f720.ascent, f600.ascent);
    EXPECT_GT(first.awMetrics[0], 0);
    EXPECT_GT(first.awMetrics[1], 0);
    EXPECT_EQ(first.awMetrics[2], 100);

    WORD wFontId = 0;
    g_eng.fontSel.curFontDoc = nullptr;
    EXPECT_EQ(EngFontSizeEntry(0, 1200, 0, 0, &wFontId, 0, &m_lists, nullptr), 1) << "no font document";
    g_eng.fontSel.curFontDoc = &m_doc;
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngFontSizeEntry(0, 1200, 0, 0, &wFontId, 0, &m_lists, nullptr), 1);
    PlatHeapFailReset();
    EXPECT_EQ(Listed(0)->cSizes, 3);
    EXPECT_EQ(EngFontSizeEntry(5, 600, 0, 0, &wFontId, 0, &m_lists, nullptr), 1) << "no such entry";
}

TEST_F(FontLists, CreatingTheFourListsLeavesNoneWhenOneFails)
{
    FONTLISTS made{};
    const size_t cBlocks = PlatHeapBlockCount(DamHeap());
    for (unsigned k = 1; k <= 4; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k));
        PlatHeapFailAt(DamHeap(), k);
        EXPECT_EQ(EngFontListsCreate(&made, m_pArea), 0);
        PlatHeapFailReset();
        EXPECT_EQ(made.apLists[0], nullptr);
        EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cBlocks);
    }
    ASSERT_EQ(EngFontListsCreate(&made, m_pArea), 1);
    EXPECT_EQ(made.pArea, m_pArea);
    for (int i = 0; i < kEngFontLists; ++i) {
        ASSERT_NE(made.apLists[i], nullptr);
        EXPECT_EQ(made.apLists[i]->cbRecord, FntListRecordSize(i));
        EXPECT_EQ(made.apLists[i]->cPerBlock, kEngFontListRecordsPerBlock);
    }
    for (const FNTMAPCACHEENTRY& e : made.mapCache)
        EXPECT_EQ(e.map, 0xFFFFFFFFu) << "the font layer's map cache starts empty";
    EXPECT_EQ(made.apLists[0]->cbRecord, sizeof(FONTENTRY));
    EngFontListsFree(&made);
    EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cBlocks);
}

TEST_F(FontLists, AListWithoutFontsGetsTheDefaultEntryFirst)
{
    EXPECT_EQ(EngFontListEnsureDefault(&m_lists), 1);
    ASSERT_EQ(List()->cRecords, 1u);
    const FONTENTRY& e = *Listed(0);
    EXPECT_EQ(e.wPacketId, 0);
    EXPECT_EQ(std::vector<BYTE>(e.abHeader, e.abHeader + kEngFontHeaderValues), std::vector<BYTE>(22, 0));
    UINT n = 0;
    const BYTE* p = EngStringPoolData(e.names, &n);
    ASSERT_NE(p, nullptr);
    std::u16string face;
    for (UINT k = 0; k + 1 < n && (p[k] | p[k + 1]) != 0; k += 2)
        face += char16_t(p[k] | (p[k + 1] << 8));
    EXPECT_EQ(face, u"Times New Roman");
    EXPECT_EQ(EngFontListEnsureDefault(&m_lists), 1);
    EXPECT_EQ(List()->cRecords, 1u) << "only an empty list gets it";
}

TEST_F(FontLists, LoadingATypeUPacketListsItOnceAndAnswersTheTypeOrTheSizeOfOthers)
{
    const DWORD idFont = AddPacket(kEngFontPacketType, FontPacket({{16, 1}}, kArial));
    // Names long enough that the packet is read through the file layer's allocator.
    const DWORD idLarge = AddPacket(kEngFontPacketType, FontPacket({{16, 2}}, std::u16string(100, u'x') + u'\0'));
    const DWORD idStyle = AddPacket('0', std::vector<BYTE>(30, 0));
    const DWORD idShort = AddPacket(kEngFontPacketType, std::vector<BYTE>(23, 0));
    WORD i = 99;
    ASSERT_EQ(PfxLoadTypeUPacket(WORD(idFont), 720, &i, &m_lists, m_pArea), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(Listed(0)->wPacketId, idFont);
    EXPECT_EQ(g_eng.curFont.iEntry, 0);
    EXPECT_EQ(g_eng.curFont.wSize, 720);
    ASSERT_EQ(PfxLoadTypeUPacket(WORD(idLarge), 0, &i, &m_lists, m_pArea), 0);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(g_eng.curFont.wSize, 600);
    ASSERT_EQ(PfxLoadTypeUPacket(WORD(idFont), 720, &i, &m_lists, m_pArea), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(List()->cRecords, 2u);
    EXPECT_EQ(PfxLoadTypeUPacket(WORD(idStyle), 720, &i, &m_lists, m_pArea), '0');
    EXPECT_EQ(PfxLoadTypeUPacket(WORD(idShort), 720, &i, &m_lists, m_pArea), 23);
    EXPECT_EQ(PfxLoadTypeUPacket(77, 720, &i, &m_lists, m_pArea), 0) << "a missing packet has type 0";
    EXPECT_EQ(List()->cRecords, 2u);
}

// The notice that a packet changed under the engine reaches the font list of the context in
// force: a listed font packet is decoded again and loses its sizes, built anew on next use.
TEST_F(FontLists, APacketChangedNoticeDecodesTheListedFontAgain)
{
    const DWORD idFont = AddPacket(kEngFontPacketType, FontPacket({{16, 1}}, kArial));
    const DWORD idOther = AddPacket(kEngFontPacketType, FontPacket({{16, 3}}, kArial));
    WORD i = 0;
    ASSERT_EQ(EngFontPacketList(WORD(idFont), &i, &m_lists, m_pArea), 0);
    ASSERT_EQ(EngFontPacketList(WORD(idOther), &i, &m_lists, m_pArea), 0);
    WORD wFontId = 0;
    ASSERT_EQ(EngFontSizeEntry(0, 600, 0, 0, &wFontId, 0, &m_lists, nullptr), 0);
    ASSERT_EQ(EngFontSizeEntry(1, 600, 0, 0, &wFontId, 0, &m_lists, nullptr), 0);
    g_eng.pfx.fonts = m_lists;

    const std::vector<BYTE> courier = FontPacket({{16, 2}}, kCourier);
    ASSERT_EQ(setPrefixSize(m_pArea, idFont, LONG(courier.size())), 0);
    ASSERT_EQ(writePrefixData(m_pArea, idFont, 0, courier.data(), LONG(courier.size())), LONG(courier.size()));
    EngFontPacketChanged(m_pArea, WORD(idFont));
    const FONTENTRY courierEntry = Entry({{16, 2}}, kCourier);
    EXPECT_EQ(Listed(0)->abHeader[16], 2);
    EXPECT_EQ(Listed(0)->names.wOffset, courierEntry.names.wOffset);
    EXPECT_EQ(Listed(0)->cSizes, 0) << "the sizes of the former font go";
    EXPECT_EQ(Listed(1)->cSizes, 1) << "another font keeps its sizes";

    // The same data again, and a packet that no longer decodes, change nothing.
    EngFontPacketChanged(m_pArea, WORD(idOther));
    EXPECT_EQ(Listed(1)->cSizes, 1);
    ASSERT_EQ(setPrefixSize(m_pArea, idOther, 10), 0);
    EngFontPacketChanged(m_pArea, WORD(idOther));
    EXPECT_EQ(Listed(1)->abHeader[16], 3);
    EXPECT_EQ(Listed(1)->cSizes, 1);
    g_eng.pfx.fonts = FONTLISTS{};
}

// The initial font of a new area: packet 37 names a font packet and a size.
class InitialFont : public FontLists {
protected:
    void SetUp() override
    {
        FontLists::SetUp();
        g_eng.pfx.fonts = m_lists;    // the lists in force before a reset
        m_lists = FONTLISTS{};
        // The default initial font is measured for the document's character map.
        g_eng.pfx.context.pCharMap = m_pMap = SysCharMapNewDefault();
        ASSERT_NE(m_pMap, nullptr);
    }
    void TearDown() override
    {
        EngFontListsFree(&g_eng.pfx.fonts);
        g_eng.pfx.context.pCharMap = nullptr;
        SysCharMapFree(m_pMap);
        g_eng.curFont = ENGCURFONT{};
        g_eng.curFont2 = ENGCURFONT{};
        FontLists::TearDown();
    }
    DWORD AddInitialFont(WORD wFontId, WORD wSize)
    {
        const std::vector<BYTE> ref = {1, 0, BYTE(wFontId), BYTE(wFontId >> 8), BYTE(wSize), BYTE(wSize >> 8)};
        return AddPacket(kEngInitialFontPacket, ref);
    }
    CHARMAP* m_pMap = nullptr;
};

TEST_F(InitialFont, TheInitialFontOfPacket37BecomesCurrentInNewLists)
{
    const DWORD idFont = AddPacket(kEngFontPacketType, FontPacket({{16, 1}, {21, 0x24}}, kCourier));
    const DWORD idRef = AddInitialFont(WORD(idFont), 0);
    const FONTLISTS before = g_eng.pfx.fonts;
    FONTLISTS saved{};
    EXPECT_EQ(EngFontListsReset(&saved), 0);
    EXPECT_EQ(saved.apLists[0], before.apLists[0]);
    ASSERT_NE(g_eng.pfx.fonts.apLists[0], before.apLists[0]);
    EXPECT_EQ(g_eng.pfx.fonts.pArea, m_pArea);
    DAMLIST* pNew = g_eng.pfx.fonts.apLists[0];
    ASSERT_EQ(pNew->cRecords, 1u);
    EXPECT_EQ(static_cast<FONTENTRY*>(DAMlock(pNew, 0))->wPacketId, idFont);
    EXPECT_EQ(g_eng.curFont.iEntry, 0);
    EXPECT_EQ(g_eng.curFont.wSize, 600);
    EXPECT_EQ(g_eng.curFont.bFlags, 0x24);
    BYTE ab[6] = {};
    ASSERT_EQ(readPrefixData(m_pArea, idRef, 0, ab, 6), 6);
    EXPECT_EQ(ab[4] | (ab[5] << 8), 600) << "a size of 0 is written back as 600";
    EXPECT_EQ(FntDocumentFontList(), pNew);
    EXPECT_TRUE(LateNoticeCodes().empty());
    ASSERT_NE(g_fmt.widthRec, nullptr) << "selected for the formatter: its widths are measured with";
    EXPECT_GT(g_fmt.fontAscent, 0);
    EngFontListsRestore(&saved);
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0], before.apLists[0]);
}

TEST_F(InitialFont, AnythingUnreadableFallsBackOnTheDefaultWithLateNotice3)
{
    struct ROW {
        const char* name;
        int nCase;
        BYTE bAsian;
    };
    const ROW rows[] = {
        {"no packet 37", 0, 0},
        {"packet 37 of 5 bytes", 1, 0},
        {"a font packet of 23 bytes", 2, 0},
        {"names past the font packet", 3, 0},
        {"no packet 37, Asian-text mode", 0, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PFXAREA* pArea = newPrefixArea();
        ASSERT_NE(pArea, nullptr);
        PfxBindCacheReaders(pArea);
        std::swap(m_pArea, pArea);
        if (r.nCase == 1)
            AddPacket(kEngInitialFontPacket, {1, 0, 2, 0, 0});
        if (r.nCase == 2)
            AddInitialFont(WORD(AddPacket(kEngFontPacketType, std::vector<BYTE>(23, 0))), 720);
        if (r.nCase == 3) {
            std::vector<BYTE> p = FontPacket({}, kArial);
            p[kEngFontNameLengthAt] = 200;
            AddInitialFont(WORD(AddPacket(kEngFontPacketType, p)), 720);
        }
        g_eng.bAsianMode = r.bAsian;
        EngSeamCallsClear();
        FONTLISTS saved{};
        EXPECT_EQ(EngFontListsReset(&saved), 0);
        EXPECT_EQ(LateNoticeCodes(), std::vector<DWORD>{3});
        std::vector<std::string> calls;
        if (r.bAsian != 0)
            calls.push_back("FmtSgmlFontSetup");
        EXPECT_EQ(SeamCallNames(), calls);
        // The device's default font is in effect, named by new packets 37 and 53 (the second
        // font of country 0 is the same face).
        ASSERT_EQ(g_eng.pfx.fonts.apLists[0]->cRecords, 1u) << "the default entry";
        const auto* pEntry = static_cast<const FONTENTRY*>(DAMlock(g_eng.pfx.fonts.apLists[0], 0));
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(g_eng.curFont.iEntry, 0);
        EXPECT_EQ(g_eng.curFont2.iEntry, 0);
        for (BYTE bType : {kEngInitialFontPacket, kFntSecondFontPacket}) {
            BYTE ab[kEngInitialFontBytes] = {};
            ASSERT_EQ(readPrefixData(m_pArea, getPrefix(m_pArea, bType, 0), 0, ab, kEngInitialFontBytes),
                      kEngInitialFontBytes);
            ENGFONTREF ref{};
            EngFontRefCopy(&ref, ab);
            EXPECT_EQ(ref.wPacketId, pEntry->wPacketId) << int(bType);
        }
        EngFontListsRestore(&saved);
        g_eng.bAsianMode = 0;
        EngLateNoticesReset();
        std::swap(m_pArea, pArea);
        PfxBindCacheReaders(m_pArea);
        freePrefixArea(pArea);
    }
}

TEST_F(InitialFont, ALargeFontPacketThatCannotBeReadIntoMemoryIsTheEngineError1)
{
    const DWORD idFont = AddPacket(kEngFontPacketType, FontPacket({{16, 1}}, std::u16string(250, u'x')));
    AddInitialFont(WORD(idFont), 720);
    const FONTLISTS before = g_eng.pfx.fonts;
    const size_t cDam = PlatHeapBlockCount(DamHeap());
    FONTLISTS saved{};
    PlatHeapFailAt(GetProcessHeap(), 1);
    try {
        (void)EngFontListsReset(&saved);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0], before.apLists[0]) << "the lists in force stay";
    EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cDam) << "the new lists are gone";
}

// A push for a new area makes lists of its own with that area's initial font; the pop frees them
// and gives the document's back.
TEST_F(InitialFont, APushForANewAreaGetsItsOwnListsAndThePopGivesTheSavedOnesBack)
{
    PFXAREA* pTemplate = newPrefixArea();
    ASSERT_NE(pTemplate, nullptr);
    DOCSLOT& slot = EngDocSlotTable()[kEngSlotDefault];
    slot.wDataStore = 1;
    slot.pArea = pTemplate;
    std::swap(m_pArea, pTemplate);
    AddInitialFont(WORD(AddPacket(kEngFontPacketType, FontPacket({{16, 1}}, kArial))), 900);
    std::swap(m_pArea, pTemplate);
    const FONTLISTS before = g_eng.pfx.fonts;
    (void)Entry({}, kArial);   // the string pool, kept for the run, holds the names already
    const size_t cDam = PlatHeapBlockCount(DamHeap());

    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
    ASSERT_NE(g_eng.pfx.fonts.apLists[0], before.apLists[0]);
    EXPECT_EQ(g_eng.pfx.fonts.pArea, pTemplate);
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0]->cRecords, 1u);
    EXPECT_EQ(g_eng.curFont.wSize, 900);
    EXPECT_EQ(g_eng.pfxStack.aEntries[0].fonts.apLists[0], before.apLists[0]);
    // A second push of the same key takes the earlier push's lists again.
    const FONTLISTS pushed = g_eng.pfx.fonts;
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0], pushed.apLists[0]);
    EngPopDocumentContext();
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0], pushed.apLists[0]) << "still the first push's";
    EngPopDocumentContext();
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0], before.apLists[0]);
    EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cDam);
    slot = DOCSLOT{};
    freePrefixArea(pTemplate);
}

}  // namespace

namespace {

// The queries of the font in effect: the font made current from a packet.
TEST_F(InitialFont, TheFontQueriesAnswerTheFontInEffect)
{
    int nCount = -1;
    EXPECT_EQ(EngQueryFont(0x405A, nullptr, 0, &nCount), nullptr) << "no font in effect";
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(EngQueryFontSize(0x405B, nullptr, 0, &nCount), nullptr);

    const DWORD id = AddPacket(kEngFontPacketType,
                               FontPacket({{10, 0x0190, 2}, {15, 3}, {16, 4}, {20, 5}, {21, 6}}, kArial));
    WORD i = 0;
    ASSERT_EQ(PfxLoadTypeUPacket(WORD(id), 720, &i, &g_eng.pfx.fonts, m_pArea), 0);
    TOKENPARAM* p = EngQueryFont(0x405A, nullptr, 0, &nCount);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(nCount, 6);
    EXPECT_EQ(CellText(p[0]), u"Arial");
    std::vector<LONG> values;
    for (int k = 1; k < 6; ++k)
        values.push_back(p[k].GetValue());
    EXPECT_EQ(values, (std::vector<LONG>{0x0190, 4, 3, 6, 5}));
    EngParamArrayFree(p);

    for (BOOL fCompat : {FALSE, TRUE}) {
        SCOPED_TRACE(fCompat ? "macros in compatibility mode" : "a measure");
        g_objSeams.fMacCompatMode = fCompat;
        p = EngQueryFontSize(0x405B, nullptr, 0, &nCount);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(nCount, 1);
        EXPECT_EQ(p[0].GetValue(), 240);
        EXPECT_EQ(p[0].IsIntType(), fCompat != FALSE);
        EXPECT_EQ(p[0].IsMeasure(), fCompat == FALSE);
        EngParamArrayFree(p);
    }
    g_objSeams.fMacCompatMode = FALSE;

    g_eng.bTableGuides = 0x03;
    p = EngQueryTableGuides(0x4197, nullptr, 0, &nCount);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].GetValue(), 1);
    EngParamArrayFree(p);
    g_eng.bTableGuides = 0;
}

}  // namespace
