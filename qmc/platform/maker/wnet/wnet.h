// wnet.h: the network service's file naming: the name of a per-user file in a shared folder.
#pragma once

#include "platform/win/wintypes.h"

// The mangled file name of a base name: prefix, base and extension joined, into pszOut (cbOut
// bytes with the terminator). Each user's files keep apart by folder here, so nothing of the
// user is added. FALSE when a part is missing or the name does not fit.
BOOL WnetCr8MangledFile(LPCSTR pszPrefix, LPCSTR pszExtension, LPCSTR pszBase, LPSTR pszOut, DWORD cbOut);

// The user's network login name into pszOut (cbOut bytes with the terminator): the name of the
// user running the program. FALSE (and an empty text when cbOut is not 0) when there is none or
// it does not fit.
BOOL WnetGetLoginAlias(LPSTR pszOut, DWORD cbOut);
