// seltabular.cpp: the column limits of a tabular selection, from the tab stops of its rows.
#include "commands/seltabular.h"

#include "commands/clipboard.h"
#include "commands/selection.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/cursorx.h"

#include <algorithm>

namespace {

// The column edges around [xLeft, xRight] in the row at the cursor: the last stop at or before
// xLeft and the first stop after xRight of the tab set in force there, else the line's limits.
void RowColumn(LONG xLeft, LONG xRight, LONG* plStart, LONG* plEnd)
{
    const FMTSTATE& f = g_fmt;
    LONG lStart = f.wLimitLeft;
    LONG lEnd = f.wLimitRight;
    for (const SHORT sStop : f.tabStops) {
        if (sStop < 0)
            break;
        if (sStop <= xLeft)
            lStart = std::max<LONG>(lStart, sStop);
        else if (sStop > xRight)
            lEnd = std::min<LONG>(lEnd, sStop);
    }
    *plStart = lStart;
    *plEnd = std::max(lStart, lEnd);
}

void MoveToOffset(DWORD dwOffset)
{
    EngTextMoveRawTo(dwOffset);
}

}  // namespace

void EdtComputeTabularExtent()
{
    DOCSTATE& d = g_eng.doc;
    LONG xAnchor = 0;
    LONG xHere = 0;
    EdtBlockPositions(&xAnchor, &xHere);
    const LONG xLeft = std::min(xAnchor, xHere);
    const LONG xRight = std::max(xAnchor, xHere);
    LONG lLeft = xLeft;
    LONG lRight = xRight;
    if (g_eng.pText != nullptr && d.wSelection != 0) {
        // The rows between the ends, found by the ends' own positions.
        d.xTabularLeft = 0;
        d.xTabularRight = 0;
        const DWORD dwHere = EngTextCursorOffset();
        const BYTE hHere = EngMarkSave();
        bool fAny = false;
        for (const auto& [dwStart, dwEnd] : EdtRectangleLines()) {
            MoveToOffset(dwStart);
            FmtGotoXInLine(xLeft);
            LONG lStart = 0;
            LONG lEnd = 0;
            RowColumn(xLeft, xRight, &lStart, &lEnd);
            lLeft = fAny ? std::max(lLeft, lStart) : lStart;
            lRight = fAny ? std::min(lRight, lEnd) : lEnd;
            fAny = true;
        }
        if (hHere != kEngMarkNone) {
            EngMarkReturn(hHere);
        } else {
            MoveToOffset(dwHere);
            FmtGotoXInLine(xHere);
        }
    }
    d.xTabularLeft = lLeft;
    d.xTabularRight = std::max(lLeft, lRight);
    d.wSelection = kSelTabular;
}
