// fontcache_test.cpp: character-map and width records, the map cache, actual-font records and
// their attribute, orientation, set and script variants, measured on the fixed-metric test face
// so that every width follows from its numbers.
#include "format/fonts/fontcachetest.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "dialogs/21/fontmetrics.h"
#include "engine/fontlists.h"
#include "engine/fontselect.h"
#include "engine/reclists.h"
#include "support/seamcalls.h"
#include "engine/widthlocks.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/fonts/mapfontseams.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/charset.h"
#include "platform/maker/qstr/convert.h"
#include "print/printsettings.h"
#include "print/prnobject.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kFace[] = "QM Cache Face";
constexpr char kFixedFace[] = "QM Cache Fixed";
constexpr char kJisFace[] = "QM Cache Jis";

// The fixture's cache with the three test faces of these tests.
class FontCacheTest : public FontCacheFixture {
protected:
    // One description is altered between the registrations, so whatever is not reset carries over:
    // the fixed face keeps the 500 advance and both sets, and the Shift-JIS face keeps the emptied
    // list of special advances. At size 200 on an em of 1000, an advance of 500 measures 100, 900
    // measures 180, 250 measures 50 and 1000 measures 200.
    void SetUp() override
    {
        FontCacheFixture::SetUp();
        OFTTESTFACE f;
        f.strName = kFace;
        f.nUnitsPerEm = 1000;
        f.nAdvance = 500;
        f.advances = {{static_cast<WCHAR16>('W'), 900}, {static_cast<WCHAR16>(' '), 250}};
        f.sets = {0, 1};
        OftRegisterTestFace(f);
        f.strName = kFixedFace;
        f.advances.clear();
        f.bFixedPitch = true;
        OftRegisterTestFace(f);
        f.strName = kJisFace;
        f.bFixedPitch = false;
        f.sets = {0};
        f.bShiftJis = true;
        f.nDbcsAdvance = 1000;
        OftRegisterTestFace(f);
    }
    // The result is a copy of the record as it stands now; after a rebuild or a new character map
    // it has to be fetched again.
    WIDTHREC Width(WORD w)
    {
        WIDTHREC r{};
        EXPECT_TRUE(DAMcopy(&m_width, w, &r));
        return r;
    }
    // Builds a font's records and answers its width record.
    WIDTHREC Build(WORD w)
    {
        // The build works on a copy of the font's record and notes the new width record's index
        // there. The copy must be written back, or the record in the list would still count as not
        // built.
        AFONTREC r = Rec(w);
        EXPECT_EQ(FntBuildWidthRecord(&r, FALSE, nullptr, &m_cache), 0);
        EXPECT_TRUE(DAMreplace(&m_actual, w, &r));
        return Width(r.widthRecIndex);
    }
    // A wide table holds 16-bit entries with the low byte first, so entry i is made of bytes 2i
    // and 2i + 1.
    static WORD Entry16(const WIDTHREC& r, int i) { return static_cast<WORD>(r.table[2 * i] | (r.table[2 * i + 1] << 8)); }
};

