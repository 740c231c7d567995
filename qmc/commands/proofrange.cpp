// proofrange.cpp: the range of a proofing check job set up in the text, and the as-you-go check
// of the pages of a range.
#include "commands/proofrange.h"

#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/proofpage.h"
#include "platform/maker/dam/dam.h"
#include "tables/tblpos.h"
#include "tables/insseams.h"
#include "tables/tblnav.h"
#include "tools/asyougo.h"
#include "tools/checkjob.h"

namespace {

// The input-state bit that holds the as-you-go page checks back.
constexpr DWORD kAppInputNoProofing = 0x02;

// A marker handle as a job keeps it: 0 for none.
BYTE PrfJobMark(BYTE h)
{
    return h == kEngMarkNone ? 0 : h;
}

// The range of a table selection: a marker at its first cell and one at the start of the cell
// after its last.
void PrfTableSelectionRange(BYTE* phStart, BYTE* phEnd)
{
    WORD wFirstRow = 0, wFirstColumn = 0, wLastRow = 0, wLastColumn = 0;
    EngTableSelBounds(&wFirstRow, &wFirstColumn, &wLastRow, &wLastColumn);
    (void)TblGotoCell(wFirstRow, wFirstColumn);
    *phStart = EngMarkHere();
    (void)TblGotoCell(wLastRow, wLastColumn);
    (void)TblSkipToNextCell();
    *phEnd = EngMarkHere();
}

// Whether the wanted modes hold a mode the page was not proofed for.
bool PrfPageLacks(const DSPPAGE& page, BYTE bWanted)
{
    return (bWanted & ~page.proofedModes) != 0;
}

// Runs the page check at the cursor's page and gives page iPage the wanted modes.
void PrfCheckPageHere(PRFAYGRECORD* pRecord, DAMLIST* pPages, DWORD iPage)
{
    PrfCheckScope(pRecord, kPrfScopePage);
    // The check may reformat, so the record is looked up again.
    if (auto* pPage = static_cast<DSPPAGE*>(DAMlock(pPages, iPage)))
        pPage->proofedModes = pRecord->bWantedModes;
}

// Whether the as-you-go page checks are held back.
bool PrfPageChecksHeld(const PRFAYGRECORD* pRecord)
{
    if ((g_eng.bProofing & kEngProofJobRunning) != 0)
        return true;
    if ((CmdAppInputStateFlags() & kAppInputNoProofing) != 0)
        return true;
    if (pRecord->pView == nullptr || pRecord->wBusy != 0)
        return true;
    if (CmdAppDocViewDialog() != nullptr)
        return true;
    return pRecord->wBusy2 != 0;
}

}  // namespace

int PrfSetCheckRange(PRFCHECKJOB* pJob, int nScope)
{
    if (pJob->fReturnFirst != 0)
        FmtGotoSavedMark();
    if (pJob->hRangeStart != 0)
        EngMarkFree(pJob->hRangeStart);
    pJob->hRangeStart = PrfJobMark(EngMarkSave());
    EngMarkSetFlag40(pJob->hRangeStart);
    pJob->wSubstructState = g_eng.doc.wEditState;

    // The range's ends of a selection check; freed once the cursor stands at the range's start.
    FMTMARKHOLD start(kEngMarkNone);
    FMTMARKHOLD end(kEngMarkNone);
    const WORD wSelection = g_eng.doc.wSelection;
    if (wSelection != 0) {
        if (nScope == kPrfScopeSelection && (wSelection & kEngSelCellKind) != 0) {
            PrfTableSelectionRange(&start.hMark, &end.hMark);
        } else if (nScope == kPrfScopeSelection) {
            // Copies: ending the selection frees its own markers.
            start.hMark = EngMarkCopy(EdtGetSelectionStartMark());
            end.hMark = EngMarkCopy(EdtGetSelectionEndMark());
        }
        if (pJob->fKeepSelection == 0)
            CmdEndCommand(nullptr);
    }

    if (!PrfScopeHasNoEnd(nScope)) {
        const int iEnd = PrfMoveToScopeEnd(pJob, nScope, end.hMark);
        if (iEnd != 0)
            return iEnd;
        if (EngTextCursorOffset() != 0)
            PrfPlaceRangeEnd(pJob);
        PrfGotoRangeStart(pJob);
    }
    PrfMoveToScopeStart(pJob, nScope, start.hMark);
    // An empty range: the cursor stands before its range-end code, not behind it.
    if (EngCodePeekBack() == kPrfCodeRangeEnd)
        (void)FmtCodeRetreat();
    return 0;
}

void PrfGotoRangeStart(PRFCHECKJOB* pJob)
{
    if (pJob->hRangeStart != 0)
        EngMarkGoto(pJob->hRangeStart);
}

int PrfCheckPages(PRFAYGRECORD* pRecord, DWORD iFirst, DWORD iLast)
{
    if (PrfPageChecksHeld(pRecord))
        return 0;
    ++g_prfAsYouGo.cPassNesting;
    int iResult = 0;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    // Records past the list's end cannot be locked, so the walk stops there (and never wraps
    // round a last index of 0xFFFFFFFF).
    for (DWORD iPage = iFirst; iPage <= iLast && iPage < pPages->cRecords; ++iPage) {
        if (pPages->cbRecord < sizeof(DSPPAGE))
            break;
        if (pPages->pCurrent != nullptr && pPages->iCurrent == iPage) {
            if (PrfPageLacks(*reinterpret_cast<const DSPPAGE*>(pPages->pCurrent), pRecord->bWantedModes)) {
                PrfCheckPageHere(pRecord, pPages, iPage);
                iResult = 1;
            }
            continue;
        }
        const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(pPages, iPage));
        if (pPage == nullptr)
            continue;
        if (PrfPageLacks(*pPage, pRecord->bWantedModes) && PrfGotoPage(pRecord, iPage) == 0) {
            PrfCheckPageHere(pRecord, pPages, iPage);
            iResult = 1;
        }
        (void)DAMunlock(pPages, iPage, 0);
    }
    --g_prfAsYouGo.cPassNesting;
    return iResult;
}
