// webprogress.cpp: the state behind the progress window of the HTML runs and the uploads.
#include "files/webprogress.h"

#include "platform/afx/afxstr.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/win/commctrl.h"
#include "platform/win/dialog.h"
#include "platform/win/thread.h"
#include "platform/win/winuser.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Drives the progress window through one shared object. An open call closes any earlier window,
// has a registered hook make the new one and, given a range, starts the count; Advance and
// ShowName then update the controls, and Close fills the bar and ends the window. The dialog hands
// its controls over through AttachWindow, and a null window turns the display calls into no-ops.
// Start, Advance, ShowName and HideName also dispatch the dialog's waiting messages, so that
// Cancel can be noticed while the run occupies the thread.
WEBPROGRESSDLGHOOKS s_webProgressHooks{};
// The pause that lets the user see the full bar before the window goes.
constexpr DWORD kWebProgressFinishPauseMs = 100;

void WebProgressShowItem(HWND hDialog, int nId, int nShow)
{
    HWND hItem = GetDlgItem(hDialog, nId);
    if (hItem != nullptr)
        (void)ShowWindow(hItem, nShow);
}

}  // namespace

void WebSetProgressDialogHooks(const WEBPROGRESSDLGHOOKS* pHooks)
{
    // The hooks are copied, so the caller's structure need not outlive this call.
    s_webProgressHooks = pHooks != nullptr ? *pHooks : WEBPROGRESSDLGHOOKS{};
}

CWebProgress& WebProgress()
{
    static CWebProgress s_progress;
    return s_progress;
}

int CWebProgress::OpenForConversion(int nMode, int nRange)
{
    // A window a run left open goes before the next one is made, not left behind.
    (void)Close();
    cancelled = FALSE;
    modal = FALSE;
    mode = nMode;
    // A target left from an earlier upload would otherwise receive this run's Cancel.
    target = nullptr;
    window = nullptr;
    if (s_webProgressHooks.pfnCreateModeless != nullptr) {
        window = s_webProgressHooks.pfnCreateModeless(kWebProgressConvertTemplate, nullptr, nullptr);
    }
    if (nRange != 0)
        Start("", nRange);
    return 1;
}

int CWebProgress::OpenForUpload(UINT nTemplate, int nRange, BOOL fModal, HANDLE hThread)
{
    (void)Close();
    cancelled = FALSE;
    modal = fModal;
    mode = kWebProgressModePublish;
    // Tested after the resets, so an upload without a display still removes an old window and
    // starts uncancelled.
    if (nRange == 0)
        return 1;
    if (fModal) {
        // A modal run yields a result and not a handle, so window is set by AttachWindow while the
        // dialog runs.
        if (s_webProgressHooks.pfnRunModal != nullptr)
            (void)s_webProgressHooks.pfnRunModal(nTemplate, hThread, target);
    } else if (s_webProgressHooks.pfnCreateModeless != nullptr) {
        window = s_webProgressHooks.pfnCreateModeless(nTemplate, hThread, target);
    }
    Start("", nRange);
    return 1;
}

void CWebProgress::Start(LPCSTR pszCaption, int nRange)
{
    if (window == nullptr)
        return;
    if (pszCaption != nullptr && pszCaption[0] != '\0') {
        if (captionField != nullptr)
            (void)SetWindowTextA(captionField, pszCaption);
        // An empty format makes Step return before it writes text, which keeps the fixed caption
        // on screen.
        captionFormat[0] = '\0';
    } else {
        CString strFormat;
        (void)strFormat.LoadString(kWebProgressCountText);
        std::snprintf(captionFormat, sizeof captionFormat, "%s", static_cast<LPCSTR>(strFormat));
    }
    if (captionField != nullptr)
        (void)ShowWindow(captionField, SW_SHOW);
    range = nRange;
    position = 0;
    if (progress != nullptr) {
        (void)SendMessageA(progress, PBM_SETRANGE, 0, MAKELPARAM(0, nRange));
        (void)SendMessageA(progress, PBM_SETSTEP, 1, 0);
        (void)SendMessageA(progress, PBM_SETPOS, 0, 0);
    }
    Step(1, FALSE);
    PumpMessages();
}

void CWebProgress::Step(int nSteps, BOOL fToEnd)
{
    if (position < range)
        position += nSteps;
    if (fToEnd)
        position = range;
    if (captionFormat[0] == '\0' || captionField == nullptr)
        return;
    char szPosition[16];
    char szRange[16];
    std::snprintf(szPosition, sizeof szPosition, "%d", position);
    std::snprintf(szRange, sizeof szRange, "%d", range);
    CString strText;
    strText.FormatMessage(captionFormat, szPosition, szRange);
    (void)SetWindowTextA(captionField, strText);
}

