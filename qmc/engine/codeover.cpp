// codeover.cpp: moving over one code for the interpreter, the soft-break test, the saved-area
// length of a code kind and the 0xF1 marker's handler.
#include "engine/codeover.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/pairregion.h"
#include "engine/textstore.h"
#include "format/interp/codetable.h"
#include "format/interp/codeview.h"

namespace {
constexpr BYTE kCodeOverBreakSoft = 0x02;   // the formatter inserted the break
}

WORD EngStepOverCode()
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v))
        return 0;
    // A damaged code has no kind the hooks could trust.
    const BYTE bFlags = v.pFlags != nullptr ? *v.pFlags : 0;
    EngTextMoveForward(v.cbSize == 0 ? 1 : v.cbSize);
    if ((bFlags & kVarFlagKindMask) != 0)
        EngCodeKindHook(v.wWord, bFlags);
    return v.wWord;
}

int EngIsNotSoftBreak(WORD wCode)
{
    const UINT iBreak = EngBreakIndex(wCode);
    if (iBreak == kEngNoBreak)
        return 1;
    return (EngBreakKind(iBreak) & kCodeOverBreakSoft) != 0 ? 0 : 1;
}

UINT EngSavedAreaSize(WORD wCode)
{
    const int cb = FmtCodeTableSavedLength(BYTE(wCode), BYTE(wCode >> 8));
    return cb < 0 ? 0 : UINT(cb);
}

int EngApplyF1Code()
{
    return 0;
}
