// screenops.cpp: the screen slots of the pen, the origin, the text state and colours, zoom and
// view mode.
#include "display/screen/screenops.h"

#include "display/driver/drawsetup.h"
#include "display/screen/decorate.h"
#include "display/screen/screenctx.h"
#include "display/screen/textchunks.h"
#include "display/screen/textout.h"
#include "display/screen/zoom.h"
#include "display/viewopseams.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "display/vwmodule.h"
#include "display/wndservices.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/windowglue.h"
#include "frame/panelayout.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kScrFullShade = 100;

VIEWSTATE* ScrView()
{
    return DspScreenView();
}

bool ScrOffscreen(const VIEWSTATE* v)
{
    return (v->draw.drawFlags & kVwDrawLineOffscreen) != 0;
}

// A document coordinate rounded to whole pixels of its axis and back.
LONG ScrSnapX(const VIEWSTATE* v, LONG l)
{
    return FrmScaleX(v, l) * (v->scaleH.wDen != 0 ? v->scaleH.wDen : 1);
}
LONG ScrSnapY(const VIEWSTATE* v, LONG l)
{
    return FrmScaleY(v, l) * (v->scaleV.wDen != 0 ? v->scaleV.wDen : 1);
}

// An offset turned by the view's page angle.
POINT ScrTurned(const VIEWSTATE* v, LONG a, LONG b)
{
    POINT p{};
    VwTurnOffset(v->draw.pageAngle, a, b, &p.x, &p.y);
    return p;
}

// The pen in pixels.
POINT ScrPenPixels(const VIEWSTATE* v)
{
    return POINT{FrmScaleX(v, v->draw.penX), FrmScaleY(v, v->draw.penY)};
}

// The pen to a page point turned by the page angle, plus the origin.
void ScrPenToPoint(VIEWSTATE* v, LONG x, LONG y)
{
    const POINT p = ScrTurned(v, x, y);
    v->draw.penX = p.x + g_dspScreen.originX;
    v->draw.penY = p.y + g_dspScreen.originY;
}

void ScrClearPendingLine(VIEWSTATE* v)
{
    if (ScrOffscreen(v))
        return;
    v->draw.pendingLine.cx = 0;
    v->draw.pendingLine.cy = 0;
}

// After the page placement moved: the origin again and, unless a line is off screen, no pending
// line.
void ScrPlacementMoved(VIEWSTATE* v)
{
    DspRefreshOrigin();
    ScrClearPendingLine(v);
}

// Prepares a drawing DC for text: colour, baseline alignment that moves the current position,
// transparent background of the paper colour.
void ScrPrepareTextDC(HDC hdc, COLORREF crText, COLORREF crBack)
{
    if (hdc == nullptr)
        return;
    SetTextColor(hdc, crText);
    SetTextAlign(hdc, TA_BASELINE | TA_UPDATECP);
    SetBkMode(hdc, TRANSPARENT);
    SetBkColor(hdc, crBack);
}

// Each drawing DC that exists: the window's (or the one swapped in), the line DC, the alternate.
std::vector<HDC> ScrDrawingDCs()
{
    std::vector<HDC> dcs;
    for (HDC h : {g_dspScreen.curDC, g_dspScreen.lineDC, g_dspScreen.altDC})
        if (h != nullptr && std::find(dcs.begin(), dcs.end(), h) == dcs.end())
            dcs.push_back(h);
    return dcs;
}

// The decoration lines of the span the pen just crossed, from (x, y) to the pen, in pixels.
void ScrDecorateSpan(VIEWSTATE* v, POINT from)
{
    const POINT to = ScrPenPixels(v);
    const WORD tf = v->draw.textFlags;
    if ((v->draw.lineFlags & kDspLfDecorateGaps) != 0 && (tf & kDspTfUnderlines) != 0) {
        const POINT d = ScrTurned(v, 0, 2);
        (void)DspDrawTextLine(from.x, from.y, to.x, to.y, d.x, d.y, tf & kDspTfUnderlines);
    }
    if ((tf & kDspTfStrikeout) != 0) {
        OFTMETRICS m{};
        QMFM q{};
        CActualFont* f = v->draw.curFont;
        const int a = f != nullptr && f->Document() != nullptr && f->Document()->GetFontMetrics(f, &m, &q, 0)
                          ? m.nAscent : 0;
        const POINT d = ScrTurned(v, 0, -(a / 2 - a / 10));
        (void)DspDrawTextLine(from.x, from.y, to.x, to.y, d.x, d.y, kDspTfStrikeout);
    }
    DspMoveToPen();
}

