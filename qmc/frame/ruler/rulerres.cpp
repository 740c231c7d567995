// rulerres.cpp: the ruler's shared drawing resources, made once when the ruler's font is set up,
// and the two picture drawers every ruler window uses.
#include "frame/ruler/rulerres.h"

#include "engine/engstate.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <iterator>

FRMRULERRES g_frmRulerRes;

namespace {

// The pictures in the order of FRMRULERRES::hbmMarkers.
constexpr UINT kResBitmapIds[] = {
    kBmpLeftMargin,   kBmpRightMargin,    kBmpColumnEdge,   kBmpFirstLine,     kBmpTabCentre,
    kBmpTabDecimal,   kBmpTabLeft,        kBmpTabRight,     kBmpTabCentreDot,  kBmpTabDecimalDot,
    kBmpTabLeftDot,   kBmpTabRightDot,    kBmpLeftIndent,   kBmpRightIndent,   kBmpGapSign,
    kBmpTableLeftIndent, kBmpTableRightIndent,
};
static_assert(std::size(kResBitmapIds) == std::size(FRMRULERRES{}.hbmMarkers));

// The greys a band may take, in the order they are tried.
constexpr COLORREF kResLightGrey = 0xC0C0C0;
constexpr COLORREF kResGrey = 0x808080;
constexpr COLORREF kResDarkGrey = 0x606060;
constexpr COLORREF kResWhite = 0xFFFFFF;

// The space in pixels between the numbers' row and the scale's bottom: the base of every tick.
constexpr int kResTickBase = 4;

int ResBitmapSlot(UINT uId)
{
    const auto* p = std::find(std::begin(kResBitmapIds), std::end(kResBitmapIds), uId);
    return p == std::end(kResBitmapIds) ? -1 : static_cast<int>(p - std::begin(kResBitmapIds));
}

// Texts 4622 and 4626 are the two tab prefixes; every other text has the long buffer.
int ResTextCapacity(UINT uId)
{
    return uId == kRulerTextFirst || uId == kRulerTextFirst + 4 ? kRulerTextShort : kRulerTextLong;
}

// Loads the 19 texts once; 0 when one cannot be loaded.
BOOL ResLoadTexts(FRMRULERRES& res)
{
    if (res.fTextsLoaded)
        return TRUE;
    for (int i = 0; i < kRulerTextCount; ++i) {
        const UINT uId = kRulerTextFirst + static_cast<UINT>(i);
        if (!FrmRulerLoadText(uId, res.aszTexts[i], ResTextCapacity(uId)))
            return FALSE;
    }
    res.fTextsLoaded = TRUE;
    return TRUE;
}

void ResDelete(HGDIOBJ& h)
{
    if (h != nullptr)
        DeleteObject(h);
    h = nullptr;
}

template <class T>
void ResDeleteHandle(T& h)
{
    HGDIOBJ g = h;
    ResDelete(g);
    h = nullptr;
}

BOOL ResMakeBrushes(FRMRULERRES& res)
{
    // The system colour brushes belong to the system: DeleteObject leaves them alone.
    res.hbrFace = GetSysColorBrush(COLOR_BTNFACE);
    res.hbrFace2 = GetSysColorBrush(COLOR_BTNFACE);
    res.hbrHighlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    res.hbrHighlightText = GetSysColorBrush(COLOR_HIGHLIGHTTEXT);
    res.hbrMenu = GetSysColorBrush(COLOR_MENU);
    res.hbrMenuText = GetSysColorBrush(COLOR_MENUTEXT);
    res.hbrWindowFrame = GetSysColorBrush(COLOR_WINDOWFRAME);
    res.hbrWindowText = GetSysColorBrush(COLOR_WINDOWTEXT);
    res.hbrBtnHighlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    res.hbrBtnShadow = GetSysColorBrush(COLOR_BTNSHADOW);
    res.hbrBtnText = GetSysColorBrush(COLOR_BTNTEXT);
    res.hbrBand = CreateSolidBrush(res.crBand);
    res.hbrNull = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HDC hdc = GetDC(nullptr);
    const int nColours = hdc != nullptr ? GetDeviceCaps(hdc, NUMCOLORS) : 0;
    if (hdc != nullptr)
        ReleaseDC(nullptr, hdc);
    res.hbrShadow = CreateSolidBrush(nColours == 2 ? kResDarkGrey : GetSysColor(COLOR_BTNSHADOW));
    return res.hbrFace != nullptr && res.hbrHighlight != nullptr && res.hbrBtnShadow != nullptr &&
           res.hbrBtnText != nullptr && res.hbrBand != nullptr && res.hbrShadow != nullptr;
}

BOOL ResLoadBitmaps(FRMRULERRES& res)
{
    for (size_t i = 0; i < std::size(kResBitmapIds); ++i) {
        res.hbmMarkers[i] = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kResBitmapIds[i]));
        if (res.hbmMarkers[i] == nullptr)
            return FALSE;
    }
    return TRUE;
}

