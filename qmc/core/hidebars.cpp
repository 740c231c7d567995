// hidebars.cpp: print preview and the showing of the reveal-codes pane.
#include "core/hidebars.h"

#include "bars/linkseams.h"
#include "bars/barsettings.h"
#include "core/ctxchange.h"
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "display/lines/scrollcursor.h"
#include "display/viewstate.h"
#include "commands/seams.h"
#include "core/app.h"
#include "core/regkey.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/25/warnseams.h"
#include "docwnd/seams.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "format/fmtstate.h"
#include "frame/enumerators.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/mainservices.h"
#include "objects/seams.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/mdi.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"

#include <vector>

namespace {

// Runs two reversible display modes, print preview and hide-bars editing. Each keeps what it is
// about to change in its own global, g_appPreview or g_appHideBars, and puts it back from there on
// the way out, so leaving relies on an earlier entry. Preview works by sending the program's view
// and zoom commands as tokens, while hide bars mostly changes windows, styles and bars itself.
// Both take the reveal-codes pane away and bring it back through RvcShowRevealCodes. The two
// command handlers check the token's parameters before they call the mode functions.
constexpr int kResultBadParams = -95;

// The cell is made when the library loads: a 'U' cell of 0 until a preview saves a percentage.
PREVIEWSTATE MakePreviewState()
{
    PREVIEWSTATE st{};
    st.cellZoom.SetTypeU(0, 0);
    return st;
}

// The cell, when given, is copied in as parameter 0 and is the only one; a command without a cell
// goes out with no parameter set here.
void SendViewCommand(WORD wNumber, const TOKENPARAM* pCell = nullptr)
{
    CQMToken tok(wNumber);
    tok.SetInternal(kTokOriginUser);
    if (pCell != nullptr) {
        tok.SetParamCount(1);
        EngCopyTokenParams(&tok, 0, pCell, 0, 1, 0);
    }
    tok.Send();
}

WORD CurrentZoomKind()
{
    // Without a current document the answer is percentage, and PreviewEnter then saves a
    // percentage of 0 with it.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->fitZoom : static_cast<WORD>(kFitPercentage);
}

void PreviewEnter()
{
    PREVIEWSTATE& st = g_appPreview;
    // Saved before the page-view command below can change the mode.
    st.wViewMode = VwViewMode();
    if (st.wViewMode != kVwModePage)
        SendViewCommand(kCmdViewPage);
    st.wZoomKind = CurrentZoomKind();
    // Only the percentage kind needs a number to come back to. For the other kinds the cell keeps
    // its old value, which PreviewLeave does not read.
    if (st.wZoomKind == kFitPercentage) {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        st.cellZoom.SetTypeU(pInfo != nullptr ? pInfo->zoomPercent : 0, 0);
    }
    if (st.wZoomKind != kFitFullPage) {
        // The record says full page before the command is sent, so whatever the command runs
        // already finds the new kind there.
        if (DOCWNDINFO* pInfo = FrmCurDocWndInfo())
            pInfo->fitZoom = kFitFullPage;
        SendViewCommand(kCmdZoomToFullPage);
    }
}

void PreviewLeave()
{
    const PREVIEWSTATE& st = g_appPreview;
    // The zoom commands act on one page: a two-page view goes back to page view first.
    if (VwViewMode() == kVwModeTwoPage)
        SendViewCommand(kCmdViewPage);
    // The zoom goes back first and the view mode last, as the zoom commands need a single page. A
    // preview entered from two-page view at 75 percent is left by sending the display zoom with
    // the saved 75 and then the two-page command. A kind not named here falls to page width.
    switch (st.wZoomKind) {
    case kFitPercentage: SendViewCommand(kCmdDisplayZoom, &st.cellZoom); break;
    case kFitMarginWidth: SendViewCommand(kCmdZoomToMarginWidth); break;
    case kFitFullPage: SendViewCommand(kCmdZoomToFullPage); break;
    default: SendViewCommand(kCmdZoomToPageWidth); break;
    }
    switch (st.wViewMode) {
    case kVwModeDraft: SendViewCommand(kCmdViewDraft); break;
    case kVwModeTwoPage: SendViewCommand(kCmdViewTwoPage); break;
    default: SendViewCommand(kCmdViewPage); break;
    }
}

// The reveal-codes pane goes while the preview shows and comes back as it was on entry.
void PreviewRevealCodes(BOOL fWanted)
{
    PREVIEWSTATE& st = g_appPreview;
    const BOOL fShown = VwRevealCodesShown() != 0;
    const HWND hWnd = FrmCurDocWnd();
    if (fWanted) {
        st.fRevealOnEntry = fShown;
        if (fShown)
            RvcHideRevealCodes(hWnd);
        return;
    }
    // The user may have switched the pane during the preview, so its present state is compared
    // with the one on entry, and the pane is touched only where the two differ.
    st.fRevealOnExit = fShown;
    if (st.fRevealOnEntry && !fShown)
        RvcShowRevealCodes(hWnd);
    else if (!st.fRevealOnEntry && fShown)
        RvcHideRevealCodes(hWnd);
}

} // namespace

