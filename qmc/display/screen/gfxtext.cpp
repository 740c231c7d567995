// gfxtext.cpp: the size-attribute scaling of text in graphics and the shape object's answers.
#include "display/screen/gfxtext.h"

#include "platform/maker/shapekit/shape.h"
#include "core/fixedpoint.h"
#include "engine/enghooks.h"
#include "engine/strpool.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/shapekit/seams.h"
#include "platform/maker/shapekit/shapekit.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/codepage.h"
#include "platform/win/dcwindow.h"
#include "platform/win/wingdi.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kGfxUnitsPerInch = 1200;

// The device's resolution, dots per inch (the display's when the device has none).
LONG DeviceResolution(const CGIBASE& device, HDC hdc)
{
    // The device's own resolution wins over the display's. The last fallback of 96 keeps the
    // result above zero for the division in DspGfxDrawText.
    if (device.lResY > 0)
        return device.lResY;
    const int n = GetDeviceCaps(hdc, LOGPIXELSY);
    return n > 0 ? n : 96;
}

// The distance the transform gives a document distance (0, d): device units.
LONG TransformedHeight(const CGIBASE& device, LONG d)
{
    // Two points are transformed and their distance taken, so a shift cancels out and a turn does
    // not matter: (0, 100) turned by 90 degrees still measures 100.
    POINT pts[2] = {{0, 0}, {0, d}};
    (void)device.PointsTransform(pts, 2);
    return LONG(std::lround(std::hypot(double(pts[1].x - pts[0].x), double(pts[1].y - pts[0].y))));
}

// One glyph's outline (GGO_NATIVE, font units that are document units) as Polyline and BSpline
// records of an open region; y turns downwards.
void GlyphRecords(CGIBASE& device, const BYTE* pBuf, DWORD cb)
{
    auto toPoint = [](const POINTFX& p) {
        // The whole part is signed and the fraction counts upwards from it in 65536ths: -1.5 is
        // stored as -2 and 32768.
        const double x = double(p.x.value) + double(p.x.fract) / 65536.0;
        const double y = double(p.y.value) + double(p.y.fract) / 65536.0;
        return POINT{LONG(std::lround(x)), -LONG(std::lround(y))};
    };
    DWORD off = 0;
    // Each contour is a header followed by its curve records, and the header's cb covers both. The
    // structures are copied out with memcpy because their offsets in the byte buffer need not be
    // aligned.
    while (off + sizeof(TTPOLYGONHEADER) <= cb) {
        TTPOLYGONHEADER hdr{};
        std::memcpy(&hdr, pBuf + off, sizeof(hdr));
        // The lower bound also keeps the loop moving: a cb of 0 would leave off where it is for
        // ever.
        if (hdr.cb < sizeof(hdr) || off + hdr.cb > cb)
            break;   // a damaged outline: what was read is drawn
        const POINT start = toPoint(hdr.pfxStart);
        POINT cur = start;
        DWORD c = off + sizeof(hdr);
        const DWORD end = off + hdr.cb;
        while (c + 2 * sizeof(WORD) <= end) {
            WORD wType = 0;
            WORD cpfx = 0;
            std::memcpy(&wType, pBuf + c, sizeof(WORD));
            std::memcpy(&cpfx, pBuf + c + sizeof(WORD), sizeof(WORD));
            // A record is two WORDs and 8 bytes a point, so one with 3 points takes 4 + 24 = 28
            // bytes.
            const DWORD cbCurve = 2 * sizeof(WORD) + DWORD(cpfx) * sizeof(POINTFX);
            if (c + cbCurve > end)
                break;
            // A record leaves out the point it starts from, so the current point goes in first.
            std::vector<POINT> pts{cur};
            for (WORD i = 0; i < cpfx; ++i) {
                POINTFX pfx{};
                std::memcpy(&pfx, pBuf + c + 2 * sizeof(WORD) + DWORD(i) * sizeof(POINTFX), sizeof(pfx));
                pts.push_back(toPoint(pfx));
            }
            if (wType == TT_PRIM_LINE)
                (void)device.Polyline(0, pts.data(), int(pts.size()));
            else
                (void)device.BSpline(0, pts.data(), int(pts.size()));
            cur = pts.back();
            c += cbCurve;
        }
        // TrueType contours close implicitly. The closing line is added only when the last point
        // is not already the start.
        if (cur.x != start.x || cur.y != start.y) {
            const POINT close[2] = {cur, start};
            (void)device.Polyline(0, close, 2);
        }
        off += hdr.cb;
    }
}

