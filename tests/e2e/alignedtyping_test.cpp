// alignedtyping_test.cpp: text typed key by key after a centre or flush-right code, the page laid
// out after every key as the screen does: older undo steps leave the text as typing goes on, and
// the typed text and the alignment code must come through whole.
#include "e2etest.h"

#include "docwnd/docchange.h"
#include "display/lines/dsppage.h"
#include "engine/codes.h"
#include "engine/textstore.h"

#include <string>

namespace {

// The document's characters from the top, codes stepped over (a soft space counts as a space);
// the cursor goes back to where it was.
std::string DocumentChars()
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    std::string s;
    while (!EngTextCursorAtEnd()) {
        const BYTE b = BYTE(EngCodePeek());
        if (b >= 0x20 && b < 0x7F)
            s.push_back(char(b));
        else if (b == 0x80)
            s.push_back(' ');
        const WORD cb = VwGetCurrentCodeSize();
        if (cb == 0 || EngTextMoveForward(cb) != 0)
            break;
    }
    (void)EngTextMoveBack(EngTextCursorOffset());
    (void)EngTextMoveForward(dwHere);
    return s;
}

class AlignedTyping : public EndToEnd, public ::testing::WithParamInterface<const char*> {};

// Many more steps than undo levels: the first steps' brackets are taken out of the text before the
// code while the code's aligned run is still open on the line.
TEST_P(AlignedTyping, TextTypedAfterTheCodeStaysWhole)
{
    ASSERT_EQ(Command(GetParam()), 0);
    FormatDocument();
    const std::string typed = "Hello world, typed one key at a time after the code.";
    for (char ch : typed) {
        const char sz[2] = {ch, 0};
        ASSERT_EQ(Typed(sz), 0);
        FormatDocument();
        // A move ends the run of typing: every key is an undo step of its own.
        ASSERT_EQ(Command("PosCharPrevious"), 0);
        ASSERT_EQ(Command("PosCharNext"), 0);
    }
    EXPECT_EQ(DocumentChars(), typed);
    // The alignment code is whole: stepping over it by its own size lands on the first character.
    (void)EngTextMoveBack(EngTextCursorOffset());
    while (!EngTextCursorAtEnd() && BYTE(EngCodePeek()) != kGroupTab)
        ASSERT_EQ(EngTextMoveForward(VwGetCurrentCodeSize()), 0);
    ASSERT_EQ(BYTE(EngCodePeek()), kGroupTab);
    ASSERT_EQ(EngTextMoveForward(VwGetCurrentCodeSize()), 0);
    while (!EngTextCursorAtEnd() && EngCodePeek() >= 0x80)   // the undo steps' brackets
        ASSERT_EQ(EngTextMoveForward(VwGetCurrentCodeSize()), 0);
    EXPECT_EQ(EngCodePeek(), WORD('H'));
}

// The formatter's running state is shared by the documents: a new document made while the last
// line of another has its aligned run open lays out its own lines from its top.
TEST_P(AlignedTyping, ANewDocumentHasNoAlignmentInForce)
{
    ASSERT_EQ(Command(GetParam()), 0);
    FormatDocument();
    ASSERT_EQ(Typed("Aligned"), 0);
    FormatDocument();
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed("First line.|Second line.|Third line."), 0);
    FormatDocument();
    EXPECT_EQ(DocumentChars(), "First line.Second line.Third line.");
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_GE(pPage->lineCount, 3u);
}

INSTANTIATE_TEST_SUITE_P(Codes, AlignedTyping, ::testing::Values("Center", "FlushRight"));

}  // namespace
