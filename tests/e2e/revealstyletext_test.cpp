// revealstyletext_test.cpp: the reveal-codes pane of the started program lists the text of a
// styled paragraph that Enter closed: a heading typed and ended with Enter, and the items of a
// list typed with QuickBullets, hold their text between the style's on code and its off code, and
// the pane shows that text after the style's button (the style's own codes go with the button,
// its off codes and off code are not shown).
#include "e2e/startedpane.h"

#include "engine/engstate.h"
#include "platform/win/input.h"
#include "support/liststate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RevealStyleText : public StartedPane {
protected:
    void SetUp() override
    {
        StartedPane::SetUp();
        m_bAutoFlags2 = g_eng.bAutoFlags2;
        TestResetListState();
    }
    void TearDown() override
    {
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        TestResetListState();
        StartedPane::TearDown();
    }
    // Keys as the keyboard sends them, the program idle after each: '\t' Tab, '\n' Enter.
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != '\0'; ++p) {
            if (*p == '\t' || *p == '\n')
                InputKeyPress(*p == '\t' ? VK_TAB : VK_RETURN);
            else
                InputTypeText(std::string(1, *p).c_str());
            Idle();
        }
    }

private:
    BYTE m_bAutoFlags2 = 0;
};

// Headings put on with their keys and closed by Enter: each one's text stands in the pane, and so
// does the plain paragraph after them; the heading's bold and size codes are the button's.
TEST_F(RevealStyleText, AHeadingClosedAtEnterShowsItsText)
{
    ShowCodes();
    Type("Alpha");
    StartedAppCtrlPress('1');
    Type("\nBeta");
    StartedAppCtrlPress('2');
    Type("\nBody");
    Idle();
    ASSERT_TRUE(PaneShows("Heading 1"));
    ASSERT_TRUE(PaneShows("Heading 2"));
    EXPECT_TRUE(PaneShows("Alpha")) << "the first heading's text";
    EXPECT_TRUE(PaneShows("Beta")) << "the second heading's text";
    EXPECT_TRUE(PaneShows("Body"));
    EXPECT_FALSE(PaneShows("Bold")) << "the headings' codes on and off go with their buttons";
}

// The items of a typed list, each closed by the Enter after it, show their text; the last, still
// open, as well.
TEST_F(RevealStyleText, TheItemsOfATypedListShowTheirText)
{
    g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
    ShowCodes();
    Type("1.\tFirst\nSecond\nThird");
    Idle();
    ASSERT_TRUE(PaneShows("Level 1")) << "the items' level style";
    for (const char* psz : {"First", "Second", "Third"})
        EXPECT_TRUE(PaneShows(psz)) << psz;
}

}  // namespace
