// renderlayers.cpp: a box drawn in its layers.
#include "boxes/renderlayers.h"

#include "display/driver/drawctx.h"
#include "engine/reclists.h"

#include <algorithm>

namespace {

WORD PdWord(LONG l)
{
    // A coordinate outside a WORD's range is pinned to the nearer end instead of wrapping: -5
    // becomes 0, and 70000 becomes 65535 where a bare cast would give 4464.
    return static_cast<WORD>(std::clamp<LONG>(l, 0, 0xFFFF));
}

}  // namespace

int BoxRenderLayers(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx, BOOL fSkipContent, WORD wSecondFlags,
                    WORD wContentFlags)
{
    const SHORT nSavedPass = pBox->nDrawPass;
    pBox->nDrawPass = kBoxPassLayers;
    // The layers run inside a lambda so that each early return still comes back to the one place
    // that restores nDrawPass.
    const auto layers = [&]() -> int {
        int r = 0;
        // Only bit 0x01 stops the drawing, but the whole answer is passed on: 0x03 ends it and is
        // answered as 3, while 0x02 is dropped and the border follows.
        if (!fSkipContent && ((r = BoxRenderContent(pBox, pOps, pCtx, wContentFlags)) & kBoxLayerStop) != 0)
            return r;
        if (((r = BoxRenderBorder(pBox, pOps, pCtx)) & kBoxLayerStop) != 0)
            return r;
        if (wSecondFlags != 0 && ((r = BoxRenderContent(pBox, pOps, pCtx, wSecondFlags)) & kBoxLayerStop) != 0)
            return r;
        if (((r = BoxRenderCaption(pBox, pOps, pCtx)) & kBoxLayerStop) != 0)
            return r;
        if (pBox->bKind == kBoxKindCollected && (pBox->bState & kBoxStateDrawn) == 0 && pCtx != nullptr) {
            pCtx->flags |= kDcRectsCollected;
            (void)EngRectListAdd(&pCtx->rects, PdWord(pBox->lLeft), PdWord(pBox->lTop), PdWord(pBox->lRight),
                                 PdWord(pBox->lBottom));
        }
        return 0;
    };
    const int r = layers();
    pBox->nDrawPass = nSavedPass;
    return r;
}
