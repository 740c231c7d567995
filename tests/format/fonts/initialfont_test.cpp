// initialfont_test.cpp: packets 37 and 53, which name a document's initial fonts.
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/seamlog.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "format/fonts/actualfont.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

namespace {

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
        PlatHeapFailReset();
        freePrefixArea(m_pArea);
    }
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
        const DWORD id = FntWriteInitialFontPacket(m_pArea, r.bType, ENGFONTREF{1, WORD(m_font), 720}, r.fExisted);
        ASSERT_NE(id, 0u);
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

TEST_F(InitialFontPacket, AFailureLeavesNoPacketAndTheFontsUsesAsTheyWere)
{
    // The old packet names the font; its replacement cannot be made.
    ASSERT_NE(FntWriteInitialFontPacket(m_pArea, kEngInitialFontPacket, ENGFONTREF{1, WORD(m_font), 600}, FALSE), 0u);
    ASSERT_EQ(getPrefixCount(m_pArea, m_font), 1);
    const DWORD other = newPrefix(m_pArea, kEngFontPacketType, 0, 24);
    ASSERT_NE(other, 0u);
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(FntWriteInitialFontPacket(m_pArea, kEngInitialFontPacket, ENGFONTREF{1, WORD(other), 600}, TRUE), 0u);
    PlatHeapFailReset();
    EXPECT_EQ(getPrefixCount(m_pArea, other), 1) << "the use taken for the new reference is given back";
    EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, 0), 0u) << "the old packet is gone, no new one made";
    EXPECT_EQ(getPrefixCount(m_pArea, m_font), 0) << "the old packet's reference went with it";

    EXPECT_EQ(FntWriteInitialFontPacket(m_pArea, kEngInitialFontPacket, ENGFONTREF{1, 999, 600}, TRUE), 0u)
        << "a font packet that is not there";
    EXPECT_EQ(FntWriteInitialFontPacket(nullptr, kEngInitialFontPacket, ENGFONTREF{1, WORD(other), 600}, TRUE), 0u);
}

class InitialFontSetup : public InitialFontPacket {
protected:
    void SetUp() override
    {
        InitialFontPacket::SetUp();
        g_eng.fontSel.curFontDoc = &m_doc;
        ASSERT_EQ(EngFontListsCreate(&m_lists, m_pArea), 1);
    }
    void TearDown() override
    {
        FONTCACHE cache = FntCacheOfLists(&m_lists);
        FntFreeFontLists(&cache);
        EngFontListsFree(&m_lists);
        g_eng.fontSel.curFontDoc = nullptr;
        g_eng.curFont = ENGCURFONT{};
        InitialFontPacket::TearDown();
    }
    COFTDocument m_doc{nullptr, nullptr};
    FONTLISTS m_lists{};
};

TEST_F(InitialFontSetup, TheDefaultFontIsListedNamedByPacket37MadeCurrentAndMeasured)
{
    ASSERT_EQ(FntSetupInitialFont(&m_lists), 1);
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

    // A second set-up finds the listed font: one packet 37, and the font packet keeps the one
    // use of the packet that names it.
    ASSERT_EQ(FntSetupInitialFont(&m_lists), 1);
    EXPECT_EQ(m_lists.apLists[0]->cRecords, 1u);
    const DWORD id = getPrefix(m_pArea, kEngInitialFontPacket, 0);
    EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, id + 1), 0u);
    EXPECT_EQ(getPrefixCount(m_pArea, ref.wPacketId), 1);
}

TEST_F(InitialFontSetup, WithoutAFontDocumentNothingIsWritten)
{
    g_eng.fontSel.curFontDoc = nullptr;
    EXPECT_EQ(FntSetupInitialFont(&m_lists), 0);
    EXPECT_EQ(getPrefix(m_pArea, kEngInitialFontPacket, 0), 0u);
    EXPECT_EQ(m_lists.apLists[0]->cRecords, 0u);
}

}  // namespace
