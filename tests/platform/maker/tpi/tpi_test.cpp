// tpi_test.cpp: engine text to 8-bit text in a bounded buffer, and case mapping in place.
#include "platform/maker/tpi/tpi.h"
#include "platform/win/charcase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(TpiQmToAnsiBuff, BoundedAndTerminated)
{
    const WCHAR16 awz[] = {'a', 'b', 'c', 0};
    char sz[8];
    EXPECT_EQ(TpiQmToAnsiBuff(awz, sz, sizeof sz), 3u);
    EXPECT_STREQ(sz, "abc");
    char szSmall[3];
    EXPECT_EQ(TpiQmToAnsiBuff(awz, szSmall, sizeof szSmall), 2u);
    EXPECT_STREQ(szSmall, "ab");
    EXPECT_EQ(TpiQmToAnsiBuff(nullptr, sz, sizeof sz), 0u);
    EXPECT_STREQ(sz, "");

    std::vector<WCHAR16> longText(1000, 'x');
    longText.push_back(0);
    std::vector<char> big(2000, '#');
    EXPECT_EQ(TpiQmToAnsiBuff(longText.data(), big.data(), UINT(big.size())), kTpiAnsiBuffMax - 1);
    EXPECT_EQ(big[kTpiAnsiBuffMax - 1], '\0');
    EXPECT_EQ(big[kTpiAnsiBuffMax], '#') << "nothing past 512 bytes is written";
}

TEST(CharCase, MapsLettersInPlaceKeepingTheLength)
{
    struct ROW {
        const char* pszIn;
        const char* pszUpper;
        const char* pszLower;
    };
    const ROW rows[] = {
        {"abc XYZ 1!", "ABC XYZ 1!", "abc xyz 1!"},
        {"été Ñ ß", "ÉTÉ Ñ ß", "été ñ ß"},
        {"ŁąŻ", "ŁĄŻ", "łąż"},
        {"日本", "日本", "日本"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszIn);
        std::string s = row.pszIn;
        EXPECT_EQ(CharUpperA(s.data()), s.data());
        EXPECT_EQ(s, row.pszUpper);
        s = row.pszIn;
        CharLowerA(s.data());
        EXPECT_EQ(s, row.pszLower);
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(CharUpperA(reinterpret_cast<LPSTR>(uintptr_t('q')))), uintptr_t('Q'))
        << "a pointer below 0x10000 is one character";
}

}  // namespace
