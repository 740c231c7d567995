// pairseams.cpp: stand-ins for the paired-code copies (see pairseams.h).
#include "format/pairseams.h"

#include "engine/codes.h"
#include "engine/seamlog.h"

namespace {
LONG PairSeamWord(const BYTE* pFlags)
{
    // Stepping back from the flags by their offset reaches the lead byte.
    const BYTE* pCode = pFlags - kVarOffFlags;
    return LONG(EngMakeCodeWord(pCode[0], pCode[kVarOffSubgroup]));
}
}

int FmtPairCopyName(const BYTE*, UINT, BYTE* pFlags, BYTE*)
{
    EngSeamRecord("FmtPairCopyName", PairSeamWord(pFlags));
    return 0;
}

int FmtPairCopyPrefixed(const BYTE*, UINT, BYTE* pFlags, BYTE*)
{
    EngSeamRecord("FmtPairCopyPrefixed", PairSeamWord(pFlags));
    return 0;
}

int FmtPairCopyHeader(const BYTE*, UINT, BYTE* pFlags, BYTE*)
{
    EngSeamRecord("FmtPairCopyHeader", PairSeamWord(pFlags));
    return 0;
}

int FmtPairCopyBorder(int iKind, const BYTE*, UINT, BYTE*, BYTE*)
{
    EngSeamRecord("FmtPairCopyBorder", iKind);
    return 0;
}
