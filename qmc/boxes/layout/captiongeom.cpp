// captiongeom.cpp: a caption's size, the extents it adds to its box and its place on its side.
#include "boxes/layout/captiongeom.h"

#include "boxes/captions/captiontext.h"
#include "boxes/layout/boxsize.h"

#include <algorithm>

namespace {

// Every function in this file that needs a caption's side, turn or border relation decodes it
// again through FormOf, so nothing here is stored between calls.
struct CAPTIONFORM {
    int iSide;                 // kBoxEdge* of the caption's side
    bool fAcross;              // a left or right caption (its thickness runs across)
    bool fTurned;              // turned by 90 or 270 degrees
    BYTE bBorder;              // 0 outside, 4 inside, 8 on the border
    WORD g;                    // the depth that counts: 0 on the border
};

// The depth is read from capDepth at the moment of the call. It counts only once BoxSizeCaption
// has stored the formatted depth; BoxSizeCaption itself calls this earlier and leaves g alone.
CAPTIONFORM FormOf(const BOXCAPTIONATTR& cap, const BOXLAYOUTWORK& w)
{
    // The side bits count left, right, top, bottom, while the extent arrays run left, top, right,
    // bottom, so the two orders must be translated here.
    static constexpr int kSides[4] = {kBoxEdgeLeft, kBoxEdgeRight, kBoxEdgeTop, kBoxEdgeBottom};
    CAPTIONFORM f{};
    const BYTE bSide = cap.bPosition & kBoxCapSideBits;
    f.iSide = kSides[bSide];
    f.fAcross = bSide < 2;
    const BYTE bTurn = cap.bFormat & kBoxCapRotationBits;
    f.fTurned = bTurn == 0x04 || bTurn == 0x0C;
    f.bBorder = cap.bPosition & kBoxCapBorderBits;
    f.g = f.bBorder == 0x08 ? 0 : w.capDepth;
    return f;
}

// The subtraction runs in LONG so that it stops at zero: 100 less 130 gives 0, where WORD
// arithmetic would wrap to 65506.
WORD Less(WORD w, LONG l)
{
    return WORD(std::max<LONG>(LONG(w) - l, 0));
}

}  // namespace

// capWidth and capHeight follow the caption's text, while capMaxWidth and capMaxHeight follow the
// page. For a turned caption the two pairs therefore cross over wherever they are compared.
void BoxSizeCaption(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const BOXCAPTIONATTR& cap = pAttrs->caption;
    const CAPTIONFORM f = FormOf(cap, w);
    WORD t = 0;
    if (f.fTurned) {
        w.capMaxHeight = w.capWidth = w.height;
        t = f.fAcross ? WORD(w.horz.size) : w.width;
        w.capMaxWidth = t;
    } else {
        w.capMaxWidth = w.capWidth = w.width;
        t = f.fAcross ? w.height : WORD(w.vert.size);
        w.capMaxHeight = t;
    }
    w.capHeight = t;
    // Kind 0 is a set width and kind 1 a fraction of the side in 65536ths: 0x8000 of 3000 gives
    // 1500. 0xFFFF stands for the whole side and skips the multiplication, which would give 2999.
    const BYTE bKind = cap.bFormat & kBoxCapWidthBits;
    if (bKind == 0) {
        w.capWidth = cap.wWidth;
        // Here the caption's width is its thickness, so a set width may use the whole range and
        // not just the box's own size.
        if (!f.fTurned && f.fAcross)
            w.capMaxWidth = WORD(w.horz.size);
        if (f.fTurned && !f.fAcross)
            w.capMaxHeight = WORD(w.vert.size);
    } else if (bKind == 1 && cap.wWidth != 0xFFFF) {
        w.capWidth = WORD((DWORD(cap.wWidth) * w.capWidth) >> 16);
    }
    // A caption inside or on the border shares the box's inner room, so the border and inside
    // spacing of both sides come off its limits.
    if (f.bBorder != 0) {
        w.capMaxWidth = Less(w.capMaxWidth, LONG(w.aBorder[kBoxEdgeLeft]) + w.aBorder[kBoxEdgeRight]
            + w.aInside[kBoxEdgeLeft] + w.aInside[kBoxEdgeRight]);
        w.capMaxHeight = Less(w.capMaxHeight, LONG(w.aBorder[kBoxEdgeTop]) + w.aBorder[kBoxEdgeBottom]
            + w.aInside[kBoxEdgeTop] + w.aInside[kBoxEdgeBottom]);
    }
    w.capWidth = std::min(w.capWidth, f.fTurned ? w.capMaxHeight : w.capMaxWidth);
    w.capHeight = std::min(w.capHeight, f.fTurned ? w.capMaxWidth : w.capMaxHeight);
    w.capReqWidth = w.capWidth;
    w.capReqHeight = w.capHeight;
    WORD wWidth = w.capWidth;
    WORD wHeight = w.capHeight;
    WORD wDepth = 0;
    // The formatter works on copies. Its height and depth are always taken over, its width only
    // for kind 2; the other kinds keep the width worked out above.
    BoxCaptionFormat(pAttrs, &wWidth, &wHeight, &wDepth);
    w.capHeight = wHeight;
    if (bKind == 2)
        w.capWidth = wWidth;
    w.capDepth = wDepth;
}

