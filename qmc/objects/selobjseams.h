// selobjseams.h: the embedded object of the active document window's selection, as the menus
// name its verbs, until the object layer is built.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The object flag of a selection that is an embedded (OLE) object.
inline constexpr DWORD kObjSelOleObject = 0x20000;

// What the menus read of the selected object.
struct OBJSELOBJECT {
    DWORD dwFlags = 0;                 // kObjSelOleObject for an embedded object
    std::vector<std::string> verbs;    // its verbs' texts, in their order
    std::string strTypeName;           // its type's name
};

// SEAM: TRUE with the object of the active document window's selection; answers FALSE (no
// object) and records the call. The object layer will read the selected site's verbs and type
// name from its container item.
BOOL ObjSelectionObject(OBJSELOBJECT* pObject);
