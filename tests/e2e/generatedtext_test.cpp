// generatedtext_test.cpp: codes whose text the program makes, put in where the user types: "A",
// the command, "B". The page drawn shows the made text between the two letters: the page's
// number for a page number display, in the page's numbering method; today's date for a date code,
// in the document's date format.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/lines/dspareas.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "support/namedcommands.h"
#include "files/docnamefixture.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr WORD kCmdHeaderA = 0x00CF;
constexpr WORD kCmdHardPage = 0x0056;

class GeneratedText : public EndToEnd {
protected:
    // The characters of the text from the top, codes left out; the cursor is put back.
    static std::string Characters()
    {
        const DWORD dwHere = EngTextCursorOffset();
        (void)EngTextMoveBack(dwHere);
        std::string s;
        while (!EngTextCursorAtEnd()) {
            const WORD wCode = EngCodePeek();
            if (wCode > 0x20 && wCode < 0x7F)
                s += char(wCode);
            if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
                break;
        }
        EngTextMoveRawTo(dwHere);
        return s;
    }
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
    // Today's date as "a.b.c" or "a/b/c": day, month and year, or month, day and year.
    static std::string Today(bool bDayFirst)
    {
        const std::time_t now = std::time(nullptr);
        const std::tm* pNow = std::localtime(&now);
        const int a = bDayFirst ? pNow->tm_mday : pNow->tm_mon + 1;
        const int b = bDayFirst ? pNow->tm_mon + 1 : pNow->tm_mday;
        char sz[16];
        std::snprintf(sz, sizeof sz, bDayFirst ? "%02d.%02d.%04d" : "%02d/%02d/%04d", a, b, pNow->tm_year + 1900);
        return sz;
    }
    // A DateFormat code putting the day, the month and the year in force.
    static void DayFirstFormat()
    {
        CQMToken format(TestCommandNumber("DateFormat"));
        (void)format.SetParamCount(1);
        (void)format.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"\xFA02.\xFA01.\xFA00"));
        ASSERT_EQ(format.Send(), 0);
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

// The other displays of the built-in numbers draw their numbers the same way: a footnote number
// display, the chapter's and the total of pages.
class NumberDisplays : public GeneratedText, public ::testing::WithParamInterface<const char*> {};

TEST_P(NumberDisplays, DrawTheirNumberBetweenTheLetters)
{
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command(GetParam()), 0);
    ASSERT_EQ(Typed("B"), 0);
    EXPECT_EQ(Drawn(), "A1B");
}

INSTANTIATE_TEST_SUITE_P(Kinds, NumberDisplays,
                         ::testing::Values("FootnoteNumberDisplay", "ChapterNumberDisplay", "TotalPagesDisplay"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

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

// Each page's display shows that page's number: the text keeps each display's number, and the
// picture, which shows the document's last page, draws the second page's.
TEST_F(GeneratedText, EachPagesDisplayShowsItsOwnNumber)
{
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("PageNumberDisplay"), 0);
    ASSERT_EQ(Typed("B"), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdHardPage), 0);
    ASSERT_EQ(Typed("C"), 0);
    ASSERT_EQ(Command("PageNumberDisplay"), 0);
    ASSERT_EQ(Typed("D"), 0);
    EXPECT_EQ(Drawn(), "C2D");
    EXPECT_EQ(Characters(), "A1BC2D");
}

// The date code draws today's date in the date format in force: the one a DateFormat code set
// before it (day, month and year here), else the language's own (month, day and year for the
// English of these documents).
TEST_F(GeneratedText, ADateCodeDrawsTodaysDateInTheDateFormat)
{
    DayFirstFormat();
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("DateCode"), 0);
    ASSERT_EQ(Typed("B"), 0);
    EXPECT_EQ(Drawn(), "A" + Today(true) + "B");
}

TEST_F(GeneratedText, ADateCodeWithoutAFormatCodeDrawsTheDateInTheLanguagesFormat)
{
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("DateCode"), 0);
    ASSERT_EQ(Typed("B"), 0);
    EXPECT_EQ(Drawn(), "A" + Today(false) + "B");
}

