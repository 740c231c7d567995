// appbarcmds.cpp: the application bar's commands, its settings writer, the settings dialog's
// services and the enable pass.
#include "bars/appbarcmds.h"

#include "bars/bartable.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/25/appbardlgseams.h"
#include "docwnd/screen.h"
#include "engine/engstate.h"
#include "format/interp/services.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/boxrecord.h"
#include "frame/appbar/boxrow.h"
#include "frame/docframe.h"
#include "frame/enumerators.h"
#include "frame/mainlayout.h"
#include "frame/mainservices.h"
#include "platform/afx/view.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Each command handler checks its token, updates g_appBarSettings, marks g_barAppBar dirty and
// brings the live bar into line. The settings reach the registry through BarSaveAppBarSettings,
// which does nothing until a handler has set the dirty flag. The senders at the end of the path
// work the other way: they pack the current font size or box list into a program-origin token and
// send it as a command. While the settings dialog is open, g_barAppBar holds its window, the
// document frames are disabled and the visible bars carry a lock style, all of which closing the
// dialog must undo.
BARAPPBARSTATE g_barAppBar;

namespace {

constexpr UINT kCmdAppBarFontSize = 0x8625;
// Set on visible bars while the frames are disabled, and cleared again when they are enabled.
constexpr DWORD kBarStyleCustomiseLock = 0x80;
constexpr int kLastBoxName = 19;

// Walks the document frames and enables or disables each one.
class CTBarEnableEnumerator : public CDocFrameEnumerator {
public:
    explicit CTBarEnableEnumerator(BOOL fEnable) : m_fEnable(fEnable) {}
    BOOL OnDocFrame(CDocFrame* pFrame) override
    {
        if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
            EnableWindow(pFrame->m_hWnd, m_fEnable);
        return TRUE;
    }

private:
    BOOL m_fEnable;
};

// An integer cell ('E' or 'I'); a number cell is an integer or one of the numeric kinds.
bool IsInteger(const CQMToken& tok, UINT i)
{
    return tok.IsParamIntType(i) != 0;
}

bool IsNumber(const CQMToken& tok, UINT i)
{
    return tok.IsParamIntType(i) != 0 || tok.IsParamNumeric(i) != 0;
}

bool BarVisible()
{
    const HWND hBar = g_frmAppBar.hWnd;
    return hBar != nullptr && IsWindowVisible(hBar);
}

void SendPrefSave()
{
    CQMToken save(kCmdPrefSave);
    save.SetInternal(kTokOriginProgram);
    (void)save.Send();
}

HWND ActiveDocumentWindow()
{
    CView* pView = FrmActiveView();
    return pView != nullptr ? pView->m_hWnd : nullptr;
}

}  // namespace

