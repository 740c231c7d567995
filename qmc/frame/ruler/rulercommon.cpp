// rulercommon.cpp: the ruler's units, the conversions between document units and pixels with grid
// snapping, the measurement formatter and the metric scale.
#include "frame/ruler/rulercommon.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/settingreaders.h"
#include "core/unitsetting.h"
#include "dialogs/21/measuretext.h"
#include "engine/engstate.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

struct RULERUNITTEXT {
    const char* pszSuffix;
    const char* pszTemplate;
    size_t cchLetters;     // how many letters the measure formatter ends the text with
};
constexpr RULERUNITTEXT kRulerUnitTexts[kRulerUnitCount] = {
    {" \"", "00.000", 1}, {" i", "00.000", 1}, {" cm", "000.000", 2},
    {" mm", "000.000", 2}, {" pts", "00.000", 1}, {" w", "00.000", 1},
};

bool RulerUnitValid(int nUnit) { return nUnit >= 0 && nUnit < kRulerUnitCount; }

// A scale of 0 means no view set the zoom yet; dividing by it would fault, so it counts as 1.
LONG RulerScale(WORD wScale) { return wScale != 0 ? LONG{wScale} : 1; }

LONG RulerUnitsToPixels(LONG lUnits, LONG lScale) { return (lUnits + lScale / 2) / lScale; }

// Whole millimetres (truncated after rounding to the nearest half), on a magnitude.
int64_t RulerWholeMillimetres(int64_t nUnits)
{
    return (nUnits * kRulerMmDenominator + kRulerMmNumerator / 2) / kRulerMmNumerator * kRulerMmNumerator /
           kRulerMmDenominator;
}

}  // namespace

const char* FrmRulerUnitSuffix(int nUnit)
{
    return RulerUnitValid(nUnit) ? kRulerUnitTexts[nUnit].pszSuffix : "";
}

const char* FrmRulerReadoutTemplate(int nUnit)
{
    return FrmRulerUnitIsMetric(nUnit) ? "000.000" : "00.000";
}

LONG FrmUnitsToPixelsX(LONG lUnits) { return RulerUnitsToPixels(lUnits, RulerScale(g_eng.wZoomH)); }

LONG FrmUnitsToPixelsY(LONG lUnits) { return RulerUnitsToPixels(lUnits, RulerScale(g_eng.wZoomV)); }

LONG FrmRulerPixelsToUnits(LONG lPixels, int nUnit)
{
    const LONG lUnits = lPixels * RulerScale(g_eng.wZoomH);
    if (!FrmRulerUnitIsMetric(nUnit))
        return lUnits;
    const bool fNegative = lUnits < 0;
    const int64_t nMetric = RulerWholeMillimetres(fNegative ? -int64_t{lUnits} : int64_t{lUnits});
    const LONG lMetric = static_cast<LONG>(fNegative ? -nMetric : nMetric);
    // The millimetre value stands only where it lands on the same pixel; else the pixel's own
    // value is nearer to what the user pointed at.
    return FrmUnitsToPixelsX(lMetric) == lPixels ? lMetric : lUnits;
}

LONG FrmRulerSnapToGrid(LONG lUnits, int nUnit)
{
    const bool fNegative = lUnits < 0;
    const int64_t nMagnitude = fNegative ? -int64_t{lUnits} : int64_t{lUnits};
    int64_t nSnapped = nMagnitude;
    if (FrmRulerUnitIsMetric(nUnit))
        nSnapped = RulerWholeMillimetres(nMagnitude);
    else if (RulerUnitValid(nUnit))
        nSnapped = (nMagnitude + kRulerInchGrid / 2) / kRulerInchGrid * kRulerInchGrid;
    return static_cast<LONG>(fNegative ? -nSnapped : nSnapped);
}

BOOL FrmRulerSnapInForce(BOOL fShiftAware)
{
    bool fSnap = g_appEnvSettings.fTabsSnapToGrid != 0;
    if (fShiftAware && (GetKeyState(VK_SHIFT) & 0x8000) != 0)
        fSnap = !fSnap;
    return fSnap ? TRUE : FALSE;
}

HWND FrmRulerFrameOf(HWND hWnd)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return nullptr;
    switch (GetDlgCtrlID(hWnd)) {
    case kRulerFrameId:
        return hWnd;
    case kMarginScaleId:
    case kTabRowId:
        return GetParent(hWnd);
    case kDocTabBarId: {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr ? pInfo->rulerFrame : nullptr;
    }
    default:
        return nullptr;
    }
}

LONG FrmRulerPixelsToSnappedUnits(HWND hWnd, LONG lPixels, BOOL fShiftAware)
{
    const int nUnit = FrmRulerWindowUnit(hWnd);
    const LONG lMagnitude = lPixels < 0 ? -lPixels : lPixels;
    LONG lUnits = FrmRulerPixelsToUnits(lMagnitude, nUnit);
    if (FrmRulerSnapInForce(fShiftAware))
        lUnits = FrmRulerSnapToGrid(lUnits, nUnit);
    return lPixels < 0 ? -lUnits : lUnits;
}

