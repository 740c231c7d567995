// boxquery.cpp: the box queries asked from outside the command tables.
#include "boxes/boxquery.h"

#include "boxes/queries/boxqueries.h"

TOKENPARAM* BoxRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount, int nSelector)
{
    int cCells = 0;
    TOKENPARAM* p = nullptr;
    if (nSelector <= 0) {
        p = BoxQueryValue(wNumber, pArgs, nArgs, &cCells);
    } else if (BOXINST** ppBox = BoxFindByNumber(WORD(nSelector - 1)); ppBox != nullptr && *ppBox != nullptr) {
        // A selector names a box by its shown number: the query is asked of that box's block.
        p = BoxQueryAttrs((*ppBox)->working, wNumber, pArgs, nArgs, &cCells);
    }
    if (pnCount != nullptr)
        *pnCount = cCells;
    return p;
}
