// stylecreate.cpp: the creation of missing system styles (see stylecreate.h).
#include "engine/stylecreate.h"
#include "engine/enghooks.h"

#include "codes/outlinerecord.h"
#include "codes/stylerecord.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/stylepackets.h"
#include "engine/styletemplates.h"
#include "engine/stylemarks.h"
#include "engine/stylerefresh.h"
#include "engine/systemstyles.h"
#include "engine/notices.h"

#include <cstring>

namespace {

// The system numbers named by the 0x0ADD codes in the first cb bytes of p, in order; a damaged
// code ends the search.
int FindReferredStyles(const BYTE* p, size_t cb, BYTE* pbOut)
{
    int n = 0;
    size_t at = 0;
    while (at < cb) {
        const UINT cbCode = EngRawCodeSize(p + at, cb - at);
        if (cbCode == 0)
            break;
        VARCODEVIEW v{};
        if (cbCode > 1 && EngVarCodeParse(p + at, cbCode, &v) && v.bGroup == kPfxStyleRefGroup
            && v.bSubgroup == kPfxStyleRefSubgroup && v.cbData >= 3
            && v.pData[2] != kPfxStyleRefNone && n < kPfxStyleMaxRefs)
            pbOut[n++] = v.pData[2];
        at += cbCode;
    }
    return n;
}

// Fills the record from the descriptor and the work buffer with its built-in codes.
void StyleRecordFromDescriptor(STYRECORD* pRec, const PFXSYSSTYLE* pDesc)
{
    *pRec = STYRECORD{};
    pRec->bKind = pDesc->bKind;
    pRec->bFlags = pDesc->bFlags;
    WCHAR16 wz[2];
    PfxPackedName(pDesc->bNumber, wz);
    // Two copies of the packed name, each four bytes with its terminator.
    std::memcpy(pRec->abNameText, wz, sizeof wz);
    std::memcpy(pRec->abNameText + sizeof wz, wz, sizeof wz);
    pRec->wSecondName = WORD(sizeof wz);
    pRec->cbName = 2 * sizeof wz;
    DWORD cbFirst = 0;
    DWORD cbSecond = 0;
    DWORD cbThird = 0;
    if (EngCallHook(g_engHooks.pfnStyleBuiltinCodes, 0u, pDesc->dwCodes, g_eng.pWorkBuffer, kEngWorkBufferSize, &cbFirst, &cbSecond, &cbThird) != 0) {
        pRec->acbSection[0] = cbFirst;
        pRec->acbSection[1] = cbSecond;
        pRec->acbSection[2] = cbThird;
    }
}

}  // namespace

namespace {

int StyleFromDescriptor(STYRECORD* pRec, const PFXSYSSTYLE* pDesc, WORD* pwId)
{
    StyleRecordFromDescriptor(pRec, pDesc);
    WORD wId = g_eng.wChainedStyle;
    int nErr = PfxStyleWrite(wId, pRec, &wId, FALSE);
    if (nErr != 0)
        return nErr;
    g_eng.wChainedStyle = wId;

    if ((pDesc->bFlags & kPfxSysFlagRefers) != 0) {
        BYTE abRefs[kPfxStyleMaxRefs];
        const int nRefs = FindReferredStyles(g_eng.pWorkBuffer,
                                             size_t(pRec->acbSection[0]) + pRec->acbSection[1], abRefs);
        for (int i = nRefs - 1; i >= 0; --i) {
            WORD wRef = 0;
            const PFXSYSSTYLE* pRef = PfxSystemStyleDescriptor(abRefs[i]);
            if (PfxFindFontByCode(abRefs[i], &wRef) == 0 || pRef == nullptr || pRef->bKind == 255)
                continue;
            STYRECORD ref{};
            g_eng.wChainedStyle = 0;
            nErr = StyleFromDescriptor(&ref, pRef, &wRef);
            g_eng.wChainedStyle = wId;
            if (nErr != 0)
                return nErr;
        }
    }
    // Every other style's refresh mark is set afresh before the new one is brought up to date.
    // The walk cannot fail; its answer (whether styles wait for a refresh) does not hold back the
    // new style, which would otherwise be written but never given to the caller.
    (void)EngResetStyleMarks();
    PfxStyleRefresh(wId);
    *pwId = wId;
    return 0;
}

}  // namespace

int PfxStyleFromDescriptor(STYRECORD* pRec, const PFXSYSSTYLE* pDesc, WORD* pwId)
{
    *pwId = 0;
    // A buffer made here is freed again, one the caller holds is kept.
    const bool fOwnBuffer = g_eng.pWorkBuffer == nullptr;
    if (EngAllocWorkBuffer() != 0)
        return kPfxErrNotCreated;
    const int nErr = StyleFromDescriptor(pRec, pDesc, pwId);
    if (fOwnBuffer)
        EngFreeWorkBuffer();
    return nErr;
}

int PfxStyleCreateSystem(BYTE bNumber, WORD* pwId, int nNested)
{
    *pwId = 0;
    const WORD cNotices = g_eng.cNotices;
    const BYTE bPfxChange = g_eng.doc.bPfxChange;
    if (!nNested)
        g_eng.wChainedStyle = 0;

    int nResult = 0;
    WORD wId = 0;
    bool fMade = false;
    if (g_eng.wChainedStyle == 0) {
        if (PfxFindFontByCode(bNumber, &wId) == 0) {
            *pwId = wId;
            g_eng.wChainedStyle = 0;
            g_eng.doc.bPfxChange = bPfxChange;
            return 0;
        }
        wId = PfxStyleFromTemplatesByNumber(bNumber, 1);
        fMade = wId != 0;
    }
    if (!fMade) {
        const PFXSYSSTYLE* pDesc = PfxSystemStyleDescriptor(bNumber);
        if (pDesc == nullptr) {
            nResult = kPfxErrNoDescriptor;
        } else if (pDesc->bKind == 255) {
            STYOUTLINEREC rec{};
            EngCallHook(g_engHooks.pfnSystemOutlineDefaults, bNumber, pDesc->bFlags, &rec);
            if (bNumber == kPfxOutlineNumberedDefault && !g_eng.fAltDefaults)
                rec.bFlags |= kPfxOutlineFlagNumbered;
            WCHAR16 wzName[kPfxNameBuffer];
            PfxSystemNameText(bNumber, wzName);
            static_assert(kPfxNameBuffer <= kStyOutlineName);
            std::memcpy(rec.szName, wzName, sizeof wzName);
            wId = 0;
            nResult = PfxOutlineWrite(&rec, &wId);
        } else {
            STYRECORD rec{};
            nResult = PfxStyleFromDescriptor(&rec, pDesc, &wId);
        }
    }
    if (nResult == 0) {
        EngEnsureDefaultStyles();
        EngDropNoticesTo(cNotices);
        *pwId = wId;
    }
    g_eng.wChainedStyle = 0;
    g_eng.doc.bPfxChange = bPfxChange;
    return nResult;
}
