// eqnchars_test.cpp: the height classes of the characters the equation engine lays out.
#include "graphics/eqnchars.h"

#include "platform/maker/qstr/charset.h"

#include <gtest/gtest.h>

namespace {

// Turns a Unicode code point into the engine's code through CsFromUnicode. A zero result counts as
// a failed mapping; the check reports it without stopping, so the caller still goes on to test
// code 0.
WCHAR16 Engine(char32_t u)
{
    const WCHAR16 ch = CsFromUnicode(u);
    EXPECT_NE(ch, 0) << "U+" << std::hex << unsigned(u);
    return ch;
}

TEST(EqnCharHeight, AsciiCapitalsDigitsAscendersAndT)
{
    // Digits do not share one class: 0 and 9 give 1, but 3 gives 0. The ascenders give 2, and t
    // stands alone with 3.
    const struct {
        char c;
        int nClass;
    } rows[] = {
        {'A', 1}, {'Z', 1}, {'0', 1}, {'9', 1}, {'3', 0}, {'b', 2}, {'d', 2}, {'f', 2}, {'h', 2},
        {'i', 2}, {'j', 2}, {'k', 2}, {'l', 2}, {'t', 3}, {'a', 0}, {'g', 0}, {'x', 0}, {'+', 0}, {' ', 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(1, r.c));
        EXPECT_EQ(EqnCharHeightClass(WCHAR16(BYTE(r.c))), r.nClass);
    }
}

TEST(EqnCharHeight, LetterSetsRaiseTheirCapitalsOnly)
{
    // Case pairs such as U+00C4 and U+00E4 must differ, 1 against 0, though both are letters.
    const struct {
        const char* name;
        char32_t u;
        int nClass;
    } rows[] = {
        {"A with diaeresis", 0x00C4, 1}, {"a with diaeresis", 0x00E4, 0}, {"Z with caron", 0x017D, 1},
        {"z with caron", 0x017E, 0},     {"Greek Omega", 0x03A9, 1},      {"Greek omega", 0x03C9, 0},
        {"Cyrillic Zhe", 0x0416, 1},     {"Cyrillic zhe", 0x0436, 0},     {"a phonetic letter", 0x0259, 0},
        {"a box-drawing line", 0x2502, 1}, {"a full block", 0x2588, 1},   {"a geometric shape", 0x25A0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EqnCharHeightClass(Engine(r.u)), r.nClass);
    }
}

TEST(EqnCharHeight, SetsWithoutATableAndIndexesPastItAreLow)
{
    // The high byte picks the set and the low byte the index, so this covers 0x0300 to 0x03FF.
    for (UINT i = 0; i < 256; ++i)
        EXPECT_EQ(EqnCharHeightClass(WCHAR16(0x0300 | i)), 0) << "set 3, index " << i;
    EXPECT_EQ(EqnCharHeightClass(Engine(0x2200)), 0) << "mathematics (set 7) has no table";
    EXPECT_EQ(EqnCharHeightClass(WCHAR16(0x0080)), 0) << "past the ASCII table";
    EXPECT_EQ(EqnCharHeightClass(WCHAR16(0x01FF)), 0) << "past set 1";
    // Index 0x41 is A in ASCII, class 1; the 0 expected here shows that the set byte counts too.
    EXPECT_EQ(EqnCharHeightClass(WCHAR16(0x0E41)), 0) << "set 14";
    EXPECT_EQ(EqnCharHeightClass(WCHAR16(0x2C41)), 0) << "a double-byte set";
}

}  // namespace