TEST_F(FontCacheTest, CharacterMapRecordsPlaceEachCodeAtItsSlot)
{
    // Each entry has the set in its high byte and a number in its low byte, so 0x0129 is number
    // 0x29 of set 1. The record turns this around: from a set and a character it finds the 8-bit
    // code. Slots start at 128, so 0x41 in a set that begins at 32 has slot 128 + 65 - 32 = 161.
    struct ROW {
        const char* name;
        std::vector<std::pair<int, DWORD>> entries;   // code, entry
        WORD first0, count0;
        int slotA;                                     // slot of character 0x41, -1 none
        BYTE codeA;
    };
    // In set 0 the number i stands for character 32 + i. Code 65 therefore carries entry 33, which
    // is character 0x41, and the slot of 0x41 gives code 0x41 back.
    std::vector<std::pair<int, DWORD>> ascii;
    for (int i = 0; i <= 94; ++i)
        ascii.push_back({32 + i, static_cast<DWORD>(i)});
    std::vector<std::pair<int, DWORD>> withSet18 = ascii;
    withSet18.push_back({200, 0x1205});                 // set 18: no character
    const ROW rows[] = {
        {"set 0 entries 0 to 94", ascii, 32, 95, 161, 0x41},
        {"a set-18 entry counts as nothing", withSet18, 32, 95, 161, 0x41},
        {"no set 0", {{0xE9, 0x0129}}, 0, 0, -1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD entries[256];
        // Codes that a row does not mention must say "no character"; a plain 0 would mean number 0
        // of set 0.
        std::fill(std::begin(entries), std::end(entries), kOftMapNone);
        for (const auto& [code, e] : row.entries)
            entries[code] = e;
        WIDTHREC map{};
        ASSERT_TRUE(FntBuildCharMapRecord(&map, entries, 0x1F));
        EXPECT_EQ(map.setFirst[0], row.first0);
        EXPECT_EQ(map.setCount[0], row.count0);
        EXPECT_EQ(FntTableSlot(map, 0, 0x41), row.slotA);
        if (row.slotA >= 0) {
            EXPECT_EQ(map.table[row.slotA], row.codeA);
        }
        for (int s : {2, 3, 13, 15, 16, 17})
            EXPECT_EQ(map.setCount[s], 0) << s;
        // Set 12 spans 0 to 255: the fill byte below 32, each number's own value above.
        EXPECT_EQ(map.setFirst[12], 0);
        EXPECT_EQ(map.setCount[12], 256);
        for (int c : {0, 31, 32, 200, 255})
            EXPECT_EQ(map.table[FntTableSlot(map, 12, c)], c < 32 ? 0x1F : c) << c;
        // This record was never put into a list, so nobody else frees its table.
        EngHeapFree(map.table);
    }
    // A list entry whose members are of set 18 places nothing.
    DWORD entries[256];
    std::fill(std::begin(entries), std::end(entries), kOftMapNone);
    // A list stands in the entries themselves: the mark at code 10, then the count 2, then the two
    // members. The member of set 18 is passed over, and 0x0105 is placed as character 5 of set 1.
    // It gives code 10, where the list begins, not 13, where the member stands.
    entries[10] = kOftMapList;
    entries[11] = 2;
    entries[12] = 0x1201;
    entries[13] = 0x0105;
    WIDTHREC map{};
    ASSERT_TRUE(FntBuildCharMapRecord(&map, entries, 0));
    EXPECT_EQ(map.setCount[1], 1);
    EXPECT_EQ(map.table[FntTableSlot(map, 1, 5)], 10);
    EngHeapFree(map.table);
}

TEST_F(FontCacheTest, WidthTablesOfProportionalFixedAndShiftJisFaces)
{
    // A proportional face gets a wide table. Its first 128 entries belong to the 8-bit codes, and
    // the sets follow in order with one entry for each character from setFirst on.
    const WIDTHREC w = Build(Add(kFace));
    ASSERT_TRUE(w.wide);
    EXPECT_FALSE(w.fixedPitch);
    EXPECT_EQ(w.setFirst[0], 32);
    EXPECT_EQ(w.setCount[0], 95);
    EXPECT_EQ(Entry16(w, 0), 100) << "code 0 has the default glyph's width";
    EXPECT_EQ(Entry16(w, FntTableSlot(w, 0, 'W')), 180);
    EXPECT_EQ(Entry16(w, FntTableSlot(w, 0, 'a')), 100);
    EXPECT_EQ(Entry16(w, FntTableSlot(w, 0, ' ')), 50);
    const WCHAR16 eAcute = OFcharUnicodeToQM6x(0xE9);
    EXPECT_EQ(Entry16(w, FntTableSlot(w, eAcute >> 8, eAcute & 0xFF)), 100);
    // The slot of a set follows the counts of every earlier set.
    EXPECT_EQ(FntTableSlot(w, 1, w.setFirst[1]), 128 + 95);
    // The 128 code entries take 256 bytes. After them come two bytes for each of the 95 characters
    // of set 0, those of set 1 and the 256 of set 12.
    EXPECT_EQ(w.cbTable, 256u + 2u * (95u + w.setCount[1] + 256u));

    // A fixed-pitch face needs no widths, only one bit for each character it has. The 128 codes
    // take 16 bytes, so set 0 starts at byte 16; its 95 bits fill 11 bytes and 7 bits of a
    // twelfth, and set 1 begins at byte 28.
    const WIDTHREC f = Build(Add(kFixedFace));
    EXPECT_TRUE(f.fixedPitch);
    EXPECT_FALSE(f.wide);
    // Set 0's 95 characters from byte 16, set 1 from the next whole byte.
    EXPECT_EQ(f.table[16], 0xFF);
    EXPECT_EQ(f.table[16 + 11] & 0x7F, 0x7F);
    const int set1At = 16 + (95 + 7) / 8;
    EXPECT_NE(f.table[set1At], 0);

    // A Shift-JIS face adds sets 15 to 17. Their characters measure a full em, 200 at this size,
    // and slot 85 is the last of set 17's 86.
    const WIDTHREC j = Build(Add(kJisFace));
    EXPECT_EQ(j.setCount[15], 188);
    EXPECT_EQ(j.setCount[16], 177);
    EXPECT_EQ(j.setCount[17], 86);
    EXPECT_EQ(Entry16(j, FntTableSlot(j, 15, 0)), 200);
    EXPECT_EQ(Entry16(j, FntTableSlot(j, 17, 85)), 200);
}

// An attribute variant takes its widths from its base font's record where the base has the
// character, and keeps its character-map record.
TEST_F(FontCacheTest, AVariantTakesItsWidthsFromItsBase)
{
    const WORD base = Add(kFace);
    Build(base);
    // Both values are changed by the call: font goes in as the base and comes out as the variant,
    // and mask comes back without the attributes that were excluded.
    WORD font = base;
    WORD mask = 0x0100;   // italic
    ASSERT_EQ(FntApplyAttributeVariants(&font, &mask, TRUE, &m_cache), 0x0100);
    AFONTREC variant = Rec(font);
    const AFONTREC baseRec = Rec(base);
    // The base's record must already be built when it is passed here, because the variant reads
    // its widths through the base's width record.
    ASSERT_EQ(FntBuildWidthRecord(&variant, TRUE, &baseRec, &m_cache), 0);
    EXPECT_NE(variant.mapRecIndex, kFntBuildFailed) << "a variant keeps its map record";
    const WIDTHREC w = Width(variant.widthRecIndex);
    EXPECT_EQ(Entry16(w, FntTableSlot(w, 0, 'W')), 180);
    EXPECT_EQ(Entry16(w, FntTableSlot(w, 0, ' ')), 50);
    EXPECT_EQ(Entry16(w, 0), 100);
}

// The engine builds a variant's base first, then the variant, and locks a record by counting.
TEST_F(FontCacheTest, TheEngineBuildsTheBaseFirstAndCountsLocks)
{
    // The base is deliberately left unbuilt, unlike in the test before, so that its valid index
    // afterwards can only come from EngBuildWidthRecords.
    const WORD base = Add(kFace);
    WORD font = base;
    WORD mask = 0x0100;
    ASSERT_EQ(FntApplyAttributeVariants(&font, &mask, TRUE, &m_cache), 0x0100);
    ASSERT_EQ(EngBuildWidthRecords(font, TRUE, &m_cache, base), 0);
    EXPECT_LT(Rec(base).widthRecIndex, m_width.cRecords) << "the base was built first";
    const WORD wIndex = Rec(font).widthRecIndex;
    ASSERT_LT(wIndex, m_width.cRecords);
    // Locking returns the list's own record and notes its index and table in it. A second lock of
    // the same record raises the count to 2. The failure mark and an index one past the end give
    // null, so callers have to check the result.
    WIDTHREC* p = EngLockWidthRecord(wIndex, &m_width);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lockCount, 1);
    EXPECT_EQ(p->selfIndex, wIndex);
    EXPECT_EQ(p->lockedTable, p->table);
    EXPECT_EQ(EngLockWidthRecord(wIndex, &m_width)->lockCount, 2);
    EXPECT_EQ(EngLockWidthRecord(kFntBuildFailed, &m_width), nullptr);
    EXPECT_EQ(EngLockWidthRecord(static_cast<WORD>(m_width.cRecords), &m_width), nullptr);
    // An index equal to the record count names no font; the build reports 1 where success is 0.
    EXPECT_EQ(EngBuildWidthRecords(static_cast<WORD>(m_actual.cRecords), FALSE, &m_cache, kFntNotAsked), 1);
}

