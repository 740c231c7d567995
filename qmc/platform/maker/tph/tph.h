// tph.h: the maker's hook-library service: the libraries listed under the "Third Party" key,
// which the program registers with at start-up.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct TPHSEAMS {
    BOOL fRefuse;              // TPHRegister fails
    int cLibraries;            // what TPHGetDllCount answers
};
extern TPHSEAMS g_tphSeams;

// Registers the program under its version text; TRUE when the service took it.
BOOL TPHRegister(HINSTANCE hInstance, LPCSTR pszVersion, DWORD dwFlags, DWORD dwReserved);
// The number of hook libraries the service loaded.
[[nodiscard]] int TPHGetDllCount();
