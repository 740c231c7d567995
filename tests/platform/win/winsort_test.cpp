// winsort_test.cpp: CompareStringA: the three answers, width folding, letter case, counted texts
// and the refused arguments.
#include "platform/win/winsort.h"

#include "platform/win/winerror.h"

#include <gtest/gtest.h>

namespace {

// Flags are tried one at a time: width folding must not fold case, and without it full-width
// letters stay different.
TEST(CompareStringA, OrdersTextsAndFoldsWidthOnlyWhenAsked)
{
    struct ROW {
        const char* name;
        DWORD dwFlags;
        const char* pszA;
        const char* pszB;
        int nExpected;                       // 0: any answer but CSTR_EQUAL (the order is the locale's)
    };
    // The texts are UTF-8 bytes. Some literals are split, as in "\xA2" "eta", because a hex escape
    // would otherwise take the following e or b as another digit.
    const ROW rows[] = {
        {"same text", 0, "Beta", "Beta", CSTR_EQUAL},
        {"earlier letter", 0, "Alpha", "Beta", CSTR_LESS_THAN},
        {"later letter", 0, "Delta", "Beta", CSTR_GREATER_THAN},
        {"prefix is less", 0, "Be", "Beta", CSTR_LESS_THAN},
        {"full-width letters equal their half-width forms", NORM_IGNOREWIDTH, "\xEF\xBC\xA2\xEF\xBD\x85ta", "Beta",
         CSTR_EQUAL},
        {"full-width letters differ without the flag", 0, "\xEF\xBC\xA2\xEF\xBD\x85ta", "Beta", 0},
        {"a folded full-width B sorts before D", NORM_IGNOREWIDTH, "\xEF\xBC\xA2" "eta", "Delta", CSTR_LESS_THAN},
        {"ideographic space is a space", NORM_IGNOREWIDTH, "a\xE3\x80\x80" "b", "a b", CSTR_EQUAL},
        {"half-width katakana equal full-width", NORM_IGNOREWIDTH, "\xEF\xBD\xB1", "\xE3\x82\xA2", CSTR_EQUAL},
        {"full-width yen sign", NORM_IGNOREWIDTH, "\xEF\xBF\xA5", "\xC2\xA5", CSTR_EQUAL},
        {"case folded", NORM_IGNORECASE, "beta", "BETA", CSTR_EQUAL},
        {"width folding keeps case", NORM_IGNOREWIDTH, "\xEF\xBD\x82" "eta", "Beta", 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const int n = CompareStringA(0x409, r.dwFlags, r.pszA, -1, r.pszB, -1);
        if (r.nExpected == 0) {
            EXPECT_TRUE(n == CSTR_LESS_THAN || n == CSTR_GREATER_THAN) << n;
            // Swapping the texts must turn the answer round. The two constants are 1 and 3, so
            // their sum less n gives 3 for 1 and 1 for 3.
            EXPECT_EQ(CompareStringA(0x409, r.dwFlags, r.pszB, -1, r.pszA, -1), CSTR_LESS_THAN + CSTR_GREATER_THAN - n);
        } else {
            EXPECT_EQ(n, r.nExpected);
        }
    }
}

TEST(CompareStringA, CountedTextsStopAtTheirCountOrTerminator)
{
    // Four characters of "Betamax" are "Beta".
    EXPECT_EQ(CompareStringA(0x409, 0, "Betamax", 4, "Beta", -1), CSTR_EQUAL);
    // The count of 7 reaches past the zero, but the comparison ends there, so "zz" is not seen.
    EXPECT_EQ(CompareStringA(0x409, 0, "Beta\0zz", 7, "Beta", 4), CSTR_EQUAL);
    // One character more gives "Betam", which has "Beta" as its prefix and so sorts after it.
    EXPECT_EQ(CompareStringA(0x409, 0, "Betamax", 5, "Beta", -1), CSTR_GREATER_THAN);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "", 0, "a", -1), CSTR_LESS_THAN);
}

TEST(CompareStringA, RefusesNullTextsAndUnknownFlags)
{
    SetLastError(0);
    // 0 means failure and is distinct from CSTR_EQUAL, which is 2.
    EXPECT_EQ(CompareStringA(0x409, 0, nullptr, -1, "a", -1), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    // The texts are equal, so an answer of 0 shows that the flag was refused and not ignored.
    EXPECT_EQ(CompareStringA(0x409, 0x10, "a", -1, "a", -1), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
}

TEST(CompareStringA, WidthFoldingOfSingleCharacters)
{
    // Full-width forms lie 0xFEE0 above their ASCII letters: 0xFF21 less 0xFEE0 is 0x41, 'A'.
    EXPECT_EQ(PlatFoldWidth(0xFF21), char32_t('A'));
    EXPECT_EQ(PlatFoldWidth(0xFF5E), char32_t('~'));
    EXPECT_EQ(PlatFoldWidth(0xFF61), char32_t(0x3002));
    EXPECT_EQ(PlatFoldWidth(0xFF9F), char32_t(0x309C));
    // Characters without a narrower or wider partner come back unchanged, among them 0xFF00, just
    // below the first full-width form.
    EXPECT_EQ(PlatFoldWidth('x'), char32_t('x'));
    EXPECT_EQ(PlatFoldWidth(0xFF00), char32_t(0xFF00));
}

}  // namespace
