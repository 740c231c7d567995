// stylefont.cpp: the searches for the style code whose font governs the insertion point.
#include "engine/stylefont.h"

#include "engine/enghooks.h"
#include "engine/fontchoiceseams.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"

namespace {

constexpr BYTE kSfGroupStyle = 0xDD;
constexpr WORD kSfSpanBegin = 0x21E1;   // passed going back
constexpr WORD kSfSpanEnd = 0x22E1;     // passed going forward
// The most codes the forward search steps over before it gives up. Only codes that may stand at
// the insertion point are passed, so an ordinary text ends the search within a few; the count
// ends it also where each step makes more text ahead (a layout that puts a code in front of the
// one it is passing), which would otherwise walk on for ever.
constexpr UINT kSfMaxForwardSteps = 512;

BYTE SfLo(WORD w) { return BYTE(w & 0xFF); }
BYTE SfHi(WORD w) { return BYTE(w >> 8); }

// The count of open code groups the formatter keeps while it steps.
UINT SfGroupDepth()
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
        if (w == kSfSpanBegin) {
            (void)EngCodeRetreat();
            continue;
        }
        if (EngCodeAllowedHere(SfLo(w), SfHi(w)) == 0)
            return 0;
        if (SfLo(w) == kSfGroupStyle) {
            if (SfHi(w) == 0x03 || SfHi(w) == 0x09) {
                (void)EngCodeRetreat();
                (void)EngDirtySet();
            }
            *pwFont = PfxChooseFontPacket(bMode);
            return 1;
        }
        const UINT cDepth = SfGroupDepth();
        (void)EngCodeRetreat();
        if (SfGroupDepth() != cDepth)
            return 0;
    }
}

int EngFindStyleFontForward(WORD* pwFont, BYTE bMode)
{
    *pwFont = 0;
    for (UINT cSteps = 0;; ++cSteps) {
        if (cSteps == kSfMaxForwardSteps)
            return 0;
        const WORD w = EngSkipForwardWhile();
        if (EngTextCursorAtEnd()) {
            *pwFont = PfxChooseFontPacket(bMode);
            return 1;
        }
        if (w == kSfSpanEnd) {
            (void)EngCodeAdvance();
            continue;
        }
        if (EngCodeAllowedHere(SfLo(w), SfHi(w)) == 0)
            return 0;
        if (SfLo(w) == kSfGroupStyle) {
            if (SfHi(w) == 0x00 || SfHi(w) == 0x04)
                (void)EngCodeAdvance();
            *pwFont = PfxChooseFontPacket(bMode);
            return 1;
        }
        const UINT cDepth = SfGroupDepth();
        (void)EngCodeAdvance();
        if (SfGroupDepth() != cDepth)
            return 0;
    }
}
