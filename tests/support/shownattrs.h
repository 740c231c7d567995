// shownattrs.h: the current document's text as the user sees it with the codes shown: the runs
// kept for undo left out, the codes of one attribute as "[B" (on) and "B]" (off), and where a
// code of it or a character stands.
#pragma once

#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/internal.h"
#include "engine/textstore.h"

#include <string>

inline constexpr BYTE kTestAttrOn = 0xF2;
inline constexpr BYTE kTestAttrOff = 0xF3;
inline constexpr BYTE kTestAttrBold = 12;
inline constexpr BYTE kTestAttrIgnored = 0x80;   // the ignored bit of an attribute code's second byte

// Calls fn(code word) for every code of the current text outside the runs kept for undo, the
// cursor before the code; fn answers false to stop there. The cursor ends where it was.
template <class FN>
void TestForEachVisibleCode(FN fn)
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketAfter(&bKind, &wSerial))
            nKept += bKind == kEngBrOpen ? 1 : bKind == kEngBrClose ? -1 : 0;
        else if (nKept == 0 && !fn(EngCodePeek()))
            break;
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
}

// The visible text: each code as label(code word) names it, printable characters that it leaves
// unnamed as they are and every other code as "#".
template <class LABEL>
std::string TestShownWith(LABEL label)
{
    std::string s;
    TestForEachVisibleCode([&](WORD w) {
        const std::string strLabel = label(w);
        if (!strLabel.empty())
            s += strLabel;
        else if (w > 0x20 && w < 0x7F)
            s += char(w);
        else
            s += '#';
        return true;
    });
    return s;
}

// The visible text: printable characters as they are, the codes of attribute bAttr as "[B" and
// "B]" (with a "*" when the formatter marked one ignored, which the reveal-codes pane shows as
// an automatic code), every other code as "#".
inline std::string TestShownText(BYTE bAttr)
{
    std::string s;
    TestForEachVisibleCode([&](WORD w) {
        const BYTE bLead = BYTE(w & 0xFF);
        if ((bLead == kTestAttrOn || bLead == kTestAttrOff) && ((w >> 8) & 0x3F) == bAttr) {
            s += bLead == kTestAttrOn ? "[B" : "B]";
            if ((EngCurText().pGapEnd[1] & kTestAttrIgnored) != 0)
                s += "*";
        } else if (w > 0x20 && w < 0x7F) {
            s += char(w);
        } else {
            s += '#';
        }
        return true;
    });
    return s;
}

// The offset of the first visible code that test(code word) accepts; the text's length when none
// does.
template <class TEST>
DWORD TestOffsetOf(TEST test)
{
    DWORD dwFound = EngTextLength();
    TestForEachVisibleCode([&](WORD w) {
        if (!test(w))
            return true;
        dwFound = EngTextCursorOffset();
        return false;
    });
    return dwFound;
}

// The offset of the first visible code of attribute bAttr with lead byte bLead (on or off).
inline DWORD TestOffsetOfAttr(BYTE bLead, BYTE bAttr)
{
    return TestOffsetOf([=](WORD w) { return BYTE(w & 0xFF) == bLead && ((w >> 8) & 0x3F) == bAttr; });
}
