// initialfont_test.cpp: packets 37 and 53, which name a document's initial fonts.
#include "core/charmap.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/latenotices.h"
#include "engine/reclists.h"
#include "format/fmtstate.h"
#include "support/seamcalls.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "format/fonts/actualfont.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how the initial font packets are written, replaced and read back, and how the fonts they
// name come into effect. The fixtures build on one another: the first makes a prefix area with one
// font packet, the next adds font lists, a font document and a character map through the engine's
// global state, and the last adds helpers for the second font and the late notices. Tests call the
// set-up or writing function, then compare the packets in the area, the use counts of the font
// packets, the lists and the current fonts. Since the engine state is global, each TearDown puts
// back what its fixture changed before calling the one below it.
class InitialFontPacket : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        m_font = newPrefix(m_pArea, kEngFontPacketType, 0, 24);
        ASSERT_NE(m_font, 0u);
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave an allocation failure armed, so it is
        // disarmed before the area is freed.
        PlatHeapFailReset();
        freePrefixArea(m_pArea);
    }
    // Goes to the bytes stored in the area and lets EngFontRefCopy unpack them, so a wrong layout
    // or length shows up here and not just a wrong value.
    ENGFONTREF Read(DWORD id)
    {
        BYTE ab[kEngInitialFontBytes] = {};
        EXPECT_EQ(readPrefixData(m_pArea, id, 0, ab, kEngInitialFontBytes), kEngInitialFontBytes);
        ENGFONTREF r{};
        EngFontRefCopy(&r, ab);
        return r;
    }
    PFXAREA* m_pArea = nullptr;
    DWORD m_font = 0;
};

TEST_F(InitialFontPacket, ReplacesThePacketOfItsTypeAndHoldsOneUseOfTheFont)
{
    struct ROW {
        const char* name;
        BYTE bType;
        BOOL fExisted;
        LONG lUsesAfter;   // of the font packet
    };
    // The font packet starts with the one use its making gave it.
    const ROW rows[] = {
        {"packet 37 for a font just made", kEngInitialFontPacket, FALSE, 1},
        {"packet 37 again, the font already listed: the old one's use goes", kEngInitialFontPacket, TRUE, 1},
        {"packet 53 beside it, the font already listed", kFntSecondFontPacket, TRUE, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // With fExisted FALSE the packet takes over the use the font was made with, so the count
        // stays 1. With TRUE it takes a use of its own: in the second row 1 goes to 2 and falls
        // back to 1 as the old packet's use is released, and in the third nothing of that type is
        // replaced, so 2 remains.
        const DWORD id = FntWriteInitialFontPacket(m_pArea, r.bType, ENGFONTREF{1, WORD(m_font), 720}, r.fExisted);
        ASSERT_NE(id, 0u);
        // The search starts at the given id and answers 0 when it finds none, so starting one past
        // the new packet shows that no later one follows it.
        EXPECT_EQ(getPrefix(m_pArea, r.bType, id + 1), 0u) << "one packet of the type";
        EXPECT_EQ(getPrefix(m_pArea, r.bType, 0), id);
        EXPECT_EQ(getPrefixFlags(m_pArea, id), kFntInitialFontFlags);
        const ENGFONTREF got = Read(id);
        EXPECT_EQ(got.wFirst, 1);
        EXPECT_EQ(got.wPacketId, m_font);
        EXPECT_EQ(got.wSize, 720);
        EXPECT_EQ(getPrefixCount(m_pArea, m_font), r.lUsesAfter);
    }
    // Deleting the packet through its child list gives the font its use back.
    const DWORD id53 = getPrefix(m_pArea, kFntSecondFontPacket, 0);
    EXPECT_EQ(deleteChildren(m_pArea, id53), 0);
    EXPECT_EQ(getPrefixCount(m_pArea, m_font), 1);
}

// A record read from a damaged file may have many uses, or there may be several: the new one
// replaces them all, so that the next open reads it and adds nothing more.
TEST_F(InitialFontPacket, ReplacesEveryOldRecordWhateverItsUses)
{
    struct ROW {
        const char* name;
        std::vector<LONG> oldUses;   // one old record per entry, naming the font
    } rows[] = {{"one record of two uses", {2}}, {"one of the most uses", {65535}}, {"two records", {1, 3}}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (LONG lUses : r.oldUses) {
            const DWORD dwOld = newPrefix(m_pArea, kEngInitialFontPacket, kFntInitialFontFlags, kEngInitialFontBytes);
            ASSERT_NE(dwOld, 0u);
            // The reference is three words, low byte first: 1, the font packet's id, and 0x0258,
            // which is size 600. The new record asks for 720, so the size read back tells the two
            // apart.
            const BYTE ab[kEngInitialFontBytes] = {1, 0, BYTE(m_font), BYTE(m_font >> 8), 0x58, 0x02};
            ASSERT_EQ(writePrefixData(m_pArea, dwOld, 0, ab, kEngInitialFontBytes), kEngInitialFontBytes);
            // Writing the bytes by hand takes no use of the font, so the use is added here;
            // without it, deleting the old record would release a use that was never counted.
            ASSERT_EQ(incrementPrefixCount(m_pArea, m_font), 0);
            // This is the record's own count, not the font's. Lowering it by one would leave a
            // record with 2 or 65535 uses in place, so the replacement has to remove the record
            // whatever this count is.
            ASSERT_EQ(setPrefixCount(m_pArea, dwOld, lUses), 0);
        }
        // For the row with two old records the font has 1 + 2 = 3 uses here, and 3 - 2 + 1 = 2
        // after the call. The clean-up at the end of the round brings it back to 1 for the next
        // row.
        const LONG cFontUses = getPrefixCount(m_pArea, m_font);
        const DWORD id = FntWriteInitialFontPacket(m_pArea, kEngInitialFontPacket, ENGFONTREF{1, WORD(m_font), 720}, TRUE);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, 0), id);
        EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, id + 1), 0u) << "one record is left";
        EXPECT_EQ(getPrefixCount(m_pArea, id), 1);
        EXPECT_EQ(Read(id).wSize, 720);
        // Each old record's list held one use of the font; the new record holds one.
        EXPECT_EQ(getPrefixCount(m_pArea, m_font), cFontUses - LONG(r.oldUses.size()) + 1);
        (void)deleteChildren(m_pArea, id);
        (void)deletePrefix(m_pArea, id);
    }
}

