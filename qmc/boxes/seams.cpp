// seams.cpp: stand-ins for the box engine's records and routines whose own work is not built yet.
#include "boxes/seams.h"

#include "format/boxtextseams.h"
#include "platform/win/wingdi.h"

#include "boxes/edit/boxroutines.h"
#include "cmdnumbers.h"
#include "display/driver/drawctx.h"

#include "core/token.h"
#include "boxes/content/boxtexts.h"
#include "engine/codeat.h"
#include "engine/docoptions.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "engine/seamlog.h"
#include "engine/subdocopen.h"
#include "platform/maker/vgx/gibound.h"
#include "engine/textstore.h"
#include "display/dspstate.h"

#include <cstring>

BOXSEAMS g_boxSeams{};

// The current box of the current document or, while a sub-document (a caption, a box text) is
// current, of the nearest document above it that has one.
BOXINST* BoxCurrentInstance()
{
    if (BoxLists().pCurrent != nullptr)
        return BoxLists().pCurrent;
    int nLevels = 0;
    for (DOCSTATE* h = EngCurrentParent(); h != nullptr && nLevels < kEngSubDocMaxLevels; h = h->hParent, ++nLevels) {
        if (h->boxLists.pCurrent != nullptr)
            return h->boxLists.pCurrent;
    }
    return nullptr;
}

// SEAM: see seams.h.
const BOXRECORD* BoxPageBoxes(WORD /*wPage*/, int* pcBoxes)
{
    *pcBoxes = g_boxSeams.cPageBoxes;
    return g_boxSeams.aPageBoxes;
}

int BoxEnterText(BOXRECORD* pBox)
{
    // The user types into it: a box text, not the formatter's own content sub-document, in which
    // no typing runs.
    if (pBox->wTextId == 0)
        return 0;
    return EngSubDocOpenWithText(pBox->wTextId, kEngKindBoxText) != nullptr ? 1 : 0;
}

BOXRENDERSEAMS g_boxRenderSeams{};

// SEAM: see seams.h.
int BoxRenderContent(BOXRECORD* pBox, const VIEWOPS* /*pOps*/, DRAWCTX* /*pCtx*/, WORD wFlags)
{
    EngSeamRecord("BoxRenderContent", wFlags);
    g_boxRenderSeams.nPassSeen = pBox->nDrawPass;
    const RECT& rc = g_boxRenderSeams.rcContentPaint;
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView != nullptr && pView->pDevice != nullptr && pView->pDevice->DisplayKind() == kGiDisplayBound)
        static_cast<CGIBOUND*>(pView->pDevice)->MarkRect(rc.left, rc.top, rc.right, rc.bottom);
    return g_boxRenderSeams.aiResult[0];
}

// SEAM: see seams.h.
int BoxRenderBorder(BOXRECORD* pBox, const VIEWOPS* /*pOps*/, DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("BoxRenderBorder");
    g_boxRenderSeams.nPassSeen = pBox->nDrawPass;
    return g_boxRenderSeams.aiResult[1];
}

// SEAM: see seams.h.
int BoxRenderCaption(BOXRECORD* pBox, const VIEWOPS* /*pOps*/, DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("BoxRenderCaption");
    g_boxRenderSeams.nPassSeen = pBox->nDrawPass;
    return g_boxRenderSeams.aiResult[2];
}

// SEAM: see seams.h.
void BoxSegmentSetup(DRAWCTX* pCtx)
{
    EngSeamRecord("BoxSegmentSetup", pCtx->segmentIndex);
}

// ---- The box instances of box codes ----

// SEAM: see seams.h.
int BoxEnsureBlockLists()
{
    if (!g_boxSeams.fListsRefused)
        return 1;
    EngQueueNoticeCode(1);
    return 0;
}

BOOL DspFillRecColor(const FILLREC* pFill, COLORREF* pcr)
{
    if (pFill == nullptr || pFill->pStyle == nullptr)
        return FALSE;
    *pcr = RGB(pFill->abColor[0], pFill->abColor[1], pFill->abColor[2]);
    return TRUE;
}