// Draws the string through its glyph outlines when the device's text fill is one GDI text cannot
// show: 1 when it is done with (drawn, or declined for a font without outlines and the object's
// attribute bit 0x8000 set), 0 when GDI is to draw it.
int DrawThroughOutlines(const GFXTEXTOBJ& obj, HDC hdc, LONG x, LONG y, const std::string& strText,
                        const LONG* pAdvances)
{
    CGIBASE& device = *obj.device;
    if (obj.outline < 0)
        return 0;
    BYTE fill[4] = {0, 0, 0, 0};
    BYTE line[4] = {0, 0, 0, 0};
    (void)device.ColorQueryRgbt8(kGiSlotTextFill, fill);
    (void)device.ColorQueryRgbt8(kGiSlotTextOutline, line);
    // Only the three colour bytes are compared; the fourth byte of each query plays no part.
    const bool fSameColours = fill[0] == line[0] && fill[1] == line[1] && fill[2] == line[2];
    if (device.TextFillKind() == kGiFillPlain && fSameColours)
        return 0;
    // Opaque while the outlines are drawn.
    (void)device.ColorSetRgbt(fill[0], fill[1], fill[2], 0, 1, kGiSlotTextFill, 0);
    const int nOldMethod = device.FillMethodSet(1);
    // Nothing restores the device automatically: each return below this point has to call restore
    // first, or the device keeps the opaque fill and the changed method.
    auto restore = [&]() {
        (void)device.FillMethodSet(nOldMethod);
        (void)device.ColorSetRgbt(fill[0], fill[1], fill[2], fill[3], 1, kGiSlotTextFill, 0);
    };
    if (DspGfxFontType(obj.font) != kGfxFontOutline) {
        restore();
        return (obj.sizeAttrs & kGfxSizeOwnOutline) != 0 ? 1 : 0;
    }
    QMFM q{};
    (void)obj.font->Document()->GetFontMetrics(obj.font, nullptr, &q, 0);
    // The glyphs at the font's em in document units, so that their points need no conversion.
    HFONT hFont = CreateFontA(-int(std::lround(obj.font->SizeQmu())), 0, 0, 0, q.wWeightClass,
                              (q.bFlags & kQmfmItalic) != 0 ? TRUE : FALSE, FALSE, FALSE, q.bCharSet, OUT_TT_PRECIS,
                              CLIP_STROKE_PRECIS, DEFAULT_QUALITY, BYTE(q.bPitchCode | q.bFamily), q.szFace);
    if (hFont == nullptr) {
        restore();
        return 0;
    }
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    // FIXED holds the fraction before the whole part, so {0, 1} is 1.0 and this is the identity
    // matrix.
    MAT2 mat{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (obj.width != 0 && obj.height != 0 && obj.width != obj.height) {
        // The horizontal factor is height over width: 300 over 200 gives 1.5, stored as value 1
        // and fract 32768. Multiplying by 65535 instead of 65536 keeps a fraction just under 1
        // from rounding up to 65536, which would wrap to 0 in a WORD.
        const double r = double(obj.height) / double(obj.width);
        mat.eM11.value = SHORT(std::floor(r));
        mat.eM11.fract = WORD(std::lround((r - std::floor(r)) * 65535.0));
    }
    const LONG lPercent = obj.percent != 0 ? obj.percent : 100;
    (void)device.TfmPush();
    (void)device.TfmTranslate(double(x), double(y));
    if (lPercent != 100)
        (void)device.TfmScaleInt(100, lPercent, 100, lPercent);
    // With equal colours an outline would not show as a separate colour, so the region is only
    // filled.
    const UINT uMode = fSameColours ? kGiShapeFill : (kGiShapeOutline | kGiShapeFill);
    for (size_t i = 0; i < strText.size(); ++i) {
        // The BYTE cast keeps characters above 127 from being sign-extended into huge codes.
        const UINT ch = BYTE(strText[i]);
        GLYPHMETRICS gm{};
        // The first call, without a buffer, only asks for the size. A glyph without contours, such
        // as a space, answers 0 and draws nothing, but its advance is still taken below.
        const DWORD cb = GetGlyphOutlineA(hdc, ch, GGO_NATIVE, &gm, 0, nullptr, &mat);
        if (cb != GDI_ERROR && cb != 0) {
            std::vector<BYTE> buf(cb);
            if (GetGlyphOutlineA(hdc, ch, GGO_NATIVE, &gm, cb, buf.data(), &mat) != GDI_ERROR) {
                (void)device.RgnOpen();
                // The contours are gathered in the region opened just before, and the RgnDraw
                // after it paints them together.
                GlyphRecords(device, buf.data(), cb);
                (void)device.RgnDraw(uMode);
            }
        }
        // The shifts add up from glyph to glyph, so each outline starts where the previous advance
        // ended. Without given advances the glyph's own cell width is used.
        const LONG lAdvance = pAdvances != nullptr ? pAdvances[i] : gm.gmCellIncX;
        (void)device.TfmTranslate(double(lAdvance), 0.0);
    }
    (void)device.TfmPop();
    // The old font goes back first because GDI cannot properly delete a font that is still
    // selected.
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
    restore();
    return 1;
}

}  // namespace

