// gdimeta.cpp: metafiles. A metafile DC records the calls made on it (lines, shapes, fills,
// text, DIBs, the pens, brushes and fonts selected by their definitions, colours, modes,
// mapping, transforms, paths and clip rectangles) as records of a layout of our own
// (docs/formats/metafile.md); its bytes go out and come back through GetMetaFileBitsEx and
// SetMetaFileBitsEx, which refuses bytes that are not a whole metafile, and PlayMetaFile makes
// the same calls again on another DC.
#include "platform/win/gdiint.h"

#include "platform/win/cursor.h"
#include "platform/win/winuser.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns drawing calls into a byte stream and back. The GdiMeta routines append records to a
// metafile DC's MFRECORDER through GdiMetaRecord; CloseMetaFile puts the header in front, deletes
// the DC and hands out a METAOBJ. SetMetaFileBitsEx and PlayMetaFile both go through
// ForEachRecord, which checks the framing and each record with RecordOk before any is acted on.
// PlayOne relies on that and indexes arguments and data without checks of its own, so the
// recorder, the RecordOk case and the PlayOne case of an operation must change together.
constexpr BYTE kMfMagic[4] = {'Q', 'M', 'W', 'F'};
constexpr WORD kMfVersion = 1;
// Magic (4 bytes), version (2), header size (2), record count (4) and total size including this
// header (4).
constexpr size_t kMfHeaderSize = 16;
// Opcode (2 bytes), argument count (2) and data length (4). The arguments follow as 32-bit
// numbers, then the data padded to 4 bytes, so a MoveTo record takes 8 + 2 * 4 = 16 bytes.
constexpr size_t kMfRecordHead = 8;
// Far beyond any picture a document holds; a count or size claiming more is damage.
constexpr size_t kMfMaxBytes = size_t{256} << 20;
// The longest known record, a font, has 13 arguments.
constexpr WORD kMfMaxArgs = 64;
// The face name is stored at its full length in 16-bit units, so a font record has one fixed size.
constexpr size_t kFaceBytes = LF_FACESIZE * 2;

// Keeps only the low 16 bits of n, so callers must pass a value that fits.
void MfPutU16(std::vector<BYTE>& v, uint32_t n)
{
    v.push_back(static_cast<BYTE>(n & 0xFF));
    v.push_back(static_cast<BYTE>((n >> 8) & 0xFF));
}

// Low half first: 0x11223344 goes out as 44 33 22 11 on any machine.
void MfPutU32(std::vector<BYTE>& v, uint32_t n)
{
    MfPutU16(v, n & 0xFFFF);
    MfPutU16(v, n >> 16);
}

