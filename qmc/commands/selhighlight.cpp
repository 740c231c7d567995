// selhighlight.cpp: the selection highlight: its change after a cursor move, the inversion of a
// range, and the highlight control of command 0x033C.
#include "commands/selhighlight.h"

#include "commands/selection.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/screen/cellhighlight.h"
#include "display/screen/columnhlseams.h"
#include "display/screen/highlight.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/state/linewalk.h"
#include "format/breaks/linemeasure.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "display/screen/invert.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

constexpr LONG kHlBandHeight = 0x7FFFFFFF;   // the band of a range inversion: all of the view
constexpr DWORD kHlAnyPage = 0xFFFFFFFF;
constexpr UINT kHlInvertKind = 4;
constexpr WORD kCmdHighlightRedraw = 0x033C;

void HlInvertBlock(LONG x1, DWORD iLine1, LONG x2, DWORD iLine2, BOOL fBlock)
{
    DspInvertTextRange(x1, iLine1, x2, iLine2, fBlock, 0, kHlBandHeight, 0, kHlAnyPage, FALSE, kHlInvertKind);
}

// The whole highlight as it stands on screen: from the anchor to the cached end.
void HlInvertWhole()
{
    const DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0)
        return;
    if ((d.wSelection & kSelGroupTable) != 0) {
        EdtRedrawSelectionCells(d.nHighlightCellRow, d.nHighlightCellColumn);
        return;
    }
    EdtHighlightRange(d.selAnchor.x, d.selAnchor.iLine, d.xHighlight, d.iHighlightLine,
                      WORD(d.wSelection & kSelGroupBlock), kEdtHighlightWhole);
}

}  // namespace

void EdtRedrawSelectionCells(SHORT nRow, SHORT nColumn)
{
    const DOCSTATE& d = g_eng.doc;
    if (g_eng.cRefreshHold > 0) {
        g_eng.redraw.flags = WORD((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
        return;
    }
    const SHORT nAnchorRow = d.selAnchor.nCellRow;
    const SHORT nAnchorColumn = d.selAnchor.nCellColumn;
    DspHighlightTableSelection(std::min(nAnchorRow, nRow), std::min(nAnchorColumn, nColumn), std::max(nAnchorRow, nRow),
                               std::max(nAnchorColumn, nColumn), nAnchorRow, nAnchorColumn, d.wSelection);
}

void EdtHighlightRange(LONG x1, DWORD iLine1, LONG x2, DWORD iLine2, WORD wBlockKind, int nMode)
{
    DOCSTATE& d = g_eng.doc;
    if (g_eng.cRefreshHold > 0) {
        // Nothing is drawn while a command holds updates: the whole window shows the end state.
        g_eng.redraw.flags = WORD((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
        return;
    }
    if (d.fHighlightOff != 0)
        return;
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->ops == nullptr)
        return;
    if ((wBlockKind & kSelGroupTable) != 0) {
        // Selected cells are not inverted here: the cells of the cached end's block and of the new
        // end's are drawn again, and the table's rows invert those of the selection as they draw.
        EdtRedrawSelectionCells(d.nHighlightCellRow, d.nHighlightCellColumn);
        if (nMode == kEdtHighlightChange) {
            WORD wId = 0;
            SHORT nColumn = -1;
            SHORT nRow = -1;
            TblCursorCell(&wId, &nColumn, &nRow);
            EdtRedrawSelectionCells(nRow, nColumn);
        }
        return;
    }
    // The lines the inversion reads must be laid out down to the window's bottom.
    DspLayOutHighlightedLines();
    pView->ops->BeginDraw(pView);
    if ((wBlockKind & kSelTabular) != 0) {
        // The columns between the limits the selection's rows share.
        DspHighlightTabularColumns(d.xTabularLeft, d.xTabularRight);
    } else if (nMode == kEdtHighlightWhole) {
        HlInvertBlock(x1, iLine1, x2, iLine2, (wBlockKind & kSelRectangle) != 0);
    } else if ((wBlockKind & kSelRectangle) != 0) {
        // A block is not a run of text: the old block goes whole and the new one comes whole.
        HlInvertBlock(x1, iLine1, d.xHighlight, d.iHighlightLine, TRUE);
        HlInvertBlock(x1, iLine1, x2, iLine2, TRUE);
    } else {
        DspInvertSelectionChange(x1, iLine1, d.xHighlight, d.iHighlightLine, x2, iLine2);
    }
    (void)pView->ops->EndDraw();
}

void EdtRedrawSelection(int /*nWay*/)
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0 || d.wSelection == kSelReset)
        return;
    const LONG x = FmtCursorX();
    const DWORD iLine = FmtLineIndex();
    if ((d.wSelection & kSelGroupTable) != 0) {
        WORD wId = 0;
        SHORT nColumn = -1;
        SHORT nRow = -1;
        TblCursorCell(&wId, &nColumn, &nRow);
        if (wId != d.wHighlightCellId || nColumn != d.nHighlightCellColumn || nRow != d.nHighlightCellRow)
            EdtHighlightRange(0, 0, 0, 0, WORD(d.wSelection & kSelGroupTable), kEdtHighlightChange);
        d.wHighlightCellId = wId;
        d.nHighlightCellColumn = nColumn;
        d.nHighlightCellRow = nRow;
        return;
    }
    if (x != d.xHighlight || iLine != d.iHighlightLine)
        EdtHighlightRange(d.selAnchor.x, d.selAnchor.iLine, x, iLine, WORD(d.wSelection & kSelGroupBlock),
                          kEdtHighlightChange);
    d.xHighlight = x;
    d.iHighlightLine = iLine;
}

void EdtRebaseSelection(SHORT xOldOrigin, SHORT (*pfnRebuild)())
{
    DOCSTATE& d = g_eng.doc;
    d.xHighlight -= xOldOrigin;
    d.selAnchor.x = SHORT(d.selAnchor.x - xOldOrigin);
    d.selEnd.x = SHORT(d.selEnd.x - xOldOrigin);
    const WORD wKind = d.wSelection;
    d.wSelection = 0;
    const SHORT xNewOrigin = pfnRebuild();
    d.xHighlight += xNewOrigin;
    d.selAnchor.x = SHORT(d.selAnchor.x + xNewOrigin);
    d.selEnd.x = SHORT(d.selEnd.x + xNewOrigin);
    d.wSelection = wKind;
    if (wKind == 0)
        return;
    CQMToken redraw(kCmdHighlightRedraw);
    (void)EdtHighlightControl(&redraw);
}

int EdtHighlightControl(CQMToken* pToken)
{
    DOCSTATE& d = g_eng.doc;
    const LONG lParam = pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lParam == 1) {
        if (d.fHighlightOff == 0) {
            // A text highlight is inverted away; selected cells are drawn again without it.
            const bool fCells = (d.wSelection & kSelGroupTable) != 0;
            if (!fCells)
                HlInvertWhole();
            d.fHighlightOff = 1;
            if (fCells)
                HlInvertWhole();
        }
        return 0;
    }
    d.fHighlightOff = 0;
    HlInvertWhole();
    return 0;
}