// Must follow BoxSizeCaption, whose size and depth it adds, and come before BoxPlaceCaption, which
// reads the grown box and the extents stored here.
void BoxAddCaptionExtents(const BOXATTRS& attrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const CAPTIONFORM f = FormOf(attrs.caption, w);
    // The width is the thickness for an upright caption at the left or right and for a turned one
    // at the top or bottom.
    const bool fWidthIsThickness = f.fAcross != f.fTurned;
    const LONG e = fWidthIsThickness ? w.capWidth : w.capHeight;
    const LONG ext = e + f.g;
    if (f.fAcross)
        w.width = WORD(w.width + ext);
    else
        w.height = WORD(w.height + ext);
    switch (f.bBorder) {
    case 0x00: w.aCapOutside[f.iSide] = WORD(ext); break;
    case 0x04: w.aCapInside[f.iSide] = WORD(ext); break;
    default: {
        // The caption straddles the border line: 500 over a border of 100 leaves 200 on each side.
        // A caption thinner than the border gives a negative half, which BoxPlaceCaption's final
        // cast to SHORT restores.
        const SHORT half = SHORT((ext - LONG(w.aBorder[f.iSide])) / 2);
        w.aCapOutside[f.iSide] = WORD(half);
        w.aCapInside[f.iSide] = WORD(half);
        break;
    }
    }
    if (LONG(w.width) > w.horz.size)
        w.width = WORD(w.horz.size);
    // A height taken from the content is cut to the vertical range; a set height may pass that
    // range and is cut only at the work area's height.
    if (LONG(w.height) > w.vert.size) {
        const LONG lArea = BoxAreaHeight(w);
        if (w.fHeightFromContent != 0)
            w.height = WORD(w.vert.size);
        else if (LONG(w.height) > lArea)
            w.height = WORD(lArea);
    }
}

// With c0 0, n 1000 and z 200, alignment 0x10 starts at 800; an offset of 100 would end at 1100,
// so the start returns to 800. A fractional offset of 0x4000 moves by half of n.
SHORT BoxCaptionAlongSide(BYTE bPosition, SHORT nOffset, SHORT c0, SHORT n, SHORT z)
{
    LONG c = c0;
    switch (bPosition & kBoxCapAlignBits) {
    case 0x00: break;
    case 0x10: c = LONG(c0) + n - z; break;
    default: c = LONG(c0) + (LONG(n) - z) / 2; break;
    }
    LONG o = nOffset;
    if ((bPosition & kBoxCapOffsetPercent) != 0)
        o = LONG(nOffset) * n / 0x8000;
    const LONG at = c + o;
    if (o <= 0)
        return SHORT(at > 0 ? at : 0);
    if (at + z > LONG(c0) + n)
        return SHORT(LONG(c0) + n - z);
    return SHORT(at);
}

void BoxPlaceCaption(BOXATTRS* pAttrs, const BOXLAYOUTWORK& w, SHORT aRect[4])
{
    const BOXCAPTIONATTR& cap = pAttrs->caption;
    const CAPTIONFORM f = FormOf(cap, w);
    const LONG W = w.width;
    const LONG H = w.height;
    const LONG g = f.g;
    const WORD* b = w.aBorder;
    const WORD* in = w.aInside;
    const WORD* co = w.aCapOutside;
    const WORD* ci = w.aCapInside;
    // n is the length of the side, z the caption's length along it; lw and lh become the
    // rectangle's size.
    LONG n = 0, z = 0, lw = 0, lh = 0;
    if (!f.fAcross) {
        n = lw = w.capMaxWidth;
        lh = f.fTurned ? w.capWidth : w.capHeight;
        z = f.fTurned ? w.capHeight : w.capWidth;
    } else {
        n = lh = w.capMaxHeight;
        lw = f.fTurned ? w.capHeight : w.capWidth;
        z = f.fTurned ? w.capWidth : w.capHeight;
    }
    LONG x = 0, y = 0;
    const int iCol = f.bBorder == 0x00 ? 0 : f.bBorder == 0x04 ? 1 : 2;
    switch (f.iSide) {
    case kBoxEdgeLeft:
        if (iCol == 1) {
            x = g + b[0] + in[0];
            y = b[1] + in[1];
        } else if (iCol == 2) {
            y = b[1];
        }
        break;
    case kBoxEdgeRight:
        if (iCol == 0) {
            // The width already includes the caption: 2000 grown by 250 and a depth of 50 is 2300,
            // so x is 50 + 2300 - 300 = 2050, the old edge plus the depth.
            x = g + W - co[2];
        } else if (iCol == 1) {
            x = W - ci[2] - b[2] - in[2];
            y = b[1] + in[1];
        } else {
            x = W - ci[2] - co[2] - b[2];
            y = b[1];
        }
        break;
    case kBoxEdgeTop:
        if (iCol == 1) {
            x = b[0] + in[0];
            y = g + b[1] + in[1];
        } else if (iCol == 2) {
            x = b[0];
        }
        break;
    default:
        if (iCol == 0) {
            y = g + H - co[3];
        } else if (iCol == 1) {
            x = b[0] + in[0];
            y = H - ci[3] - b[3] - in[3];
        } else {
            x = b[0];
            y = H - ci[3] - co[3] - b[3];
        }
        break;
    }
    // Only the coordinate along the side goes through alignment and offset; the other one was
    // settled by the side and border case.
    if (f.fAcross) {
        y = BoxCaptionAlongSide(cap.bPosition, cap.nOffset, SHORT(y), SHORT(n), SHORT(z));
        lh = z;
    } else {
        x = BoxCaptionAlongSide(cap.bPosition, cap.nOffset, SHORT(x), SHORT(n), SHORT(z));
        lw = z;
    }
    aRect[0] = SHORT(x);
    aRect[1] = SHORT(y);
    aRect[2] = SHORT(lw);
    aRect[3] = SHORT(lh);
}
