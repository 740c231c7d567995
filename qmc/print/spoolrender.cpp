// spoolrender.cpp: draws a checked print job (jobreader.cpp) onto a DC: the device-call records
// (fonts, text and its position, colours, drawing mode, rotation, pictures) here, the graphics
// records through spoolgfx.cpp. Coordinates are the job's device units (record 137); a world
// transform scales them to the DC, so one set of drawing calls serves a PDF page and an image.
#include "print/spoolrender.h"

#include "print/jobformat.h"
#include "print/spooljob.h"
#include "print/spoolgfx.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/gdiinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdix.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Drawing-mode bits of record 87: the text attribute word in the low half, the line flags in the
// high half, as the print view's drawing-mode operation packs them.
constexpr DWORD kSrModeDoubleUnderline = 0x0800;
constexpr DWORD kSrModeShaded = 0x0400;
constexpr DWORD kSrModeStrikeOut = 0x2000;
constexpr DWORD kSrModeUnderline = 0x4000;
constexpr DWORD kSrModeHighlight = 0x0010u << 16;        // line flag: the text's cell is filled
constexpr DWORD kSrModeOwnLineColour = 0x1000u << 16;    // line flag: decoration in the second colour

constexpr int kSrPieceVertical = 0;     // LineRect's orientation of a line piece
constexpr int kSrPieceHorizontal = 1;
constexpr double kSrFullTurn = 360.0;
constexpr double kSrPi = 3.14159265358979323846;
constexpr BYTE kSrShadeGrey = 230;                         // the highlight fill until a record 97 says
constexpr size_t kSrLogFontFace = 28;                      // the face name's offset in the 60-byte logical font
static_assert(kSrLogFontFace + LF_FACESIZE == kPrnLogFontSize, "a logical font ends with its face name");
constexpr size_t kSrFontFaceOffset = 4 + 16 + 2 + 2 + 3;   // record 144's UTF-16 face name
constexpr size_t kSrFontEmSize = 4 + 2 * 3;                // u16 3: the em size in 1/1200 inch
constexpr size_t kSrFontWeight = 4 + 2 * 1;                // u16 1: the weight
constexpr BYTE kSrPictureBitmap = 33;                      // record 89's kinds that hold a packed DIB
constexpr size_t kSrBmpFileHeader = 14;
constexpr size_t kSrBmpInfoHeader = 40;
constexpr int kSrMaxRasterDpi = 2400;
constexpr long long kSrCoordLimit = 1LL << 29;              // positions are held within it
constexpr LONG kSrFontSizeLimit = 32767;

// A position from a sum the records give, held where further sums cannot overflow.
LONG SrPos(long long v) { return LONG(std::clamp(v, -kSrCoordLimit, kSrCoordLimit)); }
LONG SrPos(double d) { return std::isfinite(d) ? SrPos(static_cast<long long>(std::clamp(d, -1e12, 1e12))) : 0; }

// A colour record's four values: red, green, blue and a shade in percent that lightens them
// toward white (0 and values past 100 count as 100: the full colour).
COLORREF SrShadedColour(SPOOLIN in)
{
    const DWORD r = in.U32() & 0xFF;
    const DWORD g = in.U32() & 0xFF;
    const DWORD b = in.U32() & 0xFF;
    DWORD s = in.U32();
    if (s == 0 || s > 100)
        s = 100;
    const auto lighten = [s](DWORD c) { return BYTE(255 - (255 - c) * s / 100); };
    return RGB(lighten(r), lighten(g), lighten(b));
}

// The attributes that records 149 and 147 save and restore and record 69 resets.
struct SRATTR {
    DWORD dwFont = kPrnNoFont;
    COLORREF crText = RGB(0, 0, 0);                                    // record 88
    COLORREF crFirst = RGB(kSrShadeGrey, kSrShadeGrey, kSrShadeGrey);  // record 97: highlight and shading
    COLORREF crSecond = RGB(0, 0, 0);                                  // record 101: decoration lines
    DWORD dwMode = 0;                                                  // record 87
    double dAngle = 0;                                                 // the text direction, degrees
    LONG lRaise = 0;   // record 163: the text's raise across the baseline (superscript up, subscript down)
};

