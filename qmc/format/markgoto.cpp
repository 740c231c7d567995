// markgoto.cpp: moving to a position marker code by code, flag 0x08 of markers, and the switch
// to the text a marker lies in.
#include "format/markgoto.h"

#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "format/codestep.h"

void EngMarkGoto(BYTE h)
{
    ENGMARK* pMark = EngMarkSlot(h);
    if (pMark == nullptr)
        return;
    if (pMark->wTextId != g_eng.doc.wTextId || (pMark->bFlags & kEngMarkReselect) != 0) {
        FmtSwitchToDocument(pMark->wTextId, (pMark->bFlags & kEngMarkReselect) != 0 ? 1 : 0);
        if (pMark->wTextId != g_eng.doc.wTextId)
            return;
    }
    // Distances count to the end: a cursor distance above the marker's lies before it.
    int cEnds = 0;
    DWORD dwCursor = EngTextCursorDistance();
    while (dwCursor != pMark->dwDist) {
        const bool bForward = dwCursor > pMark->dwDist;
        const WORD wCode = bForward ? FmtCodeAdvance() : FmtCodeRetreat();
        const DWORD dwBefore = dwCursor;
        dwCursor = EngTextCursorDistance();
        if (wCode == 0 && g_eng.bAtEnd != 0) {
            // The end (or top) is allowed once; the second time the marker lies beyond the
            // text and comes to where the cursor stands.
            if (++cEnds < 2)
                continue;
            pMark->dwDist = dwCursor;
            return;
        }
        if (dwCursor == dwBefore) {
            // A step that moved nothing would repeat for ever: the marker comes here.
            pMark->dwDist = dwCursor;
            return;
        }
        const bool bCrossed = bForward ? dwCursor < pMark->dwDist : dwCursor > pMark->dwDist;
        if (!bCrossed)
            continue;
        // One code step jumped over the marker, so it lies inside that code, and turning round
        // would jump back for ever. Stop at the nearer edge of the code (its start on a tie)
        // and set the marker there.
        const DWORD dwStart = bForward ? dwBefore : dwCursor;
        const DWORD dwEnd = bForward ? dwCursor : dwBefore;
        const bool bStartNearer = dwStart - pMark->dwDist <= pMark->dwDist - dwEnd;
        if (bForward && bStartNearer)
            FmtCodeRetreat();
        if (!bForward && !bStartNearer)
            FmtCodeAdvance();
        pMark->dwDist = EngTextCursorDistance();
        return;
    }
}

ENGMARK* EngMarkSetFlag8(BYTE h)
{
    ENGMARK* pMark = EngMarkSlot(h);
    if (pMark != nullptr)
        pMark->bFlags |= kEngMarkReselect;
    return pMark;
}

DOCSTATE* FmtFamilyDocumentOf(WORD wTextId)
{
    DOCSTATE* hDoc = g_eng.hDocCurrent;
    for (int nGuard = 0; hDoc != nullptr && nGuard < kEngSubDocMaxLevels; ++nGuard) {
        DOCSTATE* pFields = EngDocFields(hDoc);
        if (pFields->wTextId == wTextId)
            return hDoc;
        if (wTextId != 0) {
            if (DOCSTATE* hSub = EngLookupSubDocument(hDoc, wTextId); hSub != nullptr)
                return hSub;
        }
        hDoc = pFields->hParent;
    }
    return nullptr;
}

// SEAM: the switch between a document and its sub-documents. Makes the family's own text (id 0),
// a parent or a sub-document listed under the id current; any other id leaves the current text
// as it is, and the caller sees that it did not become current. The full routine also opens the
// sub-document of an anchor the formatter passes and refreshes the view when keepLevel asks.
void FmtSwitchToDocument(WORD wDocument, int keepLevel)
{
    (void)keepLevel;
    if (g_eng.hDocCurrent == nullptr || g_eng.doc.wTextId == wDocument)
        return;
    DOCSTATE* hDoc = FmtFamilyDocumentOf(wDocument);
    if (hDoc != nullptr)
        EngSelectDocument(hDoc);
}
