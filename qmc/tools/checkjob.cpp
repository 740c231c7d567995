// checkjob.cpp: the range-end code of a check job, and stand-ins for the proofing bridge's
// scope moves and as-you-go check.
#include "tools/checkjob.h"

#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "tools/proofrun.h"

namespace {

// Scopes that the proofing tools move by a unit of text (word, sentence, paragraph, page, pages
// asked, line).
bool PrfScopeMovesByUnit(int nScope)
{
    switch (nScope) {
    case 1: case 2: case 3: case 8: case 10: case 26:
        return true;
    default:
        return false;
    }
}

}  // namespace

// SEAM: see checkjob.h.
int PrfMoveToScopeEnd(PRFCHECKJOB* /*pJob*/, int nScope, BYTE hEnd)
{
    EngSeamRecord("PrfMoveToScopeEnd", nScope);
    if (nScope == kPrfScopeSelection) {
        EngMarkGoto(hEnd);
        return 0;
    }
    if (nScope == kPrfScopePages) {
        const int nPages = PrfPageDialog(nullptr);
        if (nPages < 0)
            return kPrfPagesCancelled;
        if (nPages == 0)
            return kPrfPagesNone;
        return 0;
    }
    if (!PrfScopeMovesByUnit(nScope) && !PrfScopeHasNoEnd(nScope))
        FmtRunToEnd();
    return 0;
}

// SEAM: see checkjob.h.
void PrfMoveToScopeStart(PRFCHECKJOB* pJob, int nScope, BYTE hStart)
{
    EngSeamRecord("PrfMoveToScopeStart", nScope);
    if (nScope == kPrfScopeOwn && pJob->dwScope != DWORD(kPrfScopeOwn)) {
        PrfMoveToScopeStart(pJob, int(pJob->dwScope), hStart);
        return;
    }
    if (nScope == kPrfScopeSelection) {
        EngMarkGoto(hStart);
        return;
    }
    if (!PrfScopeMovesByUnit(nScope))
        (void)EngGotoTop();
}

void PrfPlaceRangeEnd(PRFCHECKJOB* pJob)
{
    const DWORD k = pJob->dwKey;
    const BYTE abData[kPrfRangeEndData] = {1, BYTE(k), BYTE(k >> 8), BYTE(k >> 16), BYTE(k >> 24)};
    // The insertion marker standing at the cursor must stay in front of the code: its
    // before-gravity would carry it behind what is written.
    const BYTE hInsert = g_eng.doc.hSavedInsertMark;
    const ENGMARK* pInsert = EngMarkSlot(hInsert);
    const bool fInsertFollows = pInsert != nullptr && (pInsert->bFlags & kEngMarkFollows) != 0;
    (void)EngMarkClearBefore(hInsert);
    (void)EngPutVarCodePlain(kPrfCodeRangeEnd, kPrfRangeEndData, abData);
    if (fInsertFollows)
        (void)EngMarkSetGravity(hInsert);
    if (pJob->hRangeEnd != 0)
        EngMarkFree(pJob->hRangeEnd);
    pJob->hRangeEnd = 0;
    (void)FmtCodeAdvance();
    // Text typed at the range's end lands before this marker, so it stays inside the range.
    const BYTE h = EngMarkSaveBefore();
    if (h != kEngMarkNone) {
        EngMarkSetFlag40(h);
        pJob->hRangeEnd = h;
    }
    (void)FmtCodeRetreat();
}

// SEAM: see checkjob.h.
void PrfCheckScope(PRFAYGRECORD* /*pRecord*/, int nScope)
{
    EngSeamRecord("PrfCheckScope", nScope);
}