// The scale's and the tab row's heights from the pictures and the numbers' row.
void ResMeasureStrips(FRMRULERRES& res)
{
    int cyMarkers = 0;
    for (const UINT uId : {kBmpLeftMargin, kBmpRightMargin, kBmpColumnEdge, kBmpFirstLine, kBmpLeftIndent,
                           kBmpRightIndent}) {
        SIZE sz = FrmBitmapSize(FrmRulerBitmap(uId));
        cyMarkers = std::max<int>(cyMarkers, sz.cy);
    }
    int cyTabs = 0;
    for (UINT uId = kBmpTabCentre; uId <= kBmpTabRightDot; ++uId)
        cyTabs = std::max<int>(cyTabs, FrmBitmapSize(FrmRulerBitmap(uId)).cy);
    const int cyRow = std::max(res.nRowHeight, res.nTextHeight);
    res.cyScale = cyMarkers + cyRow + FrmRulerMeasure();
    res.cyTabRow = cyTabs + 3;
}

}  // namespace

BOOL FrmRulerLoadText(UINT uId, LPSTR pszOut, int cchOut)
{
    if (pszOut == nullptr || cchOut <= 0)
        return FALSE;
    pszOut[0] = '\0';
    LPSTR psz = WresLoadString(kWresModuleLanguage, uId);
    if (psz == nullptr)
        return FALSE;
    const size_t n = std::min<size_t>(std::strlen(psz), static_cast<size_t>(cchOut - 1));
    std::memcpy(pszOut, psz, n);
    pszOut[n] = '\0';
    WresFreeString(psz);
    return TRUE;
}

int FrmRulerMeasure()
{
    return kResTickBase;
}

void FrmRulerSetRowHeight(int nHeight)
{
    g_frmRulerRes.nRowHeight = nHeight;
    if (g_frmRulerRes.fMade)
        ResMeasureStrips(g_frmRulerRes);
}

void FrmChooseRulerColours(FRMRULERRES& res)
{
    HDC hdc = GetDC(nullptr);
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
    const auto nearest = [hdc](COLORREF cr) { return hdc != nullptr ? GetNearestColor(hdc, cr) : cr; };
    res.crBand = CLR_INVALID;
    for (const COLORREF cr : {kResLightGrey, kResGrey, kResDarkGrey}) {
        const COLORREF crMatch = nearest(cr);
        if (crMatch != kResWhite && crMatch != 0 && crMatch != crWindow) {
            res.crBand = crMatch;
            break;
        }
    }
    res.crBandFill = CLR_INVALID;
    if (res.crBand == CLR_INVALID) {
        res.crBand = kResGrey;
        res.crBandFill = crWindow == kResWhite ? 0 : kResWhite;
    }
    // The text on the band must differ from the button face.
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    res.crBandText = res.crBand;
    if (res.crBandText == crFace) {
        res.crBandText = kResLightGrey;
        for (const COLORREF cr : {GetSysColor(COLOR_GRAYTEXT), kResDarkGrey, kResGrey, kResLightGrey})
            if (cr != crFace) {
                res.crBandText = cr;
                break;
            }
    }
    if (hdc != nullptr)
        ReleaseDC(nullptr, hdc);
}

BOOL FrmRulerSetupParts(int nTextHeight)
{
    FRMRULERRES& res = g_frmRulerRes;
    if (res.fMade)
        return TRUE;
    res.nTextHeight = nTextHeight;
    FrmChooseRulerColours(res);
    // The guide pen is dotted, so that a guide over the text stays readable.
    res.hpenGuide = CreatePen(PS_DOT, 1, 0);
    res.hpenFrame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    bool bMade = ResLoadTexts(res) && ResMakeBrushes(res) && res.hpenGuide != nullptr &&
                 res.hpenFrame != nullptr && ResLoadBitmaps(res);
    // The work record last: its existence says that all the rest exists.
    if (bMade) {
        res.hWorkHeap = EngHeap();
        res.pWork = static_cast<BYTE*>(HeapAlloc(res.hWorkHeap, HEAP_ZERO_MEMORY, kRulerWorkRecordSize));
        bMade = res.pWork != nullptr;
    }
    if (!bMade) {
        FrmRulerFreeResources();
        return FALSE;
    }
    res.fMade = TRUE;
    ResMeasureStrips(res);
    return TRUE;
}

BOOL FrmRulerRebuildResources()
{
    const int nTextHeight = g_frmRulerRes.nTextHeight;
    const int nRowHeight = g_frmRulerRes.nRowHeight;
    FrmRulerFreeResources();
    const BOOL fMade = FrmRulerSetupParts(nTextHeight);
    FrmRulerSetRowHeight(nRowHeight);
    return fMade;
}

