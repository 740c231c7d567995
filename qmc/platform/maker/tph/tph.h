// tph.h: the maker's hook-library service: the libraries listed under the "Third Party" key,
// which the program registers with at start-up.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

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

// The token handler of a hook library: it gets the packed token (the block and its size) and
// answers 1 when it carried the command out, 2 to 5 for its failures, anything else when the
// command is not its own.
using TPHTOKENHANDLER = int (*)(const BYTE* pPack, size_t cbPack);
// Installs the token handler a hook library offers (null takes it away). No library offers one
// on this platform; tests install their own.
void TPHSetTokenHandler(TPHTOKENHANDLER pfn);
// The installed token handler, or null.
[[nodiscard]] TPHTOKENHANDLER TPHTokenHandler();
// Offers the packed token to the installed handler; 0 (not its own) without one.
int TPHHandleToken(const BYTE* pPack, size_t cbPack);
