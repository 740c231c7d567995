// viewstate.cpp: making and freeing the first views of a document.
#include "docwnd/viewstate.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/win/heap.h"

namespace {

VIEWSTATE* ViewAlloc(WORD wKind, VIEWSTATE* pParent, LONG lResX, LONG lResY)
{
    auto* pView = static_cast<VIEWSTATE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(VIEWSTATE)));
    if (pView == nullptr)
        return nullptr;
    pView->wKind = wKind;
    pView->pParent = pParent;
    pView->lResX = lResX;
    pView->lResY = lResY;
    return pView;
}

}  // namespace

// SEAM: the document window will also set up the view's operations table and scale fields.
VIEWSTATE* VwCreateScreenView(LONG lResX, LONG lResY)
{
    EngSeamRecord("VwCreateScreenView", lResX);
    return ViewAlloc(kVwKindScreen, nullptr, lResX, lResY);
}

// SEAM: the document window will also attach the printer's font document to the view.
VIEWSTATE* VwCreatePrinterView(VIEWSTATE* pScreen)
{
    EngSeamRecord("VwCreatePrinterView");
    if (pScreen == nullptr)
        return ViewAlloc(kVwKindPrinter, nullptr, 1, 1);
    return ViewAlloc(kVwKindPrinter, pScreen, pScreen->lResX, pScreen->lResY);
}

// SEAM: the preview will also free the view's drawing context.
void DlgFreePreviewContext(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    EngSeamRecord("DlgFreePreviewContext", pView->wKind);
    EngHeapFree(pView);
}

// SEAM: records the call; the page display will draw the view's document.
void VwDrawDocument(VIEWSTATE* pView)
{
    EngSeamRecord("VwDrawDocument", pView != nullptr ? pView->wKind : -1);
}

// SEAM: records the call; the document-window list will drop the number's entry.
void VwDocWindowListRemove(BYTE bNumber)
{
    EngSeamRecord("VwDocWindowListRemove", bNumber);
}
