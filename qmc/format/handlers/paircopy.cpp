// paircopy.cpp: the copies that keep a paired code's closing copy in step: its data, its flags
// byte, its packet-id list, and the per-kind copies built from them.
#include "format/handlers/paircopy.h"

#include "engine/adoption.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/interp/codeview.h"
#include "platform/maker/wds/wds.h"

#include "core/qmexception.h"

#include <algorithm>
#include <cstring>
#include <vector>

int FmtPairCopyData(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData)
{
    VARCODEVIEW open{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open))
        return 0;
    FMTCODEVIEW close{};
    if (!FmtDecodeAfter(&close) || !close.fWhole || close.pFlags != pFlags || close.pData != pData)
        return 0;
    if (close.cbData >= open.cbData) {
        if (open.cbData != 0)
            std::memmove(pData, open.pData, open.cbData);
        return 0;
    }
    // The opening code may lie in the text that the growth moves: take its data first.
    const std::vector<BYTE> data(open.pData, open.pData + open.cbData);
    BYTE* pPos = pData;
    if (EngReplaceCodeData(data.data(), &pPos, UINT(data.size()), close.cbData) != 0)
        return 0;
    // The data-size word stands right before the data, in the code's head before the cursor's gap.
    pPos[-2] = BYTE(data.size());
    pPos[-1] = BYTE(data.size() >> 8);
    return 0;
}

namespace {

// The closing code after the cursor, parsed in place; false when it is not whole.
bool PairCloseView(BYTE* pFlags, VARCODEVIEW* pView)
{
    FMTCODEVIEW close{};
    if (!FmtDecodeAfter(&close) || !close.fWhole || (pFlags != nullptr && close.pFlags != pFlags))
        return false;
    return EngVarCodeParse(close.pCode, close.cbSize, pView) != FALSE;
}

} // namespace

int FmtPairIdsDiffer(const VARCODEVIEW& a, const VARCODEVIEW& b)
{
    if (a.nIds != b.nIds)
        return 1;
    return a.nIds != 0 && std::memcmp(a.pIds, b.pIds, 2 * size_t(a.nIds)) != 0 ? 1 : 0;
}

int FmtCopyPacketIds(const VARCODEVIEW& open)
{
    VARCODEVIEW close{};
    if (!PairCloseView(nullptr, &close) || FmtPairIdsDiffer(open, close) == 0)
        return 0;
    std::vector<WORD> ids(open.nIds);
    for (UINT i = 0; i < open.nIds; ++i)
        ids[i] = WdsGetU16(open.pIds + 2 * i);
    std::vector<WORD> oldIds(close.nIds);
    for (UINT i = 0; i < close.nIds; ++i)
        oldIds[i] = WdsGetU16(close.pIds + 2 * i);
    const std::vector<BYTE> extra(close.pExtra, close.pExtra + close.cbExtra);
    VARCODEDEF def{close.bGroup, close.bSubgroup,
                   BYTE((close.bFlags & ~kVarFlagHasIds) | ((open.bFlags & kVarFlagHasIds) != 0 ? kVarFlagHasIds : 0))};
    def.pIds = ids.data();
    def.nIds = UINT(ids.size());
    def.pData = close.pData;
    def.cbData = close.cbData;
    def.cbExtra = close.cbExtra;
    std::vector<BYTE> code = EngVarCodeMake(def);
    if (code.empty())
        return 0;
    if (!extra.empty())
        std::copy(extra.begin(), extra.end(), code.end() - kVarTrailerSize - ptrdiff_t(extra.size()));
    const UINT cbOld = close.cbTotal;
    try {
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
    } catch (const CQuillmarkException&) {
        return 0;   // no room: the closing copy stays as it was
    }
    (void)EngTextMoveForward(DWORD(code.size()));
    EngDeleteBytesChunked(cbOld);
    (void)EngTextMoveBack(DWORD(code.size()));
    PFXAREA* pArea = g_eng.pfx.pArea;
    for (WORD w : ids) {
        if (w != 0)
            (void)incrementPrefixCount(pArea, w);
    }
    for (WORD w : oldIds) {
        if (w != 0)
            (void)deletePrefix(pArea, w);
    }
    return 1;
}

