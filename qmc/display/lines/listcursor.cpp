// listcursor.cpp: stepping a display-list cursor backwards.
#include "display/lines/listcursor.h"

#include "display/lines/listwalk.h"

// The mirror of DspCursorNext: with ten records per block, index 23 steps to 22 by pointer, while
// index 20 equals first, so DspCursorSet locks record 19 and first becomes 10.
BYTE* EdtListCursorPrev(DAMLIST* pList, DSPLISTCURSOR* pCursor)
{
    if (pCursor->record == nullptr)
        return nullptr;
    if (pCursor->index == 0) {
        pCursor->record = nullptr;
        return nullptr;
    }
    if (pCursor->index > pCursor->first) {
        --pCursor->index;
        pCursor->record -= pList->cbRecord;
        return pCursor->record;
    }
    return DspCursorSet(pCursor, pList, pCursor->index - 1);
}
