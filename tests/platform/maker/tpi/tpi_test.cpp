// tpi_test.cpp: engine text to 8-bit text in a bounded buffer, and case mapping in place.
#include "platform/maker/tpi/tpi.h"
#include "platform/win/charcase.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"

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
    // Three bytes leave room for two characters and the terminator; the returned count leaves the
    // terminator out.
    EXPECT_EQ(TpiQmToAnsiBuff(awz, szSmall, sizeof szSmall), 2u);
    EXPECT_STREQ(szSmall, "ab");
    EXPECT_EQ(TpiQmToAnsiBuff(nullptr, sz, sizeof sz), 0u);
    // The buffer still held "abc", so this shows that null text writes an empty string and does
    // not leave the buffer alone.
    EXPECT_STREQ(sz, "");

    std::vector<WCHAR16> longText(1000, 'x');
    longText.push_back(0);
    std::vector<char> big(2000, '#');
    // The function's own limit applies even though the buffer has 2000 bytes: 511 characters are
    // written, the terminator goes to index 511, and index 512 keeps its '#'.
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
    // Each mapped letter must take as many UTF-8 bytes as before, since the text is changed in
    // place. The small sharp s stays as it is: it takes two bytes, its capital three.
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
        // The upper-casing changed the string itself, so the input is restored before the
        // lower-casing.
        s = row.pszIn;
        CharLowerA(s.data());
        EXPECT_EQ(s, row.pszLower);
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(CharUpperA(reinterpret_cast<LPSTR>(uintptr_t('q')))), uintptr_t('Q'))
        << "a pointer below 0x10000 is one character";
}


// Engine text of the ASCII letters (set 0 keeps their codes).
std::vector<WCHAR16> TpiWz(const char* psz)
{
    std::vector<WCHAR16> v(psz, psz + std::strlen(psz));
    v.push_back(0);
    return v;
}

TEST(TpiWzDrawText, MeasuresLikeTheWindowLayerWithoutDrawing)
{
    DibDc dc(200, 40);
    dc.Fill(0x00FFFFFF);
    // The rectangle starts empty at (5, 5); measuring keeps the left and top and moves the right
    // and bottom out to the text's size.
    RECT rcA{5, 5, 5, 5};
    const int cy = TpiWzDrawText(dc.hdc, TpiWz("Hello").data(), &rcA, kTpiMeasureWidth | kTpiMeasureHeight);
    RECT rcB{5, 5, 5, 5};
    DrawTextA(dc.hdc, "Hello", -1, &rcB, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(rcA.right, rcB.right);
    EXPECT_EQ(rcA.bottom, rcB.bottom);
    EXPECT_GT(rcA.right, 5);
    EXPECT_EQ(cy, rcB.bottom - rcB.top);
    EXPECT_EQ(PixCount(dc.hbm, RECT{0, 0, 200, 40}, RGB(255, 255, 255)), 200L * 40) << "measuring draws nothing";
    EXPECT_EQ(TpiWzDrawText(dc.hdc, nullptr, &rcA, kTpiMeasureWidth), 0);
}

TEST(TpiWzDrawText, TooWideTextEndsInEllipsisInsideItsRectangle)
{
    // The same text drawn through the window layer, cut by hand, gives the expected pixels.
    DibDc a(200, 30), b(200, 30);
    // Both surfaces get the same background and text mode, since the test compares them byte for
    // byte afterwards.
    for (DibDc* p : {&a, &b}) {
        p->Fill(0x00FFFFFF);
        SetBkMode(p->hdc, TRANSPARENT);
    }
    RECT rcFull{0, 0, 0, 0};
    DrawTextA(a.hdc, "Wide text here", -1, &rcFull, DT_SINGLELINE | DT_CALCRECT);
    // Half the measured width is too narrow for the text, so it has to be cut: a full width of 90
    // would give a rectangle from 2 to 47.
    RECT rc{2, 0, 2 + rcFull.right / 2, 30};
    TpiWzDrawText(a.hdc, TpiWz("Wide text here").data(), &rc, 0x9084);
    std::string strCut = "Wide text here";
    RECT rcW{0, 0, 0, 0};
    // Drops one character at a time from the end until the rest fits together with the three dots.
    // At least one must go, so the test comes after the first cut.
    do {
        strCut.pop_back();
        // Measuring writes its result into the rectangle, so each round starts again from an empty
        // one.
        rcW = RECT{0, 0, 0, 0};
        DrawTextA(b.hdc, (strCut + "...").c_str(), -1, &rcW, DT_SINGLELINE | DT_CALCRECT);
    } while (rcW.right > rc.right - rc.left);
    RECT rcB = rc;
    DrawTextA(b.hdc, (strCut + "...").c_str(), -1, &rcB, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EXPECT_EQ(std::memcmp(a.bits, b.bits, 200 * 30 * 4), 0);
    EXPECT_EQ(PixCount(a.hbm, RECT{rc.right, 0, 200, 30}, RGB(255, 255, 255)), (200 - rc.right) * 30L)
        << "nothing is drawn right of the rectangle";
    // Fewer white pixels than the rectangle holds proves that text was drawn; two blank surfaces
    // would also have compared equal.
    EXPECT_LT(PixCount(a.hbm, rc, RGB(255, 255, 255)), (rc.right - rc.left) * 30L);
}

}  // namespace
