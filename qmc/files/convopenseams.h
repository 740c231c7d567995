// convopenseams.h: the conversion open, which turns a file name into an open native document
// file, as the file library calls it, until the conversion open is built.
#pragma once

#include "platform/maker/wio/wio.h"

// SEAM: opens the file pName names with the open mode (1 read-only, 3 read and write) as a
// native document file ready for the loader; *pnStatus is 1 on entry, 0 when a file is
// answered. The full routine detects a foreign format and converts it into a temporary native
// file, recording it in the open-file cache with fCache; the stand-in opens the file as it is
// (wopen) and records its call. Null with the file layer's error when it cannot be opened.
[[nodiscard]] WFILE* FilOpenWithConversion(const QMFNAME* pName, DWORD dwMode, int* pnStatus, int fCache);
