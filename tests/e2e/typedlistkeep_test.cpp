// typedlistkeep_test.cpp: a list typed on past the number of steps Undo remembers keeps every
// item's text. The typed marker ("1.", "*") is deleted kept for undo when Tab makes it a list;
// when its step is forgotten, only the marker goes, never the items typed after it.
#include "e2etest.h"

#include "commands/autoformat.h"
#include "engine/engstate.h"
#include "engine/textstore.h"

#include <string>
#include <vector>

namespace {

struct KeptListCase {
    const char* name;
    const char* marker;   // the typed marker, then Tab
    bool fQuickBullets;   // the option that reads typed markers as lists
};

void PrintTo(const KeptListCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedListKeepsText : public EndToEnd, public ::testing::WithParamInterface<KeptListCase> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_bAutoFlags2 = g_eng.bAutoFlags2;
        if (GetParam().fQuickBullets)
            g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
        else
            g_eng.bAutoFlags2 &= BYTE(~kEngAuto2QuickBullets);
        g_edtAuto = EDTAUTOSTATE{};
        g_edtAuto.nLastBulletKind = -1;
    }
    void TearDown() override
    {
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        g_edtAuto = EDTAUTOSTATE{};
        EndToEnd::TearDown();
    }
    // The page's text as drawn, spaces and tabs dropped.
    std::string PageText()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        std::string kept;
        for (char ch : E2EPagePicture::Text())
            if (ch != ' ' && ch != '\t' && ch != '\n')
                kept.push_back(ch);
        return kept;
    }
    void ExpectEveryWord(const std::vector<std::string>& words)
    {
        const std::string page = PageText();
        for (const std::string& word : words)
            EXPECT_NE(page.find(word), std::string::npos) << "'" << word << "' on the page: " << page;
    }
    BYTE m_bAutoFlags2 = 0;
};

TEST_P(TypedListKeepsText, EveryItemStaysWhenTheMarkersStepIsForgotten)
{
    ASSERT_EQ(Typed(GetParam().marker), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    // Items, an empty one, then an item with a tab in it: more steps than Undo remembers.
    const std::vector<std::string> items = {"First", "Second", "Back", "", "Third\tX"};
    std::vector<std::string> typed;
    for (const std::string& item : items) {
        SCOPED_TRACE(item);
        std::string run;
        for (char ch : item + "\n") {
            if (ch != '\t' && ch != '\n') {
                run.push_back(ch);
                continue;
            }
            if (!run.empty()) {
                ASSERT_EQ(Typed(run.c_str()), 0);
                typed.push_back(run);
            }
            run.clear();
            const DWORD cbBefore = EngTextLength();
            ASSERT_EQ(Command(ch == '\t' ? "TabKey" : "EnterKey"), 0);
            EXPECT_GE(EngTextLength() + 64, cbBefore) << "the text shrank at a key that adds to it";
        }
        ExpectEveryWord(typed);
    }
    // Undo of the last Enter takes back the break only: every item is still there.
    ASSERT_EQ(Command("Undo"), 0);
    ExpectEveryWord(typed);
}

INSTANTIATE_TEST_SUITE_P(Markers, TypedListKeepsText,
                         ::testing::Values(KeptListCase{"Numbers", "1.", true},
                                           KeptListCase{"NumbersWithoutQuickBullets", "1.", false},
                                           KeptListCase{"Bullets", "*", true}),
                         [](const ::testing::TestParamInfo<KeptListCase>& info) { return std::string(info.param.name); });

}  // namespace