// Reads byte by byte, so p may have any alignment; the caller must already know that the bytes are
// there.
uint32_t MfGetU16(const BYTE* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t MfGetU32(const BYTE* p) { return MfGetU16(p) | (MfGetU16(p + 2) << 16); }
LONG MfGetI32(const BYTE* p) { return static_cast<LONG>(MfGetU32(p)); }

// Rounds up to a multiple of 4: 5 gives 8, 8 stays 8 and 0 stays 0.
size_t Pad4(size_t n) { return (n + 3) & ~size_t{3}; }

// One record as read back: its arguments decoded, its data still in the metafile's bytes.
struct MFREC {
    WORD op = 0;
    std::vector<LONG> args;
    // Borrowed: valid only as long as the buffer the record was read from.
    const BYTE* pData = nullptr;
    size_t cbData = 0;
};

// The bytes of a DIB record hold a header, a colour table and rows; the size they claim must
// be there before StretchDIBits reads them.
bool DibFits(const MFREC& r)
{
    // The fields below are read at fixed offsets of a 40-byte header, so this test has to come
    // first.
    if (r.cbData < 40)
        return false;
    const BYTE* p = r.pData;
    const uint32_t cbHeader = MfGetU32(p);
    // Widened to 64 bits so that the height, negative for a top-down DIB, can be negated without
    // overflow.
    const int64_t cx = MfGetI32(p + 4), cy = MfGetI32(p + 8);
    const uint32_t bpp = MfGetU16(p + 14), compression = MfGetU32(p + 16), clrUsed = MfGetU32(p + 32);
    if (cbHeader < 40 || cbHeader > r.cbData || cx <= 0 || cy == 0 || cx > 32767 || cy > 32767 || cy < -32767)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return false;
    const uint64_t nColors = bpp <= 8 ? (clrUsed != 0 ? clrUsed : (1u << bpp)) : 0;
    if (nColors > (1u << bpp) && bpp <= 8)
        return false;
    // A DIB_PAL_COLORS table holds 16-bit palette indices instead of 4-byte colours. Reading
    // args[8] requires that the caller has checked the argument count.
    const uint64_t cbEntry = r.args[8] == DIB_PAL_COLORS ? 2 : 4;
    // Three 4-byte masks follow a 40-byte header with BI_BITFIELDS; longer headers hold the masks
    // within themselves.
    const uint64_t cbColors = nColors * cbEntry + (compression == BI_BITFIELDS && cbHeader == 40 ? 12 : 0);
    // Rows end on a 4-byte boundary: 3 pixels at 24 bits are 72 bits, which take 12 bytes.
    const uint64_t cbRow = ((static_cast<uint64_t>(cx) * bpp + 31) / 32) * 4;
    const uint64_t cbRows = cbRow * static_cast<uint64_t>(cy < 0 ? -cy : cy);
    // Spare bytes after the rows are accepted; only a shortfall is refused.
    return cbHeader + cbColors + cbRows <= r.cbData;
}

// Whether a known record's arguments and data agree; unknown operations pass (they are
// skipped when played).
bool RecordOk(const MFREC& r)
{
    const size_t n = r.args.size();
    // For records whose single argument is a point count: the data must be exactly 8 bytes a
    // point, so 3 points need 24 bytes.
    auto points = [&](size_t iCount, size_t nMin) {
        if (n != 1 || r.args[iCount] < 0 || static_cast<size_t>(r.args[iCount]) < nMin)
            return false;
        return r.cbData == static_cast<size_t>(r.args[iCount]) * 8;
    };
    switch (r.op) {
    case kMfPolyline:
    case kMfPolygon: return points(0, 2);
    case kMfPolylineTo: return points(0, 1);
    // One start point and three more per curve: 4, 7, 10 and so on. PolyBezierTo starts at the
    // current position, so its count is a plain multiple of 3.
    case kMfPolyBezier: return points(0, 4) && (r.args[0] - 1) % 3 == 0;
    case kMfPolyBezierTo: return points(0, 3) && r.args[0] % 3 == 0;
    case kMfPolyPolygon:
    case kMfPolyPolyline: {
        // Each figure has a 4-byte count at the front of the data, so this bound keeps the loop
        // below inside the data.
        if (n != 1 || r.args[0] < 1 || static_cast<size_t>(r.args[0]) > r.cbData / 4)
            return false;
        const size_t nFigs = static_cast<size_t>(r.args[0]);
        size_t nPts = 0;
        for (size_t i = 0; i < nFigs; ++i) {
            const uint32_t c = MfGetU32(r.pData + 4 * i);
            // Bounding each count and the running sum keeps nPts from wrapping, so that the exact
            // size comparison after the loop means something.
            if (c < 2 || c > kMfMaxBytes / 8)
                return false;
            nPts += c;
            if (nPts > kMfMaxBytes / 8)
                return false;
        }
        return r.cbData == nFigs * 4 + nPts * 8;
    }
    case kMfExtTextOutW:
    case kMfExtTextOutA: {
        if (n != 10 || r.args[8] < 0)
            return false;
        const size_t c = static_cast<size_t>(r.args[8]);
        const size_t cbUnit = r.op == kMfExtTextOutW ? 2 : 1;
        // Optional 4-byte advances come first, then the characters: 3 wide characters with
        // advances take 12 + 6 = 18 bytes. The limit on c is tested first so that the products
        // cannot wrap.
        return c <= kMfMaxBytes && r.cbData == (r.args[9] != 0 ? 4 * c : 0) + cbUnit * c;
    }
    // The data is the dash list of an extended pen, at most 16 lengths of 4 bytes each.
    case kMfSelectPen: return n == 4 && r.cbData % 4 == 0 && r.cbData / 4 <= 16;
    case kMfSelectBrush: return n == 3 && r.cbData == 0;
    case kMfSelectFont: return n == 13 && r.cbData == kFaceBytes;
    // The count is tested first because DibFits reads args[8].
    case kMfStretchDIBits: return n == 10 && DibFits(r);
    case kMfMoveTo:
    case kMfLineTo:
    case kMfSetWindowOrg:
    case kMfSetWindowExt:
    case kMfSetViewportOrg:
    case kMfSetViewportExt: return n == 2 && r.cbData == 0;
    case kMfRectangle:
    case kMfEllipse:
    case kMfIntersectClipRect:
    case kMfExcludeClipRect: return n == 4 && r.cbData == 0;
    case kMfRoundRect: return n == 6 && r.cbData == 0;
    case kMfArc:
    case kMfPie:
    case kMfChord: return n == 8 && r.cbData == 0;
    case kMfFillRect: return n == 7 && r.cbData == 0;
    case kMfSetPixel: return n == 3 && r.cbData == 0;
    case kMfPatBlt: return n == 5 && r.cbData == 0;
    case kMfDrawIcon: return n == 6 && r.cbData == 0;
    case kMfSetWorldTransform: return n == 6 && r.cbData == 0;
    case kMfModifyWorldTransform: return n == 7 && r.cbData == 0;
    case kMfSaveDC:
    case kMfBeginPath:
    case kMfEndPath:
    case kMfAbortPath:
    case kMfCloseFigure:
    case kMfStrokePath:
    case kMfFillPath:
    case kMfStrokeAndFillPath: return n == 0 && r.cbData == 0;
    case kMfSetTextColor:
    case kMfSetBkColor:
    case kMfSetBkMode:
    case kMfSetTextAlign:
    case kMfSetROP2:
    case kMfSetPolyFillMode:
    case kMfSetTextCharacterExtra:
    case kMfSetMapMode:
    case kMfRestoreDC:
    case kMfSetGraphicsMode:
    case kMfSelectClipPath:
    case kMfSetArcDirection: return n == 1 && r.cbData == 0;
    default: return true;
    }
}

// Walks the records of a metafile's bytes; false, having called f for none of them, when the
// header or any record's framing or contents disagree with the bytes there are.
template <class F>
bool ForEachRecord(const BYTE* p, size_t cb, F f)
{
    if (p == nullptr || cb < kMfHeaderSize || cb > kMfMaxBytes || std::memcmp(p, kMfMagic, 4) != 0)
        return false;
    // The stored total must equal the buffer's length, so a cut or lengthened copy is refused
    // before its records are looked at.
    if (MfGetU16(p + 4) != kMfVersion || MfGetU16(p + 6) != kMfHeaderSize || MfGetU32(p + 12) != cb)
        return false;
    const uint32_t nRecords = MfGetU32(p + 8);
    // Records are collected first and handed to f only after the last one has passed, so damage
    // near the end cannot leave half a picture drawn.
    std::vector<MFREC> recs;
    size_t at = kMfHeaderSize;
    for (uint32_t i = 0; i < nRecords; ++i) {
        // at never passes cb, so cb - at cannot wrap; the bounds below compare against what is
        // left rather than adding to at.
        if (cb - at < kMfRecordHead)
            return false;
        MFREC r;
        r.op = static_cast<WORD>(MfGetU16(p + at));
        const size_t nArgs = MfGetU16(p + at + 2);
        r.cbData = MfGetU32(p + at + 4);
        at += kMfRecordHead;
        if (nArgs > kMfMaxArgs || nArgs * 4 > cb - at)
            return false;
        for (size_t k = 0; k < nArgs; ++k)
            r.args.push_back(MfGetI32(p + at + 4 * k));
        at += nArgs * 4;
        // The unpadded length is tested first because Pad4 of a length near 0xFFFFFFFF would wrap
        // to 0 where size_t has 32 bits.
        if (r.cbData > cb - at || Pad4(r.cbData) > cb - at)
            return false;
        r.pData = p + at;
        at += Pad4(r.cbData);
        if (!RecordOk(r))
            return false;
        recs.push_back(std::move(r));
    }
    // Bytes left over after the promised number of records also make the metafile invalid.
    if (at != cb)
        return false;
    for (const MFREC& r : recs)
        f(r);
    return true;
}

// GdiMetaRecord keeps the records below the size limit, so the total fits its 32-bit field. A
// recording without calls gives the bare 16-byte header, which is still a valid metafile.
std::vector<BYTE> MetafileBytes(const MFRECORDER& mf)
{
    std::vector<BYTE> v(kMfMagic, kMfMagic + 4);
    MfPutU16(v, kMfVersion);
    MfPutU16(v, kMfHeaderSize);
    MfPutU32(v, mf.nRecords);
    MfPutU32(v, static_cast<uint32_t>(kMfHeaderSize + mf.recs.size()));
    v.insert(v.end(), mf.recs.begin(), mf.recs.end());
    return v;
}

// The brush arguments a record carries: style, colour, hatch. A pattern brush is kept hollow.
void BrushArgs(const DCOBJ& dc, const BRUSHOBJ& br, LONG out[3])
{
    // Only solid and hatched brushes are fully described by these three numbers; other styles
    // become BS_NULL and paint nothing.
    out[0] = br.style == BS_SOLID || br.style == BS_HATCHED ? static_cast<LONG>(br.style) : BS_NULL;
    // The DC_BRUSH stock brush is recorded with the colour the DC has at this moment, and playback
    // makes an ordinary brush of that colour.
    out[1] = static_cast<LONG>(br.bDcBrush ? dc.st.crDcBrush : br.cr);
    out[2] = br.nHatch;
}

// Reads three arguments from a on, in the order BrushArgs writes them. The brush is new, so the
// caller has to delete it.
HBRUSH BrushFromArgs(const LONG* a)
{
    LOGBRUSH lb{static_cast<UINT>(a[0]), static_cast<COLORREF>(a[1]), static_cast<ULONG_PTR>(a[2])};
    return CreateBrushIndirect(&lb);
}

// Transform arguments hold the bits of a float, not its value: 0x3F800000 must come back as 1.0,
// where a cast would give 1065353216.0.
FLOAT FloatOf(LONG n)
{
    FLOAT f;
    std::memcpy(&f, &n, sizeof(f));
    return f;
}

// Uses the first six arguments only; a ModifyWorldTransform record has its mode in the seventh.
XFORM XformOf(const std::vector<LONG>& a)
{
    return XFORM{FloatOf(a[0]), FloatOf(a[1]), FloatOf(a[2]), FloatOf(a[3]), FloatOf(a[4]), FloatOf(a[5])};
}

// Decodes into a vector of its own because the data is little-endian and need not be aligned for
// POINT. The caller guarantees 8 * n bytes at p.
std::vector<POINT> PointsOf(const BYTE* p, size_t n)
{
    std::vector<POINT> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = POINT{MfGetI32(p + 8 * i), MfGetI32(p + 8 * i + 4)};
    return v;
}

// What one playback has made and where it stands.
struct MFPLAY {
    HDC hdc;
    HGDIOBJ hPen = nullptr, hBrush = nullptr, hFont = nullptr;  // made by the playback
    int nSaved = 0;                                             // SaveDC levels it added
};

// Selects an object the playback made, deleting the one of its kind it made before.
void SelectMade(MFPLAY& pl, HGDIOBJ& hSlot, HGDIOBJ hNew)
{
    // When creation failed, the object selected before stays in use.
    if (hNew == nullptr)
        return;
    // The new object is selected first, so that the DC has let go of the old one when it is
    // deleted.
    SelectObject(pl.hdc, hNew);
    if (hSlot != nullptr)
        DeleteObject(hSlot);
    hSlot = hNew;
}

// The arguments are x, y, options, a flag for the rectangle, its four sides, the character count
// and a flag for the advances. RecordOk has matched the count and the last flag with the data's
// length.
void PlayText(MFPLAY& pl, const MFREC& r)
{
    const std::vector<LONG>& a = r.args;
    const RECT rc{a[4], a[5], a[6], a[7]};
    const size_t c = static_cast<size_t>(a[8]);
    std::vector<INT> dx;
    const BYTE* p = r.pData;
    if (a[9] != 0) {
        for (size_t i = 0; i < c; ++i)
            dx.push_back(MfGetI32(p + 4 * i));
        // The characters start after the advances: with 3 characters, 12 bytes in.
        p += 4 * c;
    }
    const RECT* prc = a[3] != 0 ? &rc : nullptr;
    // Null, not an empty array, asks for the font's own advances.
    const INT* pdx = a[9] != 0 ? dx.data() : nullptr;
    if (r.op == kMfExtTextOutA) {
        ExtTextOutA(pl.hdc, a[0], a[1], static_cast<UINT>(a[2]), prc, reinterpret_cast<LPCSTR>(p), static_cast<UINT>(c), pdx);
        return;
    }
    // Wide characters are decoded one at a time, since an odd machine byte order or alignment must
    // not matter; the single-byte text above can be passed from the record directly.
    std::vector<WCHAR> text(c);
    for (size_t i = 0; i < c; ++i)
        text[i] = static_cast<WCHAR>(MfGetU16(p + 2 * i));
    ExtTextOutW(pl.hdc, a[0], a[1], static_cast<UINT>(a[2]), prc, text.data(), static_cast<UINT>(c), pdx);
}

void PlayPolyPoly(MFPLAY& pl, const MFREC& r)
{
    const size_t nFigs = static_cast<size_t>(r.args[0]);
    std::vector<DWORD> counts;
    // The counts are kept in two types because PolyPolygon takes them as INT and PolyPolyline as
    // DWORD.
    std::vector<INT> icounts;
    size_t nPts = 0;
    for (size_t i = 0; i < nFigs; ++i) {
        counts.push_back(MfGetU32(r.pData + 4 * i));
        icounts.push_back(static_cast<INT>(counts.back()));
        nPts += counts.back();
    }
    // The points of all figures lie in one run behind the 4-byte counts.
    const std::vector<POINT> pts = PointsOf(r.pData + 4 * nFigs, nPts);
    if (r.op == kMfPolyPolygon)
        PolyPolygon(pl.hdc, pts.data(), icounts.data(), static_cast<int>(nFigs));
    else
        PolyPolyline(pl.hdc, pts.data(), counts.data(), static_cast<DWORD>(nFigs));
}

// Reads the arguments in the order GdiMetaRecordSelect writes them; the two lists must stay in
// step.
void PlayFont(MFPLAY& pl, const MFREC& r)
{
    const std::vector<LONG>& a = r.args;
    LOGFONTW lf{};
    lf.lfHeight = a[0];
    lf.lfWidth = a[1];
    lf.lfEscapement = a[2];
    lf.lfOrientation = a[3];
    lf.lfWeight = a[4];
    lf.lfItalic = static_cast<BYTE>(a[5]);
    lf.lfUnderline = static_cast<BYTE>(a[6]);
    lf.lfStrikeOut = static_cast<BYTE>(a[7]);
    lf.lfCharSet = static_cast<BYTE>(a[8]);
    lf.lfOutPrecision = static_cast<BYTE>(a[9]);
    lf.lfClipPrecision = static_cast<BYTE>(a[10]);
    lf.lfQuality = static_cast<BYTE>(a[11]);
    lf.lfPitchAndFamily = static_cast<BYTE>(a[12]);
    for (size_t i = 0; i < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = static_cast<WCHAR>(MfGetU16(r.pData + 2 * i));
    // Bytes that came through SetMetaFileBitsEx may fill every place of the name, so the
    // terminator is set here.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    SelectMade(pl, pl.hFont, CreateFontIndirectW(&lf));
}

void PlayPen(MFPLAY& pl, const MFREC& r)
{
    const std::vector<LONG>& a = r.args;
    // The fourth argument tells a CreatePen pen (0) from an ExtCreatePen pen, whose dash lengths
    // are in the data.
    if (a[3] == 0) {
        SelectMade(pl, pl.hPen, CreatePen(a[0], a[1], static_cast<COLORREF>(a[2])));
        return;
    }
    std::vector<DWORD> dashes;
    for (size_t i = 0; i < r.cbData / 4; ++i)
        dashes.push_back(MfGetU32(r.pData + 4 * i));
    const LOGBRUSH lb{BS_SOLID, static_cast<COLORREF>(a[2]), 0};
    // ExtCreatePen wants a null pointer with a count of 0, so an empty list is not passed by its
    // address.
    SelectMade(pl, pl.hPen,
               ExtCreatePen(static_cast<DWORD>(a[0]), static_cast<DWORD>(a[1]), &lb, static_cast<DWORD>(dashes.size()),
                            dashes.empty() ? nullptr : dashes.data()));
}

// Results of the calls are not checked: one that fails is passed over and playback goes on with
// the next record.
void PlayOne(MFPLAY& pl, const MFREC& r)
{
    const std::vector<LONG>& a = r.args;
    const HDC hdc = pl.hdc;
    // Takes the number of points from the data's length, which RecordOk has found equal to the
    // recorded count.
    auto pts = [&] { return PointsOf(r.pData, r.cbData / 8); };
    switch (r.op) {
    case kMfMoveTo: MoveToEx(hdc, a[0], a[1], nullptr); return;
    case kMfLineTo: LineTo(hdc, a[0], a[1]); return;
    case kMfPolyline: { const auto v = pts(); Polyline(hdc, v.data(), static_cast<int>(v.size())); return; }
    case kMfPolylineTo: { const auto v = pts(); PolylineTo(hdc, v.data(), static_cast<DWORD>(v.size())); return; }
    case kMfPolygon: { const auto v = pts(); Polygon(hdc, v.data(), static_cast<int>(v.size())); return; }
    case kMfPolyBezier: { const auto v = pts(); PolyBezier(hdc, v.data(), static_cast<DWORD>(v.size())); return; }
    case kMfPolyBezierTo: { const auto v = pts(); PolyBezierTo(hdc, v.data(), static_cast<DWORD>(v.size())); return; }
    case kMfPolyPolygon:
    case kMfPolyPolyline: PlayPolyPoly(pl, r); return;
    case kMfRectangle: Rectangle(hdc, a[0], a[1], a[2], a[3]); return;
    case kMfRoundRect: RoundRect(hdc, a[0], a[1], a[2], a[3], a[4], a[5]); return;
    case kMfEllipse: Ellipse(hdc, a[0], a[1], a[2], a[3]); return;
    case kMfArc: Arc(hdc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); return;
    case kMfPie: Pie(hdc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); return;
    case kMfChord: Chord(hdc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); return;
    case kMfFillRect: {
        const RECT rc{a[0], a[1], a[2], a[3]};
        // This brush lives for one call and is never selected, so a FillRect leaves the brush
        // chosen by kMfSelectBrush alone.
        HBRUSH hbr = BrushFromArgs(&a[4]);
        if (hbr != nullptr)
            FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
        return;
    }
    case kMfExtTextOutW:
    case kMfExtTextOutA: PlayText(pl, r); return;
    case kMfSetTextColor: SetTextColor(hdc, static_cast<COLORREF>(a[0])); return;
    case kMfSetBkColor: SetBkColor(hdc, static_cast<COLORREF>(a[0])); return;
    case kMfSetBkMode: SetBkMode(hdc, a[0]); return;
    case kMfSetTextAlign: SetTextAlign(hdc, static_cast<UINT>(a[0])); return;
    case kMfSetROP2: SetROP2(hdc, a[0]); return;
    case kMfSetPolyFillMode: SetPolyFillMode(hdc, a[0]); return;
    case kMfSetTextCharacterExtra: SetTextCharacterExtra(hdc, a[0]); return;
    case kMfSetArcDirection: SetArcDirection(hdc, a[0]); return;
    case kMfSetMapMode: SetMapMode(hdc, a[0]); return;
    case kMfSetWindowOrg: SetWindowOrgEx(hdc, a[0], a[1], nullptr); return;
    case kMfSetWindowExt: SetWindowExtEx(hdc, a[0], a[1], nullptr); return;
    case kMfSetViewportOrg: SetViewportOrgEx(hdc, a[0], a[1], nullptr); return;
    case kMfSetViewportExt: SetViewportExtEx(hdc, a[0], a[1], nullptr); return;
    case kMfSaveDC:
        // Counted only when the save succeeded, since kMfRestoreDC uses the count as its limit.
        if (SaveDC(hdc) != 0)
            ++pl.nSaved;
        return;
    // With two levels saved, -1 is played and leaves one; -3, or a positive absolute level, is
    // skipped.
    case kMfRestoreDC:
        // Only levels the metafile saved itself, counted back from the newest: the states
        // below belong to the caller.
        if (a[0] < 0 && -a[0] <= pl.nSaved && RestoreDC(hdc, a[0]))
            pl.nSaved += a[0];
        return;
    case kMfSelectPen: PlayPen(pl, r); return;
    case kMfSelectBrush: SelectMade(pl, pl.hBrush, BrushFromArgs(a.data())); return;
    case kMfSelectFont: PlayFont(pl, r); return;
    case kMfSetGraphicsMode: SetGraphicsMode(hdc, a[0]); return;
    case kMfSetWorldTransform: { const XFORM x = XformOf(a); SetWorldTransform(hdc, &x); return; }
    case kMfModifyWorldTransform: {
        const XFORM x = XformOf(a);
        ModifyWorldTransform(hdc, &x, static_cast<DWORD>(a[6]));
        return;
    }
    case kMfBeginPath: BeginPath(hdc); return;
    case kMfEndPath: EndPath(hdc); return;
    case kMfAbortPath: AbortPath(hdc); return;
    case kMfCloseFigure: CloseFigure(hdc); return;
    case kMfStrokePath: StrokePath(hdc); return;
    case kMfFillPath: FillPath(hdc); return;
    case kMfStrokeAndFillPath: StrokeAndFillPath(hdc); return;
    case kMfSelectClipPath: SelectClipPath(hdc, a[0]); return;
    case kMfIntersectClipRect: IntersectClipRect(hdc, a[0], a[1], a[2], a[3]); return;
    case kMfExcludeClipRect: ExcludeClipRect(hdc, a[0], a[1], a[2], a[3]); return;
    case kMfSetPixel: SetPixel(hdc, a[0], a[1], static_cast<COLORREF>(a[2])); return;
    case kMfPatBlt: PatBlt(hdc, a[0], a[1], a[2], a[3], static_cast<DWORD>(a[4])); return;
    case kMfStretchDIBits: {
        const auto* pbmi = reinterpret_cast<const BITMAPINFO*>(r.pData);
        // The bits follow the header and the colour table in the record's data.
        const uint32_t cbHeader = MfGetU32(r.pData);
        const uint32_t bpp = MfGetU16(r.pData + 14), clrUsed = MfGetU32(r.pData + 32), comp = MfGetU32(r.pData + 16);
        // Must compute the same sizes as DibFits, or the bits pointer is wrong. At 8 bits with
        // clrUsed 0 and a 40-byte header, the table is 256 * 4 = 1024 bytes and the bits start at
        // 1064.
        const size_t nColors = bpp <= 8 ? (clrUsed != 0 ? clrUsed : (1u << bpp)) : 0;
        const size_t cbColors = nColors * (a[8] == DIB_PAL_COLORS ? 2 : 4) + (comp == BI_BITFIELDS && cbHeader == 40 ? 12 : 0);
        // The header is copied out so that it is aligned for the call that reads it.
        std::vector<uint32_t> head((cbHeader + cbColors + 3) / 4);
        std::memcpy(head.data(), pbmi, cbHeader + cbColors);
        StretchDIBits(hdc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], r.pData + cbHeader + cbColors,
                      reinterpret_cast<const BITMAPINFO*>(head.data()), static_cast<UINT>(a[8]),
                      static_cast<DWORD>(a[9]));
        return;
    }
    case kMfDrawIcon: {
        // A standard icon, drawn by its number at the size it was recorded at.
        const HICON hIcon = a[4] > 0 && a[4] < 0x10000 ? LoadIconA(nullptr, MAKEINTRESOURCEA(a[4])) : nullptr;
        // A number outside 1 to 0xFFFF, or one LoadIconA does not know, draws nothing. The icon is
        // a shared system one, so it is not destroyed.
        if (hIcon != nullptr)
            DrawIconEx(hdc, a[0], a[1], hIcon, a[2], a[3], 0, nullptr, static_cast<UINT>(a[5]));
        return;
    }
    default: return;  // an operation of a later layout: skipped
    }
}

}  // namespace

