// codestackfind.cpp: looking a code word up in the formatter's window of open paired codes.
#include "format/fonts/codestackfind.h"

#include "format/fmtstate.h"

int FmtCodeStackFind(WORD wKey, DWORD* pdwValue, WORD* piIndex)
{
    const FMTCODESTACK& st = g_fmt.codeStack;
    const bool bAnySubgroup = (wKey >> 8) == 0xFF;
    for (UINT i = st.cEntries; i > 0; --i) {
        const WORD w = st.aEntries[i - 1].wCode;
        const bool bHit = bAnySubgroup ? (w & 0xFF) == (wKey & 0xFF) : w == wKey;
        if (!bHit)
            continue;
        if (pdwValue != nullptr)
            *pdwValue = st.aEntries[i - 1].dwOffset;
        if (piIndex != nullptr)
            *piIndex = WORD(i - 1);
        return 2;
    }
    return 1;
}
