// boxeditcmd.cpp: BoxEdit, BoxEditByCounter and BoxDelete (see boxeditcmd.h).
#include "graphics/boxeditcmd.h"

#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "docwnd/cursors.h"
#include "docwnd/screen.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "graphics/boxcreate.h"
#include "graphics/boxselect.h"
#include "graphics/editmode.h"
#include "graphics/lineseams.h"

namespace {

// The bit of the program's mode word that says a mode owns the cursor.
constexpr DWORD kAppModeOwnsCursor = 0x02;
constexpr int kCursorDefault = 48;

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
    (void)VwSetMouseCursor(kCursorDefault);
    return nResult;
}
