// shapeio.cpp: the shapes library's QMG2 records: writing a shape (its attribute records and its
// polyline, rectangle or arc record inside an entity group that carries the library's own
// description), the record stream, and ReadShape.
#include "platform/maker/shapekit/shapeio.h"

#include "platform/maker/shapekit/internal.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cmath>

namespace {

// Record types the library writes (the QMG2 picture format's numbers).
enum : BYTE {
    // These are record numbers, not shape types. Polyline and rectangle happen to share 21 and 24
    // with SHAPETYPE, but an ellipse, shape type 80, is written as arc record 25.
    kRecPolyline = 21, kRecRectangle = 24, kRecArc = 25, kRecPenColor = 37, kRecPenStyle = 41,
    kRecPenSize = 43, kRecLineEnds = 45, kRecBrushGradient = 47, kRecBrushColor = 49,
    kRecBrushBack = 51, kRecBrushPattern = 53,
};
// Object prefix flags.
enum : WORD {
    kObjSkew = 0x0004, kObjScale = 0x0008, kObjScope = 0x0400, kObjFilled = 0x2000, kObjClosed = 0x4000,
    kObjFramed = 0x8000,
};
inline constexpr BYTE kAttrClass = 3;
inline constexpr BYTE kShapeClass = 1;
// The description's mark and version.
inline constexpr BYTE kMark0 = 'S';
inline constexpr BYTE kMark1 = 'K';
// SkReadEntityBody accepts this value only, so a changed layout in Describe needs both a new
// version and a matching reader.
inline constexpr WORD kVersion = 1;
// Switch bits of the description.
enum : BYTE { kSwLine = 0x01, kSwFill = 0x02, kSwShadow = 0x04, kSwAux = 0x08 };

// Collects a record body in memory, low byte first, so that its length is known before the header
// is written.
class OUT {
public:
    void U8(BYTE b) { m.push_back(b); }
    void U16(WORD w)
    {
        U8(BYTE(w));
        U8(BYTE(w >> 8));
    }
    void U32(DWORD d)
    {
        U16(WORD(d));
        U16(WORD(d >> 16));
    }
    void I32(LONG l) { U32(DWORD(l)); }
    // A coordinate of the 16-bit precision the pictures are written in.
    void C16(LONG l) { U16(WORD(SHORT(std::clamp<LONG>(l, -32768, 32767)))); }
    // Writes 16.16 fixed point: 1.5 becomes 98304. The clamp keeps the scaled value inside a
    // signed 32-bit integer, as 32767 * 65536 is 2147418112.
    void Fixed(double d) { I32(LONG(std::lround(std::clamp(d, -32767.0, 32767.0) * 65536.0))); }
    std::vector<BYTE> m;
};

// Reads back what OUT writes. The first read past the end sets a failure that stays set, and later
// reads return 0, so a caller can take a run of fields and test Ok once. It keeps a reference, so
// the byte vector must outlive it.
class IN {
public:
    explicit IN(const std::vector<BYTE>& b) : m_b(b) {}
    // The subtraction cannot wrap, because the position only advances after a byte was found to be
    // there.
    bool Has(size_t cb) const { return m_fOk && m_b.size() - m_pos >= cb; }
    size_t Left() const { return m_fOk ? m_b.size() - m_pos : 0; }
    BYTE U8()
    {
        if (!Has(1)) {
            m_fOk = false;
            return 0;
        }
        return m_b[m_pos++];
    }
    WORD U16()
    {
        // The low byte is read in its own statement because C++ does not fix the order in which
        // the two operands of | are evaluated. U32 does the same with its low word.
        const BYTE lo = U8();
        return WORD(lo | U8() << 8);
    }
    DWORD U32()
    {
        const WORD lo = U16();
        return DWORD(lo) | DWORD(U16()) << 16;
    }
    LONG I32() { return LONG(U32()); }
    double Fixed() { return I32() / 65536.0; }
    bool Ok() const { return m_fOk; }

private:
    const std::vector<BYTE>& m_b;
    size_t m_pos = 0;
    bool m_fOk = true;
};

// The header's length is that of the body alone; sub-records, when there are some, follow it and
// are not included.
void PutRecord(std::vector<BYTE>* p, BYTE bClass, BYTE bType, const std::vector<BYTE>& body, DWORD cSub = 0)
{
    SkPutHeader(p, bClass, bType, cSub, DWORD(body.size()));
    p->insert(p->end(), body.begin(), body.end());
}

// The fourth byte is written as 0 whatever the colour holds there; Describe keeps the full value.
void Rgbt(OUT* o, DWORD c)
{
    o->U8(BYTE(c));
    o->U8(BYTE(c >> 8));
    o->U8(BYTE(c >> 16));
    o->U8(0);
}

// The description of the shape: everything ReadShape needs to make it again.
void Describe(const CShape& s, const std::vector<POINT>& rawPoints, const RECT& rcPoints, const LONG* alSlot, OUT* o)
{
    // The fields carry no tags or lengths, so their order and widths must match SkReadEntityBody
    // one for one. A field added here must be read at the same place there.
    const CShapeProperties& pr = s.Properties();
    o->U8(kMark0);
    o->U8(kMark1);
    o->U16(kVersion);
    o->U16(s.Type());
    RECT rc;
    s.GetBounds(&rc);
    for (LONG v : {rc.left, rc.top, rc.right, rc.bottom})
        o->I32(v);
    o->U8(BYTE((pr.m_fLine ? kSwLine : 0) | (pr.m_fFill ? kSwFill : 0) | (pr.m_fShadow ? kSwShadow : 0)
               | (pr.m_fAuxiliary ? kSwAux : 0)));
    o->U8(pr.m_line.bStyle);
    o->U32(pr.m_line.dwColor);
    o->U16(pr.m_line.wWidth);
    o->U8(pr.m_line.bHead);
    o->U8(pr.m_line.bTail);
    o->U16(pr.m_line.wFlags);
    const SKFILLPROPS& f = pr.m_fill;
    o->U8(BYTE(f.nKind));
    o->U32(f.dwFore);
    o->U32(f.dwBack);
    o->U16(f.wPattern);
    o->U8(f.bGradientType);
    o->U16(f.wGradientPattern);
    // Fixed point rounds to 1/65536, so a value may come back slightly changed: 0.1 is stored as
    // 6554 and read as about 0.100006.
    o->Fixed(f.dGradientAngle);
    o->Fixed(f.dGradientX);
    o->Fixed(f.dGradientY);
    o->U16(f.wGradientSteps);
    o->U32(f.adwTexture[0]);
    o->U32(f.adwTexture[1]);
    for (LONG v : f.alTexture)
        o->I32(v);
    o->Fixed(f.fTexture);
    o->I32(pr.m_shadow.x);
    o->I32(pr.m_shadow.y);
    o->U32(pr.m_shadow.dwColor);
    o->I32(pr.m_shadow.lValue);
    CTFMMATRIX m;
    s.GetTransform(&m);
    for (double d : {m.eM11, m.eM12, m.eM21, m.eM22})
        o->Fixed(d);
    // The offsets are kept in whole units; a fraction in eDx or eDy is rounded away.
    o->I32(LONG(std::lround(m.eDx)));
    o->I32(LONG(std::lround(m.eDy)));
    for (int i = 0; i < 6; ++i)
        o->I32(alSlot[i]);
    // The points are written unmapped along with the rectangle they were given in. With the bounds
    // written earlier, the reader can rebuild the same mapping for GetPointList.
    o->U32(DWORD(rawPoints.size()));
    for (LONG v : {rcPoints.left, rcPoints.top, rcPoints.right, rcPoints.bottom})
        o->I32(v);
    for (const POINT& p : rawPoints) {
        o->I32(p.x);
        o->I32(p.y);
    }
}

// The attribute records of the shape, then its drawing records.
void DrawingRecords(const CShape& s, std::vector<BYTE>* pOut, DWORD* pcRecords)
{
    // These records draw the shape for a reader that does not use the description. ReadShape skips
    // over them and rebuilds the shape from the description alone.
    const CShapeProperties& pr = s.Properties();
    DWORD n = 0;
    // Each record written must also be counted, since the total becomes the sub-record count in
    // the entity's header. A record missing from it would put SkipLogicalRecord out of step.
    auto attr = [&](BYTE bType, const OUT& o) {
        PutRecord(pOut, kAttrClass, bType, o.m);
        ++n;
    };
    if (pr.m_fLine) {
        OUT c;
        Rgbt(&c, pr.m_line.dwColor);
        attr(kRecPenColor, c);
        OUT w;
        w.U16(pr.m_line.wWidth);
        w.U16(pr.m_line.wWidth);
        attr(kRecPenSize, w);
        OUT st;
        // Only the low four bits reach the drawing record, so 0x13 is written as 3; the
        // description keeps the whole byte.
        st.U16(pr.m_line.bStyle & 0x0F);
        attr(kRecPenStyle, st);
        if (pr.m_line.bHead != 0 || pr.m_line.bTail != 0) {
            OUT e;
            // Head style in the low byte, tail style in the high one: head 2 and tail 3 give
            // 0x0302.
            e.U16(WORD(pr.m_line.bHead | pr.m_line.bTail << 8));
            attr(kRecLineEnds, e);
        }
    }
    if (pr.m_fFill) {
        const SKFILLPROPS& f = pr.m_fill;
        if (f.nKind == kSkFillGradient) {
            OUT g;
            g.Fixed(f.dGradientAngle);
            // The centre is written here in whole percent from 0 to 100, while the description
            // keeps the finer, wider value.
            g.U16(WORD(std::lround(std::clamp(f.dGradientX, 0.0, 100.0))));
            g.U16(WORD(std::lround(std::clamp(f.dGradientY, 0.0, 100.0))));
            g.U8(0);
            attr(kRecBrushGradient, g);
            OUT c;
            c.U8(f.bGradientType == 0 ? 1 : f.bGradientType);
            c.U16(2);
            Rgbt(&c, f.dwFore);
            Rgbt(&c, f.dwBack);
            c.U16(0x8000);
            attr(kRecBrushColor, c);
        } else {
            OUT c;
            c.U8(0);
            Rgbt(&c, f.dwFore);
            attr(kRecBrushColor, c);
            OUT b;
            Rgbt(&b, f.dwBack);
            attr(kRecBrushBack, b);
            // A texture fill gets just the two colour records here; its ids and values are carried
            // by the description.
            if (f.nKind == kSkFillPattern) {
                OUT p;
                p.U16(f.wPattern);
                attr(kRecBrushPattern, p);
            }
        }
    }
    CTFMMATRIX m;
    s.GetTransform(&m);
    // Only the four linear entries count. The offsets are left out of the drawing records;
    // Translate has already moved the bounds from which the primitives are made.
    const bool fLinear = m.eM11 != 1 || m.eM22 != 1 || m.eM12 != 0 || m.eM21 != 0;
    for (const SKPRIMITIVE& p : SkPrimitives(s)) {
        OUT o;
        WORD wFlags = 0;
        if (pr.m_fLine)
            wFlags |= kObjFramed;
        if (p.fClosed) {
            wFlags |= kObjClosed;
            if (pr.m_fFill)
                wFlags |= kObjFilled;
        }
        if (fLinear)
            wFlags |= kObjScale | kObjSkew;
        o.U16(wFlags);
        if (fLinear) {
            // The order here is M11, M22, M21, M12, unlike the M11, M12, M21, M22 of the
            // description.
            o.Fixed(m.eM11);
            o.Fixed(m.eM22);
            o.Fixed(m.eM21);
            o.Fixed(m.eM12);
        }
        BYTE bType = kRecRectangle;
        switch (p.nKind) {
        case kSkPrimPoly: {
            bType = kRecPolyline;
            // The count field has 16 bits, so a longer list is cut to 65535 points; the loop uses
            // the same limit to keep count and points in step.
            const size_t c = std::min<size_t>(p.points.size(), 0xFFFF);
            o.U16(WORD(c));
            for (size_t i = 0; i < c; ++i) {
                o.C16(p.points[i].x);
                o.C16(p.points[i].y);
            }
            break;
        }
        case kSkPrimRect:
            // Each value is held to the 16-bit range, so an edge at 40000 is written as 32767. The
            // description keeps the 32-bit bounds.
            for (LONG v : {p.rc.left, p.rc.top, p.rc.right, p.rc.bottom, p.rx, p.ry})
                o.C16(v);
            break;
        default: {
            bType = kRecArc;
            // A rectangle {100, 200, 500, 400} gives centre (300, 300) with half extents 200 and
            // 100.
            const LONG cx = (p.rc.left + p.rc.right) / 2;
            const LONG cy = (p.rc.top + p.rc.bottom) / 2;
            const LONG rx = (p.rc.right - p.rc.left) / 2;
            const LONG ry = (p.rc.bottom - p.rc.top) / 2;
            // Start and end at the same point: the whole ellipse.
            for (LONG v : {cx, cy, rx, ry, rx, LONG(0), rx, LONG(0)})
                o.C16(v);
            o.U16(0);
            break;
        }
        }
        PutRecord(pOut, kShapeClass, bType, o.m);
        ++n;
    }
    *pcRecords = n;
}

// One entity record: the group of class 5 with the description and the drawing records.
void Entity(const CShape& s, const std::vector<POINT>& rawPoints, const RECT& rcPoints, const LONG* alSlot,
            std::vector<BYTE>* pOut)
{
    // Body and sub-records are built in separate buffers because the header, which comes first,
    // needs the body length and the number of sub-records.
    OUT body;
    body.U16(kObjScope);
    Describe(s, rawPoints, rcPoints, alSlot, &body);
    std::vector<BYTE> subs;
    DWORD cSub = 0;
    DrawingRecords(s, &subs, &cSub);
    // The body length covers the object prefix and the description only; the drawing records are
    // announced by cSub.
    SkPutHeader(pOut, kSkEntityClass, kSkGroupType, cSub, DWORD(body.m.size()));
    pOut->insert(pOut->end(), body.m.begin(), body.m.end());
    pOut->insert(pOut->end(), subs.begin(), subs.end());
}

// Reverses SkPutCount. A count takes one, three or five bytes, and a file that ends inside it
// fails without setting *pv.
bool ReadCount(WFILE* pFile, DWORD* pv)
{
    BYTE b;
    if (wread(pFile, &b, 1) != 1)
        return false;
    if (b != 0xFF) {
        *pv = b;
        return true;
    }
    BYTE a[2];
    if (wread(pFile, a, 2) != 2)
        return false;
    const WORD w = WORD(a[0] | a[1] << 8);
    // A clear top bit means the word is the whole count; a set one means it holds the upper 15
    // bits and another word follows.
    if ((w & 0x8000) == 0) {
        *pv = w;
        return true;
    }
    if (wread(pFile, a, 2) != 2)
        return false;
    *pv = DWORD(w & 0x7FFF) << 16 | WORD(a[0] | a[1] << 8);
    return true;
}

}  // namespace

