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
