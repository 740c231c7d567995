// paragraphs.cpp: the walk back to a paragraph start and the pending-code test.
#include "engine/paragraphs.h"

#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/docroutines.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/codeat.h"
#include "engine/enghooks.h"
#include "engine/predicates.h"
#include "engine/textstore.h"

#include <algorithm>

namespace {

constexpr WORD kParaHardReturnWord = 0x2AD4;

bool ParaAtTop()
{
    return EngTextCursorOffset() == 0;
}

bool ParaAtStart()
{
    return ParaAtTop() || EngIsParagraphEnd(EngCodePeekBack()) != 0;
}

// The code after the cursor is wCode and not disabled.
bool ParaCodeHere(WORD wCode)
{
    if (EngCodePeek() != wCode)
        return false;
    ENGCODEAT c{};
    return EngCodeAtCursor(&c) && c.pFlags != nullptr && (*c.pFlags & kVarFlagDisabled) == 0;
}

// Steps raw over the code after the cursor; false at the end of the text.
bool ParaStepOver()
{
    ENGCODEAT c{};
    if (!EngCodeAtCursor(&c) || c.cbSize == 0)
        return false;
    return EngTextMoveForward(c.cbSize) == 0;
}

// The depth of kept (deleted) runs a bracket code changes by, walking forward over it: an
// opening bracket enters one, a closing one leaves it; other codes 0.
int ParaBracketStep(WORD w)
{
    if (BYTE(w) != kEngBracketLead)
        return 0;
    const BYTE bKind = BYTE(w >> 8);
    return bKind == kEngBrOpen ? 1 : bKind == kEngBrClose ? -1 : 0;
}

// Forward from the cursor to the paragraph's end; codes inside kept runs are passed over.
bool ParaFindForward(WORD wCode)
{
    int nDepth = 0;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0)
            return false;
        if (nDepth == 0 && ParaCodeHere(wCode))
            return true;
        nDepth = std::max(0, nDepth + ParaBracketStep(w));
        if ((nDepth == 0 && EngIsParagraphEnd(w) != 0) || !ParaStepOver())
            return false;
    }
}

}  // namespace

int EngFindParagraphCode(WORD wCode, int nDir)
{
    const DWORD dwStart = EngTextCursorOffset();
    bool bFound = false;
    if (nDir < 0) {
        int nDepth = 0;
        while (!ParaAtStart() || nDepth > 0) {
            if (EngTextStepBackRaw() == 0)
                break;
            nDepth = std::max(0, nDepth - ParaBracketStep(EngCodePeek()));
            if (nDepth == 0 && ParaCodeHere(wCode)) {
                bFound = true;
                break;
            }
        }
    } else {
        if (nDir == 0) {
            while (!ParaAtStart() && EngTextStepBackRaw() != 0) {
            }
        }
        bFound = ParaFindForward(wCode);
    }
    if (!bFound)
        EngTextMoveRawTo(dwStart);
    if (EngTextCursorOffset() != dwStart)
        g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    return bFound ? 1 : 0;
}

int EngIsParagraphEnd(WORD wCode)
{
    return wCode == kParaHardReturnWord || EngIsNotHardBreak(wCode) == 0 ? 1 : 0;
}

void EngParagraphBack(int fStepFirst, int nCount)
{
    if (fStepFirst != 0 && !ParaAtTop())
        (void)EngCodeRetreat();
    if (nCount >= 2 && ParaAtStart() && !ParaAtTop())
        (void)EngCodeRetreat();   // over the end of the paragraph before
    while (!ParaAtStart()) {
        if (EngCodeRetreat() == 0)
            return;
    }
}

int EngProcessPendingCodes()
{
    const DWORD dwStart = EngTextCursorOffset();
    EngTextMoveBackLong(LONG(dwStart));
    int nAnswer = 1;
    while (!EngTextCursorAtEnd()) {
        ENGCODEAT c;
        if (!EngCodeAtCursor(&c))
            break;
        const WORD wCode = EngCodePeek();
        if (EngCodeToChar(kEngAfterCursor, wCode) != 0 || EngIsNotHardBreak(wCode) == 0) {
            nAnswer = 0;
            break;
        }
        if (EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
            break;
    }
    EngTextMoveRawTo(dwStart);
    return nAnswer;
}