TEST_F(FontCacheTest, AsciiEntriesFollowTheCharacterMapAndTheSpaceIsMarked)
{
    const WORD w = Add(kFace);
    Build(w);
    // The map gives, for each 8-bit code, a character with its set in the high byte. The first 128
    // entries of a wide table are filled from it, so 0x1F01 asks for set 31, finds nothing and
    // measures 0.
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    map.awForward[32] = ' ';
    map.awForward[1] = 0x1F01;   // a set no record holds
    FntMarkSpaceEntries(&m_cache, &map);
    const WIDTHREC r = Width(Rec(w).widthRecIndex);
    EXPECT_EQ(Entry16(r, 'A'), 100);
    EXPECT_EQ(Entry16(r, 'W'), 180);
    // 0xFFFF is a mark and not a width. Code that adds up the widths must test for it and use the
    // font's space width instead.
    EXPECT_EQ(Entry16(r, 32), 0xFFFF) << "the space is marked";
    EXPECT_EQ(Entry16(r, 1), 0) << "a code without a character";
}

// A new character map for the document: the re-derivation that the map change runs takes the
// width records' 8-bit entries from the new map, so a code that now names another character
// measures as that character and the space's new code is marked.
TEST_F(FontCacheTest, AChangedMapReachesTheDocumentsWidthRecords)
{
    const WORD w = Add(kFace);
    Build(w);
    FONTLISTS& lists = g_eng.pfx.fonts;
    // The re-derivation gets only the map and finds its records through the engine's current
    // lists, so the fixture's lists take their places for the call.
    const FONTLISTS kept = lists;
    lists.apLists[1] = &m_actual;
    lists.apLists[2] = &m_width;
    lists.apLists[3] = &m_screen;
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    map.awForward['A'] = 'W';   // code 'A' now writes a W
    map.awForward[32] = 'x';
    map.awForward[5] = ' ';     // and code 5 the space
    FntRederiveFontRecords(&map);
    const WIDTHREC r = Width(Rec(w).widthRecIndex);
    // The engine's lists are put back before the checks; the record needed for them has already
    // been copied out.
    lists = kept;
    EXPECT_EQ(Entry16(r, 'A'), 180) << "code 'A' measures as the W it now names";
    EXPECT_EQ(Entry16(r, 5), 0xFFFF) << "the space's new code is marked";
    EXPECT_NE(Entry16(r, 32), 0xFFFF) << "the old space code is a letter now";
}

TEST_F(FontCacheTest, TheTwentyFirstMapIsBuiltButNotCached)
{
    // These entries fill every place in the cache with keys meant to match no map of the test, so
    // a new map finds neither itself nor a free place.
    for (int i = 0; i < kFntMapCacheSize; ++i)
        m_cache.mapCache[i] = FNTMAPCACHEENTRY{0x1000u + static_cast<DWORD>(i), 0};
    const WORD a = Add(kFace);
    Build(a);
    const DWORD cAfterFirst = m_width.cRecords;
    EXPECT_EQ(cAfterFirst, 2u) << "a map record and a width record";
    // Another size of the face has the same map: without a cache entry it is built again.
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, kFace, kOftFaceChars);
    d.fSize = 300;
    d.nSizeUnits = kOftSizeUnitsQMU;
    AFONTREC rec{};
    ASSERT_EQ(FntFillActualFont(&rec, m_doc.GetActualFont(d, 0), TRUE), 1);
    ASSERT_EQ(FntBuildWidthRecord(&rec, FALSE, nullptr, &m_cache), 0);
    // Both the map and the width record are made again, so the count goes from 2 to 4. A full
    // cache costs memory, but the build still succeeds.
    EXPECT_EQ(m_width.cRecords, cAfterFirst + 2);
    // With room in the cache the map record is shared.
    FntResetMapCache(&m_cache);
    AFONTREC rec2 = rec;
    // The copied record already has a width index from the build above; it is set back to "not
    // built" so that the call really builds.
    rec2.widthRecIndex = kFntNotBuilt;
    ASSERT_EQ(FntBuildWidthRecord(&rec2, FALSE, nullptr, &m_cache), 0);
    AFONTREC rec3 = rec;
    rec3.widthRecIndex = kFntNotBuilt;
    const DWORD cBefore = m_width.cRecords;
    // The build of rec2 put the map into the emptied cache, so this one finds it there and adds
    // nothing but its own width record.
    ASSERT_EQ(FntBuildWidthRecord(&rec3, FALSE, nullptr, &m_cache), 0);
    EXPECT_EQ(m_width.cRecords, cBefore + 1) << "only a width record";
}

