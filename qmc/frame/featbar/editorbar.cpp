// editorbar.cpp: the styles editor's feature bars: modeless dialog-manager dialogs owned by the
// editor and placed along the bottom of the screen, on one program-wide stack.
#include "frame/featbar/editorbar.h"

#include "codes/seams.h"
#include "frame/featbar/bararea.h"
#include "frame/featbar/featbar.h"
#include "frame/seams.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/win/mmsystem.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <new>

namespace {

// Keeps the styles editor's feature bars on one stack whose head is the bar with the dialog.
// Showing or switching ends the shown dialog, puts the wanted record at the head and then creates
// a dialog from that head. The dialog procedure takes its bar and the feature's procedure from
// shared state, not from arguments, so the head must be right before a dialog is created. Closing
// the shown bar brings back the one below it, and a dialog's end arms counters that swallow the
// accept and cancel codes that follow.
constexpr int kAcceptArmed = 2;
constexpr int kCancelArmed = 1;
constexpr int kScreenGap = 2;

struct EDITORBARS {
    FEATUREBAR* pHead = nullptr;
    HWND hDlg = nullptr;             // the shown bar's dialog
    DLGPROC pfnProc = nullptr;       // the shown bar's procedure
    bool fReplacing = false;         // the dialog ends because another bar takes its place
    int cAccept = 0;                 // armed counters of the codes to swallow
    int cCancel = 0;
    HFONT hMenuFont = nullptr;       // the menu font the manager handed the dialog
};
EDITORBARS g_ed;

void FocusEditor()
{
    if (const HWND hEditor = StyEditorWindow(); hEditor != nullptr)
        SetFocus(hEditor);
}

// Along the bottom of the screen, as wide as a maximised window's client, keeping its height.
void PlaceAtBottom(HWND hDlg)
{
    RECT rc{};
    GetWindowRect(hDlg, &rc);
    const int cy = rc.bottom - rc.top;
    const int cxMax = GetSystemMetrics(SM_CXMAXIMIZED);
    // With a maximised width of 1032 and a frame of 4, cx is 1032 - 8 = 1024; a system that
    // reports 0 gets the full screen width.
    const int cx = cxMax != 0 ? cxMax - 2 * GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXSCREEN);
    int yBottom = GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYFRAME);
    // With a maximised height of 776, a frame of 4 and a 768 screen, yBottom is 768 and drops to
    // 766, so a bar 40 high starts at 726.
    if (yBottom == GetSystemMetrics(SM_CYSCREEN))
        yBottom -= kScreenGap;
    MoveWindow(hDlg, 0, yBottom - cy, cx, cy, TRUE);
}

