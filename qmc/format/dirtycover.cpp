// dirtycover.cpp: extending the reformat range over the cursor, as the formatter's steps do
// after each code.
#include "format/dirtycover.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

void EngDirtyCoverCursor()
{
    const DOCSTATE& d = g_eng.doc;
    if ((d.bFmtFlags & kEngFmtReformat) != 0 || EngTextCursorDistance() > d.dwDirtyStart + d.dwDirtyExtent)
        EngMarkDirty(0);
}
