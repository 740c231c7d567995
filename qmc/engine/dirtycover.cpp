// dirtycover.cpp: extending the reformat range over the cursor, as the formatter's steps do
// after each code.
#include "engine/dirtycover.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

void EngDirtyCoverCursor()
{
    const DOCSTATE& d = g_eng.doc;
    if ((d.bFmtFlags & kEngFmtReformat) != 0) {
        EngMarkDirty(0);
        return;
    }
    // With no range pending (both 0: the end of the text was completed and nothing was edited
    // since) a walk back over laid-out text opens none: there is nothing to cover.
    if (d.dwDirtyStart == 0 && d.dwDirtyExtent == 0)
        return;
    if (EngTextCursorDistance() > d.dwDirtyStart + d.dwDirtyExtent)
        EngMarkDirty(0);
}

void EngDirtyCoverWritten(DWORD dwFromEnd)
{
    DOCSTATE& d = g_eng.doc;
    const DWORD dwHere = EngTextCursorDistance();
    if (dwFromEnd >= dwHere)
        return;
    if ((d.bFmtFlags & kEngFmtReformat) != 0)
        (void)EngMarkDirty(0);
    // Distances count to the end of the text: the range ends where the distance is smallest.
    const bool bNoRange = d.dwDirtyStart == 0 && d.dwDirtyExtent == 0;
    const LONG lRangeEnd = LONG(d.dwDirtyStart) - LONG(d.dwDirtyExtent);
    if (!bNoRange && LONG(dwFromEnd) + 1 >= lRangeEnd)
        return;
    d.dwDirtyStart = dwFromEnd + 1;
    d.dwDirtyExtent = dwHere - dwFromEnd;
}
