// wshload.h: the shared library's second try at loading a library by name.
#pragma once

#include "platform/win/library.h"

// Tries the library again through the shared library's own search; null (with the last error
// set) when it cannot be loaded.
HMODULE WshLoadLibrary(LPCSTR pszName);