// The frame window whose record the zoom and view-mode slots clear: the view window's parent
// for kind 17, else its grandparent.
void ScrClearFitZoom(VIEWSTATE* v)
{
    if (v->wKind == kVwKindReduced || v->hWnd == nullptr || v->hWnd == kVwReducedWindow)
        return;
    HWND hFrame = GetParent(v->hWnd);
    if (v->wKind != kVwKindEquDisplay && hFrame != nullptr)
        hFrame = GetParent(hFrame);
    if (hFrame != nullptr)
        EngCallHook(g_engHooks.pfnFrmClearFitZoom, hFrame, BOOL(v->wViewMode >= kVwViewPage));
}

DWORD ScrColourWord(UINT r, UINT g, UINT b, UINT shade)
{
    const UINT s = shade & 0xFF;
    return (DspLighten(r & 0xFF, s) & 0xFF) | ((DspLighten(g & 0xFF, s) & 0xFF) << 8) |
           ((DspLighten(b & 0xFF, s) & 0xFF) << 16) | (s << 24);
}

}  // namespace

UINT DspLighten(UINT c, UINT uShade)
{
    if (uShade >= kScrFullShade)
        return c;
    return DspTint(c, uShade);
}

void DspRefreshOrigin()
{
    const VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return;
    VwComputeDeviceOrigin(v);
    g_dspScreen.originX = v->draw.pageX + v->draw.pageLeft - v->lLeftPos;
    g_dspScreen.originY = v->draw.pageY + v->draw.pageTop - FrmGetPaneLayout(v);
}

void DspMoveToPen()
{
    const VIEWSTATE* v = ScrView();
    const HDC hdc = DspTextDC();
    if (v == nullptr || hdc == nullptr)
        return;
    MoveToEx(hdc, FrmScaleX(v, v->draw.penX), FrmScaleY(v, v->draw.penY), nullptr);
}

int DspScreenTrackBar(VIEWSTATE* view, LONG x, LONG y, LONG width, LONG height)
{
    if (view == nullptr || view->hWnd == nullptr || view->hWnd == kVwReducedWindow)
        return 0;
    HDC hdc = GetDC(view->hWnd);
    if (hdc == nullptr)
        return 0;
    RECT& bar = g_dspScreen.trackRect;
    // The bar shown before goes: inverting it again gives the window back.
    if (bar.bottom != bar.top)
        InvertRect(hdc, &g_dspScreen.trackWindowRect);
    bar = RECT{x, y - height, x + width, y - height + (height != 0 ? 1 : 0)};
    if (height == 0) {
        g_dspScreen.trackWindowRect = RECT{};
        ReleaseDC(view->hWnd, hdc);
        return 0;
    }
    // A bar above the window is scrolled to a quarter of the window below its top.
    if (bar.top < view->lTopPos)
        VwScrollIntoView(view, bar.left, bar.top - view->lVisibleHeight / 4, width, 1, 1);
    const LONG lTop = bar.top - FrmGetPaneLayout(view);
    const LONG lLeft = FrmScaleX(view, VwGetLeftOrigin(view) + bar.left);
    const LONG lRight = FrmScaleX(view, VwGetLeftOrigin(view) + bar.right);
    const LONG lTopPx = lTop >= 0 ? DspDocToPixelsYDiv(view, static_cast<WORD>(lTop)) : FrmScaleY(view, lTop);
    g_dspScreen.trackWindowRect = RECT{lLeft, lTopPx, lRight, lTopPx + 1};
    InvertRect(hdc, &g_dspScreen.trackWindowRect);
    ReleaseDC(view->hWnd, hdc);
    return 0;
}

