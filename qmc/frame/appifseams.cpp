// appifseams.cpp: the two operations of CAppInterface that read and replace an element's
// content through the program's clipboard format, until that format's copy and paste land
// (the other operations: frame/assistant).
#include "core/comholders.h"

#include "engine/seamlog.h"

// SEAM: GetContent will copy the named element as text, as an image file name or in the
// program's clipboard format; SetContent will type, insert or paste into it. Each records its
// call and answers E_FAIL.
HRESULT CAppInterface::GetContent(LPCSTR, LONG, void** ppData, LONG* plLength, LONG*)
{
    EngSeamRecord("CAppInterface::GetContent");
    if (ppData != nullptr)
        *ppData = nullptr;
    if (plLength != nullptr)
        *plLength = 0;
    return E_FAIL;
}
HRESULT CAppInterface::SetContent(LPCSTR, LPCSTR, LONG, LONG, LONG)
{
    EngSeamRecord("CAppInterface::SetContent");
    return E_FAIL;
}
