// tabkey_test.cpp: the Tab key in a new document: the text after it starts at the next default
// stop, half an inch on, and a second Tab moves half an inch further.
#include "e2etest.h"

#include "docwnd/docchange.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "format/cursorxseams.h"
#include "format/fmtstate.h"

#include <string>

namespace {

class TabKey : public EndToEnd {
protected:
    // The cursor's place on its line once the page is laid out, as the screen shows it after a key.
    static LONG LaidOutCursorX()
    {
        FormatDocument();
        (void)FmtRefreshAtCursor(0);
        return FmtCursorX();
    }
};

TEST_F(TabKey, TabsMoveToTheDefaultStops)
{
    const LONG lStart = LaidOutCursorX();
    ASSERT_EQ(Typed("ab"), 0);
    const LONG lAfterWord = LaidOutCursorX();
    ASSERT_GT(lAfterWord, lStart);
    ASSERT_LT(lAfterWord, lStart + 600);
    // The stops stand every half inch from the paper's edge; the line starts on one of them.
    ASSERT_EQ(Command("Tab"), 0);
    EXPECT_EQ(LaidOutCursorX(), lStart + 600) << "the first stop after the typed word";
    ASSERT_EQ(Command("Tab"), 0);
    EXPECT_EQ(LaidOutCursorX(), lStart + 1200);
    ASSERT_EQ(Typed("cd"), 0);
    EXPECT_GT(LaidOutCursorX(), lStart + 1200);
    // Both tabs are codes in the text, between the typed words.
    (void)EngTextMoveBack(EngTextCursorOffset());
    std::string shape;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (BYTE(w) == kGroupTab)
            shape += 'T';
        else if (w >= 'a' && w <= 'z')
            shape += char(w);
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EXPECT_EQ(shape, "abTTcd");
}

}  // namespace
