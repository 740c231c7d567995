// wiofind.h: what the file layer finds out about a file by its name without opening it.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

// The modification time of the file pName names, into *pftModified. 0 when found; -1 (the
// time untouched) for a name without a path, a name too long for a path, or a missing file.
int WioFindFirst(const QMFNAME* pName, FILETIME* pftModified);

// Ends a search that WioFindFirst began, given the find record it filled (null allowed). The
// layer's searches hold nothing open between calls, so nothing is released; answers 0.
int WioFindClose(void* pFindRecord);
