// listobj.h: the list object a document family owns: a 16-byte record with one owned array.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the record's owned array and count; the object layer gives the entries their meaning.
struct OBJLISTREC {
    void* pItems;              // the owned array (process heap)
    DWORD cItems;              // entries in use
    DWORD cRoom;               // entries the array has room for
};

// Entries a new list object has room for.
inline constexpr DWORD kObjListFirstRoom = 4;

// A new empty list object with room for kObjListFirstRoom entries, or null when memory is
// short (nothing is kept then).
[[nodiscard]] OBJLISTREC* ObjListCreate();
// Frees the array and the record; null does nothing.
void ObjListDelete(OBJLISTREC* pList);
