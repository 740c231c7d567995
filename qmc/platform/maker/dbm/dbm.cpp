// dbm.cpp: stand-ins of the dialog manager. Each records its call.
#include "platform/maker/dbm/dbm.h"

#include "platform/seamhook.h"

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
