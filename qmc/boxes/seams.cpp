// seams.cpp: stand-ins for the box engine's records and routines whose own work is not built yet.
#include "boxes/seams.h"
#include "display/driver/drawctx.h"

#include "core/token.h"
#include "engine/boxtexts.h"
#include "engine/codeat.h"
#include "engine/docoptions.h"
#include "docwnd/viewstate.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/vgx/gibound.h"
#include "engine/textstore.h"

BOXSEAMS g_boxSeams{};

// SEAM: see seams.h.
BOXRECORD* BoxEditedRecord()
{
    return g_boxSeams.pEdited;
}

// SEAM: the full routine walks the selected boxes (or the box being edited) of the current
// document and answers their in-memory records. Here the records come from g_boxSeams.
BOXRECORD* BoxCommandTargets(const CQMToken& /*tok*/, int* pcBoxes)
{
    *pcBoxes = g_boxSeams.cTargets < 0 ? 0 : (g_boxSeams.cTargets > kBoxSeamTargets ? kBoxSeamTargets : g_boxSeams.cTargets);
    return g_boxSeams.aTargets;
}

// SEAM: the full answers are the value functions of the box queries.
LONG BoxQueryValue(WORD wQuery)
{
    switch (wQuery) {
    case kBoxQueryCount: return g_boxSeams.lBoxCount;
    case kBoxQueryContentType: return g_boxSeams.lContentType;
    case kBoxQueryLine: return g_boxSeams.lLineQuery;
    default: return 0;
    }
}

// SEAM: the full tests read the edited box's caption and border attributes and ask the shape
// layer.
BOOL BoxHasFrame() { return g_boxSeams.fHasFrame; }
BOOL BoxShapeCanGroup() { return g_boxSeams.fCanGroup; }
BOOL BoxShapeCanFlip() { return g_boxSeams.fCanFlip; }

WORD BoxQuickCodeHandler(WORD wCode)
{
    EngSeamRecord("BoxQuickCodeHandler", wCode);
    ENGCODEAT c{};
    if (EngCodeAtCursor(&c))
        EngTextMoveForward(c.cbSize);
    return wCode;
}

// SEAM: see seams.h.
int BoxEnterCodeText(WORD wCode)
{
    EngSeamRecord("BoxEnterCodeText", wCode);
    return g_boxSeams.fRefuseEnter ? 0 : 1;
}

// SEAM: see seams.h.
const BOXRECORD* BoxPageBoxes(WORD /*wPage*/, int* pcBoxes)
{
    *pcBoxes = g_boxSeams.cPageBoxes;
    return g_boxSeams.aPageBoxes;
}

BOXLINKSEAMS g_boxLinkSeams{};

BOOL BoxEditedGraphicsLink(BOOL* pbLink)
{
    *pbLink = g_boxLinkSeams.fGraphicsBoxOpen ? g_boxLinkSeams.fEditedBoxLink : FALSE;
    return g_boxLinkSeams.fGraphicsBoxOpen;
}

BOOL BoxCodeHasLinkTarget(WORD wCode)
{
    EngSeamRecord("BoxCodeHasLinkTarget", wCode);
    return g_boxLinkSeams.fCodeBoxLink;
}

int BoxTakeLinkedFileData(const BYTE* /*pData*/, DWORD cbData)
{
    EngSeamRecord("BoxTakeLinkedFileData", long(cbData));
    return 0;
}

int BoxTakeEquationData(const BYTE* /*pData*/, DWORD cbData)
{
    EngSeamRecord("BoxTakeEquationData", long(cbData));
    return 0;
}

// SEAM: see seams.h.
int BoxExecuteCommand(CQMToken* pToken)
{
    EngSeamRecord("BoxExecuteCommand", pToken->m_wNumber);
    if (g_boxSeams.pCommandBox == nullptr)
        return 0;
    if (pToken->m_wNumber == kBoxCmdPlaceAtPoint)
        return BoxPlaceAtPoint(g_boxSeams.pCommandBox->abAttrs, pToken, g_boxSeams.pCommandBox);
    return BoxTextCommand(g_boxSeams.pCommandBox, nullptr, pToken);
}

// SEAM: see seams.h.
void BoxApplyCommandToAttrs(BOXRECORD* pBox, BYTE* /*pAttrs*/, CQMToken* pToken)
{
    EngSeamRecord("BoxApplyCommandToAttrs", pToken->m_wNumber);
    const int i = g_boxSeams.iPlaced;
    if (i >= 0 && i < g_boxSeams.cPlaced && i < 4) {
        pBox->lLeft = g_boxSeams.alPlaced[i][0];
        pBox->lTop = g_boxSeams.alPlaced[i][1];
        ++g_boxSeams.iPlaced;
        return;
    }
    pBox->lLeft = pToken->GetParamMeasure(1);
    pBox->lTop = pToken->GetParamMeasure(2);
}

// SEAM: see seams.h.
void BoxGotoAnchor(BOXRECORD* /*pBox*/)
{
    EngSeamRecord("BoxGotoAnchor");
}

// SEAM: see seams.h.
void BoxRebuildAndRedraw(BOXRECORD* /*pBox*/)
{
    EngSeamRecord("BoxRebuildAndRedraw");
}

// SEAM: see seams.h.
int BoxEnterText(BOXRECORD* pBox)
{
    EngSeamRecord("BoxEnterText", pBox->wTextId);
    return g_boxSeams.fEnterText;
}

BOXRENDERSEAMS g_boxRenderSeams{};

// SEAM: see seams.h.
int BoxRenderContent(BOXRECORD* pBox, const VIEWOPS* /*pOps*/, DRAWCTX* /*pCtx*/, WORD wFlags)
{
    EngSeamRecord("BoxRenderContent", wFlags);
    g_boxRenderSeams.nPassSeen = pBox->nDrawPass;
    const RECT& rc = g_boxRenderSeams.rcContentPaint;
    const VIEWSTATE* pView = g_eng.pView;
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
int BoxEscalateRedraw()
{
    EngSeamRecord("BoxEscalateRedraw");
    return 0;
}

// SEAM: see seams.h.
void BoxSegmentSetup(DRAWCTX* pCtx)
{
    EngSeamRecord("BoxSegmentSetup", pCtx->segmentIndex);
}
