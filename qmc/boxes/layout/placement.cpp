// placement.cpp: ranges and placement of page- and character-anchored boxes, the size passes of a
// relative height, a character box's line figures and the simple-position normalisation.
#include "boxes/layout/placement.h"

#include "boxes/layout/boxsize.h"
#include "boxes/seams.h"
#include "core/qmexception.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "format/breaks/linemeasure.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The count includes pass 0, so the loop in BoxSizeRelativeHeight runs at most twice.
inline constexpr int kMaxRelativePasses = 3;

// When the limits cross, the lower one wins, because it is applied last.
SHORT Clamp16(LONG l, LONG lo, LONG hi)
{
    return SHORT(std::max(lo, std::min(l, hi)));
}

BYTE VAlign(const BOXPOSITIONATTR& pos)
{
    return pos.bVertFlags & kBoxVAlignBits;
}

// The vertical range of an aligned box: the area's top to its bottom.
void AlignedVertRange(BOXLAYOUTWORK* pWork)
{
    // The area's bottom row belongs to the area, while BoxSetRange wants the end plus one.
    BoxSetRange(&pWork->vert, pWork->areaTop, SHORT(pWork->areaBottom + 1));
}

// The ranges must be set before this runs, since the chosen width and height are read from them or
// held against them. The content is then measured inside that size, and the outer size comes last
// because it follows the measuring.
void SizeBox(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    BoxChooseWidth(pAttrs->position, pWork);
    BoxChooseHeight(pAttrs->position, pWork);
    BoxMeasureContent(pAttrs, pWork);
    FmtBoxOuterSize(pWork);
}

// The current line height: the fixed one, else the larger of the font's and the line's.
WORD CurrentLineHeight(const BOXLAYOUTLINE& l)
{
    if (l.fixedHeight != 0)
        return l.fixedHeight;
    return WORD(std::max<LONG>(LONG(l.fontAscent) + l.fontDescent, l.lineHeight));
}

}  // namespace

// Both ends lie inside the range, hence the plus one: in 100 to 999 a box 200 high aligned to the
// bottom starts at 800 and its last row is 999. Any alignment not named here is centred.
SHORT BoxVerticalInRange(BYTE bAlign, SHORT a, SHORT b, WORD s)
{
    switch (bAlign) {
    case kBoxVAlignTop:
    case kBoxVAlignBaseline:
        return a;
    case kBoxVAlignBottom:
        return SHORT(b - s + 1);
    default:
        return FmtBoxCentreIn(a, b, s);
    }
}

void BoxHorzRange(BOXLAYOUTWORK* pWork, BYTE bHorzFlags, BYTE bLeftColumn, BYTE bRightColumn)
{
    BOXLAYOUTWORK& w = *pWork;
    const BOXLAYOUTLINE& l = w.line;
    SHORT left = 0, right = 0;
    switch (bHorzFlags & kBoxAlignToBits) {
    case 0:
        // A kept position is left outside the area, except that a request of 0 is clamped even
        // then and moves to the area's left edge when that lies further right.
        if (w.fKeepPosition == 0 || w.reqX == 0)
            w.reqX = Clamp16(w.reqX, w.areaLeft, w.areaRight);
        BoxSetRange(&w.horz, w.reqX, SHORT(w.areaRight + 1));
        return;
    case 1:
        left = l.marginLeft;
        right = l.marginRight;
        break;
    default:
        if (l.cColumns == 0) {
            left = l.marginLeft;
            right = l.marginRight;
            break;
        }
        {
            // Columns count from 1; one past the count is the last, 0 the first.
            auto index = [&](BYTE bColumn) { return std::max(1, std::min<int>(bColumn, l.cColumns)) - 1; };
            const int iLeft = index(bLeftColumn);
            // A right column not beyond the left one means a single column. With three columns,
            // left 2 and right 3 use edges 2 and 5 of the table; a left column of 5 falls back to
            // the third and uses edges 4 and 5.
            const int iRight = bRightColumn > bLeftColumn ? index(bRightColumn) : iLeft;
            left = l.aColEdges[2 * iLeft];
            right = l.aColEdges[2 * iRight + 1];
        }
        break;
    }
    // Margin and column right edges are passed as the end plus one just as they stand, unlike the
    // area's right edge, which needs one added first.
    BoxSetRange(&w.horz, left, right);
}

