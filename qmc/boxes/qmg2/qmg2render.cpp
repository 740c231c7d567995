// qmg2render.cpp: the QMG2 renderer: set-up and placement, the prologue, the dispatch of records
// with their sub-records, the shape and attribute handlers, the attribute frames and the colour
// transfer tables.
#include "boxes/qmg2/qmg2render.h"

#include "boxes/qmg2/qmg2draw.h"
#include "platform/maker/vgx/gibitmap.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

inline constexpr DWORD kFlagNoArcBit = 0x10000000;   // graphics flag for arcs and rectangles
inline constexpr DWORD kFlagCapsuleView = 0x800000;

// The list must not be empty; BoxQmg2Begin puts one frame in it and PopFrame leaves that one. The
// reference is lost when a frame is pushed, so it should not be held across PushFrame.
QMG2ATTRFRAME& Frame(QMG2RENDER* s)
{
    return s->frames.back();
}

// Clearing f16 tells R8 and its companions to hand the values back unchanged instead of rounding
// them down from 16 bits.
QMG2COLOR Color8(QMG2CURSOR* c)
{
    QMG2COLOR k;
    k.f16 = false;
    k.r = c->U8();
    k.g = c->U8();
    k.b = c->U8();
    k.t = c->U8();
    return k;
}
QMG2COLOR Color16(QMG2CURSOR* c)
{
    QMG2COLOR k;
    k.r = c->U16();
    k.g = c->U16();
    k.b = c->U16();
    k.t = c->U16();
    return k;
}

// The fourth byte, the transparency, is not looked at; callers test it separately.
bool IsWhite(const BYTE* rgbt)
{
    return rgbt[0] == 255 && rgbt[1] == 255 && rgbt[2] == 255;
}

// Flags the graphics interface's flag word carries while a record is drawn.
void FlagsOn(CGIBASE* gi, DWORD dw)
{
    gi->FlagsSet(gi->FlagsQuery() | dw);
}
// Clears the bits whatever their state was before FlagsOn, so pairs for the same bit must not be
// nested.
void FlagsOff(CGIBASE* gi, DWORD dw)
{
    gi->FlagsSet(gi->FlagsQuery() & ~dw);
}

// Reads a body whose record must hold at least cbMin bytes; false (record skipped) otherwise.
bool ReadAtLeast(QMG2RENDER* s, const QMG2HEADER& h, DWORD cbMin, std::vector<BYTE>* pBody)
{
    if (h.cbBody < cbMin) {
        // The short body is passed over so that the stream stands at the sub-records, where it
        // would also be after a successful read.
        BoxQmg2SkipBody(&s->stream, h);
        return false;
    }
    return BoxQmg2ReadBody(&s->stream, h, pBody) == 0;
}

}  // namespace

BYTE BoxQmg2Channel8(WORD w)
{
    const BYTE hi = BYTE(w >> 8);
    // Bit 7 rounds to the nearest byte: 0x127F gives 0x12 and 0x1280 gives 0x13. A high byte of
    // 255 is left alone, as adding one would wrap it to 0.
    return (w & 0x80) != 0 && hi != 255 ? BYTE(hi + 1) : hi;
}

BYTE QMG2COLOR::R8() const
{
    return f16 ? BoxQmg2Channel8(r) : BYTE(r);
}
BYTE QMG2COLOR::G8() const
{
    return f16 ? BoxQmg2Channel8(g) : BYTE(g);
}
BYTE QMG2COLOR::B8() const
{
    return f16 ? BoxQmg2Channel8(b) : BYTE(b);
}
BYTE QMG2COLOR::T8() const
{
    return f16 ? BoxQmg2Channel8(t) : BYTE(t);
}

// The body is width, height, depth code, compression and then the pixels. The size fields are
// filled in after the pixels have decoded, so a false result leaves a bitmap with no bits, which
// SetTexture relies on.
bool BoxQmg2DecodeBitmapData(const std::vector<BYTE>& body, QMG2BITMAP* pBitmap)
{
    *pBitmap = QMG2BITMAP{};
    QMG2CURSOR c(body);
    const LONG cx = c.U16(), cy = c.U16();
    const BYTE bDepth = c.U8(), bCompression = c.U8();
    const BYTE bpp = giBitmapDepthBits(bDepth);
    if (!c.Ok() || cx < 1 || cy < 1 || bpp == 0 || bCompression > 1)
        return false;
    const DWORD cbRow = giBitmapQueryByteWidth(cx, bpp);
    // The division bounds the whole bitmap by kQmg2MaxBitmapBytes before anything is allocated,
    // and so keeps the product below from overflowing.
    if (cbRow == 0 || DWORD(cy) > kQmg2MaxBitmapBytes / cbRow)
        return false;
    const size_t cbSize = size_t(cbRow) * size_t(cy);
    if (bCompression == 0) {
        // Raw pixels must be present in full, while run-length data may end early and leave zero
        // rows. Bytes beyond cbSize are ignored.
        if (c.Left() < cbSize)
            return false;
        pBitmap->bits.assign(c.Here(), c.Here() + cbSize);
    } else if (!BoxQmg2DecodeRle(c.Here(), c.Left(), cbRow, size_t(cy), &pBitmap->bits)) {
        pBitmap->bits.clear();
        return false;
    }
    pBitmap->cx = cx;
    pBitmap->cy = cy;
    pBitmap->bDepth = bDepth;
    pBitmap->bBitsPerPixel = bpp;
    return true;
}

// ---- Colour transfer tables ------------------------------------------------------------------

void BoxQmg2BrightnessTable(LONG lValue, BYTE* pTable)
{
    // The value is 16.16, from -1 to 1. k is the number of output levels the 256 inputs are spread
    // over, each held for q entries. For 0, k = 256 and the table is the identity; for 0x8000, k =
    // 128, q = 2 and the table runs 128, 128, 129, 129 up to 255; for -0x8000 it runs from 0 to
    // 127.
    const LONG v = std::clamp<LONG>(lValue, -0x10000, 0x10000);
    const LONG k = (0x10000 - std::labs(v)) >> 8;
    // No levels are left at either extreme, so the division is avoided and the table becomes all
    // 255 or all 0.
    const LONG q = k == 0 ? 256 : 256 / k;
    const LONG r = k == 0 ? 1 : 256 % k;
    LONG s = v < 0 ? 0 : (k == 0 ? 255 : 256 - k);
    LONG acc = 0, cnt = 0;
    for (int i = 0; i < 256; ++i) {
        pTable[i] = BYTE(std::min<LONG>(s, 255));
        // Spreads the remainder evenly. With k = 100, q = 2 and r = 56, the accumulator overflows
        // 56 times over 256 entries, and each time one level is held an entry longer: 100 * 2 + 56
        // = 256.
        acc += r;
        if (acc >= 256) {
            acc -= 256;
            --cnt;
        }
        if (++cnt >= q) {
            s = std::min<LONG>(s + 1, 255);
            cnt = 0;
        }
    }
}

// Works outwards from the middle, filling entries 128 + j and 127 - j together. A value of 0 gives
// k = 128 and the identity.
void BoxQmg2ContrastTable(LONG lValue, BYTE* pTable)
{
    const LONG v = std::clamp<LONG>(lValue, -0x10000, 0x10000);
    LONG k = (0x10000 - std::labs(v)) >> 9;
    LONG q, r;
    // Full strength leaves one level on each side: at 0x10000 the lower half is all 0 and the
    // upper half all 255; at -0x10000 they are 127 and 128.
    if (k == 0) {
        q = 128;
        r = 0;
        k = 1;
    } else {
        q = 128 / k;
        r = 128 % k;
    }
    // A positive value opens a gap in the middle and a negative one pulls the ends in. At 0x8000
    // the halves start at 192 and 63 and reach 255 and 0; at -0x8000 they start at 128 and 127 and
    // reach 191 and 64.
    LONG upper = v < 0 ? 128 : 256 - k;
    LONG lower = v < 0 ? 127 : k - 1;
    LONG acc = 0, cnt = 0;
    for (int j = 0; j < 128; ++j) {
        pTable[128 + j] = BYTE(std::clamp<LONG>(upper, 0, 255));
        pTable[127 - j] = BYTE(std::clamp<LONG>(lower, 0, 255));
        acc += r;
        if (acc >= 128) {
            acc -= 128;
            --cnt;
        }
        if (++cnt >= q) {
            upper = std::min<LONG>(upper + 1, 255);
            lower = std::max<LONG>(lower - 1, 0);
            cnt = 0;
        }
    }
}

// ---- Colours and attributes ------------------------------------------------------------------

int BoxQmg2SetColor(QMG2RENDER* s, const QMG2COLOR& k, int fForeground, int nSlot)
{
    BYTE r = k.R8(), g = k.G8(), b = k.B8();
    if ((s->wFlags & kQmg2Mono) != 0) {
        // The 16-bit weights add up to 65537, so white gives exactly 0xFFFFFFFF and the sum still
        // fits a DWORD; the 8-bit weights add up to 257. Pure 8-bit red gives 255 * 77 >> 8 = 76.
        const DWORD lum = k.f16 ? ((DWORD(k.r) * 19661 + DWORD(k.g) * 38667 + DWORD(k.b) * 7209) >> 16) >> 8
                                : (DWORD(k.r) * 77 + DWORD(k.g) * 152 + DWORD(k.b) * 28) >> 8;
        // A luminance at or below the threshold turns black, anything brighter white. The
        // transparency is passed on unchanged.
        r = g = b = s->bThreshold >= lum ? 0 : 255;
    }
    return s->pGi->ColorSetRgbt(r, g, b, k.T8(), fForeground, nSlot, 0);
}

