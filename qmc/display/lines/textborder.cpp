// textborder.cpp: the border around a bordered paragraph's lines on a page, with its fill.
#include "display/lines/textborder.h"

#include "boxes/styles/borderfill.h"
#include "display/driver/services.h"
#include "display/lines/cellborders.h"
#include "display/lines/cellneighbours.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/pageborder.h"
#include "format/fonts/typingpath.h"
#include "engine/enghooks.h"

#include <optional>

namespace {

inline constexpr WORD kTbViewPrinting = 6;
inline constexpr DWORD kTbModeNoLeftLines = 0x40;   // FmtTestModeFlags: no left lines
inline constexpr WORD kTbNoLeft = 0x4000;           // line flags
inline constexpr WORD kTbNoRight = 0x0008;          // extra flags
// The mode values the reference tools draw a text border's frame with.
inline constexpr UINT kTbFrameMode1 = 3;
inline constexpr UINT kTbFrameMode2 = 0;

struct TBEXTENT {
    POINT topLeft, bottomRight;
};

// The fill extent of a border whose fill spans the bordered stretch: from the stretch's first
// line to its last, both found from the current line through the line list. nullopt when a line
// of the stretch cannot be reached.
// In the main text a stretch that goes on past the formatted lines has them formatted first; it
// ends at the last line when formatting reaches the end of the document.
std::optional<TBEXTENT> TbFillExtent(DRAWCTX* pCtx, const DSPLINEOBJ& rBorder)
{
    DAMLIST* pLines = &pCtx->lists->list[kDspListLines];
    const DWORD iCurrent = pCtx->lineIndex;
    DSPLINE first{};
    if (!DAMcopy(pLines, iCurrent, &first))
        return std::nullopt;
    // The current line opens the stretch only with 0x0040; else the nearest earlier line with
    // 0x0040 or 0x0100 does, or line 0.
    if ((first.extraFlags & kDxBorderFirst) == 0) {
        for (DWORD i = iCurrent; i > 0;) {
            --i;
            if (!DAMcopy(pLines, i, &first))
                return std::nullopt;
            if ((first.extraFlags & (kDxBorderFirst | kDxBorderBroken)) != 0)
                break;
        }
    }
    DSPLINE last{};
    for (DWORD i = iCurrent;; ++i) {
        bool bEnd = false;
        while (i >= pLines->cRecords && !bEnd)
            bEnd = DspFormatNextLine(pCtx) == FALSE;
        if (i >= pLines->cRecords)
            break;
        if (!DAMcopy(pLines, i, &last))
            return std::nullopt;
        if ((last.extraFlags & (kDxBorderLast | kDxBorderBroken)) != 0)
            break;
    }
    LONG top = LONG(first.topPage) + pCtx->pageOriginY;
    if ((first.extraFlags & kDxBorderFirst) != 0)
        top += rBorder.spaceAbove;
    LONG bottom = LONG(last.topPage) + last.heightPage + pCtx->pageOriginY;
    if ((last.extraFlags & kDxBorderLast) != 0)
        bottom -= rBorder.spaceBelow;
    return TBEXTENT{{LONG(rBorder.left), top}, {LONG(rBorder.right), bottom}};
}

}  // namespace

void DspDrawTextBorder(DRAWCTX* pCtx, DWORD iBorder, LONG x, LONG y, LONG width, LONG height, WORD wLineFlags,
                       WORD wExtraFlags)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || (c.flags & kDcBordersDrawn) != 0)
        return;
    const auto border = DspSlotCopy<DSPLINEOBJ>(pCtx, kSlotLineObj, kDspListLineObjs, iBorder);
    if (!border)
        return;
    const DSPBORDERREF* pRef = DspBorderRefAt(pCtx, border->borderRef);
    if (pRef == nullptr)
        return;

    std::optional<TBEXTENT> extent;
    if (DspCurrentViewMode() != kTbViewPrinting && pRef->fill != nullptr &&
        pRef->fill->bExtent == kBoxFillWholeStretch)
        extent = TbFillExtent(pCtx, *border);

    RECT rc{x, y, x + width - 1, y + height - 1};
    UINT uSides = 0;
    if ((wLineFlags & kTbNoLeft) != 0 || FmtTestModeFlags(kTbModeNoLeftLines) == 1)
        rc.left = c.boxLeft;
    else
        uSides |= 0x01;
    if ((wExtraFlags & kTbNoRight) != 0)
        rc.right = LONG(c.boxLeft) + c.boxWidth - 1;
    else
        uSides |= 0x02;
    if ((wLineFlags & kDxBorderFirst) != 0)
        uSides |= 0x04;
    if ((wLineFlags & kDxBorderLast) != 0)
        uSides |= 0x08;
    if ((wLineFlags & kDxBorderBroken) != 0)
        uSides |= 0x10;
    // FIXME: outside printing in colour drawing mode the sides that have colours go to the view
    // (operation 36) instead; that waits for the border's colour record.
    const POINT tl{rc.left, rc.top}, br{rc.right, rc.bottom};
    EngCallHook(g_engHooks.pfnRefDrawBorderFrame, kTbFrameMode1, kTbFrameMode2, uSides, &tl, &br, pRef, pCtx,
                       extent ? &extent->topLeft : nullptr, extent ? &extent->bottomRight : nullptr);
}
