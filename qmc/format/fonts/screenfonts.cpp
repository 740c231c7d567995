// screenfonts.cpp: the display fonts and drawing objects of the ruler, the reveal-codes window,
// the interface and owner-drawn menus.
#include "format/fonts/screenfonts.h"

#include "bars/menulibrary.h"
#include "codes/revealpane.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "format/fonts/actualfont.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulerres.h"
#include "platform/afx/gdiobj.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <string>

// Creates the GDI fonts, bitmap, pens and brushes that the screen's own parts draw with, and keeps
// all but the interface font in these three shared records. The ruler font and the menu objects
// are made on first request and reused while their handles are set. The reveal-codes objects are
// rebuilt by every setup call and counted, so that DspDeleteRevealObjects frees them with the last
// user or when forced. The interface font is handed to the caller's CFont instead.
DSPRULERFONT g_dspRuler{};
DSPREVEALFONT g_dspReveal{};
DSPMENUOBJECTS g_dspMenu{};

namespace {

constexpr int kScreenFontCharSetAny = 255;   // oftCreateDisplayFont: the request's own set
constexpr int kRulerFontKind = 17;
constexpr int kRulerFontPoints = 11;
constexpr int kRevealKindWestern = 12;
constexpr int kRevealKindAsian = 13;
constexpr LONG kScreenFontWeight = 400;

// A display-font request of a face at a size in points, at the screen's resolution.
LOGFONTA ScreenFontRequest(const char* pszFace, int nPoints, BYTE bCharSet)
{
    LOGFONTA lf{};
    HDC hdc = GetDC(nullptr);
    const int nDpi = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(nullptr, hdc);
    // The negative sign asks GDI for a character height instead of a cell height. At 96 dpi, 11
    // points give (1056 + 36) / 72 = 15, so lfHeight is -15.
    lf.lfHeight = -((nPoints * nDpi + 36) / 72);   // points to pixels, rounded
    lf.lfWeight = kScreenFontWeight;
    lf.lfCharSet = bCharSet;
    // A longer face name is cut; the zeroed structure supplies the terminator that strncpy then
    // leaves out.
    std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    return lf;
}

// Callers pass an HGDIOBJ copy of their typed handle, so the null written here reaches only that
// copy and they must clear the record's field themselves.
void ScreenDeleteObject(HGDIOBJ& h)
{
    if (h != nullptr)
        DeleteObject(h);
    h = nullptr;
}

// The reveal-codes font and bitmap; the memory DC gets its stock objects back first.
void RevealFreeObjects()
{
    DSPREVEALFONT& r = g_dspReveal;
    if (r.hdcMem != nullptr) {
        // GDI objects must not be deleted while selected into a DC, so the font and bitmap are
        // swapped out before the deletions below.
        SelectObject(r.hdcMem, GetStockObject(ANSI_VAR_FONT));
        if (r.hPrevBitmap != nullptr)
            SelectObject(r.hdcMem, r.hPrevBitmap);
    }
    r.hPrevBitmap = nullptr;
    HGDIOBJ hFont = r.hFont;
    HGDIOBJ hBitmap = r.hBitmap;
    ScreenDeleteObject(hFont);
    ScreenDeleteObject(hBitmap);
    r.hFont = nullptr;
    r.hBitmap = nullptr;
}

}  // namespace

void DspRevealMeasures(int nTextHeight, int* pnLine, int* pnRow, int* pnInset)
{
    // A text height of 16 gives 14, made 15; the row is 19, made 20; the inset is 60 / 8 = 7.
    int nLine = nTextHeight - 2;
    if (nLine % 2 == 0)
        ++nLine;
    int nRow = nLine + 4;
    if (nRow % 2 != 0)
        ++nRow;
    *pnLine = nLine;
    *pnRow = nRow;
    *pnInset = nRow * 3 / 8;
}

BYTE DspRevealCharSet(int nCountry)
{
    // The nonzero sets are the double-byte ones, which DspDbcsCodePage maps to 932, 949, 950 and
    // 936 in this order.
    static constexpr BYTE kSets[6] = {0, 128, 129, 136, 134, 0};
    return nCountry >= 0 && nCountry < 6 ? kSets[nCountry] : 0;
}

int DspSetupRulerFont()
{
    DSPRULERFONT& r = g_dspRuler;
    // A font in the record means an earlier setup succeeded, since the failure path below clears
    // it.
    if (r.hFont != nullptr)
        return 1;
    LOGFONTA lf = ScreenFontRequest("Small Fonts", kRulerFontPoints, 0);
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    r.hFont = oftCreateDisplayFont(&lf, kScreenFontCharSetAny, 0, kRulerFontKind, &r.tm, nullptr);
    const int h = r.hFont != nullptr ? r.tm.tmAscent + r.tm.tmDescent : 0;
    // Without its font or any of its shared resources the ruler cannot be shown: reported, the
    // rulers removed, and the font given back so that a later call tries again.
    if (r.hFont == nullptr || !FrmRulerSetupParts(h)) {
        AppErrorSet(g_pAppErrorReport, kErrClassStartup, kDspRulerFontError, 0);
        FrmRemoveRuler();
        DspDeleteRulerObjects();
        return 0;
    }
    r.nTextHeight = h;
    if (g_eng.wZoomH == 0)
        EngSetZoomScale(100);
    // With h = 13 the first term is 4 plus the ruler measure: a measure of 10 gives 14, while 5
    // gives only 9 and the text height 13 wins.
    r.nRowHeight = std::max((h - 1) / 3 + FrmRulerMeasure(), h);
    FrmRulerSetRowHeight(r.nRowHeight);
    return 1;
}

