// numbering_test.cpp: numbers in the numbering methods, level arrays and reading numbers back.
#include "engine/numbering.h"

#include "engine/engstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects characters up to the terminator, which is left out, so the result compares directly
// with a u"" literal. Nothing but the terminator ends the loop, so the buffer has to hold one.
std::u16string Text(LPCWSTR16 pwz)
{
    std::u16string s;
    for (; *pwz != 0; ++pwz)
        s += static_cast<char16_t>(*pwz);
    return s;
}

// Puts a terminator behind the text so that data() can go to the engine as a string. Empty text
// becomes a single 0: an empty string, not a null pointer. The vector has to outlive the use of
// that pointer.
std::vector<WCHAR16> Wide(const std::u16string& s)
{
    std::vector<WCHAR16> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

class Numbering : public ::testing::Test {
protected:
    // The number options and the tab level live in one shared state. Without a reset around each
    // test, the spreadsheet option set in one would change the letters another expects.
    void SetUp() override { EngNumStateReset(); }
    void TearDown() override { EngNumStateReset(); }

    // cchOut counts the terminator and may be at most kEngNumberTextChars, since the buffer has
    // one character more. That character, still 0xEEEE afterwards, shows that nothing was written
    // at out[cchOut]. The returned pointer has to stand on the terminator.
    static std::u16string Format(WORD nValue, UINT uMethod, LPCWSTR16 pwzSet = nullptr, UINT cchOut = kEngNumberTextChars)
    {
        std::vector<WCHAR16> out(kEngNumberTextChars + 1, 0xEEEE);
        const LPWSTR16 pwzEnd = EngFormatNumberStyle(nValue, uMethod, pwzSet, out.data(), cchOut);
        EXPECT_EQ(*pwzEnd, 0);
        EXPECT_EQ(out[cchOut], 0xEEEE) << "wrote past the buffer";
        return Text(out.data());
    }
};

TEST_F(Numbering, MethodsWriteTheirText)
{
    const std::vector<WCHAR16> set = Wide(u"*+#");
    struct ROW { const char* name; WORD value; UINT method; std::u16string text; };
    // Letters and custom sets pick item (n - 1) mod length and write it (n - 1) / length + 1
    // times, with 0 taken as 1. So 53 gives 52 mod 26 = 0, an 'a', three times. 391 would need 16
    // letters and is held to 15. 65535 gives 65534 mod 26 = 14, an 'O'. With the set "*+#", 4
    // gives 3 mod 3 = 0, a '*', twice.
    const ROW rows[] = {
        {"digits", 1234, kEngNumDigits, u"1234"},
        {"digits 0", 0, kEngNumDigits, u"0"},
        {"digits 65535", 65535, kEngNumDigits, u"65535"},
        {"letters: 0 counts as 1", 0, kEngNumLower, u"a"},
        {"letters 26", 26, kEngNumLower, u"z"},
        {"letters 27", 27, kEngNumLower, u"aa"},
        {"letters 52", 52, kEngNumUpper, u"ZZ"},
        {"letters 53", 53, kEngNumLower, u"aaa"},
        {"letters repeat at most 15 times", 26 * 15 + 1, kEngNumLower, u"aaaaaaaaaaaaaaa"},
        {"letters of a large value", 65535, kEngNumUpper, std::u16string(15, u'O')},
        {"custom set", 2, kEngNumCustomSet, u"+"},
        {"custom set repeats over its length", 4, kEngNumCustomSet, u"**"},
        {"custom set 0", 0, kEngNumCustomSet, u"*"},
        {"roman lower", 14, kEngNumRomanLower, u"xiv"},
        {"roman upper", 1994, kEngNumRomanUpper, u"MCMXCIV"},
        {"two digits below 10", 7, kEngNumTwoDigits, u"07"},
        {"two digits from 10", 12, kEngNumTwoDigits, u"12"},
        {"words without word tables", 12, kEngNumWords, u""},
        {"ordinal words without word tables", 12, kEngNumOrdinalWords, u""},
        {"method 9 writes nothing", 12, 9, u""},
        {"method 63 writes nothing", 12, 63, u""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The set is passed with every method, so the rows also show that the methods other than
        // the custom one ignore it.
        EXPECT_EQ(Format(r.value, r.method, set.data()), r.text);
    }
}

TEST_F(Numbering, CustomMethodWithoutASetWritesNothing)
{
    const std::vector<WCHAR16> empty = Wide(u"");
    EXPECT_EQ(Format(5, kEngNumCustomSet, nullptr), u"");
    // An empty set has no length to count over, so it must end like a missing one, with just the
    // terminator.
    EXPECT_EQ(Format(5, kEngNumCustomSet, empty.data()), u"");
}

TEST_F(Numbering, SpreadsheetOptionCountsLettersLikeColumns)
{
    EngNumState().bNumberOptions = kEngNumOptSpreadsheet;
    const std::vector<WCHAR16> set = Wide(u"xy");
    struct ROW { WORD value; UINT method; std::u16string text; };
    // Columns count in base 26 without a zero digit: 53 = 2 * 26 + 1 is "BA", 703 = 676 + 26 + 1
    // is "AAA", and 65535 = 3 * 17576 + 18 * 676 + 24 * 26 + 15 is "CRXO". Up to 27 the text is
    // the same as without the option; 28 is the first value to differ.
    const ROW rows[] = {
        {0, kEngNumLower, u"a"}, {26, kEngNumLower, u"z"}, {27, kEngNumLower, u"aa"}, {28, kEngNumLower, u"ab"},
        {52, kEngNumUpper, u"AZ"}, {53, kEngNumUpper, u"BA"}, {702, kEngNumUpper, u"ZZ"},
        {703, kEngNumUpper, u"AAA"}, {65535, kEngNumUpper, u"CRXO"},
        {3, kEngNumCustomSet, u"xx"},   // custom sets always repeat
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Format(r.value, r.method, set.data()), r.text);
    }
}

TEST_F(Numbering, RomanNumeralsUseTheExtendedLetters)
{
    struct ROW { WORD value; std::u16string upper; };
    // Q stands for 5000, W for 10000 and Y for 50000, and they subtract like the usual letters:
    // 4000 is "MQ", 9000 "MW", 40000 "WY". There is no numeral for 0, so it gives empty text.
    // 38888 is the longest row, with 19 letters.
    const ROW rows[] = {
        {0, u""}, {4, u"IV"}, {9, u"IX"}, {3999, u"MMMCMXCIX"}, {4000, u"MQ"}, {4999, u"MQCMXCIX"},
        {9000, u"MW"}, {40000, u"WY"}, {65535, u"YWQDXXXV"}, {38888, u"WWWQMMMDCCCLXXXVIII"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.value);
        WCHAR16 out[kEngRomanMaxChars + 1];
        LPWSTR16 p = out;
        // The call takes no buffer size, so the caller must provide room for the longest numeral
        // and its terminator. It moves p to the terminator, ready for more text to be appended.
        EngFormatRoman(FALSE, r.value, &p);
        EXPECT_EQ(Text(out), r.upper);
        EXPECT_EQ(p, out + r.upper.size());
        EXPECT_EQ(*p, 0);
        // The first call left p at the end of its text; without this the lower case numeral would
        // land behind the upper case one.
        p = out;
        EngFormatRoman(TRUE, r.value, &p);
        std::u16string lower = r.upper;
        for (char16_t& ch : lower)
            ch = static_cast<char16_t>(ch - u'A' + u'a');
        EXPECT_EQ(Text(out), lower);
    }
}

TEST_F(Numbering, TextIsCutToTheCallersBuffer)
{
    // The size includes the terminator, so 3 leaves room for two digits. Roman text is cut in the
    // same way: 3888 is "MMMDCCCLXXXVIII", of which a size of 5 keeps four letters. A size of 1
    // holds only the terminator.
    EXPECT_EQ(Format(12345, kEngNumDigits, nullptr, 3), u"12");
    EXPECT_EQ(Format(3888, kEngNumRomanUpper, nullptr, 5), u"MMMD");
    EXPECT_EQ(Format(5, kEngNumDigits, nullptr, 1), u"");
}

// A level array of three levels with the given values, methods, widths and custom sets.
std::vector<WORD> Levels(std::vector<WORD> values, std::vector<WORD> methods, std::vector<WORD> widths,
                         std::vector<std::u16string> sets)
{
    // Word 0 is the level count n, followed by n values, n methods and n widths, then the custom
    // sets one after another. With three levels the values start at word 1, the methods at 4, the
    // widths at 7 and the sets at 10. The braces make a vector of one word holding n; parentheses
    // would make n zero words.
    std::vector<WORD> a {static_cast<WORD>(values.size())};
    a.insert(a.end(), values.begin(), values.end());
    a.insert(a.end(), methods.begin(), methods.end());
    a.insert(a.end(), widths.begin(), widths.end());
    // The sets differ in length and are told apart only by their terminators, so a level without a
    // set still needs an empty one to keep the later sets in their places.
    for (const std::u16string& s : sets) {
        a.insert(a.end(), s.begin(), s.end());
        a.push_back(0);
    }
    return a;
}

TEST_F(Numbering, CounterLevelsArePaddedToTheirWidth)
{
    struct ROW { const char* name; WORD value; WORD method; WORD width; std::u16string text; };
    // A text no longer than its width is filled with zeros to width + 1 characters: 5 at width 2
    // becomes "005", and "12" becomes "012". Width 40 is held to 12, which gives 13 characters.
    // Only the low six bits choose the method, so 0x40 makes no difference.
    const ROW rows[] = {
        {"width 2 pads 5 to 005", 5, kEngNumDigits, 2, u"005"},
        {"a text longer than the width stays", 123, kEngNumDigits, 2, u"123"},
        {"a text as long as the width is padded", 12, kEngNumDigits, 2, u"012"},
        {"width 0 never pads", 5, kEngNumDigits, 0, u"5"},
        {"a width above 12 counts as 12", 5, kEngNumDigits, 40, u"0000000000005"},
        {"method bits above the low six are ignored", 3, 0x40 | kEngNumUpper, 0, u"C"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<WORD> a = Levels({1, r.value}, {0, r.method}, {0, r.width}, {u"", u""});
        WCHAR16 out[kEngNumberTextChars];
        const LPWSTR16 pEnd = EngFormatCounterLevel(1, a.data(), out, kEngNumberTextChars);
        EXPECT_EQ(Text(out), r.text);
        // Unlike EngFormatNumberStyle, this returns the position behind the terminator, hence the
        // + 1.
        EXPECT_EQ(pEnd, out + r.text.size() + 1);
    }
}

TEST_F(Numbering, CounterLevelsUseTheirOwnCustomSet)
{
    // Level 2 finds "xyz" only if the search steps over "ab" and over the empty set of level 1.
    // Value 3 then picks its third character.
    const std::vector<WORD> a = Levels({2, 2, 3}, {kEngNumCustomSet, kEngNumCustomSet, kEngNumCustomSet},
                                       {0, 0, 0}, {u"ab", u"", u"xyz"});
    const std::u16string expected[] = {u"b", u"", u"z"};
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        WCHAR16 out[kEngNumberTextChars];
        EngFormatCounterLevel(i, a.data(), out, kEngNumberTextChars);
        EXPECT_EQ(Text(out), expected[i]);
    }
    // The question marks make the written terminator visible: a level past the count still leaves
    // an empty string in the buffer, not the old contents.
    WCHAR16 out[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(EngFormatCounterLevel(3, a.data(), out, 4), out + 1);   // past the count: empty
    EXPECT_EQ(out[0], 0);
    // A small buffer holds the padded text cut short and its terminator.
    const std::vector<WORD> b = Levels({7}, {kEngNumDigits}, {5}, {u""});
    // 7 at width 5 is "000007". Four characters hold three zeros and the terminator, and the
    // result still points behind that terminator.
    WCHAR16 small[4];
    EXPECT_EQ(EngFormatCounterLevel(0, b.data(), small, 4), small + 4);
    EXPECT_EQ(Text(small), u"000");
}

TEST_F(Numbering, SettingALevelResetsTheLevelsBelow)
{
    struct ROW { const char* name; UINT level; UINT mode; UINT result; std::vector<WORD> values; WORD tab; };
    // The level gets the value 9 and each deeper level is reset: to 1 for mode 0, to 0 for another
    // mode, and the result is that reset value. Tab mode leaves the deeper levels alone and
    // records the value 9, not the level index 1, in wTabLevel. A level equal to the count changes
    // nothing and returns the count.
    const ROW rows[] = {
        {"mode 0 resets to 1", 1, 0, 1, {4, 9, 1, 1}, 0},
        {"another mode resets to 0", 1, 'x', 0, {4, 9, 0, 0}, 0},
        {"tab keeps the others and the tab level", 1, kEngLevelModeTab, 1, {4, 9, 6, 7}, 9},
        {"last level", 3, 0, 1, {4, 5, 6, 9}, 0},
        {"past the count answers the count", 4, 0, 4, {4, 5, 6, 7}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The tab row leaves 9 in wTabLevel, which the rows after it expect to be 0.
        EngNumStateReset();
        std::vector<WORD> a = Levels({4, 5, 6, 7}, {0, 0, 0, 0}, {0, 0, 0, 0}, {u"", u"", u"", u""});
        EXPECT_EQ(EngSetCounterLevel(9, r.level, r.mode, a.data()), r.result);
        EXPECT_EQ(std::vector<WORD>(a.begin() + 1, a.begin() + 5), r.values);
        EXPECT_EQ(EngNumState().wTabLevel, r.tab);
    }
}

TEST_F(Numbering, BuiltInCountersHaveOneArrayPerKind)
{
    WORD* pw = nullptr;
    // The built-in kinds run from 2 to 10, so 1 and 11 lie just outside on either side. The answer
    // 3 comes without an array.
    EXPECT_EQ(EngCounterLevels(1, &pw), 3);
    EXPECT_EQ(EngCounterLevels(11, &pw), 3);
    EXPECT_EQ(pw, nullptr);
    WORD* pw2 = nullptr;
    WORD* pw3 = nullptr;
    ASSERT_EQ(EngCounterLevels(2, &pw2), 0);
    ASSERT_EQ(EngCounterLevels(3, &pw3), 0);
    EXPECT_NE(pw2, pw3);
    EXPECT_EQ(pw2[0], kEngCounterLevelCount);
    // Fetching kinds 2 and 3 must not mark the state as changed, while fetching kind 6 does. The
    // order matters, because the flag is not cleared in between.
    EXPECT_FALSE(EngNumState().bChanged);
    ASSERT_EQ(EngCounterLevels(6, &pw), 0);
    EXPECT_TRUE(EngNumState().bChanged);
    // The arrays are the engine's: a level set through one is there the next time.
    EngSetCounterLevel(5, 0, 0, pw2);
    ASSERT_EQ(EngCounterLevels(2, &pw), 0);
    WCHAR16 out[kEngNumberTextChars];
    EngFormatCounterLevel(0, pw, out, kEngNumberTextChars);
    EXPECT_EQ(Text(out), u"5");
    // They belong to the engine state: an engine started afresh has its counters back at 1.
    EngNumState().wTabLevel = 3;
    EngStateShutdown();
    // The array is fetched again after the shutdown; pw and pw2 were obtained from the state that
    // has just been ended.
    ASSERT_EQ(EngCounterLevels(2, &pw), 0);
    EngFormatCounterLevel(0, pw, out, kEngNumberTextChars);
    EXPECT_EQ(Text(out), u"1");
    EXPECT_EQ(EngNumState().wTabLevel, 0);
}

// The number codes set and step the built-in counters themselves: a chapter number set through
// its number record is the chapter number the counter then writes; kinds without a built-in
// counter have no record.
TEST_F(Numbering, NumberRecordsAreTheBuiltInCounters)
{
    struct ROW { const char* name; UINT kind; int answer; };
    const ROW rows[] = {
        {"a numbering packet's kind 0", 0, 3},
        {"a numbering packet's kind 1", 1, 3},
        {"page", 2, 0},
        {"chapter", 4, 0},
        {"the last built-in kind", 10, 0},
        {"past the built-in kinds", 11, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WORD wStale = 0;
        WORD* pwRecord = &wStale;   // a stale pointer is overwritten
        WORD* pwCounter = nullptr;
        EXPECT_EQ(EngNumberRecord(r.kind, &pwRecord), r.answer);
        if (r.answer != 0) {
            // A failing call clears the pointer, so a caller cannot go on with the record of an
            // earlier kind.
            EXPECT_EQ(pwRecord, nullptr);
            continue;
        }
        ASSERT_EQ(EngCounterLevels(r.kind, &pwCounter), 0);
        EXPECT_EQ(pwRecord, pwCounter);
    }

    WORD* pwChapter = nullptr;
    ASSERT_EQ(EngNumberRecord(4, &pwChapter), 0);
    EngSetNumberLevel(pwChapter, 0, 7);
    EngSetNumberLevel(pwChapter, 1, 3);
    // Level 1 stays at 3 here, whereas EngSetCounterLevel with mode 0 would put it back to 1.
    EngSetNumberLevel(pwChapter, 0, 8);
    WCHAR16 out[kEngNumberTextChars];
    WORD* pw = nullptr;
    ASSERT_EQ(EngCounterLevels(4, &pw), 0);
    EngFormatCounterLevel(0, pw, out, kEngNumberTextChars);
    EXPECT_EQ(Text(out), u"8");
    EngFormatCounterLevel(1, pw, out, kEngNumberTextChars);
    EXPECT_EQ(Text(out), u"3") << "setting a level keeps the others";
    EngSetNumberLevel(pwChapter, kEngCounterLevelCount, 9);   // past the count: nothing
    EngSetNumberLevel(nullptr, 0, 9);                          // no record: nothing
    // Word 0 is the count and word 1 the value of level 0, so these show that the two ignored
    // calls did not write over the start of the record.
    EXPECT_EQ(pw[0], kEngCounterLevelCount);
    EXPECT_EQ(pw[1], 8);
}

TEST_F(Numbering, LevelMethodMovesToTheCustomSets)
{
    const std::vector<WORD> a = Levels({1, 1}, {0x41, kEngNumRomanUpper}, {0, 0}, {u"q", u""});
    // Two levels take 1 + 3 * 2 = 7 words before the sets, which is where the pointer ends up.
    // Method 0x41 comes back as 1, its low six bits.
    const WORD* pw = a.data();
    EXPECT_EQ(EngCounterLevelMethod(0, &pw), 1u);
    EXPECT_EQ(pw, a.data() + 7);
    EXPECT_EQ(*pw, u'q');
    pw = a.data();
    EXPECT_EQ(EngCounterLevelMethod(1, &pw), kEngNumRomanUpper);
    // Each call may move the pointer, so it is set back to the count word first. A level past the
    // count gives 0 and leaves it there.
    pw = a.data();
    EXPECT_EQ(EngCounterLevelMethod(2, &pw), 0u);
    EXPECT_EQ(pw, a.data());
}

TEST_F(Numbering, StrictParsingReadsTheWholeText)
{
    struct ROW { const char* name; UINT method; std::u16string text; int result; WORD value; };
    // Letters must all be the same: "aa" is 26 + 1 = 27, "ZZ" 26 + 26 = 52. Roman letters are
    // accepted in forms the formatter does not write, such as "IIII", but "YY" is 100000 and too
    // large. U+0131 has the low byte 0x31, the digit 1, so cutting it to a byte would wrongly read
    // "11".
    const ROW rows[] = {
        {"digits", kEngNumDigits, u"1234", 0, 1234},
        {"empty text gives 0", kEngNumDigits, u"", 0, 0},
        {"65535", kEngNumDigits, u"65535", 0, 65535},
        {"65536 fails", kEngNumDigits, u"65536", 1, 0},
        {"a long number fails", kEngNumDigits, u"99999999999999", 1, 0},
        {"a letter among digits fails", kEngNumDigits, u"12a", 1, 0},
        {"a space fails", kEngNumDigits, u" 12", 1, 0},
        {"aa is 27", kEngNumLower, u"aa", 0, 27},
        {"c is 3", kEngNumLower, u"c", 0, 3},
        {"ab fails: the letters differ", kEngNumLower, u"ab", 1, 0},
        {"upper case for method 1 fails", kEngNumLower, u"A", 1, 0},
        {"ZZ is 52", kEngNumUpper, u"ZZ", 0, 52},
        {"XIV upper", kEngNumRomanUpper, u"XIV", 0, 14},
        {"XIV as lower fails", kEngNumRomanLower, u"XIV", 1, 0},
        {"xiv lower", kEngNumRomanLower, u"xiv", 0, 14},
        {"IIII is 4", kEngNumRomanUpper, u"IIII", 0, 4},
        {"extended letters", kEngNumRomanUpper, u"YWQDXXXV", 0, 65535},
        {"roman above 65535 fails", kEngNumRomanUpper, u"YY", 1, 0},
        {"a character above 0xFF fails", kEngNumDigits, u"1\u0131", 1, 0},
        {"method 5 is not read", kEngNumCustomSet, u"a", 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<WCHAR16> text = Wide(r.text);
        // A value no row expects: on failure both it and the text pointer must be unchanged, so a
        // caller can try another method on the same text.
        WORD value = 0xBEEF;
        LPCWSTR16 p = text.data();
        EXPECT_EQ(EngTextToNumber(r.method, &value, &p), r.result);
        EXPECT_EQ(value, r.result == 0 ? r.value : 0xBEEF);
        EXPECT_EQ(p, r.result == 0 ? text.data() + r.text.size() : text.data());
    }
}

TEST_F(Numbering, LenientParsingStopsAtTheFirstCharacterThatDoesNotBelong)
{
    struct ROW { const char* name; UINT method; BOOL both; std::u16string text; int result; WORD value; size_t read; };
    // The last column counts the characters used, including the one space that may come first: "
    // 12ab" uses 3. Reading ends before a character that does not fit, and "ab" gives 1 with the
    // 'b' left over. Unlike strict parsing, a result of 0 or nothing read is a failure, and then
    // the pointer does not move, even past a space.
    const ROW rows[] = {
        {"one space, digits, letters", kEngNumDigits, FALSE, u" 12ab", 0, 12, 3},
        {"two spaces fail", kEngNumDigits, FALSE, u"  12", 1, 0, 0},
        {"0 fails", kEngNumDigits, FALSE, u"0", 1, 0, 0},
        {"nothing to read fails", kEngNumDigits, FALSE, u"x", 1, 0, 0},
        {"above 65535 fails", kEngNumDigits, FALSE, u"70000", 1, 0, 0},
        {"either case for method 1", kEngNumLower, FALSE, u"Bb.", 0, 28, 2},
        {"a different letter stops", kEngNumLower, FALSE, u"ab", 0, 1, 1},
        {"method 2 takes upper case only", kEngNumUpper, FALSE, u"b", 1, 0, 0},
        {"roman of its own case", kEngNumRomanUpper, FALSE, u"XIVxx", 0, 14, 3},
        {"roman of the other case stops", kEngNumRomanUpper, FALSE, u"xiv", 1, 0, 0},
        {"both tables with the flag", kEngNumRomanUpper, TRUE, u"xIv", 0, 14, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<WCHAR16> text = Wide(r.text);
        WORD value = 0xBEEF;
        LPCWSTR16 p = text.data();
        EXPECT_EQ(EngParseNumberLenient(r.method, &value, &p, r.both), r.result);
        EXPECT_EQ(value, r.result == 0 ? r.value : 0xBEEF);
        EXPECT_EQ(p, text.data() + r.read);
    }
}

}  // namespace