// The tests run in order and the first matching attribute wins, so double beats small when both
// are set. A value of 100 becomes 200, 150, 120, 80 or 60, and fractions are cut off: 25 at one
// and a half gives 37.
LONG DspScaleBySizeAttrValue(LONG lValue, WORD wAttrs)
{
    if ((wAttrs & kGfxSizeDouble) != 0)
        return lValue * 2;
    if ((wAttrs & kGfxSizeOneHalf) != 0)
        return lValue + lValue / 2;
    // Multiplying before dividing keeps the precision: 7 * 120 / 100 gives 8, while 120 / 100 on
    // its own would be 1.
    if ((wAttrs & kGfxSizeLarge) != 0)
        return lValue * 120 / 100;
    if ((wAttrs & kGfxSizeSmall) != 0)
        return lValue * 80 / 100;
    if ((wAttrs & kGfxSizeFineMask) != 0)
        return lValue * 60 / 100;
    return lValue;
}

LONG DspScaleBySizeAttr(const GFXTEXTOBJ& obj)
{
    return DspScaleBySizeAttrValue(obj.width, obj.sizeAttrs);
}

LONG DspScaleHeightBySizeAttr(const GFXTEXTOBJ& obj)
{
    return DspScaleBySizeAttrValue(obj.height, obj.sizeAttrs);
}

// Asks the font's document for the metrics. A missing font or document, or failed metrics, gives
// the same 0 as a font that is not TrueType.
int DspGfxFontType(CActualFont* pFont)
{
    if (pFont == nullptr || pFont->Document() == nullptr)
        return 0;
    QMFM q{};
    if (pFont->Document()->GetFontMetrics(pFont, nullptr, &q, 0) == FALSE)
        return 0;
    return q.bFaceType == kOftTypeTrueType ? kGfxFontOutline : 0;
}

int DspGfxTextCaps(const GFXTEXTOBJ& obj)
{
    if (obj.font == nullptr)
        return 0;
    const int nType = DspGfxFontType(obj.font);
    if (nType == kGfxFontOwnText)
        return kGfxCapsOwnText;
    // A device without a DC of its own draws on the display.
    const HDC hdc = obj.device != nullptr ? obj.device->DrawDC() : nullptr;
    const int nCaps = GetDeviceCaps(hdc, TEXTCAPS);
    int nAnswer = 0;
    if ((nCaps & TC_CR_ANY) != 0)
        nAnswer |= kGfxCapsTurnAny;
    if ((nCaps & TC_CR_90) != 0)
        nAnswer |= kGfxCapsTurn90;
    // A TrueType font counts as scalable, and below as turnable to any angle, whatever the device
    // reports.
    if ((nCaps & TC_SA_CONTIN) != 0 || nType == kGfxFontOutline)
        nAnswer |= kGfxCapsScalable;
    if (nType == kGfxFontOutline)
        nAnswer |= kGfxCapsTurnAny;
    return nAnswer;
}