// An unaligned box gets the room from its requested place to the area's far edge, an aligned one
// the full extent it is aligned to. Both ranges are needed before SizeBox can choose a size.
void BoxRangesPageAnchored(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const BOXPOSITIONATTR& pos = pAttrs->position;
    if ((pos.bVertFlags & kBoxAlignToBits) != 0) {
        AlignedVertRange(pWork);
    } else {
        if (w.fKeepPosition == 0 || w.reqY == 0)
            w.reqY = Clamp16(w.reqY, w.areaTop, w.areaBottom);
        BoxSetRange(&w.vert, w.reqY, SHORT(w.areaBottom + 1));
    }
    BoxHorzRange(pWork, pos.bHorzFlags, pos.bLeftColumn, pos.bRightColumn);
    SizeBox(pAttrs, pWork);
}

// Down, the whole work area is open to the box; across, it has only its line. The requested
// position plays no part in these ranges.
void BoxRangesCharAnchored(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    AlignedVertRange(pWork);
    BoxSetRange(&pWork->horz, pWork->line.lineLeft, pWork->line.lineRight);
    SizeBox(pAttrs, pWork);
}

// Only text contents with a text record have a reference height; for all others 0 is returned,
// which BoxSizeRelativeHeight compares like any other height.
WORD BoxContentRefHeight(const BOXATTRS& attrs)
{
    const BOXCONTENTATTR& c = attrs.content;
    if ((c.bType == kBoxCtText || c.bType == kBoxCtLinkedText) && c.pText != nullptr)
        return c.pText->awLayout[1];
    return 0;
}

// Chooses between the requested height and the height on entry (H). If the reference height L
// exceeds the room R at the requested height, or the content measures exactly L there, H is tried;
// otherwise the requested height stands. H is kept when the content then exceeds L or reaches R.
// With R 1000 and L 1400, content measuring 1400 keeps H, while 600 goes back to the requested
// height and is measured once more.
void BoxSizeRelativeHeight(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const WORD L = BoxContentRefHeight(*pAttrs);
    const WORD H = w.height;
    // The measuring overwrites the height room with the content's height, so the room has to be
    // worked out from the box's height again before each pass.
    auto measure = [&] {
        BoxContentHeightArea(pWork);
        const WORD room = w.contentHeight;
        BoxContentSize(pAttrs->content, pAttrs->position, w.pContentCtx, &w.contentWidth, &w.contentHeight);
        return room;
    };
    w.height = w.reqHeight;
    // Pass 0.
    BoxContentHeightArea(pWork);
    const WORD R = w.contentHeight;
    bool fAgain = L > R;
    if (!fAgain) {
        BoxContentSize(pAttrs->content, pAttrs->position, w.pContentCtx, &w.contentWidth, &w.contentHeight);
        if (w.contentHeight != L) {
            w.fHeightFromContent = 0;
            return;
        }
    }
    w.fHeightFromContent = 1;
    w.height = H;
    // Passes 1 and 2.
    for (int iPass = 1; iPass < kMaxRelativePasses; ++iPass) {
        (void)measure();
        if (w.contentHeight > L || w.contentHeight >= R)
            return;
        // Going back to the requested height needs one more measuring, so that the content size
        // left in the work matches the height finally chosen.
        w.height = w.reqHeight;
        w.fHeightFromContent = 0;
    }
}