PREVIEWSTATE g_appPreview = MakePreviewState();

// Call this on a real change only: a second TRUE would save the preview's own page view and
// full-page zoom as the state to return to. The flag is set before any view command goes out, so
// code that runs under those commands sees the new state.
void AppPrintPreview(BOOL fWanted)
{
    g_appPreview.fOn = fWanted;
    EngStatusNotifyA();
    PreviewRevealCodes(fWanted);
    if (fWanted)
        PreviewEnter();
    else
        PreviewLeave();
    EngStatusNotifyB();
}

int AppPrintPreviewCommand(CQMToken* pToken)
{
    const BOOL fBefore = g_appPreview.fOn;
    // Set before the parameters are checked, so a token refused with -95 carries the earlier state
    // too.
    pToken->SetResult(kTokResultTypeA, fBefore ? 1 : 0);
    if (pToken->m_cParams > 1)
        return kResultBadParams;
    BOOL fWanted = !fBefore;
    if (pToken->m_cParams == 1) {
        if (!pToken->IsParamIntType(0))
            return kResultBadParams;
        fWanted = pToken->Param(0).GetValue() != 0;
    }
    // Besides saving work, this keeps a repeated "on" from overwriting the saved view and zoom.
    if (fWanted == fBefore)
        return 0;
    AppPrintPreview(fWanted);
    return 0;
}

void AppPreviewRelease()
{
    g_appPreview.cellZoom.Release();
}

void RvcShowRevealCodes(HWND hWnd)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return;
    FRMWNDEXTRA* pExtra = FrmWndExtra(pInfo->frameWnd);
    // The pane is made on first use. If that fails, the show flags below stay as they were. Later
    // lines take the handle from pExtra, not from the value returned here.
    if (pExtra->hRevealPane == nullptr && FrmCreateRevealPane(pInfo->frameWnd) == nullptr)
        return;
    // The frame and its view show the codes from here on (the pane's refresh and the notice read it).
    pInfo->showCodes = 1;
    if (pInfo->view != nullptr)
        pInfo->view->bShowCodes = 1;
    // A collapsed pane counts as shown in the flags set above, but is neither placed nor
    // refreshed.
    if (pExtra->fRevealCollapsed)
        return;
    RECT rc{};
    GetClientRect(pInfo->frameWnd, &rc);
    int cx = rc.right - rc.left;
    if (AppCanEditDocument(pInfo->vBar))
        cx -= GetSystemMetrics(SM_CXEDGE);
    ShowWindow(pExtra->hRevealPane, SW_SHOW);
    MoveWindow(pExtra->hRevealPane, 0, pExtra->nSplitPos, cx, pExtra->cyReveal, /*bRepaint=*/TRUE);
    FrmLayoutRevealSplit(pInfo->frameWnd);
    FmtGotoSavedMark();
    // The document pane is shorter now: a caret the pane covers is brought back into it.
    DspKeepCursorLineInView();
    StyRevealCodesRefresh();
}

// ---- Hide bars ---------------------------------------------------------------------------------

