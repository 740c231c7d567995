// lineend.cpp: the end of a line in the line drawer: the line's decorations, the step of the
// running state, and the set-up of the next line of the run.
#include "display/lines/linedraw.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "display/driver/linesetup.h"
#include "display/driver/services.h"
#include "display/driver/linebackground.h"
#include "display/lines/codeplaceholder.h"
#include "display/lines/dspline.h"
#include "display/lines/margins.h"
#include "display/lines/textrun.h"
#include "display/lines/lineadvance.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/reclists.h"
#include "display/lines/styleicon.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

namespace {

constexpr WORD kLeIconSeveral = 0xFFFF;
constexpr WORD kLeAttrRedrawsState = 0x0060;   // super- and subscript: the state is sent again
constexpr WORD kLeAttrChangeBar = 0x0400;

}  // namespace

int DspEndOfLine(DRAWCTX* pCtx, int /*nCode*/, int /*nSub*/)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr;
    const bool bPrinting = DspCurrentViewMode() == kDspViewModePrint;
    DSPLINE* pLine = c.lineRec;

    // The line's whole rectangle, as edges, for the overlap pass.
    if ((c.flags & kDcRefreshLine) != 0) {
        if (EngRectListAdd(&c.rects, c.boxLeft, c.boxTop, WORD(c.boxLeft + c.boxWidth),
                           WORD(c.boxTop + c.boxHeight)) != 0)
            c.flags |= kDcRectsCollected;
        c.flags &= WORD(~kDcRefreshLine);
    }
    if (!DspLineInText(pCtx, c.runFirst))
        EngReaderClear(&c.reader);
    if ((c.flags & kDcCellPosition) != 0) {
        c.flags &= WORD(~kDcCellPosition);
        return kDspLineEndNext;
    }
    DspRunFlush(pCtx, 1);
    if (ops == nullptr || pLine == nullptr)
        return kDspLineEndStop;
    if (bPrinting)
        ops->LineEnded();

    DspDrawMarginDecor(pCtx);
    if (c.iconCode != 0) {
        const DWORD dwParam = c.iconCode == kLeIconSeveral ? c.iconParam : (c.iconParam & 0xFFFF);
        // The icon is drawn rightwards from its x: it ends at the line's right edge, so that a line
        // reaching the page's edge keeps its icon on the page, in its right margin.
        ops->DrawCodeIcon(LONG(c.boxLeft) + c.boxWidth - DspCodeIconWidth(c.boxHeight), c.boxTop, c.boxHeight,
                          c.boxHeight, DWORD(c.iconCode) | (dwParam << 16));
        c.iconCode = 0;
        c.iconParam = 0;
    }
    DspDrawGuidelines(pCtx, pLine, c.boxLeft, c.boxTop, c.boxWidth, c.boxHeight, 0, 0);
    if ((c.mode & kDrawNoFurniture) == 0)
        ops->EndDisplayLine(pCtx);
    DspDrawRegionMarks(pCtx);
    pLine->extraFlags2 &= WORD(~kDx2Changed);
    (void)VwLineStateAdvance(&c.state, pLine, pLine->page);

    if (c.runFirst >= c.runLast)
        return kDspLineEndStop;
    if ((c.mode & kDrawReformat) != 0 && DspInputPending() != 0)
        return kDspLineEndStop;
    if ((c.flags & kDcOutsideWalk) != 0)
        return kDspLineEndStop;

    // The next line of the run: its box, baseline and segments as the page walk sets them up.
    auto* pNext = c.lists != nullptr
                      ? static_cast<DSPLINE*>(DAMlock(&c.lists->list[kDspListLines], c.runFirst + 1))
                      : nullptr;
    if (pNext == nullptr)
        return kDspLineEndStop;
    ++c.runFirst;
    const WORD wForcedBefore = c.forcedAttributes;
    const WORD wAttrsBefore = c.attributes;
    DspBeginLine(pCtx, pNext, c.pageRec);
    DspUpdateOutlineMarker(pCtx, pNext->extraFlags, pNext->extraFlags2);
    if ((c.mode & kDrawSingleArea) != 0 && (pNext->extraFlags & kDxPageNumbers) != 0)
        DspAdjustGeneratedWidths(pCtx);
    DspEraseLineArea(pCtx);
    (void)DspRepaintLineDecor(pCtx);
    DspNoteOutlineMarker(pCtx);
    EngDrawStyleIcon(pCtx);
    ops->SetPenPosition(c.segmentX, c.baselineY);
    DspSegmentStart(pCtx);
    if ((c.attributes & kLeAttrRedrawsState) != 0 && !bPrinting) {
        c.sentFontSlot = kDcSendAgain;
        c.sentAttributes = kDcSendAgain;
        DspApplyTextState(pCtx);
    } else if (c.forcedAttributes != wForcedBefore || c.attributes != wAttrsBefore) {
        // The next line lies in a cell of other attributes, or starts with other attributes than
        // the codes left in force (a paragraph style's end put back those in force where the
        // style began): DspBeginLine took them from its record.
        DspApplyTextState(pCtx);
    }
    if ((c.attributes & kLeAttrChangeBar) == 0)
        c.marginFlags &= BYTE(~kDcChangeBarDue);
    if ((c.flags & kDcCellPosition) != 0) {
        (void)EngReaderReopen(&c.reader, LONG(c.runOffset));
        return kDspLineEndReopened;
    }
    return kDspLineEndNext;
}
