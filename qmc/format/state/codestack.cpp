// codestack.cpp: the formatter's stack of open paired codes (see codestack.h).
#include "format/state/codestack.h"

#include "format/fmtstate.h"

int FmtCodeStackPush(WORD wCode, DWORD dwOffset)
{
    FMTCODESTACK& st = g_fmt.codeStack;
    // FIXME: the engine's overflow service will take the oldest entry into the document's list
    // of open codes; until it exists a full stack refuses, as that service does when its list
    // cannot grow.
    if (st.cEntries >= kFmtCodeStackMax)
        return -1;
    st.aEntries[st.cEntries++] = {wCode, dwOffset};
    return 0;
}

int FmtCodeStackRemove(WORD wCode)
{
    FMTCODESTACK& st = g_fmt.codeStack;
    for (UINT i = st.cEntries; i > 0; --i) {
        if (st.aEntries[i - 1].wCode != wCode)
            continue;
        for (UINT j = i; j < st.cEntries; ++j)
            st.aEntries[j - 1] = st.aEntries[j];
        --st.cEntries;
        return 0;
    }
    return -1;
}