void BoxQmg2SetPaletteFromBody(QMG2RENDER* s, BYTE bType, const std::vector<BYTE>& body)
{
    QMG2CURSOR c(body);
    const WORD wFirst = c.U16(), n = c.U16();
    const size_t cbEntry = bType == kQmg2Palette16 ? 8 : 4;
    // A palette shorter than its count sets nothing, rather than a part of it.
    if (!c.Ok() || n == 0 || c.Left() < cbEntry * n)
        return;
    std::vector<BYTE> rgbt(size_t(n) * 4);
    for (size_t i = 0; i < n; ++i) {
        const QMG2COLOR k = bType == kQmg2Palette16 ? Color16(&c) : Color8(&c);
        rgbt[4 * i] = k.R8();
        rgbt[4 * i + 1] = k.G8();
        rgbt[4 * i + 2] = k.B8();
        rgbt[4 * i + 3] = k.T8();
    }
    s->pGi->ColorSet16Flag(0);
    // Entries past the end of the interface's palette are cut off: were it 256 long, a start of
    // 250 with 10 colours would set 6. A start beyond the table leaves a count of 0.
    s->pGi->ColorSetPaletteRgbt(wFirst, rgbt.data(), WORD(std::min<size_t>(n, size_t(kGiPaletteEntries - std::min<WORD>(wFirst, kGiPaletteEntries)))));
}

namespace {

// The attributes of a fresh scope (and of the placement step).
void ResetAttrs(QMG2RENDER* s)
{
    // Needs nBrushMode and nPenMode to be set already, since the colours below depend on them. It
    // also drops the colour transfer tables, so BoxQmg2SetPlacement installs its own after this
    // call.
    QMG2ATTRFRAME& f = Frame(s);
    f.penStyles.clear();
    f.patterns.clear();
    f.textures.clear();
    f.gradient = QMG2GRADIENT{};
    CGIBASE* gi = s->pGi;
    gi->ColorSet16Flag(0);
    gi->ColorSetDIX(0, 0, nullptr);
    for (BYTE slot : {BYTE(kGiSlotShapeOutline), BYTE(kGiSlotTextOutline)}) {
        gi->LineSetEnds(slot, 0, 0);
        gi->LineSetJoin(slot, 1);
        gi->LineSetStyle(nullptr, 0, slot);
        gi->PenSetSize(slot, 0, 0);
    }
    for (BYTE slot = 0; slot < kGiSlots; ++slot)
        gi->PatternSet(slot, nullptr);
    gi->ColorSetGradient(kGiSlotShapeFill, nullptr);
    gi->ColorSetGradient(kGiSlotTextFill, nullptr);
    gi->ColorSetPaletteRgbt(0, nullptr, 0);
    const QMG2COLOR black{};
    // Mode 2 replaces the file's colours with the override. BoxQmg2ApplyAttribute ignores colour
    // records in that mode, so what is set here stays for the scope.
    for (int slot : {int(kGiSlotShapeFill), int(kGiSlotTextFill)})
        BoxQmg2SetColor(s, s->nBrushMode == 2 ? s->brushOverride : black, 1, slot);
    for (int slot : {int(kGiSlotShapeOutline), int(kGiSlotTextOutline)})
        BoxQmg2SetColor(s, s->nPenMode == 2 ? s->penOverride : black, 1, slot);
    const WORD t = s->nBrushMode == 1 || s->nPenMode == 1 ? 0xFFFF : 0;
    gi->ColorSetTran(kGiSlotTextFill, 1, t);
    gi->ColorSetTran(kGiSlotTextOutline, 0, t);
}

// A fresh scope: attributes pushed and reset (a record's scope) or inherited (the prologue's).
void PushFrame(QMG2RENDER* s, bool fInherit)
{
    // The interface's attribute stack and the frame list move together: one entry on each here,
    // one off each in PopFrame.
    s->pGi->AttrsPush();
    // The frame is copied by value before push_back, which may move the list and invalidate what
    // Frame returned.
    QMG2ATTRFRAME f = fInherit ? Frame(s) : QMG2ATTRFRAME{};
    s->frames.push_back(std::move(f));
    if (!fInherit)
        ResetAttrs(s);
}

void PopFrame(QMG2RENDER* s)
{
    // The first frame belongs to the whole picture and has no AttrsPush of its own, so it is not
    // popped.
    if (s->frames.size() <= 1)
        return;
    s->frames.pop_back();
    s->pGi->AttrsPop();
}

// New definitions go to the front. A redefinition replaces the front entry when the identifiers
// match; otherwise an older entry of the same identifier stays further back, hidden because
// FindDefinition searches from the front.
template <class T>
void AddDefinition(std::vector<T>* pList, T def)
{
    if (!pList->empty() && pList->front().wId == def.wId)
        pList->front() = std::move(def);
    else
        pList->insert(pList->begin(), std::move(def));
}

// The newest definition of an identifier in the current frame.
template <class T>
const T* FindDefinition(const std::vector<T>& list, WORD wId)
{
    // The pointer refers into the list and holds until a definition is added or the frame goes.
    for (const T& d : list)
        if (d.wId == wId)
            return &d;
    return nullptr;
}

// Shape flags of a drawable record after the colour modes.
UINT ShapeFlags(QMG2RENDER* s, WORD wObjFlags)
{
    // The object's own bits are masked with the interface's shape flags, so the two sets must keep
    // the same bit positions.
    UINT u = wObjFlags & (kGiShapeFill | kGiShapeClosed | kGiShapeOutline);
    if (s->nBrushMode == 1)
        u &= ~UINT(kGiShapeFill);
    // Mode 4 draws everything as an outline. DrawCompound switches to it for the members of a
    // compound.
    if (s->nBrushMode == 4)
        u = (u & ~UINT(kGiShapeFill)) | kGiShapeOutline;
    // Mode 3 turns a filled shape into an outline, except when its fill or pen is white or has
    // some transparency; such a shape keeps its fill.
    if (s->nBrushMode == 3 && (u & kGiShapeFill) != 0) {
        BYTE fill[4], pen[4];
        s->pGi->ColorQueryRgbt8(kGiSlotShapeFill, fill);
        s->pGi->ColorQueryRgbt8(kGiSlotShapeOutline, pen);
        if (!IsWhite(fill) && !IsWhite(pen) && fill[3] == 0 && pen[3] == 0)
            u = (u & ~UINT(kGiShapeFill)) | kGiShapeOutline;
    }
    // Comes last, so pen mode 1 also removes the outline that modes 3 and 4 have just added.
    if (s->nPenMode == 1)
        u &= ~UINT(kGiShapeOutline);
    // A side effect for callers to know: the fill rule for the coming drawing call is set here,
    // from the record's winding bit.
    if ((u & kGiShapeFill) != 0)
        s->pGi->FillMethodSet(BYTE(kGiSlotShapeFill), BYTE((wObjFlags & kQmg2ObjWinding) != 0 ? 1 : 0));
    return u;
}

}  // namespace

bool BoxQmg2ReadDrawable(QMG2RENDER* s, const QMG2HEADER& h, QMG2DRAWABLE* d)
{
    if (BoxQmg2ReadBody(&s->stream, h, &d->body) != 0)
        return false;
    // The cursor points into d->body, so the body must not be changed while the cursor is in use;
    // this is also why the struct cannot be copied.
    d->cur.emplace(d->body, s->stream.bPrecision);
    return BoxQmg2ReadObject(&*d->cur, &d->object);
}

int BoxQmg2ObjectTransformBegin(QMG2RENDER* s, const QMG2OBJECT& o)
{
    if (!o.HasTransform())
        return 0;
    // While a path is collected the matrix is kept in pPathMatrix instead of being applied. The
    // answer 0 then makes BoxQmg2ObjectTransformEnd pop nothing.
    if ((s->wFlags & kQmg2PathCollect) != 0) {
        s->pPathMatrix = std::make_unique<CTFMMATRIX>(o.matrix);
        return 0;
    }
    s->pGi->TfmPush();
    s->pGi->TfmSet(1, 0, &o.matrix);
    return 1;
}

void BoxQmg2ObjectTransformEnd(QMG2RENDER* s, int nPushed)
{
    if (nPushed != 0)
        s->pGi->TfmPop();
}