// The five-byte form has 31 bits for the value, so counts go up to 0x7FFFFFFF.
void SkPutCount(std::vector<BYTE>* p, DWORD v)
{
    // 0xFF is kept as the mark of the longer forms, so 254 takes one byte while 255 is written as
    // FF FF 00.
    if (v < 0xFF) {
        p->push_back(BYTE(v));
    } else if (v <= 0x7FFF) {
        p->push_back(0xFF);
        p->push_back(BYTE(v));
        p->push_back(BYTE(v >> 8));
    } else {
        // For 100000, which is 0x186A0, first is 0x8001 and the bytes are FF 01 80 A0 86.
        const WORD first = WORD(0x8000 | ((v >> 16) & 0x7FFF));
        p->insert(p->end(), {BYTE(0xFF), BYTE(first), BYTE(first >> 8), BYTE(v), BYTE(v >> 8)});
    }
}

// ReadRecordInfo takes these fields in the same order: class, type, sub-record count, body length.
void SkPutHeader(std::vector<BYTE>* p, BYTE bClass, BYTE bType, DWORD cSub, DWORD cbBody)
{
    p->push_back(bClass);
    p->push_back(bType);
    SkPutCount(p, cSub);
    SkPutCount(p, cbBody);
}

// The whole output is built in memory and written in one call, so the lengths are known by then
// and there is one result to check.
int CShape::Write(WFILE* pFile) const
{
    std::vector<BYTE> out;
    if (m_props.m_fShadow) {
        // The shadow: the shape moved by the shadow's offsets, filled in the shadow's colour,
        // without a line or a shadow of its own; drawn first, under the shape.
        CShape shadow(*this);
        // Moving the bounds is enough for a point list too, since its points are mapped onto them
        // when the records are made.
        shadow.Translate(m_props.m_shadow.x, m_props.m_shadow.y);
        shadow.m_props.m_fLine = FALSE;
        shadow.m_props.m_fFill = TRUE;
        shadow.m_props.m_fShadow = FALSE;
        // Starting from a fresh group makes the shadow a plain solid, even when the shape has a
        // gradient, pattern or texture.
        shadow.m_props.m_fill = SKFILLPROPS{};
        shadow.m_props.m_fill.dwFore = m_props.m_shadow.dwColor & 0x00FFFFFF;
        shadow.m_props.m_fill.dwBack = m_props.m_shadow.dwColor & 0x00FFFFFF;
        std::vector<BYTE> subs;
        std::vector<POINT> movedPoints = shadow.m_points;
        Entity(shadow, movedPoints, shadow.m_rcPoints, shadow.m_alSlot, &subs);
        Entity(*this, m_points, m_rcPoints, m_alSlot, &subs);
        OUT body;
        body.U16(0);
        // Two is the number of direct sub-records, the shadow's entity and the shape's. The
        // drawing records inside them are counted in their own headers.
        SkPutHeader(&out, kSkGroupClass, kSkGroupType, 2, DWORD(body.m.size()));
        out.insert(out.end(), body.m.begin(), body.m.end());
        out.insert(out.end(), subs.begin(), subs.end());
    } else {
        Entity(*this, m_points, m_rcPoints, m_alSlot, &out);
    }
    return wwrite(pFile, out.data(), DWORD(out.size())) == LONG(out.size()) ? 0 : 1;
}

