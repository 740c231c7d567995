// overstrikefield_test.cpp: the overstrike dialog's text field: attribute characters and names,
// the attribute menu and the text sent on OK.
#include "commands/overstrikefield.h"

#include "core/dispatch.h"
#include "core/token.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OVSTEXT = std::vector<WCHAR16>;

// Widens one char to one WCHAR16 and adds no terminator, so size() is the character count the
// tests compare. Meant for ASCII literals.
OVSTEXT OvsText(const char* psz)
{
    OVSTEXT t;
    for (; *psz != 0; ++psz)
        t.push_back(WCHAR16(*psz));
    return t;
}

TEST(OverstrikeField, AttributeCharactersAndTheirNames)
{
    // Each attribute owns two neighbouring characters, on then off: attribute 12 has 0xFE18 and
    // 0xFE19, with name strings 5152 and 5168.
    for (int i = 0; i < kOvsAttributes; ++i) {
        SCOPED_TRACE(i);
        const WCHAR16 on = EdtOverstrikeFieldChar(i, TRUE);
        const WCHAR16 off = EdtOverstrikeFieldChar(i, FALSE);
        EXPECT_EQ(on, 0xFE00 + 2 * i);
        EXPECT_EQ(off, 0xFE01 + 2 * i);
        int iAttr = -1;
        BOOL fOn = FALSE;
        ASSERT_TRUE(EdtOverstrikeFieldAttr(off, &iAttr, &fOn));
        EXPECT_EQ(iAttr, i);
        EXPECT_FALSE(fOn);
        EXPECT_EQ(EdtOverstrikeNameString(on), 5140u + UINT(i));
        EXPECT_EQ(EdtOverstrikeNameString(off), 5156u + UINT(i));
    }
    int iAttr = 0;
    BOOL fOn = FALSE;
    // The attribute characters run from 0xFE00 to 0xFE1F; the values on either side are refused,
    // and an ordinary letter has name 0.
    EXPECT_FALSE(EdtOverstrikeFieldAttr(0xFDFF, &iAttr, &fOn));
    EXPECT_FALSE(EdtOverstrikeFieldAttr(0xFE20, &iAttr, &fOn)) << "past attribute 15 off";
    EXPECT_EQ(EdtOverstrikeNameString(u'a'), 0u);
}

TEST(OverstrikeField, MenuIdentifiersMapToAttributesInBothHalves)
{
    // Indexed by the position within a half of the menu: 400 and 416 both give 12, 415 and 431
    // both give 0.
    const int expected[16] = {12, 14, 11, 8, 7, 9, 15, 10, 13, 5, 6, 4, 3, 2, 1, 0};
    for (UINT k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(EdtOverstrikeMenuAttr(400 + k), expected[k]);
        EXPECT_EQ(EdtOverstrikeMenuAttr(416 + k), expected[k]);
    }
    EXPECT_EQ(EdtOverstrikeMenuAttr(399), -1);
    EXPECT_EQ(EdtOverstrikeMenuAttr(432), -1);
}

TEST(OverstrikeField, AMenuPickWrapsTheSelectionAndSelectsTheTextBetween)
{
    // The start, 3, lies after the end, 1, so the pick has to order them first. The on character
    // goes in at 1 and the off character after "c", which leaves the selection at 2 to 4, between
    // the two.
    OVSFIELD field{OvsText("abcd"), 3, 1, FALSE};   // a backward selection of "bc"
    ASSERT_TRUE(EdtOverstrikeMenuPick(&field, 400));   // bold, attribute 12
    EXPECT_EQ(field.text, (OVSTEXT{u'a', 0xFE18, u'b', u'c', 0xFE19, u'd'}));
    EXPECT_EQ(field.uSelStart, 2u);
    EXPECT_EQ(field.uSelEnd, 4u);
    EXPECT_TRUE(field.fModified);

    // An empty selection at the end gets an empty pair with the caret inside.
    OVSFIELD empty{OvsText("ab"), 2, 2, FALSE};
    // 431 is position 15 of the second half, 416 + 15, hence attribute 0.
    ASSERT_TRUE(EdtOverstrikeMenuPick(&empty, 431));   // extra large, attribute 0
    EXPECT_EQ(empty.text, (OVSTEXT{u'a', u'b', 0xFE00, 0xFE01}));
    EXPECT_EQ(empty.uSelStart, 3u);
    EXPECT_EQ(empty.uSelEnd, 3u);
}