namespace {

// ---- Handlers --------------------------------------------------------------------------------

int DrawShape(QMG2RENDER* s, const QMG2HEADER& h)
{
    // All fields are read before any graphics state is touched, so a truncated record can return
    // early with nothing to undo. The flag bit and the transform are put back after the drawing
    // call, whatever it answered.
    QMG2DRAWABLE d;
    if (!BoxQmg2ReadDrawable(s, h, &d))
        return 0;
    QMG2CURSOR* c = &*d.cur;
    std::vector<POINT> pts;
    LONG a[8] = {};
    switch (h.bType) {
    case kQmg2Polyline:
    case kQmg2Polyspline: {
        const WORD n = c->U16();
        if (!c->Points(n, &pts) || n == 0)
            return 0;
        break;
    }
    case kQmg2Polycurve: {
        const WORD n = c->U16();
        // The count is of segments with three points each: n = 4 reads 12 points.
        if (!c->Points(size_t(n) * 3, &pts) || n == 0)
            return 0;
        break;
    }
    case kQmg2Rectangle:
        for (int i = 0; i < 6; ++i)
            a[i] = c->Coord();
        break;
    default:   // arc
        // Centre, two radii, and then the start and end directions as offsets from the centre. The
        // word after them must be present, but its value is not used.
        for (int i = 0; i < 8; ++i)
            a[i] = c->Coord();
        c->U16();
        break;
    }
    if (!c->Ok())
        return 0;
    CGIBASE* gi = s->pGi;
    UINT u = ShapeFlags(s, d.object.wFlags);
    const int nPushed = BoxQmg2ObjectTransformBegin(s, d.object);
    const bool fArcBit = (h.bType == kQmg2Rectangle || h.bType == kQmg2Arc) && (d.object.wFlags & kQmg2ObjNoArcFlag) == 0;
    if (fArcBit)
        FlagsOn(gi, kFlagNoArcBit);
    int r = 0;
    switch (h.bType) {
    case kQmg2Polyline:
        // A single point is a line to itself, never closed or filled.
        if (pts.size() == 1) {
            pts.push_back(pts[0]);
            u &= ~UINT(kGiShapeFill | kGiShapeClosed);
        }
        r = gi->Polyline(u | 1, pts.data(), int(pts.size()));
        break;
    case kQmg2Polyspline:
        r = gi->BSpline(u, pts.data(), int(pts.size()));
        break;
    case kQmg2Polycurve:
        r = gi->Curve(WORD(u | 1), pts.data(), LONG(pts.size()));
        break;
    case kQmg2Rectangle:
        r = gi->RectRnd(WORD(u), a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
    default: {
        // Radii may be stored negative; their size is what counts.
        const LONG cx = a[0], cy = a[1], rx = std::labs(a[2]), ry = std::labs(a[3]);
        // Equal start and end directions mean a full turn. The sweep computed below would also
        // give 360 for them, but starting from the stored direction.
        if (a[4] == a[6] && a[5] == a[7]) {
            // The whole ellipse: from 180 degrees through a full turn.
            r = gi->Arc(WORD(u), cx, cy, DWORD(rx), DWORD(ry), 180.0f, 360.0f, 0.0f, 0);
        } else {
            const double dStart = giPointsToAngle(cx, cy, cx + a[4], cy + a[5], rx, ry);
            const double dEnd = giPointsToAngle(cx, cy, cx + a[6], cy + a[7], rx, ry);
            double dSweep = dEnd - dStart;
            // Keeps the sweep above 0: a start of 350 and an end of 10 give -340, which becomes 20
            // degrees.
            if (dSweep <= 0)
                dSweep += 360.0;
            const WORD wClose = (d.object.wFlags & kQmg2ObjClosed) != 0 ? 1 : 0;
            r = gi->Arc(WORD(u), cx, cy, DWORD(rx), DWORD(ry), float(dStart), float(dSweep), 0.0f, wClose);
        }
        break;
    }
    }
    if (fArcBit)
        FlagsOff(gi, kFlagNoArcBit);
    BoxQmg2ObjectTransformEnd(s, nPushed);
    return r;
}

// Draws the sub-records that follow with the dispatch; types outside pfnKeep are skipped.
int DrawSubRecords(QMG2RENDER* s, DWORD cSub, bool (*pfnKeep)(BYTE bType))
{
    for (DWORD i = 0; i < cSub; ++i) {
        // After a stop the rest is passed over instead of abandoned, so the stream is still placed
        // behind the parent record.
        if ((s->wFlags & kQmg2Stop) != 0)
            return BoxQmg2SkipSubRecords(&s->stream, cSub - i);
        QMG2HEADER sub;
        // The reader has set the stop flag by now. Without a valid header the start of the next
        // record is unknown, so nothing more can be skipped either.
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            return 1;
        }
        if (pfnKeep != nullptr && !pfnKeep(sub.bType)) {
            if (BoxQmg2SkipRecord(&s->stream, sub) != 0) {
                s->wFlags |= kQmg2Stop;
                return 1;
            }
            continue;
        }
        // The result is dropped on purpose of the loop: a sub-record that fails to draw does not
        // keep its siblings from being drawn.
        BoxQmg2DrawRecord(s, sub);
    }
    return 0;
}

// Shapes, nested compounds, groups and capsules are drawn inside a compound; bitmaps, text and
// attribute records are skipped.
bool CompoundMember(BYTE t)
{
    return (t >= kQmg2Polyline && t <= kQmg2Compound) || t == kQmg2Group || t == kQmg2Capsule;
}
// A hidden layer makes DrawLayer read on past its own record, which would upset the count of
// sub-records a group is working through.
bool NotLayer(BYTE t)
{
    return t != kQmg2Layer;
}

int DrawCompound(QMG2RENDER* s, const QMG2HEADER& h)
{
    QMG2DRAWABLE d;
    if (!BoxQmg2ReadDrawable(s, h, &d))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    // Saved for the end, since the members are drawn under mode 4. A compound inside another finds
    // mode 4 here, gives up its own fill and adds its outlines to the outer one.
    const int nSavedMode = s->nBrushMode;
    WORD wFlags = d.object.wFlags;
    if (nSavedMode == 4)
        wFlags &= ~WORD(kQmg2ObjFilled);
    // Must run before nBrushMode changes below, because ShapeFlags reads the mode and would
    // otherwise strip the compound's own fill.
    UINT u = ShapeFlags(s, wFlags);
    s->nBrushMode = 4;
    const int nPushed = BoxQmg2ObjectTransformBegin(s, d.object);
    int r = 0;
    const bool fFilled = (u & kGiShapeFill) != 0;
    // For a filled compound the members are drawn between RgnOpen and RgnDraw, and the region is
    // then painted once with the compound's flags. If the region cannot be opened, the members are
    // skipped.
    if (fFilled && s->pGi->RgnOpen() != 0) {
        r = BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    } else {
        r = DrawSubRecords(s, h.cSub, CompoundMember);
        if (fFilled)
            s->pGi->RgnDraw(u);
    }
    BoxQmg2ObjectTransformEnd(s, nPushed);
    s->nBrushMode = nSavedMode;
    return r;
}

int DrawGroup(QMG2RENDER* s, const QMG2HEADER& h)
{
    QMG2DRAWABLE d;
    if (!BoxQmg2ReadDrawable(s, h, &d))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    // With the scope bit, attributes and definitions set inside the group end with it. Without the
    // bit they stay in force for the records that follow.
    const bool fScope = (d.object.wFlags & kQmg2ObjScope) != 0;
    if (fScope)
        PushFrame(s, false);
    const int nPushed = BoxQmg2ObjectTransformBegin(s, d.object);
    int r = 0;
    if (h.bType == kQmg2Group) {
        r = DrawSubRecords(s, h.cSub, NotLayer);
    } else {
        // A chart: only its first group is its picture.
        bool fDrawn = false;
        for (DWORD i = 0; i < h.cSub && r == 0; ++i) {
            QMG2HEADER sub;
            if (!BoxQmg2ReadSubHeader(s, &sub)) {
                r = 1;
                break;
            }
            // Every other sub-record of a chart is skipped whole, as are later groups and
            // everything after a stop, so the stream ends behind the chart.
            if (!fDrawn && sub.bType == kQmg2Group && (s->wFlags & kQmg2Stop) == 0) {
                fDrawn = true;
                BoxQmg2DrawRecord(s, sub);
            } else if (BoxQmg2SkipRecord(&s->stream, sub) != 0) {
                s->wFlags |= kQmg2Stop;
                r = 1;
            }
        }
    }
    // Undone in the reverse order of the set-up: the transform first, then the scope.
    BoxQmg2ObjectTransformEnd(s, nPushed);
    if (fScope)
        PopFrame(s);
    return r;
}

int DrawCapsule(QMG2RENDER* s, const QMG2HEADER& h)
{
    QMG2DRAWABLE d;
    if (!BoxQmg2ReadDrawable(s, h, &d))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    QMG2CURSOR* c = &*d.cur;
    const RECT rc = c->Rect();
    const WORD n = c->U16();
    // Each descriptor takes 8 bytes. They are used in place, so the body inside d has to outlive
    // the loop below.
    if (!c->Ok() || c->Left() < size_t(n) * 8)
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    const BYTE* pDesc = c->Here();
    const bool fScope = (d.object.wFlags & kQmg2ObjScope) != 0;
    if (fScope)
        PushFrame(s, false);
    CGIBASE* gi = s->pGi;
    gi->TfmPush();
    if (d.object.HasTransform())
        gi->TfmSet(1, 0, &d.object.matrix);
    // The file may give the corners in either order, so they are sorted before they become the
    // view port.
    const RECT rcView{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                      std::max(rc.top, rc.bottom)};
    // The flag is raised for the view port call alone.
    FlagsOn(gi, kFlagCapsuleView);
    gi->ViewPortSet(0, 1, &rcView);
    FlagsOff(gi, kFlagCapsuleView);
    const QMG2CALLBACKS* cb = s->pCallbacks != nullptr ? s->pCallbacks : &kQmg2DefaultCallbacks;
    // The callback answers the index of the image to draw. Without a callback, or with a negative
    // answer, every image is skipped.
    const int nChosen = cb->pfnChoose != nullptr ? cb->pfnChoose(s, pDesc, n) : -1;
    int nImage = 0;
    int r = 0;
    for (DWORD i = 0; i < h.cSub; ++i) {
        QMG2HEADER sub;
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            r = 1;
            break;
        }
        const bool fImage = sub.bType == kQmg2ObjectImage;
        // nImage counts the object image records alone, so it lines up with the descriptor list
        // even when other records stand between the images.
        if (fImage && nImage == nChosen && nChosen >= 0 && nChosen < n && sub.cbBody > 15 && cb->pfnDraw != nullptr &&
            (s->wFlags & kQmg2Stop) == 0) {
            // The callback is called directly and not through BoxQmg2DrawRecord, so the nesting is
            // counted here; capsules inside capsules thus still meet kQmg2MaxDepth.
            ++s->stream.nDepth;
            cb->pfnDraw(s, sub, pDesc + 8 * size_t(nChosen));
            --s->stream.nDepth;
            // Relies on pfnDraw leaving the stream at the end of the image's body, as
            // BoxQmg2DrawObjectImage does. A replacement callback must do the same.
            if (BoxQmg2SkipSubRecords(&s->stream, sub.cSub) != 0) {
                s->wFlags |= kQmg2Stop;
                r = 1;
                break;
            }
        } else if (BoxQmg2SkipRecord(&s->stream, sub) != 0) {
            s->wFlags |= kQmg2Stop;
            r = 1;
            break;
        }
        nImage += fImage ? 1 : 0;
    }
    gi->TfmPop();
    if (fScope)
        PopFrame(s);
    return r;
}

