// typelib.h: type libraries. There is no type-library file format here: the program declares
// each of its libraries (identifier, version, locale, name) in-process, and registering one
// records it under HKEY_CLASSES_ROOT\TypeLib where a client would look for it.
#pragma once

#include "platform/com/comtypes.h"

struct TYPELIBDECL {
    GUID libid;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    LCID lcid;
    const char* pszName;                  // the library's help string, the version key's value
};

// Declares (or re-declares) a type library of the program; FALSE for a null name.
BOOL ComDeclareTypeLib(const TYPELIBDECL& decl);
// The declaration of a library, or null.
const TYPELIBDECL* ComFindTypeLib(REFGUID libid);

// Records a declared library under TypeLib\{libid}\<major>.<minor>: its name, <lcid>\win32 =
// pszFullPath, FLAGS = "0" and HELPDIR = pszHelpDir (or the path's folder when null).
// TYPE_E_LIBNOTREGISTERED for a library the program never declared, E_INVALIDARG for a null path,
// E_FAIL when the registry refuses a write.
HRESULT ComRegisterTypeLib(REFGUID libid, const char* pszFullPath, const char* pszHelpDir);
// Removes the registration of that version and locale; the version key goes when no other
// locale is left under it, the library's key when no other version is left.
// TYPE_E_LIBNOTREGISTERED when that version and locale were not registered.
HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid, SYSKIND syskind);

// Deletes a key of HKEY_CLASSES_ROOT (or any root) with all its sub-keys; ERROR_SUCCESS, or
// ERROR_FILE_NOT_FOUND when it does not exist.
LONG ComRegDeleteTree(HKEY hRoot, const char* pszSubKey);
// Sets the default value of a key (created as needed) to a text; ERROR_SUCCESS or the
// registry's error.
LONG ComRegSetText(HKEY hRoot, const char* pszSubKey, const char* pszText);
