// numbertext_test.cpp: numbers in words and ordinal words from the language's word tables, and
// the numbering methods that write them.
#include "codes/wordtables.h"
#include "engine/numbering.h"
#include "format/numwords.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies zero-ended text into a string that EXPECT_EQ can compare. It reads up to the first 0, so
// the writer under test must have ended its text.
std::u16string Text(LPCWSTR16 pwz)
{
    std::u16string s;
    for (; *pwz != 0; ++pwz)
        s += static_cast<char16_t>(*pwz);
    return s;
}

// Fixture for numbers written as words. The words come from language tables that are loaded once
// and then shared, so they are freed before and after each test.
class NumberText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Freed before the resources are chosen, so that words loaded from earlier resources are
        // not used.
        RvcFreeNumberWords();
        ASSERT_TRUE(DlgTestUseResources(""));
    }
    void TearDown() override { RvcFreeNumberWords(); }

    using WRITER = UINT (*)(UINT, LPWSTR16, UINT, WCHAR16);
    static std::u16string Write(WRITER pfn, UINT n, UINT cchOut = 400)
    {
        // The buffer has one cell more than the writer is told about. That cell must keep its
        // 0xEEEE, and the returned count must be the length without the closing 0.
        std::vector<WCHAR16> out(cchOut + 1, 0xEEEE);
        const UINT cch = pfn(n, out.data(), cchOut, ' ');
        EXPECT_EQ(out[cchOut], 0xEEEE) << "wrote past the buffer";
        const std::u16string s = Text(out.data());
        EXPECT_EQ(cch, s.size());
        return s;
    }
};

TEST_F(NumberText, WordsAndOrdinalWordsComposeFromTheTables)
{
    // Ordinals do not just change the last word of the number. 100 loses its leading one, and 1100
    // is counted in hundreds as eleven, while 2000 and 1205 keep their thousands. 65535 is the
    // largest 16-bit number.
    struct ROW { UINT n; std::u16string words; std::u16string ordinal; };
    const ROW rows[] = {
        {0, u"Zero", u"Zeroth"},
        {7, u"Seven", u"Seventh"},
        {20, u"Twenty", u"Twentieth"},
        {21, u"Twenty one", u"Twenty first"},
        {40, u"Forty", u"Fortieth"},
        {99, u"Ninety nine", u"Ninety ninth"},
        {100, u"One hundred", u"Hundredth"},
        {101, u"One hundred one", u"One hundred first"},
        {342, u"Three hundred forty two", u"Three hundred forty second"},
        {1100, u"One thousand one hundred", u"Eleven hundredth"},
        {2000, u"Two thousand", u"Two thousandth"},
        {1205, u"One thousand two hundred five", u"One thousand two hundred fifth"},
        {65535, u"Sixty five thousand five hundred thirty five", u"Sixty five thousand five hundred thirty fifth"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(Write(FmtNumberToWords, r.n), r.words);
        EXPECT_EQ(Write(FmtNumberToOrdinalWords, r.n), r.ordinal);
    }
}

TEST_F(NumberText, TheTextStaysInsideItsRoom)
{
    // The room includes the closing 0: eight cells hold the seven characters of "Sixty f". With
    // one cell only the 0 fits.
    EXPECT_EQ(Write(FmtNumberToWords, 65535, 8), u"Sixty f");
    EXPECT_EQ(Write(FmtNumberToOrdinalWords, 342, 1), u"");
    WCHAR16 untouched = 0xEEEE;
    // With no room at all not even the closing 0 may be written.
    EXPECT_EQ(FmtNumberToWords(5, &untouched, 0, ' '), 0u);
    EXPECT_EQ(untouched, 0xEEEE);
}

TEST_F(NumberText, NumberingMethodsSevenAndEightWriteWordsJoinedByHyphens)
{
    WCHAR16 out[kEngNumberTextChars];
    // Same words as from the writers above, but with a hyphen where those were given a space.
    EngFormatNumberStyle(23, kEngNumWords, nullptr, out, kEngNumberTextChars);
    EXPECT_EQ(Text(out), u"Twenty-three");
    EngFormatNumberStyle(23, kEngNumOrdinalWords, nullptr, out, kEngNumberTextChars);
    EXPECT_EQ(Text(out), u"Twenty-third");
}

TEST_F(NumberText, ATableWithAMissingTextIsNotLoaded)
{
    // The language module is present but empty, so its texts cannot be found and the load must
    // fail as a whole.
    ASSERT_TRUE(WresTestUseModules({RESMODULE{kWresModuleLanguage, {}}}, "empty.qrs"));
    EXPECT_FALSE(RvcLoadNumberWords());
    // Even without tables the writer has to end its output, as the buffer is filled with 0xEEEE
    // and not with 0.
    EXPECT_EQ(Write(FmtNumberToWords, 12), u"");
    EXPECT_EQ(Text(RvcNumberWord(12)), u"");
    ASSERT_TRUE(DlgTestUseResources(""));
    EXPECT_TRUE(RvcLoadNumberWords()) << "a failed load is tried again";
    // The table holds the word in lower case; the capital seen in the other tests is added by the
    // writers.
    EXPECT_EQ(Text(RvcNumberWord(12)), u"twelve");
    // The count is one past the last valid index and must answer an empty text.
    EXPECT_EQ(Text(RvcNumberWord(kRvcNumberWordCount)), u"");
}

} // namespace
