// sortpairs_test.cpp: the sort's character pairs: a letter with marks stands for its base letter
// and its marks.
#include "tools/sortpairs.h"

#include "platform/maker/qstr/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the sort splits a marked letter into a base letter and a mark. Cases are written in
// Unicode and turned by this function into the engine's own characters, whose high byte is the set
// and low byte the index within it. Mark turns a readable mark name into the number the lookup
// should give. Two tests try chosen characters, and the last one runs through sets 1, 8 and 10
// whole to check rules that hold for each pair.
WCHAR16 Engine(char32_t u)
{
    const WCHAR16 ch = CsFromUnicode(u);
    EXPECT_NE(ch, 0) << "U+" << std::hex << unsigned(u);
    return ch;
}

// The number of a mark sequence by its name.
UINT Mark(const char* pszName)
{
    // Compares the text through std::string, since comparing the two pointers would not compare
    // the names.
    for (UINT i = 0; i < g_cSrtMarks; ++i) {
        if (std::string(g_srtMarkNames[i]) == pszName)
            return i;
    }
    ADD_FAILURE() << "no mark " << pszName;
    // ADD_FAILURE records the failure but does not leave the function, so a value must still be
    // returned.
    return 0xFF;
}

TEST(SortPairs, ALetterWithMarksStandsForItsBaseLetterAndItsMarks)
{
    const struct {
        const char* name;
        char32_t u;
        char32_t uBase;
        const char* pszMark;
    } rows[] = {
        {"U with circumflex", 0x00DB, 'U', "circumflex accent"},
        {"a with grave", 0x00E0, 'a', "grave accent"},
        {"c with cedilla", 0x00E7, 'c', "cedilla"},
        {"Z with caron", 0x017D, 'Z', "caron"},
        {"u with diaeresis and macron", 0x01D6, 'u', "diaeresis + macron"},
        {"s with comma below", 0x0219, 's', "comma below"},
        {"capital sharp s has none", 0x1E9E, 0, nullptr},
        {"AE with acute: its base is of set 1", 0x01FC, 0x00C6, "acute accent"},
        {"AE itself", 0x00C6, 0, nullptr},
        {"Greek alpha with tonos", 0x03AC, 0x03B1, "acute accent"},
        {"Greek omega", 0x03C9, 0, nullptr},
        {"dialytika tonos: its base is a symbol", 0x0385, 0, nullptr},
        {"Cyrillic Io", 0x0401, 0x0415, "diaeresis"},
        {"Cyrillic short i", 0x0439, 0x0438, "breve"},
        {"Cyrillic zhe", 0x0436, 0, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const WCHAR16 ch = Engine(r.u);
        // Neither out should hold this value by chance, so finding it again shows that the lookup
        // wrote nothing.
        WCHAR16 wFirst = 0xBEEF, wSecond = 0xBEEF;
        const int nPair = SrtCharPairLookup(ch, &wFirst, &wSecond);
        if (r.pszMark == nullptr) {
            EXPECT_EQ(nPair, 0);
            EXPECT_EQ(wFirst, 0xBEEF) << "the outs untouched";
            EXPECT_EQ(wSecond, 0xBEEF);
            // The null pszMark must not reach Mark, which compares it with a std::string.
            continue;
        }
        EXPECT_EQ(nPair, 1);
        EXPECT_EQ(wFirst, Engine(r.uBase));
        // For example, a letter of set 8 with mark number 3 gives 0x0803.
        EXPECT_EQ(wSecond, WCHAR16((ch & 0xFF00) | Mark(r.pszMark))) << "the mark in the letter's own set";
    }
}

TEST(SortPairs, CharactersOutsideTheLetterSetsHaveNoPair)
{
    // The last two values lie in sets 1 and 10 themselves, at index 0xFF, which has no pair
    // either.
    for (WCHAR16 ch : {WCHAR16(0x0041), WCHAR16(0x007A), WCHAR16(0x0250), WCHAR16(0x0700), WCHAR16(0x0E10),
                       WCHAR16(0x0F41), WCHAR16(0x2C00), WCHAR16(0xF90D), WCHAR16(0x01FF), WCHAR16(0x0AFF)}) {
        SCOPED_TRACE(int(ch));
        WCHAR16 wFirst = 1, wSecond = 2;
        EXPECT_EQ(SrtCharPairLookup(ch, &wFirst, &wSecond), 0);
        EXPECT_EQ(wFirst, 1);
        EXPECT_EQ(wSecond, 2);
    }
}

TEST(SortPairs, EveryPairNamesALetterOfItsSetOrOfAscii)
{
    // Over every character of the three letter sets: a pair's base letter is itself a letter
    // without a pair, and its mark names one of the mark sequences.
    int nPairs = 0;
    for (UINT s : {1u, 8u, 10u}) {
        for (UINT i = 0; i < 256; ++i) {
            WCHAR16 wFirst = 0, wSecond = 0;
            if (SrtCharPairLookup(WCHAR16((s << 8) | i), &wFirst, &wSecond) == 0)
                continue;
            ++nPairs;
            SCOPED_TRACE(int((s << 8) | i));
            // A high byte of 0 is the ASCII range, so a base is either there or in the same set as
            // its letter.
            EXPECT_TRUE((wFirst >> 8) == 0 || (wFirst >> 8) == s);
            EXPECT_NE(CsToUnicode(wFirst), 0u);
            WCHAR16 a = 0, b = 0;
            // One lookup is therefore enough: a letter with two marks names a joint sequence such
            // as "diaeresis + macron", not a base that splits again.
            EXPECT_EQ(SrtCharPairLookup(wFirst, &a, &b), 0) << "a base letter has no marks";
            EXPECT_EQ(wSecond >> 8, s);
            EXPECT_LT(UINT(wSecond & 0xFF), g_cSrtMarks);
        }
    }
    // The sum is 367. Without this count a lookup that found no pairs would pass, because the loop
    // skips such characters.
    EXPECT_EQ(nPairs, 209 + 106 + 52);
}

}  // namespace