void CWebProgress::Advance(int nSteps)
{
    if (window == nullptr)
        return;
    // The bar is set before Step moves the position. With a range of 5, Start leaves the bar at 0
    // and the text at "1 of 5"; Advance(1) then sets the bar to 1 and the text to "2 of 5".
    if (progress != nullptr)
        (void)SendMessageA(progress, PBM_SETPOS, WPARAM(position), 0);
    Step(nSteps, FALSE);
    PumpMessages();
}

void CWebProgress::Finish()
{
    if (window == nullptr || cancelled)
        return;
    // Moves the position to the range first, since the bar is set from it below.
    Step(0, TRUE);
    if (progress != nullptr)
        (void)SendMessageA(progress, PBM_SETPOS, WPARAM(position), 0);
    Sleep(kWebProgressFinishPauseMs);
}

void CWebProgress::ShowName(LPCSTR pszText)
{
    if (window == nullptr)
        return;
    if (nameField != nullptr) {
        const std::string strShort = SquashFilename(pszText != nullptr ? pszText : "", nameDC, nameWidth);
        (void)SetWindowTextA(nameField, strShort.c_str());
        (void)ShowWindow(nameField, SW_SHOW);
    }
    WebProgressShowItem(window, kWebProgressNameLabelId, SW_SHOW);
    PumpMessages();
}

void CWebProgress::HideName()
{
    if (window == nullptr)
        return;
    if (nameField != nullptr)
        (void)ShowWindow(nameField, SW_HIDE);
    WebProgressShowItem(window, kWebProgressNameLabelId, SW_HIDE);
    PumpMessages();
}

int CWebProgress::Close()
{
    if (window == nullptr)
        return 0;
    // Must come before the fields are cleared, because Finish needs window and progress.
    Finish();
    // The context is released against the field it came from, so this precedes the clearing of
    // nameField.
    if (nameDC != nullptr && nameField != nullptr)
        (void)ReleaseDC(nameField, nameDC);
    nameDC = nullptr;
    progress = nullptr;
    nameField = nullptr;
    captionField = nullptr;
    HWND hDialog = window;
    // Cleared before the dialog ends, so a call made during its teardown finds no window and
    // returns.
    window = nullptr;
    // EndDialog lets the modal loop return to its caller; a modeless window is destroyed directly.
    if (modal) {
        (void)EndDialog(hDialog, IDCANCEL);
        return 1;
    }
    return DestroyWindow(hDialog);
}

void CWebProgress::Cancel()
{
    // The window stays up until the run calls Close, where the flag makes Finish skip the full bar
    // and the pause.
    cancelled = TRUE;
    if (target != nullptr)
        target->Cancel();
}

void CWebProgress::AttachWindow(HWND hDialog)
{
    // Set here as well as by the open calls, because a dialog attaches during its initialisation,
    // before its maker has returned.
    window = hDialog;
    progress = GetDlgItem(hDialog, kWebProgressBarId);
    if (progress != nullptr) {
        (void)SendMessageA(progress, PBM_SETRANGE, 0, MAKELPARAM(0, range));
        (void)SendMessageA(progress, PBM_SETSTEP, 1, 0);
    }
    nameField = GetDlgItem(hDialog, kWebProgressNameId);
    if (nameField != nullptr) {
        RECT rc{};
        (void)GetClientRect(nameField, &rc);
        // Measured once here and kept with the context for ShowName, which shortens each name to
        // this width.
        nameWidth = WORD(rc.right - rc.left);
        nameDC = GetDC(nameField);
        (void)ShowWindow(nameField, SW_HIDE);
    }
    WebProgressShowItem(hDialog, kWebProgressNameLabelId, SW_HIDE);
    WebProgressShowItem(hDialog, kWebProgressCaptionId, SW_HIDE);
    // A publish run matches neither branch and keeps the title the dialog already has.
    if (mode == kWebProgressModeView) {
        CString strTitle;
        (void)strTitle.LoadString(kWebProgressViewTitle);
        (void)SetWindowTextA(hDialog, strTitle);
    } else if (mode == kWebProgressModeImport) {
        CString strTitle;
        CString strLabel;
        (void)strTitle.LoadString(kWebProgressImportTitle);
        (void)strLabel.LoadString(kWebProgressImportLabel);
        (void)SetWindowTextA(hDialog, strTitle);
        (void)SetDlgItemTextA(hDialog, kWebProgressNameLabelId, strLabel);
    }
    captionField = GetDlgItem(hDialog, kWebProgressCaptionId);
}

void CWebProgress::PumpMessages()
{
    if (window == nullptr)
        return;
    // Only the dialog's window and its controls: the document windows and the main window
    // receive nothing while a run goes on, so no command can start under it.
    MSG msg{};
    // The window is tested again on each turn because a dispatched message may close it, and a
    // null handle would make PeekMessageA take messages for every window of the thread.
    while (window != nullptr && PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        (void)DispatchMessageA(&msg);
}