HIDEBARSSTATE g_appHideBars{};
BOOL g_fHideBarsEditFirstDocument = FALSE;
BOOL g_fHideBarsEditExitWarning = TRUE;

namespace {

// Of the bits 0x02, 0x08 and 0x10, playing means that the first two are set and the third is
// clear. A state of 0x0B masks to 0x0A and counts as playing; 0x1A stays 0x1A and does not.
constexpr WORD kMacroFlagsMask = 0x1A;
constexpr WORD kMacroPlaying = 0x0A;

// The warning decides, unless it is off or a macro plays the command.
bool HideBarsConfirm()
{
    if (!g_fHideBarsEditExitWarning || (g_objSeams.wMacState & kMacroFlagsMask) == kMacroPlaying)
        return true;
    // The dialog gets the address of the setting itself. Once the entry goes on,
    // HideBarsSwitchMode writes whatever value the flag then has.
    return DlgRunCSEWarning(&g_fHideBarsEditExitWarning) == IDOK;
}

// Every FALSE needs a later TRUE, or the screen stays without updates. HideBarsSwitchMode sends
// the FALSE; AppHideBarsEnter and AppHideBarsLeave send the TRUE near their ends, so no return may
// be put in between.
void SetDesktopRedraw(BOOL fRedraw)
{
    SendMessageA(GetDesktopWindow(), WM_SETREDRAW, fRedraw, 0);
}

// The screen the main window fills: the maximised size less its frame.
SIZE HideBarsScreenSize()
{
    // With a maximised size of 1936 by 1096, a frame of 8 and a screen 1080 high, this gives 1920
    // by 1096 - 16 = 1080; that equals the screen height, so it becomes 1078. A maximised height
    // of 1056 gives 1040 and stays. A metric of 0 falls back to the screen's own size, and for the
    // height that skips the reduction by 2.
    const int cxMax = GetSystemMetrics(SM_CXMAXIMIZED);
    const int cyMax = GetSystemMetrics(SM_CYMAXIMIZED);
    SIZE size{};
    size.cx = cxMax != 0 ? cxMax - 2 * GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXSCREEN);
    if (cyMax == 0) {
        size.cy = GetSystemMetrics(SM_CYSCREEN);
        return size;
    }
    size.cy = cyMax - 2 * GetSystemMetrics(SM_CYFRAME);
    if (size.cy == GetSystemMetrics(SM_CYSCREEN))
        size.cy -= 2;
    return size;
}

void ForEachDocFrame(void (*pfn)(HWND hFrame))
{
    for (HWND hFrame : FrmDocFrameWindows())
        pfn(hFrame);
}

// The desktop stops redrawing while the mode and its two settings change: a program that ends
// in the mode starts in it again.
void HideBarsSwitchMode(BOOL fOn)
{
    SetDesktopRedraw(FALSE);
    // Set ahead of the window changes, so that EngGetAppContext already answers for the new mode
    // while they run.
    g_appHideBars.fActive = fOn;
    g_fHideBarsEditFirstDocument = fOn;
    AppHideBarsWriteSettings();
}

} // namespace

int AppHideBarsWriteSettings()
{
    CSysRegKey key(kHideBarsKey);
    if (!key.IsOpen())
        return 0;
    const DWORD dwFirst = g_fHideBarsEditFirstDocument ? 1 : 0;
    const DWORD dwWarning = g_fHideBarsEditExitWarning ? 1 : 0;
    // Both values are attempted even when the first fails; the answer is 1 only if both succeed.
    const LONG l1 = key.SetValue(kHideBarsFirstDocValue, kHideBarsFlagType, reinterpret_cast<const BYTE*>(&dwFirst),
                                 sizeof dwFirst, FALSE, FALSE);
    const LONG l2 = key.SetValue(kHideBarsWarningValue, kHideBarsFlagType, reinterpret_cast<const BYTE*>(&dwWarning),
                                 sizeof dwWarning, FALSE, FALSE);
    return l1 == ERROR_SUCCESS && l2 == ERROR_SUCCESS ? 1 : 0;
}

