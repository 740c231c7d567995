// codestep.cpp: single-code steps over the current text, the backward byte guarantee, and the
// reset of the running state at the top of the document.
#include "format/codestep.h"

#include "engine/codes.h"
#include "engine/internal.h"
#include "engine/pairregion.h"
#include "format/fmtstate.h"

namespace {

DWORD s_cResetTop = 0;

// The stand-in's measure of a code: a character its pitch, a space the width of a space, any
// other code nothing.
LONG StandInWidth(WORD wCode)
{
    if (wCode == 0x20 || wCode == kCodeSoftSpace)
        return g_fmt.lSpaceWidth;
    return wCode > 0x20 && wCode < 0x80 ? g_fmt.lPitch : 0;
}

}  // namespace

// SEAM: the formatter's forward step. It carries the code across the gap with its size and
// answers its code word; the full step measures characters, keeps the running line, width and
// page state, runs the code interpreter, removes empty codes and serves the drop-cap hooks.
// The stand-in keeps the running width with a fixed pitch per character. A variable-length code of non-zero kind goes to the paired-region hook, as in the full step.
WORD FmtCodeAdvance()
{
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) != 0)
        return 0;
    const bool bVar = EngCodeClass(bCode) == kCodeClassVar;
    const BYTE bFlags = bVar ? *pData : 0;
    EngTextMoveForward(cb == 0 ? 1 : cb);
    const WORD wCode = WORD(bCode | (bSubgroup << 8));
    g_fmt.lWidth += StandInWidth(wCode);
    if (bVar && (bFlags & kVarFlagKindMask) != 0)
        EngCodeKindHook(wCode, bFlags);
    g_eng.bAtEnd = 0;
    return wCode;
}

// SEAM: the formatter's backward step. It carries the code before the cursor back across the
// gap and answers the code word now after the cursor; the full step takes back the code's
// contributions to the running state and restores what the code had switched. A variable-
// length code goes to the backward paired-region hook, as in the full step.
WORD FmtCodeRetreat()
{
    if (EngTextStepBackRaw() == 0)
        return 0;
    const WORD wCode = EngCodePeek();
    g_fmt.lWidth -= StandInWidth(wCode);
    const BYTE bCode = BYTE(wCode & 0xFF);
    if (EngCodeClass(bCode) == kCodeClassVar && EngTextEnsure(kVarOffFlags + 1) == 0)
        EngCodeKindHookBack(wCode, EngCurText().pGapEnd[kVarOffFlags]);
    g_eng.bAtEnd = 0;
    return wCode;
}

int FmtEnsureBytesAhead(DWORD n)
{
    TEXTBUF& t = EngCurText();
    n &= 0xFFFF;
    while (EngTbBefore(t) < n) {
        if (EngTextRefillBack() != 0) {
            g_eng.bAtEnd = 1;
            return 1;
        }
    }
    g_eng.bAtEnd = 0;
    return 0;
}

// SEAM: the formatter's reset of its running line, column and page state for the top of the
// document. It only counts its calls until the formatter's running state exists; the full
// routine sets that state from the document's first page format.
void FmtResetTopState()
{
    ++s_cResetTop;
}

DWORD FmtResetTopStateCount()
{
    return s_cResetTop;
}
