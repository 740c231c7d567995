// sentencecaps_test.cpp: with "Capitalize First Letter of Sentence" on, the first letter typed
// after a sentence's end is drawn as a capital, key by key as the keyboard types it, with the
// program's own language module telling where a sentence starts; with it off the text stays as
// typed.
#include "e2etest.h"

#include "engine/engstate.h"
#include "support/fakeproofwell.h"

#include <sstream>
#include <string>

namespace {

class SentenceCapsTyping : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_GT(TestUseInstalledProofwell(), 0);
    }
    void TearDown() override
    {
        g_eng.bAutoFlags1 &= BYTE(~kEngAuto1Capitalize);
        TestUseProofwell(false);
        EndToEnd::TearDown();
    }
    // The page's text as drawn, lines joined by a space.
    std::string PageText()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        std::istringstream in(E2EPagePicture::Text());
        std::string all;
        for (std::string line; std::getline(in, line);) {
            if (line.find_first_not_of(' ') == std::string::npos)
                continue;
            if (!all.empty())
                all.push_back(' ');
            all += line.substr(line.find_first_not_of(' '));
        }
        return all;
    }
};

TEST_F(SentenceCapsTyping, ASentenceTypedAfterAFullStopStartsWithACapitalOnlyWhileTheOptionIsOn)
{
    g_eng.bAutoFlags1 |= kEngAuto1Capitalize;
    TypedKeys("It rains. the sun is out. 3 cats sleep.");
    EXPECT_EQ(PageText(), "It rains. The sun is out. 3 cats sleep.");

    g_eng.bAutoFlags1 &= BYTE(~kEngAuto1Capitalize);
    TypedKeys(" n");
    EXPECT_EQ(PageText(), "It rains. The sun is out. 3 cats sleep. n");
    TypedKeys("o change.");
    EXPECT_EQ(PageText(), "It rains. The sun is out. 3 cats sleep. no change.");
}

TEST_F(SentenceCapsTyping, TheFirstLetterOfTheDocumentAndOfAParagraphIsACapital)
{
    g_eng.bAutoFlags1 |= kEngAuto1Capitalize;
    TypedKeys("one");
    ASSERT_EQ(Command("EnterKey"), 0);
    TypedKeys("two");
    EXPECT_EQ(PageText(), "One Two");
}

}  // namespace
