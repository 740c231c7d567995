// stylefont.cpp: the searches for the style code whose font governs the insertion point.
#include "engine/stylefont.h"

#include "engine/fontchoiceseams.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"

namespace {

constexpr BYTE kGroupStyle = 0xDD;
constexpr WORD kCodeStyleSpanBegin = 0x21E1;   // passed going back
constexpr WORD kCodeStyleSpanEnd = 0x22E1;     // passed going forward

BYTE Lo(WORD w) { return BYTE(w & 0xFF); }
BYTE Hi(WORD w) { return BYTE(w >> 8); }

// The count of open code groups the formatter keeps while it steps.
UINT GroupDepth()
{
    return g_fmt.codeStack.cEntries;
}

}  // namespace

int EngFindStyleFontBack(WORD* pwFont, BYTE bMode)
{
    *pwFont = 0;
    for (;;) {
        const WORD w = EngSkipBackWhile();
        if (EngTextCursorOffset() == 0)
            return 0;
        if (w == kCodeStyleSpanBegin) {
            (void)FmtCodeRetreat();
            continue;
        }
        if (EngCodeAllowedHere(Lo(w), Hi(w)) == 0)
            return 0;
        if (Lo(w) == kGroupStyle) {
            if (Hi(w) == 0x03 || Hi(w) == 0x09) {
                (void)FmtCodeRetreat();
                (void)EngDirtySet();
            }
            *pwFont = PfxChooseFontPacket(bMode);
            return 1;
        }
        const UINT cDepth = GroupDepth();
        (void)FmtCodeRetreat();
        if (GroupDepth() != cDepth)
            return 0;
    }
}

int EngFindStyleFontForward(WORD* pwFont, BYTE bMode)
{
    *pwFont = 0;
    for (;;) {
        const WORD w = EngSkipForwardWhile();
        if (EngTextCursorAtEnd()) {
            *pwFont = PfxChooseFontPacket(bMode);
            return 1;
        }
        if (w == kCodeStyleSpanEnd) {
            (void)FmtCodeAdvance();
            continue;
        }
        if (EngCodeAllowedHere(Lo(w), Hi(w)) == 0)
            return 0;
        if (Lo(w) == kGroupStyle) {
            if (Hi(w) == 0x00 || Hi(w) == 0x04)
                (void)FmtCodeAdvance();
            *pwFont = PfxChooseFontPacket(bMode);
            return 1;
        }
        const UINT cDepth = GroupDepth();
        (void)FmtCodeAdvance();
        if (GroupDepth() != cDepth)
            return 0;
    }
}