// Answers 1 when the figure comes from the measured content or, for text turned by a quarter, from
// the line's height, and 0 when it falls back to a requested size.
int BoxContentWidthFigure(const BOXATTRS& attrs, const BOXLAYOUTWORK& work, WORD* pwWidth)
{
    if (work.contentWidth != 0) {
        *pwWidth = work.contentWidth;
        return 1;
    }
    const BOXCONTENTATTR& c = attrs.content;
    if (c.bType == kBoxCtEmpty || c.bType == kBoxCtImage) {
        *pwWidth = work.fHeightFromContent != 0 ? work.reqWidth : work.reqHeight;
        return 0;
    }
    if (c.bType == kBoxCtText && c.pText != nullptr) {
        const BYTE bTurn = c.pText->bRotation & kBoxRotationBits;
        if (bTurn == 0x04 || bTurn == 0x0C) {
            *pwWidth = CurrentLineHeight(work.line);
            return 1;
        }
    }
    *pwWidth = work.reqWidth;
    return 0;
}

// For an aligned box the requested x is an offset from the aligned place: in 1000 to 4999 a box
// 1500 wide aligned right starts at 3500, and an offset of -100 makes it 3400. The full-width
// value 0x0C starts at the range's start like left alignment.
SHORT BoxAcrossAt(BYTE bHorzFlags, const BOXLAYOUTWORK& w)
{
    if ((bHorzFlags & kBoxAlignToBits) == 0)
        return w.reqX;
    SHORT at = w.horz.start;
    switch (bHorzFlags & kBoxHorzPosBits) {
    case 0x04: at = SHORT(w.horz.end - w.width + 1); break;
    case 0x08: at = FmtBoxCentreIn(w.horz.start, w.horz.end, w.width); break;
    default: break;
    }
    return SHORT(at + w.reqX);
}

// The ranges and size must be final before this. Where a box has to be moved up to stay in the
// area, the new offset is also written to the position attributes, so it outlasts the work record.
void BoxPlacePageAnchored(BOXPOSITIONATTR* pPos, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    w.x = BoxAcrossAt(pPos->bHorzFlags, w);
    // Down.
    const LONG lBottom = w.areaBottom;
    if ((pPos->bVertFlags & kBoxAlignToBits) == 0) {
        LONG y = w.reqY;
        w.y = SHORT(y);
        if (w.fKeepPosition == 0) {
            // A box running past the bottom is moved up until its last row is the area's: at 9000
            // with height 2000 and bottom 9999 it goes to 8000.
            if (y + w.height - 1 > lBottom) {
                y = lBottom - w.height + 1;
                w.y = SHORT(y);
            }
            // The move up can pass the range's start, which then follows the box. Only a box too
            // tall for the area goes above its top, and that one is set at the top with its height
            // cut.
            if (y < w.vert.start) {
                if (y < w.areaTop) {
                    y = w.areaTop;
                    w.y = SHORT(y);
                    w.vert.start = SHORT(y);
                    w.height = WORD(lBottom - w.areaTop);
                } else {
                    w.vert.start = SHORT(y);
                }
            }
            w.reqY = SHORT(y);
            pPos->wVertOffset = WORD(SHORT(y));
        }
        return;
    }
    const SHORT aligned = BoxVerticalInRange(VAlign(*pPos), w.vert.start, w.vert.end, w.height);
    w.y = SHORT(aligned + w.reqY);
    if (w.fKeepPosition != 0)
        return;
    if (w.y < w.areaTop) {
        w.y = w.areaTop;
    } else if (LONG(w.y) + w.height - 1 > lBottom) {
        // The offset is rewritten so that the aligned place plus the offset still gives the final
        // row: aligned at 8000, height 2000, offset 500 and bottom 9999 turn the offset into 0 and
        // y into 8000. A box held at the top keeps its stored offset.
        w.reqY = SHORT(lBottom - aligned - w.height + 1);
        pPos->wVertOffset = WORD(w.reqY);
        w.y = SHORT(lBottom - w.height + 1);
    }
}

