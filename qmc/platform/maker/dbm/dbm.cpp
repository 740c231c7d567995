// dbm.cpp: stand-ins of the dialog manager. Each records its call.
#include "platform/maker/dbm/dbm.h"

#include "engine/seamlog.h"

namespace {
int s_nRecordInMacroTask = 0;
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
