// listrelease.cpp: the formatter's release of what a document's list records own.
#include "format/listrelease.h"

#include "display/lines/dsplists.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "format/breaks/rowhooks.h"
#include "format/fmtstate.h"

#include <algorithm>

namespace {

// A cell record owns its attribute block on the engine heap.
void ReleaseCellBlock(DSPCELL* pCell)
{
    EngHeapFree(pCell->borders);
    pCell->borders = nullptr;
}

}  // namespace

void FmtReleaseTableLines(DSPTABLE* pTable)
{
    void* pStyle = pTable->defaultStyle;
    pTable->defaultStyle = nullptr;
    if (pStyle != nullptr && g_fmtRowHooks.pfnFreeLineStyle != nullptr)
        g_fmtRowHooks.pfnFreeLineStyle(pStyle);
    void* pBorder = pTable->borders;
    pTable->borders = nullptr;
    if (pBorder != nullptr && g_fmtRowHooks.pfnFreeTableBorder != nullptr)
        g_fmtRowHooks.pfnFreeTableBorder(pBorder);
}

void FmtBorderRefFree(DSPBORDERREF* pRef)
{
    BOXBORDERSTYLE* pStyle = pRef->style;
    BOXFILL* pFill = pRef->fill;
    EngCallHook(g_engHooks.pfnFreeStyleAndFill, &pStyle, &pFill);
    pRef->style = pStyle;
    pRef->fill = pFill;
}

// SEAM: records the call with the list's number. The cells' attribute blocks, the tables' default
// line styles and the border references' styles and fills are freed here; the saved text states (21) will free the blocks
// their records point at.
void FmtReleaseListRecords(DAMLIST* pList, UINT iList)
{
    EngSeamRecord("FmtReleaseListRecords", LONG(iList));
    if (iList == kDspListBoxes && pList != nullptr && pList->cbRecord == sizeof(DSPBOX)) {
        for (DWORD i = 0; i < pList->cRecords; ++i) {
            if (auto* pBox = static_cast<DSPBOX*>(DAMlock(pList, i)); pBox != nullptr)
                EngCallHook(g_engHooks.pfnUnlinkBoxContent, pBox);
        }
        return;
    }
    if (iList == kDspListBorderRefs && pList != nullptr && pList->cbRecord == sizeof(DSPBORDERREF)) {
        for (DWORD i = 0; i < pList->cRecords; ++i) {
            if (auto* pRef = static_cast<DSPBORDERREF*>(DAMlock(pList, i)); pRef != nullptr)
                FmtBorderRefFree(pRef);
        }
        return;
    }
    if (iList == kDspListTables && pList != nullptr && pList->cbRecord == sizeof(DSPTABLE)) {
        for (DWORD i = 0; i < pList->cRecords; ++i) {
            if (auto* pTable = static_cast<DSPTABLE*>(DAMlock(pList, i)); pTable != nullptr)
                FmtReleaseTableLines(pTable);
        }
        return;
    }
    if (iList != kDspListCells || pList == nullptr || pList->cbRecord != sizeof(DSPCELL))
        return;
    for (DWORD i = 0; i < pList->cRecords; ++i) {
        DSPCELL cell;
        if (!DAMcopy(pList, i, &cell) || cell.borders == nullptr)
            continue;
        ReleaseCellBlock(&cell);
        (void)DAMreplace(pList, i, &cell);
    }
}

// SEAM: records the call with the list's number; a cell's attribute block, a table's default line
// style and a border reference's style and fill are freed here, the other owners' blocks by their owners.
void FmtReleaseListRecord(UINT iList, void* pRecord)
{
    EngSeamRecord("FmtReleaseListRecord", LONG(iList));
    if (iList == kDspListCells && pRecord != nullptr)
        ReleaseCellBlock(static_cast<DSPCELL*>(pRecord));
    if (iList == kDspListBorderRefs && pRecord != nullptr) {
        auto* pRef = static_cast<DSPBORDERREF*>(pRecord);
        FmtBorderRefFree(pRef);
    }
    if (iList == kDspListBoxes && pRecord != nullptr)
        EngCallHook(g_engHooks.pfnUnlinkBoxContent, static_cast<DSPBOX*>(pRecord));
    if (iList == kDspListTables && pRecord != nullptr)
        FmtReleaseTableLines(static_cast<DSPTABLE*>(pRecord));
}

// SEAM: reads the stand-in's g_fmt.listStarts; the formatter's page records will hold them.
BOOL FmtListPositionsAtPage(DWORD iPage, DWORD adwPositions[27])
{
    if (iPage >= g_fmt.listStarts.size())
        return FALSE;
    std::copy(g_fmt.listStarts[iPage].begin(), g_fmt.listStarts[iPage].end(), adwPositions);
    return TRUE;
}
