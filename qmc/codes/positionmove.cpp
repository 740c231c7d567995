// positionmove.cpp: the insertion point placed at a point of the current view.
#include "codes/positionmove.h"

#include "commands/moves.h"
#include "engine/stepping.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/viewcaret.h"
#include "display/viewstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "format/cursorx.h"
#include "format/breaks/linerecord.h"
#include "format/fmtstate.h"
#include "format/state/linewalk.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

namespace {

constexpr WORD kPmLineEnd = 0xFFFF;   // EdtGotoLineX's line end
constexpr WORD kPmExtendingMove = 0x01EF;   // PositionMove extending the selection

// Walks the cursor to the view point (DspMoveToViewPoint). False when no page is laid out there
// (the cursor may have moved on the way).
bool MoveToPoint(LONG x, LONG y)
{
    switch (DspMoveToViewPoint(x, y)) {
    case kDspPointNone:
        return false;
    case kDspPointTextEnd:
        // Below the last line: the end of the text, where the cursor stands now.
        EdtGotoLineX(kPmLineEnd);
        return true;
    default:
        EdtSetSlideBack(true);
        (void)FmtRefreshAtCursor(0);
        return true;
    }
}

// The text offset of a marker; the cursor stays.
DWORD MarkOffset(BYTE h)
{
    const DWORD dwHere = EngTextCursorOffset();
    EngMarkSeek(h);
    const DWORD dw = EngTextCursorOffset();
    EngTextMoveRawTo(dwHere);
    return dw;
}

// For the extending move: a new place before the selection's first end extends it from its far
// (last) end, one after its last end from its near (first) end: the anchor is taken again at that
// end, the cursor kept at the new place (hNew).
void AnchorAtFarEnd(DWORD dwFirst, DWORD dwLast, BYTE hNew)
{
    const DWORD dwNew = EngTextCursorOffset();
    if (dwNew >= dwFirst && dwNew <= dwLast)
        return;
    EngTextMoveRawTo(dwNew < dwFirst ? dwLast : dwFirst);
    (void)FmtRefreshAtCursor(0);
    EdtTakeSnapshot(&g_eng.doc.selAnchor, TRUE);
    EngMarkSeek(hNew);
    (void)FmtRefreshAtCursor(0);
}

}  // namespace

int PositionMove(CQMToken* pToken)
{
    if (pToken == nullptr || (pToken->m_cParams != 2 && pToken->m_cParams != 4))
        return -96;
    const LONG x = pToken->ParamValue(0);
    const LONG y = pToken->ParamValue(1);
    const bool fExtend = pToken->m_wNumber == kPmExtendingMove;
    const bool fSelection = g_eng.doc.wSelection != 0;
    DWORD dwFirst = 0;
    DWORD dwLast = 0;
    if (fSelection) {
        dwFirst = MarkOffset(EdtGetSelectionStartMark());
        dwLast = MarkOffset(EdtGetSelectionEndMark());
    }
    const BYTE hWas = EngMarkSave();
    if (!MoveToPoint(x, y)) {
        // A point that cannot be reached leaves the cursor where it was.
        EngMarkSeekFree(hWas);
        return 0;
    }
    if (fSelection) {
        if (fExtend) {
            const BYTE hNew = EngMarkSave();
            AnchorAtFarEnd(dwFirst, dwLast, hNew);
            EngMarkFree(hNew);
        }
        EdtExtendSelection();
    }
    EngMarkFree(hWas);
    // A click moves the insertion point without a redraw of the command's own, so the executor
    // asks nothing of the bars: the position box, the ruler and the property bar are asked to
    // follow it here, as after a command that drew.
    EngAfterCommandCodes();
    return 0;
}
