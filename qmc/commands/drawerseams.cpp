// drawerseams.cpp: stand-in for the utility drawer's panel removal.
#include "commands/drawerseams.h"

#include "engine/seamlog.h"

BOOL EdtDrawerInvokeRemove(IDispatch* pDrawer, const char* /*pszPanel*/, const char* /*pszApp*/)
{
    EngSeamRecord("EdtDrawerInvokeRemove", pDrawer != nullptr ? 1 : 0);
    return FALSE;
}
