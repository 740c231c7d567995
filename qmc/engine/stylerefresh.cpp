// stylerefresh.cpp: the depth-first refresh of styles in the order their codes name them.
#include "engine/stylerefresh.h"

#include "codes/stylerecord.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/pfxcache.h"
#include "core/qmexception.h"
#include "engine/adoption.h"
#include "engine/docselect.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/stylecheck.h"
#include "engine/stylepackets.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/wds/wds.h"

#include <memory>
#include <vector>

namespace {

// What PfxFirstStyleNamed's walk looks for and found.
struct STYLENAMEDWALK {
    PFXAREA* pArea;
    bool fStaleOnly;
    WORD wFound;
};

WORD NoteStyleNamed(WORD wId, bool /*bHidden*/, void* pContext)
{
    auto* w = static_cast<STYLENAMEDWALK*>(pContext);
    if (w->wFound != 0 || wId == 0 || getPrefixType(w->pArea, wId) != kPfxStyleType)
        return wId;
    const PFXCACHEENTRY* e = PfxCacheGet(wId);
    if (!w->fStaleOnly || (e != nullptr && (e->bWorkFlags & kPfxWorkStyleFresh) == 0))
        w->wFound = wId;
    return wId;
}

// Clears the busy mark of every style the walk still holds.
void ClearBusy(const std::vector<WORD>& held)
{
    for (WORD w : held)
        if (PFXCACHEENTRY* e = PfxCacheGet(w); e != nullptr)
            e->bWorkFlags = BYTE(e->bWorkFlags & ~kPfxWorkBusy);
}

WORD RefreshWalk(WORD wId)
{
    // The stack holds the styles waiting for one they named; the last element is the current one.
    std::vector<WORD> walk{wId};
    while (!walk.empty()) {
        const WORD wCur = walk.back();
        PFXCACHEENTRY* e = PfxCacheGet(wCur);
        if (e == nullptr) {
            ClearBusy(walk);
            return 0;
        }
        e->bWorkFlags = BYTE(e->bWorkFlags | kPfxWorkBusy);
        STYRECORD rec{};
        int nErr = 0;
        const WORD wFirst = PfxStyleRefreshOne(wCur, &rec, &nErr);
        WORD wWritten = 0;
        if (nErr != 0 || PfxStyleWrite(wCur, &rec, &wWritten, FALSE) != 0) {
            ClearBusy(walk);
            return 0;
        }
        // A named style that is already up to date needs nothing first.
        const PFXCACHEENTRY* pNamed = wFirst != 0 ? PfxCacheGet(wFirst) : nullptr;
        if (pNamed != nullptr && (pNamed->bWorkFlags & kPfxWorkStyleFresh) == 0) {
            // A style still on the walk (or the current one) named again: the styles name each
            // other, and walking on would never end.
            if ((pNamed->bWorkFlags & kPfxWorkBusy) != 0) {
                ClearBusy(walk);
                return wFirst;
            }
            walk.push_back(wFirst);
            continue;
        }
        if (e = PfxCacheGet(wCur); e != nullptr)
            e->bWorkFlags = BYTE((e->bWorkFlags & ~kPfxWorkBusy) | kPfxWorkStyleFresh);
        walk.pop_back();
    }
    return 0;
}

}   // namespace

WORD PfxStyleRefresh(WORD wId)
{
    // A buffer made here is freed again, one the caller holds is kept.
    const bool fOwnBuffer = g_eng.pWorkBuffer == nullptr;
    if (EngAllocWorkBuffer() != 0)
        return 0;
    const WORD wCycle = RefreshWalk(wId);
    if (fOwnBuffer)
        EngFreeWorkBuffer();
    return wCycle;
}

WORD PfxFirstStyleNamed(LONG lFrom, DWORD cb, bool fStaleOnly)
{
    STYLENAMEDWALK found{PfxBoundArea(), fStaleOnly, 0};
    if (found.pArea == nullptr || cb == 0)
        return 0;
    ENGCODEWALK walk{};
    walk.pfnId = NoteStyleNamed;
    walk.pContext = &found;
    (void)EngWalkCodeIds(0, cb, walk, lFrom);
    return found.wFound;
}