int DrawLayer(QMG2RENDER* s, const QMG2HEADER& h)
{
    std::vector<BYTE> body;
    if (!ReadAtLeast(s, h, 3, &body))
        return 0;
    // Bit 0x02 of the third byte marks a hidden layer. A layer without it has nothing to do here.
    if ((body[2] & 0x02) == 0)
        return 0;
    // Hidden: whole records are passed over up to a layer that is not hidden; the end record is
    // left for the caller.
    if (BoxQmg2SkipSubRecords(&s->stream, h.cSub) != 0)
        return 1;
    for (;;) {
        // Remembered so that the end record can be put back; the loop in BoxQmg2DrawAll has to
        // read it itself to finish.
        const LONG lAt = wtell(s->stream.pFile);
        QMG2HEADER next;
        const int r = BoxQmg2ReadRecordHeader(&s->stream, &next);
        if (r == kQmg2HdrEnd) {
            wseek(s->stream.pFile, lAt, 0);
            return 0;
        }
        if (r != kQmg2HdrRecord) {
            s->wFlags |= kQmg2Stop;
            return 1;
        }
        if (next.bType == kQmg2Layer && next.cbBody >= 3) {
            std::vector<BYTE> lb;
            if (BoxQmg2ReadBody(&s->stream, next, &lb) != 0 || BoxQmg2SkipSubRecords(&s->stream, next.cSub) != 0)
                return 1;
            // A visible layer ends the hidden stretch, and drawing goes on with the record after
            // it. Another hidden one continues it.
            if ((lb[2] & 0x02) == 0)
                return 0;
            continue;
        }
        if (BoxQmg2SkipRecord(&s->stream, next) != 0)
            return 1;
    }
}

int DrawPenStyleDef(QMG2RENDER* s, const QMG2HEADER& h)
{
    std::vector<BYTE> body;
    if (!ReadAtLeast(s, h, 4, &body))
        return 0;
    QMG2CURSOR c(body);
    QMG2PENSTYLE def;
    def.wId = c.U16();
    const WORD n = c.U16();
    // Each segment is a pair of words, so n = 3 needs 12 bytes and gives six values. A list cut
    // short defines nothing.
    if (c.Left() < size_t(n) * 4)
        return 0;
    for (size_t i = 0; i < size_t(n) * 2; ++i)
        def.segments.push_back(c.U16());
    AddDefinition(&Frame(s).penStyles, std::move(def));
    return 0;
}

int DrawPatternDef(QMG2RENDER* s, const QMG2HEADER& h)
{
    std::vector<BYTE> body;
    if (!ReadAtLeast(s, h, 4, &body))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    QMG2CURSOR c(body);
    QMG2PATTERN def;
    def.wId = c.U16();
    const WORD n = c.U16();
    if (c.Left() < size_t(n) * 2)
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    // The list holds resolutions to compare with the mean of the device's two. The last value that
    // is at least the mean selects the bitmap one place further on: for a mean of 300 and the list
    // 600, 300, 150, index 2 is chosen. Index 0 is used when no value qualifies or the device does
    // not tell.
    LONG dx = 0, dy = 0;
    int nChosen = 0;
    if (s->pGi->DpiQuery(&dx, &dy) == 0) {
        const LONG target = (dx + dy) / 2;
        for (int i = 0; i < n; ++i)
            if (c.U16() >= target)
                nChosen = i + 1;
    }
    int nData = 0;
    bool fFound = false;
    for (DWORD i = 0; i < h.cSub; ++i) {
        QMG2HEADER sub;
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            return 1;
        }
        // A palette among the sub-records is applied at once and not stored with the pattern.
        if (sub.bType == kQmg2Palette || sub.bType == kQmg2Palette16) {
            BoxQmg2DrawRecord(s, sub);
            continue;
        }
        // The counter is raised for bitmap data records only, because the type test before it
        // short-circuits.
        if (sub.bType == kQmg2BitmapData && nData++ == nChosen && sub.cbBody > 5) {
            std::vector<BYTE> data;
            if (BoxQmg2ReadBody(&s->stream, sub, &data) != 0 || BoxQmg2SkipSubRecords(&s->stream, sub.cSub) != 0)
                return 1;
            fFound = BoxQmg2DecodeBitmapData(data, &def.bitmap);
            continue;
        }
        if (BoxQmg2SkipRecord(&s->stream, sub) != 0)
            return 1;
    }
    // Without a decoded bitmap no definition is made, and an identifier below 32 then still finds
    // the built-in pattern in BoxQmg2ApplyAttribute.
    if (fFound)
        AddDefinition(&Frame(s).patterns, std::move(def));
    return 0;
}

int DrawTextureDef(QMG2RENDER* s, const QMG2HEADER& h)
{
    std::vector<BYTE> body;
    if (!ReadAtLeast(s, h, 6, &body))
        return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
    QMG2TEXTURE def;
    def.wId = WORD(body[0] | (body[1] << 8));
    // A 24-bit value, low byte first; it goes to BitmapSet when the texture is used.
    def.dwValue = DWORD(body[2]) | (DWORD(body[3]) << 8) | (DWORD(body[4]) << 16);
    def.bKind = body[5];
    bool fData = false;
    for (DWORD i = 0; i < h.cSub; ++i) {
        QMG2HEADER sub;
        if (!BoxQmg2ReadSubHeader(s, &sub)) {
            return 1;
        }
        std::vector<BYTE> data;
        if ((sub.bType == kQmg2Palette || sub.bType == kQmg2Palette16) && sub.cbBody >= 4) {
            if (BoxQmg2ReadBody(&s->stream, sub, &data) != 0)
                return 1;
            // The palette is kept raw with its record type, and SetTexture applies it each time
            // the texture is set.
            def.bPaletteType = sub.bType;
            def.palette = std::move(data);
        } else if (sub.bType == kQmg2BitmapData && !fData && sub.cbBody > 5) {
            if (BoxQmg2ReadBody(&s->stream, sub, &data) != 0)
                return 1;
            QMG2CURSOR c(data);
            def.cx = c.U16();
            def.cy = c.U16();
            def.bDepth = c.U8();
            def.bCompression = c.U8();
            QMG2BITMAP decoded;
            // If the pixels do not decode, bits stays empty but the definition is still added. It
            // then hides an older one with the same identifier, and SetTexture refuses it.
            if (BoxQmg2DecodeBitmapData(data, &decoded))
                def.bits = std::move(decoded.bits);
            fData = true;
        } else if (BoxQmg2SkipBody(&s->stream, sub) != 0) {
            return 1;
        }
        if (BoxQmg2SkipSubRecords(&s->stream, sub.cSub) != 0)
            return 1;
    }
    AddDefinition(&Frame(s).textures, std::move(def));
    return 0;
}

// Records 61 and 63: a texture definition set on a slot.
int SetTexture(QMG2RENDER* s, WORD wId, BYTE bMode, LONG lScale, BYTE bSlot)
{
    const QMG2TEXTURE* t = FindDefinition(Frame(s).textures, wId);
    // A texture whose pixels did not decode (short, damaged, a depth without rows) fails as an
    // absent one does: the interface reads whole rows of the size given.
    if (t == nullptr || t->bits.empty())
        return 1;
    CGIBASE* gi = s->pGi;
    // The palette has to be in place before the pixels that refer to it are handed over.
    if (t->bPaletteType != 0)
        BoxQmg2SetPaletteFromBody(s, t->bPaletteType, t->palette);
    // A call without pixels clears the slot's bitmap first, so a bitmap set earlier does not stay
    // beside a new texture.
    gi->BitmapSet(3, 0, 0, 0, 0, 4, 0, nullptr, 0, bSlot);
    // The rows go decoded: compression 0.
    if (t->bKind == 1 || bMode < 3)
        return gi->TextureCreateAndSet(bMode, wId, t->cx, t->cy, t->bDepth, 0, t->bits.data(), nullptr, bSlot);
    // Reached with a mode of 3 or more and a kind other than 1. This form takes the scale and the
    // 24-bit value, which TextureCreateAndSet does not.
    return gi->BitmapSet(bMode, wId, lScale, t->cx, t->cy, t->bDepth, 0, t->bits.data(), t->dwValue, bSlot);
}

