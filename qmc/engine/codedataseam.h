// codedataseam.h: replacing part of the code after the cursor, until the packet import work
// lands with it.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: replaces cbOld bytes of the code after the cursor, from *ppPos (a pointer into the
// code, updated on return), with cbNew bytes of pNew, correcting both size words of a
// variable-length code. The stand-in records the call with cbNew and changes nothing; answers 1
// (not replaced). The import work's routine answers 0 once it has replaced the bytes.
int EngReplaceCodeData(const BYTE* pNew, BYTE** ppPos, UINT cbNew, UINT cbOld);