int FmtPairCopyFlags(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* /*pData*/)
{
    VARCODEVIEW open{};
    VARCODEVIEW close{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open) || !PairCloseView(pFlags, &close))
        return 0;
    *pFlags = BYTE((open.bFlags & ~kVarFlagHasIds) | (*pFlags & kVarFlagHasIds));
    return 0;
}

int FmtPairCopyIds(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* /*pData*/)
{
    VARCODEVIEW open{};
    VARCODEVIEW close{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open) || !PairCloseView(pFlags, &close))
        return 0;
    // The opening code may lie in the text the rewrite moves: work from a copy of it.
    const std::vector<BYTE> copy(pOpen, pOpen + cbOpen);
    VARCODEVIEW kept{};
    if (!EngVarCodeParse(copy.data(), copy.size(), &kept))
        return 0;
    return FmtCopyPacketIds(kept);
}

namespace {

// What PairCopyWhole takes from the opening code besides its data and id list.
inline constexpr bool kPairWithFlags = true;

// Brings the closing code after the cursor in step with the opening code: its data (grown when
// it holds less), its id list and, with fFlags, its flags byte. 1 when the ids changed.
int PairCopyWhole(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData, bool fFlags)
{
    VARCODEVIEW close{};
    if (pOpen == nullptr || !PairCloseView(pFlags, &close))
        return 0;
    // The opening code may lie in the text that the rewrites move: work from a copy of it.
    const std::vector<BYTE> copy(pOpen, pOpen + cbOpen);
    VARCODEVIEW open{};
    if (!EngVarCodeParse(copy.data(), copy.size(), &open))
        return 0;
    (void)FmtPairCopyData(copy.data(), UINT(copy.size()), pFlags, pData);
    const int iIds = FmtCopyPacketIds(open);
    if (!fFlags)
        return iIds;
    // The rewrites leave the closing code after the cursor; its flags byte is found afresh.
    FMTCODEVIEW now{};
    if (FmtDecodeAfter(&now) && now.fWhole)
        *now.pFlags = BYTE((open.bFlags & ~kVarFlagHasIds) | (*now.pFlags & kVarFlagHasIds));
    return iIds;
}

} // namespace

int FmtPairCopyName(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData)
{
    return PairCopyWhole(pOpen, cbOpen, pFlags, pData, !kPairWithFlags);
}

int FmtPairCopyPrefixed(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData)
{
    return PairCopyWhole(pOpen, cbOpen, pFlags, pData, !kPairWithFlags);
}

int FmtPairCopyHeader(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData)
{
    return PairCopyWhole(pOpen, cbOpen, pFlags, pData, kPairWithFlags);
}

int FmtPairCopyBorder(int iKind, const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData)
{
    if (iKind < 1 || iKind > 3)
        return 0;
    VARCODEVIEW open{};
    VARCODEVIEW close{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open) || !PairCloseView(pFlags, &close))
        return 0;
    // The border record of the pass was built from the opening copy's style and fill packets:
    // while the closing copy names the same ones it already matches.
    if (FmtPairIdsDiffer(open, close) == 0)
        return 0;
    (void)PairCopyWhole(pOpen, cbOpen, pFlags, pData, !kPairWithFlags);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return 1;
}

bool FmtPairSizes(const BYTE* pOpen, UINT cbOpen, UINT* pcbOpen, UINT* pcbClose)
{
    *pcbOpen = 0;
    *pcbClose = 0;
    VARCODEVIEW open{};
    VARCODEVIEW close{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open) || !PairCloseView(nullptr, &close))
        return false;
    *pcbOpen = open.cbTotal;
    *pcbClose = close.cbTotal;
    return true;
}