IEntity* SkReadEntityBody(const std::vector<BYTE>& body)
{
    IN in(body);
    const WORD wObj = in.U16();
    // The prefix may be 0 or the scope bit alone. With another bit set the body is refused, since
    // the description is expected right after these two bytes.
    if ((wObj & ~kObjScope) != 0)
        return nullptr;
    if (in.U8() != kMark0 || in.U8() != kMark1 || in.U16() != kVersion)
        return nullptr;
    const SHAPETYPE type = in.U16();
    RECT rc;
    rc.left = in.I32();
    rc.top = in.I32();
    rc.right = in.I32();
    rc.bottom = in.I32();
    // Fields missing from a short body read as 0, so Ok is tested before a shape is made from
    // them.
    if (!in.Ok() || !SkKnownType(type))
        return nullptr;
    // The smart pointer frees the shape on the early returns below. The shape gets a new identity,
    // as the description does not carry the old one.
    auto pShape = std::make_unique<CShape>(type, rc);
    CShapeProperties& pr = pShape->m_props;
    const BYTE bSw = in.U8();
    pr.m_fLine = (bSw & kSwLine) != 0 ? TRUE : FALSE;
    pr.m_fFill = (bSw & kSwFill) != 0 ? TRUE : FALSE;
    pr.m_fShadow = (bSw & kSwShadow) != 0 ? TRUE : FALSE;
    pr.m_fAuxiliary = (bSw & kSwAux) != 0 ? TRUE : FALSE;
    pr.m_line.bStyle = in.U8();
    pr.m_line.dwColor = in.U32();
    pr.m_line.wWidth = in.U16();
    pr.m_line.bHead = in.U8();
    pr.m_line.bTail = in.U8();
    pr.m_line.wFlags = in.U16();
    SKFILLPROPS& f = pr.m_fill;
    f.nKind = in.U8();
    f.dwFore = in.U32();
    f.dwBack = in.U32();
    f.wPattern = in.U16();
    f.bGradientType = in.U8();
    f.wGradientPattern = in.U16();
    f.dGradientAngle = in.Fixed();
    f.dGradientX = in.Fixed();
    f.dGradientY = in.Fixed();
    f.wGradientSteps = in.U16();
    f.adwTexture[0] = in.U32();
    f.adwTexture[1] = in.U32();
    for (LONG& v : f.alTexture)
        v = in.I32();
    f.fTexture = float(in.Fixed());
    pr.m_shadow.x = in.I32();
    pr.m_shadow.y = in.I32();
    pr.m_shadow.dwColor = in.U32();
    pr.m_shadow.lValue = in.I32();
    CTFMMATRIX& m = pShape->m_matrix;
    m.eM11 = in.Fixed();
    m.eM12 = in.Fixed();
    m.eM21 = in.Fixed();
    m.eM22 = in.Fixed();
    m.eDx = in.I32();
    m.eDy = in.I32();
    // The flags are not stored; they are worked out again from the entries just read.
    m.dwFlags = m.FlagsFromEntries();
    for (LONG& v : pShape->m_alSlot)
        v = in.I32();
    const DWORD cPoints = in.U32();
    RECT& rp = pShape->m_rcPoints;
    rp.left = in.I32();
    rp.top = in.I32();
    rp.right = in.I32();
    rp.bottom = in.I32();
    // The count is checked against the bytes left before the list is sized.
    if (!in.Ok() || f.nKind < kSkFillSolid || f.nKind > kSkFillTexture4 || in.Left() / 8 < cPoints)
        return nullptr;
    pShape->m_points.resize(cPoints);
    for (POINT& p : pShape->m_points) {
        p.x = in.I32();
        p.y = in.I32();
    }
    if (!in.Ok())
        return nullptr;
    // Ownership passes to the caller.
    return pShape.release();
}

