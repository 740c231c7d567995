// hitareas.cpp: the page display's answers to hit-testing about a line.
#include "display/hitareas.h"

#include "commands/seams.h"
#include "display/lines/dsplists.h"
#include "engine/seamlog.h"

const DSPCOLSET* DspColumnBlockOfLine(DSPLISTS* pLists, const DSPLINE& line)
{
    if (pLists == nullptr)
        return nullptr;
    DAMLIST* pSets = &pLists->list[kDspListColSets];
    if (line.columnSet >= pSets->cRecords)
        return nullptr;
    return static_cast<const DSPCOLSET*>(DAMlock(pSets, line.columnSet));
}

BOOL DspDropCapHit(DSPLISTS* pLists, DWORD iLine, LONG x, LONG y, LONG yCentre, bool bPageView)
{
    if (pLists == nullptr)
        return FALSE;
    DAMLIST* pLines = &pLists->list[kDspListLines];
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, iLine));
    if (pLine == nullptr || (pLine->markerState & kDmDropCap) == 0)
        return FALSE;
    if (x < LONG(pLine->left) || x >= LONG(pLine->firstX))
        return FALSE;
    const LONG top = (bPageView ? pLine->topPage : pLine->topNormal) + yCentre;
    LONG bottom = top + (bPageView ? pLine->heightPage : pLine->heightNormal);
    for (DWORD i = iLine + 1; i < pLines->cRecords; ++i) {
        const auto* pNext = static_cast<const DSPLINE*>(DAMlock(pLines, i));
        if (pNext == nullptr || (pNext->extraFlags2 & kDx2BesideDropCap) == 0)
            break;
        bottom = (bPageView ? pNext->topPage : pNext->topNormal) + yCentre +
                 (bPageView ? pNext->heightPage : pNext->heightNormal);
    }
    return y >= top && y < bottom;
}

// SEAM: compares the range's table, columns and cell indexes; the page display will walk the
// rows and spans of the block.
BOOL DspPositionInCellRange(const EDTCELLRANGE& range, WORD wTable, WORD wColumn, DWORD dwCell)
{
    EngSeamRecord("DspPositionInCellRange", LONG(dwCell));
    return range.wTable == wTable && wColumn >= range.wFirstColumn && wColumn <= range.wLastColumn &&
           dwCell >= range.dwFirstCell && dwCell <= range.dwLastCell;
}
