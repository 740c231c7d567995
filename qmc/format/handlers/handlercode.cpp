// handlercode.cpp: reading the code after the cursor for the code handlers.
#include "format/handlers/handlercode.h"
#include "format/handlers/internal.h"
#include "format/breaks/linemeasure.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "files/seams.h"
#include "format/fmtstate.h"
#include "format/interp/codeview.h"
#include "format/interp/savedarea.h"

bool FmtHandlerCode(FMTHCODE* pCode)
{
    *pCode = FMTHCODE{};
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fVar || !v.fWhole)
        return false;
    VARCODEVIEW view{};
    if (EngVarCodeParse(v.pCode, v.cbSize, &view) == FALSE)
        return false;
    FMTHCODE& c = *pCode;
    c.wCode = v.wWord;
    c.pFlags = v.pFlags;
    c.nIds = view.nIds;
    c.pIds = const_cast<BYTE*>(view.pIds);
    c.pData = v.pData;
    c.cbData = v.cbData;
    c.pSaved = v.pData + v.cbData;
    c.cbSaved = v.cbSaved;
    c.cbTotal = v.cbSize;
    return true;
}

bool FmtHandlerSizeSaved(FMTHCODE* pCode, UINT cbSaved)
{
    UINT cb = cbSaved;
    FmtResizeSavedArea(&cb, &pCode->pFlags, &pCode->pData);
    return FmtHandlerCode(pCode) && pCode->cbSaved >= cbSaved;
}

bool FmtSteppingBack()
{
    return (g_eng.doc.bFmtFlags & kEngFmtLineChanged) != 0;
}

void FmtAddLineWidths(WORD w, WORD w2)
{
    FMTSTATE& f = g_fmt;
    const WORD wBefore = f.lineWidth;
    f.lineWidth = WORD(f.lineWidth + w);
    if (f.lineWidth < wBefore && w != 0)
        FmtWrapLine();
    f.lineWidth2 = WORD(f.lineWidth2 + w2);
}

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