// The end is taken once, here, and the later range checks use it; a null file gives an end of 0.
CQmg2Stream::CQmg2Stream(WFILE* pFile, int /*nMode*/) : m_pFile(pFile), m_lEnd(pFile != nullptr ? wfsize(pFile) : 0) {}

// On success the file stands at the first byte of the body and the four outputs are set. On
// failure they are left alone, though the position may have moved.
BOOL CQmg2Stream::ReadRecordInfo(BYTE* pbClass, BYTE* pbType, DWORD* pcSub, DWORD* pcbBody)
{
    if (m_pFile == nullptr)
        return FALSE;
    BYTE ab[2];
    if (wread(m_pFile, ab, 2) != 2)
        return FALSE;
    DWORD cSub = 0, cb = 0;
    if (!ReadCount(m_pFile, &cSub) || !ReadCount(m_pFile, &cb))
        return FALSE;
    const LONG lPos = wtell(m_pFile);
    // A body length that runs past the end of the file is refused here, so callers can use it to
    // seek or to size a buffer.
    if (lPos < 0 || DWORD(m_lEnd - lPos) < cb)
        return FALSE;
    *pbClass = ab[0];
    *pbType = ab[1];
    *pcSub = cSub;
    *pcbBody = cb;
    return TRUE;
}