TEST_F(FontCacheTest, EqualFontsShareARecordUnlessItIsPrivate)
{
    const WORD a = Add(kFace);
    EXPECT_EQ(Add(kFace), a);
    // This is an exact copy of the shared record except for its flag and its signature. It still
    // gets an index of its own, because a private record is not matched with an equal one.
    AFONTREC rec = Rec(a);
    rec.recFlags = kFntRecPrivate;
    rec.signature = 0;
    WORD w = 0;
    ASSERT_EQ(FntAddActualFont(&rec, nullptr, &w, &m_cache), 0);
    EXPECT_NE(w, a);
    EXPECT_EQ(m_actual.cRecords, 2u);
    EXPECT_EQ(m_screen.cRecords, 1u) << "no screen record given for the private one";
    // The signature depends on the descriptor, the names and the device.
    const BYTE desc[kOftDescBytes] = {1, 2, 3};
    // One argument changes at a time, so each of them is shown to count. The signature has only 16
    // bits, and different fonts can share a value; equal signatures alone do not prove equal
    // fonts.
    const WORD h = FntDescSignature(5, desc, u"Arial", 0);
    EXPECT_EQ(FntDescSignature(5, desc, u"Arial", 0), h);
    EXPECT_NE(FntDescSignature(6, desc, u"Arial", 0), h);
    EXPECT_NE(FntDescSignature(5, desc, u"Arial", 1), h);
    EXPECT_NE(FntDescSignature(5, desc, u"Arial Bold", 0), h);
}

TEST_F(FontCacheTest, AttributeVariantsInBitOrderWithTheirExclusions)
{
    // The mask is worked through from the lowest bit up. In 0x000C large (0x0004) comes first and
    // strikes out small (0x0008), and the size goes from 600 to 720. In 0x4800 double underline
    // strikes out 0x4000 and stays in the mask, but it is not among the realised bits, since it
    // gives no other font.
    struct ROW { const char* name; WORD mask; WORD realised; int size3600; WORD maskAfter; };
    const ROW rows[] = {
        {"large and small: large only", 0x000C, 0x0004, 720, 0x0004},
        {"superscript and subscript: superscript only", 0x0060, 0x0020, 360, 0x0020},
        {"double underline clears underline, no distinct font", 0x4800, 0x0000, 600, 0x0800},
        {"italic", 0x0100, 0x0100, 600, 0x0100},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Adding the same face again finds the same record, so all rows work on one base. What the
        // underline row noted there is checked after the loop.
        const WORD base = Add(kFace);
        WORD font = base;
        WORD mask = row.mask;
        EXPECT_EQ(FntApplyAttributeVariants(&font, &mask, TRUE, &m_cache), row.realised);
        EXPECT_EQ(mask, row.maskAfter);
        EXPECT_EQ(Rec(font).size, row.size3600);
    }
    // "No distinct font" is noted once and not asked again.
    const WORD base = Add(kFace);
    // Bit 11 is 0x0800, and it also indexes the variant table. The base stands there as its own
    // variant, which says "asked, nothing different" and is not the same as "not asked".
    EXPECT_EQ(Rec(base).failedAttrs & 0x0800, 0x0800);
    EXPECT_EQ(Rec(base).attrVariant[11], base);
    const int nFonts = m_doc.FontCount();
    WORD font = base;
    WORD mask = 0x0800;
    EXPECT_EQ(FntApplyAttributeVariants(&font, &mask, TRUE, &m_cache), 0);
    EXPECT_EQ(m_doc.FontCount(), nFonts);
    // Without asking, an attribute not asked yet changes nothing.
    mask = 0x1000;
    EXPECT_EQ(FntApplyAttributeVariants(&font, &mask, FALSE, &m_cache), 0);
    EXPECT_EQ(font, base);
}