// B is the row the vertical alignments count from: the line's top plus F. A line height of 240
// with ascent 150 and descent 40 gives F 180, so a line at 1000 has B 1180 and a box 300 high
// stands at 880 by default.
void BoxPlaceCharAnchored(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const BOXLAYOUTLINE& l = w.line;
    w.x = l.hPos;
    LONG F = 0;
    if (l.fixedHeight != 0)
        F = l.fDropBaseline != 0 ? 0 : LONG(l.fixedHeight) * 3 / 4;
    else if (LONG(l.lineHeight) >= LONG(l.lineAscent) + l.lineDescent)
        F = LONG(l.lineHeight) * 3 / 4;
    else
        F = l.lineAscent;
    const LONG T = l.fSimplePosition != 0 ? l.lineTop1 : l.lineTop2;
    const LONG B = F + T;
    const LONG a = l.fontAscent;
    const LONG d = l.fontDescent;
    const LONG s = w.height;
    const BYTE bAlign = VAlign(pAttrs->position);
    LONG y = B - s;
    switch (bAlign) {
    case kBoxVAlignTop: y = B - a + 1; break;
    // B - a is the top of the font's height and half of a + d its middle. With B 1180, a 160, d 40
    // and a box of 300 this gives 970; the next case lies lower by d, at 1010.
    case kBoxVAlignCentre: y = B - a + (a + d) / 2 - s / 2; break;
    case kBoxVAlignCentreOnBase: y = B - a + d + (a + d) / 2 - s / 2; break;
    case kBoxVAlignOffset:
        // The offset is here a fraction of the box's height in 65536ths: 0x4000 of a box 400 high
        // puts it 100 above B. The product is taken unsigned, since two 16-bit values can pass the
        // signed range.
        y = B - LONG((DWORD(pAttrs->position.wVertOffset) * DWORD(s)) >> 16);
        break;
    case kBoxVAlignRightMargin:
    case kBoxVAlignLeftMargin: {
        SHORT x = 0, yy = 0;
        BoxPlaceAtMargin(pAttrs, pWork, &x, &yy);
        w.x = x;
        w.y = yy;
        return;
    }
    case kBoxVAlignBottomOnBottom: y = B - s + d; break;
    default: break;
    }
    w.y = SHORT(y);
}