int DrawColorTransfer(QMG2RENDER* s, const QMG2HEADER& h)
{
    std::vector<BYTE> body;
    if (!ReadAtLeast(s, h, 2, &body))
        return 0;
    QMG2CURSOR c(body);
    const WORD n = c.U16();
    BYTE combine = 0;
    for (WORD i = 0; i < n && c.Ok(); ++i) {
        const BYTE kind = c.U8();
        const BYTE len = c.U8();
        // Each entry carries its own length. It is passed over by that length before its kind is
        // judged, so an unknown kind does not disturb the entries after it.
        if (!c.Has(len))
            break;
        const BYTE* p = c.Here();
        c.Skip(len);
        if (len < 4 || kind < 1 || kind > 3)
            continue;
        const LONG v = LONG(DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24));
        int r;
        if (kind == 3) {
            // Kind 3 sets three tables, one per channel position: v, minus its size, and -v. With
            // 0x4000 the first is brightened and the other two darkened; with -0x4000 the third is
            // the brightened one.
            const LONG vb = std::clamp<LONG>(v, -0x10000, 0x10000);
            BYTE t[3 * 256];
            BoxQmg2BrightnessTable(vb, t);
            BoxQmg2BrightnessTable(vb > 0 ? -vb : vb, t + 256);
            BoxQmg2BrightnessTable(-vb, t + 512);
            r = s->pGi->ColorSetDIX(3, combine, t);
        } else {
            BYTE t[256];
            if (kind == 1)
                BoxQmg2ContrastTable(v, t);
            else
                BoxQmg2BrightnessTable(v, t);
            r = s->pGi->ColorSetDIX(1, combine, t);
        }
        // The first table that is accepted starts afresh; those after it are combined with what is
        // already there.
        if (r == 0)
            combine = 1;
    }
    return 0;
}

// Fixed-size attribute records (37 to 53, 61 to 63): the body whole, or skipped when short.
int DrawAttribute(QMG2RENDER* s, const QMG2HEADER& h, int nFillSlot = kGiSlotShapeFill,
                  int nPenSlot = kGiSlotShapeOutline);

}  // namespace

// The attribute handler, shared by the records and the text's own attribute codes (which name
// the text slots 1 and 3). Answers 0, or 1 when a graphics call failed.
int BoxQmg2ApplyAttribute(QMG2RENDER* s, BYTE bType, const std::vector<BYTE>& body, int nFillSlot, int nPenSlot)
{
    CGIBASE* gi = s->pGi;
    QMG2CURSOR c(body, s->stream.bPrecision);
    // Modes 1 and 2 make the file's own settings irrelevant: the part is not drawn, or is drawn in
    // the override colour.
    const bool fPenIgnored = s->nPenMode == 1 || s->nPenMode == 2;
    const bool fBrushIgnored = s->nBrushMode == 1 || s->nBrushMode == 2;
    // Text keeps its gradient settings in the render state, while the records' settings belong to
    // the frame and end with its scope.
    QMG2GRADIENT& grad = nFillSlot == kGiSlotTextFill ? s->textGradient : Frame(s).gradient;
    switch (bType) {
    case kQmg2PenColor:
    case kQmg2PenColor16:
    case kQmg2PenBack:
    case kQmg2PenBack16: {
        const bool f16 = bType == kQmg2PenColor16 || bType == kQmg2PenBack16;
        const bool fFore = bType == kQmg2PenColor || bType == kQmg2PenColor16;
        // The pen mode blocks the foreground colour alone; a background colour is still set.
        if (body.size() < (f16 ? 8u : 4u) || (fFore && fPenIgnored))
            return 0;
        return BoxQmg2SetColor(s, f16 ? Color16(&c) : Color8(&c), fFore ? 1 : 0, nPenSlot);
    }
    case kQmg2BrushBack:
    case kQmg2BrushBack16: {
        const bool f16 = bType == kQmg2BrushBack16;
        if (body.size() < (f16 ? 8u : 4u))
            return 0;
        return BoxQmg2SetColor(s, f16 ? Color16(&c) : Color8(&c), 0, nFillSlot);
    }
    case kQmg2PenStyle: {
        if (body.size() < 2 || fPenIgnored)
            return 0;
        const WORD wId = c.U16();
        // A style defined in the file goes before a built-in one of the same number. Identifiers
        // below 16 fall back to the built-in set, and higher ones without a definition change
        // nothing.
        if (const QMG2PENSTYLE* p = FindDefinition(Frame(s).penStyles, wId))
            return gi->LineSetStyle(p->segments.empty() ? nullptr : p->segments.data(), int(p->segments.size()),
                                    nPenSlot, BYTE(wId >> 8), BYTE(wId));
        if (wId < 16)
            return gi->QMG2LineSetStyle(BYTE(wId), BYTE(nPenSlot));
        return 0;
    }
    case kQmg2PenPattern:
    case kQmg2BrushPattern: {
        const bool fFill = bType == kQmg2BrushPattern;
        const int nSlot = fFill ? nFillSlot : nPenSlot;
        if (body.size() < 2 || (fFill ? fBrushIgnored : fPenIgnored))
            return 0;
        const WORD wId = c.U16();
        // Texture and bitmap are cleared from the slot before the pattern is set. This happens
        // even if the identifier turns out to be unknown.
        gi->TextureCreateAndSet(0, 0, 0, 0, 4, 0, nullptr, nullptr, BYTE(nSlot));
        if (nSlot == kGiSlotShapeFill || nSlot == kGiSlotTextFill)
            gi->BitmapSet(3, 0, 0, 0, 0, 4, 0, nullptr, 0, BYTE(nSlot));
        if (const QMG2PATTERN* p = FindDefinition(Frame(s).patterns, wId)) {
            GIPATTERN pat;
            pat.cx = p->bitmap.cx;
            pat.cy = p->bitmap.cy;
            // The two bytes of the identifier also serve as the pattern's origin: 0x0102 gives X =
            // 1 and Y = 2.
            pat.bOriginX = BYTE(wId >> 8);
            pat.bOriginY = BYTE(wId);
            pat.pBits = p->bitmap.bits.data();
            return gi->PatternSet(BYTE(nSlot), &pat);
        }
        if (wId < 32)
            return gi->QMG2PatternSet(BYTE(wId), BYTE(nSlot));
        return 0;
    }
    case kQmg2PenSize:
    case kQmg2PenSize32: {
        if ((s->wFlags & kQmg2NoPenSize) != 0)
            return 0;
        LONG cx, cy;
        if (bType == kQmg2PenSize) {
            if (body.size() < 4)
                return 0;
            cx = c.I16();
            cy = c.I16();
        } else {
            if (body.size() < 8)
                return 0;
            cx = BoxQmg2RoundFixed(c.I32());
            cy = BoxQmg2RoundFixed(c.I32());
        }
        // A negative size becomes 0 instead of wrapping to a large WORD.
        return gi->PenSetSize(BYTE(nPenSlot), WORD(std::clamp<LONG>(cx, 0, 0xFFFF)), WORD(std::clamp<LONG>(cy, 0, 0xFFFF)));
    }
    case kQmg2LineEnds: {
        if ((s->wFlags & kQmg2NoPenSize) != 0 || body.size() < 2)
            return 0;
        const WORD w = c.U16();
        // The low byte is the start and the high byte the end. Both accept 0 to 2 and 10 to 24 and
        // turn anything else into 0: 0x0A05 gives a start of 0 and an end of 10.
        BYTE bStart = BYTE(w);
        if ((bStart >= 3 && bStart <= 9) || bStart > 24)
            bStart = 0;
        BYTE bEnd = 0;
        if (w < 0x0300 || (w >= 0x0A00 && w <= 0x18FF))
            bEnd = BYTE(w >> 8);
        return gi->LineSetEnds(BYTE(nPenSlot), bStart, bEnd);
    }
    case kQmg2LineJoin: {
        if ((s->wFlags & kQmg2NoPenSize) != 0 || body.empty())
            return 0;
        const BYTE b = c.U8();
        // An unknown join becomes 1, the value ResetAttrs also starts from.
        return gi->LineSetJoin(BYTE(nPenSlot), b > 3 ? 1 : b);
    }
    case kQmg2BrushGradient:
    case kQmg2BrushGradient32: {
        // The settings are stored without a graphics call. They take effect when a later brush
        // colour record with several colours builds its gradient, so this record has to come
        // before it.
        if (body.size() < 9)
            return 0;
        QMG2GRADIENT g;
        g.lAngle = c.I32();
        g.x = c.I16();
        g.y = c.I16();
        g.bFlags = c.U8();
        // With bit 0x80 four bounds follow the 9 fixed bytes: 9 + 4 * 2 = 17 bytes, or 9 + 4 * 4 =
        // 25 in the 32-bit form.
        if ((g.bFlags & 0x80) != 0) {
            const bool f32 = bType == kQmg2BrushGradient32;
            if (body.size() < (f32 ? 25u : 17u))
                return 0;
            LONG v[4];
            for (LONG& x : v)
                x = f32 ? BoxQmg2RoundFixed(c.I32()) : c.I16();
            g.rc = RECT{v[0], v[1], v[2], v[3]};
        }
        grad = g;
        return 0;
    }
    case kQmg2BrushColor:
    case kQmg2BrushColor16: {
        if (fBrushIgnored || body.empty())
            return 0;
        const bool f16 = bType == kQmg2BrushColor16;
        const size_t cbColour = f16 ? 8 : 4;
        const BYTE bKind = c.U8();
        // Kind 0 is a plain colour: the kind byte and one colour, 5 or 9 bytes. An earlier
        // gradient is removed, or it would remain on the slot.
        if (bKind == 0) {
            if (body.size() <= cbColour)
                return 0;
            gi->ColorSetGradient(BYTE(nFillSlot), nullptr);
            return BoxQmg2SetColor(s, f16 ? Color16(&c) : Color8(&c), 1, nFillSlot);
        }
        const WORD n = c.U16();
        if (!c.Ok() || n == 0)
            return 0;
        // A gradient of one colour is treated as a plain one. The body is the kind, the count and
        // the colour, so at least 7 bytes in the 8-bit form.
        if (n == 1) {
            if (body.size() <= cbColour + 2)
                return 0;
            gi->ColorSetGradient(BYTE(nFillSlot), nullptr);
            return BoxQmg2SetColor(s, f16 ? Color16(&c) : Color8(&c), 1, nFillSlot);
        }
        // n colours are followed by n - 1 positions of two bytes. Three 8-bit colours need 3 * (4
        // + 2) - 2 = 16 bytes.
        if (c.Left() < size_t(n) * (cbColour + 2) - 2)
            return 0;
        std::vector<WORD> colours(size_t(n) * 4);
        for (size_t i = 0; i < n; ++i) {
            const QMG2COLOR k = f16 ? Color16(&c) : Color8(&c);
            BYTE r8 = k.R8(), g8 = k.G8(), b8 = k.B8();
            if ((s->wFlags & kQmg2Mono) != 0) {
                const DWORD lum = (DWORD(r8) * 77 + DWORD(g8) * 152 + DWORD(b8) * 28) >> 8;
                r8 = g8 = b8 = s->bThreshold >= lum ? 0 : 255;
            }
            // Multiplying by 257 repeats the byte in both halves, so 0xAB becomes 0xABAB and 255
            // becomes 65535.
            colours[4 * i] = WORD(r8 * 257);
            colours[4 * i + 1] = WORD(g8 * 257);
            colours[4 * i + 2] = WORD(b8 * 257);
            colours[4 * i + 3] = WORD(k.T8() * 257);
        }
        std::vector<WORD> positions(size_t(n) - 1);
        for (WORD& p : positions) {
            p = c.U16();
            // A position of 0 is raised to 1 before it reaches the interface.
            if (p == 0)
                p = 1;
        }
        GIGRADIENT gg;
        gg.bKind = bKind;
        // The angle is 16.16: 0x002D0000 gives 45.0. The angle, centre and bounds come from the
        // last gradient record of this scope or of the text.
        gg.fAngle = float(grad.lAngle / 65536.0);
        gg.wCentreX = WORD(grad.x);
        gg.wCentreY = WORD(grad.y);
        gg.bFlags = BYTE(grad.bFlags & 0xC0);
        gg.cStops = n;
        gg.pColours = colours.data();
        gg.pPositions = positions.data();
        gg.rcBounds = grad.rc;
        return gi->ColorSetGradient(BYTE(nFillSlot), &gg);
    }
    case kQmg2BrushTexture: {
        if (body.size() < 7 || fBrushIgnored)
            return 0;
        const WORD wId = c.U16();
        const BYTE bMode = c.U8();
        const LONG lInt = c.I16();
        // The scale is a signed whole part followed by a 16-bit fraction: 1 and 0x8000 give
        // 0x00018000, or 1.5. The DWORD cast keeps the shift defined for negative values.
        const LONG lScale = LONG(DWORD(lInt) << 16) | c.U16();
        return SetTexture(s, wId, bMode, lScale, BYTE(nFillSlot));
    }
    case kQmg2PenTexture:
        if (body.size() < 2 || fPenIgnored)
            return 0;
        // A pen texture record has just the identifier. Mode 0 sends it through
        // TextureCreateAndSet, where the scale is not used.
        return SetTexture(s, c.U16(), 0, 0, BYTE(nPenSlot));
    case kQmg2TextureAlign: {
        if (body.size() < 9)
            return 0;
        const BYTE b = c.U8();
        SHORT v[4];
        for (SHORT& x : v)
            x = c.I16();
        return gi->TextureSetReference(b, v, 0);
    }
    default:
        return 0;
    }
}

