// printview.cpp: setting up a print view.
#include "engine/printview.h"

#include "engine/enghooks.h"
#include "display/viewstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/vgx/vgx.h"

namespace {

// The print view's display list: records of 96 bytes, 96 a block.
constexpr DWORD kEngPrintListRecord = 96;
constexpr DWORD kEngPrintListPerBlock = 96;

}  // namespace

BOOL EngInitPrintView(VIEWSTATE* pView, WORD wKind, LONG lPageWidth, LONG lPageHeight, VIEWSTATE* pParent,
                      WORD wDevice, VIEWSTATE* pOther)
{
    if (pView == nullptr)
        return FALSE;
    // The hook below receives only the view and pOther, so kind, page, parent and device must be
    // in the view before the call. They stay stored when set-up fails.
    pView->wKind = wKind;
    pView->rcPage = RECT{0, 0, lPageWidth, lPageHeight};
    pView->pParent = pParent;
    pView->wDevice = wDevice;
    if (EngCallHook(g_engHooks.pfnSetupPrintDevice, FALSE, pView, pOther) && pView->printer != nullptr && pView->gfxBase != nullptr) {
        // The block size is passed in bytes: 96 records of 96 bytes make 9216.
        DAMinit(&pView->printList, kEngPrintListRecord, kEngPrintListRecord * kEngPrintListPerBlock);
        pView->scaleH = pView->baseScaleH;
        pView->scaleV = pView->baseScaleV;
        return TRUE;
    }
    // The hook may have failed or left either pointer null, so the graphics base is tested again;
    // one state at most is popped.
    if (pView->gfxBase != nullptr && pView->gfxBase->nPushed > 0)
        giBasePopTransform(pView->gfxBase);
    return FALSE;
}
