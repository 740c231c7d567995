// subdocview.cpp: one sub-document's text drawn into a view other than the document window
// (the contents of a text box painted for an embedded object's presentation).
#include "display/lines/pagetexts.h"

#include "display/driver/drawpages.h"
#include "display/driver/drawreq.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

namespace {

constexpr WORD kSvMode = kDrawSingleArea | kDrawNoFurniture | kDrawWholeArea;   // 0x0043
constexpr DWORD kSvClipHighest = 0xFFFFFFFF;

}  // namespace

int DspDrawSubDocToView(WORD wSubDoc, VIEWSTATE* pView, LONG x, LONG y, LONG width, LONG height)
{
    // Leaves before any shared state is changed, so this path has nothing to restore.
    if (pView == nullptr || pView->ops == nullptr)
        return 0;
    // The view is current only for this call; its predecessor, which may be null, and the view's
    // own mode are put back at the end.
    VIEWSTATE* const pPrevious = g_dsp.pView;
    const WORD wMode = pView->wViewMode;
    g_dsp.pView = pView;
    if (wMode == kVwViewPage)
        pView->wViewMode = kVwViewDraft;

    DRAWREQ req{};
    req.mode = kSvMode;
    // The request starts at 0, 0 because the target position goes in through SetPageOrigin.
    req.left = 0;
    req.top = 0;
    req.width = width;
    req.height = height;
    req.firstPage = 0;
    req.lastPage = kDrawAllPages;
    req.subDoc = wSubDoc;
    req.devParam = g_eng.doc.fontRecord;
    req.areaKind = kDrawAreaComment;

    const VIEWOPS* ops = pView->ops;
    ops->BeginDraw(pView);
    ops->PrepareDC();
    ops->SetPageOrigin(x, y);
    ops->PushClip();
    ops->SetClipRect(0, 0, width, height);
    // The full DWORD range replaces whatever limits an earlier drawing left, before DspDrawPages
    // runs.
    g_dsp.dwDrawClipLow = 0;
    g_dsp.dwDrawClipHigh = kSvClipHighest;
    const int nResult = DspDrawPages(&req);
    // Undone in reverse order: the clip pushed after BeginDraw is popped before EndDraw.
    ops->PopClip();
    ops->EndDraw();

    pView->wViewMode = wMode;
    g_dsp.pView = pPrevious;
    return nResult;
}