LONG FrmRulerSnapPixels(HWND hWnd, LONG lPixels, BOOL fShiftAware)
{
    if (!FrmRulerSnapInForce(fShiftAware))
        return lPixels;
    return FrmUnitsToPixelsX(FrmRulerPixelsToSnappedUnits(hWnd, lPixels, fShiftAware));
}

LONG FrmRulerSnapUnits(HWND hWnd, LONG lUnits, BOOL fShiftAware)
{
    if (!FrmRulerSnapInForce(fShiftAware))
        return lUnits;
    return FrmRulerPixelsToSnappedUnits(hWnd, FrmUnitsToPixelsX(lUnits), fShiftAware);
}

void FrmFormatRulerMeasure(LONG lUnits, char* pszOut, size_t cchOut, int nUnit)
{
    if (pszOut == nullptr || cchOut == 0)
        return;
    if (!RulerUnitValid(nUnit))
        nUnit = kRulerUnitInchMark;
    char szText[kRulerMeasureMax];
    DlgFormatMeasure(lUnits, szText, sizeof szText, nUnit);
    const RULERUNITTEXT& t = kRulerUnitTexts[nUnit];
    size_t cch = std::strlen(szText);
    cch = cch > t.cchLetters ? cch - t.cchLetters : 0;
    szText[cch] = '\0';
    std::snprintf(pszOut, cchOut, "%s%s", szText, t.pszSuffix);
}

RULERTICKS FrmMetricTickHeights(int cyClient, int cyLabelFont)
{
    int h = cyClient - cyLabelFont;
    if (h < 0)
        h = 0;
    return {h + 1, 9 * h / 4 + 1};
}

namespace {

bool RulerSpanHoldsTick(const RULERSPAN* pSpans, int x)
{
    for (const RULERSPAN* p = pSpans; p != nullptr && (p->xStart != 0 || p->xEnd != 0); ++p) {
        if (x >= p->xStart && x < p->xEnd)
            return true;
    }
    return false;
}

// A number shows where five pixels from its left end reach a span's start and its left end does
// not pass the span's end, so a number cut by a band's edge is left out.
bool RulerSpanHoldsNumber(const RULERSPAN* pSpans, int xLeft)
{
    for (const RULERSPAN* p = pSpans; p != nullptr && (p->xStart != 0 || p->xEnd != 0); ++p) {
        if (xLeft + 5 >= p->xStart && xLeft <= p->xEnd)
            return true;
    }
    return false;
}

}  // namespace

void FrmDrawMetricScaleOn(HDC hdc, const RULERMETRICSCALE& scale, const RULERSPAN* pSpans)
{
    const RECT& rc = scale.rcClient;
    const RULERTICKS ticks = FrmMetricTickHeights(rc.bottom - rc.top, scale.cyLabelFont);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    // Each step's position is computed from its index, so the rounding of one millimetre never
    // adds up over a long scale.
    for (int64_t k = 0;; ++k) {
        const LONG lPos = static_cast<LONG>(k * kRulerMmNumerator / kRulerMmDenominator);
        const int x = scale.xZero + static_cast<int>(FrmUnitsToPixelsX(lPos));
        if (x >= rc.right)
            break;
        if (x < rc.left)
            continue;
        const int nStep = static_cast<int>(k % 10);
        const int cyTick = nStep == 5 ? ticks.cyMiddle : ticks.cyPlain;
        if (RulerSpanHoldsTick(pSpans, x)) {
            MoveToEx(hdc, x, rc.bottom - cyTick, nullptr);
            LineTo(hdc, x, rc.bottom);
        }
        if (nStep != 0 || k == 0)
            continue;
        char szNumber[16];
        const long long nBlock = scale.nUnit == kRulerUnitMillimetre ? k : k / 10;
        const int cch = std::snprintf(szNumber, sizeof szNumber, "%lld", nBlock);
        SIZE size{};
        GetTextExtentPoint32A(hdc, szNumber, cch, &size);
        const int xLeft = x - size.cx / 2;
        if (!RulerSpanHoldsNumber(pSpans, xLeft))
            continue;
        int yTop = rc.bottom - ticks.cyPlain - scale.cyLabelFont;
        if (yTop < rc.top)
            yTop = rc.top;
        TextOutA(hdc, xLeft, yTop, szNumber, cch);
    }
    SetBkMode(hdc, nOldMode);
}

int FrmRulerWindowUnit(HWND /*hWnd*/)
{
    // The margin scale's record takes the user's unit setting when the ruler is refreshed; an
    // unknown unit (6) shows as inches.
    const int nUnit = g_nAppUnitOfMeasure;
    return RulerUnitValid(nUnit) ? nUnit : kRulerUnitInchMark;
}
