// boxhit.cpp: box hit states under the pointer: handles, border zones, caption and content of
// the selected boxes, their cursors and the edited box's rectangle.
#include "docwnd/boxhit.h"
#include "docwnd/quickformat.h"

#include "boxes/boxrecord.h"
#include "docwnd/hittest.h"
#include "docwnd/lineseams.h"
#include "docwnd/mouse.h"
#include "docwnd/uphooks.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "core/qmexception.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "docwnd/cursors.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pagefind.h"
#include "platform/win/win32.h"
#include "engine/tokenparam.h"
#include "display/viewunits.h"
#include "graphics/lineeditrec.h"
#include "graphics/selrec.h"
#include "platform/win/cursor.h"
#include "display/dspstate.h"

#include <algorithm>

VWEDITRECT g_vwEditRect{kVwEditRectNoneLow, kVwEditRectNoneLow, kVwEditRectNoneHigh,
                        kVwEditRectNoneHigh, kVwEditPxNoneLow, kVwEditPxNoneLow,
                        kVwEditPxNoneHigh, kVwEditPxNoneHigh};

namespace {

constexpr LONG kHandleBand = 8;        // pixels
constexpr LONG kShortSide = 30;        // pixels: a side this short is middle handle all along
constexpr LONG kSelectedGrowth = 11;   // the selected box's handles reach this far outside it
constexpr BYTE kStripsUp = 0x18;       // a comment window or the icon strip is up

struct BOXRECT {
    LONG left, top, right, bottom;
};

bool Holds(const BOXRECT& r, LONG x, LONG y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The handles of a selection's rectangle grown by 11 units on each side: 8 outside it, a handle
// 0 to 7, or kNoHandle inside it on none.
constexpr WORD kNoHandle = 0xFFFF;
WORD GrownHandle(const BOXRECT& r, LONG x, LONG y)
{
    const LONG dx = VwMulViewUnit(kSelectedGrowth);
    const LONG dy = kSelectedGrowth * VwPixelV();
    const BOXRECT g{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    if (!Holds(g, x, y))
        return kVwBoxOutside;
    const int nHandle = VwHandleAtPoint(x, y, g.left, g.top, g.right, g.bottom);
    return nHandle <= kVwBoxHandleLast ? WORD(nHandle) : kNoHandle;
}

// The box's frame: its position plus its content offsets, width and height less one; the
// caption side's edge moved out to the caption's outer edge when the caption lies outside.
BOXRECT FrameOf(const BOXRECORD& box)
{
    BOXRECT r{box.lLeft + box.lContentX, box.lTop + box.lContentY, 0, 0};
    r.right = r.left + (box.lRight - box.lLeft) - 1;
    r.bottom = r.top + (box.lBottom - box.lTop) - 1;
    if (!box.fCaptionOutside)
        return r;
    switch (box.bCaptionSide) {
    case kBoxCaptionLeft: r.left -= box.lCaptionSize; break;
    case kBoxCaptionTop: r.top -= box.lCaptionSize; break;
    case kBoxCaptionRight: r.right += box.lCaptionSize; break;
    case kBoxCaptionBottom: r.bottom += box.lCaptionSize; break;
    default: break;
    }
    return r;
}

// The caption's strip of the frame: the lCaptionSize next to the caption's side.
bool OnCaption(const BOXRECORD& box, const BOXRECT& r, LONG x, LONG y)
{
    BOXRECT c = r;
    switch (box.bCaptionSide) {
    case kBoxCaptionLeft: c.right = r.left + box.lCaptionSize - 1; break;
    case kBoxCaptionTop: c.bottom = r.top + box.lCaptionSize - 1; break;
    case kBoxCaptionRight: c.left = r.right - box.lCaptionSize + 1; break;
    case kBoxCaptionBottom: c.top = r.bottom - box.lCaptionSize + 1; break;
    default: return false;
    }
    return box.lCaptionSize > 0 && Holds(c, x, y);
}

// Two border zones across a side of length cb: when both plus 8 pixels do not fit, each loses
// half of the excess (never below 0).
void FitZones(LONG& lFirst, LONG& lSecond, LONG cb, LONG lPixel)
{
    const LONG excess = lFirst + lSecond + kHandleBand * lPixel - cb;
    if (excess <= 0)
        return;
    lFirst = std::max<LONG>(0, lFirst - excess / 2);
    lSecond = std::max<LONG>(0, lSecond - excess / 2);
}

// The state over a box whose shape is edited: the shape editor's handles (node and other
// handles flagged, the rotation handle in rotation mode, sizing handles exchanged for a shape
// mirrored one way and flagged with its orientation), else inside the shape strictly or outside.
WORD ShapeState(LONG x, LONG y, const BOXRECORD& box)
{
    const GFXSHAPE& shape = g_gfxSel.shape;
    const GFXSHAPEHIT hit = EngCallHook(g_wndUpHooks.pfnGfxShapeHandleAt, GFXSHAPEHIT{kGfxShapeNone, 0}, box,
                                        POINT{x / VwPixelH(), y / VwPixelV()});
    switch (hit.nKind) {
    case kGfxShapeNode: return WORD(kVwBoxNodeHandle + hit.nHandle);
    case kGfxShapeOther: return WORD(kVwBoxOtherHandle + hit.nHandle);
    case kGfxShapeRotation:
        if ((g_gfxSel.bEditorFlags & kGfxEditRotation) != 0)
            return kVwBoxRotation;
        break;
    case kGfxShapeSizing: {
        // A shape mirrored one way has its corners the other way round: 0 with 3, 1 with 2.
        static constexpr int kMirrored[8] = {3, 2, 1, 0, 4, 5, 6, 7};
        int nHandle = hit.nHandle & 7;
        if (bool(shape.fMirrorX) != bool(shape.fMirrorY))
            nHandle = kMirrored[nHandle];
        WORD wTurn = 0;
        switch (shape.bOrientation) {
        case 2: wTurn = kVwBoxTurned2; break;
        case 3: wTurn = kVwBoxTurned3; break;
        case 4: wTurn = kVwBoxTurned4; break;
        default: break;
        }
        return WORD(nHandle | wTurn);
    }
    default: break;
    }
    const RECT& r = shape.rcShape;
    return x > r.left && x < r.right && y > r.top && y < r.bottom ? kVwBoxContent : kVwBoxOutside;
}

// The state over one box, taken as the only box: handles of the selected box, content of
// another, the caption, the border zones, the content.
WORD OneBoxState(LONG x, LONG y, const BOXRECORD& box, bool bSelected)
{
    if (g_gfxSel.shape.pBox == &box)
        return ShapeState(x, y, box);
    const BOXRECT r = FrameOf(box);
    if (bSelected) {
        if (const WORD w = GrownHandle(r, x, y); w != kNoHandle)
            return w;
        if ((VwMouseButtonFlags() & kStripsUp) != 0)
            return kVwBoxContent;
    } else if (!g_vwHit.fOutsidePage && !Holds(r, x, y)) {
        return kVwBoxOutside;
    }
    if (OnCaption(box, r, x, y))
        return kVwBoxCaption;
    LONG z[4];
    for (int i = 0; i < 4; ++i)
        z[i] = std::max<LONG>(0, box.alBorder[i] - box.lContentInset);
    FitZones(z[0], z[2], r.right - r.left + 1, VwPixelH());
    FitZones(z[1], z[3], r.bottom - r.top + 1, VwPixelV());
    if (x < r.left + z[0])
        return kVwBoxBorderLeft;
    if (x > r.right - z[2])
        return kVwBoxBorderRight;
    if (y < r.top + z[1])
        return kVwBoxBorderTop;
    if (y > r.bottom - z[3])
        return kVwBoxBorderBottom;
    return kVwBoxContent;
}

// Several boxes selected together: a content or caption hit answers at once (12 for a box other
// than the edited one while box text is edited); else the handles of the grown common rectangle
// when the edited box is among them or the group shows its frame (it stands on one page), a
// remembered border zone, or where the point lies beside the common rectangle.
WORD GroupState(LONG x, LONG y)
{
    WORD wZone = 0;
    bool bHandles = g_gfxSel.fGroupFrame != FALSE;
    BOXRECT u{};
    for (int i = 0; i < std::min(g_gfxSel.cSelected, kGfxMaxSelected); ++i) {
        const BOXRECORD* pBox = g_gfxSel.apSelected[i];
        if (pBox == nullptr)
            continue;
        const WORD w = OneBoxState(x, y, *pBox, true);
        if (w == kVwBoxContent || w == kVwBoxCaption)
            return g_gfxSel.fBoxTextEdited && pBox != g_gfxSel.pEdited ? WORD(kVwBoxBorderTop) : w;
        if (w >= kVwBoxBorderLeft && w <= kVwBoxBorderBottom)
            wZone = w;
        const BOXRECT r = FrameOf(*pBox);
        u = i == 0 ? r : BOXRECT{std::min(u.left, r.left), std::min(u.top, r.top),
                                 std::max(u.right, r.right), std::max(u.bottom, r.bottom)};
        bHandles = bHandles || pBox == g_gfxSel.pEdited;
    }
    if (bHandles) {
        if (const WORD w = GrownHandle(u, x, y); w != kNoHandle)
            return w;
    }
    if (wZone != 0)
        return wZone;
    if (x < u.left)
        return kVwBoxBorderLeft;
    if (x > u.right)
        return kVwBoxBorderRight;
    if (y < u.top)
        return kVwBoxBorderTop;
    if (y > u.bottom)
        return kVwBoxBorderBottom;
    return kVwBoxOutside;
}

}  // namespace

int VwHandleAtPoint(LONG x, LONG y, LONG left, LONG top, LONG right, LONG bottom)
{
    const SHORT sx = SHORT(x), sy = SHORT(y);
    if (sx < SHORT(left) || sx > SHORT(right) || sy < SHORT(top) || sy > SHORT(bottom))
        return kVwBoxOutside;
    const LONG ph = VwPixelH(), pv = VwPixelV();
    x /= ph, left /= ph, right /= ph;
    y /= pv, top /= pv, bottom /= pv;
    const LONG height = bottom - top;
    const LONG width = right - left;
    // A side's middle handle: all of it on a short side, else 8 pixels strictly around its centre.
    const LONG m = top + (height + 1) / 2 - 4;
    const bool bSideMiddle = height <= kShortSide || (y > m && y < m + kHandleBand);
    if (x <= left + kHandleBand) {
        if (y < top + kHandleBand)
            return 3;
        if (y > bottom - kHandleBand)
            return 0;
        return bSideMiddle ? 4 : kVwBoxOutside;
    }
    if (x >= right - kHandleBand) {
        if (y < top + kHandleBand)
            return 2;
        if (y > bottom - kHandleBand)
            return 1;
        return bSideMiddle ? 5 : kVwBoxOutside;
    }
    const LONG n = left + (width + 1) / 2 - 4;
    if (width > kShortSide && !(x > n && x < n + kHandleBand))
        return kVwBoxOutside;
    if (y < top + kHandleBand)
        return 7;
    if (y > bottom - kHandleBand)
        return 6;
    return kVwBoxOutside;
}

WORD VwBoxHitState(LONG x, LONG y, const BOXRECORD& box)
{
    if (x == 0 && y == 0)
        return kVwBoxContent;
    if (g_gfxSel.cSelected > 1)
        return GroupState(x, y);
    return OneBoxState(x, y, box, &box == g_gfxSel.pSelected);
}

WORD VwBoxStateCursor(WORD wState, BYTE bContentKind)
{
    constexpr WORD kNwse = 32642, kNesw = 32643, kWe = 32644, kNs = 32645, kAll = 32646;
    constexpr WORD kArrow = 32512, kCross = 32515;
    if ((wState & (kVwBoxNodeHandle | kVwBoxOtherHandle | kVwBoxRotation)) != 0)
        return kCross;
    // A turned shape swaps the sizing cursors: 0x4000 swaps the corners and the sides, 0x0800
    // only the sides; 0x1000 leaves them.
    const bool bTurn3 = (wState & kVwBoxTurned3) != 0;
    const bool bTurn4 = !bTurn3 && (wState & kVwBoxTurned4) != 0;
    const bool bSwapCorners = bTurn3;
    const bool bSwapSides = bTurn3 || bTurn4;
    switch (wState & 0x00FF) {
    case 0: case 2: return bSwapCorners ? kNwse : kNesw;
    case 1: case 3: return bSwapCorners ? kNesw : kNwse;
    case 4: case 5: return bSwapSides ? kNs : kWe;
    case 6: case 7: return bSwapSides ? kWe : kNs;
    case kVwBoxContent: return bContentKind == kBoxContentText ? kArrow : kAll;
    case kVwBoxCaption: return kArrow;
    case kVwBoxBorderLeft: case kVwBoxBorderTop: case kVwBoxBorderRight: case kVwBoxBorderBottom:
        return kAll;
    default: break;
    }
    return 0;
}

DSPLINE* VwFindAnchorLine(LONG* px, LONG* py, DWORD* piLine, BYTE /*bFlags*/, WORD /*wObject*/,
                          const BOXRECORD* pBox)
{
    DWORD iPage = 0;
    LONG iColumn = -1;
    const DSPPAGE* pPage = EngFindPageAtPoint(px, py, &iPage, &iColumn);
    if (pPage == nullptr)
        return nullptr;
    // The line that holds the box's top-left corner on the page anchors it; without a box, the
    // line under the point. The lower-part mark of the search is the pointer's, so it is kept.
    const bool bLower = g_vwHit.fInLowerPart;
    BYTE bLineFlags = 0;
    DWORD iCell = 0;
    LONG x = pBox != nullptr ? pBox->lLeft : *px;
    LONG y = pBox != nullptr ? pBox->lTop : *py;
    LONG lSegment = -1;
    DSPLINE* pLine = VwFindLineAtPoint(*pPage, iPage, &x, &y, piLine, &lSegment, &iCell, &bLineFlags);
    g_vwHit.fInLowerPart = bLower;
    return pLine;
}

WORD VwBoxHitTest(TOKENPARAM* pCells, const BOXRECORD& box, WORD wObject)
{
    constexpr int kCursorRotate = 13;
    if (EngCallHook(g_wndUpHooks.pfnFrmDocWndIsSpecial, FALSE))
        return kVwBoxOutside;
    LONG x = pCells[0].GetValue();
    LONG y = pCells[1].GetValue();
    LONG xLine = x, yLine = y;
    DWORD iLine = 0;
    if (VwFindAnchorLine(&xLine, &yLine, &iLine, 1, wObject, &box) == nullptr)
        return kVwBoxOutside;
    const bool bSelected = &box == g_gfxSel.pSelected;
    if (bSelected && (g_gfxSel.hSelectedDoc != g_eng.hDocCurrent || g_gfxSel.dwSelectedLine != iLine))
        return kVwBoxOutside;
    WORD wState = VwBoxHitState(x, y, box);
    g_gfxSel.wBoxState = wState;
    if ((g_gfxSel.bEditorFlags & kGfxEditRotation) != 0 && &box == g_gfxSel.pEdited) {
        if (wState == kVwBoxRotation) {
            VwSetMouseCursor(kCursorRotate);
            return wState;
        }
        if (wState < kVwBoxContent || wState > kVwBoxBorderBottom)
            wState = kVwBoxOutside;
    }
    if (VwNestedBoxClick() && bSelected && (wState == kVwBoxContent || wState == kVwBoxCaption))
        return wState;
    if (wState == kVwBoxOutside && g_gfxSel.pEdited != nullptr && GetKeyState(VK_SHIFT) < 0 &&
        (g_gfxSel.bEditorFlags & kGfxEditMoving) == 0 && g_gfxSel.pSelected != nullptr)
        return kVwBoxNewShape;
    if (wState == kVwBoxOutside)
        return wState;
    if (!bSelected) {
        const bool bPick = wState == kVwBoxContent && VwQuickFormatMode() == 6;
        VwSetMouseCursor(bPick ? kVwCursorQuickFormatAlt : kVwCursorOrdinary);
        return wState;
    }
    if (const WORD wCursor = VwBoxStateCursor(wState, box.bContentKind); wCursor != 0)
        VwSetMouseCursor(kVwCursorStock, MAKEINTRESOURCEA(wCursor));
    return wState;
}

LONG VwHitObjectAt(TOKENPARAM* pCells, TOKENPARAM* pRecord)
{
    int cCells = 0;
    TOKENPARAM* pHits = VwHitTest(0x4105, pCells, 2, &cCells);
    if (pHits == nullptr)
        return 0;
    int iBox = -1;
    int cOthers = 0;
    LONG lAnswer = 0;
    int iTaken = -1;
    for (int i = 0; i + 2 < cCells; i += 3) {
        const LONG key = pHits[i].GetValue();
        const LONG v1 = pHits[i + 1].GetValue();
        if (key == kHitInSelection)
            continue;   // the table-cell selection's own record
        if (key == kHitGraphicsLine) {
            if (g_lineEdit.pLine != nullptr && LONG(g_lineEdit.wLineNum) + 1 == v1)
                continue;
            lAnswer = 2;
            iTaken = i;
            break;
        }
        const bool bBox = (key & 0xFF) == 0xDF;
        if (bBox && v1 == g_gfxSel.lSelectedNumber)
            continue;   // the selected box's own body or caption
        if (bBox && iBox < 0) {
            iBox = i;
            continue;
        }
        ++cOthers;
    }
    if (lAnswer == 0 && iBox >= 0) {
        lAnswer = cOthers == 0 || g_vwHit.fOutsidePage ? 2 : 1;
        iTaken = iBox;
    }
    if (iTaken >= 0 && pRecord != nullptr) {
        for (int k = 0; k < 3; ++k)
            pRecord[k] = pHits[iTaken + k];
    }
    EngParamArrayFree(pHits);
    return LONG(DWORD(cCells) << 16) | lAnswer;
}

void VwDocToWindow(const VIEWSTATE* pView, LONG x, LONG y, LONG* pxOut, LONG* pyOut)
{
    const LONG rx = std::max<LONG>(1, VwPixelsToDocX(pView, 1));
    const LONG ry = std::max<LONG>(1, VwPixelsToDocY(pView, 1));
    *pxOut = (x + VwGetLeftOrigin(pView)) / rx;
    *pyOut = (y - pView->lTopPos) / ry;
}

void VwEditRectOf(LONG x, LONG y, const BOXRECORD* pBox)
{
    if (pBox == nullptr) {
        g_vwEditRect = {kVwEditRectNoneLow, kVwEditRectNoneLow, kVwEditRectNoneHigh,
                        kVwEditRectNoneHigh, kVwEditPxNoneLow, kVwEditPxNoneLow,
                        kVwEditPxNoneHigh, kVwEditPxNoneHigh};
        return;
    }
    g_vwEditRect.left = x;
    g_vwEditRect.top = y;
    g_vwEditRect.right = x + (pBox->lRight - pBox->lLeft);
    g_vwEditRect.bottom = y + (pBox->lBottom - pBox->lTop);
    const LONG ph = VwPixelH(), pv = VwPixelV();
    g_vwEditRect.pxLeft = SHORT(g_vwEditRect.left / ph);
    g_vwEditRect.pxTop = SHORT(g_vwEditRect.top / pv);
    g_vwEditRect.pxRight = SHORT(g_vwEditRect.right / ph);
    g_vwEditRect.pxBottom = SHORT(g_vwEditRect.bottom / pv);
}

LONG VwDragAnchorOffset(BYTE bVAlign, LONG lHeight)
{
    if (bVAlign == 1)
        return 0;
    if (bVAlign == 2)
        return lHeight / 2;
    return lHeight;
}

WORD VwObjectPageOf(WORD wObject)
{
    DSPLISTS* pLists = g_dsp.pDspLists;
    if (pLists == nullptr)
        return kVwNoPage;
    if (wObject == 0) {
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(pLists->list[kDspListPages].pCurrent);
        return pPage != nullptr ? pPage->pageId : kVwNoPage;
    }
    DAMLIST* pBoxes = &pLists->list[kDspListBoxes];
    for (DWORD i = 0; i < pBoxes->cRecords; ++i) {
        const auto* pBox = static_cast<const DSPBOX*>(DAMlock(pBoxes, i));
        if (pBox == nullptr)
            throw CQuillmarkException(1);
        // Graphics lines share the list and number their own way.
        if (pBox->kind != kHitGraphicsLine && LONG(pBox->contentRef) + 1 == LONG(wObject))
            return pBox->pageId;
    }
    return kVwNoPage;
}