// A picture under way: record 89's rectangle and size, the bytes of records 90.
struct SRPICTURE {
    bool fOpen = false;
    BYTE bKind = 0;
    RECT rc{};
    DWORD cbExpected = 0;
    std::vector<BYTE> bytes;
};

class CSpoolPainter {
public:
    explicit CSpoolPainter(const SPOOLJOBDATA& d) : m_d(d) {}

    // hdc null: the records only change the state (the pages before the one drawn).
    void BeginPage(HDC hdc, double sx, double sy)
    {
        m_hdc = hdc;
        m_ptOrigin = POINT{0, 0};
        m_x = m_y = 0;
        m_dxBase = m_dyBase = 0;
        m_pic = SRPICTURE{};
        m_gfx.BindDC(hdc);
        if (hdc == nullptr)
            return;
        m_nSaved = SaveDC(hdc);
        SetGraphicsMode(hdc, GM_ADVANCED);
        const XFORM xf{FLOAT(sx), 0, 0, FLOAT(sy), 0, 0};
        SetWorldTransform(hdc, &xf);
        SetBkMode(hdc, TRANSPARENT);
        SetTextAlign(hdc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    }
    void EndPage()
    {
        if (m_hdc != nullptr && m_nSaved != 0)
            RestoreDC(m_hdc, m_nSaved);
        m_gfx.BindDC(nullptr);
        m_hdc = nullptr;
        m_nSaved = 0;
    }
    // Plays records [iFirst, iEnd).
    void Play(size_t iFirst, size_t iEnd)
    {
        for (size_t i = iFirst; i < iEnd && i < m_d.records.size(); ++i)
            PlayRecord(m_d.records[i]);
    }

private:
    void PlayRecord(const SPOOLREC& r);
    void DefineFont(SPOOLIN in);
    HFONT MakeFont(double dExtraAngle) const;
    void DrawText(const std::u16string& str, LONG x, LONG y, double dExtraAngle, const std::vector<INT>* pDx,
                  bool fAdvance);
    void MoveDecorated(LONG xNew, LONG yNew);
    void FillBand(double x0, double y0, double dLen, double dAngle, double dFrom, double dTo, COLORREF cr) const;
    void DrawPicture();
    bool DrawPackedDib(const BYTE* p, size_t cb) const;
    bool DrawMetafile(const BYTE* p, size_t cb) const;
    [[nodiscard]] double Angle() const { return m_attr.dAngle; }

    const SPOOLJOBDATA& m_d;
    HDC m_hdc = nullptr;
    int m_nSaved = 0;
    CSpoolGfx m_gfx;
    std::map<DWORD, LOGFONTA> m_fonts;
    SRATTR m_attr;
    std::vector<SRATTR> m_saved;
    POINT m_ptOrigin{};          // record 148: text positions are counted from it
    LONG m_x = 0, m_y = 0;       // the text position
    LONG m_dxBase = 0, m_dyBase = 0;   // record 154: the baseline's offset from the position
    SRPICTURE m_pic;
};

void CSpoolPainter::PlayRecord(const SPOOLREC& r)
{
    SPOOLIN in = m_d.Payload(r);
    if (SpoolIsGraphicsRecord(r.wType)) {
        (void)m_gfx.Play(r.wType, in);   // a record the device cannot make is skipped
        return;
    }
    switch (r.wType) {
    case kPrnRecFontDefinition: DefineFont(in); break;
    case kPrnRecSelectFont:
    case kPrnRecSelectFontScaled:
        // Record 56's two values are the display's scaled sizes of the text's font record,
        // which the definition's logical font already carries.
        m_attr.dwFont = in.U32();
        break;
    case kPrnRecPushAttributes: m_saved.push_back(m_attr); break;
    case kPrnRecPopAttributes:
        if (!m_saved.empty()) {
            m_attr = m_saved.back();
            m_saved.pop_back();
        }
        break;
    case kPrnRecResetAttributes: m_attr = SRATTR{}; break;
    case kPrnRecRotation: {
        // The direction turns by the angle; past a whole turn it is reduced by one.
        double d = m_attr.dAngle + double(in.F32());
        if (!std::isfinite(d))
            break;
        d = std::fmod(d, kSrFullTurn);
        if (d < 0)
            d += kSrFullTurn;
        m_attr.dAngle = d;
        break;
    }
    case kPrnRecOp163: m_attr.lRaise = LONG(SHORT(in.U32())); break;
    case kPrnRecOp87: m_attr.dwMode = in.U32(); break;
    case kPrnRecOp88: m_attr.crText = SrShadedColour(in); break;
    case kPrnRecOp97: m_attr.crFirst = SrShadedColour(in); break;
    case kPrnRecOp101: m_attr.crSecond = SrShadedColour(in); break;
    case kPrnRecOp148:
        m_ptOrigin.x = SrPos(static_cast<long long>(in.I32()));
        m_ptOrigin.y = SrPos(static_cast<long long>(in.I32()));
        break;
    case kPrnRecOp78:
        m_x = SrPos(static_cast<long long>(m_ptOrigin.x) + in.I32());
        m_y = SrPos(static_cast<long long>(m_ptOrigin.y) + in.I32());
        break;
    case kPrnRecOp79:
        m_x = SrPos(static_cast<long long>(m_x) + in.I32());
        m_y = SrPos(static_cast<long long>(m_y) + in.I32());
        break;
    case kPrnRecOp153: {
        // Along the text direction: (dx, dy) turned by the angle, counter-clockwise with y down.
        const double dx = in.I32();
        const double dy = in.I32();
        const double a = Angle() * kSrPi / 180.0;
        m_x = SrPos(m_x + dx * std::cos(a) + dy * std::sin(a));
        m_y = SrPos(m_y - dx * std::sin(a) + dy * std::cos(a));
        break;
    }
    case kPrnRecOp154:
        m_dxBase = SrPos(static_cast<long long>(in.I32()));
        m_dyBase = SrPos(static_cast<long long>(in.I32()));
        break;
    case kPrnRecOp170: MoveDecorated(SrPos(static_cast<long long>(m_ptOrigin.x) + in.I32()), m_y); break;
    case kPrnRecOp173: {
        const LONG x = in.I32();
        const LONG y = in.I32();
        MoveDecorated(SrPos(static_cast<long long>(m_ptOrigin.x) + x), SrPos(static_cast<long long>(m_ptOrigin.y) + y));
        break;
    }
    case kPrnRecOp171: {
        const double d = in.I32();
        const double a = Angle() * kSrPi / 180.0;
        MoveDecorated(SrPos(m_x + d * std::cos(a)), SrPos(m_y - d * std::sin(a)));
        break;
    }
    case kPrnRecOp169: {
        // The text at the text position; with encoding 2 each character's advance follows the
        // text, and the characters stand at those advances (the layout's places).
        const BYTE bEnc = in.U8();
        const size_t cch = in.Left() / (bEnc == kPrnTextUtf16Pairs ? 4 : 2);
        std::u16string str;
        for (size_t i = 0; i < cch; ++i)
            str.push_back(char16_t(in.U16()));
        std::vector<INT> dx;
        for (size_t i = 0; bEnc == kPrnTextUtf16Pairs && i < cch; ++i)
            dx.push_back(INT(in.U16()));
        DrawText(str, m_x, m_y, 0, dx.empty() ? nullptr : &dx, true);
        break;
    }
    case kPrnRecPlacedText: {
        // The placement: x and y (16-bit, from the origin), three values this renderer does not
        // read, and an angle in degrees added to the direction; the second array, when there
        // is one, gives each character's advance.
        const BYTE bEnc = in.U8();
        const LONG x = SHORT(in.U16());
        const LONG y = SHORT(in.U16());
        in.Skip(12);
        const float fAngle = in.F32();
        const size_t cch = in.Left() / (bEnc == kPrnTextUtf16Pairs ? 4 : 2);
        std::u16string str;
        for (size_t i = 0; i < cch; ++i)
            str.push_back(char16_t(in.U16()));
        std::vector<INT> dx;
        for (size_t i = 0; bEnc == kPrnTextUtf16Pairs && i < cch; ++i)
            dx.push_back(INT(in.U16()));
        DrawText(str, SrPos(static_cast<long long>(m_ptOrigin.x) + x), SrPos(static_cast<long long>(m_ptOrigin.y) + y),
                 std::isfinite(fAngle) ? fAngle : 0.0,
                 dx.empty() ? nullptr : &dx, false);
        break;
    }
    case kPrnRecOp82: {
        // A rectangle command of the band fill: left, top, width and height in the graphics
        // records' own coordinates, and its kind: 1 filled in the graphics state's fill colour,
        // 0 a piece of a line drawn with its pen (across its longer side).
        const LONG x = in.I32(), y = in.I32(), cx = in.I32(), cy = in.I32();
        const DWORD dwKind = in.U32();
        if (m_hdc == nullptr || cx <= 0 || cy <= 0)
            break;
        const LONG r = SrPos(static_cast<long long>(x) + cx - 1), b = SrPos(static_cast<long long>(y) + cy - 1);
        if (dwKind != 0)
            (void)m_gfx.Device().RectSqr(kGiShapeFill, x, y, r, b);
        else
            (void)m_gfx.Device().LineRect(x, y, r, b, cy > cx ? kSrPieceVertical : kSrPieceHorizontal);
        break;
    }
    case kPrnRecOp65:
        // An object or text block begins: the print view reset its graphics attributes
        // without recording the reset.
        m_gfx.ResetAttributes();
        break;
    case kPrnRecOp89: {
        m_pic = SRPICTURE{};
        m_pic.fOpen = true;
        m_pic.bKind = in.U8();
        const long long x = static_cast<long long>(m_ptOrigin.x) + in.I32();
        const long long y = static_cast<long long>(m_ptOrigin.y) + in.I32();
        const long long cx = in.I32();
        const long long cy = in.I32();
        m_pic.rc = RECT{SrPos(x), SrPos(y), SrPos(x + cx), SrPos(y + cy)};
        m_pic.cbExpected = in.U32();
        break;
    }
    case kPrnRecOp90: {
        const DWORD cb = in.U32();
        if (!m_pic.fOpen || cb > m_pic.cbExpected - std::min<size_t>(m_pic.bytes.size(), m_pic.cbExpected)) {
            m_pic.fOpen = false;   // more bytes than announced: the picture is not drawn
            break;
        }
        const BYTE* p = in.Bytes(cb);
        m_pic.bytes.insert(m_pic.bytes.end(), p, p + cb);
        break;
    }
    case kPrnRecOp91:
        DrawPicture();
        m_pic = SRPICTURE{};
        break;
    default:
        // Paper (75, 102) is taken by the page loop; passthrough data (72 to 74) is for a
        // printer's own language and is not drawn; the rest carries nothing to draw.
        break;
    }
}

// Record 144: the font's logical font (block kind 3) when it has one, else a font of its face,
// em size and weight.
void CSpoolPainter::DefineFont(SPOOLIN in)
{
    if (in.cb < kPrnFontHeadSize)
        return;   // the reader refuses such a record; nothing of it is read here either
    const DWORD dwId = in.U32();
    LOGFONTA lf{};
    const BYTE* pHead = in.p;
    const WORD wEm = WORD(pHead[kSrFontEmSize] | pHead[kSrFontEmSize + 1] << 8);
    const WORD wWeight = WORD(pHead[kSrFontWeight] | pHead[kSrFontWeight + 1] << 8);
    lf.lfHeight = -LONG(std::lround(double(wEm) * std::max(1, m_d.info.nResY) / 1200.0));
    lf.lfWeight = wWeight;
    for (size_t i = 0; i + 1 < LF_FACESIZE; ++i) {
        const WORD ch = WORD(pHead[kSrFontFaceOffset + 2 * i] | pHead[kSrFontFaceOffset + 2 * i + 1] << 8);
        if (ch == 0)
            break;
        lf.lfFaceName[i] = ch < 0x80 ? CHAR(ch) : '?';
    }
    in.pos = kPrnFontHeadSize - 1;
    const BYTE cBlocks = in.U8();
    const size_t offData = kPrnFontHeadSize;
    for (BYTE i = 0; i < cBlocks; ++i) {
        const WORD wKind = in.U16();
        const DWORD cb = in.U32();
        const DWORD off = in.U32();
        if (!in.ok || wKind != kPrnFontBlockLogFont || cb != kPrnLogFontSize)
            continue;
        SPOOLIN blk(in.p + offData + off, cb);   // inside the payload: the reader checked it
        LOGFONTA lfBlock{};
        lfBlock.lfHeight = blk.I32();
        lfBlock.lfWidth = blk.I32();
        lfBlock.lfEscapement = blk.I32();
        lfBlock.lfOrientation = blk.I32();
        lfBlock.lfWeight = blk.I32();
        lfBlock.lfItalic = blk.U8();
        lfBlock.lfUnderline = blk.U8();
        lfBlock.lfStrikeOut = blk.U8();
        lfBlock.lfCharSet = blk.U8();
        lfBlock.lfOutPrecision = blk.U8();
        lfBlock.lfClipPrecision = blk.U8();
        lfBlock.lfQuality = blk.U8();
        lfBlock.lfPitchAndFamily = blk.U8();
        const BYTE* pFace = blk.Bytes(LF_FACESIZE);
        if (!blk.ok)
            continue;
        std::memcpy(lfBlock.lfFaceName, pFace, LF_FACESIZE);
        lfBlock.lfFaceName[LF_FACESIZE - 1] = 0;
        lf = lfBlock;
        break;
    }
    // Sizes past any a page can show are held there, so that the font layer never meets them.
    lf.lfHeight = std::clamp<LONG>(lf.lfHeight, -kSrFontSizeLimit, kSrFontSizeLimit);
    lf.lfWidth = std::clamp<LONG>(lf.lfWidth, 0, kSrFontSizeLimit);
    lf.lfWeight = std::clamp<LONG>(lf.lfWeight, 0, 1000);
    lf.lfEscapement %= 3600;
    lf.lfOrientation %= 3600;
    m_fonts[dwId] = lf;
}

HFONT CSpoolPainter::MakeFont(double dExtraAngle) const
{
    LOGFONTA lf{};
    if (const auto it = m_fonts.find(m_attr.dwFont); it != m_fonts.end()) {
        lf = it->second;
    } else {
        // No font selected: the job's text still shows, at 12 points of a serif face.
        lf.lfHeight = -LONG(std::lround(12.0 * std::max(1, m_d.info.nResY) / 72.0));
        std::strcpy(lf.lfFaceName, "Times New Roman");
    }
    const double dTenths = std::fmod(double(lf.lfEscapement) + (Angle() + dExtraAngle) * 10.0, 3600.0);
    lf.lfEscapement = LONG(std::lround(dTenths < 0 ? dTenths + 3600.0 : dTenths));
    lf.lfOrientation = lf.lfEscapement;
    if ((m_attr.dwMode & (kSrModeUnderline | kSrModeDoubleUnderline)) != 0)
        lf.lfUnderline = TRUE;
    if ((m_attr.dwMode & kSrModeStrikeOut) != 0)
        lf.lfStrikeOut = TRUE;
    return CreateFontIndirectA(&lf);
}

// Fills the band from dFrom to dTo across a baseline of length dLen that starts at (x0, y0) and
// runs at dAngle degrees (dFrom and dTo: distances below the baseline, negative above).
void CSpoolPainter::FillBand(double x0, double y0, double dLen, double dAngle, double dFrom, double dTo,
                             COLORREF cr) const
{
    const double a = dAngle * kSrPi / 180.0;
    const double ux = std::cos(a), uy = -std::sin(a);   // along the baseline
    const double nx = std::sin(a), ny = std::cos(a);    // down from it
    const auto pt = [&](double along, double down) {
        return POINT{LONG(std::lround(x0 + along * ux + down * nx)), LONG(std::lround(y0 + along * uy + down * ny))};
    };
    const POINT apt[4] = {pt(0, dFrom), pt(dLen, dFrom), pt(dLen, dTo), pt(0, dTo)};
    HBRUSH hBrush = CreateSolidBrush(cr);
    const HGDIOBJ hOldBrush = SelectObject(m_hdc, hBrush);
    const HGDIOBJ hOldPen = SelectObject(m_hdc, GetStockObject(NULL_PEN));
    Polygon(m_hdc, apt, 4);
    SelectObject(m_hdc, hOldPen);
    SelectObject(m_hdc, hOldBrush);
    DeleteObject(hBrush);
}

void CSpoolPainter::DrawText(const std::u16string& str, LONG x, LONG y, double dExtraAngle,
                             const std::vector<INT>* pDx, bool fAdvance)
{
    if (m_hdc == nullptr || str.empty())
        return;
    HFONT hFont = MakeFont(dExtraAngle);
    if (hFont == nullptr)
        return;
    const HGDIOBJ hOld = SelectObject(m_hdc, hFont);
    const auto* pwsz = reinterpret_cast<LPCWSTR>(str.data());
    const int cch = int(str.size());
    SIZE sz{};
    GetTextExtentPoint32W(m_hdc, pwsz, cch, &sz);
    double dWidth = sz.cx;
    if (pDx != nullptr) {
        dWidth = 0;
        for (INT d : *pDx)
            dWidth += d;
    }
    TEXTMETRICW tm{};
    GetTextMetricsW(m_hdc, &tm);
    const double dAngle = Angle() + dExtraAngle;
    // The raise moves the glyphs across the baseline (up for a positive raise, turned with the
    // text); the text position and its advance stay on the unraised baseline.
    const double aRaise = dAngle * kSrPi / 180.0;
    const double xBase = double(x) + m_dxBase - double(m_attr.lRaise) * std::sin(aRaise);
    const double yBase = double(y) + m_dyBase - double(m_attr.lRaise) * std::cos(aRaise);
    if ((m_attr.dwMode & (kSrModeShaded | kSrModeHighlight)) != 0)
        FillBand(xBase, yBase, dWidth, dAngle, -double(tm.tmAscent), double(tm.tmDescent), m_attr.crFirst);
    SetTextColor(m_hdc, m_attr.crText);
    ExtTextOutW(m_hdc, int(xBase), int(yBase), 0, nullptr, pwsz, UINT(cch), pDx != nullptr ? pDx->data() : nullptr);
    SelectObject(m_hdc, hOld);
    DeleteObject(hFont);
    if (!fAdvance)
        return;
    const double a = dAngle * kSrPi / 180.0;
    m_x = SrPos(m_x + dWidth * std::cos(a));
    m_y = SrPos(m_y - dWidth * std::sin(a));
}

// Moves the text position along the baseline, underlining and striking out the gap when the
// drawing mode asks for it.
void CSpoolPainter::MoveDecorated(LONG xNew, LONG yNew)
{
    const LONG x0 = m_x, y0 = m_y;
    m_x = xNew;
    m_y = yNew;
    const DWORD dwLines = m_attr.dwMode & (kSrModeUnderline | kSrModeDoubleUnderline | kSrModeStrikeOut);
    if (m_hdc == nullptr || dwLines == 0)
        return;
    const double dLen = std::hypot(double(xNew) - x0, double(yNew) - y0);
    if (dLen < 1)
        return;
    HFONT hFont = MakeFont(0);
    const HGDIOBJ hOld = hFont != nullptr ? SelectObject(m_hdc, hFont) : nullptr;
    TEXTMETRICW tm{};
    GetTextMetricsW(m_hdc, &tm);
    if (hFont != nullptr) {
        SelectObject(m_hdc, hOld);
        DeleteObject(hFont);
    }
    const double dThick = std::max(1.0, double(tm.tmHeight) / 20.0);
    const double dAngle = std::atan2(double(y0) - yNew, double(xNew) - x0) * 180.0 / kSrPi;
    const COLORREF cr = (m_attr.dwMode & kSrModeOwnLineColour) != 0 ? m_attr.crSecond : m_attr.crText;
    const double xb = double(x0) + m_dxBase, yb = double(y0) + m_dyBase;
    const double dUnder = std::max(dThick, double(tm.tmDescent) / 2.0);
    if ((dwLines & (kSrModeUnderline | kSrModeDoubleUnderline)) != 0)
        FillBand(xb, yb, dLen, dAngle, dUnder, dUnder + dThick, cr);
    if ((dwLines & kSrModeDoubleUnderline) != 0)
        FillBand(xb, yb, dLen, dAngle, dUnder + 2 * dThick, dUnder + 3 * dThick, cr);
    if ((dwLines & kSrModeStrikeOut) != 0) {
        const double dStrike = -double(tm.tmAscent) / 3.0;
        FillBand(xb, yb, dLen, dAngle, dStrike - dThick / 2, dStrike + dThick / 2, cr);
    }
}

// A packed DIB (with or without its 14-byte file header): an uncompressed BITMAPINFOHEADER at
// 1, 4, 8, 24 or 32 bits a pixel, its colour table and rows, every size checked before it is
// handed to StretchDIBits.
bool CSpoolPainter::DrawPackedDib(const BYTE* p, size_t cb) const
{
    if (cb >= kSrBmpFileHeader && p[0] == 'B' && p[1] == 'M') {
        p += kSrBmpFileHeader;
        cb -= kSrBmpFileHeader;
    }
    SPOOLIN in(p, cb);
    BITMAPINFOHEADER bih{};
    bih.biSize = in.U32();
    bih.biWidth = in.I32();
    bih.biHeight = in.I32();
    bih.biPlanes = in.U16();
    bih.biBitCount = in.U16();
    bih.biCompression = in.U32();
    if (!in.ok || bih.biSize < kSrBmpInfoHeader || bih.biSize > cb || bih.biWidth <= 0 || bih.biHeight == 0 ||
        bih.biHeight == LONG(0x80000000) || bih.biPlanes != 1 || bih.biCompression != BI_RGB)
        return false;
    const WORD bpp = bih.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return false;
    in.Skip(12);
    const DWORD cUsed = in.U32();
    const size_t cColours = bpp <= 8 ? (cUsed != 0 ? cUsed : (size_t(1) << bpp)) : 0;
    if (cColours > (size_t(1) << std::min<WORD>(bpp, 8)))
        return false;
    const unsigned long long cbRow = ((static_cast<unsigned long long>(bih.biWidth) * bpp + 31) / 32) * 4;
    const unsigned long long cbBits = cbRow * static_cast<unsigned long long>(std::llabs(bih.biHeight));
    const size_t offBits = bih.biSize + cColours * 4;
    if (offBits > cb || cbBits > cb - offBits)
        return false;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    bih.biSize = sizeof(BITMAPINFOHEADER);
    bih.biClrUsed = DWORD(cColours);
    std::memcpy(info.data(), &bih, sizeof bih);
    std::memcpy(info.data() + sizeof bih, p + (offBits - cColours * 4), cColours * 4);
    return StretchDIBits(m_hdc, m_pic.rc.left, m_pic.rc.top, m_pic.rc.right - m_pic.rc.left,
                         m_pic.rc.bottom - m_pic.rc.top, 0, 0, bih.biWidth, int(std::llabs(bih.biHeight)),
                         p + offBits, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                         SRCCOPY) != 0;
}

// Metafile bytes of this program's layer, played with their origin at the rectangle's corner and
// clipped to it; other bytes leave the rectangle empty.
bool CSpoolPainter::DrawMetafile(const BYTE* p, size_t cb) const
{
    if (cb > 0xFFFFFFFFu)
        return false;
    HMETAFILE hmf = SetMetaFileBitsEx(UINT(cb), p);
    if (hmf == nullptr)
        return false;
    const int nSaved = SaveDC(m_hdc);
    const XFORM xfMove{1, 0, 0, 1, FLOAT(m_pic.rc.left), FLOAT(m_pic.rc.top)};
    ModifyWorldTransform(m_hdc, &xfMove, MWT_LEFTMULTIPLY);
    IntersectClipRect(m_hdc, 0, 0, m_pic.rc.right - m_pic.rc.left, m_pic.rc.bottom - m_pic.rc.top);
    const BOOL fPlayed = PlayMetaFile(m_hdc, hmf);
    RestoreDC(m_hdc, nSaved);
    DeleteMetaFile(hmf);
    return fPlayed != FALSE;
}

void CSpoolPainter::DrawPicture()
{
    if (m_hdc == nullptr || !m_pic.fOpen || m_pic.bytes.size() != m_pic.cbExpected || m_pic.bytes.empty())
        return;
    if (m_pic.rc.right <= m_pic.rc.left || m_pic.rc.bottom <= m_pic.rc.top)
        return;
    if (m_pic.bKind == kSrPictureBitmap)
        (void)DrawPackedDib(m_pic.bytes.data(), m_pic.bytes.size());
    else
        (void)DrawMetafile(m_pic.bytes.data(), m_pic.bytes.size());
}

// The scale of a job's device units to a DC of dDpi dots per inch.
double SrScale(int nDcDpi, int nJobDpi) { return double(nDcDpi) / double(std::max(1, nJobDpi)); }

// The paper of a page for ResetDCA: tenths of a millimetre, upright, with its orientation.
DEVMODEA SrDevMode(const SPOOLPAGE& page, const SPOOLJOBINFO& info, int nDpi)
{
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    int cx = std::lround(double(page.cxPaper) * 254.0 / std::max(1, info.nResX));
    int cy = std::lround(double(page.cyPaper) * 254.0 / std::max(1, info.nResY));
    if (page.fLandscape)
        std::swap(cx, cy);
    dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
    dm.dmPaperWidth = short(std::clamp(cx, 1, 0x7FFF));
    dm.dmPaperLength = short(std::clamp(cy, 1, 0x7FFF));
    dm.dmOrientation = page.fLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (nDpi > 0) {
        dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        dm.dmPrintQuality = short(nDpi);
        dm.dmYResolution = short(nDpi);
    }
    return dm;
}

}  // namespace

