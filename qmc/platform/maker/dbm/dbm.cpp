// dbm.cpp: stand-ins of the dialog manager. Each records its call.
#include "platform/maker/dbm/dbm.h"

#include "platform/seamhook.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <strings.h>

#include <map>

namespace {
int s_nRecordInMacroTask = 0;
BOOL s_fActive = FALSE;
std::map<HWND, BOOL> s_dialogs;   // the manager's dialogs and whether each is modal
}

// SEAM: the flag alone; the dialog manager will keep it per macro task.
int DBMQueryRecordInMacroTask()
{
    return s_nRecordInMacroTask;
}

// SEAM: the flag alone; the dialog manager will keep it per macro task.
void DBMSetRecordInMacroTask(int nValue)
{
    EngSeamRecord("DBMSetRecordInMacroTask", nValue);
    s_nRecordInMacroTask = nValue;
}

// SEAM: records the template and answers 0; the dialog manager will build the dialog from it.
INT_PTR DBMDialogBoxParam(HINSTANCE /*hModule*/, WORD wTemplate, HWND /*hWndOwner*/, DBMDLGPROC /*pfnProc*/,
                          LPARAM /*lParam*/)
{
    EngSeamRecord("DBMDialogBoxParam", wTemplate);
    return 0;
}

// SEAM: the test's state; the dialog manager will answer whether it was initialised.
BOOL DBMIsActive()
{
    return s_fActive;
}

// SEAM: the windows a test marked; the dialog manager will know the dialogs it built.
BOOL DBMIsDBMDialog(HWND hWnd)
{
    return s_dialogs.count(hWnd) != 0;
}

// SEAM: as marked; the dialog manager will read the dialog's record.
BOOL DBMIsDialogModal(HWND hWnd)
{
    const auto it = s_dialogs.find(hWnd);
    return it != s_dialogs.end() && it->second;
}

void DBMSetActiveForTest(BOOL fActive)
{
    s_fActive = fActive;
}

void DBMMarkDialogForTest(HWND hWnd, BOOL fModal)
{
    if (hWnd == nullptr)
        s_dialogs.clear();
    else
        s_dialogs[hWnd] = fModal;
}

HWND DBMGetPopupButton(HWND hControl)
{
    if (hControl == nullptr)
        return nullptr;
    for (HWND h = GetWindow(hControl, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        char szClass[32] = "";
        GetClassNameA(h, szClass, sizeof szClass);
        if (strcasecmp(szClass, "button") == 0)
            return h;
    }
    return nullptr;
}

HWND DBMCreateDialogParam(HINSTANCE hModule, WORD wTemplate, HWND hWndOwner, DBMDLGPROC pfnProc, LPARAM lParam)
{
    const HWND hDlg = CreateDialogParamA(hModule, MAKEINTRESOURCEA(wTemplate), hWndOwner, pfnProc, lParam);
    if (hDlg != nullptr)
        s_dialogs[hDlg] = FALSE;
    return hDlg;
}

// The dialog class's own handling runs when a dialog procedure answers FALSE, so the fallback
// only forgets a dialog that goes and leaves the message to that handling.
LRESULT DBMDefDialogProc(HWND hDlg, UINT uMsg, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (uMsg == WM_NCDESTROY)
        s_dialogs.erase(hDlg);
    return FALSE;
}