// Remembers which font was last selected into which DC, without owning either. fOutlineFill tells
// whether the last DspGfxDrawText to get that far was settled by DrawThroughOutlines.
GFXFONTCACHE g_dspGfxFont{};

int DspGfxSelectFont(const GFXTEXTOBJ& obj)
{
    HDC hdc = obj.device != nullptr ? obj.device->DrawDC() : nullptr;
    if (hdc == nullptr || obj.font == nullptr)
        return 1;
    // A repeated request for the same pair skips GDI. This relies on no other code selecting a
    // font into the DC meanwhile; such code has to call DspGfxForgetFont.
    if (g_dspGfxFont.hdc == hdc && g_dspGfxFont.font == obj.font)
        return 0;
    HFONT hFont = oftdocGetFontHandle(obj.font->Document(), obj.font);
    if (hFont != nullptr)
        SelectObject(hdc, hFont);
    g_dspGfxFont = GFXFONTCACHE{hdc, obj.font, FALSE};
    return 0;
}

// Clears only the record; the DC keeps the font it has. The next DspGfxSelectFont is then certain
// to select again.
void DspGfxForgetFont()
{
    g_dspGfxFont = GFXFONTCACHE{};
}

void DspGfxReleaseFont()
{
    // A stock font takes the place of the cached one, so the DC no longer holds a handle that the
    // font's document may want to delete.
    if (g_dspGfxFont.hdc != nullptr)
        SelectObject(g_dspGfxFont.hdc, GetStockObject(ANSI_VAR_FONT));
    DspGfxForgetFont();
}

// Starts with an empty record, since the DC's font may have changed since the last run.
// DspTextRunEnd closes the run and frees the DC from the font.
void DspTextRunBegin()
{
    DspGfxForgetFont();
}

void DspTextRunEnd()
{
    DspGfxReleaseFont();
}

// Turns quarter turns into the tenths of a degree that CreateFont expects: 3 gives 2700, which is
// 270 degrees. Values outside 1 to 3 mean upright text.
int DspGfxEscapement(BYTE bRotation)
{
    switch (bRotation) {
    case 1: return 900;
    case 2: return 1800;
    case 3: return 2700;
    default: return 0;
    }
}

// Each advance is the distance between two transformed pen positions, and each position comes from
// the running sum, so rounding errors do not pile up along the text. With a transform that halves,
// 100 and 50 become 50 and 25. pOut needs room for n entries.
void DspGfxDeviceAdvances(const CGIBASE& device, LONG x, LONG y, const LONG* pAdvances, int n, int* pOut)
{
    POINT prev{x, y};
    (void)device.PointsTransform(&prev, 1);
    LONG sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += pAdvances[i];
        POINT pt{x + sum, y};
        (void)device.PointsTransform(&pt, 1);
        pOut[i] = int(std::lround(std::hypot(double(pt.x - prev.x), double(pt.y - prev.y))));
        prev = pt;
    }
}

