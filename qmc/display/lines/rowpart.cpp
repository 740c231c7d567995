// rowpart.cpp: a table row's part on one page, from its lines.
#include "display/lines/rowpart.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

bool DspRowLineRange(DAMLIST* pCells, const DSPROW& row, DWORD* piFirst, DWORD* piEnd)
{
    if (pCells == nullptr || row.cellCount == 0)
        return false;
    DSPCELL first{}, last{};
    if (DAMcopy(pCells, row.firstCell, &first) == 0 || DAMcopy(pCells, row.firstCell + row.cellCount - 1, &last) == 0)
        return false;
    *piFirst = first.firstLine;
    *piEnd = std::max<DWORD>(first.firstLine, last.firstLine + last.lineCount);
    return true;
}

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
            if (pbLater != nullptr && line.page > iPage)
                *pbLater = true;
            continue;
        }
        const LONG bottomPage = LONG(line.topPage) + std::max<SHORT>(line.heightPage, 0);
        const LONG bottomNormal = LONG(line.topNormal) + std::max<SHORT>(line.heightNormal, 0);
        if (!bAny) {
            *pPart = DSPROWPART{line.topNormal, line.topPage, bottomNormal, bottomPage};
            bAny = true;
            continue;
        }
        pPart->topNormal = std::min<LONG>(pPart->topNormal, line.topNormal);
        pPart->topPage = std::min<LONG>(pPart->topPage, line.topPage);
        pPart->bottomNormal = std::max(pPart->bottomNormal, bottomNormal);
        pPart->bottomPage = std::max(pPart->bottomPage, bottomPage);
    }
    return bAny;
}
