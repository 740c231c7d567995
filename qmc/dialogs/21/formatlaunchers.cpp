// formatlaunchers.cpp: the Format menu's dialog launchers and the manual kerning dialog.
#include "dialogs/21/formatlaunchers.h"

#include "commands/apphooks.h"
#include "core/tokdispatch.h"
#include "dialogs/21/formatdlgseams.h"
#include "dialogs/21/modelessseams.h"
#include "dialogs/24/runseams.h"
#include "frame/mainservices.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/win/winuser.h"

namespace {

// The kerning dialog is modeless, so this id is how a second run of the command finds the window
// already open.
constexpr UINT kFlKerningDialogId = 104;
// The dialog manager's placement of a dialog over the document area.
constexpr UINT kFlDialogPlaceFlags = 15;
constexpr UINT kFlDialogPlaceMode = 1;

// Builds dialog class DLG on the stack for the command and runs it.
template <class DLG>
int FlRunDialog(WPARAM wCommand)
{
    // The launcher's wParam carries the command number, which the dialog keeps, while the template
    // number is fixed by the class: CHdrFtrDlg with template 98 gets help context 0x20000 + 98 =
    // 0x20062.
    DLG dlg{UINT(wCommand)};
    // The answer goes back unchanged. TokRunDialogCommand tests it only for non-zero, so OK (1)
    // and Cancel (2) both count as a command that ran, and 0 becomes -97.
    return int(dlg.DoModal());
}

}  // namespace

// ---- Launchers ----

int CmdLaunchHdrFtrPlaceDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CHdrFtrPlaceDlg>(w); }
// Of the four launcher arguments only the command number is used, so a launcher can be called with
// a null window and still tell its dialog which command opened it.
int CmdLaunchHdrFtrDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CHdrFtrDlg>(w); }
int CmdLaunchAdvanceDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CAdvanceDlg>(w); }
int CmdLaunchPgCondEOPDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CPgCondEOPDlg>(w); }
// Goes through the same template as the others, so this class too must be constructible from a
// UINT and have a DoModal whose result converts to int.
int CmdLaunchDocRedlineDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CDocRedlineDlg>(w); }
int CmdLaunchSuppressDialog(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CSuppressDialog>(w); }
int CmdLaunchLineSpacingDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CLineSpacingDlg>(w); }
int CmdLaunchDelayCodesDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CDelayCodesDlg>(w); }
int CmdLaunchOverstrikeDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<COverstrikeDlg>(w); }
int CmdLaunchParaNumDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CParaNumDlg>(w); }
int CmdLaunchPgCenterDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CPgCenterDlg>(w); }
int CmdLaunchHighlightColorDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CHighlightColorDlg>(w); }
int CmdLaunchPgForceDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CPgForceDlg>(w); }
int CmdLaunchWatermarkNewDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CWatermarkNewDlg>(w); }
int CmdLaunchWtrShadingDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CWtrShadingDlg>(w); }
int CmdLaunchLineHeightDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CLineHeightDlg>(w); }
int CmdLaunchLineHyphenDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CLineHyphenDlg>(w); }
int CmdLaunchLineNumberingDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CLineNumberingDlg>(w); }
int CmdLaunchOtherCodesDialog(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<COtherCodesDialog>(w); }
int CmdLaunchHdrDistanceDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FlRunDialog<CHdrDistanceDlg>(w); }

int TypesetManualKerningDlg(CQMToken* /*pToken*/)
{
    HWND hOwnerDoc = nullptr;
    // Looking for an open window first keeps the command from creating a second dialog under the
    // same id.
    const HWND hOpen = DlgModelessFind(kFlKerningDialogId, &hOwnerDoc);
    if (hOpen != nullptr) {
        // The open dialog comes forward, placed again over the document area as a new dialog is.
        (void)BringWindowToTop(hOpen);
        (void)DBMPositionWindow(hOpen, FrmMdiClient(), kFlDialogPlaceFlags, kFlDialogPlaceMode);
        // Counts as success even if raising or placing the window failed, since both results are
        // dropped.
        return 0;
    }
    CManualKerningDlg dlg;
    // Create answers a BOOL, turned here into the token convention where 0 is success.
    return dlg.Create(CmdAppMainWindow()) ? 0 : kTokFailed;
}
