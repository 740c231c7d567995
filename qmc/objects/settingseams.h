// settingseams.h: the document-extension association, as PrefLocationOfDocuments uses it, until the
// object layer's registration is built.
#pragma once

#include "platform/win/wintypes.h"

// What the association answers; tests set it.
extern BOOL g_fObjAssociateAnswer;
// SEAM: ties the extension (leading dots dropped, cut to three characters) to the program's
// document type, possibly after asking the user; records the call and answers
// g_fObjAssociateAnswer.
BOOL ObjAssociateDocExtension(const char* pszExtension);