void FrmRulerFreeResources()
{
    FRMRULERRES& res = g_frmRulerRes;
    ResDeleteHandle(res.hbrBand);
    ResDeleteHandle(res.hbrShadow);
    ResDeleteHandle(res.hpenGuide);
    ResDeleteHandle(res.hpenFrame);
    for (HBITMAP& hbm : res.hbmMarkers)
        ResDeleteHandle(hbm);
    // The shared resources outlive the engine's heap when the program ends and starts again in
    // one process: a work record whose heap was destroyed went with it.
    if (res.pWork != nullptr && res.hWorkHeap != nullptr && res.hWorkHeap == g_eng.hHeap)
        HeapFree(res.hWorkHeap, 0, res.pWork);
    // The texts stay loaded: the language does not change while the program runs.
    const BOOL fTexts = res.fTextsLoaded;
    char aszTexts[kRulerTextCount][kRulerTextLong];
    std::memcpy(aszTexts, res.aszTexts, sizeof aszTexts);
    res = FRMRULERRES{};
    std::memcpy(res.aszTexts, aszTexts, sizeof aszTexts);
    res.fTextsLoaded = fTexts;
}

LPCSTR FrmRulerText(UINT uId)
{
    if (uId < kRulerTextFirst || uId >= kRulerTextFirst + kRulerTextCount || !g_frmRulerRes.fTextsLoaded)
        return "";
    return g_frmRulerRes.aszTexts[uId - kRulerTextFirst];
}

HBITMAP FrmRulerBitmap(UINT uId)
{
    const int i = ResBitmapSlot(uId);
    return i < 0 ? nullptr : g_frmRulerRes.hbmMarkers[i];
}

HDC FrmRulerBeginBuffer(HWND hWnd, HDC hdcGiven, FRMRULERBUFFER& buf)
{
    buf = FRMRULERBUFFER{};
    buf.hWnd = hWnd;
    buf.hdcGiven = hdcGiven;
    buf.hdcWnd = hdcGiven != nullptr ? hdcGiven : BeginPaint(hWnd, &buf.ps);
    if (buf.hdcWnd == nullptr)
        return nullptr;
    GetClientRect(hWnd, &buf.rc);
    buf.hdc = CreateCompatibleDC(buf.hdcWnd);
    if (buf.hdc != nullptr)
        buf.hbm = CreateCompatibleBitmap(buf.hdcWnd, std::max<int>(1, buf.rc.right), std::max<int>(1, buf.rc.bottom));
    if (buf.hbm != nullptr) {
        buf.hOldBitmap = SelectObject(buf.hdc, buf.hbm);
    } else {
        if (buf.hdc != nullptr)
            DeleteDC(buf.hdc);
        buf.hdc = buf.hdcWnd;
    }
    FillRect(buf.hdc, &buf.rc, GetSysColorBrush(COLOR_BTNFACE));
    return buf.hdc;
}

void FrmRulerEndBuffer(FRMRULERBUFFER& buf)
{
    if (buf.hdcWnd == nullptr)
        return;
    if (buf.hdc != buf.hdcWnd) {
        BitBlt(buf.hdcWnd, 0, 0, buf.rc.right, buf.rc.bottom, buf.hdc, 0, 0, SRCCOPY);
        SelectObject(buf.hdc, buf.hOldBitmap);
        DeleteObject(buf.hbm);
        DeleteDC(buf.hdc);
    }
    if (buf.hdcGiven == nullptr)
        EndPaint(buf.hWnd, &buf.ps);
    buf.hdcWnd = nullptr;
}

SIZE FrmBitmapSize(HBITMAP hbm)
{
    BITMAP bm{};
    if (hbm == nullptr || GetObjectA(hbm, sizeof bm, &bm) == 0)
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

BOOL FrmBlitRulerBitmap(HDC hdc, HBITMAP hbm, int x, int y, DWORD dwRop)
{
    if (hbm == nullptr)
        return FALSE;
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == nullptr)
        return FALSE;
    const SIZE sz = FrmBitmapSize(hbm);
    // The table indent pictures stand their own height lower, in the lower half of the row.
    if (hbm == FrmRulerBitmap(kBmpTableLeftIndent) || hbm == FrmRulerBitmap(kBmpTableRightIndent))
        y += sz.cy;
    const HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    // A one-bit picture copies its 0 bits as the text colour and its 1 bits as the background.
    const COLORREF crText = SetTextColor(hdc, 0);
    const COLORREF crBack = SetBkColor(hdc, kResWhite);
    BitBlt(hdc, x, y, sz.cx, sz.cy, hdcMem, 0, 0, dwRop);
    SetTextColor(hdc, crText);
    SetBkColor(hdc, crBack);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    return TRUE;
}

BOOL FrmDrawMaskedBitmap(HDC hdc, HBITMAP hbm, int x, int y, int nSysColour)
{
    HBRUSH hbr = CreateSolidBrush(GetSysColor(nSysColour));
    if (hbr == nullptr)
        return FALSE;
    const HGDIOBJ hOld = SelectObject(hdc, hbr);
    // The brush where the picture is white, the destination where it is black (DSPDxax).
    const BOOL fDrawn = FrmBlitRulerBitmap(hdc, hbm, x, y, kRopMaskedMarker);
    SelectObject(hdc, hOld);
    DeleteObject(hbr);
    return fDrawn;
}
