// dbmfilter.cpp: stand-ins for the dialog manager's message filter and busy flag.
#include "platform/maker/dbm/dbmfilter.h"

#include "platform/seamhook.h"

BOOL g_fDbmBusy = FALSE;
BOOL g_fDbmTakes = FALSE;

// SEAM: the dialog manager will keep this flag while it builds or ends a dialog.
BOOL DBMIsBusy()
{
    return g_fDbmBusy;
}

// SEAM: records the message; the manager's modeless dialogs will get their keyboard interface.
BOOL DBMIsDialogMessage(MSG* pMsg)
{
    EngSeamRecord("DBMIsDialogMessage", static_cast<LONG>(pMsg->message));
    return g_fDbmTakes;
}
