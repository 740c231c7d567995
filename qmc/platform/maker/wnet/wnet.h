// wnet.h: the network service's file naming: the name of a per-user file in a shared folder.
#pragma once

#include "platform/win/wintypes.h"

// The mangled file name of a base name: prefix, base and extension joined, into pszOut (cbOut
// bytes with the terminator). Each user's files keep apart by folder here, so nothing of the
// user is added. FALSE when a part is missing or the name does not fit.
BOOL WnetCr8MangledFile(LPCSTR pszPrefix, LPCSTR pszExtension, LPCSTR pszBase, LPSTR pszOut, DWORD cbOut);
