// listrelease.h: what the formatter gives back from the records of a document's lists before
// the lists themselves are reset.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

// Releases what the records of list iList (one of 5, 7, 17 and 21 of a document's 27 lists)
// own, leaving the records themselves to the list's reset.
void FmtReleaseListRecords(DAMLIST* pList, UINT iList);
