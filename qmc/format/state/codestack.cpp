// codestack.cpp: the formatter's stack of open paired codes (see codestack.h).
#include "format/state/codestack.h"

#include "engine/inshandlers.h"
#include "format/fmtstate.h"

#include <algorithm>

int FmtCodeStackPush(WORD wCode, DWORD dwOffset)
{
    FMTCODESTACK& st = g_fmt.codeStack;
    // A full window gives its oldest entry to the document's stack of open codes.
    if (st.cEntries >= kFmtCodeStackMax) {
        if (EngCodeStackOverflow(st.aEntries[0].wCode, st.aEntries[0].dwOffset) != 0)
            return -1;
        std::copy(st.aEntries + 1, st.aEntries + st.cEntries, st.aEntries);
        --st.cEntries;
    }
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
    // An entry the window gave up lies on the document's stack.
    return EngCodeStackDrop(wCode);
}

namespace {

bool StackKeeps(WORD wOpening, BYTE bKind)
{
    return wOpening == kFmtCodeStyleRun || wOpening == kFmtCodeStyleRun2 || bKind == kFmtPairKindStacked;
}

}  // namespace

int FmtCodeStackRecord(WORD wCode, BYTE bKind, DWORD dwOffset)
{
    if (!StackKeeps(wCode, bKind))
        return 1;
    return FmtCodeStackPush(wCode, dwOffset);
}

int FmtCodeStackTake(WORD wCode, BYTE bKind)
{
    const WORD wOpening = WORD(wCode - kFmtClosingStep);
    if (wCode < kFmtClosingStep || !StackKeeps(wOpening, bKind))
        return 1;
    return FmtCodeStackRemove(wOpening);
}