namespace {

int DrawAttribute(QMG2RENDER* s, const QMG2HEADER& h, int nFillSlot, int nPenSlot)
{
    std::vector<BYTE> body;
    // An empty body reads successfully; the size checks in BoxQmg2ApplyAttribute then reject
    // records that are too short.
    if (BoxQmg2ReadBody(&s->stream, h, &body) != 0)
        return 1;
    return BoxQmg2ApplyAttribute(s, h.bType, body, nFillSlot, nPenSlot);
}

int DrawPalette(QMG2RENDER* s, const QMG2HEADER& h)
{
    std::vector<BYTE> body;
    if (!ReadAtLeast(s, h, 4, &body))
        return 0;
    BoxQmg2SetPaletteFromBody(s, h.bType, body);
    return 0;
}

}  // namespace

// ---- Dispatch --------------------------------------------------------------------------------

int BoxQmg2DrawRecord(QMG2RENDER* s, const QMG2HEADER& h)
{
    // The abort question is put to the interface for every record. An abort sets the stop flag,
    // which all the loops watch, and the record is still skipped to keep the stream in step.
    if ((s->wFlags & kQmg2Stop) != 0 || s->pGi->AppQueryAbortCall() != 0) {
        s->wFlags |= kQmg2Stop;
        BoxQmg2SkipRecord(&s->stream, h);
        return 1;
    }
    // Too deep a nesting is refused: the record is passed over whole (the skip needs no stack).
    if (s->stream.nDepth >= kQmg2MaxDepth) {
        if (BoxQmg2SkipRecord(&s->stream, h) != 0)
            s->wFlags |= kQmg2Stop;
        return kQmg2HdrFormat;
    }
    ++s->stream.nDepth;
    int r = 0;
    // True means the handler deals with the sub-records itself. A new handler that reads just its
    // body must clear this, or the sub-records are left in the stream and taken for the records
    // that follow.
    bool fOwnsSubs = true;
    switch (h.bType) {
    case kQmg2End:
        fOwnsSubs = false;
        break;
    case kQmg2Layer:
        r = DrawLayer(s, h);
        break;
    case kQmg2PenStyleDef:
        r = DrawPenStyleDef(s, h);
        fOwnsSubs = false;
        break;
    case kQmg2PatternDef:
        r = DrawPatternDef(s, h);
        break;
    case kQmg2ColorTransfer:
        r = DrawColorTransfer(s, h);
        fOwnsSubs = false;
        break;
    case kQmg2Palette:
    case kQmg2Palette16:
        r = DrawPalette(s, h);
        fOwnsSubs = false;
        break;
    case kQmg2Polyline:
    case kQmg2Polyspline:
    case kQmg2Polycurve:
    case kQmg2Rectangle:
    case kQmg2Arc:
        r = DrawShape(s, h);
        fOwnsSubs = false;
        break;
    case kQmg2Compound:
        r = DrawCompound(s, h);
        break;
    case kQmg2Bitmap:
        r = BoxQmg2DrawBitmap(s, h);
        break;
    case kQmg2TextLine:
        r = BoxQmg2DrawTextLine(s, h);
        break;
    case kQmg2TextBlock:
        r = BoxQmg2DrawTextBlock(s, h);
        break;
    case kQmg2TextPath:
        r = BoxQmg2DrawTextPath(s, h);
        break;
    case kQmg2Chart:
    case kQmg2Group:
        r = DrawGroup(s, h);
        break;
    case kQmg2Capsule:
        r = DrawCapsule(s, h);
        break;
    case kQmg2TextureDef:
        r = DrawTextureDef(s, h);
        break;
    default:
        // The attribute types form two ranges, 37 to 53 and 61 to 63. Any other type is skipped
        // with its sub-records, so unknown records do no harm to those after them.
        if ((h.bType >= kQmg2PenColor && h.bType <= kQmg2BrushPattern) ||
            (h.bType >= kQmg2BrushTexture && h.bType <= kQmg2PenTexture)) {
            r = DrawAttribute(s, h);
            fOwnsSubs = false;
        } else {
            r = BoxQmg2SkipRecord(&s->stream, h);
        }
        break;
    }
    // Sub-records the handler left are drawn in turn.
    if (!fOwnsSubs && h.cSub > 0)
        DrawSubRecords(s, h.cSub, nullptr);
    // Lowered after the left-over sub-records are drawn, so they count as one level deeper than
    // their parent.
    --s->stream.nDepth;
    return r;
}

int BoxQmg2ReadHeader(QMG2RENDER* s, QMG2HEADER* pHeader)
{
    return BoxQmg2ReadRecordHeader(&s->stream, pHeader);
}

bool BoxQmg2ReadSubHeader(QMG2RENDER* s, QMG2HEADER* pHeader)
{
    // An end record is accepted as a sub-record, since the parent's count includes it. On any
    // other answer the stop flag ends the whole drawing.
    const int r = BoxQmg2ReadRecordHeader(&s->stream, pHeader);
    if (r == kQmg2HdrRecord || r == kQmg2HdrEnd)
        return true;
    s->wFlags |= kQmg2Stop;
    return false;
}

// ---- Set-up, placement, prologue, end --------------------------------------------------------

