// sigpacket.cpp: the check and removal of a loaded document's signature packet.
#include "format/sigpacket.h"

#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

bool FmtDropSignaturePacket()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwId = pArea != nullptr ? getPrefix(pArea, kFmtPktSignature, 0) : 0;
    if (dwId == 0)
        return false;
    (void)setPrefixFlags(pArea, dwId, getPrefixFlags(pArea, dwId) & ~kFmtPktFlagSignatureWritten);
    (void)deletePrefix(pArea, dwId);
    return true;
}

void FmtDeletePacket58()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || getPrefix(pArea, kFmtPktSignature, 0) == 0)
        return;
    int nKind = 0;
    DWORD dwHold = 0;
    const bool bWindow =
        g_fmtSigHooks.pfnSignatureWindow != nullptr && g_fmtSigHooks.pfnSignatureWindow(&nKind, &dwHold) != FALSE;
    // A window that holds its signature keeps the packet as it is.
    if (bWindow && dwHold != 0)
        return;
    const bool bCrypto = g_fmtSigHooks.pfnCryptoAvailable != nullptr && g_fmtSigHooks.pfnCryptoAvailable() != FALSE;
    // Only an ordinary document's signature is checked; templates and macros lose it unchecked.
    if (bCrypto && nKind == 0 && g_fmtSigHooks.pfnVerifyDocument != nullptr)
        g_fmtSigHooks.pfnVerifyDocument();
    (void)FmtDropSignaturePacket();
}
