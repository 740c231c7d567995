// boxeditcmd.cpp: BoxEdit, BoxEditByCounter, BoxDelete, BoxEditNext and BoxEditPrevious (see
// boxeditcmd.h).
#include "graphics/boxeditcmd.h"

#include "boxes/apphooks.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/select/selection.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "docwnd/cursors.h"
#include "docwnd/screen.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "graphics/boxcreate.h"
#include "graphics/boxselect.h"
#include "graphics/boxend.h"
#include "graphics/editmode.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"

namespace {

// The bit of the program's mode word that says a mode owns the cursor.
constexpr DWORD kAppModeOwnsCursor = 0x02;

// A box taken up for editing shows its handles instead of the caret.
void HideCaretForBox()
{
    (void)VwHideCaret(g_dsp.pView);
    EngCallHook(g_cmdAppHooks.pfnSetCaretFlag, FALSE);
    GfxRefreshBoxDialog();
}

// A copy of the token as the box engine's command wNumber, with the issuer kept.
int SendCopy(WORD wNumber, const CQMToken& tok, UINT cParams)
{
    CQMToken copy(wNumber);
    if (cParams != 0) {
        if (copy.SetParamCount(cParams) == 0)
            return kTokFailed;
        (void)copy.CopyParams(0, tok, 0, cParams, 0);
    }
    copy.SetInternal(tok.m_dwOrigin);
    return copy.Send();
}

}  // namespace

int GfxBoxEditCommand(CQMToken* pToken)
{
    if (!pToken->HasParam(0))
        (void)pToken->SetParamCount(0);
    if (BoxCurrentInstance() != nullptr) {
        // Asking again for the box being edited, while a mode owns the cursor, only puts the
        // box's look back; any other box waits until this one is ended.
        const DWORD dwMode = EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0));
        if ((dwMode & kAppModeOwnsCursor) != 0 && pToken->m_cParams == 1
            && pToken->ParamValue(0) == LONG(EdtGetCurrentBoxNumber())) {
            HideCaretForBox();
            return 0;
        }
        return kTokFailed;
    }
    WORD wEngine = 0;
    if (pToken->m_wNumber == kCmdBoxEdit)
        wEngine = kGfxCmdBoxEditNumber;
    else if (pToken->m_wNumber == kCmdBoxEditByCounter)
        wEngine = kGfxCmdBoxEditCounter;
    else
        return kTokFailed;
    const int nResult = SendCopy(wEngine, *pToken, UINT(pToken->m_cParams));
    if (nResult == 0) {
        const LONG lNumber = GfxBoxQueryNumber(kCmdEnvBoxNumber);
        if (lNumber > 0)
            GfxSelectBoxByNumber(WORD(lNumber));
        HideCaretForBox();
    }
    return nResult;
}

int BoxDelete(CQMToken* pToken)
{
    if (BoxCurrentInstance() != nullptr || g_lineEdit.pLine != nullptr)
        return kTokFailed;
    // The box may be the one selected with a click: its handles go with it.
    GfxEndImageEditMode();
    const int nResult = SendCopy(kGfxCmdBoxEditAndDelete, *pToken, pToken->HasParam(0) ? 1 : 0);
    if (nResult == 0) {
        EngCallHook(g_cmdAppHooks.pfnSetCaretFlag, TRUE);
        VwShowCaret(1);
    }
    (void)VwSetMouseCursor(kVwCursorReset);
    return nResult;
}

int GfxBoxEditStepCommand(CQMToken* pToken)
{
    const bool fNext = pToken->m_wNumber != kCmdBoxEditPrevious;
    LONG lTarget = 0;
    if (BoxCurrentInstance() != nullptr) {
        lTarget = LONG(EdtGetCurrentBoxNumber()) + (fNext ? 1 : -1);
    } else {
        const LONG lAtCursor = BoxNumberAtCursor();
        lTarget = lAtCursor >= 0 ? lAtCursor + 1 : 0;
    }
    // The document's box count, whether or not a box is current.
    const LONG cBoxes = BoxQueryValue(kBoxQueryCount);
    if (lTarget == 0) {
        if (cBoxes <= 0)
            return 0;
        lTarget = fNext ? 1 : cBoxes;
    }
    if (lTarget >= 1 && lTarget <= cBoxes) {
        GfxCloseImageToolsPalette();
        if (BoxCurrentInstance() != nullptr)
            (void)GfxEndBoxEditing();
        if (g_lineEdit.pLine != nullptr)
            AppEndLineEditMode();
        CQMToken edit(kCmdBoxEdit);
        if (edit.SetParamCount(1) == 0)
            return kTokFailed;
        (void)edit.SetParamU16(0, WORD(lTarget));
        edit.SetInternal(pToken->m_dwOrigin);
        return edit.Send();
    }
    BoxReportError(kGfxErrClassBox, fNext ? kGfxErrNoNextBox : kGfxErrNoPreviousBox);
    GfxEndBoxDialog();
    return kTokFailed;
}