void DspDeleteRulerObjects()
{
    HGDIOBJ h = g_dspRuler.hFont;
    ScreenDeleteObject(h);
    g_dspRuler = DSPRULERFONT{};
}

void DspSetupRevealCodesFont(HWND hWnd)
{
    DSPREVEALFONT& r = g_dspReveal;
    // The memory DC with the stock objects; the previous objects go.
    if (r.hdcMem == nullptr) {
        HDC hdcWnd = GetDC(hWnd);
        r.hdcMem = CreateCompatibleDC(hdcWnd);
        ReleaseDC(hWnd, hdcWnd);
        if (r.hdcMem == nullptr)
            return;
    }
    SelectObject(r.hdcMem, GetStockObject(ANSI_VAR_FONT));
    SelectObject(r.hdcMem, GetStockObject(WHITE_BRUSH));
    SelectObject(r.hdcMem, GetStockObject(BLACK_PEN));
    // Must come before the new bitmap is selected, because hPrevBitmap still holds what the old
    // one replaced. The DC and the user count are kept.
    RevealFreeObjects();

    // The font: the configured face, or outside country 0 without one, the country's face.
    const APPREVEALSETTINGS& s = g_appRevealSettings;
    const int nCountry = g_bAppCountryId;
    const bool fConfigured = s.szFontFace[0] != 0;
    const std::string strFace = fConfigured || nCountry == 0 ? std::string(s.szFontFace) : FntCountryFaceName(nCountry);
    LOGFONTA lf = ScreenFontRequest(strFace.c_str(), s.wFontSize, DspRevealCharSet(nCountry));
    const int nKind = nCountry == 0 ? kRevealKindWestern : kRevealKindAsian;
    r.hFont = oftCreateDisplayFont(&lf, kScreenFontCharSetAny, 0, nKind, &r.tm, fConfigured ? s.szFontFace : nullptr);
    if (r.hFont != nullptr)
        SelectObject(r.hdcMem, r.hFont);
    DspRevealMeasures(r.tm.tmHeight, &r.rcLineHeight, &r.rcRowHeight, &r.rcCodeInset);

    // The one-row bitmap, as wide as the screen.
    HDC hdcWnd = GetDC(hWnd);
    // Made from the window's DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    r.hBitmap = CreateCompatibleBitmap(hdcWnd, GetSystemMetrics(SM_CXSCREEN), r.rcRowHeight + 1);
    ReleaseDC(hWnd, hdcWnd);
    if (r.hBitmap != nullptr)
        r.hPrevBitmap = SelectObject(r.hdcMem, r.hBitmap);
    // Counts calls that got their memory DC, even when the font or bitmap failed; the early return
    // above adds no user.
    ++r.cUsers;

    RvcRefreshCodeDescriptions(hWnd);
    SIZE size{};
    // Posted, not sent, so the window handles it after this function has returned with the new
    // measures in place.
    if (RvcWindowSizeRecord(hWnd, &size))
        PostMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
}

void DspDeleteRevealObjects(BOOL fForce)
{
    DSPREVEALFONT& r = g_dspReveal;
    // The test keeps the count from going below zero, for instance when a window closes after a
    // forced deletion has already reset the record.
    if (r.cUsers > 0)
        --r.cUsers;
    if (!fForce && r.cUsers > 0)
        return;
    RevealFreeObjects();
    if (r.hdcMem != nullptr)
        DeleteDC(r.hdcMem);
    r = DSPREVEALFONT{};
}

int DspCreateInterfaceFont(CFont& font)
{
    NONCLIENTMETRICSA ncm{};
    // The system call checks this size and fails without it.
    ncm.cbSize = sizeof(ncm);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return 0;
    HFONT hFont = CreateFontIndirectA(&ncm.lfMessageFont);
    if (hFont == nullptr)
        return 0;
    // Once attached, the font object owns the handle; if attaching fails it is still ours and must
    // be deleted here.
    if (!font.Attach(hFont)) {
        DeleteObject(hFont);
        return 0;
    }
    return 1;
}

int DspCreateMenuObjects()
{
    DSPMENUOBJECTS& m = g_dspMenu;
    // After a partial failure the objects already made stay in the record, and the next call
    // creates just the missing ones. Colours are read at creation, so a complete set keeps the
    // system colours of that moment.
    if (m.hTextPen != nullptr && m.hMenuBrush != nullptr && m.hHighlightTextPen != nullptr &&
        m.hHighlightBrush != nullptr)
        return 1;
    if (!BarMenuLibraryInit())
        return 0;
    if (m.hTextPen == nullptr)
        m.hTextPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_MENUTEXT));
    if (m.hMenuBrush == nullptr)
        m.hMenuBrush = CreateSolidBrush(GetSysColor(COLOR_MENU));
    if (m.hHighlightTextPen == nullptr)
        m.hHighlightTextPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHTTEXT));
    if (m.hHighlightBrush == nullptr)
        m.hHighlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    return m.hTextPen != nullptr && m.hMenuBrush != nullptr && m.hHighlightTextPen != nullptr &&
                   m.hHighlightBrush != nullptr
               ? 1
               : 0;
}