// With no parameter the command flips the stored setting, not the window's actual state: a stored
// dwVisible of 1 gives bShow false, so 0 is stored and the bar is hidden. With a parameter, zero
// hides and any other integer shows.
int ApplicationBarShow(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    if (tok.m_cParams > 1)
        return kTokBadParam;
    const bool bState = tok.HasParam(0) && tok.Param(0).IsSet();
    if (bState && !IsInteger(tok, 0))
        return kTokBadParam;
    const bool bShow = bState ? tok.ParamValue(0) != 0 : g_appBarSettings.dwVisible == 0;
    g_appBarSettings.dwVisible = bShow ? 1 : 0;
    g_barAppBar.fDirty = TRUE;
    const HWND hBar = g_frmAppBar.hWnd;
    // The setting is already recorded and dirty here, so a missing window, or one already in the
    // wanted state, skips the layout and the save command but still leaves the change for the next
    // settings write.
    if (hBar == nullptr || (IsWindowVisible(hBar) != 0) == bShow)
        return 0;
    ShowWindow(hBar, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    FrmRecalcMainLayout();
    // The toolbars recalculate after the main layout has been redone for the shown or hidden bar.
    // Only the toolbar slots are walked here, while BarEnableFrames goes through all kBarSlots.
    for (int i = 0; i < kBarToolbarSlots; ++i) {
        const BARINFO& bar = BarTable().aBars[i];
        if (bar.hWnd == nullptr || !IsWindowVisible(bar.hWnd))
            continue;
        if (IBarWindow* p = BarWindowObject(&bar); p != nullptr)
            (void)p->Recalc();
    }
    (void)EngStatusNotifyA(1);
    SendPrefSave();
    (void)EngStatusNotifyB(1);
    return 0;
}

// Zero closes the dialog and a nonzero value opens it; with no parameter the recorded dialog
// window decides, so the command acts as a toggle.
int PrefApplicationBarEdit(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    const bool bState = tok.HasParam(0) && tok.Param(0).IsSet();
    const bool bClose = bState ? tok.ParamValue(0) == 0 : g_barAppBar.hWndDialog != nullptr;
    if (bClose) {
        // The dialog gets the same message a click on its Cancel button would send. SendMessageA
        // returns only after it has been handled, so the handle is dropped afterwards. IsWindow
        // covers a dialog that was destroyed while its handle was still recorded.
        if (const HWND hDlg = g_barAppBar.hWndDialog; hDlg != nullptr && IsWindow(hDlg))
            SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
        g_barAppBar.hWndDialog = nullptr;
        // Only an open dialog's pass is undone: the caret's show would otherwise go unmatched.
        if (g_frmAppBar.fCustomise)
            BarEnableFrames(TRUE);
        g_frmAppBar.fCustomise = FALSE;
        return 0;
    }
    // The explicit 1 matters: without a parameter ApplicationBarShow would toggle, and could hide
    // the bar that is about to be edited.
    CQMToken show(kCmdApplicationBarShow);
    show.SetInternal(kTokOriginProgram);
    (void)show.SetParamCount(1);
    (void)show.SetParamInteger(0, 1);
    (void)show.Send();
    const HWND hDlg = DlgCreateAppBarSettings(g_hWndMain);
    // Leaving before the frames are disabled means a dialog that cannot be created does not lock
    // the user out of the documents.
    if (hDlg == nullptr)
        return kTokFailed;
    g_barAppBar.hWndDialog = hDlg;
    BarEnableFrames(FALSE);
    g_frmAppBar.fCustomise = TRUE;
    return 0;
}

// Parameters come in threes, one triple per box: kind, text flag and fixed width. Six parameters
// give two boxes, seven are refused, and none at all passes the check and restores the default
// boxes.
int PrefTaskBar(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    const UINT cParams = tok.m_cParams;
    if (cParams % 3 != 0 || cParams / 3 > UINT(kAppBarBoxesMax))
        return kTokBadParam;
    // Every triple is checked before any setting changes, so a bad one late in the list cannot
    // leave half a list behind.
    for (UINT i = 0; i < cParams; i += 3) {
        if (!IsInteger(tok, i) || !IsNumber(tok, i + 1) || !IsNumber(tok, i + 2))
            return kTokBadParam;
    }
    APPBARSETTINGS& s = g_appBarSettings;
    if (cParams == 0) {
        s.fUseDefault = 1;
        s.cBoxes = 0;
        // Going back to the default also makes the bar visible; a custom list leaves visibility as
        // it was.
        s.dwVisible = 1;
        if (g_frmAppBar.hWnd != nullptr && !IsWindowVisible(g_frmAppBar.hWnd)) {
            ShowWindow(g_frmAppBar.hWnd, SW_SHOWNOACTIVATE);
            FrmRecalcMainLayout();
        }
    } else {
        s.fUseDefault = 0;
        s.cBoxes = 0;
        for (UINT i = 0; i < cParams; i += 3)
            s.aBoxes[s.cBoxes++] = STATUSBOXSETTING{tok.ParamValue(i), tok.ParamValue(i + 1), tok.ParamValue(i + 2)};
    }
    const std::vector<STATUSBOXSETTING> boxes = FrmAppBarSettingsBoxes();
    FrmAppBarLoadBoxes(boxes.data(), static_cast<int>(boxes.size()));
    g_barAppBar.fDirty = TRUE;
    return 0;
}

int BarAppBarFontSize(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    if (tok.m_cParams != 1)
        return kTokBadParam;
    // An unset parameter counts as success without a change, so this test has to precede the type
    // check.
    if (!tok.Param(0).IsSet())
        return 0;
    if (!IsNumber(tok, 0))
        return kTokBadParam;
    const auto wSize = static_cast<WORD>(tok.ParamValue(0));
    if (wSize == g_appBarSettings.wFontSize)
        return 0;
    g_appBarSettings.wFontSize = wSize;
    g_barAppBar.fDirty = TRUE;
    (void)FrmSetInterfaceFont(wSize, TRUE);
    if (BarVisible()) {
        const HWND hBar = g_frmAppBar.hWnd;
        if (const HDC hdc = GetDC(hBar); hdc != nullptr) {
            SendMessageA(hBar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
            ReleaseDC(hBar, hdc);
        } else {
            InvalidateRect(hBar, nullptr, TRUE);
        }
    }
    return 0;
}

void BarSendFontSizeAndSave()
{
    CQMToken size(kCmdAppBarFontSize);
    size.SetInternal(kTokOriginProgram);
    (void)size.SetParamCount(1);
    (void)size.SetParamInteger(0, g_appBarSettings.wFontSize);
    (void)size.Send();
    SendPrefSave();
}

void BarSendBoxList()
{
    CQMToken tok(kCmdPrefTaskBar);
    tok.SetInternal(kTokOriginProgram);
    // In default mode the token goes out without parameters, which PrefTaskBar reads as a return
    // to the default.
    if (g_appBarSettings.fUseDefault == 0) {
        std::vector<STATUSBOXSETTING> boxes;
        FrmAppBarSaveBoxes(boxes);
        // PrefTaskBar refuses a list longer than this, so the surplus is cut off here.
        if (boxes.size() > size_t(kAppBarBoxesMax))
            boxes.resize(size_t(kAppBarBoxesMax));
        // Sending after a failed count would deliver an empty list, which means the default boxes.
        if (tok.SetParamCount(static_cast<UINT>(boxes.size() * 3)) == 0)
            return;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto n = static_cast<UINT>(i * 3);
            (void)tok.SetParamInteger(n, boxes[i].nKind);
            (void)tok.SetParamInteger(n + 1, boxes[i].fText);
            (void)tok.SetParamInteger(n + 2, boxes[i].cxFixed);
        }
    }
    (void)tok.Send();
}

BOOL BarSaveAppBarSettings()
{
    if (!g_barAppBar.fDirty)
        return TRUE;
    const APPBARSETTINGS& s = g_appBarSettings;
    CSysRegKey key((std::string(kAppSettingsRoot) + "\\Application Bar").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    bool bAll = true;
    const auto put = [&key, &bAll](LPCSTR pszName, DWORD dwType, const BYTE* pData, DWORD cb) {
        // SetValue stands to the left of the && so that it still runs after an earlier failure;
        // the other way round, one failed value would stop all later ones from being written.
        bAll = key.SetValue(pszName, dwType, pData, cb, TRUE, FALSE) == ERROR_SUCCESS && bAll;
    };
    BYTE ab[4];
    // Values are stored low byte first whatever the machine's order: 1 becomes 01 00 00 00.
    for (int b = 0; b < 4; ++b)
        ab[b] = static_cast<BYTE>(s.fUseDefault >> (8 * b));
    put("Use Default", kSysRegTypeFlag, ab, 4);
    for (int b = 0; b < 4; ++b)
        ab[b] = static_cast<BYTE>(s.dwVisible >> (8 * b));
    put("Visible", kSysRegTypeFlag, ab, 4);
    const BYTE abSize[2] = {static_cast<BYTE>(s.wFontSize), static_cast<BYTE>(s.wFontSize >> 8)};
    put("Font Size", kSysRegTypeShort, abSize, 2);
    // In default mode no box is written, and the delete loop below then starts at "Box 1".
    const int cBoxes = s.fUseDefault != 0 ? 0 : std::min(s.cBoxes, kAppBarBoxesMax);
    char szName[16];
    for (int i = 0; i < cBoxes; ++i) {
        BYTE abBox[kStatusBoxRecordBytes];
        FrmBoxSettingToRecord(s.aBoxes[i], abBox);
        std::snprintf(szName, sizeof szName, "Box %d", i + 1);
        put(szName, kSysRegTypeRaw, abBox, kStatusBoxRecordBytes);
    }
    // The boxes a longer list left behind go, up to the last name a list can have.
    for (int n = cBoxes + 1; n <= kLastBoxName; ++n) {
        std::snprintf(szName, sizeof szName, "Box %d", n);
        // Names are numbered without gaps, so the first one that cannot be deleted ends the
        // search. Going from five boxes to three removes "Box 4" and "Box 5" and stops at "Box 6".
        // This failure does not count against bAll.
        if (key.DeleteValue(szName) != ERROR_SUCCESS)
            break;
    }
    // After a partial failure the flag stays set, so the next call writes everything again.
    if (bAll)
        g_barAppBar.fDirty = FALSE;
    return bAll ? TRUE : FALSE;
}

// Calls must come in pairs, disable then enable, because each one also hides or shows the caret.
void BarEnableFrames(BOOL fEnable)
{
    if (fEnable)
        VwShowCaret(1);
    else
        (void)VwHideCaret(g_dsp.pView);
    CTBarEnableEnumerator walk(fEnable);
    (void)walk.EnumerateAll();
    // Focus is set only after the walk, since a window inside a disabled frame cannot take it.
    if (fEnable) {
        if (const HWND hDoc = ActiveDocumentWindow(); hDoc != nullptr)
            SetFocus(hDoc);
    }
    for (int i = 0; i < kBarSlots; ++i) {
        const BARINFO& bar = BarTable().aBars[i];
        if (bar.hWnd == nullptr || !IsWindowVisible(bar.hWnd))
            continue;
        IBarWindow* p = BarWindowObject(&bar);
        if (p == nullptr)
            continue;
        DWORD dwStyle = 0;
        (void)p->GetStyle(&dwStyle);
        (void)p->SetStyle(fEnable ? dwStyle & ~kBarStyleCustomiseLock : dwStyle | kBarStyleCustomiseLock, 0);
    }
}

HWND BarSettingsDialogWindow()
{
    return g_barAppBar.hWndDialog;
}

// A null dialog is ignored, so the result of BarSettingsDialogWindow can be passed even when no
// dialog is open.
void BarUpdateSettingsOk(HWND hDlg, BOOL fEnable)
{
    if (hDlg != nullptr)
        EnableWindow(GetDlgItem(hDlg, IDOK), fEnable);
}