// Must be called with the file at the start of the body, as ReadRecordInfo leaves it. With cbBody
// 0 it skips the sub-records alone.
BOOL CQmg2Stream::SkipLogicalRecord(DWORD cSub, DWORD cbBody)
{
    if (!Seek(GetPosition() + LONG(cbBody)))
        return FALSE;
    // Sub-records counted down in a loop: each header adds its own.
    ULONGLONG cPending = cSub;
    while (cPending > 0) {
        BYTE c, t;
        DWORD cs, cb;
        if (!ReadRecordInfo(&c, &t, &cs, &cb) || !Seek(GetPosition() + LONG(cb)))
            return FALSE;
        // A header settles one pending record and adds its own children: with 2 pending, a record
        // with 3 sub-records leaves 2 - 1 + 3 = 4. Counting this way needs no recursion, however
        // deep the nesting.
        cPending = cPending - 1 + cs;
    }
    return TRUE;
}

BOOL CQmg2Stream::ReadBytes(std::vector<BYTE>* pOut, DWORD cb)
{
    const LONG lPos = GetPosition();
    // The length is tested against the file before the buffer is sized, so a huge count does not
    // cause a huge allocation.
    if (lPos < 0 || DWORD(m_lEnd - lPos) < cb)
        return FALSE;
    pOut->assign(cb, 0);
    return cb == 0 || wread(m_pFile, pOut->data(), cb) == LONG(cb) ? TRUE : FALSE;
}

