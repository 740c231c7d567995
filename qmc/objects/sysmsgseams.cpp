// sysmsgseams.cpp: the object layer's stand-ins for the main frame's system messages.
#include "objects/sysmsgseams.h"

#include "engine/seamlog.h"

OBJSYSMSGSEAMS g_objSysMsgSeams{};

void ObjClipboardOwnership(BOOL fOwned)
{
    EngSeamRecord("ObjClipboardOwnership", fOwned);
}

void ObjRenderClipboardFormat(UINT uFormat)
{
    EngSeamRecord("ObjRenderClipboardFormat", static_cast<LONG>(uFormat));
}

void ObjRenderAllClipboardFormats()
{
    EngSeamRecord("ObjRenderAllClipboardFormats");
}

BOOL ObjInPlaceRefusesEnd()
{
    return g_objSysMsgSeams.fInPlaceRefusesEnd;
}
