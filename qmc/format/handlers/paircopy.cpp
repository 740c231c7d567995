// paircopy.cpp: the copies that keep a paired code's closing copy in step: its data, its flags
// byte, its packet-id list, the per-kind copies built from them, and the copy an SGML end code
// keeps of its opening code in its saved area.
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

namespace {

constexpr BYTE kPairSgmlGroup = 0xE1;
constexpr BYTE kPairElementBegin = 0x20;
constexpr BYTE kPairMarkedSection = 0x2A;
// Saved-area sizes of the end codes: the copy of the opening code behind the measurement block,
// and 4 bytes of room for the pair behind the copy.
constexpr UINT kPairElementEndBase = 29;    // + the bytes of the element name
constexpr UINT kPairSectionEndBase = 26;    // + 1 + 2n with a list of n ids
constexpr UINT kPairOtherEndSize = 21;
constexpr UINT kPairSectionDataBytes = 7;
constexpr BYTE kPairHidingBits = 0x03;
// The element begin's saved area: element number, layout stamp, rule index.
constexpr UINT kPairBeginElementAt = 14;
constexpr UINT kPairBeginStampAt = 17;
constexpr UINT kPairStampBytes = 4;
constexpr UINT kPairBeginRuleAt = 21;
constexpr WORD kPairNoElement = 32760;      // the element is not declared
constexpr WORD kPairNoRule = 0xFFFE;        // no layout rule applies
constexpr UINT kPairMaxCodeSize = 0xFFFF;

void PairPutWord(std::vector<BYTE>* pOut, WORD w)
{
    pOut->push_back(BYTE(w));
    pOut->push_back(BYTE(w >> 8));
}

// The bytes of an element begin's name before its terminator, with whether it has one; a name
// without its terminator runs over every whole character of the data.
UINT PairNameBytes(const VARCODEVIEW& open, bool* pfEnded)
{
    UINT i = 0;
    for (; i + 2 <= open.cbData; i += 2) {
        if (open.pData[i] == 0 && open.pData[i + 1] == 0) {
            *pfEnded = true;
            return i;
        }
    }
    *pfEnded = false;
    return i;
}

// What an element end keeps of its begin: the element-state byte, the element number, layout
// stamp and rule index of the begin's saved area, then the name with its terminator. Answers
// the end's saved-area size.
UINT PairElementCopy(const VARCODEVIEW& open, std::vector<BYTE>* pCopy)
{
    bool fEnded = false;
    const UINT cbName = PairNameBytes(open, &fEnded);
    const UINT iState = cbName + 2;
    pCopy->push_back(fEnded && iState < open.cbData ? open.pData[iState] : 0);
    const BYTE* pArea = open.pExtra;
    const UINT cbArea = open.cbExtra;
    PairPutWord(pCopy, cbArea >= kPairBeginElementAt + 2 ? WdsGetU16(pArea + kPairBeginElementAt) : kPairNoElement);
    for (UINT i = 0; i < kPairStampBytes; ++i)
        pCopy->push_back(cbArea >= kPairBeginStampAt + kPairStampBytes ? pArea[kPairBeginStampAt + i] : 0);
    PairPutWord(pCopy, cbArea >= kPairBeginRuleAt + 2 ? WdsGetU16(pArea + kPairBeginRuleAt) : kPairNoRule);
    pCopy->insert(pCopy->end(), open.pData, open.pData + cbName);
    PairPutWord(pCopy, 0);
    return kPairElementEndBase + cbName;
}

// What a marked section end keeps of its start: the flags byte, the id list (count byte and
// ids) and the 7 data bytes.
UINT PairSectionCopy(const VARCODEVIEW& open, std::vector<BYTE>* pCopy)
{
    const bool fIds = (open.bFlags & kVarFlagHasIds) != 0;
    pCopy->push_back(open.bFlags);
    if (fIds) {
        pCopy->push_back(BYTE(open.nIds));
        pCopy->insert(pCopy->end(), open.pIds, open.pIds + 2 * size_t(open.nIds));
    }
    for (UINT i = 0; i < kPairSectionDataBytes; ++i)
        pCopy->push_back(i < open.cbData ? open.pData[i] : 0);
    return kPairSectionEndBase + (fIds ? 1 + 2 * open.nIds : 0);
}

// What any other end keeps of its start: the first packet id and the hiding state.
UINT PairOtherCopy(const VARCODEVIEW& open, std::vector<BYTE>* pCopy)
{
    PairPutWord(pCopy, open.nIds != 0 ? WdsGetU16(open.pIds) : 0);
    pCopy->push_back(open.cbData != 0 ? BYTE(open.pData[0] & kPairHidingBits) : 0);
    return kPairOtherEndSize;
}

} // namespace

int FmtPairSavedSize(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, UINT* pcbSize, FMTPAIRSTAGE* pStage)
{
    VARCODEVIEW open{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open))
        return 0;
    FMTCODEVIEW close{};
    if (!FmtDecodeAfter(&close) || !close.fWhole || close.pFlags != pFlags)
        return 0;
    std::vector<BYTE> copy;
    UINT cbSaved = 0;
    if (open.bGroup == kPairSgmlGroup && open.bSubgroup == kPairElementBegin)
        cbSaved = PairElementCopy(open, &copy);
    else if (open.bGroup == kPairSgmlGroup && open.bSubgroup == kPairMarkedSection)
        cbSaved = PairSectionCopy(open, &copy);
    else
        cbSaved = PairOtherCopy(open, &copy);
    // A long element name could take the end code past its 16-bit size: it keeps what it has.
    if (close.cbSize - close.cbSaved + cbSaved > kPairMaxCodeSize)
        return 0;
    *pcbSize = cbSaved;
    if (close.cbSaved >= cbSaved) {
        std::memcpy(close.pData + close.cbData + kFmtPairCopyAt, copy.data(), copy.size());
        return 0;
    }
    if (pStage != nullptr) {
        pStage->cbSaved = cbSaved;
        pStage->bytes = std::move(copy);
    }
    return 1;
}

bool FmtPairPlaceStaged(const FMTPAIRSTAGE& stage)
{
    if (stage.bytes.empty() || stage.cbSaved < kFmtPairCopyAt + stage.bytes.size())
        return false;
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fWhole || v.cbSaved < stage.cbSaved)
        return false;
    std::memcpy(v.pData + v.cbData + kFmtPairCopyAt, stage.bytes.data(), stage.bytes.size());
    return true;
}