int DspGfxDrawText(const GFXTEXTOBJ& obj, LONG x, LONG y, const WCHAR* pText, int cch, const GFXTEXTXFORM& xf,
                   const LONG* pAdvances)
{
    // Step 1.
    if (cch > kGfxMaxChars || cch < 0 || obj.device == nullptr || obj.font == nullptr)
        return 1;
    const CGIBASE& device = *obj.device;
    // Step 2: a device without a DC of its own draws on the display.
    const bool fOwnDC = device.DisplayKind() == 0 || device.DisplayKind() == '4';
    // Despite its name, fOwnDC is true when this call creates a display DC. That DC must be
    // deleted on each way out, while the device's DC must not be.
    HDC hdc = fOwnDC ? CreateDCA("DISPLAY", nullptr, nullptr, nullptr) : device.DrawDC();
    if (hdc == nullptr)
        return 1;
    HGDIOBJ hDisplayFont = nullptr;
    if (fOwnDC && g_dspGfxFont.font != nullptr) {
        // A new DC holds only a default font. The cached one is selected so that step 6 can draw
        // with the DC's font here too.
        HFONT hCached = oftdocGetFontHandle(g_dspGfxFont.font->Document(), g_dspGfxFont.font);
        if (hCached != nullptr)
            hDisplayFont = SelectObject(hdc, hCached);
    }
    // Step 3: the start point, the text as ANSI.
    const UINT uOldAlign = SetTextAlign(hdc, TA_BASELINE | TA_UPDATECP);
    POINT start{x, y};
    (void)device.PointsTransform(&start, 1);
    // Two bytes a character leave room for a double-byte code page: 10 characters get 21 bytes.
    // The string is then cut to what was written, and a failed conversion leaves it empty.
    std::string strText(size_t(cch) * 2 + 1, '\0');
    const int cb = cch == 0 ? 0
                            : WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(pText), cch, strText.data(),
                                                  int(strText.size()), nullptr, nullptr);
    strText.resize(size_t(std::max(cb, 0)));
    // TA_UPDATECP makes ExtTextOutA start at the current position and ignore its own x and y,
    // which is why the calls below pass 0, 0.
    MoveToEx(hdc, start.x, start.y, nullptr);
    // Step 4: fills GDI text cannot show go through the glyph outlines.
    g_dspGfxFont.fOutlineFill = DrawThroughOutlines(obj, hdc, x, y, strText, pAdvances) != 0 ? TRUE : FALSE;
    if (g_dspGfxFont.fOutlineFill) {
        SetTextAlign(hdc, uOldAlign);
        if (fOwnDC) {
            if (hDisplayFont != nullptr)
                SelectObject(hdc, hDisplayFont);
            DeleteDC(hdc);
        }
        return 0;
    }
    // Step 5: colour, background and the advances.
    BYTE rgbt[4] = {0, 0, 0, 0};
    (void)device.ColorQueryRgbt8(kGiSlotTextFill, rgbt);
    const COLORREF crOld = SetTextColor(hdc, RGB(rgbt[0], rgbt[1], rgbt[2]));
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    // At least one element is kept so that data() points at real storage for an empty text.
    std::vector<int> advances(size_t(std::max(cch, 1)), 0);
    if (pAdvances != nullptr)
        DspGfxDeviceAdvances(device, x, y, pAdvances, cch, advances.data());
    // A null pointer makes GDI space the characters by the font's own widths.
    const int* pDx = pAdvances != nullptr ? advances.data() : nullptr;
    // Step 6: the DC's font when it was made for this size, else one made for the call.
    const LONG lRes = DeviceResolution(device, hdc);
    // At 96 dpi, 1200 / 96 = 12.5 rounds to 13 units a pixel. Above 2400 dpi the quotient rounds
    // to 0, and the lower bound of 1 keeps the next division valid.
    const LONG lUnitsPerPixel = std::max<LONG>(1, LONG(std::lround(double(kGfxUnitsPerInch) / double(lRes))));
    const LONG lMadeFor = LONG(std::lround(obj.font->SizeQmu())) / lUnitsPerPixel;
    const LONG lHeight = TransformedHeight(device, LONG(std::lround(obj.font->SizeQmu())));
    const LONG lPercent = obj.percent != 0 ? obj.percent : 100;
    int nResult = 0;
    // A font size of 200 units at 96 dpi gives 200 / 13 = 15. When the transform also yields 15
    // and the percentage is 100, the DC's font already fits; any other height needs a font of its
    // own.
    if (lMadeFor == lHeight * lPercent / 100) {
        ExtTextOutA(hdc, 0, 0, 0, nullptr, strText.c_str(), UINT(strText.size()), pDx);
    } else {
        QMFM q{};
        COFTDocument* pDoc = obj.font->Document();
        const bool fMetrics = pDoc != nullptr && pDoc->GetFontMetrics(obj.font, nullptr, &q, 0) != FALSE;
        const LONG lSizeHeight = TransformedHeight(device, DspScaleHeightBySizeAttr(obj));
        const int nEsc = DspGfxEscapement(xf.rotation);
        // The negative height asks CreateFontA for a character height rather than a cell height.
        // Without metrics there is no face to ask for, so no font is made and the answer becomes
        // 1.
        HFONT hFont = fMetrics ? CreateFontA(-int(lSizeHeight / 3), 0, nEsc, nEsc, q.wWeightClass,
                                             (q.bFlags & kQmfmItalic) != 0 ? TRUE : FALSE, FALSE, FALSE, q.bCharSet,
                                             OUT_TT_PRECIS, CLIP_STROKE_PRECIS, DEFAULT_QUALITY,
                                             BYTE(q.bPitchCode | q.bFamily), q.szFace)
                               : nullptr;
        if (hFont == nullptr) {
            // There is no early return here, because step 7 must still give the DC its old
            // settings back.
            nResult = 1;
        } else {
            HGDIOBJ hOld = SelectObject(hdc, hFont);
            ExtTextOutA(hdc, 0, 0, 0, nullptr, strText.c_str(), UINT(strText.size()), pDx);
            SelectObject(hdc, hOld);
            DeleteObject(hFont);
        }
    }
    // Step 7.
    SetBkMode(hdc, nOldMode);
    SetTextColor(hdc, crOld);
    SetTextAlign(hdc, uOldAlign);
    if (fOwnDC) {
        // The cached font leaves the DC before the DC is deleted; its handle belongs to the font's
        // document and stays alive.
        if (hDisplayFont != nullptr)
            SelectObject(hdc, hDisplayFont);
        DeleteDC(hdc);
    }
    return nResult;
}

