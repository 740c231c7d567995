// viewstate.cpp: making and freeing the first views of a document.
#include "docwnd/viewstate.h"

#include "docwnd/viewops.h"

#include "engine/engstate.h"
#include "engine/printview.h"
#include "format/fonts/fontdoc.h"
#include "engine/seamlog.h"
#include "platform/win/heap.h"

namespace {

// A printer view's page until page formats reach it: Letter, document units.
constexpr LONG kVwLetterWidth = 10200;
constexpr LONG kVwLetterHeight = 13200;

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

// SEAM: the document window will also set up the view's window and its tables.
VIEWSTATE* VwCreatePrinterView(VIEWSTATE* pScreen)
{
    EngSeamRecord("VwCreatePrinterView");
    VIEWSTATE* pView = pScreen == nullptr ? ViewAlloc(kVwKindPrinter, nullptr, 1, 1)
                                          : ViewAlloc(kVwKindPrinter, pScreen, pScreen->lResX, pScreen->lResY);
    if (pView == nullptr)
        return nullptr;
    (void)EngInitPrintView(pView, kVwKindPrinter, kVwLetterWidth, kVwLetterHeight, pScreen, 0, nullptr);
    return pView;
}

// SEAM: the preview will also free the view's drawing context.
void DlgFreePreviewContext(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    EngSeamRecord("DlgFreePreviewContext", pView->wKind);
    if (pView->wKind == kVwKindPrinter) {
        FntFreePrintView(pView);
        return;
    }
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

namespace {

#define QM_VW_TEMPLATE_OP(slot, Name, Params)                                                      \
    template <class... A>                                                                           \
    int VwTemplate##Name(A...)                                                                      \
    {                                                                                               \
        EngSeamRecord("VwTemplateOp", slot);                                                        \
        return 0;                                                                                   \
    }
QM_VIEWOPS(QM_VW_TEMPLATE_OP)
#undef QM_VW_TEMPLATE_OP

// Filled by slot number: a slot's member name may be a system macro here (X11's FillSolid).
VIEWOPS MakeTemplateOps()
{
    VIEWOPS ops{};
    auto* pSlots = reinterpret_cast<void**>(&ops);
#define QM_VW_TEMPLATE_FILL(slot, Name, Params)                                                    \
    pSlots[slot] = reinterpret_cast<void*>(static_cast<int(*) Params>(&VwTemplate##Name));
    QM_VIEWOPS(QM_VW_TEMPLATE_FILL)
#undef QM_VW_TEMPLATE_FILL
    return ops;
}

}  // namespace

// SEAM: every slot records its call and answers 0.
const VIEWOPS& VwViewOpsTemplate()
{
    static const VIEWOPS s_ops = MakeTemplateOps();
    return s_ops;
}
