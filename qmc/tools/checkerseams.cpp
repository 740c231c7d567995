// checkerseams.cpp: stand-in for the as-you-type checker's document data.
#include "tools/checkerseams.h"

#include "engine/seamlog.h"

PRFASYOUTYPE g_prfAsYouType{};

// SEAM: the proofing tools will ask the checker object for the size, then the data.
BOOL PrfCheckerReadData(PRFASYOUTYPE* pState, std::vector<BYTE>* pData)
{
    EngSeamRecord("PrfCheckerReadData");
    if (pState == nullptr || pData == nullptr || pState->fReadFails)
        return FALSE;
    *pData = pState->data;
    return TRUE;
}
