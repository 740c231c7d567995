// paragraphs.cpp: the walk back to a paragraph start and the pending-code test.
#include "engine/paragraphs.h"

#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/enghooks.h"
#include "engine/predicates.h"
#include "engine/textstore.h"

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

}  // namespace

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
