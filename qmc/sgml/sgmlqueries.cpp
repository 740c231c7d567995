// sgmlqueries.cpp: the SGML system-variable queries.
#include "sgml/sgmlqueries.h"

#include "engine/seamlog.h"
#include "engine/tokenparam.h"
#include "sgml/seams.h"

// Answers system-variable queries with an array of cells and its count in *pnCount. The
// active-document query builds its cell in any document; the others go through
// SgcForwardSgmlQuery, which tests the document before it passes the number to SgcAnswerSgmlQuery.
TOKENPARAM* envSGMLActive(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    *pnCount = pCells != nullptr ? 1 : 0;
    if (pCells != nullptr)
        (void)pCells[0].SetEnum(SgcIsSgmlDocument() ? 1 : 0, 0);
    return pCells;
}

TOKENPARAM* SgcForwardSgmlQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    // The count is already 0, so it agrees with the null array.
    if (!SgcIsSgmlDocument())
        return nullptr;
    return SgcAnswerSgmlQuery(wNumber, pArgs, nArgs, pnCount);
}

TOKENPARAM* SgcAnswerSgmlQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    EngSeamRecord("SgcAnswerSgmlQuery", wNumber);
    *pnCount = 0;
    return nullptr;
}