// Each setting is saved before it is changed, because AppHideBarsLeave has only g_appHideBars to
// restore from. The test of fActive protects those saved values from a second entry, and a refused
// warning returns before any window is touched.
void AppHideBarsEnter()
{
    HIDEBARSSTATE& st = g_appHideBars;
    if (st.fActive || !HideBarsConfirm())
        return;
    HideBarsSwitchMode(TRUE);

    const HWND hMain = g_hWndMain;
    st.fMainZoomed = IsZoomed(hMain);
    st.fMainIconic = IsIconic(hMain);
    if (st.fMainZoomed || st.fMainIconic)
        ShowWindow(hMain, SW_SHOWNORMAL);
    // Taken after the window is back to normal size; read earlier, it would be the maximised or
    // minimised rectangle, and leaving would restore that as the normal one.
    GetWindowRect(hMain, &st.rcMain);

    const std::vector<HWND> frames = FrmDocFrameWindows();
    const HWND hFirst = frames.empty() ? nullptr : frames.front();
    // One pair of states stands for all frames: the first frame's is saved, and leaving gives it
    // to every frame. With no frame open both count as visible.
    st.afVisibility[0] = hFirst != nullptr ? CmdGetVisibilityState(hFirst, 0) : TRUE;
    st.afVisibility[1] = hFirst != nullptr ? CmdGetVisibilityState(hFirst, 1) : TRUE;
    ForEachDocFrame([](HWND h) {
        CmdSetVisibilityState(h, 0, FALSE);
        CmdSetVisibilityState(h, 1, FALSE);
    });

    // Exactly the toolbars showing now are hidden, and only they come back.
    if (!g_barSettings.fLoaded)
        (void)BarLoadBarSettings();
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        st.afToolbarsHidden[i] = BarTable().aBars[i].hWnd != nullptr && BarTable().aBars[i].fShown;
        if (st.afToolbarsHidden[i])
            BarShowToolbar(i, FALSE);
    }

    const HWND hAppBar = BarAppBarWindow();
    st.fAppBarShown = hAppBar != nullptr && IsWindowVisible(hAppBar);
    if (st.fAppBarShown)
        ShowWindow(hAppBar, SW_HIDE);
    st.fPropertyBarShown = BarTable().aBars[kBarPropertySlot].fShown;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hDoc = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    if (st.fPropertyBarShown) {
        // The bar can be marked as shown while it has no window yet; it is made here so that the
        // hiding below has one to act on.
        if (BarTable().aBars[kBarPropertySlot].hWnd == nullptr)
            (void)BarShowContextBar(g_appContext.wBarKind, FALSE);
        QmidBBarShowWindow(BarTable().aBars[kBarPropertySlot].hWnd, 0);
        BarTable().aBars[kBarPropertySlot].fShown = FALSE;
    }

    // Holds the document's ruler state, or 0 without a document.
    st.bDisplayFlag = pInfo != nullptr ? pInfo->rulerShown : 0;
    FrmSetDocWndFlag(pInfo, 0);
    st.fRevealShown = VwRevealCodesShown() != 0;
    if (st.fRevealShown)
        RvcHideRevealCodes(hDoc);

    // The whole style is saved, since the mask clears bits that could not be worked out again:
    // 0x16CF0000 becomes 0x16000000.
    st.dwMainStyle = static_cast<DWORD>(GetWindowLongA(hMain, GWL_STYLE));
    SetWindowLongA(hMain, GWL_STYLE, static_cast<LONG>(st.dwMainStyle & kHideBarsStyleKeep));
    // Placed at the top left at full size first, the bars' height above the client shows; then
    // the window moves up by it, so that only the client is on the screen.
    const SIZE screen = HideBarsScreenSize();
    MoveWindow(hMain, 0, 0, screen.cx, screen.cy + 100, FALSE);
    // Measured after the style change and the first placement, so that it fits the window as it
    // now stands.
    const int e = AppFrameTopExtent();
    // With e = 60 and a screen of 1920 by 1078, the window goes to y = -59 with a height of 1137.
    // Its bottom edge falls at 1078, and what lies below the top extent begins at y = 1.
    MoveWindow(hMain, 0, 1 - e, screen.cx, e + screen.cy - 1, FALSE);

    // Both states are read before the maximise message below changes them.
    st.fDocZoomed = hDoc != nullptr && IsZoomed(hDoc);
    st.fDocIconic = hDoc != nullptr && IsIconic(hDoc);
    if (hDoc != nullptr && !st.fDocZoomed && g_hWndMDIClient != nullptr)
        SendMessageA(g_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hDoc), 0);
    SetWindowTextA(hMain, WresLoadText(kWresModuleLanguage, kAppStrAppName).c_str());

    // Drawing must be on again before the layout and the invalidation, which makes up for the
    // paints suppressed since HideBarsSwitchMode.
    SetDesktopRedraw(TRUE);
    FrmRecalcMainLayout();
    InvalidateRect(GetDesktopWindow(), nullptr, TRUE);
}