HDC SpoolCreatePrinterDC(const CSpoolJob& job, LPCSTR pszFile, int nRasterDpi, SPOOLPAGES ePages)
{
    const SPOOLJOBDATA& d = job.Data();
    const int nDpi = std::clamp(nRasterDpi, 1, kSrMaxRasterDpi);
    SPOOLPAGE first;
    if (!d.pages.empty()) {
        first = d.pages.front();
    } else {
        first.cxPaper = d.info.nFirstPaperWidth;
        first.cyPaper = d.info.nFirstPaperLength;
        first.fLandscape = d.info.fFirstLandscape;
    }
    const DEVMODEA dm = SrDevMode(first, d.info, nDpi);
    const HDC hdc = CreateDCA("spool", d.info.strPrinter.c_str(), pszFile, &dm);
    if (hdc != nullptr && ePages == SPOOLPAGES::Vector)
        (void)GdiSetPrinterVector(hdc, TRUE);   // a fresh DC is outside any page: it takes the choice
    return hdc;
}

BOOL SpoolRenderPage(const CSpoolJob& job, int iPage, HDC hdc, double dScale)
{
    const SPOOLJOBDATA& d = job.Data();
    if (iPage < 0 || size_t(iPage) >= d.pages.size() || hdc == nullptr || !(dScale > 0) || !std::isfinite(dScale))
        return FALSE;
    CSpoolPainter painter(d);
    // The pages before it leave fonts, attributes and graphics state that this page uses.
    for (int i = 0; i < iPage; ++i) {
        painter.BeginPage(nullptr, 0, 0);
        painter.Play(d.pages[size_t(i)].iFirst, d.pages[size_t(i)].iEnd);
        painter.EndPage();
    }
    const double sy = dScale * double(std::max(1, d.info.nResX)) / double(std::max(1, d.info.nResY));
    painter.BeginPage(hdc, dScale, sy);
    painter.Play(d.pages[size_t(iPage)].iFirst, d.pages[size_t(iPage)].iEnd);
    painter.EndPage();
    return TRUE;
}