int DspScreenPrepareDC()
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    // Steps 1 and 2: the text state starts over.
    VWDRAWSTATE& d = v->draw;
    v->fontUse = 0;
    d.pageX = d.pageY = 0;
    d.penX = d.penY = 0;
    d.curFont = nullptr;
    d.textRgb = 0;
    if (v->wViewMode == kVwViewWeb) {
        const BYTE* p = g_dspScreenSettings.abTextMode0;
        d.textRgb = p[0] | (p[1] << 8) | (p[2] << 16);
    }
    d.fillColor1 = d.fillColor2 = 0;
    d.textFlags = d.lineFlags = 0;
    d.textRaise = 0;
    v->spacingCarry = 0;
    d.hiliteKind = kVwNoHilite;
    d.pendingLine.cx = d.pendingLine.cy = 0;
    d.drawFlags &= static_cast<BYTE>(~(kVwDrawLineOffscreen | kVwDrawMemoryDC | 0x08));
    // Step 3: the paper colour from the settings.
    if (v->wViewMode == kVwViewWeb || !g_dspScreen.fPaperSet) {
        const BYTE* p = g_dspScreenSettings.abPaper;
        g_dspScreen.paperColor = RGB(p[0], p[1], p[2]);
        g_dspScreen.fPaperSet = TRUE;
    }
    // Steps 4 to 6: every drawing DC.
    if (g_dspScreen.lineDC == nullptr && g_dsp.hdcOffscreen != nullptr) {
        g_dspScreen.lineDC = g_dsp.hdcOffscreen;
        g_dspScreen.lineDCHeight = g_dsp.offscreenBand;
    }
    const COLORREF crText = DspTextColor();
    const COLORREF crPaper = DspGetPaperColor();
    // The application's palette where there is one; a true-colour display maps nothing through it.
    if (g_vw.hPalette != nullptr) {
        for (HDC h : {g_dspScreen.lineDC, g_dspScreen.curDC})
            if (h != nullptr)
                SelectPalette(h, g_vw.hPalette, FALSE);
        if (g_dspScreen.curDC != nullptr)
            RealizePalette(g_dspScreen.curDC);
    }
    ScrPrepareTextDC(g_dspScreen.lineDC, crText, crPaper);
    ScrPrepareTextDC(g_dspScreen.altDC, RGB(0, 0, 0), RGB(255, 255, 255));
    ScrPrepareTextDC(g_dspScreen.curDC, crText, crPaper);
    g_dspScreen.textDC = g_dspScreen.curDC;
    g_dspScreen.textDCColor = crText;
    DspRefreshOrigin();
    // Step 7: the web page view's background image.
    (void)VwWebBackgroundStep(v);
    return 0;
}

int DspScreenPushDrawState()
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    (void)VwViewOpsTemplate().PushDrawState();
    if (v->fontUses.cbRecord == 0)
        (void)DAMinit(&v->fontUses, sizeof(DWORD), 16 * sizeof(DWORD));
    (void)DAMadd(&v->fontUses, &v->fontUse);
    for (HDC h : ScrDrawingDCs()) {
        SelectObject(h, GetStockObject(DEVICE_DEFAULT_FONT));
        SaveDC(h);
    }
    return 0;
}

int DspScreenPopDrawState()
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    for (HDC h : ScrDrawingDCs())
        RestoreDC(h, -1);
    (void)VwViewOpsTemplate().PopDrawState();
    DspRefreshOrigin();
    g_dspScreen.textDC = nullptr;
    (void)VwWebBackgroundStep(v);
    return 0;
}

int DspScreenMoveOrigin(LONG dx, LONG dy)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    const POINT t = ScrTurned(v, dx, dy);
    v->draw.pageX = ScrSnapX(v, v->draw.pageX + t.x);
    v->draw.pageY = ScrSnapY(v, v->draw.pageY + t.y);
    ScrPlacementMoved(v);
    return 0;
}

