// rowpart.cpp: a table row's part on one page, from its lines.
#include "display/lines/rowpart.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

// The end is exclusive and comes from the last cell alone, so the range covers the row only if its
// cells' lines are stored in cell order. The outputs are written only on success.
bool DspRowLineRange(DAMLIST* pCells, const DSPROW& row, DWORD* piFirst, DWORD* piEnd)
{
    if (pCells == nullptr || row.cellCount == 0)
        return false;
    DSPCELL first{}, last{};
    if (DAMcopy(pCells, row.firstCell, &first) == 0 || DAMcopy(pCells, row.firstCell + row.cellCount - 1, &last) == 0)
        return false;
    // The records are packed: their fields are read into values, never bound to references.
    const DWORD iFirstLine = first.firstLine;
    const DWORD iLastEnd = DWORD(last.firstLine + last.lineCount);
    *piFirst = iFirstLine;
    *piEnd = std::max(iFirstLine, iLastEnd);
    return true;
}

// pPart is written only when a line lies on iPage, so it must not be read after false; pbLater is
// set either way.
bool DspRowPartOnPage(DAMLIST* pLines, DWORD iFirst, DWORD iEnd, DWORD iPage, DSPROWPART* pPart, bool* pbLater)
{
    bool bAny = false;
    if (pbLater != nullptr)
        *pbLater = false;
    if (pLines == nullptr)
        return false;
    for (DWORD i = iFirst; i < iEnd && i < pLines->cRecords; ++i) {
        DSPLINE line{};
        if (DAMcopy(pLines, i, &line) == 0)
            break;
        if (line.page != iPage) {
            // The scan goes on past other pages' lines, since a later page may show up anywhere in
            // the range.
            if (pbLater != nullptr && line.page > iPage)
                *pbLater = true;
            continue;
        }
        const LONG topPage = line.topPage;
        const LONG topNormal = line.topNormal;
        // A negative height counts as zero, so a bottom never lies above its own top.
        const LONG bottomPage = topPage + std::max<LONG>(line.heightPage, 0);
        const LONG bottomNormal = topNormal + std::max<LONG>(line.heightNormal, 0);
        if (!bAny) {
            *pPart = DSPROWPART{topNormal, topPage, bottomNormal, bottomPage};
            bAny = true;
            continue;
        }
        pPart->topNormal = std::min(pPart->topNormal, topNormal);
        pPart->topPage = std::min(pPart->topPage, topPage);
        pPart->bottomNormal = std::max(pPart->bottomNormal, bottomNormal);
        pPart->bottomPage = std::max(pPart->bottomPage, bottomPage);
    }
    return bAny;
}

bool DspRowExtentOnPage(DAMLIST* pCells, DAMLIST* pLines, const DSPROW& row, DWORD iPage, bool bPageView,
                        LONG* plTop, LONG* plBottom, bool* pbLater)
{
    if ((row.rowFlags & kDrwKept) != 0)
        return false;
    DWORD iFirst = 0, iEnd = 0;
    if (!DspRowLineRange(pCells, row, &iFirst, &iEnd))
        return false;
    DSPROWPART part{};
    bool bLater = false;
    // On the row's own page an extent is given only if lines follow on a later page.
    if (!DspRowPartOnPage(pLines, iFirst, iEnd, iPage, &part, &bLater) || (iPage == row.page && !bLater))
        return false;
    LONG top = bPageView ? part.topPage : part.topNormal;
    LONG bottom = bPageView ? part.bottomPage : part.bottomNormal;
    // The row's recorded top replaces that of its highest line here; on other pages the lines
    // alone give the top.
    if (iPage == row.page)
        top = bPageView ? row.topPage : row.topNormal;
    // On its last page the row reaches as far below its lines as on a page of its own.
    if (!bLater) {
        DSPROWPART onFirst{};
        if (DspRowPartOnPage(pLines, iFirst, iEnd, row.page, &onFirst)) {
            // With topPage 100, heightPage 50 and first-page lines ending at 140, below is 10, so
            // lines ending at 60 on the last page give bottom 70. A negative distance adds
            // nothing.
            const LONG below = LONG(bPageView ? row.topPage + row.heightPage : row.topNormal + row.heightNormal) -
                               (bPageView ? onFirst.bottomPage : onFirst.bottomNormal);
            bottom += std::max<LONG>(below, 0);
        }
    }
    *plTop = top;
    *plBottom = bottom;
    if (pbLater != nullptr)
        *pbLater = bLater;
    return true;
}