// A date format is the document's own: a document made after one whose DateFormat code put the
// day first draws its date code in the language's format.
TEST_F(GeneratedText, ADateFormatEndsWithItsDocument)
{
    DayFirstFormat();
    ASSERT_EQ(Command("DateCode"), 0);
    ASSERT_EQ(Drawn(), Today(true));
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("DateCode"), 0);
    ASSERT_EQ(Typed("B"), 0);
    EXPECT_EQ(Drawn(), "A" + Today(false) + "B");
}

// A page number display in a header: the header's line is marked as holding numbers that depend
// on the page (the drawer then shows each page's own number there), and the first page's header
// is drawn with its number.
TEST_F(GeneratedText, AHeadersPageNumberLineIsMarkedForThePage)
{
    ASSERT_EQ(TestSendCommandNumber(kCmdHeaderA, {1}), 0);
    ASSERT_EQ(Typed("P"), 0);
    ASSERT_EQ(Command("PageNumberDisplay"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("A"), 0);
    EXPECT_EQ(Drawn(), "P1A");
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->areaIds[kDpAreaHeaderA] & kDpAreaNoneBit, 0);
    const auto area = E2ERecord<DSPAREAREC>(kDspListAreas, pPage->areaIds[kDpAreaHeaderA]);
    const std::vector<DSPLINE> lines = E2EParkedLines(area.subDoc);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].extraFlags & kDxPageNumbers, 0);
    // The body's line holds no number.
    EXPECT_EQ(E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine).extraFlags & kDxPageNumbers, 0);
}

// A header made and left is opened again by the header's Edit action: what is typed there goes
// into the header, which the page then draws with both texts.
TEST_F(GeneratedText, AHeaderLeftIsEditedAgain)
{
    ASSERT_EQ(TestSendCommandNumber(kCmdHeaderA, {1}), 0);
    ASSERT_EQ(Typed("P"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdHeaderA, {2}), 0) << "the header is found and opened";
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("Q"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    EXPECT_EQ(Drawn(), "PQA");
}

}  // namespace

namespace {

// The file-name code draws the document's name between the letters: the plain name (0x0335), or
// the name with its path (0x0336); a new name is drawn at the next formatting.
TEST_F(GeneratedText, AFileNameCodeDrawsTheDocumentsName)
{
    CTestDocName name;
    name.Set(u"/docs/notes/report.qmd");
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(TestSendCommandNumber(0x0335), 0);
    ASSERT_EQ(Typed("B"), 0);
    ASSERT_EQ(TestSendCommandNumber(0x0336), 0);
    ASSERT_EQ(Typed("C"), 0);
    EXPECT_EQ(Drawn(), "Areport.qmdB/docs/notes/report.qmdC");
    EXPECT_EQ(Characters(), "Areport.qmdB/docs/notes/report.qmdC") << "kept in the text";
    name.Set(u"/docs/other.qmd");
    EXPECT_EQ(Drawn(), "Aother.qmdB/docs/other.qmdC");
}

}  // namespace

namespace {

// The page number in its format draws the page's number (a page without a format of its own shows
// its number alone), follows a new page number, and on each page shows that page's.
TEST_F(GeneratedText, AFormattedPageNumberDrawsThePagesNumber)
{
    ASSERT_EQ(Typed("A"), 0);
    ASSERT_EQ(Command("PageNumberDisplayFormat"), 0);
    ASSERT_EQ(Typed("B"), 0);
    EXPECT_EQ(Drawn(), "A1B");
    ASSERT_EQ(Command("PageNumber", {5}), 0);
    EXPECT_EQ(Drawn(), "A5B");
    ASSERT_EQ(TestSendCommandNumber(kCmdHardPage), 0);
    ASSERT_EQ(Typed("C"), 0);
    ASSERT_EQ(Command("PageNumberDisplayFormat"), 0);
    ASSERT_EQ(Typed("D"), 0);
    EXPECT_NE(Drawn().find("C6D"), std::string::npos);
    EXPECT_EQ(Characters(), "A5BC6D") << "each kept in the text";
}

}  // namespace