int DspScreenSetPageOrigin(LONG x, LONG y)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    // In two-page view the page about to be drawn goes into its own page window first: that
    // window's width decides the centring below.
    if ((v->bFlags & kVwFlagWindowless) == 0)
        VwFacingPageOrigin(v, y);
    v->draw.pageLeft = ScrSnapX(v, x);
    v->draw.pageTop = ScrSnapY(v, y);
    // A page narrower than the window stands in its middle in page view.
    if (v->wViewMode == kVwViewPage && v->lDocWidth < v->lVisibleWidth)
        v->draw.pageLeft += ScrSnapX(v, (v->lVisibleWidth - v->lDocWidth) / 2);
    ScrPlacementMoved(v);
    return 0;
}

int DspScreenSetAttributes(UINT textFlags, UINT lineFlags)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    // The redline colour is chosen when the text colour is set: a change forgets the last one.
    if (((v->draw.textFlags ^ textFlags) & kDspTfRedline) != 0)
        g_dspScreen.textDC = nullptr;
    v->draw.textFlags = static_cast<WORD>(textFlags);
    v->draw.lineFlags = static_cast<WORD>(lineFlags);
    return 0;
}

int DspScreenSetFont(CActualFont* pFont)
{
    VIEWSTATE* v = ScrView();
    if (v != nullptr)
        v->draw.curFont = pFont;
    return 0;
}

int DspScreenSetTextColor(UINT r, UINT g, UINT b, UINT shade)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    v->draw.textRgb = ScrColourWord(r, g, b, shade);
    DspSetTextColorOnce(DspTextDC(), DspTextColor());
    return 0;
}

int DspScreenSetPenPosition(LONG x, LONG y)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    ScrPenToPoint(v, x, y);
    DspMoveToPen();
    return 0;
}

int DspScreenMovePen(LONG dx, LONG dy)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    const POINT t = ScrTurned(v, dx, dy);
    v->draw.penX += t.x;
    v->draw.penY += t.y;
    DspMoveToPen();
    return 0;
}

int DspScreenPenToX(LONG x)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    const POINT from = ScrPenPixels(v);
    switch (DspQuarterTurns(v->draw.pageAngle)) {
    case 0: v->draw.penX = x + g_dspScreen.originX; break;
    case 1: v->draw.penY = x + g_dspScreen.originY; break;
    case 2: v->draw.penX = g_dspScreen.originX - x; break;
    default: v->draw.penY = g_dspScreen.originY - x; break;
    }
    ScrDecorateSpan(v, from);
    return 0;
}

int DspScreenPenTo(LONG x, LONG y)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    const POINT from = ScrPenPixels(v);
    ScrPenToPoint(v, x, y);
    ScrDecorateSpan(v, from);
    return 0;
}

int DspScreenPenAdvance(LONG dx)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    const POINT from = ScrPenPixels(v);
    switch (DspQuarterTurns(v->draw.pageAngle)) {
    case 0: v->draw.penX += dx; break;
    case 1: v->draw.penY += dx; break;
    case 2: v->draw.penX -= dx; break;
    default: v->draw.penY -= dx; break;
    }
    ScrDecorateSpan(v, from);
    return 0;
}

int DspScreenTextOut(UINT count, const BYTE* text)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr || text == nullptr || count == 0)
        return 0;
    const CDspRunFont font;
    // The font's widths in document units, as the layout measured the text: each advance is the
    // pixel distance between consecutive positions, so the characters stand where the layout put
    // them (and the caret with them) instead of drifting by the whole pixels of each glyph.
    std::vector<int> advances(count, 0);
    std::vector<LONG> positions(count);
    CActualFont* f = v->draw.curFont;
    // A full line's justification widens its spaces (and characters) by the view's spacing.
    std::vector<LONG> units(count);
    if (DspRunUnits(v, f, text, count, units.data())) {
        DspPlaceByUnits(v, v->draw.penX, units.data(), count, advances.data(), positions.data());
    } else {
        LONG lSpace = 0, lChar = 0;
        DspViewSpacing(v, &lSpace, &lChar);
        DspGetCharWidths(text, count, f, advances.data());
        const LONG lUnitsPerPixel = std::max<LONG>(VwPixelsToDocX(v, 1), 1);
        for (UINT i = 0; i < count; ++i)
            advances[i] += int((text[i] == ' ' ? lSpace : lChar) / lUnitsPerPixel);
        LONG lPixels = 0;
        for (UINT i = 0; i < count; ++i) {
            lPixels += advances[i];
            positions[i] = v->draw.penX + VwPixelsToDocX(v, lPixels);
        }
    }
    OFTMETRICS m{};
    QMFM q{};
    if (f != nullptr && f->Document() != nullptr)
        (void)f->Document()->GetFontMetrics(f, &m, &q, 0);
    DspTextOut(text, count, m.nAscent, m.nDescent, 0, advances.data(), positions.data(), 0);
    return 0;
}