// ---- Recording ----

MFRECORDER* GdiMetaRecorder(HDC hdc)
{
    // The recorder belongs to the DC, so the pointer is dead once the DC is deleted.
    DCOBJ* pDc = GdiDc(hdc);
    return pDc != nullptr && pDc->dckind == DCKIND::Metafile ? pDc->pMeta.get() : nullptr;
}

// Adds a whole record or nothing: the limits are tested before the first byte is written.
BOOL GdiMetaRecord(MFRECORDER& mf, WORD op, std::initializer_list<LONG> args, const void* pData, size_t cbData)
{
    const size_t cbRecord = kMfRecordHead + 4 * args.size() + Pad4(cbData);
    // Room for the header is taken off the limit, so that the finished metafile stays within what
    // ForEachRecord accepts.
    if (args.size() > kMfMaxArgs || cbData > kMfMaxBytes || mf.recs.size() + cbRecord > kMfMaxBytes - kMfHeaderSize) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    std::vector<BYTE>& v = mf.recs;
    MfPutU16(v, op);
    MfPutU16(v, static_cast<uint32_t>(args.size()));
    MfPutU32(v, static_cast<uint32_t>(cbData));
    for (LONG n : args)
        MfPutU32(v, static_cast<uint32_t>(n));
    const auto* p = static_cast<const BYTE*>(pData);
    if (cbData > 0)
        v.insert(v.end(), p, p + cbData);
    // Fills up to the 4-byte boundary with zeros: 5 bytes of data get 3 more, while the record's
    // length field still says 5.
    v.resize(v.size() + Pad4(cbData) - cbData, 0);
    // This count goes into the header, and ForEachRecord reads exactly that many records.
    ++mf.nRecords;
    return TRUE;
}