TEST(OverstrikeField, PastEightyFourCharactersAPickOnlyBeeps)
{
    // The length is checked before the pair goes in, so a field of 84 may grow to 86 while one of
    // 85 is left as it was.
    OVSFIELD field{OVSTEXT(84, u'x'), 0, 1, FALSE};
    EXPECT_TRUE(EdtOverstrikeMenuPick(&field, 401)) << "84 characters still take a pair";
    OVSFIELD full{OVSTEXT(85, u'x'), 0, 1, FALSE};
    EXPECT_FALSE(EdtOverstrikeMenuPick(&full, 401));
    EXPECT_EQ(full.text.size(), 85u);
    EXPECT_FALSE(full.fModified);
    // There is room here; the pick fails because 399 maps to no attribute.
    OVSFIELD outside{OvsText("ab"), 0, 1, FALSE};
    EXPECT_FALSE(EdtOverstrikeMenuPick(&outside, 399));
}

TEST(OverstrikeField, TheDocumentTextUsesTheAttributeCodesAndStopsAt95)
{
    // The document keeps the on codes together from 0xFC66 and the off codes from 0xFC76, where
    // the field alternates them. The last character, 0xFE1F, has no partner and is still
    // converted, to 0xFC85.
    const OVSTEXT field{u'a', 0xFE18, u'b', 0xFE19, 0xFE1F};
    EXPECT_EQ(EdtOverstrikeDocumentText(field), (OVSTEXT{u'a', 0xFC66 + 12, u'b', 0xFC76 + 12, 0xFC76 + 15}));
    EXPECT_EQ(EdtOverstrikeFieldText(EdtOverstrikeDocumentText(field)), field) << "and back";
    EXPECT_EQ(EdtOverstrikeDocumentText(OVSTEXT(120, u'x')).size(), 95u);
}

std::vector<std::pair<WORD, OVSTEXT>> s_ovsSent;
int RecordOverstrike(CQMToken* pToken)
{
    // Copies the text out while the command runs; a null parameter is recorded as an empty text.
    OVSTEXT t;
    for (const auto* p = static_cast<const WCHAR16*>(pToken->ParamPointer(0)); p != nullptr && *p != 0; ++p)
        t.push_back(*p);
    s_ovsSent.emplace_back(pToken->m_wNumber, t);
    return 0;
}

TEST(OverstrikeField, OkSendsCreateOrEditOnlyWhenModified)
{
    CTokTestHandler create(0x00CD, CMDENTRY{RecordOverstrike, 0, 0, nullptr, 0});
    CTokTestHandler edit(0x00CE, CMDENTRY{RecordOverstrike, 0, 0, nullptr, 0});
    s_ovsSent.clear();
    OVSFIELD field{{u'o', 0xFE00, u'/', 0xFE01}, 0, 0, FALSE};
    EXPECT_EQ(EdtOverstrikeSend(field, FALSE), 0);
    EXPECT_TRUE(s_ovsSent.empty()) << "nothing changed";
    // One set flag serves both sends: the first leaves it set, and the second argument picks
    // 0x00CD for FALSE or 0x00CE for TRUE.
    field.fModified = TRUE;
    EXPECT_EQ(EdtOverstrikeSend(field, FALSE), 0);
    EXPECT_EQ(EdtOverstrikeSend(field, TRUE), 0);
    const OVSTEXT doc{u'o', 0xFC66, u'/', 0xFC76};
    EXPECT_EQ(s_ovsSent, (std::vector<std::pair<WORD, OVSTEXT>>{{0x00CD, doc}, {0x00CE, doc}}));
}

}  // namespace