int DspScreenMarkPartialDraw()
{
    // The mark at the start of a pass binds the context to the view and the DC it took.
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr)
        return 0;
    v->draw.drawFlags |= kVwDrawIntoWindow;
    return 0;
}

int DspScreenClearPartialDraw()
{
    VIEWSTATE* v = VwDrawingView();
    if (v != nullptr)
        v->draw.drawFlags &= static_cast<BYTE>(~kVwDrawIntoWindow);
    return 0;
}

int DspScreenSetZoom(VIEWSTATE* view, UINT percent)
{
    if (view == nullptr)
        return 0;
    DspSetZoomScale(view, percent);
    if (view->wKind == kVwKindReduced)
        return 0;
    EngSetZoomScale(static_cast<int>(view->wZoom));
    ScrClearFitZoom(view);
    return 0;
}

int DspScreenSetViewMode(VIEWSTATE* view, UINT mode)
{
    if (view == nullptr)
        return 0;
    view->bFlags &= static_cast<BYTE>(~kVwFlagModeSet);
    view->wViewMode = static_cast<WORD>(mode);
    RECT rc{};
    if (view->hWnd != nullptr && view->hWnd != kVwReducedWindow && GetClientRect(view->hWnd, &rc)) {
        view->lVisibleWidth = VwPixelsToDocX(view, rc.right - rc.left + 1);
        view->lVisibleHeight = VwPixelsToDocY(view, rc.bottom - rc.top + 1);
    }
    if (view->wKind != kVwKindReduced)
        ScrClearFitZoom(view);
    return 0;
}

int DspScreenShiftOrigin(LONG dx, LONG dy)
{
    VIEWSTATE* v = ScrView();
    if (v == nullptr)
        return 0;
    const POINT t = ScrTurned(v, dx, dy);
    // The page moves so that the pen, snapped to its pixel, stands at the turned offset.
    const LONG lPen = VwPixelsToDocXSigned(v, FrmScaleX(v, v->draw.penX));
    v->draw.pageX = ScrSnapX(v, lPen + v->lLeftPos + t.x - v->draw.pageLeft);
    v->draw.pageY = ScrSnapY(v, v->draw.pageY + t.y);
    ScrPlacementMoved(v);
    return 0;
}

int DspScreenGetPenOffset(LONG* x, LONG* y)
{
    const VIEWSTATE* v = ScrView();
    LONG a = 0;
    LONG b = 0;
    if (v != nullptr)
        VwTurnBack(v->draw.pageAngle, v->draw.penX - g_dspScreen.originX, v->draw.penY - g_dspScreen.originY, &a, &b);
    if (x != nullptr)
        *x = a;
    if (y != nullptr)
        *y = b;
    return 0;
}

int DspScreenSetFillColor2(UINT r, UINT g, UINT b, UINT shade)
{
    VIEWSTATE* v = ScrView();
    if (v != nullptr)
        v->draw.fillColor2 = ScrColourWord(r, g, b, shade);
    return 0;
}

int DspScreenSetFillColor1(UINT r, UINT g, UINT b, UINT shade)
{
    VIEWSTATE* v = ScrView();
    if (v != nullptr)
        v->draw.fillColor1 = ScrColourWord(r, g, b, shade);
    return 0;
}
