// handlercode.cpp: the code after the cursor as the page and column handlers read it.
#include "format/handlers/internal.h"

#include "engine/engstate.h"
#include "format/breaks/linemeasure.h"
#include "format/interp/savedarea.h"

bool FmtHandlerCode(FMTCODEVIEW* pView, UINT cbSaved, int replay)
{
    if (!FmtDecodeAfter(pView) || !pView->fWhole || pView->pFlags == nullptr)
        return false;
    if (cbSaved == 0 || replay != 0 || pView->cbSaved == cbSaved)
        return true;
    BYTE* pFlags = pView->pFlags;
    BYTE* pData = pView->pData;
    FmtSetSavedAreaLength(cbSaved, &pFlags, &pData);
    return FmtDecodeAfter(pView) && pView->fWhole && pView->pFlags != nullptr;
}

bool FmtStepIsBackward()
{
    return (g_eng.doc.bFmtFlags & kFmtStepBackward) != 0;
}
