// screenctx.cpp: the screen drawing context, its caret protection, the text colours of highlight
// kinds and the paper colour and brush.
#include "display/screen/screenctx.h"

#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "frame/panelayout.h"
#include "platform/win/caret.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <utility>

// Holds the state that screen drawing shares: the current view and DC, the text origin, the caret
// and transform flags, and the cached text colour and paper brush. DspScreenView is the way in: it
// compares the module's drawing view with the bound one and calls DspScreenBind when another view
// has taken over. The caret functions work from a flag set at binding, so that hiding and showing
// stay paired. The colour functions take their answer from the settings first and then from the
// bound view.
DSPSCREENCTX g_dspScreen;
DSPSCREENSETTINGS g_dspScreenSettings;
BYTE g_dspTextAttrByte;
BOOL g_dspFailBrushes;

namespace {

constexpr COLORREF kScrWhite = RGB(255, 255, 255);
constexpr COLORREF kScrBlack = RGB(0, 0, 0);

// Whether the drawing view composes its line off screen just now.
bool ScrDrawingOffscreen(const VIEWSTATE* pView)
{
    return pView != nullptr && (pView->draw.drawFlags & kVwDrawLineOffscreen) != 0;
}

// hWnd may hold the marker kVwReducedWindow in place of a real handle, so it is ruled out along
// with null before a window call is made.
bool ScrHasWindow(const VIEWSTATE* pView)
{
    return pView != nullptr && pView->hWnd != nullptr && pView->hWnd != kVwReducedWindow;
}

// The normal colours of text: its colour, a transparent background of the paper colour.
void ScrNormalColours(HDC hdc)
{
    DspSetTextColorOnce(hdc, DspTextColor());
    SetBkMode(hdc, TRANSPARENT);
    SetBkColor(hdc, DspGetPaperColor());
}

// The configured page colour: kept by slot 11, else straight from the settings.
COLORREF ScrPaperColor()
{
    if (g_dspScreen.fPaperSet)
        return g_dspScreen.paperColor;
    const BYTE* p = g_dspScreenSettings.abPaper;
    return RGB(p[0], p[1], p[2]);
}

HBRUSH ScrMakeSolidBrush(COLORREF cr)
{
    // With g_dspFailBrushes set no brush is made, which sends DspGetPaperBrush to its light gray
    // fallback.
    return g_dspFailBrushes ? nullptr : CreateSolidBrush(cr);
}

}  // namespace

void DspResetScreenSettings()
{
    g_dspScreenSettings = DSPSCREENSETTINGS{};
}

int DspQuarterTurns(LONG lPageAngle)
{
    switch (lPageAngle) {
    case kDspAngle90: return 1;
    case kDspAngle180: return 2;
    case kDspAngle270: return 3;
    default: return 0;
    }
}

// Starts the view with a zero origin and no remembered text colour, since the new DC may hold
// another one. The caret counts as shown only for a real window that has the focus and whose caret
// nothing hides.
void DspScreenBind(VIEWSTATE* pView, HDC hdc)
{
    g_dspScreen.curView = pView;
    g_dspScreen.curDC = hdc;
    g_vw.pDrawView = pView;
    g_dspScreen.originX = 0;
    g_dspScreen.originY = 0;
    g_dspScreen.textDC = nullptr;
    g_dspScreen.screenFlags &= static_cast<BYTE>(~kDspScrCaretShown);
    if (ScrHasWindow(pView) && VwDrawCaretShown() && pView->wCaretHide == 0 &&
        GetFocus() == pView->hWnd)
        g_dspScreen.screenFlags |= kDspScrCaretShown;
    // 0xFFFF marks a missing DC. Taken as a height it would let a line of any size pass the room
    // test in DspScreenBeginLine.
    if (g_dsp.hdcOffscreen != nullptr && g_dsp.offscreenBand != 0xFFFF) {
        g_dspScreen.lineDC = g_dsp.hdcOffscreen;
        g_dspScreen.lineDCHeight = g_dsp.offscreenBand;
    }
}