TEST_F(FontCacheTest, SmallCapitalsPairTheFontWithItsReducedFontOnce)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    map.awForward[32] = ' ';
    map.awForward[1] = 0x1F01;   // outside sets 0 to 14
    // The pairing takes the document's character map from the engine's context, not from a
    // parameter. The map is a local variable, so the pointer is cleared again right after the
    // call.
    g_eng.pfx.context.pCharMap = &map;
    // A face whose lowercase 'a' is narrower than its capital, so the two entries differ.
    OFTTESTFACE f;
    f.strName = "QM Cache Caps";
    f.nUnitsPerEm = 1000;
    f.nAdvance = 500;
    f.advances = {{static_cast<WCHAR16>('W'), 900}, {static_cast<WCHAR16>('a'), 300}};
    f.sets = {0, 1};
    OftRegisterTestFace(f);
    const WORD base = Add("QM Cache Caps");
    WORD font = base;
    WORD mask = 0x8000;
    // The mask 0x8000 is attribute 15, the number that EngAttributeFont is given further down.
    EXPECT_EQ(FntApplyAttributeVariants(&font, &mask, TRUE, &m_cache), 0x8000);
    g_eng.pfx.context.pCharMap = nullptr;
    ASSERT_NE(font, base);
    const AFONTREC full = Rec(base);
    const AFONTREC reduced = Rec(font);
    // Each record names the other as its partner, and the flags tell which of them is the full
    // font and which the reduced one.
    EXPECT_EQ(full.pairFlags, kFntPairFull);
    EXPECT_EQ(full.pairPartner, font);
    EXPECT_EQ(reduced.pairFlags, kFntPairReduced);
    EXPECT_EQ(reduced.pairPartner, base);
    ASSERT_LT(full.widthRecIndex, m_width.cRecords);
    ASSERT_LT(reduced.widthRecIndex, m_width.cRecords);
    ASSERT_NE(full.widthRecIndex, reduced.widthRecIndex) << "each font has a table of its own";
    // The reduced font's own widths, from a plain build of the same face at its size.
    AFONTREC plain = reduced;
    // The copy is built again without any pairing, which gives the reduced font's own widths. Its
    // capital 'A' is the width that lowercase letters should show in the paired tables.
    plain.widthRecIndex = kFntNotBuilt;
    ASSERT_EQ(FntBuildWidthRecord(&plain, TRUE, &full, &m_cache), 0);
    const WIDTHREC own = Width(plain.widthRecIndex);
    const WORD wReducedA = Entry16(own, FntTableSlot(own, 0, 'A'));
    ASSERT_NE(wReducedA, Entry16(own, FntTableSlot(own, 0, 'a'))) << "the capital and the letter differ";
    // After the pairing both tables hold the same mixed 8-bit entries: lowercase letters from the
    // reduced font's capitals, everything else from the full font. Text in small capitals can
    // therefore be measured with either record, and 'A' is 100 even in the reduced font's own.
    for (WORD iRec : {full.widthRecIndex, reduced.widthRecIndex}) {
        SCOPED_TRACE(iRec);
        const WIDTHREC r = Width(iRec);
        EXPECT_EQ(Entry16(r, 'a'), wReducedA) << "a lowercase letter shows as the reduced capital";
        EXPECT_EQ(Entry16(r, 'A'), 100) << "a capital stays full";
        EXPECT_EQ(Entry16(r, 'W'), 180);
        EXPECT_EQ(Entry16(r, 32), 0xFFFF) << "the space is marked";
        EXPECT_EQ(Entry16(r, 1), 0) << "outside the sets";
    }
    // Asked again, the pair stays as it is.
    const DWORD cWidth = m_width.cRecords;
    WORD again = base;
    EXPECT_EQ(EngAttributeFont(15, &again, &m_cache), 1);
    EXPECT_EQ(m_width.cRecords, cWidth);
    // Nothing to pair: the same font, a missing record, no character map.
    EXPECT_EQ(FntPairSmallCaps(base, base, &m_cache, &map), 1);
    EXPECT_EQ(FntPairSmallCaps(base, WORD(m_actual.cRecords), &m_cache, &map), 1);
    EXPECT_EQ(FntPairSmallCaps(base, font, &m_cache, nullptr), 1);
    EXPECT_EQ(m_width.cRecords, cWidth);
}

TEST_F(FontCacheTest, OrientationSetAndScriptVariantsAreAskedOnce)
{
    const WORD base = Add(kFace);
    // The font's own orientation code is not the number asked for: 1 gives code 2, 2 gives code 1,
    // and 3 stays 3. The variant table is indexed by the number asked for.
    struct ROW { int orientation; int code; };
    for (const ROW r : {ROW{1, 2}, ROW{2, 1}, ROW{3, 3}}) {
        SCOPED_TRACE(r.orientation);
        const WORD v = FntApplyOrientAndSetVariants(base, 0, r.orientation, &m_cache);
        EXPECT_NE(v, base);
        EXPECT_EQ(Rec(v).font->OrientationCode(), r.code);
        EXPECT_EQ(Rec(base).orientVariant[r.orientation], v);
        EXPECT_EQ(Rec(base).orientVariant1[r.orientation], kFntNotAsked) << "the other orientation's table";
    }
    EXPECT_EQ(FntApplyOrientAndSetVariants(base, 0, 0, &m_cache), base) << "code 0: the font itself";
    // Set 1 (Latin letters) gives the set variant; a script without a face gives the font.
    const WORD latin = FntApplyOrientAndSetVariants(base, 1, 0, &m_cache);
    EXPECT_NE(latin, base);
    EXPECT_EQ(Rec(base).setVariant[1], latin);
    const int nFonts = m_doc.FontCount();
    EXPECT_EQ(FntApplyOrientAndSetVariants(base, 1, 0, &m_cache), latin);
    EXPECT_EQ(m_doc.FontCount(), nFonts) << "asked once";
    struct SCRIPT { int cls; int index; };
    // Each script class has a place in the script table, and the places do not follow the class
    // numbers: 140 uses place 3 and 170 place 2. The face has none of these scripts, so the base
    // itself is stored as the answer.
    for (const SCRIPT s : {SCRIPT{40, 0}, SCRIPT{100, 1}, SCRIPT{140, 3}, SCRIPT{170, 2}}) {
        SCOPED_TRACE(s.cls);
        EXPECT_EQ(FntApplyOrientAndSetVariants(base, s.cls, 0, &m_cache), base);
        EXPECT_EQ(Rec(base).scriptVariant[s.index], base);
    }
    EXPECT_EQ(FntApplyOrientAndSetVariants(base, 20, 0, &m_cache), base) << "classes 16 to 35: the base font";
    EXPECT_EQ(FntApplyOrientAndSetVariants(base, 255, 0, &m_cache), base);
}

