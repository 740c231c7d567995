// codefind.cpp: the one-word code searches over the text.
#include "format/codefind.h"

#include "commands/codesearch.h"
#include "engine/textstore.h"
#include "format/codestep.h"

int EngFindCodeInListForward(const WORD* pwCodes, UINT nCodes)
{
    for (;;) {
        if (EngTextCursorAtEnd())
            return 1;
        const WORD wCode = FmtCodeAdvance();
        for (UINT i = 0; i < nCodes; ++i) {
            if (EdtCodeWordMatches(wCode, pwCodes[i]))
                return 0;
        }
    }
}

int EngFindCodeForward(WORD wCode)
{
    return EngFindCodeInListForward(&wCode, 1);
}

int EngFindCodeBack(WORD wCode)
{
    if (EdtFindCodeWordBack(wCode) != 0)
        return 1;
    // The editing layer's search leaves the cursor after the code; this one stands before it.
    (void)FmtCodeRetreat();
    return 0;
}
