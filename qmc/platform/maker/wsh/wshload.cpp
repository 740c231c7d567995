// wshload.cpp: the shared library's second try at loading a library.
#include "platform/maker/wsh/wshload.h"

#include "engine/seamlog.h"

// SEAM: the shared library looks in its own folders; here every component is found by the first
// load already, so the second try only records the call and fails as the first did, leaving
// the first try's last error.
HMODULE WshLoadLibrary(LPCSTR /*pszName*/)
{
    EngSeamRecord("WshLoadLibrary");
    return nullptr;
}
