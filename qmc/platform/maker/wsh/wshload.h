// wshload.h: the shared library's second try at loading a library by name.
#pragma once

#include "platform/win/library.h"

// Tries the library again through the shared library's own search; null when it cannot be
// loaded (the last error tells why).
HMODULE WshLoadLibrary(LPCSTR pszName);