INT_PTR CALLBACK FrmEditorBarDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: {
        g_ed.hDlg = hDlg;
        const FEATUREBAR* pBar = g_ed.pHead;
        if (pBar != nullptr)
            (void)FrmRelayoutFeatureBar(hDlg, pBar->hModule, pBar->wValue != 0 ? pBar->wValue : pBar->wBarId);
        // An lParam of 0 marks a new bar, while -1 marks an open one whose dialog is made again,
        // so its procedure does not initialise twice.
        if (g_ed.pfnProc != nullptr)
            (void)g_ed.pfnProc(hDlg, lParam != 0 ? kFrmBarMsgReshow : WM_INITDIALOG, 0, 0);
        PlaceAtBottom(hDlg);
        // Posted, not called, so that the focus moves once the dialog's creation has finished.
        PostMessageA(hDlg, kFrmEditorBarFocus, 0, 0);
        return TRUE;
    }
    case kFrmEditorBarFocus:
        FocusEditor();
        return TRUE;
    case WM_COMMAND: {
        if (g_ed.pfnProc == nullptr)
            return FALSE;
        const auto hCtl = reinterpret_cast<HWND>(lParam);
        const INT_PTR nAnswer = g_ed.pfnProc(hDlg, uMsg, wParam, lParam);
        // The handler may have closed the bar, so the control is tested after the call; if it is
        // gone, the focus is left to the message that WM_DESTROY posts.
        if (nAnswer != kFrmBarKeepFocus && (hCtl == nullptr || IsWindow(hCtl)))
            FocusEditor();
        return TRUE;
    }
    case WM_DESTROY:
        // A bar that is being replaced stays open and has already heard kFrmBarMsgHide, so it must
        // not hear WM_DESTROY as well.
        if (!g_ed.fReplacing && g_ed.pfnProc != nullptr)
            (void)g_ed.pfnProc(hDlg, WM_DESTROY, 0, 0);
        if (g_ed.hDlg == hDlg)
            g_ed.hDlg = nullptr;
        // The counters are set, not added to, so several dialogs ending in a row still leave two
        // accepts and one cancel.
        g_ed.cAccept = kAcceptArmed;
        g_ed.cCancel = kCancelArmed;
        if (const HWND hEditor = StyEditorWindow(); hEditor != nullptr)
            PostMessageA(hEditor, kFrmEditorBarFocus, 1, 0);
        return DBMDefDialogProc(hDlg, uMsg, wParam, lParam);
    case kFrmBarMsgHide: {
        if (g_ed.pfnProc != nullptr)
            (void)g_ed.pfnProc(hDlg, uMsg, wParam, lParam);
        // DestroyWindow delivers WM_DESTROY before it returns, so the flag has to be raised around
        // exactly this call.
        g_ed.fReplacing = true;
        DestroyWindow(hDlg);
        g_ed.fReplacing = false;
        return TRUE;
    }
    case kDBMCodeAccept:
    case kDBMCodeCancel:
        if (FrmEditorBarSwallowCode(uMsg, wParam))
            return TRUE;
        return DBMDefDialogProc(hDlg, uMsg, wParam, lParam);
    case kDBMMsgMenuFont:
        g_ed.hMenuFont = reinterpret_cast<HFONT>(wParam);
        return TRUE;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_TIMER:
    case WM_HSCROLL:
    case MM_MCINOTIFY:
        // Here the feature's own answer goes back, whereas WM_COMMAND answers TRUE whatever the
        // feature said.
        return g_ed.pfnProc != nullptr ? g_ed.pfnProc(hDlg, uMsg, wParam, lParam) : FALSE;
    default:
        return DBMDefDialogProc(hDlg, uMsg, wParam, lParam);
    }
}

// Makes the dialog of the first bar; false when the manager cannot.
bool CreateFirstDialog(HWND hOwner, LPARAM lParam)
{
    const FEATUREBAR* pBar = g_ed.pHead;
    if (pBar == nullptr)
        return false;
    // Set before the dialog is made, because WM_INITDIALOG already calls through it.
    g_ed.pfnProc = pBar->pfnProc;
    const WORD wTemplate = pBar->wValue != 0 ? pBar->wValue : pBar->wBarId;
    return DBMCreateDialogParam(pBar->hModule, wTemplate, hOwner, FrmEditorBarDlgProc, lParam) != nullptr;
}

// Takes the dialog down but keeps the record. The message is sent, so the old procedure has heard
// it before CreateFirstDialog puts another in its place.
void EndShownDialog()
{
    if (g_ed.hDlg != nullptr && IsWindow(g_ed.hDlg))
        SendMessageA(g_ed.hDlg, kFrmBarMsgHide, 0, 0);
    g_ed.hDlg = nullptr;
}

FEATUREBAR* Find(WORD wBarId)
{
    for (FEATUREBAR* p = g_ed.pHead; p != nullptr; p = p->pOlder)
        if (p->wBarId == wBarId)
            return p;
    return nullptr;
}

void Unlink(FEATUREBAR* p)
{
    if (p->pNewer != nullptr)
        p->pNewer->pOlder = p->pOlder;
    else
        g_ed.pHead = p->pOlder;
    if (p->pOlder != nullptr)
        p->pOlder->pNewer = p->pNewer;
    // PushFront does not touch pNewer and relies on it being null here.
    p->pNewer = p->pOlder = nullptr;
}

