// viewcmds.cpp: a document made current for display, and the reformat after a window resize.
#include "display/screen/viewcmds.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/displaysettings.h"
#include "engine/redrawflags.h"
#include "display/screen/objectcmds.h"
#include "display/wndservices.h"
#include "engine/enghooks.h"
#include "engine/textstore.h"
#include "format/docsetup.h"
#include "format/fileload.h"
#include "format/markgoto.h"
#include "display/viewstate.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "engine/linestate.h"
#include "engine/markers.h"
#include "engine/pfxcontext.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linereset.h"
#include "display/screen/blankquery.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/winuser.h"

DOCSTATE* DspMakeDocumentCurrent(DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return nullptr;
    for (int i = 0; i < g_eng.pfxStack.cEntries; ++i) {
        if (g_eng.pfxStack.aEntries[i].hDoc == hDoc) {
            EngSwitchDocSlot(i);
            break;
        }
    }
    return VwSetCurrentDocument(hDoc);
}

namespace {

// To the top of the current text for a layout that starts there again. The main text's jump is
// raw and leaves the settings in force where the cursor stood (a sub-document's steps back take
// them out of its codes): the top starts from the text's own, so that its first codes apply, and
// save as the values they replace, what they set (with the cursor's margin already in force the
// top's margin code saved that margin as its old value, and its line limits were not set again).
void GotoTopForLayout()
{
    (void)EngGotoTop();
    if (g_eng.doc.wEditState == 0 && g_eng.doc.wTextId == 0)
        FmtResetTopSettings();
}

}  // namespace

void DspReformatAfterResize(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    if (DspMakeDocumentCurrent(pView->hDoc) == nullptr)
        return;
    ++g_eng.cRefreshHold;
    const BYTE hMark = EngMarkHere();
    GotoTopForLayout();
    FmtResetPageDefaults(1, 8);
    // The whole text is laid out again for the new width or view: its line ends are decided,
    // not replayed from records the reset no longer matches, and the way back to the cursor is
    // formatted, so that the line and page lists stand on the cursor's line (a raw return left
    // them on the first line, and completing the end then counted the page from there).
    FmtForgetLaidOutLines(0);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngMarkGoto(hMark);
    EngMarkFree(hMark);
    FmtResetLineState();
    // The cursor's line is measured again up to the cursor, so that the insertion point is shown
    // where it stands (the display formats nothing ahead once the text's end is laid out). The
    // measure covers the cursor, which takes the full reformat's flag: it stays asked for.
    EngRemeasureLine();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    g_eng.redraw.flags = DSPREDRAWFLAGS((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
    EngRefreshHoldRelease();
    if (pView->hWnd != nullptr && pView->hWnd != kVwReducedWindow)
        (void)InvalidateRect(pView->hWnd, nullptr, FALSE);
    if (hPrevious != nullptr && hPrevious != pView->hDoc)
        (void)DspMakeDocumentCurrent(hPrevious);
}

void DspSetWebView(BOOL fOn)
{
    // The window's record, its web settings and the frame's flags are the frame's: they follow
    // through the hooks record.
    if (!EngCallHook(g_engHooks.pfnFrmHasCurrentWindow, FALSE))
        return;
    CmdBeginWaitCursor();
    const BYTE hMark = EngMarkHere();
    GotoTopForLayout();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngCallHook(g_engHooks.pfnFrmWebViewRecord, fOn);
    EngCallHook(g_engHooks.pfnStyNotifyViewChange);
    EngCallHook(g_engHooks.pfnRefreshPrefixList);
    EngTextCommitAll();
    FmtResetPageDefaults(1, 8);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngCallHook(g_engHooks.pfnBoxReleaseCaches);
    EngMarkSeekFree(hMark);
    EngCallHook(g_engHooks.pfnFrmRulerFlagRefresh);
    CmdEndWaitCursor();
}

BOOL DspIsDocumentBlank()
{
    // A document that is being edited in a special state, has a selection or was changed is in
    // use even while it holds nothing but codes.
    const DOCSTATE& doc = g_eng.doc;
    if (g_eng.pText == nullptr || doc.wEditState != 0 || doc.wSelection != 0 || doc.bModified != 0)
        return FALSE;
    return EngDocIsBlank() != 0 ? TRUE : FALSE;
}

int DspOpenForDisplay(WFILE* pFile)
{
    (void)FmtQueryBlankDocument(0);
    const int nResult = FmtLoadFileIntoDocument(pFile, kDspLoadOwnText);
    DspRequestWholeRedrawAt(&g_eng.redraw.flags);
    return nResult;
}

VWOPENDOCWINDOW g_pfnVwOpenDocumentWindow = nullptr;

int DspOpenNewForDisplay(WFILE* pFile, QMFNAME* pName)
{
    DOCSTATE* hDoc = EngCreateDocument(0);
    if (hDoc == nullptr) {
        WioQMFNameFree(pName);
        return 1;
    }
    if (DspMakeDocumentCurrent(hDoc) == nullptr) {
        EngReleaseDocument(hDoc);
        WioQMFNameFree(pName);
        return 1;
    }
    // The new document gets its window before the load, so that the load's kept file, title and
    // view go to that window and the window that was current keeps its own document.
    if (g_pfnVwOpenDocumentWindow != nullptr)
        (void)g_pfnVwOpenDocumentWindow(hDoc);
    // The document's holder takes the name; without the file layer's slot nothing keeps it.
    if (g_engHooks.pfnFilHolderReplaceName != nullptr)
        g_engHooks.pfnFilHolderReplaceName(g_eng.doc.pHolder, pName);
    else
        WioQMFNameFree(pName);
    return DspOpenForDisplay(pFile);
}

int DspLeaveSubstructure(CQMToken* pToken)
{
    if (g_eng.bSubstructEdit != 0) {
        CQMToken exit(*pToken, /*bWiden=*/FALSE);
        exit.TokSetId(kCmdSubstructureExit);
        return exit.Send();
    }
    if (g_eng.hDocCurrent != nullptr)
        EngReleaseDocument(g_eng.hDocCurrent);
    EngCallHook(g_engHooks.pfnPrfClearAdapterMade);
    EngCallHook(g_engHooks.pfnPrfClearWordSkipped);
    return 0;
}