// May rebind the context as a side effect, so callers fetch the view here before they use curDC. A
// null answer means that no view is being drawn.
VIEWSTATE* DspScreenView()
{
    VIEWSTATE* v = g_vw.pDrawView;
    // The DC the view operations draw with: the one a paint or BeginDraw took.
    const HDC hdcWnd = VwCurrentDrawDC();
    const HDC hdc = hdcWnd != nullptr ? hdcWnd : (v != nullptr ? v->hdc : nullptr);
    if (v != g_dspScreen.curView) {
        if (v != nullptr)
            DspScreenBind(v, hdc);
        else
            g_dspScreen.curView = nullptr;
        return v;
    }
    // A new pass of the same view may draw into another DC; never while a line is off screen.
    if (v != nullptr && hdc != nullptr && hdc != g_dspScreen.curDC && (v->draw.drawFlags & kVwDrawLineOffscreen) == 0) {
        g_dspScreen.curDC = hdc;
        g_dspScreen.textDC = nullptr;
    }
    return v;
}

// Deletes the two regions and the brush, which the context owns. The DCs in it are only forgotten,
// not deleted.
void DspScreenReset()
{
    if (g_dspScreen.baseClipRgn != nullptr)
        DeleteObject(g_dspScreen.baseClipRgn);
    if (g_dspScreen.workClipRgn != nullptr)
        DeleteObject(g_dspScreen.workClipRgn);
    if (g_dspScreen.paperBrush != nullptr)
        DeleteObject(g_dspScreen.paperBrush);
    g_dspScreen = DSPSCREENCTX{};
    g_dspTextAttrByte = 0;
}

namespace {

// A signed distance on the axis of the scale in pixels, halves away from zero, times its factor.
LONG ScrSnapSigned(const VWSCALE& s, LONG d)
{
    // A zero divisor or factor counts as 1, so a scale not yet filled in does not divide by zero.
    const LONG lDen = s.wDen != 0 ? s.wDen : 1;
    const LONG lFactor = s.nFactor != 0 ? s.nFactor : 1;
    // Division cuts toward zero, so the half added carries the sign of d. With a divisor of 20 and
    // a factor of 1, 10 gives 20 / 20 = 1, -10 gives -1 and 9 gives 0.
    const LONG q = d >= 0 ? lDen / 2 : lDen / -2;
    return (d + q) / lDen * lFactor;
}

}  // namespace

LONG DspSnapToPixelYSigned(const VIEWSTATE* pView, LONG d)
{
    return pView != nullptr ? ScrSnapSigned(pView->scaleV, d) : d;
}

LONG DspSnapToPixelXSigned(const VIEWSTATE* pView, LONG d)
{
    return pView != nullptr ? ScrSnapSigned(pView->scaleH, d) : d;
}

// Compares in document units after adding the origin to the caller's rectangle. The tests are
// strict, so touching edges are no hit: a rectangle from 400 to 500 misses a caret that starts at
// 500.
BOOL DspRectHitsCaret(LONG x, LONG y, LONG width, LONG height)
{
    const VIEWSTATE* pView = g_dspScreen.curView;
    if (pView == nullptr)
        return FALSE;
    const LONG cl = VwGetLeftOrigin(pView) + pView->lCaretX;
    const LONG cr = cl + VwMulViewUnit(pView, 2);
    const LONG ct = pView->lCaretY - FrmGetPaneLayout(pView);
    // The low word of dwCaretPlacement is the caret's height.
    const LONG cb = ct + static_cast<LONG>(pView->dwCaretPlacement & 0xFFFF);
    const LONG l = x + g_dspScreen.originX;
    const LONG t = y + g_dspScreen.originY;
    return l < cr && l + width > cl && t < cb && t + height > ct ? TRUE : FALSE;
}