TEST_F(InitialFontPacket, AFailureLeavesNoPacketAndTheFontsUsesAsTheyWere)
{
    // The old packet names the font; its replacement cannot be made.
    ASSERT_NE(FntWriteInitialFontPacket(m_pArea, kEngInitialFontPacket, ENGFONTREF{1, WORD(m_font), 600}, FALSE), 0u);
    ASSERT_EQ(getPrefixCount(m_pArea, m_font), 1);
    const DWORD other = newPrefix(m_pArea, kEngFontPacketType, 0, 24);
    ASSERT_NE(other, 0u);
    // The very first allocation inside the call fails. By then the old packet has been removed, so
    // a failed replacement leaves the area without a packet 37 and not with the former one.
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(FntWriteInitialFontPacket(m_pArea, kEngInitialFontPacket, ENGFONTREF{1, WORD(other), 600}, TRUE), 0u);
    PlatHeapFailReset();
    EXPECT_EQ(getPrefixCount(m_pArea, other), 1) << "the use taken for the new reference is given back";
    EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, 0), 0u) << "the old packet is gone, no new one made";
    // The first write passed fExisted FALSE, so the font's single use belonged to the old packet
    // and none is left once that packet goes.
    EXPECT_EQ(getPrefixCount(m_pArea, m_font), 0) << "the old packet's reference went with it";

    EXPECT_EQ(FntWriteInitialFontPacket(m_pArea, kEngInitialFontPacket, ENGFONTREF{1, 999, 600}, TRUE), 0u)
        << "a font packet that is not there";
    EXPECT_EQ(FntWriteInitialFontPacket(nullptr, kEngInitialFontPacket, ENGFONTREF{1, WORD(other), 600}, TRUE), 0u);
}

// Adds what the set-up functions take from global state: the current font document and the
// character map. The lists are created over the base fixture's area, so the base SetUp has to run
// first.
class InitialFontSetup : public InitialFontPacket {
protected:
    void SetUp() override
    {
        InitialFontPacket::SetUp();
        g_eng.fontSel.curFontDoc = &m_doc;
        g_eng.pfx.context.pCharMap = m_pMap = SysCharMapNewDefault();
        ASSERT_NE(m_pMap, nullptr);
        ASSERT_EQ(EngFontListsCreate(&m_lists, m_pArea), 1);
    }
    void TearDown() override
    {
        // The contents of the lists are freed before the lists themselves, and both before the
        // base TearDown frees the area the lists were created with.
        FONTCACHE cache = FntCacheOfLists(&m_lists);
        FntFreeFontLists(&cache);
        EngFontListsFree(&m_lists);
        // The global points at a member of this fixture, so it must not outlive the test; the
        // character map below is likewise unhooked before it is freed.
        g_eng.fontSel.curFontDoc = nullptr;
        g_eng.pfx.context.pCharMap = nullptr;
        SysCharMapFree(m_pMap);
        g_eng.curFont = ENGCURFONT{};
        g_eng.curFont2 = ENGCURFONT{};
        g_fmt = FMTSTATE{};
        InitialFontPacket::TearDown();
    }
    COFTDocument m_doc{nullptr, nullptr};
    FONTLISTS m_lists{};
    CHARMAP* m_pMap = nullptr;
};