bool GdiMetaCall(HDC hdc, WORD op, std::initializer_list<LONG> args, const void* pData, size_t cbData)
{
    GDI_LOCK;
    MFRECORDER* pMf = GdiMetaRecorder(hdc);
    if (pMf == nullptr)
        return false;
    // Points and counts are written as little-endian 32-bit numbers whatever the machine.
    std::vector<BYTE> data;
    const auto* p = static_cast<const BYTE*>(pData);
    // Handles whole groups of 4 bytes only, so the data must be 32-bit numbers. Text and other
    // byte data have to go to GdiMetaRecord directly.
    for (size_t i = 0; i + 3 < cbData; i += 4) {
        uint32_t n;
        std::memcpy(&n, p + i, 4);
        MfPutU32(data, n);
    }
    GdiMetaRecord(*pMf, op, args, data.data(), data.size());
    // True says that hdc is a metafile DC, not that the record fitted: a full recorder sets the
    // last error in GdiMetaRecord and the call is still taken as handled.
    return true;
}

bool GdiMetaPolyCall(HDC hdc, WORD op, const POINT* apt, const DWORD* counts, DWORD nCounts)
{
    GDI_LOCK;
    MFRECORDER* pMf = GdiMetaRecorder(hdc);
    if (pMf == nullptr)
        return false;
    // Lays out all counts and then all points, as RecordOk expects: figures of 3 and 4 points give
    // 8 + 56 = 64 bytes. apt must hold as many points as the counts add up to.
    std::vector<BYTE> data;
    size_t nPts = 0;
    for (DWORD i = 0; i < nCounts; ++i) {
        MfPutU32(data, counts[i]);
        nPts += counts[i];
    }
    for (size_t i = 0; i < nPts; ++i) {
        MfPutU32(data, static_cast<uint32_t>(apt[i].x));
        MfPutU32(data, static_cast<uint32_t>(apt[i].y));
    }
    GdiMetaRecord(*pMf, op, {static_cast<LONG>(nCounts)}, data.data(), data.size());
    return true;
}