// Windows counts HideCaret calls and wants as many ShowCaret calls, so the flag is cleared at once
// and later drawing in the same pass does not hide the caret again. A line composed off screen
// does not touch the window, so it leaves the caret alone.
void DspHideCaretOver(LONG x, LONG y, LONG width, LONG height)
{
    if ((g_dspScreen.screenFlags & kDspScrCaretShown) == 0 || ScrDrawingOffscreen(g_dspScreen.curView))
        return;
    if (!DspRectHitsCaret(x, y, width, height))
        return;
    if (ScrHasWindow(g_dspScreen.curView))
        HideCaret(g_dspScreen.curView->hWnd);
    g_dspScreen.screenFlags &= static_cast<BYTE>(~kDspScrCaretShown);
}

void DspToggleCaret()
{
    const VIEWSTATE* pView = g_dspScreen.curView;
    const HWND hWnd = ScrHasWindow(pView) ? pView->hWnd : nullptr;
    if ((g_dspScreen.screenFlags & kDspScrCaretShown) != 0) {
        if (hWnd != nullptr)
            HideCaret(hWnd);
    } else if (hWnd != nullptr) {
        ShowCaret(hWnd);
    }
    // Flips even without a window, so two calls in a row bring the flag back to where it was.
    g_dspScreen.screenFlags ^= kDspScrCaretShown;
}

// Hides the caret without asking where drawing will happen, and turns the transform flags from
// dirty to kept; DspMarkTransformChanged does the reverse.
void DspHideCaretForDrawing()
{
    const VIEWSTATE* pView = g_dspScreen.curView;
    if ((g_dspScreen.screenFlags & kDspScrCaretShown) != 0 && ScrHasWindow(pView))
        HideCaret(pView->hWnd);
    g_dspScreen.screenFlags &= static_cast<BYTE>(~(kDspScrCaretShown | kDspScrTransformDirty));
    g_dspScreen.screenFlags |= kDspScrTransformKept;
}

void DspMarkTransformChanged()
{
    g_dspScreen.screenFlags &= static_cast<BYTE>(~kDspScrTransformKept);
    g_dspScreen.screenFlags |= kDspScrTransformDirty;
}

HDC DspTextDC()
{
    const VIEWSTATE* pView = g_dspScreen.curView;
    if (pView != nullptr && (pView->draw.drawFlags & kVwDrawMemoryDC) != 0 && g_dspScreen.altDC != nullptr)
        return g_dspScreen.altDC;
    return g_dspScreen.curDC;
}

COLORREF DspTextColor()
{
    const VIEWSTATE* pView = g_dspScreen.curView;
    const DWORD rgb = pView != nullptr ? pView->draw.textRgb : 0;
    // Takes red from the low byte and drops the top byte, so 0xFF0000FF comes out as pure red.
    const COLORREF cr = RGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    if (cr == kScrBlack && g_dspScreenSettings.fSystemColors)
        return GetSysColor(COLOR_WINDOWTEXT);
    return cr;
}

void DspSetTextColorOnce(HDC hdc, COLORREF cr)
{
    if (hdc == nullptr)
        return;
    // Only one DC is remembered. Code that sets a DC's text colour in another way has to clear
    // textDC, or the next call may wrongly skip the change.
    if (g_dspScreen.textDC == hdc && g_dspScreen.textDCColor == cr)
        return;
    SetTextColor(hdc, cr);
    g_dspScreen.textDC = hdc;
    g_dspScreen.textDCColor = cr;
}

