// wstr_test.cpp: lengths, copies, comparisons and number text of the 16-bit string library.
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Engine text from UTF-8, with room to spare.
std::vector<WCHAR16> W(const char* psz)
{
    // A UTF-8 character takes at least one byte, so the byte count plus one is enough cells for
    // the text and its terminator: "Größe" is 7 bytes, giving 8 cells for five characters and a
    // zero. Where a test calls W(...).data() inside a call, the vector lives only until that full
    // expression ends.
    std::vector<WCHAR16> v(std::strlen(psz) + 1);
    Q6azTowz(v.data(), psz);
    return v;
}

constexpr WCHAR16 kGuard = 0xBEEF;   // marks buffer cells a function must not touch

TEST(WStr, LengthsCountBytesAndCharacters)
{
    struct ROW { const char* text; UINT cChars; };
    const ROW rows[] = {{"", 0}, {"a", 1}, {"Größe", 5}, {"日本語", 3}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(wstrlen(W(r.text).data()), r.cChars);
        // The byte length leaves out the terminator, as the character length does: "Größe" gives 5
        // characters and 10 bytes.
        EXPECT_EQ(wwstrlen(W(r.text).data()), 2 * r.cChars);
    }
}

TEST(WStr, CopyAndAppendKeepTheTerminator)
{
    std::vector<WCHAR16> buf(16, kGuard);
    EXPECT_EQ(wwstrcpy(buf.data(), W("Ab").data()), buf.data());
    // "Ab" takes cells 0 and 1 and its terminator cell 2, so cell 3 must still hold the guard.
    EXPECT_EQ(buf[2], 0);
    EXPECT_EQ(buf[3], kGuard);
    EXPECT_EQ(wwstrcat(buf.data(), W("ç!").data()), buf.data());
    EXPECT_EQ(wwstrcmp(buf.data(), W("Abç!").data()), 0);
    // The append overwrites the old terminator in cell 2 and ends with a new one in cell 4, which
    // leaves cell 5 as the first untouched cell.
    EXPECT_EQ(buf[5], kGuard);
}

TEST(WStr, BoundedCopyFillsAndNeverWritesPastItsCount)
{
    struct ROW { const char* name; const char* src; UINT n; std::vector<WCHAR16> expected; };
    const ROW rows[] = {
        {"shorter: zero-filled to n", "ab", 4, {'a', 'b', 0, 0, kGuard}},
        {"exactly n: no terminator", "abcd", 4, {'a', 'b', 'c', 'd', kGuard}},
        {"longer: cut at n", "abcdef", 4, {'a', 'b', 'c', 'd', kGuard}},
        {"n of 0 writes nothing", "ab", 0, {kGuard}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The buffer is exactly as long as the expected cells, the guard last, so one comparison
        // checks the copied text, the zero fill and the cell after the count.
        std::vector<WCHAR16> buf(r.expected.size(), kGuard);
        wwstrncpy(buf.data(), W(r.src).data(), r.n);
        EXPECT_EQ(buf, r.expected);
    }
}

// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not on its size:
// -32 gives 0 - 1 = -1.
int Sign(int n) { return (n > 0) - (n < 0); }

TEST(WStr, ComparisonsWithAndWithoutCase)
{
    struct ROW { const char* a; const char* b; int cmp; int icmp; };
    const ROW rows[] = {
        {"abc", "abc", 0, 0},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"abc", "ab", 1, 1},
        {"ABC", "abc", -1, 0},
        {"Straße", "STRAẞE", 1, 0},
        {"Ёлка", "ёЛКА", -1, 0},
        {"Ωmega", "ωMEGA", -1, 0},
        {"Zeta", "alpha", -1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " vs " + r.b);
        EXPECT_EQ(Sign(wwstrcmp(W(r.a).data(), W(r.b).data())), r.cmp);
        EXPECT_EQ(Sign(wwstricmp(W(r.a).data(), W(r.b).data())), r.icmp);
        // Swapping the arguments must flip the sign, which would fail if only one side were
        // case-folded.
        EXPECT_EQ(Sign(wwstricmp(W(r.b).data(), W(r.a).data())), -r.icmp);
    }
}

TEST(WStr, UnsignedNumbersAsDecimalText)
{
    struct ROW { DWORD value; const char* text; };
    const ROW rows[] = {{0, "0"}, {7, "7"}, {10, "10"}, {65535, "65535"}, {4294967295u, "4294967295"}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.text);
        char buf[12];
        std::memset(buf, 'x', sizeof(buf));
        const int n = wUD2a(r.value, buf);
        EXPECT_EQ(n, static_cast<int>(std::strlen(r.text)));
        EXPECT_STREQ(buf, r.text);
        // The largest DWORD has ten digits, so its terminator is in cell 10 and cell 11 is still
        // there to show an overrun.
        if (n + 1 < static_cast<int>(sizeof(buf))) {
            EXPECT_EQ(buf[n + 1], 'x');
        }
    }
}

TEST(WStr, UpperCaseTestKnowsCapitalsOfEverySet)
{
    struct ROW { const char* text; int upper; };
    const ROW rows[] = {
        {"A", 1}, {"Z", 1}, {"a", 0}, {"z", 0}, {"3", 0}, {" ", 0}, {"!", 0},
        {"\u00C4", 1}, {"\u00E4", 0},      // A and a with diaeresis
        {"\u1E9E", 1}, {"\u00DF", 0},      // capital and small sharp s
        {"\u0394", 1}, {"\u03B4", 0},      // Greek delta
        {"\u0416", 1}, {"\u0436", 0},      // Cyrillic zhe
        {"\u2192", 0}, {"\u65E5", 0},      // an arrow and an ideograph have no case
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.text);
        const WCHAR16 ch = W(r.text)[0];
        ASSERT_NE(ch, 0);
        // The result is compared with 1 itself, so another nonzero answer for a capital would
        // fail.
        EXPECT_EQ(wisupper(ch), r.upper);
        // A capital is what upper-casing its small letter gives.
        if (r.upper == 1)
            EXPECT_EQ(wtoupper(wtolower(ch)), ch);
    }
    EXPECT_EQ(wisupper(0), 0);
    EXPECT_EQ(wisupper(0xF90D), 0) << "a paragraph end has no case";
}

}  // namespace