// Starts at the line's edge, narrows the free span by the page's earlier boxes, and drops the box
// below those on the opposite side when the span left is too narrow. It also fills the line's
// figures, which BoxCharLineFigures then leaves standing for margin boxes.
void BoxPlaceAtMargin(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork, SHORT* px, SHORT* py)
{
    BOXLAYOUTWORK& w = *pWork;
    const BOXLAYOUTLINE& l = w.line;
    BOXLINEFIGURES none{};
    // Without a figures record from the caller the results go into a local one, so the code below
    // need not test for null.
    BOXLINEFIGURES& fig = w.pLine != nullptr ? *w.pLine : none;
    const BYTE bAlign = VAlign(pAttrs->position);
    const bool fLeft = bAlign == kBoxVAlignLeftMargin;
    const LONG wW = w.width;
    const LONG s = w.height;
    const LONG a = l.fontAscent;
    const LONG d = l.fontDescent;
    const LONG A = l.lineAscent;
    LONG left = l.lineLeft;
    LONG right = l.lineRight;
    auto xFor = [&] { return fLeft ? left : right - wW; };
    LONG y0 = (l.bViewKind & 0x03) == 2 ? l.lineTop2 : l.lineTop1;
    // A line that already holds items keeps its row; the box starts one font height lower.
    if (l.cItems != 0)
        y0 += a + d;
    LONG y = y0;
    auto figures = [&](LONG yAt) {
        fig.wAbove = l.cItems != 0 ? 0 : WORD(A);
        fig.wBelow = WORD(yAt - l.lineTop2 - A + 1);
    };
    // The figures and the place are set before the search, so that the early return below still
    // gives a complete answer.
    figures(y);
    *px = SHORT(xFor());
    *py = SHORT(y0);
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->boxCount == 0 || l.fSuspendMarginSearch != 0)
        return;
    const DWORD iFirst = pPage->firstBox;
    // Without an entry of its own the box counts as coming after all the page's boxes; otherwise
    // only the entries before its own are looked at.
    const DWORD iCurrent = l.iCurrentBox == kBoxNoEntry ? iFirst + pPage->boxCount : l.iCurrentBox;
    BOXBAND band{SHORT(left), SHORT(right), SHORT(y0), SHORT(y0 + a + d)};
    (void)BoxScanPageBoxes(&band, LONG(iCurrent), -1);
    left = band.start;
    right = band.end;
    LONG tx0 = xFor();
    LONG tx1 = tx0 + wW - 1;
    const LONG rowTop = y0;
    const LONG rowBottom = y0 + s - 1;
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    for (DWORD i = iFirst; i < iCurrent && i < iFirst + pPage->boxCount; ++i) {
        const auto* pEntry = static_cast<const DSPBOX*>(DAMlock(&boxes, i));
        if (pEntry == nullptr)
            throw CQuillmarkException(1);
        // Entries of another page, and boxes that text does not flow around, take no room from the
        // margin.
        if (pEntry->pageId != pPage->pageId || pEntry->wrapKind == kDbWrapNone
            || (pEntry->flags & (kDbInFront | kDbFlowThrough)) != 0)
            continue;
        const LONG eLeft = SHORT(pEntry->x);
        const LONG eRight = eLeft + pEntry->width - 1;
        const LONG eTop = SHORT(pEntry->y);
        const LONG eBottom = eTop + pEntry->height - 1;
        if (eRight < tx0 || eLeft > tx1)
            continue;
        if ((pEntry->flags & kDbAlignMask) != 0)
            continue;
        const bool fRows = eBottom >= rowTop && eTop <= rowBottom;
        // Text continues to the right of this box, so the free span now starts past it. When the
        // box being placed goes to the right margin, the row below this one is also noted in y as
        // a fallback.
        if (pEntry->wrapKind == kDbWrapAfter && fRows) {
            left = eRight + 1;
            tx0 = left;
            tx1 = left + wW;
            if (!fLeft)
                y = std::max(y, eBottom + 1);
        } else if (pEntry->wrapKind == kDbWrapBefore && fRows) {
            right = eLeft - 1;
            tx0 = right - wW;
            tx1 = right;
            if (fLeft)
                y = std::max(y, eBottom + 1);
        }
    }
    LONG yBox = y0;
    // The noted row is used only when the span is too narrow: from 1000 to 3000 a box 2500 wide
    // drops to y, one 1800 wide stays at y0. If no box on the opposite side was met, y still
    // equals y0.
    if (right - left < wW) {
        fig.bFlags |= kBoxLineChangesHeight;
        yBox = y;
    }
    figures(yBox);
    *px = SHORT(xFor());
    *py = SHORT(yBox);
}

// Must run after the box is placed, because the figures come from its final row and height.
void BoxCharLineFigures(const BOXATTRS& attrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    if (w.pLine == nullptr)
        return;
    BOXLINEFIGURES& fig = *w.pLine;
    const BOXLAYOUTLINE& l = w.line;
    const BYTE bAlign = VAlign(attrs.position);
    const bool fMargin = bAlign == kBoxVAlignRightMargin || bAlign == kBoxVAlignLeftMargin;
    if (!fMargin) {
        // P is the row that divides the box: with ascent 180, line top 1000, y 900 and height 400,
        // P is 1180, leaving 280 above and 119 below. Row P itself counts in neither, and a box
        // wholly on one side gets 0 for the other.
        const LONG P = LONG(l.lineAscent) + l.lineTop2;
        const LONG lAbove = P - w.y;
        const LONG lBelow = LONG(w.y) + w.height - P - 1;
        fig.wAbove = lAbove > 0 ? WORD(lAbove) : 0;
        fig.wBelow = lBelow > 0 ? WORD(lBelow) : 0;
    }
    // The copies are taken before wBelow may be cleared further down, so the line's maxima can
    // still be raised by the box's true extent.
    fig.wKeptAbove = fig.wAbove;
    fig.wKeptBelow = fig.wBelow;
    // A box without text flow leaves the line's width and height alone; only its kept figures go
    // on to BoxApplyLineFigures.
    if ((attrs.wrap.bWrap & 0x0F) == kBoxWrapNone)
        return;
    if ((attrs.position.bVertFlags & kBoxVertKeepLineHeight) == 0) {
        fig.bFlags |= kBoxLineChangesHeight;
    } else if (l.bTextKind != 0 && (l.bLineFlags & kFmtLineBoxFlag) != 0) {
        fig.wBelow = 0;
        fig.bFlags |= kBoxLineChangesHeight;
    }
    // A box at the margin stands outside the run of the line, so it adds nothing to the line's
    // width.
    if (!fMargin) {
        fig.bFlags |= kBoxLineTakesRoom;
        fig.wWidth = w.width;
    }
}