void PushFront(FEATUREBAR* p)
{
    p->pOlder = g_ed.pHead;
    if (g_ed.pHead != nullptr)
        g_ed.pHead->pNewer = p;
    g_ed.pHead = p;
}

}  // namespace

BOOL FrmEditorBarsActive() { return StyEditorWindow() != nullptr ? TRUE : FALSE; }
FEATUREBAR** FrmEditorBarStackHead() { return &g_ed.pHead; }
HWND FrmEditorBarDialog() { return g_ed.hDlg; }

LRESULT FrmShowEditorFeatureBar(HINSTANCE hModule, WORD wBarId, DLGPROC pfnProc, WORD wTemplate)
{
    FEATUREBAR* pOpen = Find(wBarId);
    if (pOpen == nullptr) {
        EndShownDialog();
        auto* pBar = new (std::nothrow) FEATUREBAR{};
        if (pBar == nullptr)
            return 0;
        pBar->hModule = hModule;
        pBar->wBarId = wBarId;
        pBar->wValue = wTemplate;
        pBar->pfnProc = pfnProc;
        // The record is filled and pushed first, since CreateFirstDialog and WM_INITDIALOG both
        // read the head.
        PushFront(pBar);
        if (CreateFirstDialog(StyEditorWindow(), 0))
            return 1;
        // The bar cannot be shown: its record goes and the bar before it comes back.
        Unlink(pBar);
        delete pBar;
        (void)CreateFirstDialog(StyEditorWindow(), -1);
        return 0;
    }
    if (pOpen == g_ed.pHead) {
        if (g_ed.hDlg != nullptr)
            SetFocus(g_ed.hDlg);
        return 1;
    }
    return FrmSwitchEditorFeatureBar(wBarId);
}

int FrmSwitchEditorFeatureBar(WORD wBarId)
{
    FEATUREBAR* pBar = Find(wBarId);
    if (pBar == nullptr)
        return 0;
    if (pBar == g_ed.pHead)
        return 1;
    EndShownDialog();
    Unlink(pBar);
    PushFront(pBar);
    return CreateFirstDialog(FrmCurDocWnd(), -1) ? 1 : 0;
}

int FrmCloseEditorFeatureBar(WORD wBarId)
{
    FEATUREBAR* pBar = Find(wBarId);
    if (pBar == nullptr)
        return 0;
    // Taken before the record is unlinked, as the head then changes and the comparison would no
    // longer hold.
    const bool fShown = pBar == g_ed.pHead;
    if (fShown && g_ed.hDlg != nullptr && IsWindow(g_ed.hDlg))
        DestroyWindow(g_ed.hDlg);
    Unlink(pBar);
    delete pBar;
    if (fShown && g_ed.pHead != nullptr) {
        (void)CreateFirstDialog(StyEditorWindow(), -1);
        FocusEditor();
    }
    return 1;
}

// The shown bar hears WM_DESTROY through its dialog while its record still exists; the other
// records are freed without a message.
void FrmFreeEditorFeatureBars()
{
    if (g_ed.hDlg != nullptr && IsWindow(g_ed.hDlg))
        DestroyWindow(g_ed.hDlg);
    g_ed.hDlg = nullptr;
    while (g_ed.pHead != nullptr) {
        FEATUREBAR* p = g_ed.pHead;
        g_ed.pHead = p->pOlder;
        delete p;
    }
    g_ed.pfnProc = nullptr;
}

BOOL FrmEditorBarSwallowCode(UINT uCode, WPARAM wParam)
{
    // An accept counts only with IDOK in the low word, a cancel with any wParam. After a dialog's
    // end, two IDOK accepts take cAccept from 2 to 1 to 0 and are swallowed; a third gets FALSE
    // and goes on to the caller's normal handling.
    int* pCounter = uCode == kDBMCodeAccept && LOWORD(wParam) == IDOK ? &g_ed.cAccept
                    : uCode == kDBMCodeCancel                          ? &g_ed.cCancel
                                                                       : nullptr;
    if (pCounter == nullptr || *pCounter <= 0)
        return FALSE;
    --*pCounter;
    FocusEditor();
    return TRUE;
}
