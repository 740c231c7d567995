// listcursor.h: stepping a display-list cursor backwards.
#pragma once

#include "display/lines/dsplists.h"

// Steps pCursor back by one record of pList: inside its locked block by pointer alone, at the
// block's first record by locking the previous block. Answers the record; null, with the
// cursor's record cleared, at the list's first record or for a cursor without a record.
BYTE* EdtListCursorPrev(DAMLIST* pList, DSPLISTCURSOR* pCursor);
