// inplaceseams.cpp: stand-ins of the in-place object model's queries.
// SEAM: the in-place object model answers from its application object and its window
// interface; without that model nothing is busy, help mode is off and no border is in use.
#include "objects/inplaceseams.h"

#include "engine/seamlog.h"

OBJINPLACESEAMS g_objInPlaceSeams{};

BOOL ObjInPlaceBusy() { return g_objInPlaceSeams.fBusy; }

BOOL ObjInPlaceHelpModeQuery() { return g_objInPlaceSeams.fHelpMode; }

// SEAM: see inplaceseams.h.
BOOL ObjInPlaceItemRefusesClose()
{
    EngSeamRecord("ObjInPlaceItemRefusesClose", g_objInPlaceSeams.fRefusesClose);
    return g_objInPlaceSeams.fRefusesClose;
}

// SEAM: see inplaceseams.h.
BOOL ObjInPlaceBarHost(OBJINPLACEBARHOST* pHost)
{
    const OBJINPLACEBARHOST& host = g_objInPlaceSeams.barHost;
    if (pHost != nullptr)
        *pHost = host;
    return host.hFrame != nullptr ? TRUE : FALSE;
}

BOOL ObjInPlaceBorderWidths(RECT* prcWidths)
{
    if (!g_objInPlaceSeams.fBorderActive)
        return FALSE;
    if (prcWidths != nullptr)
        *prcWidths = g_objInPlaceSeams.rcBorder;
    return TRUE;
}

// SEAM: the server documents of the in-place object model know their in-place frame; without
// them no document has one, and the call is recorded.
void ObjForwardInPlaceLayout(CDocument* /*pDoc*/)
{
    EngSeamRecord("ObjForwardInPlaceLayout");
}
