// codeat.cpp: the code after the cursor, decoded in one call.
#include "engine/codeat.h"

#include "engine/textstore.h"

bool EngCodeAtCursor(ENGCODEAT* pCode)
{
    *pCode = ENGCODEAT{};
    if (EngCodeDecode(&pCode->bLead, &pCode->bSubgroup, &pCode->cbSize, &pCode->pFlags, &pCode->pContent) != 0)
        return false;
    if (EngCodeClass(pCode->bLead) != kCodeClassVar)
        pCode->pFlags = nullptr;
    return true;
}

bool EngVarCodeAtCursor(VARCODEVIEW* pView)
{
    ENGCODEAT c;
    if (!EngCodeAtCursor(&c) || c.pFlags == nullptr)
        return false;
    // The decoded code lies whole after the gap, starting kVarOffFlags bytes before its flags.
    return EngVarCodeParse(c.pFlags - kVarOffFlags, c.cbSize, pView) != FALSE;
}