int BoxQmg2Begin(QMG2RENDER* s, const QMG2CALLBACKS* pCallbacks, TEXTDRAW* pText, CGIBASE* pGi,
                 const QMG2STREAM& stream, WORD wFlags, const RECT* prcTarget, const RECT* prcClip,
                 DWORD* pcPrologue, WORD* pwUnitsX, WORD* pwUnitsY, RECT* prcImage)
{
    // Sets the state up, finds the start record and builds the first part of the transform.
    // BoxQmg2SetPlacement must follow, then BoxQmg2Prologue, then the records, and BoxQmg2End
    // last. The order matters because each step adds to the same transform and the same stream
    // position.
    s->pCallbacks = pCallbacks != nullptr ? pCallbacks : &kQmg2DefaultCallbacks;
    s->pGi = pGi;
    s->pText = pText;
    s->stream = stream;
    // These three bits are the renderer's own working state, so values passed in by a caller are
    // removed.
    s->wFlags = wFlags & ~WORD(kQmg2Stop | kQmg2PathCollect | kQmg2ViewNotInside);
    s->frames.assign(1, QMG2ATTRFRAME{});
    s->fontDescriptor.clear();
    s->pPathMatrix.reset();
    s->pTextMatrix.reset();
    s->fCentred = false;
    if (pGi == nullptr)
        return kQmg2Failed;
    // The start record, past any record before it.
    QMG2HEADER h;
    for (;;) {
        // An end record before any start record also counts as a failure here.
        if (BoxQmg2ReadRecordHeader(&s->stream, &h) != kQmg2HdrRecord)
            return kQmg2Failed;
        if (h.bType == kQmg2Start)
            break;
        if (BoxQmg2SkipRecord(&s->stream, h) != 0)
            return kQmg2Failed;
    }
    std::vector<BYTE> body;
    if (BoxQmg2ReadBody(&s->stream, h, &body) != 0)
        return kQmg2Failed;
    QMG2CURSOR c(body);
    s->wUnitsX = c.U16();
    s->wUnitsY = c.U16();
    s->stream.bPrecision = c.U8() == 1 ? 1 : 0;
    // The precision is the fifth byte of the body, so the rectangles after it need a second cursor
    // that starts where the first stopped.
    QMG2CURSOR cr(c.Here(), c.Left(), s->stream.bPrecision);
    RECT rcView, rcImage;
    rcView = cr.Rect();
    rcImage = cr.Rect();
    if (!c.Ok() || !cr.Ok() || s->wUnitsX == 0 || s->wUnitsY == 0)
        return kQmg2Failed;
    // The view has to lie strictly inside the image on all four sides; a shared edge already sets
    // the flag.
    if (!(rcImage.left < rcView.left && rcView.right < rcImage.right && rcImage.top < rcView.top &&
          rcView.bottom < rcImage.bottom))
        s->wFlags |= kQmg2ViewNotInside;
    s->rcImage = (wFlags & kQmg2UseViewport) != 0 ? rcView : rcImage;
    // These sub-records are still unread. The caller passes the count on to BoxQmg2Prologue, which
    // consumes them.
    if (pcPrologue != nullptr)
        *pcPrologue = h.cSub;
    if (pwUnitsX != nullptr)
        *pwUnitsX = s->wUnitsX;
    if (pwUnitsY != nullptr)
        *pwUnitsY = s->wUnitsY;
    if (prcImage != nullptr)
        *prcImage = s->rcImage;
    s->rcClip = prcClip != nullptr ? *prcClip : RECT{};
    // The base transform: the picture's centre onto the target's (the image's own without a
    // target), flipped when the file's y axis points up, scaled to the target.
    if (prcClip != nullptr)
        pGi->ViewPortSet(0, 1, prcClip);
    // The steps take effect on a point in reverse order of the calls, with Centre called last. For
    // an image from 0 to 100 and a target from 200 to 400, the point 100 becomes 50 after
    // centring, 100 after scaling by 2 and 400 after the move to 300.
    const RECT& rcTo = prcTarget != nullptr ? *prcTarget : s->rcImage;
    pGi->TfmTranslate(0, 0, (double(rcTo.left) + rcTo.right) / 2, (double(rcTo.top) + rcTo.bottom) / 2);
    if ((wFlags & kQmg2FlipY) != 0)
        pGi->TfmScale(0, 0, 1, -1);
    if (prcTarget != nullptr) {
        const double wImg = double(s->rcImage.right) - s->rcImage.left, hImg = double(s->rcImage.bottom) - s->rcImage.top;
        if (wImg == 0 || hImg == 0)
            return kQmg2Failed;
        double sx = (double(prcTarget->right) - prcTarget->left) / wImg;
        double sy = (double(prcTarget->bottom) - prcTarget->top) / hImg;
        if ((wFlags & kQmg2Aspect) != 0) {
            // Without kQmg2FitX the smaller scale wins, so the picture fits inside the target.
            // With equal units, a 1000 x 1000 image and a 200 x 100 target, 0.2 and 0.1 become 0.1
            // for both. With kQmg2FitX the width decides and both are 0.2. copysign keeps a
            // mirrored axis mirrored.
            if ((wFlags & kQmg2FitX) != 0 || !(std::fabs(sx) * s->wUnitsX > std::fabs(sy) * s->wUnitsY))
                sy = std::copysign(std::fabs(sx) * s->wUnitsX / s->wUnitsY, sy);
            else
                sx = std::copysign(std::fabs(sy) * s->wUnitsY / s->wUnitsX, sx);
        }
        // A target without width or height would give a transform that cannot be inverted, so it
        // is refused.
        if (sx == 0 || sy == 0)
            return kQmg2Failed;
        pGi->TfmScale(0, 0, sx, sy);
    }
    return 0;
}

namespace {

// Moves the picture's own centre to the origin of the transform, once.
void Centre(QMG2RENDER* s)
{
    // Both BoxQmg2SetPlacement and BoxQmg2Prologue call this; the flag keeps the second call from
    // moving the picture again.
    if (s->fCentred)
        return;
    s->fCentred = true;
    s->pGi->TfmTranslate(0, 0, -(double(s->rcImage.left) + s->rcImage.right) / 2,
                         -(double(s->rcImage.top) + s->rcImage.bottom) / 2);
}

}  // namespace

int BoxQmg2SetPlacement(QMG2RENDER* s, const RECT& rcTarget, LONG lScaleX, LONG lScaleY, LONG lRotation,
                        LONG lOffsetX, LONG lOffsetY, LONG lBrightness, LONG lContrast, BYTE bThreshold,
                        int nBrushMode, const QMG2COLOR& brushOverride, int nPenMode, const QMG2COLOR& penOverride)
{
    (void)rcTarget;
    if ((s->wFlags & kQmg2Mono) != 0)
        s->bThreshold = bThreshold;
    s->nBrushMode = nBrushMode;
    if (nBrushMode == 2)
        s->brushOverride = brushOverride;
    s->nPenMode = nPenMode;
    if (nPenMode == 2)
        s->penOverride = penOverride;
    CGIBASE* gi = s->pGi;
    if (lOffsetX != 0 || lOffsetY != 0) {
        const double w = double(s->rcImage.right) - s->rcImage.left, h = double(s->rcImage.bottom) - s->rcImage.top;
        // Offsets are 16.16 fractions of the picture's size: 0x8000 on a picture 200 units wide
        // moves it by 100. They are in picture units because the scaling of BoxQmg2Begin is
        // already in the transform.
        gi->TfmTranslate(0, 0, lOffsetX / 65536.0 * w, lOffsetY / 65536.0 * h);
    }
    if ((s->wFlags & (kQmg2MirrorX | kQmg2MirrorY)) != 0)
        gi->TfmScale(0, 0, (s->wFlags & kQmg2MirrorX) != 0 ? -1 : 1, (s->wFlags & kQmg2MirrorY) != 0 ? -1 : 1);
    if (lRotation != 0)
        gi->TfmRotateAngle(lRotation / 65536.0);
    if (lScaleX != 0x10000 || lScaleY != 0x10000) {
        // 0x10000 stands for a scale of 1. Zero and negative factors are refused; mirroring has
        // its own flags above.
        if (lScaleX <= 0 || lScaleY <= 0)
            return kQmg2Failed;
        gi->TfmScale(0, 0, lScaleX / 65536.0, lScaleY / 65536.0);
    }
    // Must come after the offset, mirror, rotation and scale, so that these turn and stretch the
    // picture about its centre.
    Centre(s);
    ResetAttrs(s);
    BYTE t[256];
    if (lBrightness != 0) {
        BoxQmg2BrightnessTable(lBrightness, t);
        // Brightness, contrast and inversion are each combined with the tables before them, so all
        // three can act together. ResetAttrs above has cleared the tables first.
        gi->ColorSetDIX(1, 1, t);
    }
    if (lContrast != 0) {
        BoxQmg2ContrastTable(lContrast, t);
        gi->ColorSetDIX(1, 1, t);
    }
    if ((s->wFlags & kQmg2Invert) != 0) {
        for (int i = 0; i < 256; ++i)
            t[i] = BYTE(255 - i);
        gi->ColorSetDIX(1, 1, t);
    }
    return 0;
}

namespace {

// A font settings record of the prologue: the character size and the font descriptor.
int KeepFontSettings(QMG2RENDER* s, const QMG2HEADER& h)
{
    // A body of 27 bytes or less is passed over, and the earlier character size and descriptor
    // remain.
    if (h.cbBody <= 27)
        return BoxQmg2SkipRecord(&s->stream, h);
    std::vector<BYTE> body;
    if (BoxQmg2ReadBody(&s->stream, h, &body) != 0)
        return 1;
    s->wCharWidth = WORD(body[0] | (body[1] << 8));
    s->wCharHeight = WORD(body[2] | (body[3] << 8));
    s->fontDescriptor.assign(body.begin() + 4, body.end());
    return BoxQmg2SkipSubRecords(&s->stream, h.cSub);
}

}  // namespace

