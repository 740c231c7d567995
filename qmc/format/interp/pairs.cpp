// pairs.cpp: keeping the closing copy of a paired code in step with its opening copy.
#include "format/interp/pairs.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "format/handlers/paircopy.h"
#include "format/interp/codeview.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr UINT kPairPacketWordOffset = 2;   // the packet id is the code's second data word
constexpr UINT kPairSizeWordOffset = 4;     // the size word of the font-size codes
constexpr UINT kPairPageDefBytes = 82;      // the page definition of a paper-size code
constexpr UINT kPairFormDescOffset = 163;   // the form description, from the code's first byte
constexpr UINT kPairFormDescBytes = 81;
constexpr UINT kPairFormDescMinCode = 245;  // an opening code that carries a form description
constexpr UINT kPairLabelBytes = 100;
constexpr UINT kPairSubdivideBytes = 2;
constexpr BYTE kPairNoFormDesc = 0xFF;

// Copies up to cb bytes from the opening code's data to the closing code's, as far as both
// hold them.
void PairCopyBytes(const VARCODEVIEW& open, const FMTCODEVIEW& close, UINT cb)
{
    const UINT n = std::min({cb, open.cbData, close.cbData});
    if (n != 0)
        std::memmove(close.pData, open.pData, n);
}

WORD PairWordAt(const BYTE* p, UINT cb, UINT off)
{
    return off + 2 <= cb ? WORD(p[off] | (p[off + 1] << 8)) : 0;
}

// The opening code's packet word put into the closing code (FmtSwapCodePacket).
int PairSwapPacket(const VARCODEVIEW& open, const FMTCODEVIEW& close)
{
    if (open.cbData < kPairPacketWordOffset + 2)
        return 0;
    return FmtSwapCodePacket(PairWordAt(open.pData, open.cbData, kPairPacketWordOffset), close.pData, close.cbData);
}

// The font codes: the packet or size word when it differs, then the first data byte cleared.
int PairFontWord(const VARCODEVIEW& open, const FMTCODEVIEW& close, bool bPacket)
{
    int iChanged = 0;
    if (bPacket) {
        iChanged = PairSwapPacket(open, close);
    } else if (open.cbData >= kPairSizeWordOffset + 2 && close.cbData >= kPairSizeWordOffset + 2) {
        std::memcpy(close.pData + kPairSizeWordOffset, open.pData + kPairSizeWordOffset, 2);
    }
    if (close.cbData >= 1)
        close.pData[0] = 0;
    return iChanged;
}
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

int FmtSyncPairedCode(WORD wCode, const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData)
{
    FMTCODEVIEW close{};
    if (!FmtDecodeAfter(&close) || !close.fWhole || close.pFlags != pFlags || close.pData != pData)
        return 0;
    VARCODEVIEW open{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open))
        return 0;
    switch (BYTE(wCode)) {
    case 0xD6: return FmtPairCopyFlags(pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    case 0xD8: return FmtPairCopyIds(pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    case 0xD9: return FmtPairCopyName(pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    default: break;
    }
    switch (wCode) {
    case 0x03D1:
    case 0x12D3:
        return FmtPairCopyPrefixed(pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    case 0x10D1: return FmtPairCopyBorder(1, pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    case 0x0FD3: return FmtPairCopyBorder(2, pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    case 0x03D2: return FmtPairCopyBorder(3, pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    case 0x0ED3: return FmtPairCopyHeader(pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    case 0x10D3:
        (void)FmtPairCopyData(pOpen, cbOpen, pFlags, pData);
        return PairSwapPacket(open, close);
    case 0x11D1: {
        PairCopyBytes(open, close, kPairPageDefBytes);
        const UINT cbFormEnd = kPairFormDescOffset + kPairFormDescBytes;
        if (open.cbTotal >= kPairFormDescMinCode) {
            if (close.cbSize >= cbFormEnd)
                std::memmove(close.pCode + kPairFormDescOffset, pOpen + kPairFormDescOffset, kPairFormDescBytes);
        } else if (close.cbData >= 1) {
            close.pData[0] = kPairNoFormDesc;
        }
        return 0;
    }
    case 0x12D1:
        PairCopyBytes(open, close, kPairLabelBytes);
        return 0;
    case 0x14D1:
        PairCopyBytes(open, close, kPairSubdivideBytes);
        return 0;
    case 0x18D1:
        return PairSwapPacket(open, close);
    case 0x1AD4:
    case 0x4ED4:
        return PairFontWord(open, close, true);
    case 0x1BD4:
    case 0x4FD4:
        return PairFontWord(open, close, false);
    default:
        return FmtPairCopyData(pOpen, cbOpen, pFlags, pData) != 0 ? 1 : 0;
    }
}