TEST_F(InitialFontSetup, TheDefaultFontIsListedNamedByPacket37MadeCurrentAndMeasured)
{
    ASSERT_EQ(FntSetupInitialFont(&m_lists), 1);
    // The font packet made by the base SetUp is in the area but not in the list, because the
    // set-up lists the default font alone. List 0 holds the font entries, list 1 the actual fonts
    // and list 2 the width records.
    ASSERT_EQ(m_lists.apLists[0]->cRecords, 1u);
    const auto* pEntry = static_cast<const FONTENTRY*>(DAMlock(m_lists.apLists[0], 0));
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(getPrefixType(m_pArea, pEntry->wPacketId), kEngFontPacketType);
    const DWORD id37 = getPrefix(m_pArea, kEngInitialFontPacket, 0);
    ASSERT_NE(id37, 0u);
    const ENGFONTREF ref = Read(id37);
    EXPECT_EQ(ref.wFirst, 1);
    EXPECT_EQ(ref.wPacketId, pEntry->wPacketId);
    EXPECT_NE(ref.wSize, 0) << "a size the library leaves 0 is written as 600";
    ASSERT_EQ(pEntry->cSizes, 1);
    EXPECT_EQ(pEntry->pSizes[0].wSize, ref.wSize);

    EXPECT_EQ(g_eng.curFont.iEntry, 0);
    EXPECT_EQ(g_eng.curFont.wSize, ref.wSize);
    AFONTREC rec{};
    ASSERT_TRUE(DAMcopy(m_lists.apLists[1], g_eng.curFont.wFontId, &rec));
    EXPECT_EQ(rec.size, ref.wSize);
    EXPECT_LT(rec.widthRecIndex, m_lists.apLists[2]->cRecords) << "its width record is built";
    // Selected for the formatter: its width record measures, its space is the font's.
    EXPECT_EQ(g_fmt.currentFont, g_eng.curFont.wFontId);
    // The formatter holds a pointer to the record inside list 2, not an index, so this compares
    // addresses.
    EXPECT_EQ(g_fmt.widthRec, EngListRecord(m_lists.apLists[2], rec.widthRecIndex));
    EXPECT_EQ(g_fmt.spaceWidth, rec.spaceWidth);

    // A second set-up finds the listed font: one packet 37, and the font packet keeps the one
    // use of the packet that names it.
    ASSERT_EQ(FntSetupInitialFont(&m_lists), 1);
    EXPECT_EQ(m_lists.apLists[0]->cRecords, 1u);
    const DWORD id = getPrefix(m_pArea, kEngInitialFontPacket, 0);
    EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, id + 1), 0u);
    // The second set-up finds the font already listed and takes a new use for the new packet,
    // while replacing the old packet gives one back, so the count ends at 1 as before.
    EXPECT_EQ(getPrefixCount(m_pArea, ref.wPacketId), 1);
}

TEST_F(InitialFontSetup, WithoutAFontDocumentOrACharacterMapNothingIsWritten)
{
    // Each round takes away one of the two requirements and keeps the other, so neither can hide a
    // missing check for its partner.
    for (bool bMap : {true, false}) {
        SCOPED_TRACE(bMap ? "no font document" : "no character map");
        g_eng.fontSel.curFontDoc = bMap ? nullptr : &m_doc;
        g_eng.pfx.context.pCharMap = bMap ? m_pMap : nullptr;
        EXPECT_EQ(FntSetupInitialFont(&m_lists), 0);
        EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, 0), 0u);
        EXPECT_EQ(m_lists.apLists[0]->cRecords, 0u);
    }
}

}  // namespace