void AppHideBarsLeave()
{
    HIDEBARSSTATE& st = g_appHideBars;
    if (!st.fActive)
        return;
    HideBarsSwitchMode(FALSE);

    const HWND hMain = g_hWndMain;
    SetWindowLongA(hMain, GWL_STYLE, static_cast<LONG>(st.dwMainStyle));
    for (HWND hFrame : FrmDocFrameWindows()) {
        CmdSetVisibilityState(hFrame, 0, st.afVisibility[0]);
        CmdSetVisibilityState(hFrame, 1, st.afVisibility[1]);
    }
    if (st.fAppBarShown && BarAppBarWindow() != nullptr)
        ShowWindow(BarAppBarWindow(), SW_SHOWNOACTIVATE);
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hDoc = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    if (st.fPropertyBarShown) {
        if (BarTable().aBars[kBarPropertySlot].hWnd == nullptr)
            (void)BarShowContextBar(g_appContext.wBarKind, FALSE);
        EngStatusNotifyA();
        CQMToken tok(kCmdPowerBarShow);
        tok.Send();
        EngStatusNotifyB();
    }
    FrmSetDocWndFlag(pInfo, st.bDisplayFlag);
    if (st.fRevealShown)
        RvcShowRevealCodes(hDoc);

    const RECT& rc = st.rcMain;
    // The normal rectangle goes back first and the window is minimised or maximised afterwards, so
    // that a later restore returns to it.
    MoveWindow(hMain, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    if (st.fMainIconic)
        ShowWindow(hMain, SW_MINIMIZE);
    else if (st.fMainZoomed)
        ShowWindow(hMain, SW_MAXIMIZE);
    // Entry maximised the document unless it was so already: a formerly minimised one is minimised
    // again, a normal one restored, and one that was maximised is left alone.
    if (hDoc != nullptr && st.fDocIconic)
        ShowWindow(hDoc, SW_MINIMIZE);
    else if (hDoc != nullptr && !st.fDocZoomed && g_hWndMDIClient != nullptr)
        SendMessageA(g_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hDoc), 0);

    SetDesktopRedraw(TRUE);
    InvalidateRect(GetDesktopWindow(), nullptr, TRUE);
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        if (st.afToolbarsHidden[i])
            BarShowToolbar(i, TRUE);
        // Cleared so that the record of hidden toolbars does not outlive the mode.
        st.afToolbarsHidden[i] = FALSE;
    }
}

void AppHideBarsToggle()
{
    if (g_appHideBars.fActive)
        AppHideBarsLeave();
    else
        AppHideBarsEnter();
}

int AppHideBarsCommand(CQMToken* pToken)
{
    if (pToken->m_cParams > 1)
        return kResultBadParams;
    if (pToken->m_cParams == 0) {
        AppHideBarsToggle();
        return 0;
    }
    if (!pToken->IsParamIntType(0))
        return kResultBadParams;
    // Asking for the state already in force does nothing, as both functions test fActive. The
    // answer is 0 even when the user refuses the warning.
    if (pToken->Param(0).GetValue() != 0)
        AppHideBarsEnter();
    else
        AppHideBarsLeave();
    return 0;
}

void AppHideBarsReset()
{
    g_appHideBars = HIDEBARSSTATE{};
}

BOOL EngGetAppContext() { return g_appHideBars.fActive; }
