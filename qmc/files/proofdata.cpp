// proofdata.cpp: the proofing tools' pending document data written into the document.
#include "files/proofdata.h"

#include "engine/engstate.h"
#include "tools/checkerseams.h"
#include "tools/prfdocdata.h"

#include <vector>

namespace {
// The id under which the as-you-type checker keeps its data.
constexpr WORD kPdCheckerId1 = 1;
constexpr WORD kPdCheckerId2 = 9;
}

void FilFlushProofingDocument(PRFASYOUTYPE* pState)
{
    if (pState == nullptr || pState->fChecker == FALSE || pState->fLoaded == FALSE || pState->fChanged == FALSE)
        return;
    if (g_eng.hDocCurrent == nullptr || g_eng.pfx.pArea == nullptr)
        return;
    std::vector<BYTE> data;
    if (PrfCheckerReadData(pState, &data) == FALSE)
        return;
    if (PrfWriteDocumentData(g_eng.pfx.pArea, kPdCheckerId1, kPdCheckerId2, data.data(), DWORD(data.size()), FALSE) != 0)
        return;
    pState->fLoaded = FALSE;
    pState->fChanged = FALSE;
}
