// olereg.h: the framework's registration of a type library and its removal, recorded under
// HKEY_CLASSES_ROOT\TypeLib through the component layer's declared libraries.
#pragma once

#include "platform/com/comtypes.h"

// Registers the declared library tlid as lying in pszFileName (null: the file of hInstance's
// module, or the program's when the process does not know that module), with its help folder
// pszHelpDir (null: the file's folder). FALSE when the library was never declared or the
// registry refuses.
BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCTSTR pszFileName = nullptr,
                           LPCTSTR pszHelpDir = nullptr);
// Removes the registration of that version and locale; FALSE when it was not registered.
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor = 0, WORD wVerMinor = 0, LCID lcid = 0);