BOOL CQmg2Stream::Seek(LONG lPos)
{
    // The end itself is a valid position, the one reached after the last record.
    if (m_pFile == nullptr || lPos < 0 || lPos > m_lEnd)
        return FALSE;
    return wseek(m_pFile, lPos, 0) == lPos ? TRUE : FALSE;
}

LONG CQmg2Stream::GetPosition() const
{
    return wtell(m_pFile);
}

IEntity* ReadShape(CQmg2Stream* pStream, CShapeProperties* pProps, IDrawToolUndo* /*pUndo*/, int /*nMode*/,
                   ULONG cbLeft, UINT* puOut, IEntityEnv* /*pEnv*/)
{
    // The size used is cleared first, so each failure below reports 0.
    if (puOut != nullptr)
        *puOut = 0;
    if (pStream == nullptr)
        return nullptr;
    const LONG lStart = pStream->GetPosition();
    BYTE bClass, bType;
    DWORD cSub, cb;
    if (!pStream->ReadRecordInfo(&bClass, &bType, &cSub, &cb))
        return nullptr;
    IEntity* pEntity = nullptr;
    // The body must fit in the caller's remaining bytes before it is read.
    if (bClass == kSkEntityClass && bType == kSkGroupType && cb <= cbLeft) {
        std::vector<BYTE> body;
        if (!pStream->ReadBytes(&body, cb))
            return nullptr;
        // This may be null for an entity with a description that is not recognised. The
        // sub-records are still skipped, so a null result with a non-zero *puOut means a record
        // passed over, and one with 0 means a failure.
        pEntity = SkReadEntityBody(body);
        // ReadBytes has already moved past the body, hence the length of 0.
        if (!pStream->SkipLogicalRecord(cSub, 0)) {
            delete pEntity;
            return nullptr;
        }
    } else if (!pStream->SkipLogicalRecord(cSub, cb)) {
        return nullptr;
    }
    const LONG lEnd = pStream->GetPosition();
    // The sub-records add to the length, so the whole record is measured again once its end is
    // known.
    if (ULONG(lEnd - lStart) > cbLeft) {
        delete pEntity;
        return nullptr;
    }
    if (puOut != nullptr)
        *puOut = UINT(lEnd - lStart);
    // The cast gives null for a null entity, so the caller's properties change only when a shape
    // was read. The caller owns the returned entity.
    if (auto* pShape = dynamic_cast<CShape*>(pEntity); pShape != nullptr && pProps != nullptr)
        *pProps = pShape->Properties();
    return pEntity;
}
