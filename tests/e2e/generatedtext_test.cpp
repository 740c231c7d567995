// generatedtext_test.cpp: codes whose text the program makes, put in where the user types: "A",
// the command, "B". The page drawn shows the made text between the two letters: the page's
// number for a page number display, in the page's numbering method; today's date for a date code,
// in the document's date format.
#include "e2etest.h"

#include "display/lines/dspline.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

class GeneratedText : public EndToEnd {
protected:
    // The text drawn on the page, spaces and row ends left out.
    std::string Drawn()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        std::string s;
        for (char ch : E2EPagePicture::Text())
            if (ch != ' ' && ch != '\n')
                s.push_back(ch);
        return s;
    }
};

TEST_F(GeneratedText, APageNumberDisplayDrawsThePagesNumberBetweenTheLetters)
{
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("PageNumberDisplay"), 0);
    ASSERT_EQ(Typed("B"), 0);
    EXPECT_EQ(Drawn(), "A1B");
    // The line holding it is marked as holding numbers that depend on its page.
    EXPECT_NE(E2ERecord<DSPLINE>(kDspListLines, 0).extraFlags & kDxPageNumbers, 0);
}

TEST_F(GeneratedText, APageNumberDisplayFollowsThePageNumberAndMethodSet)
{
    ASSERT_EQ(Command("PageNumber", {12}), 0);
    ASSERT_EQ(Command("PageNumberMethod", {4}), 0);   // upper roman
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("PageNumberDisplay"), 0);
    ASSERT_EQ(Typed("B"), 0);
    EXPECT_EQ(Drawn(), "AXIIB");
}

TEST_F(GeneratedText, TheDisplayedNumberIsRewrittenWhenThePageNumberChanges)
{
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("PageNumberDisplay"), 0);
    ASSERT_EQ(Typed("B"), 0);
    ASSERT_EQ(Drawn(), "A1B");
    ASSERT_EQ(Command("PageNumber", {5}), 0);
    EXPECT_EQ(Drawn(), "A5B");
}

// The date code draws today's date in the date format in force: the one a DateFormat code set
// before it (day, month and year here), else the language's own format, which shows the year.
TEST_F(GeneratedText, ADateCodeDrawsTodaysDateInTheDateFormat)
{
    CQMToken format(TestCommandNumber("DateFormat"));
    (void)format.SetParamCount(1);
    (void)format.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"\xFA02.\xFA01.\xFA00"));
    ASSERT_EQ(format.Send(), 0);
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("DateCode"), 0);
    ASSERT_EQ(Typed("B"), 0);
    const std::time_t now = std::time(nullptr);
    const std::tm* pNow = std::localtime(&now);
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02d.%02d.%04d", pNow->tm_mday, pNow->tm_mon + 1, pNow->tm_year + 1900);
    EXPECT_EQ(Drawn(), std::string("A") + sz + "B");
}

TEST_F(GeneratedText, ADateCodeInTheLanguagesFormatShowsTheYear)
{
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("DateCode"), 0);
    ASSERT_EQ(Typed("B"), 0);
    const std::time_t now = std::time(nullptr);
    const std::string year = std::to_string(std::localtime(&now)->tm_year + 1900);
    const std::string drawn = Drawn();
    ASSERT_GE(drawn.size(), 2 + year.size()) << drawn;
    EXPECT_EQ(drawn.front(), 'A') << drawn;
    EXPECT_EQ(drawn.back(), 'B') << drawn;
    EXPECT_NE(drawn.find(year), std::string::npos) << drawn;
}

}  // namespace
