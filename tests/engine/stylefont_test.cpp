// stylefont_test.cpp: the searches for the style code whose font governs the insertion point.
#include "engine/steptest.h"

#include "engine/fontchoiceseams.h"
#include "engine/stylefont.h"

namespace {

class StyleFont : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_engFontChoiceSeams.wPacket = 77;
    }
    void TearDown() override
    {
        g_engFontChoiceSeams = ENGFONTCHOICESEAMS{};
        StepTest::TearDown();
    }
};

TEST_F(StyleFont, TheBackwardSearchStopsAtTheNearestStyleCodeAndNowhereElse)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iCursor;   // before this piece
        int nAnswer;
        WORD wFont;
        size_t iEnd;      // the cursor stands before this piece afterwards
    } rows[] = {
        {"the top of the text", {Ch("ab")}, 0, 0, 0, 0},
        {"a style 0x03 is stepped back over", {Ch("a"), W(0x03DD), Ch("b")}, 2, 1, 77, 1},
        {"a style 0x09 is stepped back over", {Ch("a"), W(0x09DD), Ch("b")}, 2, 1, 77, 1},
        {"another style stays before the cursor", {Ch("a"), W(0x01DD), Ch("b")}, 2, 1, 77, 2},
        {"0xE1/0x21 is passed", {Ch("a"), W(0x03DD), W(0x21E1), Ch("b")}, 3, 1, 77, 1},
        {"a character is refused", {Ch("ab")}, 1, 0, 0, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iCursor);
        EngSeamCallsClear();
        WORD wFont = 0xFFFF;
        EXPECT_EQ(EngFindStyleFontBack(&wFont, 1), row.nAnswer);
        EXPECT_EQ(wFont, row.wFont);
        EXPECT_EQ(Cursor(), At(row.parts, row.iEnd));
        EXPECT_EQ(LastValue("PfxChooseFontPacket"), row.nAnswer != 0 ? 1 : -1);
    }
}

TEST_F(StyleFont, TheForwardSearchAnswersAtTheEndAndAtAStyleCode)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iCursor;
        int nAnswer;
        size_t iEnd;
    } rows[] = {
        {"the end of the text", {Ch("ab")}, 1, 1, 1},
        {"a style 0x04 is stepped over", {Ch("a"), W(0x04DD), Ch("b")}, 1, 1, 2},
        {"another style stays after the cursor", {Ch("a"), W(0x01DD), Ch("b")}, 1, 1, 1},
        {"0xE1/0x22 is passed", {Ch("a"), W(0x22E1), W(0x00DD), Ch("b")}, 1, 1, 3},
        {"a character is refused", {Ch("ab")}, 0, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iCursor);
        WORD wFont = 0xFFFF;
        EXPECT_EQ(EngFindStyleFontForward(&wFont, 2), row.nAnswer);
        EXPECT_EQ(wFont, row.nAnswer != 0 ? 77 : 0);
        if (row.iEnd == 1 && row.nAnswer == 1 && row.parts.size() == 1)
            EXPECT_TRUE(EngTextCursorAtEnd());
        else
            EXPECT_EQ(Cursor(), At(row.parts, row.iEnd));
    }
}

// The forward search steps over at most 512 codes: a style code behind a longer run of codes
// that may stand at the insertion point is not reached, and the search ends there with no font.
TEST_F(StyleFont, TheForwardSearchGivesUpAfter512Codes)
{
    struct ROW {
        const char* name;
        size_t cPassed;   // codes 0xE1/0x22 between the cursor and the style code
        int nAnswer;
    } rows[] = {
        {"511 codes: the style code is reached", 511, 1},
        {"512 codes: the search gives up before it", 512, 0},
        {"2,000 codes: the search gives up after 512", 2000, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES span = W(0x22E1);
        BYTES text = Ch("a");
        for (size_t i = 0; i < row.cPassed; ++i)
            text.insert(text.end(), span.begin(), span.end());
        const BYTES style = W(0x00DD);
        text.insert(text.end(), style.begin(), style.end());
        text.push_back('b');
        MakeTextWith(text, 1);
        WORD wFont = 0xFFFF;
        EXPECT_EQ(EngFindStyleFontForward(&wFont, 2), row.nAnswer);
        EXPECT_EQ(wFont, row.nAnswer != 0 ? 77 : 0);
        // Found: the cursor stands after the style code; given up: after the 512th code passed.
        const size_t cbAfter = row.nAnswer != 0 ? 1 + row.cPassed * span.size() + style.size()
                                                : 1 + 512 * span.size();
        EXPECT_EQ(Cursor(), cbAfter);
        EXPECT_EQ(EngTextLength(), text.size()) << "the search changes no text";
    }
}

}  // namespace
