// spoolgfx.cpp: replays a job's graphics records through the graphics interface's own device,
// bound to the page's DC, so that printed graphics are drawn by the same code as the screen's.
// Every payload is read whole and exactly before the call is made; one that does not hold its
// call's arguments is refused and the page goes on without it.
#include "print/spoolgfx.h"

#include "print/jobformat.h"
#include "print/spooljob.h"
#include "platform/maker/vgx/gibitmap.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/vgx/gimatrix.h"

#include <vector>

namespace {

// Turns recorded graphics records back into calls on one device that CSpoolGfx keeps for its whole
// life. Play filters the record type and hands the payload reader to SgPlay, whose switch decodes
// the fields and makes the matching device call, with the Sg helpers reading the shapes that
// several records share. Colours, transforms, clips and pushed states live in the device between
// calls, so records have to be played in the order they were recorded, after BindDC has named the
// DC. A FALSE from Play means that the type is unknown, the payload is malformed or the device did
// not answer kGiOk.
constexpr size_t kSgPointBytes = 8;   // a point of a list: two i32
constexpr size_t kSgDixTable = 256;
constexpr size_t kSgPaletteEntry = 4; // ColorSetPalette's entries
constexpr BYTE kSgBitmapPaletteDepth = 8;
constexpr size_t kSgBitmapPaletteEntry = 3;

RECT SgRect(SPOOLIN& in)
{
    // The four fields are read by separate statements because each read moves the cursor, so their
    // order is the record's layout: left, top, right, bottom. Nothing is checked here; callers
    // test the reader before they use the result.
    RECT rc;
    rc.left = in.I32();
    rc.top = in.I32();
    rc.right = in.I32();
    rc.bottom = in.I32();
    return rc;
}

// A point list: u16 shape flags, u32 count, the points, 16 zero bytes. False when the count does
// not agree with the payload.
bool SgPointList(SPOOLIN& in, WORD* pwSel, std::vector<POINT>* pPoints)
{
    *pwSel = in.U16();
    const DWORD n = in.U32();
    // The tail is compared first so that the subtractions cannot go below zero. With three points,
    // 3 x 8 + 16 = 40 bytes are left, (40 - 16) / 8 gives 3 with no remainder, and only a count of
    // 3 passes. This also limits the resize below to points that the payload really holds.
    if (!in.ok || in.Left() < kPrnGfxPointListTail || n != (in.Left() - kPrnGfxPointListTail) / kSgPointBytes ||
        (in.Left() - kPrnGfxPointListTail) % kSgPointBytes != 0)
        return false;
    pPoints->resize(n);
    for (POINT& pt : *pPoints) {
        pt.x = in.I32();
        pt.y = in.I32();
    }
    in.Skip(kPrnGfxPointListTail);
    // An empty list passes the size check as 0 == 0 and is refused here, so the curve and point
    // calls get at least one point.
    return in.AtEnd() && n > 0;
}

// A bitmap's pixels and mask, their byte counts checked against the size and depth.
bool SgBitmapBytes(SPOOLIN& in, GIBITMAP* pBmp, DWORD cbPixels, DWORD cbMask, bool fMask)
{
    // The expected size is worked out from the dimensions and depth, and the recorded count must
    // equal it exactly, so the device is not handed a buffer shorter than the bitmap it describes.
    // A bitmap that works out at no bytes is refused too.
    const DWORD cbWant = giBitmapQueryByteSize(pBmp->cx, pBmp->cy, pBmp->bBitsPerPixel);
    if (cbWant == 0 || cbPixels != cbWant)
        return false;
    // The mask has the bitmap's width and height but is sized at one bit per pixel, whatever the
    // depth of the pixels.
    if (fMask && cbMask != giBitmapQueryByteSize(pBmp->cx, pBmp->cy, 1))
        return false;
    // A mask length without the mask flag is a contradiction in the record, so it is refused
    // instead of skipped.
    if (!fMask && cbMask != 0)
        return false;
    // Pixels come before the mask in the data, so these two reads cannot be swapped. The pointers
    // are used as the reader returns them, with no copy made here, and in.ok is tested once after
    // both.
    pBmp->pBits = in.Bytes(cbPixels);
    pBmp->pMask = fMask ? in.Bytes(cbMask) : nullptr;
    return in.ok;
}

// A texture record without pixels (a width or height of 0, no bytes): the set's texture goes.
bool SgTextureEmpty(const GIBITMAP& bmp, DWORD cbPixels, DWORD cbMask)
{
    // Negative sizes are ruled out explicitly: 0 x -5 does not count as empty. A 0 x 40 texture
    // that still announces pixel bytes is not empty either and goes on to the ordinary size check.
    return (bmp.cx == 0 || bmp.cy == 0) && bmp.cx >= 0 && bmp.cy >= 0 && cbPixels == 0 && cbMask == 0;
}

// Each record type's call; false when the payload does not hold it.
BOOL SgPlay(CGIBASE& dev, WORD wType, SPOOLIN& in)
{
    // Fields are read into locals one statement at a time, since C++ does not fix the order in
    // which call arguments are evaluated. AtEnd() then stands to the left of &&, so a payload that
    // is too short or too long makes no device call and leaves the device's state alone.
    switch (wType) {
    case kPrnGfxArc: {
        const WORD wSel = in.U16();
        const LONG x = in.I32();
        const LONG y = in.I32();
        const DWORD rx = in.U32();
        const DWORD ry = in.U32();
        const float fStart = in.F32();
        const float fSweep = in.F32();
        const float fTilt = in.F32();
        const WORD wClose = in.U16();
        return in.AtEnd() && dev.Arc(wSel, x, y, rx, ry, fStart, fSweep, fTilt, wClose) == kGiOk;
    }
    case kPrnGfxAttrsPop: return in.AtEnd() && dev.AttrsPop() == kGiOk;
    case kPrnGfxAttrsPush: return in.AtEnd() && dev.AttrsPush() == kGiOk;
    case kPrnGfxAttrsSetCur: {
        const BYTE bKind = in.U8();
        const BYTE bSet = in.U8();
        return in.AtEnd() && dev.AttrsSetCur(bKind, bSet) == kGiOk;
    }
    case kPrnGfxBitmap: {
        GIBITMAP bmp;
        bmp.cx = in.I32();
        bmp.cy = in.I32();
        bmp.bBitsPerPixel = in.U8();
        // Only the value 1 means that a mask follows. Any other value counts as no mask, and the
        // mask length must then be 0.
        const bool fMask = in.U8() == 1;
        const DWORD cbPixels = in.U32();
        const DWORD cbMask = in.U32();
        // in.ok is tested first because the sizes and lengths are meaningless if the fixed fields
        // could not be read.
        if (!in.ok || !SgBitmapBytes(in, &bmp, cbPixels, cbMask, fMask) || !in.AtEnd())
            return FALSE;
        return dev.BitmapPut(&bmp) == kGiOk;
    }
    case kPrnGfxBitmapPlaced: {
        const RECT rcDest = SgRect(in);
        GIBITMAP bmp;
        bmp.cx = in.I32();
        bmp.cy = in.I32();
        const LONG cRows = in.I32();
        bmp.bBitsPerPixel = in.U8();
        const DWORD dwMode = in.U32();
        const WORD cPalette = in.U16();
        const bool fMask = in.U8() == 1;
        const DWORD cbPixels = in.U32();
        const WORD cbPalette = in.U16();
        const DWORD cbMask = in.U32();
        if (!in.ok)
            return FALSE;
        // A copy takes the pixels, with the mask arguments set to none, because the palette lies
        // between pixels and mask in this record and SgBitmapBytes expects the mask directly after
        // the pixels. The mask is read and checked separately below.
        GIBITMAP pixels = bmp;
        if (!SgBitmapBytes(in, &pixels, cbPixels, 0, false))
            return FALSE;
        const BYTE* pPalette = in.Bytes(cbPalette);
        const BYTE* pMask = fMask ? in.Bytes(cbMask) : nullptr;
        if (!in.AtEnd() || (fMask && cbMask != giBitmapQueryByteSize(bmp.cx, bmp.cy, 1)) || (!fMask && cbMask != 0))
            return FALSE;
        bmp.pBits = pixels.pBits;
        bmp.pMask = pMask;
        // Only an 8-bit bitmap's palette is a colour table (three bytes an entry).
        if (bmp.bBitsPerPixel == kSgBitmapPaletteDepth && cPalette > 0 &&
            size_t(cbPalette) == size_t(cPalette) * kSgBitmapPaletteEntry) {
            // 256 entries need exactly 768 bytes. When the depth or the length does not fit, the
            // palette bytes have still been consumed, and the bitmap is drawn without a colour
            // table instead of being refused.
            bmp.pPalette = pPalette;
            bmp.cPalette = cPalette;
        }
        return dev.BitmapDraw(&rcDest, &bmp, cRows, dwMode) == kGiOk;
    }
    case kPrnGfxBSpline:
    case kPrnGfxCurve:
    case kPrnGfxPoints:
    case kPrnGfxPolyline: {
        WORD wSel = 0;
        std::vector<POINT> pts;
        // The four records share one layout, so the list is decoded once and the type only picks
        // the call. The points stay in the local vector, which outlives the call made below.
        if (!SgPointList(in, &wSel, &pts))
            return FALSE;
        const LONG c = LONG(pts.size());
        if (wType == kPrnGfxBSpline)
            return dev.BSpline(wSel, pts.data(), int(c)) == kGiOk;
        if (wType == kPrnGfxCurve)
            return dev.Curve(wSel, pts.data(), c) == kGiOk;
        if (wType == kPrnGfxPoints)
            return dev.Points(wSel, pts.data(), c) == kGiOk;
        return dev.Polyline(wSel, pts.data(), int(c)) == kGiOk;
    }
    case kPrnGfxClipPush: return in.AtEnd() && dev.ClipPush() == kGiOk;
    case kPrnGfxClipPop: return in.AtEnd() && dev.ClipPop() == kGiOk;
    case kPrnGfxColorSet16Flag: {
        const BYTE b = in.U8();
        return in.AtEnd() && dev.ColorSet16Flag(b) == kGiOk;
    }
    case kPrnGfxColorSetDIX: {
        const BYTE cTables = in.U8();
        const BYTE bMode = in.U8();
        // The table count is a byte, so at most 255 x 256 = 65280 bytes are asked for. A count of
        // 0 is a valid record and passes null for the tables.
        const BYTE* pTables = in.Bytes(size_t(cTables) * kSgDixTable);
        return in.AtEnd() && dev.ColorSetDIX(cTables, bMode, cTables > 0 ? pTables : nullptr) == kGiOk;
    }
    case kPrnGfxColorSetGradient: {
        const BYTE bSet = in.U8();
        GIGRADIENT g;
        g.bKind = in.U8();
        // Kind 0 is the short form that removes the gradient: the set and the kind are the whole
        // payload, and further bytes make it invalid.
        if (g.bKind == 0)
            return in.AtEnd() && dev.ColorSetGradient(bSet, nullptr) == kGiOk;
        g.fAngle = in.F32();
        g.wCentreX = in.U16();
        g.wCentreY = in.U16();
        g.bFlags = in.U8();
        g.cStops = in.U16();
        // Zero stops must be refused before the vectors are sized, because the unsigned g.cStops -
        // 1 below would wrap to a huge length.
        if (!in.ok || g.cStops == 0)
            return FALSE;
        // Each stop has four colour words, and there is one position fewer than there are stops: 3
        // stops give 12 colour words and 2 positions, 28 bytes in all.
        std::vector<WORD> colours(size_t(g.cStops) * 4);
        for (WORD& w : colours)
            w = in.U16();
        std::vector<WORD> positions(size_t(g.cStops) - 1);
        for (WORD& w : positions)
            w = in.U16();
        // The bounds are present only when the flag says so. Reading them unconditionally would
        // take the step count and run past the end of a record without them.
        if ((g.bFlags & kGiGradientRect) != 0)
            g.rcBounds = SgRect(in);
        g.wSteps = in.U16();
        // The gradient only points into the two local vectors, which stay alive until the call
        // below has returned.
        g.pColours = colours.data();
        g.pPositions = positions.data();
        return in.AtEnd() && dev.ColorSetGradient(bSet, &g) == kGiOk;
    }
    case kPrnGfxColorSetPalette: {
        const BYTE bSet = in.U8();
        const WORD n = in.U16();
        const BYTE* p = in.Bytes(size_t(n) * kSgPaletteEntry);
        return in.AtEnd() && dev.ColorSetPalette(bSet, n, p) == kGiOk;
    }
    case kPrnGfxColorSetRgbt: {
        const BYTE bSet = in.U8();
        const BYTE bFore = in.U8();
        const WORD r = in.U16();
        const WORD g = in.U16();
        const WORD b = in.U16();
        const WORD t = in.U16();
        // The components are stored as words but passed on as bytes. Without the range test, a
        // value of 256 would be cut to 0 and give a wrong colour instead of a refusal.
        if (!in.AtEnd() || r > 255 || g > 255 || b > 255 || t > 255)
            return FALSE;
        return dev.ColorSetRgbt(BYTE(r), BYTE(g), BYTE(b), BYTE(t), bFore, bSet, 0) == kGiOk;
    }
    case kPrnGfxColorSetTran: {
        const BYTE bSet = in.U8();
        const BYTE bKind = in.U8();
        const WORD w = in.U16();
        return in.AtEnd() && dev.ColorSetTran(bSet, bKind, w) == kGiOk;
    }
    case kPrnGfxExtentSetDevice: {
        const BYTE bMode = in.U8();
        const RECT rc = SgRect(in);
        // Four zeros are the record's way of writing no rectangle, so they become a null pointer
        // and not an empty rectangle.
        const bool fNone = rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0;
        return in.AtEnd() && dev.ExtentSetDevice(bMode, fNone ? nullptr : &rc) == kGiOk;
    }
    case kPrnGfxFillMethodSet: {
        const BYTE bSet = in.U8();
        const BYTE bMethod = in.U8();
        return in.AtEnd() && dev.FillMethodSet(bSet, bMethod) == kGiOk;
    }
    case kPrnGfxLineTo:
    case kPrnGfxMoveTo:
    case kPrnGfxRefPointSet: {
        const LONG x = in.I32();
        const LONG y = in.I32();
        if (!in.AtEnd())
            return FALSE;
        if (wType == kPrnGfxLineTo)
            return dev.LineTo(x, y) == kGiOk;
        if (wType == kPrnGfxMoveTo)
            return dev.MoveTo(x, y) == kGiOk;
        return dev.RefPointSet(x, y) == kGiOk;
    }
    case kPrnGfxMixSet: {
        const BYTE bSet = in.U8();
        const BYTE bMix = in.U8();
        return in.AtEnd() && dev.MixSet(bSet, bMix) == kGiOk;
    }
    case kPrnGfxLineRect: {
        const RECT rc = SgRect(in);
        const BYTE bOrient = in.U8();
        return in.AtEnd() && dev.LineRect(rc.left, rc.top, rc.right, rc.bottom, bOrient) == kGiOk;
    }
    case kPrnGfxLineSetArrowScale: {
        const LONG l = in.I32();
        return in.AtEnd() && dev.LineSetArrowScale(double(l)) == kGiOk;
    }
    case kPrnGfxLineSetEnds: {
        const BYTE bSet = in.U8();
        const BYTE bStart = in.U8();
        const BYTE bEnd = in.U8();
        return in.AtEnd() && dev.LineSetEnds(bSet, bStart, bEnd) == kGiOk;
    }
    case kPrnGfxLineSetJoin: {
        const BYTE bSet = in.U8();
        const BYTE bJoin = in.U8();
        return in.AtEnd() && dev.LineSetJoin(bSet, bJoin) == kGiOk;
    }
    case kPrnGfxLineSetStyle: {
        const BYTE bSet = in.U8();
        const WORD n = in.U16();
        // A count of 0 ends the record at once: the units and phase bytes exist only when dashes
        // follow.
        if (n == 0)
            return in.AtEnd() && dev.LineSetStyle(nullptr, 0, bSet) == kGiOk;
        const BYTE bUnits = in.U8();
        const BYTE bPhase = in.U8();
        // Dash lengths take two bytes each in the record and are widened to the LONG array that
        // the call takes.
        std::vector<LONG> dashes(n);
        for (LONG& l : dashes)
            l = in.U16();
        return in.AtEnd() && dev.LineSetStyle(dashes.data(), int(n), bSet, bUnits, bPhase) == kGiOk;
    }
    case kPrnGfxPatternSet: {
        const BYTE bSet = in.U8();
        GIPATTERN pat;
        pat.cx = in.I32();
        // A width of 0 with nothing after it removes the pattern. If more bytes follow, control
        // goes on and the range test below refuses the width.
        if (pat.cx == 0 && in.AtEnd())
            return dev.PatternSet(bSet, nullptr) == kGiOk;
        pat.cy = in.I32();
        pat.bOriginX = in.U8();
        pat.bOriginY = in.U8();
        // Both sides are limited before the byte count is computed from them, so a negative or
        // oversized side cannot reach the multiplication.
        if (!in.ok || pat.cx < 1 || pat.cy < 1 || pat.cx > kGiPatternMaxSide || pat.cy > kGiPatternMaxSide)
            return FALSE;
        pat.pBits = in.Bytes(size_t(pat.cy) * giBitmapQueryByteWidth(pat.cx, 1));
        return in.AtEnd() && dev.PatternSet(bSet, &pat) == kGiOk;
    }
    case kPrnGfxPenSetAngle: {
        const BYTE bSet = in.U8();
        const float f = in.F32();
        return in.AtEnd() && dev.PenSetAngle(bSet, f) == kGiOk;
    }
    case kPrnGfxPenSetHotSpot: {
        const BYTE bSet = in.U8();
        const BYTE bSpot = in.U8();
        return in.AtEnd() && dev.PenSetHotSpot(bSet, bSpot) == kGiOk;
    }
    case kPrnGfxPenSetSize: {
        const BYTE bSet = in.U8();
        const WORD cx = in.U16();
        const WORD cy = in.U16();
        return in.AtEnd() && dev.PenSetSize(bSet, cx, cy) == kGiOk;
    }
    case kPrnGfxPenSetShape: {
        const BYTE bSet = in.U8();
        const BYTE bKind = in.U8();
        // Only a polygon pen carries points; for the other kinds the record ends after the set and
        // kind bytes.
        if (bKind != kGiPenPolygon)
            return in.AtEnd() && dev.PenSetShape(bSet, bKind, nullptr, 0) == kGiOk;
        const DWORD n = in.U32();
        // The count must match the bytes left before the vector is sized by it. With 24 bytes left
        // only a count of 3 is accepted, and unlike the point lists there is no tail to take off.
        if (!in.ok || n != in.Left() / kSgPointBytes || in.Left() % kSgPointBytes != 0)
            return FALSE;
        std::vector<POINT> pts(n);
        for (POINT& pt : pts) {
            pt.x = in.I32();
            pt.y = in.I32();
        }
        return in.AtEnd() && dev.PenSetShape(bSet, bKind, pts.data(), LONG(n)) == kGiOk;
    }
    case kPrnGfxRectSqr:
    case kPrnGfxRectRnd: {
        const WORD wSel = in.U16();
        const RECT rc = SgRect(in);
        // The square-cornered record ends with the rectangle, so its end test has to come before
        // the two radii are read.
        if (wType == kPrnGfxRectSqr)
            return in.AtEnd() && dev.RectSqr(wSel, rc.left, rc.top, rc.right, rc.bottom) == kGiOk;
        const LONG rx = in.I32();
        const LONG ry = in.I32();
        return in.AtEnd() && dev.RectRnd(wSel, rc.left, rc.top, rc.right, rc.bottom, rx, ry) == kGiOk;
    }
    case kPrnGfxTextPathEnd:
        // The path was built inside the interface and never recorded: nothing to fill here.
        return in.AtEnd();
    case kPrnGfxGroupBegin: {
        const WORD w = in.U16();
        return in.AtEnd() && dev.GroupBegin(w) == kGiOk;
    }
    case kPrnGfxGroupEnd: return in.AtEnd() && dev.GroupEnd() == kGiOk;
    case kPrnGfxTfmPop: return in.AtEnd() && dev.TfmPop() == kGiOk;
    case kPrnGfxTfmPush: return in.AtEnd() && dev.TfmPush() == kGiOk;
    case kPrnGfxTfmRotate:
    case kPrnGfxTfmScale: {
        const BYTE bOrder = in.U8();
        const BYTE bFlags = in.U8();
        const float a = in.F32();
        const float b = in.F32();
        if (!in.AtEnd())
            return FALSE;
        if (wType == kPrnGfxTfmRotate)
            return dev.TfmRotate(bOrder, bFlags, a, b) == kGiOk;
        return dev.TfmScale(bOrder, bFlags, a, b) == kGiOk;
    }
    case kPrnGfxTfmSkew: {
        const BYTE bOrder = in.U8();
        const BYTE bFlags = in.U8();
        GIFPOINT ptX;
        GIFPOINT ptY;
        ptX.x = in.F32();
        ptX.y = in.F32();
        ptY.x = in.F32();
        ptY.y = in.F32();
        return in.AtEnd() && dev.TfmSkew(bOrder, bFlags, ptX, ptY) == kGiOk;
    }
    case kPrnGfxTfmTranslate: {
        const BYTE bOrder = in.U8();
        const BYTE bFlags = in.U8();
        const double dx = in.F64();
        const double dy = in.F64();
        return in.AtEnd() && dev.TfmTranslate(bOrder, bFlags, dx, dy) == kGiOk;
    }
    case kPrnGfxTfmSet: {
        const BYTE bOrder = in.U8();
        const BYTE bFlags = in.U8();
        // The braces zero the members that the record does not supply.
        CTFMMATRIX m{};
        m.eM11 = in.F32();
        m.eM12 = in.F32();
        // The third column is not kept, but its bytes must be stepped over so that the later
        // fields line up. The payload comes to 2 + 12 + 12 + 4 + 4 + 16 = 50 bytes: order and
        // flags, two rows of three floats, a skipped float, the flags word, and the last row with
        // its 8 skipped bytes.
        in.Skip(4);
        m.eM21 = in.F32();
        m.eM22 = in.F32();
        in.Skip(8);   // 0 and 1.0: the third column
        m.dwFlags = in.U32();
        m.eDx = in.F32();
        m.eDy = in.F32();
        in.Skip(8);
        return in.AtEnd() && dev.TfmSet(bOrder, bFlags, &m) == kGiOk;
    }
    case kPrnGfxViewPortSet: {
        const BYTE bSel = in.U8();
        const BYTE bMode = in.U8();
        const RECT rc = SgRect(in);
        return in.AtEnd() && dev.ViewPortSet(bSel, bMode, &rc) == kGiOk;
    }
    case kPrnGfxTextureMasked: {
        const BYTE bSet = in.U8();
        const BYTE bMode = in.U8();
        const BYTE bTile = in.U8();
        const BYTE bFlags = in.U8();
        GIBITMAP bmp;
        bmp.cx = in.I32();
        bmp.cy = in.I32();
        bmp.bBitsPerPixel = in.U8();
        const BYTE bCompression = in.U8();
        // The mask length comes before the pixel length here, the reverse of the bitmap records,
        // although the mask bytes themselves still follow the pixels.
        const DWORD cbMask = in.U32();
        const DWORD cbPixels = in.U32();
        if (!in.ok || bCompression != kGiCompressNone)
            return FALSE;
        if (SgTextureEmpty(bmp, cbPixels, cbMask))
            return in.AtEnd() && dev.TextureSetMasked(bSet, bMode, bTile, bFlags, nullptr) == kGiOk;
        // The mask is mandatory in this record: passing true makes SgBitmapBytes refuse a mask
        // length that does not match the size.
        if (!SgBitmapBytes(in, &bmp, cbPixels, cbMask, true) || !in.AtEnd())
            return FALSE;
        if (dev.TextureSetMasked(bSet, bMode, bTile, bFlags, &bmp) != kGiOk)
            return FALSE;
        // Leaves the switch for the shared tail below, which only a texture with pixels that the
        // device has accepted may reach. The empty form returns earlier, so the set's other fills
        // stay as they are.
        break;
    }
    case kPrnGfxHatch: {
        const BYTE bSet = in.U8();
        const BYTE bKind = in.U8();
        const WORD wSpacing = in.U16();
        const WORD wAngle = in.U16();
        const WORD wWidth = in.U16();
        return in.AtEnd() && dev.HatchSet(bSet, bKind, wSpacing, wAngle, wWidth, nullptr) == kGiOk;
    }
    case kPrnGfxTexture: {
        const BYTE bSet = in.U8();
        const BYTE bMode = in.U8();
        GIBITMAP bmp;
        bmp.cx = in.I32();
        bmp.cy = in.I32();
        const DWORD cbRow = in.U32();
        bmp.bBitsPerPixel = in.U8();
        const BYTE bCompression = in.U8();
        const DWORD dwTile = in.U32();
        const DWORD cbPixels = in.U32();
        if (!in.ok || bCompression != kGiCompressNone)
            return FALSE;
        if (SgTextureEmpty(bmp, cbPixels, 0))
            return in.AtEnd() && dev.TextureSet(bSet, bMode, nullptr, dwTile) == kGiOk;
        // The recorded row length must equal the width computed from the size and depth, because
        // the bitmap passed on has no field set for a different row length.
        if (cbRow != giBitmapQueryByteWidth(bmp.cx, bmp.bBitsPerPixel) || !SgBitmapBytes(in, &bmp, cbPixels, 0, false) ||
            !in.AtEnd())
            return FALSE;
        if (dev.TextureSet(bSet, bMode, &bmp, dwTile) != kGiOk)
            return FALSE;
        break;
    }
    case kPrnGfxTfmSetPage: {
        const RECT rc = SgRect(in);
        const BYTE bOrient = in.U8();
        return in.AtEnd() && dev.TfmSetPage(rc.left, rc.top, rc.right, rc.bottom, bOrient) == kGiOk;
    }
    default:
        // Returns directly, since falling out of the switch would run the texture tail on a
        // payload of another type.
        return FALSE;
    }
    // A texture with pixels replaces the set's other fills, as the recording device does.
    const BYTE bSet = in.p[0];
    (void)dev.ColorSetGradient(bSet, nullptr);
    (void)dev.PatternSet(bSet, nullptr);
    (void)dev.ColorSetTran(bSet, 0, 0);
    // The results of the three clearing calls are ignored: the texture is already in place, so the
    // record counts as played.
    return TRUE;
}

}  // namespace

