// settingseams.cpp: stand-in for the document-extension association.
#include "objects/settingseams.h"

#include "engine/seamlog.h"

BOOL g_fObjAssociateAnswer = TRUE;

// SEAM: the object layer will register the extension; this records the call.
BOOL ObjAssociateDocExtension(const char* /*pszExtension*/)
{
    EngSeamRecord("ObjAssociateDocExtension");
    return g_fObjAssociateAnswer;
}