// Width and height are applied independently. A box that changes the height hands over its figures
// as candidates and skips the maxima; any other box can only raise the maxima, and a change bit is
// set just when one grows.
void BoxApplyLineFigures(const BOXLINEFIGURES& fig, BOXLINEAPPLY* pLine)
{
    BOXLINEAPPLY& ln = *pLine;
    if ((fig.bFlags & kBoxLineTakesRoom) != 0) {
        ln.hPos = SHORT(ln.hPos + fig.wWidth);
        ln.runWidth = WORD(ln.runWidth + fig.wWidth);
        ++ln.cItems;
        ++ln.cBoxes;
        ln.hPosSaved = ln.hPos;
    }
    if ((fig.bFlags & kBoxLineChangesHeight) != 0) {
        ln.fHeightBox = 1;
        ln.fCandidates = 1;
        ln.ascentCandidate = fig.wAbove;
        ln.descentCandidate = fig.wBelow;
        return;
    }
    if (fig.wKeptAbove > ln.aboveMax) {
        ln.aboveMax = fig.wKeptAbove;
        ln.bChange |= kFmtLineChangeAbove;
    }
    if (fig.wKeptBelow > ln.belowMax) {
        ln.belowMax = fig.wKeptBelow;
        ln.bChange |= kFmtLineChangeBelow;
    }
}

