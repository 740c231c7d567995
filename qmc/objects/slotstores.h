// slotstores.h: finding an open template's data store by its file name.
#pragma once

#include "platform/win/wintypes.h"

// The data store of the open document slot whose file name equals pszFileName, compared without
// regard to case; 0 when no open slot has that name (or the name is empty).
[[nodiscard]] WORD ObjSlotStoreByFileName(const char* pszFileName);