void DspSetHighlightKind(BYTE bKind)
{
    VIEWSTATE* pView = DspScreenView();
    if (pView == nullptr)
        return;
    // Step 1: no highlight twice is nothing; the edit lock keeps the colours.
    if (bKind == kVwNoHilite && pView->draw.hiliteKind == kVwNoHilite)
        return;
    // Recorded before the lock is tested, so the kind is known even when the colours stay.
    pView->draw.hiliteKind = bKind;
    if (g_dspScreenSettings.nEditLock == 2)
        return;
    // Step 2: the DC the colours go to.
    const HDC hdc = DspTextDC();
    if (hdc == nullptr)
        return;
    // Step 3: the colours of the kind.
    int iBack = -1;
    int iText = -1;
    switch (bKind) {
    case 0:
    case 2:
        // Set for kinds 0, 2 and 3 and not taken back in this method; DspScreenReset clears the
        // byte.
        g_dspTextAttrByte |= 0x40;
        ScrNormalColours(hdc);
        return;
    case 0x80:
        return;
    case 1:
        iBack = COLOR_HIGHLIGHT;
        iText = COLOR_HIGHLIGHTTEXT;
        break;
    case 3:
        iBack = COLOR_HIGHLIGHTTEXT;
        iText = COLOR_HIGHLIGHT;
        g_dspTextAttrByte |= 0x40;
        break;
    case 4:
        iBack = COLOR_INACTIVECAPTION;
        iText = COLOR_INACTIVECAPTIONTEXT;
        break;
    default:
        ScrNormalColours(hdc);
        return;
    }
    COLORREF crBack = GetSysColor(iBack);
    COLORREF crText = GetSysColor(iText);
    // A background in the paper's own colour would not show: the two change places.
    if (crBack == DspGetPaperColor())
        std::swap(crBack, crText);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, crBack);
    DspSetTextColorOnce(hdc, crText);
}

// Puts the saved colours, mode and font back before the DC is given up. Clearing hdc at the end
// makes a second call do nothing.
void DspReleaseSavedDC(DSPSAVEDDC* pSaved)
{
    if (pSaved == nullptr || pSaved->hdc == nullptr)
        return;
    SetTextColor(pSaved->hdc, pSaved->crText);
    SetBkColor(pSaved->hdc, pSaved->crBack);
    SetBkMode(pSaved->hdc, pSaved->nBkMode);
    if (pSaved->hFont != nullptr)
        SelectObject(pSaved->hdc, pSaved->hFont);
    ReleaseDC(pSaved->hWnd, pSaved->hdc);
    // The colour was set past DspSetTextColorOnce and the handle may be given out again, so the
    // remembered pair no longer holds.
    if (g_dspScreen.textDC == pSaved->hdc)
        g_dspScreen.textDC = nullptr;
    pSaved->hdc = nullptr;
}

// The first rule that applies wins: the override, the system colour, white outside the web view,
// then the configured page colour, which also serves when no view is bound.
COLORREF DspGetPaperColor()
{
    if (g_dspScreenSettings.fPaperOverride)
        return g_dspScreenSettings.crPaperOverride;
    if (g_dspScreenSettings.fSystemColors)
        return GetSysColor(COLOR_WINDOW);
    const VIEWSTATE* pView = g_dspScreen.curView;
    if (pView != nullptr && pView->wViewMode != kVwViewWeb)
        return kScrWhite;
    return ScrPaperColor();
}

// The caller must not delete the brush: it is either a stock brush or the context's own. It must
// also be out of any DC before the next call, which may delete it when the page colour has
// changed.
HBRUSH DspGetPaperBrush()
{
    const VIEWSTATE* pView = g_dspScreen.curView;
    if (pView != nullptr && pView->wViewMode != kVwViewWeb)
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const COLORREF cr = ScrPaperColor();
    if (g_dspScreen.paperBrush != nullptr && g_dspScreen.paperBrushColor == cr)
        return g_dspScreen.paperBrush;
    if (g_dspScreen.paperBrush != nullptr)
        DeleteObject(g_dspScreen.paperBrush);
    g_dspScreen.paperBrush = ScrMakeSolidBrush(cr);
    // Stored even when no brush could be made; the null test above then makes the next call try
    // again.
    g_dspScreen.paperBrushColor = cr;
    if (g_dspScreen.paperBrush == nullptr)
        return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    return g_dspScreen.paperBrush;
}