// The steps build on each other: the nearest alignment in step 7 needs the margin alignment from
// step 6, and the flow side in step 8 needs the position chosen in step 7. The masks record which
// groups were touched, and the result tells whether something visible changed.
int BoxSimplifyPosition(BOXATTRS* pAttrs, const BOXLAYOUTWORK& work)
{
    BOXATTRS& b = *pAttrs;
    BOXPOSITIONATTR& pos = b.position;
    BOXWRAPATTR& wrap = b.wrap;
    int iChanged = 0;
    // 1: text flows squarely on one of the four sides, or the flow is reset.
    const BYTE bSide = wrap.bWrap & 0x0F;
    const BYTE bShape = wrap.bWrap & 0xF0;
    if (bShape != 0 || bSide > kBoxWrapNeither) {
        wrap = BOXWRAPATTR{};
        b.wOverride |= kBoxOvWrap;
        wrap.wSubMask |= kBoxWrapGroupWrap;
        wrap.bChangeB = 0xFF;
        iChanged = 1;
    }
    // 2: base offset becomes bottom.
    if ((pos.bVertFlags & kBoxVAlignBits) == kBoxVAlignOffset) {
        pos.bVertFlags = BYTE((pos.bVertFlags & 0xA7) | kBoxVAlignBottom);
        pos.wSubMask |= kBoxPosGroupVert;
        iChanged = 1;
    }
    // 3: a character box keeps the rest.
    if ((pos.bAnchor & kBoxAnchorBits) == kBoxAnchorChar) {
        // The vertical group is marked although no value changes here, so the result is not raised
        // for it.
        if ((pos.bVertFlags & kBoxVertKeepLineHeight) != 0)
            pos.wSubMask |= kBoxPosGroupVert;
        return iChanged;
    }
    // 4: a page box becomes a paragraph box.
    if ((pos.bAnchor & kBoxAnchorBits) == kBoxAnchorPage) {
        pos.bAnchor = BYTE((pos.bAnchor & ~0x06) | kBoxAnchorParagraph);
        pos.bAnchorChange |= 0x07;
        pos.wSubMask |= kBoxPosGroupAnchor;
        b.wOverride |= kBoxOvPosition;
        iChanged = 1;
    }
    // 5: aligned down, with no offset.
    if ((pos.bVertFlags & kBoxAlignToBits) != 1) {
        // Whatever the two low bits held, they become 1: 0, 2 and 3 all end there, and the
        // remaining flags are kept.
        pos.bVertFlags = BYTE((pos.bVertFlags & ~0x02) | 0x01);
        pos.wSubMask |= kBoxPosGroupVert;
        iChanged = 1;
    }
    if (pos.wVertOffset != 0) {
        pos.wVertOffset = 0;
        pos.wSubMask |= kBoxPosGroupVert;
        iChanged = 1;
    }
    // 6: aligned across to the margins; full becomes centre.
    if ((pos.bHorzFlags & kBoxAlignToBits) != 1) {
        pos.bHorzFlags = BYTE((pos.bHorzFlags & ~0x02) | 0x01);
        pos.wSubMask |= kBoxPosGroupHorz;
        iChanged = 1;
    }
    // This must come before step 7: clearing the offset here keeps a full-width box centred
    // instead of being matched to the nearest alignment.
    if ((pos.bHorzFlags & kBoxHorzPosBits) == 0x0C) {
        pos.bHorzFlags = BYTE((pos.bHorzFlags & ~kBoxHorzPosBits) | 0x08);
        pos.wHorzOffset = 0;
        pos.wSubMask |= kBoxPosGroupHorz;
        iChanged = 1;
    }
    // 7: an offset becomes the nearest alignment.
    if (pos.wHorzOffset != 0) {
        const LONG l = work.line.marginLeft;
        const LONG r = work.line.marginRight;
        const LONG off = SHORT(pos.wHorzOffset);
        const LONG wBox = b.position.wWidth;
        const LONG C = l + (r - l) / 2;
        LONG boxLeft = l + off;
        switch (pos.bHorzFlags & kBoxHorzPosBits) {
        case 0x04: boxLeft = r + off - wBox; break;
        case 0x08: boxLeft = C + off - LONG(DWORD(wBox) / 2); break;
        default: break;
        }
        // The distances compare left edges, centres and right edges. With margins 1000 and 9000, a
        // left-aligned box 2000 wide and offset 5500 starts at 6500: 5500 from the left, 2500 from
        // the centre and 500 from the right, so it becomes right-aligned. Left wins its ties, and
        // centre wins a tie with right.
        const LONG dl = std::labs(boxLeft - l);
        const LONG dc = std::labs(boxLeft + LONG(DWORD(wBox) / 2) - C);
        const LONG dr = std::labs(boxLeft + wBox - r);
        BYTE bPos = 0x00;
        if (dl > dc || dl > dr)
            bPos = dr < dc ? 0x04 : 0x08;
        pos.bHorzFlags = BYTE((pos.bHorzFlags & ~kBoxHorzPosBits) | bPos);
        pos.wHorzOffset = 0;
        pos.wSubMask |= kBoxPosGroupHorz;
        iChanged = 1;
    }
    // 8: the text flows on the side away from the box.
    const BYTE bPosNow = pos.bHorzFlags & kBoxHorzPosBits;
    // A box at the left has text on its right and the reverse; a centred one has text on neither
    // side.
    const BYTE bWantSide = bPosNow == 0x00 ? kBoxWrapRight : bPosNow == 0x04 ? kBoxWrapLeft : kBoxWrapNeither;
    if ((wrap.bWrap & 0x0F) != bWantSide) {
        wrap.bWrap = BYTE((wrap.bWrap & 0xF0) | bWantSide);
        b.wOverride |= kBoxOvWrap;
        wrap.wSubMask |= kBoxWrapGroupWrap;
        wrap.bChangeB |= 0x0F;
        iChanged = 1;
    }
    // 9: the overlap flag goes, which alone changes nothing that shows.
    if ((pos.bAnchor & kBoxAnchorOverlap) != 0) {
        pos.bAnchor &= BYTE(~kBoxAnchorOverlap);
        pos.bAnchorChange |= kBoxAnchorOverlap;
        pos.wSubMask |= kBoxPosGroupAnchor;
    }
    return iChanged;
}
