// selobjseams.cpp: stand-in of the selected object's verbs (see selobjseams.h).
#include "objects/selobjseams.h"

#include "engine/seamlog.h"

// SEAM: see selobjseams.h.
BOOL ObjSelectionObject(OBJSELOBJECT* pObject)
{
    EngSeamRecord("ObjSelectionObject");
    if (pObject != nullptr)
        *pObject = OBJSELOBJECT{};
    return FALSE;
}