const DSPGFXTEXTHOOKS& DspGfxTextHooks()
{
    // The table is static, so the reference handed out stays valid until the program ends. The
    // third entry is left null.
    static const DSPGFXTEXTHOOKS s_hooks = {DspGfxTextCaps, DspGfxDrawText, nullptr, DspGfxSelectFont};
    return s_hooks;
}

namespace {

constexpr char kPlaceholderFace[] = "Times New Roman Regular";
// The placeholder face of each interface language the resources offer.
constexpr struct {
    const char* pszLanguage;
    const char* pszFace;
} kPlaceholderFaces[] = {
    {"EN", kPlaceholderFace},
};

// One UTF-16 unit for each byte is always enough: a two-byte character becomes one unit and a
// four-byte one two. The result is cut to the real count, and a failed conversion gives an empty
// string.
std::u16string GfxWidenText(const std::string& str)
{
    // The resource texts are UTF-8.
    std::u16string w(str.size(), u'\0');
    // An empty text skips the call, since MultiByteToWideChar treats a length of 0 as an error.
    const int n = str.empty() ? 0
                              : MultiByteToWideChar(CP_UTF8, 0, str.data(), int(str.size()),
                                                    reinterpret_cast<LPWSTR>(w.data()), int(w.size()));
    w.resize(size_t(std::max(n, 0)));
    return w;
}

}  // namespace

// The language must match exactly, including upper and lower case. Null or an unlisted language
// gets the default face, so the answer is never null.
const char* DspPlaceholderFace(LPCSTR pszLanguage)
{
    if (pszLanguage != nullptr)
        for (const auto& row : kPlaceholderFaces)
            if (std::string(row.pszLanguage) == pszLanguage)
                return row.pszFace;
    return kPlaceholderFace;
}