// A font-list entry opens its font by its joined names and header bytes.
TEST_F(FontCacheTest, TheDisplayOptionCentresAscentAndDescentOnTheHeight)
{
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, kFace, kOftFaceChars);
    d.fSize = 200;
    d.nSizeUnits = kOftSizeUnitsQMU;
    CActualFont* pFont = m_doc.GetActualFont(d, 0);
    ASSERT_NE(pFont, nullptr);
    OFTMETRICS m{};
    QMFM q{};
    // The raw metrics come straight from the font library, so the expected values below are worked
    // out apart from the code under test.
    ASSERT_TRUE(m_doc.GetFontMetrics(pFont, &m, &q, 0));
    OFTConvert cv;
    cv.Initialize(&m_doc, pFont);
    AFONTREC plain{}, centred{}, kept{};
    ASSERT_EQ(FntFillActualFont(&plain, pFont, TRUE), 1);
    // The option is an engine-wide setting. It is on only for the fills that need it and is
    // cleared at once, so that later fonts are not centred by accident.
    g_eng.bDisplayOptions = kEngDisplayCentreFonts;
    ASSERT_EQ(FntFillActualFont(&centred, pFont, TRUE), 1);
    ASSERT_EQ(FntFillActualFont(&kept, pFont, FALSE), 1) << "only a fill that resets the variants centres";
    g_eng.bDisplayOptions = 0;
    EXPECT_EQ(plain.ascent, cv.ToVertQMUs(m.nAscent));
    EXPECT_EQ(plain.descent, cv.ToVertQMUs(m.nDescent));
    // The ascent is set so that the capitals stand in the middle of the height, and the descent
    // gets what is left. Their sum remains the font's height, so line heights do not change.
    const int nAscent = (m.nCapHeight - m.nDescent + q.nHeight) / 2;
    EXPECT_EQ(centred.ascent, cv.ToVertQMUs(nAscent));
    EXPECT_EQ(centred.descent, cv.ToVertQMUs(q.nHeight - nAscent));
    EXPECT_EQ(kept.ascent, plain.ascent);
    EXPECT_EQ(kept.descent, plain.descent);

    // 12-point Times New Roman: ascent 178, descent 43, cap height 131; centred on its height
    // of 221 the ascent is (131 - 43 + 221) / 2.
    CActualFont* pTimes = m_doc.GetDefaultFont("Times New Roman", 0, nullptr, 400, 0, 12.0f, kOftSizeUnitsPoints);
    ASSERT_NE(pTimes, nullptr);
    g_eng.bDisplayOptions = kEngDisplayCentreFonts;
    ASSERT_EQ(FntFillActualFont(&centred, pTimes, TRUE), 1);
    g_eng.bDisplayOptions = 0;
    // The sum 131 - 43 + 221 is 309; half of it is cut to 154, and the descent is 221 - 154 = 67.
    EXPECT_EQ(centred.ascent, 154);
    EXPECT_EQ(centred.descent, 67);
    m_doc.DeleteActualFont(pTimes);
}

TEST_F(FontCacheTest, AnEntryOpensItsFaceInItsStyle)
{
    struct ROW { const char16_t* face; const char16_t* style; BYTE weight; bool fBold; const char* family; };
    const ROW rows[] = {
        {u"QM Cache Face", u"", 0, false, kFace},
        {u"QM Cache Face", u"Bold", 0, true, kFace},
        {u"QM Cache Face", u"", 176, true, kFace},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.family) + (r.fBold ? " bold" : ""));
        // The packet is built by hand: a header, then four 16-bit strings with the low byte first,
        // each closed by a zero: the face, the style and two empty ones. The length byte counts
        // the closing zeros too, so the 13 letters of the face and three empty strings make 28 + 2
        // + 2 + 2 = 34.
        std::vector<BYTE> packet(kEngFontHeaderBytes, 0);
        // The weight in the header is enough to ask for bold without a style name, as the last row
        // shows; the second row does it by the name alone.
        packet[13] = r.weight;
        std::vector<BYTE> names;
        for (const char16_t* t : {r.face, r.style, u"", u""}) {
            for (; *t != 0; ++t) {
                names.push_back(static_cast<BYTE>(*t));
                names.push_back(static_cast<BYTE>(*t >> 8));
            }
            names.push_back(0);
            names.push_back(0);
        }
        packet[kEngFontNameLengthAt] = static_cast<BYTE>(names.size());
        packet.insert(packet.end(), names.begin(), names.end());
        FONTENTRY entry{};
        ASSERT_EQ(EngFontEntryFromPacket(&entry, packet.data(), static_cast<LONG>(packet.size())), 0);
        AFONTREC rec{};
        ASSERT_EQ(FntOpenActualFont(entry, 0, 0, 0, &rec, 0), 1);
        EXPECT_EQ(rec.font->Family(), r.family);
        EXPECT_EQ(rec.size, 600) << "size 0 is 12 points";
        QMFM q{};
        ASSERT_TRUE(m_doc.GetFontMetrics(rec.font, nullptr, &q, 0));
        // The family is the same for the plain and the bold face, so only the flag in the
        // library's metrics shows which one was opened.
        EXPECT_EQ((q.bFlags & kQmfmBold) != 0, r.fBold);
        EXPECT_EQ(rec.attrVariant[3], kFntNotAsked);
    }
}

