// undoback.cpp: undoing back to a step of the undo list.
#include "core/undoback.h"

#include "bars/featprev/featprev.h"
#include "cmdnumbers.h"
#include "commands/undo.h"
#include "core/cmdspace.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "engine/brackets.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "graphics/seams.h"

int EngUndoBackTo(EDTUNDOSTEP* pStep, BOOL fRefresh)
{
    // 1. Only a shown preview outside a box context whose step is older than the top step.
    if (g_eng.pDocCur == nullptr)
        return 0;
    if ((pStep->bFlags & kEdtUndoMarkShown) == 0 || (pStep->bFlags & kEdtUndoMarkBoxContext) != 0)
        return 0;
    if (LONG(pStep->wStep) >= EdtUndoTopStepNumber())
        return 0;
    // 2. Spent.
    pStep->wState = kEdtUndoStepSpent;
    // 3. Through the selection, or the Undo handler with the steps above the recorded one.
    if (g_eng.doc.wSelection != 0) {
        g_featurePreview.RevertWithSelection(pStep->wStep);
    } else if (const TOKHANDLER pfnUndo = TokHandlerOf(kCmdUndo, kTokTypeProduct); pfnUndo != nullptr) {
        const WORD iMark = EngUndoFindLevel(pStep->wStep);
        CQMToken undo(kCmdUndo);
        undo.SetParamCount(1);
        undo.SetParamInteger(0, iMark == 0 ? 0 : LONG(EdtUndoDoneCount()) - iMark);
        pfnUndo(&undo);
        if (g_pFeaturePreview != nullptr && pStep == &g_pFeaturePreview->m_mark)
            g_pFeaturePreview->ReturnToOpeningCursor();
    }
    // 4. The display.
    if (fRefresh) {
        // FIXME: in a graphic editing state the graphic's pending-redraw position is cleared too;
        // the graphic editing state is not built.
        if (AppGraphicEditMode() != 0) {
            FmtGotoSavedMark();
            FmtRefreshAtCursor(0);
        }
        g_eng.redraw.flags = static_cast<WORD>(kAppRedrawUndone | (g_eng.redraw.flags & kAppRedrawKeep));
        DspUpdateDisplay();
    }
    return 1;
}