// Draws two resource texts one below the other, scaled so that the wider one fills the port's
// width. A missing face, an empty port or texts without width end it before the transform is
// pushed, so there is nothing to undo.
void DspGfxDrawPlaceholder(CGIBASE* pDevice, UINT uFirst, UINT uSecond)
{
    if (pDevice == nullptr)
        return;
    const std::u16string strFace = GfxWidenText(DspPlaceholderFace(SuiteLanguage()));
    POOLREF face{};
    // The length goes to the pool in bytes, not characters.
    if (EngStringPoolIntern(nullptr, strFace.data(), UINT(strFace.size() * sizeof(char16_t)), &face, TRUE) == 0)
        return;
    RECT rcPort{};
    if (pDevice->ViewPortQuery(&rcPort) != 0 || rcPort.right <= rcPort.left || rcPort.bottom <= rcPort.top)
        return;
    const std::u16string strFirst = GfxWidenText(WresLoadText(kWresModuleLanguage, uFirst));
    const std::u16string strSecond = GfxWidenText(WresLoadText(kWresModuleLanguage, uSecond));
    const SIZE sz1 = SkLayoutText(face, strFirst);
    const SIZE sz2 = SkLayoutText(face, strSecond);
    const LONG lWidest = std::max(sz1.cx, sz2.cx);
    if (lWidest <= 0)
        return;
    const LONG lPortWidth = rcPort.right - rcPort.left;
    const LONG lPortHeight = rcPort.bottom - rcPort.top;
    LONG lScale = 0;   // 16.16
    // A port 600 wide and a widest text of 400 give 1.5, held as 98304 in 16.16.
    if (SysFixedDiv(lPortWidth, lWidest, &lScale) != 0 || lScale <= 0)
        return;
    const double dScale = double(lScale) / 65536.0;
    (void)pDevice->TfmPush();
    (void)pDevice->TfmTranslate(double(rcPort.left), double(rcPort.top));
    (void)pDevice->TfmScale(dScale, dScale);
    // In the scaled space the port is lPortWidth / scale wide.
    const LONG lWidth = LONG(std::lround(double(lPortWidth) / dScale));
    // The middle is measured in the scaled space as well: a port 300 high at scale 1.5 has its
    // middle at 100.
    const LONG lMiddle = LONG(std::lround(double(lPortHeight) / dScale / 2.0));
    // The first text is centred on the middle and the second follows directly below: with a middle
    // of 100 and a first height of 40, they start at 80 and 120.
    const LONG y1 = lMiddle - sz1.cy / 2;
    SkDrawText(pDevice, face, strFirst, (lWidth - sz1.cx) / 2, y1);
    SkDrawText(pDevice, face, strSecond, (lWidth - sz2.cx) / 2, y1 + sz1.cy);
    (void)pDevice->TfmPop();
}

// Without a shape object the answer is 1 and *pbKind stays untouched.
int DspShapeTextKind(BYTE* pbKind)
{
    IBoxShapeObject* pShape = EngCallHook(g_engHooks.pfnBoxShapeObject, nullptr);
    if (pShape == nullptr)
        return 1;
    if (pShape->StateQuery() != 0) {
        *pbKind = kDspShapeTextKindActive;
        return 0;
    }
    *pbKind = kDspShapeTextKindPlain;
    // The turning bit is added when flag 0x10 is clear, so a set flag means the text does not
    // turn.
    if ((pShape->FlagByte(1) & 0x10) == 0)
        *pbKind |= kDspShapeTextKindTurns;
    return 0;
}

// Answers the same fixed values on each call. plPair must have room for two LONGs, and neither
// pointer is checked.
int DspShapeDefaultMetrics(LONG* plPair, void** ppOut)
{
    plPair[0] = 0;
    plPair[1] = 60;
    *ppOut = nullptr;
    return 0;
}

// nKind matters only while the shape's state is non-zero, nFlag only otherwise. An active shape
// with kind 4 gives 2, 4, 3; without one, flag 1 gives 3, 3, 0. A missing shape object counts as
// inactive, not as a failure.
int DspShapeTextModes(int nFlag, int nKind, int* pA, int* pB, int* pC)
{
    IBoxShapeObject* pShape = EngCallHook(g_engHooks.pfnBoxShapeObject, nullptr);
    if (pShape != nullptr && pShape->StateQuery() != 0) {
        *pA = 2;
        *pB = 4;
        *pC = nKind == 4 ? 3 : 0;
        return 0;
    }
    *pA = 3;
    *pB = nFlag == 1 ? 3 : 1;
    *pC = 0;
    return 0;
}

int DspShapeGetOffsets(WORD* pwX, WORD* pwY)
{
    // This asks for the shape being edited, through a different hook from the two functions above.
    // When there is none, both offsets keep their old values.
    IBoxShapeObject* pShape = EngCallHook(g_engHooks.pfnBoxEditedShape, nullptr);
    if (pShape == nullptr)
        return 1;
    *pwX = pShape->EditOffsetX();
    *pwY = pShape->EditOffsetY();
    return 0;
}
