// controlkeys_test.cpp: keys that stand for no character of the text (Esc, a Ctrl+letter no key
// definition takes) reach the typing command as control characters. They type nothing, and a
// selection stays as it was: typing over a selection replaces it only with something.
#include "e2etest.h"

#include "engine/engstate.h"

#include <string>
#include <vector>

namespace {

using ControlKeys = EndToEnd;

TEST_F(ControlKeys, AControlCharacterOverASelectionKeepsTheTextAndTheSelection)
{
    ASSERT_EQ(Typed("Line one.|Line two."), 0);
    FormatDocument();
    const std::string before = VisibleLetters();
    ASSERT_EQ(before, "Lineone.Linetwo.");
    for (const char* psz : {"\x1b", "\x11", "\x1b\x1b"}) {
        SCOPED_TRACE(int(BYTE(psz[0])));
        ASSERT_EQ(Command("SelectAll"), 0);
        ASSERT_NE(g_eng.doc.wSelection, 0);
        ASSERT_EQ(Typed(psz), 0);
        FormatDocument();
        EXPECT_EQ(VisibleLetters(), before) << "the selected text is still there";
        EXPECT_NE(g_eng.doc.wSelection, 0) << "and still selected";
        ASSERT_EQ(Command("SelectOff"), 0);
    }
}

TEST_F(ControlKeys, ACharacterAfterAControlCharacterStillReplacesTheSelection)
{
    ASSERT_EQ(Typed("Line one."), 0);
    FormatDocument();
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Typed("\x1bX"), 0);
    FormatDocument();
    EXPECT_EQ(VisibleLetters(), "X");
}

}  // namespace