// Freeing the lists gives back every library font and every table of fonts and variants.
TEST_F(FontCacheTest, FreeingTheListsLeavesNothingBehind)
{
    // Both counts are taken before any font is made. The two heaps are counted separately, since
    // the library keeps the fonts and the engine's heap the tables.
    const size_t cEngine = PlatHeapBlockCount(EngHeap());
    const int nFonts = m_doc.FontCount();
    WORD font = Add(kFace);
    Build(font);
    WORD mask = 0x0104;   // large and italic
    FntApplyAttributeVariants(&font, &mask, TRUE, &m_cache);
    FntApplyOrientAndSetVariants(Add(kJisFace), 1, 2, &m_cache);
    Build(Add(kFixedFace));
    // This guards the test itself: if the steps above opened no variants, returning to the
    // starting count would prove nothing.
    EXPECT_GT(m_doc.FontCount(), nFonts + 4);
    FntFreeFontLists(&m_cache);
    EXPECT_EQ(m_doc.FontCount(), nFonts);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cEngine);
    EXPECT_EQ(m_actual.cRecords, 0u);
    EXPECT_EQ(m_width.cRecords, 0u);
    // The map cache holds indexes into the width list, so it has to be emptied together with the
    // list; an old entry would point at a record that is gone.
    EXPECT_EQ(m_cache.mapCache[0].map, 0xFFFFFFFFu);
}

TEST_F(FontCacheTest, TheLastSubstituteIsTheFirstFontWithTheCharacter)
{
    // The order of adding matters, because the search goes through the records from the first.
    // Both faces have 'A' and the earlier one wins, while the accented letter is only in the
    // second.
    const WORD jis = Add(kJisFace);    // set 0 only
    const WORD face = Add(kFace);      // sets 0 and 1
    const WCHAR16 eAcute = OFcharUnicodeToQM6x(0xE9);
    EXPECT_EQ(FntDocFontForChar(&m_cache, 'A'), jis);
    EXPECT_EQ(FntDocFontForChar(&m_cache, eAcute), face);
    EXPECT_EQ(FntDocFontForChar(&m_cache, OFcharUnicodeToQM6x(0x2200)), kFntNotAsked) << "no font has it";
}

// The printer's stored default font comes first; its entry reopens the same font.
TEST_F(FontCacheTest, DefaultFontsAndTheirEntries)
{
    CPrinterObject* pPrinter = PrnCreatePrinterObject(nullptr);
    ASSERT_NE(pPrinter, nullptr);
    // The size is stored in points, and the sizes asked for below are in units of 50 to the point:
    // 9 points come back as 450, and the 600 of kind 0 is 12 points.
    pPrinter->StoreDefaultFont(1, kFace, 9);
    g_eng.fontSel.curPrinter = pPrinter;
    FONTENTRY entry{};
    WORD wSize = 0;
    CActualFont* pSecond = FntGetDefaultFont(&entry, &wSize, 1);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->Family(), kFace);
    EXPECT_EQ(wSize, 450) << "9 points";
    AFONTREC rec{};
    ASSERT_EQ(FntOpenActualFont(entry, wSize, 0, 0, &rec, 0), 1);
    // The same object comes back, not merely an equal one. This holds only if the entry repeats
    // the description completely, since the library finds the font by it.
    EXPECT_EQ(rec.font, pSecond) << "the entry names the same font";
    // Kind 0 has nothing stored: the installation's default face at its own size.
    CActualFont* pMain = FntGetDefaultFont(&entry, &wSize, 0);
    ASSERT_NE(pMain, nullptr);
    EXPECT_FALSE(pMain->Family().empty());
    EXPECT_EQ(wSize, 600);
    // The engine keeps a plain pointer to the printer, so it is cleared before the object is
    // released.
    g_eng.fontSel.curPrinter = nullptr;
    pPrinter->Release();
    PrnReleaseProgramSettings();
}

