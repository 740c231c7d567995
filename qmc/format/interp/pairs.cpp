// pairs.cpp: keeping the closing copy of a paired code in step with its opening copy.
#include "format/interp/pairs.h"

#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

namespace {
constexpr UINT kPairPacketWordOffset = 2;   // the packet id is the code's second data word
}

int FmtSwapCodePacket(WORD wId, BYTE* pData, UINT cbData)
{
    if (pData == nullptr || cbData < kPairPacketWordOffset + 2)
        return 0;
    BYTE* pWord = pData + kPairPacketWordOffset;
    const WORD wOld = WORD(pWord[0] | (pWord[1] << 8));
    if (wOld == wId)
        return 0;
    pWord[0] = BYTE(wId);
    pWord[1] = BYTE(wId >> 8);
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (wOld != 0)
        (void)deletePrefix(pArea, wOld);
    if (wId != 0)
        (void)incrementPrefixCount(pArea, wId);
    return 1;
}
