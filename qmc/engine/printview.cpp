// printview.cpp: setting up a print view.
#include "engine/printview.h"

#include "docwnd/viewstate.h"
#include "format/fonts/fontdoc.h"

// FIXME: the print view's display list (96-byte elements, 96 a block) joins the view when the
// printer's drawing needs it.
BOOL EngInitPrintView(VIEWSTATE* pView, WORD wKind, LONG lPageWidth, LONG lPageHeight, VIEWSTATE* pParent,
                      WORD wDevice, VIEWSTATE* pOther)
{
    if (pView == nullptr)
        return FALSE;
    pView->wKind = wKind;
    pView->rcPage = RECT{0, 0, lPageWidth, lPageHeight};
    pView->pParent = pParent;
    pView->wDevice = wDevice;
    return FntSetupPrintDevice(pView, pOther);
}