bool SpoolIsGraphicsRecord(WORD wType)
{
    // One contiguous range of types plus the page transform, which is tested by itself. A type
    // inside the range that has no case in SgPlay passes here and is still refused by the default
    // branch.
    return (wType >= kPrnGfxArc && wType <= kPrnGfxTexture) || wType == kPrnGfxTfmSetPage;
}

// The one device is made here and reused for each record, which is what lets a push in one record
// be undone by a pop in a later one.
CSpoolGfx::CSpoolGfx() : m_pDev(std::make_unique<CGIWINDISPLAY>()) {}
// Defined here, where the device's type is complete, as unique_ptr needs in order to delete it.
CSpoolGfx::~CSpoolGfx() = default;

void CSpoolGfx::BindDC(HDC hdc) { m_pDev->BindDC(hdc); }

// Attributes set by earlier records otherwise stay in the device, so this is the way to start
// afresh without building a new one. The device's answer is dropped and a failure is not reported.
void CSpoolGfx::ResetAttributes() { (void)m_pDev->AttrsReset(); }

BOOL CSpoolGfx::Play(WORD wType, SPOOLIN in)
{
    // The type is tested before any byte is read. The reader is taken by value, so decoding
    // advances Play's own copy and the caller's position does not depend on how far a refused
    // record got.
    if (!SpoolIsGraphicsRecord(wType))
        return FALSE;
    return SgPlay(*m_pDev, wType, in);
}