TEST(FontDefaults, CountryFacesAndScriptSets)
{
    // The face depends on the kind, the country, the program's language and the compatibility
    // flags together. The two rows for country 1 differ only in their language and give different
    // faces. Country 0 gives no name, and also size 0 and weight 0, leaving the choice to the
    // library.
    struct ROW { const char* name; int kind, country; const char* lang; DWORD compat; const char* face; };
    const ROW rows[] = {
        {"country 0 asks the library's default", 0, 0, "US", 0, ""},
        {"main font", 0, 2, "US", 0, "Times New Roman"},
        {"Japan, another language", 1, 1, "US", 0, "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE6\x98\x8E\xE6\x9C\x9D"},
        {"Japan, its own language: the vertical face without its @", 1, 1, "JP", 0,
         "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
        {"Taiwan with compatibility flag 0x2000", 1, 3, "US", 0x2000, "\xE5\xAE\x8B\xE9\xAB\x94"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The starting values of -1 show that size and weight are written for country 0 as well.
        float fPoints = -1;
        int nWeight = -1;
        EXPECT_EQ(FntDefaultFaceName(r.kind, r.country, r.lang, r.compat, &fPoints, &nWeight), r.face);
        EXPECT_EQ(fPoints, r.country == 0 ? 0.0f : 10.5f);
        EXPECT_EQ(nWeight, r.country == 0 ? 0 : 400);
    }
    // The index is the country number. Countries 0 and 5 have no script set of their own and
    // answer 0, and the sets do not rise with the country: 3 gives 165 and 4 gives 130.
    const int sets[] = {0, 36, 83, 165, 130, 0};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(FntCountryScriptSet(c), sets[c]) << c;
}

}  // namespace

namespace {

// A font selected for the formatter: its variant, its width record as both width sources and
// its spacing values.
class FontSelect : public FontCacheTest {
protected:
    void SetUp() override
    {
        FontCacheTest::SetUp();
        g_fmt = FMTSTATE{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The formatter state points at records inside the fixture's width list, so it is cleared
        // before the fixture's own clean-up runs.
        g_fmt = FMTSTATE{};
        FontCacheTest::TearDown();
    }
};

TEST_F(FontSelect, TheVariantsWidthRecordMeasuresForBothSources)
{
    const WORD base = Add(kFace);
    // Any values other than the "none" marks would do here; they make it visible that selecting a
    // font resets both.
    g_fmt.substFont = 3;
    g_fmt.substSetKey = 1;
    WORD cur = 0xFFFF;
    EngSelectFont(base, 0x0100, 0, &cur, &m_cache);   // italic
    ASSERT_NE(cur, base) << "the italic variant";
    const AFONTREC rec = Rec(cur);
    ASSERT_LT(rec.widthRecIndex, m_width.cRecords) << "its records were built";
    EXPECT_LT(Rec(base).widthRecIndex, m_width.cRecords) << "the base's first";
    // The formatter gets the address of the record in the list, not a copy. Both width sources
    // share it and a single lock covers them, hence the count of 1.
    EXPECT_EQ(g_fmt.widthRec, EngListRecord(&m_width, rec.widthRecIndex));
    EXPECT_EQ(g_fmt.widthRec2, g_fmt.widthRec);
    EXPECT_EQ(g_fmt.widthRec->lockCount, 1) << "locked";
    EXPECT_EQ(g_fmt.fixedPitch, 0);
    EXPECT_EQ(g_fmt.substFont, 0xFFFF) << "the substitute cache is dropped";
    EXPECT_EQ(g_fmt.substSetKey, 0xFF);
    // The metrics step: the line values and floors, the font's own spacing in both sources.
    EXPECT_EQ(g_fmt.awFontLines[0][0], rec.ascent);
    EXPECT_EQ(g_fmt.awFontLines[0][1], rec.descent);
    EXPECT_EQ(g_fmt.wAboveFloor, rec.ascent);
    EXPECT_EQ(g_fmt.spaceWidth, rec.spaceWidth);
    EXPECT_EQ(g_fmt.spaceWidth2, rec.spaceWidth);
    EXPECT_EQ(g_fmt.charSpacing, 0);
    EXPECT_EQ(g_fmt.fixedWidth2, rec.avgWidth);
}

TEST_F(FontSelect, AFixedPitchFontTakesItsWidthFromTheSpacingWord)
{
    const WORD fixed = Add(kFixedFace);
    // The spacing word is a percentage of the average width, so 150 makes every character half as
    // wide again. For a fixed-pitch font this goes into the width itself.
    g_fmt.settings.wSpacingChar = 150;
    WORD cur = 0xFFFF;
    EngSelectFont(fixed, 0, 0, &cur, &m_cache);
    EXPECT_EQ(cur, fixed);
    EXPECT_EQ(g_fmt.fixedPitch, 1);
    EXPECT_EQ(g_fmt.fixedPitch2, 1);
    EXPECT_EQ(g_fmt.fixedWidth, Rec(fixed).avgWidth * 3 / 2);
    EXPECT_EQ(g_fmt.fixedWidth2, g_fmt.fixedWidth);
}

TEST_F(FontSelect, AFontWithoutARecordIsTheEngineError1)
{
    // Only one font has been added, so base + 5 lies past the end of the list. The exception must
    // come before anything is changed: the current font keeps its 7 and no width record is set.
    const WORD base = Add(kFace);
    WORD cur = 7;
    EXPECT_THROW(EngSelectFont(WORD(base + 5), 0, 0, &cur, &m_cache), CQuillmarkException);
    EXPECT_EQ(cur, 7);
    EXPECT_EQ(g_fmt.widthRec, nullptr);
}

TEST(FontSpacing, TheTwoWordsGiveTheWidthsSpaceAndSpacing)
{
    // The word p is a percentage of the average width, valid from 50 to 251, and q is one of the
    // space. The low half of charSpacing is the change per character: 150 gives 50, and 50 gives
    // -50, held as 0xFFCE. The high half is the change of the space: 200 gives 100 - 50 = 50. Only
    // a fixed-pitch font also changes its fixedWidth.
    struct ROW { const char* name; BOOL fixed; WORD p, q; WORD fixedWidth; LONG charSpacing; WORD space; };
    // A font of average width 100 and space 50.
    const ROW rows[] = {
        {"both 0: the font's own", FALSE, 0, 0, 100, 0, 50},
        {"both 100: the font's own", FALSE, 100, 100, 100, 0, 50},
        {"150 adds half the average to every table width", FALSE, 150, 0, 100, 50, 50},
        {"150 on a fixed-pitch font", TRUE, 150, 0, 150, 50, 50},
        {"50 takes half away (the low half wraps)", FALSE, 50, 0, 100, 0xFFCE, 50},
        {"251, the largest", TRUE, 251, 0, 251, 151, 50},
        {"252 is outside: the font's own", TRUE, 252, 0, 100, 0, 50},
        {"49 is outside: the font's own", FALSE, 49, 0, 100, 0, 50},
        {"a space of 200 percent: the difference in the high half", FALSE, 0, 200, 100, 50 * 0x10000, 100},
        {"a space of 50 percent", FALSE, 0, 50, 100, -25 * 0x10000, 25},
        {"both words", FALSE, 150, 200, 100, 50 * 0x10000 + 50, 100},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const FMTFONTSPACING s = FmtSpacingOf(100, 50, r.fixed, r.p, r.q);
        EXPECT_EQ(s.fixedWidth, r.fixedWidth);
        EXPECT_EQ(s.charSpacing, r.charSpacing);
        EXPECT_EQ(s.spaceWidth, r.space);
    }
}

}  // namespace