int PfxStyleApplyText(const STYRECORD* pRec)
{
    DWORD cbText = 0;
    for (DWORD cb : pRec->acbSection)
        cbText += cb;
    if (cbText > kEngWorkBufferSize || g_eng.pWorkBuffer == nullptr)
        return 1;
    BYTE ahMarks[kFmtStyleBoundaries];
    int cMarks = 0;
    try {
        EngInsertBytes(g_eng.pWorkBuffer, cbText, 0);
        // The markers go at the boundaries, after the text is in: nothing moves them but what
        // the formatter changes in the text from here on.
        for (; cMarks < kFmtStyleBoundaries; ++cMarks) {
            (void)EngTextMoveForwardLong(LONG(pRec->acbSection[cMarks]));
            ahMarks[cMarks] = EngMarkHere();
            if (ahMarks[cMarks] == kEngMarkNone)
                break;
        }
    } catch (const CQuillmarkException&) {
    }
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    if (cMarks < kFmtStyleBoundaries) {
        for (int i = 0; i < cMarks; ++i)
            EngMarkFree(ahMarks[i]);
        return 1;
    }
    EngCallHook(g_engHooks.pfnSectionBoundsSet, ahMarks);
    return 0;
}

int PfxStyleMeasureSections(STYRECORD* pRec, BYTE* pbFlags)
{
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    DWORD acb[kFmtStyleBoundaries];
    BYTE bFlags = 0;
    LONG lPos = 0;
    for (int i = 0; i < kFmtStyleBoundaries; ++i) {
        const LONG lFrom = lPos;
        BYTE bSection = 0;
        if (EngCallHook(g_engHooks.pfnSectionBoundary, 1, &lPos, &bSection) != 0)
            return 1;
        acb[i] = DWORD(lPos - lFrom);
        bFlags |= bSection;
    }
    for (int i = 0; i < kFmtStyleBoundaries; ++i)
        pRec->acbSection[i] = acb[i];
    *pbFlags = bFlags;
    return 0;
}

WORD PfxStyleRefreshOne(WORD wId, STYRECORD* pRec, int* pnErr)
{
    *pnErr = 1;
    if (PfxReadEntryDescriptor(wId, pRec) != 0 || EngCallHook(g_engHooks.pfnStyleRefreshPrepare, 1, wId, pRec) != 0)
        return 0;
    DOCSTATE* const hDoc = g_eng.hDocCurrent;
    if (hDoc == nullptr)
        return 0;
    // The formatter's state is one for all documents, and opening the sub-document resets it for
    // a text without a page (line limits 0 and 1). Kept here and put back once the document is
    // current again, so that the formatting the refresh interrupted (the line being typed when a
    // level style is made) goes on within its own limits.
    const auto kept = std::make_unique<FMTSTATE>(g_fmt);
    if (EngSubDocOpenHere(wId, kEngKindStyle) == nullptr) {
        g_fmt = *kept;
        return 0;
    }

    // The style-state bits while the text is evaluated.
    constexpr BYTE kEvalBits = kEngStyleEvalBatch | kEngStyleEvaluating | kEngStyleEvalCleared | kEngStyleEvalKind3;
    const BYTE bEvalWas = g_eng.bStyleEval;
    const bool fBatch = (g_eng.bTypeBatch & kEngTypeBatchHold) != 0;
    BYTE bEval = BYTE((bEvalWas & ~kEvalBits) | kEngStyleEvaluating);
    if (fBatch)
        bEval |= kEngStyleEvalBatch;
    if (pRec->bKind == 3)
        bEval |= kEngStyleEvalKind3;
    g_eng.bStyleEval = bEval;
    g_fmt.bCodeState |= kFmtCodeStateStyleText;
    if (fBatch)
        g_fmt.bCodeState2 |= kFmtCodeState2BatchStyle;

    WORD wStale = 0;
    BYTE bFlags = 0;
    int nErr = PfxStyleApplyText(pRec);
    if (nErr == 0)
        nErr = EngCallHook(g_engHooks.pfnStyleFirstStale, 0, pRec, &wStale);
    if (nErr == 0)
        nErr = PfxStyleMeasureSections(pRec, &bFlags);
    EngCallHook(g_engHooks.pfnSectionBoundsFree);

    g_fmt.bCodeState = BYTE(g_fmt.bCodeState & ~kFmtCodeStateStyleText);
    g_eng.bStyleEval = BYTE((g_eng.bStyleEval & ~kEvalBits) | (bEvalWas & kEvalBits));
    if (nErr == 0)
        nErr = EngCallHook(g_engHooks.pfnStyleRefreshWrite, 1, pRec, bFlags);

    // The style's packet keeps its own layout: the sub-document's text is not saved into it.
    if (EngSubDocLeaveToParent(/*bSave=*/false) == 0 || g_eng.hDocCurrent != hDoc)
        nErr = 1;
    g_fmt = *kept;
    if (fBatch)
        g_fmt.bCodeState2 |= kFmtCodeState2BatchStyle;
    *pnErr = nErr;
    return nErr == 0 ? wStale : 0;
}