BOOL SpoolRenderJob(const CSpoolJob& job, HDC hdc)
{
    const SPOOLJOBDATA& d = job.Data();
    if (hdc == nullptr)
        return FALSE;
    DOCINFOA di{};
    di.cbSize = sizeof di;
    di.lpszDocName = d.info.strTitle.c_str();
    if (StartDocA(hdc, &di) <= 0)
        return FALSE;
    const int nDpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    const int nDpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    const double sx = SrScale(nDpiX, d.info.nResX);
    const double sy = SrScale(nDpiY, d.info.nResY);
    CSpoolPainter painter(d);
    bool fAll = !d.pages.empty();
    for (const SPOOLPAGE& page : d.pages) {
        const DEVMODEA dm = SrDevMode(page, d.info, 0);
        if (ResetDCA(hdc, &dm) == nullptr || StartPage(hdc) <= 0) {
            fAll = false;
            break;
        }
        painter.BeginPage(hdc, sx, sy);
        painter.Play(page.iFirst, page.iEnd);
        painter.EndPage();
        if (EndPage(hdc) <= 0) {
            fAll = false;
            break;
        }
    }
    if (!fAll) {
        AbortDoc(hdc);
        return FALSE;
    }
    return EndDoc(hdc) > 0 ? TRUE : FALSE;
}
