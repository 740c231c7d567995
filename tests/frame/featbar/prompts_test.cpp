// prompts_test.cpp: which command identifiers have prompts, where they are looked up, and what a
// request answers for each range.
#include "frame/featbar/prompts.h"

#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wsh/wshtask.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Installs a small prompt module for each test and checks how a command identifier is turned into
// a prompt lookup. An answer of 1 comes with text, possibly empty; an answer of 0 leaves the
// buffer untouched. WresReset drops the modules again after each test.
class PromptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 101 and 42533 have no entry on purpose: the first makes a lookup answer 0, the second
        // makes 61190 answer 1 with an empty text.
        RESMODULE prompts{kWshPromptModule,
                          {{100, "Slot prompt"},
                           {33344, "The symbols"},
                           {36815, "Last of the first range"},
                           {42524, "Prompt of 61188"},
                           {42600, "A prompt of slot zero"},
                           {61183, "Last of the fourth range"}}};
        ASSERT_TRUE(WresTestUseModules({RESMODULE{kWresModuleLanguage, {{1, "x"}}}, prompts}, "prompts-test.qrs"));
    }
    void TearDown() override { WresReset(); }
};

TEST_F(PromptsTest, EachRangeAnswersAsItsRowSays)
{
    // Borrowed numbers follow no common offset: 61188 lies 18664 above 42524, but 61190 lies 18657
    // above 42533. 33393 has no entry of its own, so its text can only come from 33344.
    struct ROW {
        const char* name;
        UINT uId;
        int nAnswer;
        const char* pszText;   // null: nothing written
    } rows[] = {
        {"0: nothing looked up", 0, 1, ""},
        {"the window list range", 29440, 1, ""},
        {"the end of 29696-30207", 30207, 1, ""},
        {"31360-31375", 31375, 1, ""},
        {"65280-65296", 65296, 1, ""},
        {"the system commands 61440-61776", 61440, 1, ""},
        {"61188 borrows 42524", 61188, 1, "Prompt of 61188"},
        {"61190 borrows 42533, missing: empty", 61190, 1, ""},
        {"61189 is empty", 61189, 1, ""},
        {"33344-33393 share one prompt", 33393, 1, "The symbols"},
        {"the first range", 100, 1, "Slot prompt"},
        {"its last identifier", 36815, 1, "Last of the first range"},
        {"a missing prompt of the first range", 101, 0, nullptr},
        {"slot zero's range", 42600, 1, "A prompt of slot zero"},
        {"the fourth range", 61183, 1, "Last of the fourth range"},
        {"between the ranges", 36816, 0, nullptr},
        {"past them all", 65297, 0, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        char sz[64];
        // The fill tells an empty text, which puts a zero in sz[0], from nothing written, which
        // leaves the 'x'. The zero in the last byte keeps string comparison inside the buffer.
        std::memset(sz, 'x', sizeof sz);
        sz[sizeof sz - 1] = 0;
        EXPECT_EQ(FrmGetPromptText(r.uId, sz, sizeof sz), r.nAnswer);
        if (r.pszText != nullptr)
            EXPECT_STREQ(sz, r.pszText);
        else
            EXPECT_EQ(sz[0], 'x') << "nothing written";
    }
}

TEST_F(PromptsTest, TheTextIsCutToTheBufferAndWidenedForTheBars)
{
    // Six bytes hold five characters and the terminator, and a cut text still answers 1.
    char sz[6];
    EXPECT_EQ(FrmGetPromptText(100, sz, sizeof sz), 1);
    EXPECT_STREQ(sz, "Slot ");
    WCHAR16 wsz[32];
    // The size counts WCHAR16 units, not bytes. "The symbols" has 11 characters, so its terminator
    // lands at index 11.
    EXPECT_EQ(FrmCommandPromptText(33344, wsz, 32), 1);
    EXPECT_EQ(wsz[0], WCHAR16('T'));
    EXPECT_EQ(wsz[11], WCHAR16(0));
    // Identifier 100 has a prompt, so these zeros come from the null buffer and the zero size
    // alone.
    EXPECT_EQ(FrmGetPromptText(100, nullptr, 10), 0);
    EXPECT_EQ(FrmGetPromptText(100, sz, 0), 0);
}

}  // namespace
