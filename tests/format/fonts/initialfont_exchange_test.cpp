// initialfont_exchange_test.cpp: the exchange that makes a new initial font actual font 0: the
// records of both lists and every reference in variant tables and size instances.
#include "format/fonts/initialfont.h"

#include "engine/fontlists.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"

#include <gtest/gtest.h>

namespace {

// Checks the exchange of one actual font with font 0 on three small lists built by hand. SetUp
// fills the record list and the screen list with three fonts whose sizes tell them apart, and
// gives one font entry three size instances that name those fonts. The tests then call the
// exchange and read the records back through Rec, while the size instances are read straight from
// m_sizes, because the listed entry points at that array.
class ActualFontExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DAMinit(&m_actual, sizeof(AFONTREC), 4 * sizeof(AFONTREC)));
        ASSERT_TRUE(DAMinit(&m_screen, sizeof(AFONTSCREEN), 4 * sizeof(AFONTSCREEN)));
        ASSERT_TRUE(DAMinit(&m_entries, sizeof(FONTENTRY), 4 * sizeof(FONTENTRY)));
        for (WORD i = 0; i < 3; ++i) {
            AFONTREC r{};
            r.size = WORD(100 + i);
            // Slots with this mark name no font, so the exchange must leave them alone; it
            // renumbers just the slots that hold 0 or the exchanged number.
            for (WORD& w : r.attrVariant)
                w = kFntNotAsked;
            r.attrVariant[1] = WORD((i + 1) % 3);   // 0 -> 1, 1 -> 2, 2 -> 0
            r.extVariant[3] = 2;
            // Partners are renumbered too: old font 2 has partner 0, so once it is font 0 its
            // partner must read 2.
            r.pairPartner = i == 0 ? 2 : 0;
            ASSERT_NE(DAMadd(&m_actual, &r), nullptr);
            AFONTSCREEN s{};
            s.size = WORD(200 + i);
            ASSERT_NE(DAMadd(&m_screen, &s), nullptr);
        }
        m_sizes[0].wFontId = 2;
        m_sizes[1].wFontId = 0;
        m_sizes[2].wFontId = 1;
        FONTENTRY e{};
        e.cSizes = 3;
        e.pSizes = m_sizes;
        ASSERT_NE(DAMadd(&m_entries, &e), nullptr);
        m_cache.actualList = &m_actual;
        m_cache.screenList = &m_screen;
    }
    void TearDown() override
    {
        DAMreset(&m_actual);
        DAMreset(&m_screen);
        DAMreset(&m_entries);
    }
    AFONTREC Rec(WORD w)
    {
        AFONTREC r{};
        EXPECT_TRUE(DAMcopy(&m_actual, w, &r));
        return r;
    }
    DAMLIST m_actual{}, m_screen{}, m_entries{};
    FONTSIZEENTRY m_sizes[3]{};
    FONTCACHE m_cache{};
};

TEST_F(ActualFontExchange, TheNewInitialFontBecomesActualFontZero)
{
    ASSERT_TRUE(FntExchangeActualFontWithZero(&m_cache, &m_entries, 2));
    EXPECT_EQ(Rec(0).size, 102) << "font 2's record is now 0";
    EXPECT_EQ(Rec(2).size, 100);
    EXPECT_EQ(Rec(1).size, 101);
    AFONTSCREEN s{};
    ASSERT_TRUE(DAMcopy(&m_screen, 0, &s));
    EXPECT_EQ(s.size, 202);
    // Old font 2 named 0 as its variant: now font 0 names 2. Old font 1 named 2: now 0.
    EXPECT_EQ(Rec(0).attrVariant[1], 2);
    EXPECT_EQ(Rec(1).attrVariant[1], 0);
    EXPECT_EQ(Rec(2).attrVariant[1], 1) << "old font 0 named 1, which stays";
    EXPECT_EQ(Rec(1).attrVariant[0], kFntNotAsked) << "a variant not asked stays so";
    EXPECT_EQ(Rec(1).extVariant[3], 0);
    EXPECT_EQ(Rec(0).pairPartner, 2);
    EXPECT_EQ(m_sizes[0].wFontId, 0);
    EXPECT_EQ(m_sizes[1].wFontId, 2);
    EXPECT_EQ(m_sizes[2].wFontId, 1);
}

TEST_F(ActualFontExchange, FontZeroOrAMissingNumberChangesNothing)
{
    EXPECT_TRUE(FntExchangeActualFontWithZero(&m_cache, &m_entries, 0));
    // Number 7 lies past the three records, yet the answer is still TRUE, so the result alone does
    // not tell a caller that an exchange took place.
    EXPECT_TRUE(FntExchangeActualFontWithZero(&m_cache, &m_entries, 7));
    EXPECT_EQ(Rec(0).size, 100);
    EXPECT_EQ(m_sizes[0].wFontId, 2);
}

}  // namespace
