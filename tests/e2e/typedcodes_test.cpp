// typedcodes_test.cpp: codes put in while typing, as the keys do it: the text typed after each
// key has the attributes the keys left in force, whatever order they were switched on and off
// in.
#include "e2etest.h"

#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/textstore.h"

#include <string>

namespace {

constexpr BYTE kAttrOn = 0xF2;
constexpr BYTE kAttrOff = 0xF3;
constexpr BYTE kBold = 12;
constexpr BYTE kItalic = 8;

// Each character of the text with the attribute bits in force at it ('B' bold, 'I' italic),
// the runs kept for undo left out: "a:B" for a bold a.
std::string AttributedText()
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    std::string s;
    unsigned uMask = 0;
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketAfter(&bKind, &wSerial)) {
            nKept += bKind == kEngBrOpen ? 1 : bKind == kEngBrClose ? -1 : 0;
        } else if (nKept == 0) {
            const WORD w = EngCodePeek();
            const BYTE bLead = BYTE(w & 0xFF);
            if (bLead == kAttrOn || bLead == kAttrOff) {
                const unsigned uBit = 1u << ((w >> 8) & 0x3F);
                uMask = bLead == kAttrOn ? (uMask | uBit) : (uMask & ~uBit);
            } else if (w > 0x20 && w < 0x7F) {
                s += char(w);
                s += (uMask & (1u << kBold)) != 0 ? "B" : "";
                s += (uMask & (1u << kItalic)) != 0 ? "I" : "";
                s += ' ';
            }
        }
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return s;
}

using AttributeTyping = EndToEnd;

TEST_F(AttributeTyping, TextTypedAfterTheKeysHasTheAttributesTheyLeft)
{
    ASSERT_EQ(Typed("n"), 0);
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed("b"), 0);
    ASSERT_EQ(Command("FontItalicToggle"), 0);
    ASSERT_EQ(Typed("c"), 0);
    // Bold goes off first: its switch-off stood behind italic's after the cursor.
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed("i"), 0);
    ASSERT_EQ(Command("FontItalicToggle"), 0);
    ASSERT_EQ(Typed("p"), 0);
    EXPECT_EQ(AttributedText(), "n bB cBI iI p ");
}

}  // namespace
