// aboutbox.cpp: the About box: a small modal dialog in the record's rectangle with the caption,
// the two texts, the version text and an OK button.
#include "platform/maker/tvxutl/aboutbox.h"

#include "platform/maker/wres/dlgsource.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/dialog.h"

#include <string>
#include <vector>

namespace {

// Compiles a dialog from resource-script text at run time and runs it modally. WAboutBox checks
// the record and hands its address on as the dialog's init parameter; AboutDlgProc then fills the
// empty controls from it. The ids 101 to 103 in the text must match the kAboutId constants.
constexpr char kAboutTemplate[] = R"(
DIALOG 1 0 0 300 96
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION ""
FONT 8 "Liberation Sans"
LTEXT "" 101 10 8 280 18
LTEXT "" 102 10 30 280 18
LTEXT "" 103 10 52 280 10
DEFPUSHBUTTON "OK" IDOK 125 74 50 14
END
)";

// The compiled template, made once.
const std::vector<uint8_t>& AboutTemplate()
{
    // A failed compile is kept as well: the vector then stays empty for the life of the process
    // and WAboutBox answers -1 on every call.
    static const std::vector<uint8_t> s_bytes = [] {
        std::vector<RESDIALOG> dialogs;
        std::string strErrors;
        if (!ResCompileDialogs(kAboutTemplate, "about", dialogs, strErrors) || dialogs.size() != 1)
            return std::vector<uint8_t>();
        return dialogs[0].bytes;
    }();
    return s_bytes;
}

void AboutSetText(HWND hDlg, int nId, UINT uText)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    SetDlgItemTextA(hDlg, nId, psz != nullptr ? psz : "");
    WresFreeString(psz);
}

INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG) {
        const auto* pRec = reinterpret_cast<const WABOUTREC*>(lParam);
        LPSTR pszCaption = WresLoadString(kWresModuleLanguage, pRec->idsCaption);
        SetWindowTextA(hDlg, pszCaption != nullptr ? pszCaption : "");
        WresFreeString(pszCaption);
        AboutSetText(hDlg, kAboutIdText1, pRec->idsText1);
        AboutSetText(hDlg, kAboutIdText2, pRec->idsText2);
        SetDlgItemTextA(hDlg, kAboutIdVersion, pRec->pszVersion != nullptr ? pRec->pszVersion : "");
        const RECT& rc = pRec->rcBox;
        // The right and bottom members already hold width and height, so nothing is subtracted:
        // {100, 80, 400, 200} gives a box 400 wide whose right edge is at 500.
        MoveWindow(hDlg, rc.left, rc.top, rc.right, rc.bottom, FALSE);
        return TRUE;
    }
    // Esc and the caption's close button arrive as IDCANCEL; they end the box with IDOK too, so a
    // caller cannot tell them apart.
    if (uMsg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hDlg, IDOK);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR WAboutBox(const WABOUTREC* pRec)
{
    if (pRec == nullptr || pRec->cbSize != sizeof(WABOUTREC) || AboutTemplate().empty())
        return -1;
    return DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(AboutTemplate().data()),
                                   pRec->hWndOwner, &AboutDlgProc, reinterpret_cast<LPARAM>(pRec));
}
