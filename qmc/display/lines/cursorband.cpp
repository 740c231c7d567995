// cursorband.cpp: the insertion point's horizontal band.
#include "display/lines/cursorband.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/state/refresh.h"
#include "display/dspstate.h"

#include <algorithm>

// Computes the horizontal range around the caret, widened towards a selection anchor on the same
// line, and returns it as a left edge and a width of at least 1. With x 1000 and a scale
// denominator of 20 the margin is 10, giving left 990 and width 20.
void EdtCursorBand(LONG* pLeft, LONG* pWidth)
{
    LONG x = 0;
    LONG y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG lPixel = pView != nullptr ? std::max<LONG>(1, pView->scaleH.wDen) : 1;
    const LONG lMargin = lPixel / 2;
    LONG lLeft = x > lMargin ? x - lMargin : 0;
    LONG lRight = x + lMargin;
    const DOCSTATE& d = g_eng.doc;
    const bool fWiden = d.wSelection != 0 && d.selAnchor.iLine == FmtLineIndex() && d.selAnchor.x != x;
    if (fWiden) {
        const LONG xAnchor = d.selAnchor.x;
        if (xAnchor > x)
            lRight = xAnchor + lMargin;
        else
            lLeft = xAnchor > lMargin ? xAnchor - lMargin : xAnchor;
        const LONG lView = pView != nullptr ? pView->lVisibleWidth : 0;
        // An anchor at 3000 widens that band to 990 through 3010; a visible width of 1500 cuts the
        // right end to 2490. A visible width of 0 leaves it uncut.
        if (lView > 0 && lRight - lLeft > lView) {
            // The end at the insertion point stays in the band; the anchor's end gives way.
            if (xAnchor > x)
                lRight = lLeft + lView;
            else
                lLeft = lRight - lView;
        }
    }
    *pLeft = lLeft;
    *pWidth = std::max<LONG>(1, lRight - lLeft);
}
