// fmtwalks.cpp: the engine base's walks for the formatter: the walk while the walk option is on
// and the skip over codes that an insertion may pass.
#include "engine/fmtsupport.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/codestep.h"

namespace {

constexpr WORD kCodeWalkEnd = 0x08E2;   // a forward walk stops before this word

}  // namespace

int EngWalkWhileOption(WORD* pwLast)
{
    if (pwLast != nullptr)
        *pwLast = 0;
    int cPassed = 0;
    // The formatter may turn the option off as it passes a code, so it is read before each step.
    while ((g_eng.bEditOptions2 & kEngEdit2WalkOption) != 0) {
        const bool bBack = (g_eng.bPairFlags & kEngPairBack) != 0;
        if (!bBack) {
            const WORD wNext = EngCodePeek();
            if (g_eng.bAtEnd || wNext == kCodeWalkEnd)
                break;
        }
        // FmtCodeRetreat answers the code now after the cursor, the one it passed.
        const WORD w = bBack ? FmtCodeRetreat() : FmtCodeAdvance();
        if (w == 0)
            break;
        ++cPassed;
        if (pwLast != nullptr)
            *pwLast = w;
    }
    return cPassed;
}