int BoxQmg2Prologue(QMG2RENDER* s, DWORD cPrologue, const RECT& rcImage)
{
    // Has no effect after BoxQmg2SetPlacement; it covers a caller that went straight from
    // BoxQmg2Begin to the prologue.
    Centre(s);
    CGIBASE* gi = s->pGi;
    // The background is painted only when asked for and when the brush mode leaves the file's
    // colours alone.
    const bool fBackground = (s->wFlags & kQmg2Background) != 0 && s->nBrushMode == 0;
    // The background's attributes go into a frame of their own, so they do not carry over into the
    // picture's records. It inherits the current settings instead of resetting them.
    if (fBackground)
        PushFrame(s, true);
    bool fDrawn = false, fTransfer = false;
    int r = 0;
    for (DWORD i = 0; i < cPrologue; ++i) {
        QMG2HEADER h;
        const int rh = BoxQmg2ReadRecordHeader(&s->stream, &h);
        if (rh != kQmg2HdrRecord && rh != kQmg2HdrEnd) {
            r = 1;
            break;
        }
        // Kept whether or not the background is drawn, because the text needs it later.
        if (h.bType == kQmg2FontSettings) {
            if (KeepFontSettings(s, h) != 0) {
                r = 1;
                break;
            }
            continue;
        }
        const bool fClass3 = h.bClass == kQmg2ClassBackground;
        const bool fTransferRec = h.bType == kQmg2ColorTransfer && fClass3;
        const bool fAttr = h.bType >= kQmg2PenColor && h.bType <= kQmg2BrushPattern && fClass3;
        // Texture records are accepted in any class, while attributes and colour transfer must be
        // of the background class.
        const bool fTexture = h.bType >= kQmg2TextureDef && h.bType <= kQmg2PenTexture;
        if (fBackground && (fTransferRec || fAttr || fTexture)) {
            BoxQmg2DrawRecord(s, h);
            fDrawn = true;
            fTransfer = fTransfer || fTransferRec;
            continue;
        }
        if (BoxQmg2SkipRecord(&s->stream, h) != 0) {
            r = 1;
            break;
        }
    }
    if (fBackground) {
        // Without a background record there is nothing to paint. The colour and attributes are
        // queried before PopFrame takes them away, and the frame is popped even after a failed
        // read.
        if (fDrawn) {
            BYTE fill[4];
            gi->ColorQueryRgbt8(kGiSlotShapeFill, fill);
            const GIATTRSET& set = gi->Attrs().aSet[kGiSlotShapeFill];
            // A white or transparent fill without pattern, gradient or colour transfer counts as
            // no background, and the rectangle is not drawn.
            const bool fPlain = (IsWhite(fill) || fill[3] != 0) && !fTransfer && !set.fPattern && set.bGradientKind == 0;
            if (!fPlain)
                gi->RectSqr(kGiShapeFill, rcImage.left, rcImage.top, rcImage.right, rcImage.bottom);
        }
        PopFrame(s);
    }
    return r;
}

void BoxQmg2End(QMG2RENDER* s)
{
    // Scopes still open are closed through PopFrame, so the interface's attribute stack gets one
    // pop for each push.
    while (s->frames.size() > 1)
        PopFrame(s);
    if (!s->frames.empty())
        s->frames[0] = QMG2ATTRFRAME{};
    s->fontDescriptor.clear();
    s->pPathMatrix.reset();
    s->pTextMatrix.reset();
    // The interface is null when BoxQmg2Begin was refused for lack of one.
    if (s->pGi != nullptr) {
        // Clears the bitmaps from both fill slots, so the interface does not go on referring to
        // pixels of this picture's definitions.
        s->pGi->BitmapSet(3, 0, 0, 0, 0, 4, 0, nullptr, 0, kGiSlotShapeFill);
        s->pGi->BitmapSet(3, 0, 0, 0, 0, 4, 0, nullptr, 0, kGiSlotTextFill);
    }
}

int BoxQmg2DrawFile(WFILE* pFile, CGIBASE* pGi, TEXTDRAW* pText, WORD wFlags, const RECT* prcTarget)
{
    QMG2STREAM stream;
    const int nOpen = BoxQmg2OpenFile(pFile, &stream);
    if (nOpen != 0)
        return nOpen;
    QMG2RENDER state;
    DWORD cPrologue = 0;
    RECT rcImage{};
    int r = BoxQmg2Begin(&state, nullptr, pText, pGi, stream, wFlags, prcTarget, nullptr, &cPrologue, nullptr,
                         nullptr, &rcImage);
    // A neutral placement: scales of 1.0, no rotation, offset or adjustment, and modes 0, so the
    // file's own colours are used.
    if (r == 0)
        r = BoxQmg2SetPlacement(&state, prcTarget != nullptr ? *prcTarget : rcImage, 0x10000, 0x10000, 0, 0, 0, 0, 0,
                                0, 0, QMG2COLOR{}, 0, QMG2COLOR{});
    // Called even when r reports a failure: BoxQmg2DrawAll then draws nothing but still runs
    // BoxQmg2End.
    return BoxQmg2DrawAll(&state, r, cPrologue, rcImage);
}

int BoxQmg2DrawAll(QMG2RENDER* pState, int r, DWORD cPrologue, const RECT& rcImage)
{
    if (r == 0)
        r = BoxQmg2Prologue(pState, cPrologue, rcImage);
    if (r == 0) {
        QMG2HEADER h;
        // The loop ends at the end record, at a stop or at a header that cannot be read. None of
        // these changes r, so a picture that breaks off in the middle still answers 0 for what was
        // drawn.
        while ((pState->wFlags & kQmg2Stop) == 0 && BoxQmg2ReadHeader(pState, &h) == kQmg2HdrRecord)
            BoxQmg2DrawRecord(pState, h);
    }
    BoxQmg2End(pState);
    return r;
}

// ---- Object capsules -------------------------------------------------------------------------

const QMG2CALLBACKS kQmg2DefaultCallbacks = {BoxQmg2ChooseObjectImage, BoxQmg2DrawObjectImage};

int BoxQmg2ChooseObjectImage(QMG2RENDER* pState, const BYTE* pDescriptors, int cDescriptors)
{
    (void)pState;
    // The first descriptor that fits wins; -1 makes DrawCapsule skip all images.
    // BoxQmg2DrawObjectImage repeats the same test, so the two must be changed together.
    for (int i = 0; i < cDescriptors; ++i) {
        const BYTE* d = pDescriptors + 8 * size_t(i);
        if (d[0] == 2 && d[1] == 0 && (d[2] & 0x20) == 0)
            return i;
    }
    return -1;
}

int BoxQmg2DrawObjectImage(QMG2RENDER* s, const QMG2HEADER& h, const BYTE* pDescriptor)
{
    if (h.cbBody < 2 || pDescriptor == nullptr || pDescriptor[0] != 2 || pDescriptor[1] != 0 ||
        (pDescriptor[2] & 0x20) != 0)
        return BoxQmg2SkipBody(&s->stream, h);
    const LONG lStart = wtell(s->stream.pFile);
    // The end is fixed before anything is read, so the stream can be put there however the nested
    // records turn out.
    const LONG lEnd = lStart + LONG(h.cbBody);
    BYTE k[2];
    if (wread(s->stream.pFile, k, 2) != 2)
        return 1;
    // The body opens with a length word and a header of that many bytes, which is passed over. The
    // length does not include the word itself, hence the comparison with cbBody - 2.
    const DWORD cbHeader = DWORD(k[0] | (k[1] << 8));
    if (cbHeader > h.cbBody - 2) {
        wseek(s->stream.pFile, lEnd, 0);
        return 0;
    }
    wseek(s->stream.pFile, LONG(cbHeader), 1);
    // The nested stream is read up to the body's end only.
    QMG2STREAM outer = s->stream;
    // BytesLeft now measures against the body's end, so a nested record whose length reaches
    // beyond the image is refused as a format error.
    s->stream.lEnd = lEnd;
    while ((s->wFlags & kQmg2Stop) == 0 && wtell(s->stream.pFile) < lEnd) {
        QMG2HEADER sub;
        if (BoxQmg2ReadRecordHeader(&s->stream, &sub) != kQmg2HdrRecord)
            break;
        // A nested start record does not set the renderer up again; the outer transform and
        // attributes stay in force. Its precision must match the outer one, because the
        // coordinates that follow are read with that, and otherwise the image is given up.
        if (sub.bType == kQmg2Start) {
            std::vector<BYTE> body;
            if (BoxQmg2ReadBody(&s->stream, sub, &body) != 0 || body.size() < 5)
                break;
            if ((body[4] == 1 ? 1 : 0) != s->stream.bPrecision)
                break;
            if (BoxQmg2SkipSubRecords(&s->stream, sub.cSub) != 0)
                break;
            continue;
        }
        BoxQmg2DrawRecord(s, sub);
    }
    // Only the end is restored. A stop raised by a nested record stays in force and ends the outer
    // drawing too.
    s->stream.lEnd = outer.lEnd;
    // Puts the stream behind the body even if the loop broke off early, which is what DrawCapsule
    // counts on when it skips the image's sub-records.
    wseek(s->stream.pFile, lEnd, 0);
    return 0;
}
