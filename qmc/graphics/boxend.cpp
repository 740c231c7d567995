// boxend.cpp: the BoxEnd command and the end of box editing (see boxend.h).
#include "graphics/boxend.h"

#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "boxes/apphooks.h"
#include "cmdnumbers.h"
#include "commands/boxtext.h"
#include "core/token.h"
#include "docwnd/cursors.h"
#include "docwnd/screen.h"
#include "engine/docroutines.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/seamlog.h"
#include "format/fmtstate.h"
#include "graphics/boxselect.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"
#include "objects/seams.h"
#include "tools/moveseams.h"

GFXBOXENDSTATE g_gfxBoxEnd{};

namespace {

constexpr int kNotHandled = -93;
constexpr int kBadParam = -95;
constexpr int kNoBox = -96;
// The argument of the cursor reset when the edit ends.
constexpr int kEndCursorArgument = 48;
// The box flags that say the box changed during the edit: new, rewritten, changed.
constexpr WORD kBoxChangedFlags = kBoxInstNew | kBoxInstRewritten | kBoxInstChanged;

// Whether a refusal is reported: not while a macro drives the program, while the program runs a
// command on its own behalf, or while a merge runs without waiting in a pause.
bool ReportsRefusal()
{
    if ((MacState() & kMacPlaying) != 0 || g_gfxBoxEnd.fQuietCommand != FALSE)
        return false;
    const WORD wPause = g_gfxBoxEnd.wMergePauseFlags;
    return wPause == 0 || (wPause & kGfxMergeKeyboardPause) != 0;
}

// Closes the update deferral that EngBumpCounter opened, without running the deferred steps.
void EndDeferral()
{
    if (g_eng.cUpdateDefer != 0)
        --g_eng.cUpdateDefer;
}

}  // namespace

int GfxBoxEndCommand(CQMToken* pToken)
{
    PrfInvalidateProofing();
    if (pToken->m_cParams == 2 && pToken->HasParam(0) == FALSE)
        (void)pToken->SetParamInteger(0, 0, 0);
    if (pToken->m_cParams == 0)
        return kBadParam;
    const LONG lState = pToken->ParamValue(0);
    if (lState != 0 && lState != 1)
        return kBadParam;
    if (BoxCurrentInstance() == nullptr)
        return kNoBox;
    if (EdtBoxSubdocument() != nullptr) {
        if (ReportsRefusal())
            BoxReportError(kGfxErrClassBox, kGfxErrBoxTextOpen);
        return kNoBox;
    }
    EngBumpCounter();
    int nResult = kNoBox;
    if (BoxCurrentInstance() != nullptr) {
        CQMToken end(kGfxCmdBoxEditEnd);
        if (end.SetParamCount(UINT(pToken->m_cParams)) != 0) {
            (void)end.CopyParams(0, *pToken, 0, UINT(pToken->m_cParams), 0);
            nResult = end.Send();
        }
    }
    EndDeferral();
    if (nResult == 0)
        VwShowCaret(1);
    // Typing goes on in a box's caption or text: that box is the one selected.
    if (EdtIsBoxTextState(g_eng.doc.wContextKind) && BoxCurrentInstance() != nullptr)
        GfxSelectBoxByNumber(EdtGetCurrentBoxNumber());
    (void)VwSetMouseCursor(0, kEndCursorArgument);
    return nResult;
}

int GfxEndBoxEditing()
{
    EngSeamRecord("GfxEndBoxEditing");   // the call trace the callers' tests read
    (void)VwSetMouseCursor(0, kEndCursorArgument);
    if (BoxCurrentInstance() == nullptr)
        return kNotHandled;
    // The box's caption or text being typed in is left first, as Close Box Text leaves it: the
    // box cannot end while it is open.
    const WORD wState = g_eng.doc.wContextKind;
    DOCSTATE* hText = EdtBoxSubdocument();
    if (hText != nullptr && hText == g_eng.hDocCurrent && EdtIsBoxTextState(wState))
        EdtLeaveBoxText(wState, 1, 0);
    const BOXINST* pBox = BoxCurrentInstance();
    if (pBox == nullptr)
        return 0;
    const LONG lState = (pBox->wFlags & kBoxChangedFlags) != 0 ? 1 : 0;
    // A box of the document ends with BoxEnd; a box style being edited with BoxStyleEnd.
    const bool fDocumentBox = (pBox->wFlags & (kBoxInstFromCode | kBoxInstNew)) != 0
                              || EngCurrentObjectFlag() != 0;
    CQMToken end(fDocumentBox ? kCmdBoxEnd : kCmdBoxStyleEnd);
    int nResult = kNoBox;
    if (end.SetParamCount(1) != 0 && end.SetParamInteger(0, lState) != 0)
        nResult = end.Send();
    // The box's lines are laid out again where the user stands; without a current text there is
    // nothing to lay out.
    if (g_eng.pText != nullptr) {
        const BYTE hMark = EngMarkSave();
        (void)FmtRefreshAtCursor(0);
        EngMarkReturn(hMark);
    }
    return nResult;
}