namespace {

// The codes of the late notices queued.
std::vector<DWORD> LateCodes()
{
    std::vector<DWORD> v;
    DWORD dw = 0;
    // A result of 0 marks the end of the queue, so the index runs until then and the codes come
    // out in queue order.
    for (DWORD i = 0; EngLateNoticeTake(i, 0, nullptr, nullptr, &dw) != 0; ++i)
        v.push_back(dw);
    return v;
}

// The second initial font, and the font packets read into the lists again.
class SecondFont : public InitialFontSetup {
protected:
    void TearDown() override
    {
        EngLateNoticesReset();
        InitialFontSetup::TearDown();
    }
    // A font packet of another face, listed as entry *piEntry.
    WORD AddFace(const char* pszFace, WORD* piEntry)
    {
        CActualFont* pFont = m_doc.GetDefaultFont(pszFace, 0, nullptr, 400, 0, 12.0f, kOftSizeUnitsPoints);
        EXPECT_NE(pFont, nullptr);
        FONTENTRY entry{};
        EXPECT_EQ(FntDescFromActualFont(&entry, pFont), 1);
        // The description in entry is enough to make the packet, so the opened font can go before
        // the entry is listed.
        m_doc.DeleteActualFont(pFont);
        EXPECT_EQ(EngFontPacketGetOrAdd(&entry, piEntry, m_lists.apLists[0], m_pArea), 1);
        return entry.wPacketId;
    }
    // Counts by resuming one past each hit until the search answers 0. The base fixture's own font
    // packet is included, so tests compare with an earlier count and not with a fixed number.
    int FontPackets()
    {
        int c = 0;
        for (DWORD id = getPrefix(m_pArea, kEngFontPacketType, 1); id != 0;
             id = getPrefix(m_pArea, kEngFontPacketType, id + 1))
            ++c;
        return c;
    }
    ENGFONTREF Ref53() { return Read(getPrefix(m_pArea, kFntSecondFontPacket, 0)); }
    // Answers 0 for an entry number outside the list, such as the 0xFFFF of a current font that is
    // not set.
    WORD PacketOfEntry(WORD i)
    {
        FONTENTRY e{};
        return DAMcopy(m_lists.apLists[0], i, &e) ? e.wPacketId : 0;
    }
    // An actual font can be listed before its widths are built; its index then does not fall
    // inside list 2. The font number is checked first, so an unknown font counts as not measured.
    bool Measured(WORD wFont)
    {
        AFONTREC rec{};
        return DAMcopy(m_lists.apLists[1], wFont, &rec) && rec.widthRecIndex < m_lists.apLists[2]->cRecords;
    }
};

TEST_F(SecondFont, WithoutAPacketTheDefaultSecondFontIsWrittenAndMeasured)
{
    // Both rounds share one area, so the second starts with the first round's packet 53 in place.
    // That is what gives the check for a single packet its meaning.
    for (BOOL fFromPacket : {FALSE, TRUE}) {
        SCOPED_TRACE(fFromPacket ? "asked from a packet there is not" : "not from a packet");
        ASSERT_EQ(FntSetupInitialFont2(&m_lists, fFromPacket), 1);
        const ENGFONTREF ref = Ref53();
        EXPECT_EQ(ref.wFirst, 1);
        EXPECT_EQ(ref.wPacketId, PacketOfEntry(g_eng.curFont2.iEntry));
        EXPECT_EQ(ref.wSize, g_eng.curFont2.wSize);
        EXPECT_NE(ref.wSize, 0);
        EXPECT_TRUE(Measured(g_eng.curFont2.wFontId));
        EXPECT_EQ(getPrefixFlags(m_pArea, getPrefix(m_pArea, kFntSecondFontPacket, 0)), kFntInitialFontFlags);
        EXPECT_TRUE(LateCodes().empty());
        // Written afresh the second time: still one packet 53.
        EXPECT_EQ(getPrefix(m_pArea, kFntSecondFontPacket, getPrefix(m_pArea, kFntSecondFontPacket, 0) + 1), 0u);
    }
}

TEST_F(SecondFont, APacket53NamesTheSecondFontAndAZeroSizeIsWrittenBack)
{
    WORD iMono = 0;
    const WORD wMono = AddFace("Courier New", &iMono);
    // AddFace has already listed the font with a use of its own, hence TRUE. The size 0 is the
    // point of the test: it must be replaced by 600 both in the packet and in the current font.
    const DWORD id53 = FntWriteInitialFontPacket(m_pArea, kFntSecondFontPacket, ENGFONTREF{1, wMono, 0}, TRUE);
    ASSERT_NE(id53, 0u);
    ASSERT_EQ(FntSetupInitialFont2(&m_lists, TRUE), 1);
    EXPECT_EQ(getPrefix(m_pArea, kFntSecondFontPacket, 0), id53) << "the packet is kept";
    EXPECT_EQ(Ref53().wSize, 600);
    EXPECT_EQ(g_eng.curFont2.iEntry, iMono);
    EXPECT_EQ(g_eng.curFont2.wSize, 600);
    EXPECT_TRUE(Measured(g_eng.curFont2.wFontId));
    EXPECT_TRUE(LateCodes().empty());
    EXPECT_EQ(m_lists.apLists[0]->cRecords, 1u) << "nothing else listed";
}

TEST_F(SecondFont, ADamagedPacket53QueuesLateNotice3AndTheDefaultIsUsed)
{
    struct ROW {
        const char* name;
        std::vector<BYTE> ref;       // packet 53's data; its font packet id at bytes 2 and 3
        int nFontBytes;              // the font packet it names: 0 none, else a type-85 packet of that size
    };
    const ROW rows[] = {
        {"five bytes", {1, 0, 0, 0, 0}, 0},
        {"a font packet under 24 bytes", {1, 0, 0, 0, 0x58, 2}, 23},
        {"a packet that is not a font's", {1, 0, 0, 0, 0x58, 2}, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<BYTE> ref = r.ref;
        if (r.nFontBytes != 0) {
            // A positive size makes a font packet of that many bytes; 23 is one short of the 24
            // needed. The value -1 makes a packet of type 'x' with 30 bytes, long enough that its
            // type is the reason it is refused.
            const DWORD id = newPrefix(m_pArea, r.nFontBytes > 0 ? kEngFontPacketType : 'x', 0,
                                       r.nFontBytes > 0 ? r.nFontBytes : 30);
            ASSERT_NE(id, 0u);
            // The id is known only now, so it is patched into the row's copy, low byte first.
            ref[2] = BYTE(id);
            ref[3] = BYTE(id >> 8);
        }
        // The previous row ended with a good packet 53 written for the default font. Left there,
        // it could be found in place of the damaged one.
        const DWORD old = getPrefix(m_pArea, kFntSecondFontPacket, 0);
        if (old != 0) {
            ASSERT_EQ(deletePrefix(m_pArea, old), 0);
        }
        const DWORD id53 = newPrefix(m_pArea, kFntSecondFontPacket, 0, LONG(ref.size()));
        ASSERT_EQ(writePrefixData(m_pArea, id53, 0, ref.data(), LONG(ref.size())), LONG(ref.size()));
        ASSERT_EQ(FntSetupInitialFont2(&m_lists, TRUE), 1);
        // Damage is reported but is not a failure: the call above still answers 1, and exactly one
        // notice is queued for each bad packet.
        EXPECT_EQ(LateCodes(), std::vector<DWORD>{3});
        EngLateNoticesReset();
        const ENGFONTREF got = Ref53();
        EXPECT_EQ(got.wPacketId, PacketOfEntry(g_eng.curFont2.iEntry)) << "rewritten for the default";
        EXPECT_EQ(getPrefixType(m_pArea, got.wPacketId), kEngFontPacketType);
        EXPECT_TRUE(Measured(g_eng.curFont2.wFontId));
    }
}

TEST_F(SecondFont, WithoutAFontDocumentTheSecondFontStaysAsItWas)
{
    g_eng.fontSel.curFontDoc = nullptr;
    g_eng.curFont2 = ENGCURFONT{};
    EXPECT_EQ(FntSetupInitialFont2(&m_lists, FALSE), 0);
    // 0xFFFF is the entry number of a freshly made ENGCURFONT, so this shows the failed call did
    // not write to it.
    EXPECT_EQ(g_eng.curFont2.iEntry, 0xFFFF);
    EXPECT_EQ(getPrefix(m_pArea, kFntSecondFontPacket, 0), 0u);
}

TEST_F(SecondFont, ReloadingListsEveryFontPacketAndFindsTheFontsInEffectAgain)
{
    ASSERT_EQ(FntSetupInitialFont(&m_lists), 1);
    WORD iMono = 0;
    const WORD wMono = AddFace("Courier New", &iMono);
    // Taken before Courier New is made current, while curFont still names the default font.
    const WORD wMain = PacketOfEntry(g_eng.curFont.iEntry);
    ASSERT_EQ(EngFontMakeCurrent(&m_lists, iMono, 720), 0);
    // The two fonts in effect are now crossed: the main font is Courier New at 720 and the second
    // is entry 0, the default font, at 600. A reload that mixed them up would be seen.
    g_eng.curFont2 = ENGCURFONT{0, 600, 0, 0, 0, 0};
    ASSERT_EQ(EngFontSizeEntry(0, 600, 0, 0, &g_eng.curFont2.wFontId, 0, &m_lists, nullptr), 0);
    // A packet that cannot be read is left out; the others are still listed.
    ASSERT_NE(newPrefix(m_pArea, kEngFontPacketType, 0, 10), 0u);

    FONTCACHE cache = FntCacheOfLists(&m_lists);
    // The lists are emptied but the packets stay in the area, and the current fonts still hold
    // their old entry numbers.
    FntFreeFontLists(&cache);
    EXPECT_EQ(FntReloadFontPackets(&m_lists), 1) << "the short packet";
    ASSERT_EQ(m_lists.apLists[0]->cRecords, 3u) << "the fixture's packet, the main font's and Courier New's";
    // Compared by packet id because entry numbers may change: two entries were listed before, and
    // the reload adds the fixture's own packet as a third.
    EXPECT_EQ(PacketOfEntry(g_eng.curFont.iEntry), wMono);
    EXPECT_EQ(g_eng.curFont.wSize, 720);
    EXPECT_EQ(PacketOfEntry(g_eng.curFont2.iEntry), wMain);
    AFONTREC rec{};
    ASSERT_TRUE(DAMcopy(m_lists.apLists[1], g_eng.curFont.wFontId, &rec)) << "opened again";
    EXPECT_EQ(rec.size, 720);
    ASSERT_TRUE(DAMcopy(m_lists.apLists[1], g_eng.curFont2.wFontId, &rec));
    EXPECT_EQ(rec.size, 600);
    for (WORD i = 0; i < 3; ++i) {
        FONTENTRY e{};
        ASSERT_TRUE(DAMcopy(m_lists.apLists[0], i, &e));
        // Font packets carry no size instances, so an entry gets one just when a font in effect
        // asks for it; the fixture's entry stays at 0.
        EXPECT_EQ(e.cSizes, i == g_eng.curFont.iEntry || i == g_eng.curFont2.iEntry ? 1 : 0)
            << "only the sizes asked again";
    }
}

}  // namespace

namespace {

TEST_F(SecondFont, AFailedAllocationAnywhereLeavesTheSecondFontAsItWas)
{
    // No main font listed: the second font's packet is a new one.
    const ENGCURFONT before = g_eng.curFont2;
    const DWORD cEntries = m_lists.apLists[0]->cRecords;
    const int cPackets = FontPackets();
    UINT k = 1;
    // Each round fails one allocation later than the round before, so the failure moves through
    // the whole set-up until a call succeeds. The limit of 400 stops the loop if none ever does.
    for (; k < 400; ++k) {
        PlatHeapFailAt(nullptr, k);
        const int n = FntSetupInitialFont2(&m_lists, FALSE);
        PlatHeapFailReset();
        if (n == 1)
            break;
        SCOPED_TRACE("allocation " + std::to_string(k));
        EXPECT_EQ(g_eng.curFont2.iEntry, before.iEntry);
        EXPECT_EQ(g_eng.curFont2.wFontId, before.wFontId);
        // Either nothing is left of it, or packet 53 was written and names its listed packet.
        const DWORD id53 = getPrefix(m_pArea, kFntSecondFontPacket, 0);
        // Two end states are allowed. Before packet 53 is written, the new entry and font packet
        // must be undone; after that they must stay, because the packet refers to them.
        if (id53 == 0) {
            EXPECT_EQ(m_lists.apLists[0]->cRecords, cEntries) << "no entry left behind";
            EXPECT_EQ(FontPackets(), cPackets) << "no font packet left behind";
        } else {
            WORD iListed = 0;
            EXPECT_EQ(EngFontPacketList(Ref53().wPacketId, &iListed, &m_lists, m_pArea), 0);
            EXPECT_EQ(PacketOfEntry(iListed), Ref53().wPacketId);
        }
        // Stops at the first bad allocation number, since later rounds work on the state this one
        // left and would repeat its failures.
        if (HasFailure())
            return;
    }
    EXPECT_LT(k, 400u);
    // Success at k = 1 would mean that the armed failure was never met or never reported, and the
    // loop would have tested nothing.
    EXPECT_GT(k, 1u) << "the set-up allocates";
    EXPECT_NE(g_eng.curFont2.iEntry, 0xFFFF);
}

}  // namespace
