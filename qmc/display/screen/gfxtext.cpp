// gfxtext.cpp: the size-attribute scaling of text in graphics and the shape object's answers.
#include "display/screen/gfxtext.h"

#include "boxes/shapeseams.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/codepage.h"
#include "platform/win/dcwindow.h"
#include "platform/win/wingdi.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kGfxUnitsPerInch = 1200;

// The device's resolution, dots per inch (the display's when the device has none).
LONG DeviceResolution(const CGIBASE& device, HDC hdc)
{
    if (device.lResY > 0)
        return device.lResY;
    const int n = GetDeviceCaps(hdc, LOGPIXELSY);
    return n > 0 ? n : 96;
}

// The distance the transform gives a document distance (0, d): device units.
LONG TransformedHeight(const CGIBASE& device, LONG d)
{
    POINT pts[2] = {{0, 0}, {0, d}};
    (void)device.PointsTransform(pts, 2);
    return LONG(std::lround(std::hypot(double(pts[1].x - pts[0].x), double(pts[1].y - pts[0].y))));
}

}  // namespace

LONG DspScaleBySizeAttrValue(LONG lValue, WORD wAttrs)
{
    if ((wAttrs & kGfxSizeDouble) != 0)
        return lValue * 2;
    if ((wAttrs & kGfxSizeOneHalf) != 0)
        return lValue + lValue / 2;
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
    if ((nCaps & TC_SA_CONTIN) != 0 || nType == kGfxFontOutline)
        nAnswer |= kGfxCapsScalable;
    if (nType == kGfxFontOutline)
        nAnswer |= kGfxCapsTurnAny;
    return nAnswer;
}

int DspGfxEscapement(BYTE bRotation)
{
    switch (bRotation) {
    case 1: return 900;
    case 2: return 1800;
    case 3: return 2700;
    default: return 0;
    }
}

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
    HDC hdc = fOwnDC ? CreateDCA("DISPLAY", nullptr, nullptr, nullptr) : device.DrawDC();
    if (hdc == nullptr)
        return 1;
    // Step 3: the start point, the text as ANSI.
    const UINT uOldAlign = SetTextAlign(hdc, TA_BASELINE | TA_UPDATECP);
    POINT start{x, y};
    (void)device.PointsTransform(&start, 1);
    std::string strText(size_t(cch) * 2 + 1, '\0');
    const int cb = cch == 0 ? 0
                            : WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(pText), cch, strText.data(),
                                                  int(strText.size()), nullptr, nullptr);
    strText.resize(size_t(std::max(cb, 0)));
    MoveToEx(hdc, start.x, start.y, nullptr);
    // Step 4. FIXME: patterned, gradient and transparent fills go through the glyph outlines once
    // the graphics device reports its text fill; every fill is drawn with GDI until then.
    // Step 5: colour, background and the advances.
    BYTE rgbt[4] = {0, 0, 0, 0};
    (void)device.ColorQueryRgbt8(kGiSlotTextFill, rgbt);
    const COLORREF crOld = SetTextColor(hdc, RGB(rgbt[0], rgbt[1], rgbt[2]));
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    std::vector<int> advances(size_t(std::max(cch, 1)), 0);
    if (pAdvances != nullptr)
        DspGfxDeviceAdvances(device, x, y, pAdvances, cch, advances.data());
    const int* pDx = pAdvances != nullptr ? advances.data() : nullptr;
    // Step 6: the DC's font when it was made for this size, else one made for the call.
    const LONG lRes = DeviceResolution(device, hdc);
    const LONG lUnitsPerPixel = std::max<LONG>(1, LONG(std::lround(double(kGfxUnitsPerInch) / double(lRes))));
    const LONG lMadeFor = LONG(std::lround(obj.font->SizeQmu())) / lUnitsPerPixel;
    const LONG lHeight = TransformedHeight(device, LONG(std::lround(obj.font->SizeQmu())));
    const LONG lPercent = obj.percent != 0 ? obj.percent : 100;
    int nResult = 0;
    if (lMadeFor == lHeight * lPercent / 100) {
        ExtTextOutA(hdc, 0, 0, 0, nullptr, strText.c_str(), UINT(strText.size()), pDx);
    } else {
        QMFM q{};
        COFTDocument* pDoc = obj.font->Document();
        const bool fMetrics = pDoc != nullptr && pDoc->GetFontMetrics(obj.font, nullptr, &q, 0) != FALSE;
        const LONG lSizeHeight = TransformedHeight(device, DspScaleHeightBySizeAttr(obj));
        const int nEsc = DspGfxEscapement(xf.rotation);
        HFONT hFont = fMetrics ? CreateFontA(-int(lSizeHeight / 3), 0, nEsc, nEsc, q.wWeightClass,
                                             (q.bFlags & kQmfmItalic) != 0 ? TRUE : FALSE, FALSE, FALSE, q.bCharSet,
                                             OUT_TT_PRECIS, CLIP_STROKE_PRECIS, DEFAULT_QUALITY,
                                             BYTE(q.bPitchCode | q.bFamily), q.szFace)
                               : nullptr;
        if (hFont == nullptr) {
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
    if (fOwnDC)
        DeleteDC(hdc);
    return nResult;
}

int DspShapeTextKind(BYTE* pbKind)
{
    IBoxShapeObject* pShape = BoxShapeObject();
    if (pShape == nullptr)
        return 1;
    if (pShape->StateQuery() != 0) {
        *pbKind = kDspShapeTextKindActive;
        return 0;
    }
    *pbKind = kDspShapeTextKindPlain;
    if ((pShape->FlagByte(1) & 0x10) == 0)
        *pbKind |= kDspShapeTextKindTurns;
    return 0;
}

int DspShapeDefaultMetrics(LONG* plPair, void** ppOut)
{
    plPair[0] = 0;
    plPair[1] = 60;
    *ppOut = nullptr;
    return 0;
}

int DspShapeTextModes(int nFlag, int nKind, int* pA, int* pB, int* pC)
{
    IBoxShapeObject* pShape = BoxShapeObject();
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
    IBoxShapeObject* pShape = BoxEditedShape();
    if (pShape == nullptr)
        return 1;
    *pwX = pShape->EditOffsetX();
    *pwY = pShape->EditOffsetY();
    return 0;
}