bool GdiMetaRecordDib(MFRECORDER& mf, std::initializer_list<LONG> args, const BITMAPINFO* pbmi, const void* pBits)
{
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    // Refuses the older 12-byte core header, whose fields lie elsewhere.
    if (pBits == nullptr || h.biSize < 40)
        return false;
    // The header as a DIB file keeps it, field by field; the colour table and rows as bytes.
    std::vector<BYTE> data;
    // The stored header is always 40 bytes, whatever size the caller's has.
    MfPutU32(data, 40);
    MfPutU32(data, static_cast<uint32_t>(h.biWidth));
    MfPutU32(data, static_cast<uint32_t>(h.biHeight));
    MfPutU16(data, h.biPlanes);
    MfPutU16(data, h.biBitCount);
    MfPutU32(data, h.biCompression);
    MfPutU32(data, h.biSizeImage);
    MfPutU32(data, static_cast<uint32_t>(h.biXPelsPerMeter));
    MfPutU32(data, static_cast<uint32_t>(h.biYPelsPerMeter));
    MfPutU32(data, h.biClrUsed);
    MfPutU32(data, h.biClrImportant);
    // a[8], the colour usage, is read before RecordOk checks the count, so callers must pass all
    // ten arguments.
    const std::vector<LONG> a(args);
    MFREC r;
    r.args = a;
    // Check the header as playback will, with room assumed for whatever it claims.
    const uint32_t bpp = h.biBitCount;
    const size_t nColors = bpp <= 8 ? (h.biClrUsed != 0 ? h.biClrUsed : (1u << bpp)) : 0;
    const size_t cbColors = nColors * (a[8] == DIB_PAL_COLORS ? 2 : 4) + (h.biCompression == BI_BITFIELDS ? 12 : 0);
    const int64_t cx = h.biWidth, cy = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
    // The header decides how many of the caller's bytes are copied below, so its sizes are bounded
    // before any copying.
    if (bpp == 0 || bpp > 32 || cx <= 0 || cx > 32767 || cy == 0 || cy > 32767 || nColors > 256)
        return false;
    // All rows of the DIB are kept, even when the source rectangle covers only part of it.
    const size_t cbRows = static_cast<size_t>(((cx * bpp + 31) / 32) * 4 * cy);
    const auto* pColors = reinterpret_cast<const BYTE*>(pbmi) + h.biSize;
    data.insert(data.end(), pColors, pColors + cbColors);
    const auto* pRows = static_cast<const BYTE*>(pBits);
    data.insert(data.end(), pRows, pRows + cbRows);
    // Set only after the last insert, because a growing vector moves its bytes.
    r.pData = data.data();
    r.cbData = data.size();
    r.op = kMfStretchDIBits;
    // Catches what the looser test above lets through, such as a depth of 5 bits, which would
    // otherwise make the whole metafile unplayable.
    if (!RecordOk(r)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return GdiMetaRecord(mf, kMfStretchDIBits, args, data.data(), data.size()) != FALSE;
}

BOOL GdiMetaRecordFillRect(MFRECORDER& mf, DCOBJ& dc, const RECT& rc, HBRUSH hbr)
{
    const BRUSHOBJ* pBr = GdiBrush(hbr);
    if (pBr == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    LONG b[3];
    // The brush's definition travels inside the record, so playback does not depend on the handle
    // still existing.
    BrushArgs(dc, *pBr, b);
    return GdiMetaRecord(mf, kMfFillRect, {rc.left, rc.top, rc.right, rc.bottom, b[0], b[1], b[2]});
}

void GdiMetaRecordSelect(MFRECORDER& mf, const DCOBJ& dc, const GDIOBJ& obj)
{
    switch (obj.kind) {
    case GDIKIND::Pen: {
        const auto& pen = static_cast<const PENOBJ&>(obj);
        // The DC_PEN stock pen has no colour of its own; the one the DC has now is recorded.
        const COLORREF cr = pen.bDcPen ? dc.st.crDcPen : pen.cr;
        std::vector<BYTE> dashes;
        for (DWORD d : pen.userStyle)
            MfPutU32(dashes, d);
        GdiMetaRecord(mf, kMfSelectPen,
                      {static_cast<LONG>(pen.dwStyle), pen.nWidth, static_cast<LONG>(cr), pen.bExt ? 1 : 0},
                      dashes.data(), dashes.size());
        return;
    }
    case GDIKIND::Brush: {
        LONG b[3];
        BrushArgs(dc, static_cast<const BRUSHOBJ&>(obj), b);
        GdiMetaRecord(mf, kMfSelectBrush, {b[0], b[1], b[2]});
        return;
    }
    case GDIKIND::Font: {
        const LOGFONTW& lf = static_cast<const FONTOBJ&>(obj).lf;
        std::vector<BYTE> face;
        // Every place of the name is written, past the terminator too, to give the fixed size
        // RecordOk demands.
        for (size_t i = 0; i < LF_FACESIZE; ++i)
            MfPutU16(face, static_cast<uint16_t>(lf.lfFaceName[i]));
        GdiMetaRecord(mf, kMfSelectFont,
                      {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight, lf.lfItalic,
                       lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
                       lf.lfQuality, lf.lfPitchAndFamily},
                      face.data(), face.size());
        return;
    }
    // Objects of other kinds leave no record.
    default: return;
    }
}

// ---- Metafile DCs and metafiles ----

HDC WINAPI CreateMetaFileA(LPCSTR pszFile)
{
    GDI_LOCK;
    auto p = std::make_unique<DCOBJ>();
    p->dckind = DCKIND::Metafile;
    p->pMeta = std::make_unique<MFRECORDER>();
    // Only the name is kept here; the file is not opened before CloseMetaFile.
    if (pszFile != nullptr)
        p->pMeta->strFile = pszFile;
    GdiInitState(p->st);
    return static_cast<HDC>(GdiInsert(std::move(p)));
}

HMETAFILE WINAPI CloseMetaFile(HDC hdc)
{
    GDI_LOCK;
    MFRECORDER* pMf = GdiMetaRecorder(hdc);
    if (pMf == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto pMeta = std::make_unique<METAOBJ>();
    pMeta->bytes = MetafileBytes(*pMf);
    // Bytes and name are copied out first because DeleteDC destroys the recorder that pMf points
    // to. The DC is gone afterwards even when writing the file fails.
    const std::string strFile = pMf->strFile;
    DeleteDC(hdc);
    if (!strFile.empty()) {
        FILE* f = std::fopen(strFile.c_str(), "wb");
        const bool bOk = f != nullptr && std::fwrite(pMeta->bytes.data(), 1, pMeta->bytes.size(), f) == pMeta->bytes.size();
        // fclose runs whether or not the write succeeded, and its own failure counts too, since
        // buffered bytes may reach the disk only then.
        if (f != nullptr && std::fclose(f) != 0 && bOk) {
            std::remove(strFile.c_str());
            SetLastError(ERROR_WRITE_FAULT);
            return nullptr;
        }
        if (!bOk) {
            // A file that was never opened is left alone; a partly written one is removed.
            if (f != nullptr)
                std::remove(strFile.c_str());
            SetLastError(ERROR_WRITE_FAULT);
            return nullptr;
        }
    }
    return static_cast<HMETAFILE>(static_cast<void*>(GdiInsert(std::move(pMeta))));
}

BOOL WINAPI DeleteMetaFile(HMETAFILE hmf)
{
    GDI_LOCK;
    // The kind is checked so that the handle of a pen or a DC cannot be erased through this call.
    if (GdiFromHandleAs<METAOBJ>(hmf, GDIKIND::Metafile) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    GdiErase(hmf);
    return TRUE;
}

UINT WINAPI GetMetaFileBitsEx(HMETAFILE hMF, UINT cbBuffer, LPVOID lpData)
{
    GDI_LOCK;
    const METAOBJ* p = GdiFromHandleAs<METAOBJ>(hMF, GDIKIND::Metafile);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const UINT cb = static_cast<UINT>(p->bytes.size());
    // A null lpData asks for the size, so callers call twice: once to size the buffer and once to
    // fill it.
    if (lpData == nullptr)
        return cb;
    // A short buffer gets nothing, not the first part of the bytes.
    if (cbBuffer < cb) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpData, p->bytes.data(), cb);
    return cb;
}

HMETAFILE WINAPI SetMetaFileBitsEx(UINT cbBuffer, const BYTE* lpData)
{
    // Run with an empty callback just for its checks. Only the caller's memory is read, so the
    // lock is not needed yet.
    if (!ForEachRecord(lpData, cbBuffer, [](const MFREC&) {})) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    GDI_LOCK;
    auto pMeta = std::make_unique<METAOBJ>();
    // The metafile keeps a copy, so the caller may free its buffer at once.
    pMeta->bytes.assign(lpData, lpData + cbBuffer);
    return static_cast<HMETAFILE>(static_cast<void*>(GdiInsert(std::move(pMeta))));
}

BOOL WINAPI PlayMetaFile(HDC hdc, HMETAFILE hmf)
{
    GDI_LOCK;
    const METAOBJ* p = GdiFromHandleAs<METAOBJ>(hmf, GDIKIND::Metafile);
    if (p == nullptr || GdiDc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The calls played may change the table; the bytes are the playback's own.
    const std::vector<BYTE> bytes = p->bytes;
    MFPLAY pl{hdc};
    // The DC comes back as it was: the metafile's selections, modes and transforms are its own.
    const int nLevel = SaveDC(hdc);
    // The check runs again here, so a recording with a malformed record fails as a whole before
    // anything is drawn.
    const bool bOk = ForEachRecord(bytes.data(), bytes.size(), [&](const MFREC& r) { PlayOne(pl, r); });
    // nLevel is an absolute level, so this also drops any levels the metafile saved and did not
    // restore.
    RestoreDC(hdc, nLevel);
    // Deleted after the restore, when the DC has its former pen, brush and font selected again.
    for (HGDIOBJ h : {pl.hPen, pl.hBrush, pl.hFont})
        if (h != nullptr)
            DeleteObject(h);
    if (!bOk)
        SetLastError(ERROR_INVALID_DATA);
    return bOk ? TRUE : FALSE;
}
