// savedarea.cpp: sizing the saved area of the code after the cursor.
#include "format/interp/savedarea.h"

#include "engine/adoption.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/internal.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/paircopy.h"
#include "format/interp/codeview.h"
#include "format/interp/pairs.h"
#include "format/settingvalue.h"

#include <algorithm>
#include <vector>

namespace {
constexpr BYTE kSavedLineNoPairs = 0x41;   // line-state bits under which kinds 6 and 7 are dropped
constexpr UINT kSavedPairRoom = 4;              // what a paired code keeps of its partner

// The SGML end codes that size their own pair room.
bool SavedIsSgmlEndCode(BYTE bGroup, BYTE bSubgroup)
{
    return bGroup == 0xE1 && (bSubgroup == 0x22 || bSubgroup == 0x2B || bSubgroup == 0x2D);
}
constexpr BYTE kSavedSgmlOrphan = 0x80;     // an SGML end code met no opening code
constexpr BYTE kSavedMergeGroup = 0xDE;
constexpr WORD kSavedMergeAny = 0xFFDE;     // any open merge code

// The opening subgroup of an SGML end code: 0x20 for 0x22, 0x2A for 0x2B, 0x2C for 0x2D.
BYTE SavedSgmlStartOf(BYTE bSubgroup)
{
    return bSubgroup == 0x22 ? 0x20 : BYTE(bSubgroup - 1);
}

// Whether the code word is on the open-code stack, with the word of the entry found.
bool SavedOnStack(WORD wCode, WORD* pwFound)
{
    WORD i = 0;
    const int iFound = EngCodeStackFind(wCode, nullptr, &i);
    if (iFound != 2 && iFound != 4)
        return false;
    if (pwFound != nullptr)
        *pwFound = iFound == 2 ? g_fmt.codeStack.aEntries[i].wCode : g_eng.doc.pOpenCodes[i].wCode;
    return true;
}

} // namespace

UINT FmtSavedAreaLength(UINT cbTotal, BYTE bFlags, UINT nIds, UINT cbData)
{
    UINT cbFixed = kVarCodeMinSize + cbData;
    if ((bFlags & kVarFlagHasIds) != 0)
        cbFixed += 2 * nIds + 1;
    return cbTotal >= cbFixed ? cbTotal - cbFixed : 0;
}

UINT FmtSetSavedAreaLength(UINT cbLength, BYTE** ppFlags, BYTE** ppData)
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fWhole)
        return 0;
    if (v.cbSaved != cbLength) {
        // The kept part of the old area moves with the code; what is new starts as 0.
        std::vector<BYTE> area(cbLength, 0);
        std::copy_n(v.pData + v.cbData, std::min(cbLength, v.cbSaved), area.begin());
        BYTE* pPos = v.pData + v.cbData;
        EngReplaceCodeData(area.data(), &pPos, cbLength, v.cbSaved);
        FmtDecodeAfter(&v);
    }
    *ppFlags = v.pFlags;
    *ppData = v.pData;
    return v.cbSaved;
}

UINT FmtPairedSavedSize(BYTE* pFlags, BYTE bGroup, BYTE bSubgroup, UINT cbSize, FMTPAIRSTAGE* pStage)
{
    const BYTE bKind = *pFlags & kVarFlagKindMask;
    if (bKind == 1 || bKind == 2) {
        if ((bSubgroup & bKind) == 0)
            return cbSize;
        if (SavedIsSgmlEndCode(bGroup, bSubgroup)) {
            // An end code without its element's start open marks the SGML state and keeps its size.
            const WORD wStart = EngMakeCodeWord(bGroup, SavedSgmlStartOf(bSubgroup));
            if (!SavedOnStack(wStart, nullptr)) {
                g_fmt.bSgmlState |= kSavedSgmlOrphan;
                return cbSize;
            }
            // The end follows its start: ignored with it, and its saved area sized for and
            // holding its copy of the start (never smaller than asked).
            UINT cbStart = 0;
            const BYTE* pStart = EngCallHook(g_engHooks.pfnCodeStackRecord, static_cast<const BYTE*>(nullptr), wStart, &cbStart);
            if (pStart == nullptr || cbStart <= kVarOffFlags)
                return cbSize;
            *pFlags = BYTE((*pFlags & ~kVarFlagDisabled) | (pStart[kVarOffFlags] & kVarFlagDisabled));
            UINT cbPair = cbSize;
            (void)FmtPairSavedSize(pStart, cbStart, pFlags, &cbPair, pStage);
            return std::max(cbSize, cbPair);
        }
        // A merge code takes the closing subgroup of the open merge code.
        WORD wOpen = 0;
        BYTE* pCode = pFlags - kVarOffFlags;
        if (bGroup == kSavedMergeGroup && SavedOnStack(kSavedMergeAny, &wOpen))
            pCode[kVarOffSubgroup] = BYTE((wOpen >> 8) + 1);
        return cbSize + kSavedPairRoom;
    }
    if (bKind != 6 && bKind != 7)
        return cbSize;
    if ((g_fmt.bLineState & kSavedLineNoPairs) != 0) {
        *pFlags &= BYTE(~kVarFlagKindMask);
        return cbSize;
    }
    const WORD wCode = EngMakeCodeWord(bGroup, bSubgroup);
    if (!SavedOnStack(wCode, nullptr)) {
        // A restore that carries its own value keeps its kind: it still closes the pair.
        if (bKind == 6 && !FmtRestoresByValue(wCode))
            *pFlags &= BYTE(~kVarFlagKindMask);
        return cbSize;
    }
    // The opening copy decides: an ignored one makes this code ignored, else its contents are
    // copied here.
    UINT cbOpen = 0;
    const BYTE* pOpen = EngCallHook(g_engHooks.pfnCodeStackRecord, static_cast<const BYTE*>(nullptr), wCode, &cbOpen);
    if (pOpen != nullptr && cbOpen > kVarOffFlags) {
        if ((pOpen[kVarOffFlags] & kVarFlagDisabled) != 0) {
            *pFlags |= kVarFlagDisabled;
        } else {
            FMTCODEVIEW v{};
            if (FmtDecodeAfter(&v) && v.pFlags == pFlags)
                (void)FmtSyncPairedCode(wCode, pOpen, cbOpen, v.pFlags, v.pData);
        }
    }
    return cbSize + kSavedPairRoom;
}

void FmtResizeSavedArea(UINT* pcbSize, BYTE** ppFlags, BYTE** ppData)
{
    const BYTE* pCode = *ppFlags - kVarOffFlags;
    FMTPAIRSTAGE stage;
    const UINT cbWanted = FmtPairedSavedSize(*ppFlags, pCode[0], pCode[kVarOffSubgroup], *pcbSize, &stage);
    *pcbSize = FmtSetSavedAreaLength(cbWanted, ppFlags, ppData);
    // A copy of the opening code that waited for the area to grow goes in now.
    if (!stage.bytes.empty())
        (void)FmtPairPlaceStaged(stage);
}
