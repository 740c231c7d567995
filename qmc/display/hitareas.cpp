// hitareas.cpp: the page display's answers to hit-testing about a line.
#include "display/hitareas.h"

#include "commands/seams.h"
#include "display/lines/dsplists.h"
#include "display/driver/services.h"
#include "display/lines/codeplaceholder.h"
#include "display/screen/objectcmds.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"

#include <algorithm>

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

DSPHITSEAMS g_dspHitSeams{};

namespace {

UINT AppendSeamRecords(const char* pszName, const LONG (*pRecs)[3], UINT cRecs, TOKENPARAM* pCells,
                       UINT* pcCells, UINT cMax)
{
    EngSeamRecord(pszName, LONG(cRecs));
    const UINT c0 = *pcCells;
    for (UINT r = 0; r < cRecs && *pcCells + 3 <= cMax; ++r) {
        for (UINT k = 0; k < 3; ++k)
            pCells[(*pcCells)++].SetTypeF(pRecs[r][k], 0);
    }
    return *pcCells - c0;
}

}  // namespace

// SEAM: appends the test's records; the page display will test the line's hyperlinks.
UINT DspLinksAt(const DSPLINE& /*line*/, DWORD /*iLine*/, LONG /*x*/, LONG /*y*/, LONG /*lineTop*/,
                TOKENPARAM* pCells, UINT* pcCells, UINT cMax)
{
    return AppendSeamRecords("DspLinksAt", g_dspHitSeams.aLinks, std::min(g_dspHitSeams.cLinks, 3u), pCells, pcCells, cMax);
}

// SEAM: appends the test's records; the page display will test the line's further objects.
UINT DspObjectsAt(const DSPLINE& /*line*/, DWORD /*iLine*/, LONG /*x*/, LONG /*y*/, LONG /*lineTop*/,
                  TOKENPARAM* pCells, UINT* pcCells, UINT cMax)
{
    return AppendSeamRecords("DspObjectsAt", g_dspHitSeams.aObjects, std::min(g_dspHitSeams.cObjects, 3u), pCells, pcCells, cMax);
}

UINT DspMarginIconAt(const DSPLINE& line, DWORD iLine, LONG x, LONG y, LONG lineTop, TOKENPARAM* pCells,
                     UINT* pcCells, UINT cMax)
{
    const VIEWSTATE* v = g_eng.pView;
    if (v == nullptr || *pcCells + 3 > cMax || g_eng.fShowPlaceholders == 0 || !DspLineTakesCodeIcons(line))
        return 0;
    // The line end draws the icon of all the line's codes right of the line, as high as the line
    // and as wide as the marker cell scaled to that height.
    const LONG lHeight = (DspCurrentViewMode() & 0x03) == kVwViewPage ? line.heightPage : line.heightNormal;
    const LONG lCellW = v->wMarkerWidth != 0 ? v->wMarkerWidth : 1;
    const LONG lCellH = v->wMarkerHeight != 0 ? v->wMarkerHeight : 1;
    const LONG lLeft = LONG(line.left) + LONG(line.width);
    if (x < lLeft || x >= lLeft + std::max<LONG>(1, lHeight * lCellW / lCellH) || y < lineTop || y >= lineTop + lHeight)
        return 0;
    // The line's codes end where the next line's begin.
    DWORD dwEnd = EngTextLength();
    if (g_eng.pDspLists != nullptr) {
        const auto* pNext = static_cast<const DSPLINE*>(DAMlock(&g_eng.pDspLists->list[kDspListLines], iLine + 1));
        if (pNext != nullptr && pNext->textStart > line.textStart)
            dwEnd = pNext->textStart;
    }
    DSPICONREF ref{};
    if (!DspFindLineIcon(line.textStart, dwEnd, &ref))
        return 0;
    pCells[(*pcCells)++].SetTypeF(ref.wCode, 0);
    pCells[(*pcCells)++].SetTypeF(LONG(ref.dwPosition), 0);
    pCells[(*pcCells)++].SetTypeF(LONG(ref.cCount), 0);
    return 3;
}
