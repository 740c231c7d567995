// undoback.cpp: undoing back to a step of the undo list.
#include "core/undoback.h"

#include "bars/stripseams.h"
#include "commands/undoseams.h"
#include "core/cmdspace.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "graphics/seams.h"

int EngUndoBackTo(EDTUNDOSTEP* pStep, BOOL fRefresh)
{
    // 1. Only an undoable step of a level the current list holds.
    if (!EdtUndoEnabled())
        return 0;
    if ((pStep->bFlags & kEdtUndoStepUndoable) == 0 || (pStep->bFlags & kEdtUndoStepExcluded) != 0)
        return 0;
    const WORD cCurrent = EdtUndoCount();
    if (pStep->wLevel >= cCurrent)
        return 0;
    // 2. Spent.
    pStep->wState = kEdtUndoStepSpent;
    // 3. Through the selection, or the Undo handler with the levels to go back.
    if (g_eng.pDocCur != nullptr && g_eng.doc.wSelection != 0) {
        BarSelectionUndo();
    } else if (const TOKHANDLER pfnUndo = TokHandlerOf(kCmdUndo, kTokTypeProduct); pfnUndo != nullptr) {
        const WORD wPosition = EdtUndoPositionOf(pStep->wLevel);
        CQMToken undo(kCmdUndo);
        undo.SetParamCount(1);
        undo.SetParamInteger(0, wPosition == 0 ? 0 : static_cast<LONG>(cCurrent) - wPosition);
        pfnUndo(&undo);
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
