// boxdraw.cpp: a graphics box drawn on the page in layers, and the working record it is drawn from.
#include "boxes/draw/boxdraw.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/draw/areabuild.h"
#include "boxes/draw/borderdraw.h"
#include "boxes/model/boxattrs.h"
#include "boxes/styles/fillstyle.h"
#include "codes/borderctx.h"
#include "display/driver/picturecache.h"
#include "engine/redrawflags.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/screen/boxcache.h"
#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "graphics/imagelayer.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/sysinfo.h"
#include "display/dspstate.h"

#include <algorithm>

BOXDRAWNEST g_boxDrawNest{};

namespace {

constexpr LONG kNoScale = -65536;          // the transform's "no scale" word
constexpr BYTE kShadingFillOnly = 255;     // a border colour shading that draws no lines or shadow
constexpr BYTE kWrapSidesMask = 0x0F;
constexpr BYTE kWrapShapeMask = 0xF0;
constexpr BYTE kWrapSidesNone = 6;         // text does not flow around the box
constexpr BYTE kWrapShapeContour = 0x10;

const VIEWOPS* Ops()
{
    const VIEWSTATE* v = g_dsp.pView;
    return v != nullptr ? v->ops : nullptr;
}

bool PrintView(const VIEWSTATE* v)
{
    return v != nullptr && v->wViewMode == kBdaPrintView;
}

bool HasFill(const FILLSTYLE* p)
{
    return p != nullptr && p->bKind <= kBdaFillGradient;
}

// The view's drawing of a rectangle opened: a nested graphic with a drawing state of its own, its
// origin at (x, y); and closed with the invalidation of (x, y, cx, cy). A print view's origin
// moves only the job's text position, while the job's graphics records are placed by the
// graphics device's own transform: that is moved with it, or a border, fill or picture drawn
// from the rectangle's corner would be printed at the paper's corner.
void OpenDrawing(const VIEWOPS& ops, LONG x, LONG y)
{
    (void)ops.BeginGraphic();
    (void)ops.PushDrawState();
    (void)ops.MoveOrigin(x, y);
    if (CGIBASE* pGi = PrintView(g_dsp.pView) ? BoxDrawDevice() : nullptr; pGi != nullptr) {
        (void)pGi->TfmPush();
        (void)pGi->TfmTranslate(double(x), double(y));
    }
}

void CloseDrawing(const VIEWOPS& ops, LONG x, LONG y, LONG cx, LONG cy)
{
    if (CGIBASE* pGi = PrintView(g_dsp.pView) ? BoxDrawDevice() : nullptr; pGi != nullptr)
        (void)pGi->TfmPop();
    (void)ops.PopDrawState();
    (void)ops.EndGraphic(x, y, cx, cy, 0);
}

// The alignment words of an image's placement nibbles.
UINT HorizontalAlignment(BYTE bPlacement)
{
    switch (bPlacement & 0x0F) {
    case 1: return 4;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

UINT VerticalAlignment(BYTE bPlacement)
{
    switch (bPlacement & 0x30) {
    case 0x10: return 1;
    case 0x20: return 2;
    case 0x30: return 4;
    default: return 0;
    }
}

// A text record's layer (text content and captions): its outline only in a transformed drawing,
// else its drawing opened with the origin and turn of its rotation bits and, for a named text
// packet, the text's lines drawn inside it (BoxDrawTextLines).
int DrawTextRecord(const BOXCONTENTREC& c, UINT uFlags)
{
    const VIEWOPS* ops = Ops();
    if (ops == nullptr)
        return 0;
    const LONG r = LONG(c.rc.x) + c.rc.cx - 1;
    const LONG b = LONG(c.rc.y) + c.rc.cy - 1;
    if ((uFlags & kBoxDrawTransformed) != 0) {
        CGIBASE* pGi = BoxDrawDevice();
        if (pGi != nullptr)
            (void)pGi->RectSqr(kBoxOutlineRect, c.rc.x, c.rc.y, r, b);
        return 0;
    }
    // The text's origin follows its turn (BoxTextOrigin) rather than the rectangle's corner, and
    // a printed text is placed from the page origin it sets: no graphics translation to undo.
    (void)ops->BeginGraphic();
    (void)ops->PushDrawState();
    BoxTextOrigin(c);
    if ((c.bTextFlags & kBoxTextNamed) != 0)
        (void)BoxDrawTextLines(c);
    (void)ops->PopDrawState();
    (void)ops->EndGraphic(c.rc.x, c.rc.y, c.rc.cx, c.rc.cy, 0);
    return 0;
}

// An image's picture in its frame: the frame's placement transform has put the content's
// alignment and scales in force, so the picture is drawn at its own scale into the frame with the
// record's other options. A picture that cannot be drawn leaves the frame empty.
void DrawImage(const BOXCONTENTREC& c, CGIBASE* pGi)
{
    if (c.bType != kBoxCtImage || c.pImage == nullptr || pGi == nullptr)
        return;
    IMAGECONTENT rec = *c.pImage;
    rec.lScaleX = kImageFixedOne;
    rec.lScaleY = kImageFixedOne;
    // The picture keeps its proportions inside the frame, centred on the other axis, unless the
    // content lets them go.
    RECT rcTarget{0, 0, LONG(c.rc.cx), LONG(c.rc.cy)};
    if (!c.fFreeAspect) {
        RECT rcFit{};
        LONG lHeight = 0;
        ImageFitRect(&rec, RECT{0, 0, LONG(c.rc.cx), LONG(c.rc.cy)}, &rcFit, &lHeight);
        if (rcFit.right > 0 && lHeight > 0)
            rcTarget = RECT{rcFit.left, rcFit.top, rcFit.left + rcFit.right, rcFit.top + lHeight};
    }
    (void)ImageColorEnhance(pGi, rec.bDither);
    (void)GfxImageDraw(rec, pGi, rcTarget);
}

// An equation's display form in its frame, in the equation's colour.
void DrawEquation(const BOXCONTENTREC& c, CGIBASE* pGi)
{
    if (c.bType != kBoxCtEquation || c.pEqn == nullptr || pGi == nullptr)
        return;
    EqnContentDraw(*c.pEqn, pGi, RECT{0, 0, LONG(c.rc.cx), LONG(c.rc.cy)});
}

}  // namespace

// ---- The working record ----

void BoxWorkFreeBorder(BOXWORKREC* pWork)
{
    BoxFreeBorderData(pWork->border.pData);
    BoxFreeFillStyle(pWork->border.pFill);
    pWork->border.pData = nullptr;
    pWork->border.pFill = nullptr;
}

void BoxWorkSetBorder(BOXWORKREC* pWork, BORDERDATA* pData, const FILLSTYLE* pFill)
{
    BoxWorkFreeBorder(pWork);
    pWork->border.pData = pData;
    pWork->border.pFill = pFill != nullptr ? BoxCopyFillStyle(*pFill) : nullptr;
}

// ---- Border passes ----

void BoxBorderPasses(const BORDERDATA* pData, UINT* puFirst, UINT* puSecond)
{
    if (pData != nullptr && pData->bShadowLocation != kBdShadowNone && pData->wCornerRadius != 0) {
        *puFirst = kBoxPassBoth;
        *puSecond = 0;
        return;
    }
    *puFirst = kBoxPassFill;
    *puSecond = kBoxPassLines;
}

void BoxDrawAreaFrame(const BORDERDATA* pData, const FILLSTYLE* pFill, POINT* pTopLeft, POINT* pBottomRight,
                      BYTE bKeep)
{
    // The side line styles are loaded once for the frame; no separator.
    BOXAREABUILD built(pData, pFill, /*fSeparator=*/false);
    if (pData != nullptr) {
        pTopLeft->x -= pData->awOutside[kBdLeft];
        pTopLeft->y -= pData->awOutside[kBdTop];
        pBottomRight->x += pData->awOutside[kBdRight];
        pBottomRight->y += pData->awOutside[kBdBottom];
    }
    BoxSetDeviceGrid();
    BoxSnapRect(pTopLeft, pBottomRight);
    // Inwards by the room the border takes on each side: its lines, spacings and shadow.
    BORDERBOXREC rec{};
    rec.awSideWidths[0] = WORD(built.Inset(kBdLeft, false));
    rec.awSideWidths[1] = WORD(built.Inset(kBdRight, false));
    rec.awSideWidths[2] = WORD(built.Inset(kBdTop, false));
    rec.awSideWidths[3] = WORD(built.Inset(kBdBottom, false));
    BoxInsetBorder(kBorderSideLeft | kBorderSideRight | kBorderSideTop | kBorderSideBottom, bKeep, pTopLeft,
                   pBottomRight, &rec);
    BoxSnapRect(pTopLeft, pBottomRight);
    BoxDrawBorderArea(kBoxAreaFrameSides, &built.Area(), *pTopLeft, *pBottomRight);
}

int BoxDrawBorderPass(BOXBORDERREC* pBorder, UINT uFlags, UINT uPass)
{
    BORDERDATA* pData = pBorder->pData;
    FILLSTYLE* pFill = pBorder->pFill;
    if (uPass == 0 || ((uPass & kBoxPassLines) == 0 && !HasFill(pFill))
        || ((uPass & kBoxPassFill) == 0 && pData == nullptr))
        return 0;
    const VIEWSTATE* v = g_dsp.pView;
    const VIEWOPS* ops = Ops();
    CGIBASE* pGi = BoxDrawDevice();
    const BOXDRAWRECT& rc = pBorder->rc;
    LONG x = rc.x;
    LONG y = rc.y;
    POINT tl{0, 0};
    POINT br{LONG(rc.cx) - 1, LONG(rc.cy) - 1};
    if (PrintView(v)) {
        POINT a{x, y};
        POINT b{x + br.x, y + br.y};
        BoxRectToDevice(&a, &b);
        x = a.x;
        y = a.y;
        br = POINT{b.x - a.x, b.y - a.y};
    }
    BoxSetDeviceGrid();
    const LONG ux = g_boxDraw.ux;
    const LONG uy = g_boxDraw.uy;
    const bool fTransformed = (uFlags & kBoxDrawTransformed) != 0;
    if (fTransformed) {
        if (pGi == nullptr)
            return 0;
        (void)pGi->TfmPush();
        if (pGi->TfmTranslate(double(x), double(y)) != 0) {
            (void)pGi->TfmPop();
            return kBoxDrawTransformFailed;
        }
    } else {
        if (ops == nullptr)
            return 0;
        OpenDrawing(*ops, x, y);
        (void)ops->PushTransform(0, 0, ux - x + br.x, uy - y + br.y, 0, 0, DWORD(kNoScale), DWORD(kNoScale));
    }
    // A fill-only pass draws no lines and no shadow; a lines-only pass no fill.
    BYTE bShading = 0;
    BYTE bFlags = 0;
    if ((uPass & kBoxPassLines) == 0 && pData != nullptr) {
        bShading = pData->abColour[3];
        bFlags = pData->bFlags;
        pData->abColour[3] = kShadingFillOnly;
        pData->bFlags |= kBdUseColour;
    }
    const bool fNoFill = (uPass & kBoxPassFill) == 0;
    BoxDrawAreaFrame(pData, fNoFill ? nullptr : pFill, &tl, &br, 0);
    if ((uPass & kBoxPassLines) == 0 && pData != nullptr) {
        pData->abColour[3] = bShading;
        pData->bFlags = bFlags;
    }
    if (fTransformed) {
        (void)pGi->TfmPop();
    } else {
        (void)ops->PopTransform();
        CloseDrawing(*ops, x, y, ux - x + br.x, uy - y + br.y);
    }
    return 0;
}

// ---- Content and caption ----

bool BoxTextIsContent(const BOXCONTENTREC& c)
{
    return c.bType == kBoxCtText || c.bType == kBoxCtLinkedText;
}

BOXDRAWRECT BoxRoomInside(const BOXBORDERREC& border)
{
    const BOXDRAWRECT& rc = border.rc;
    if (border.pData == nullptr)
        return rc;
    const BOXAREABUILD built(border.pData, nullptr, /*fSeparator=*/false);
    const LONG l = built.Inset(kBdLeft, false), r = built.Inset(kBdRight, false);
    const LONG t = built.Inset(kBdTop, false), b = built.Inset(kBdBottom, false);
    // A box too small for its border's room offers its whole rectangle.
    if (l + r >= LONG(rc.cx) || t + b >= LONG(rc.cy))
        return rc;
    return BOXDRAWRECT{SHORT(rc.x + l), SHORT(rc.y + t), WORD(rc.cx - l - r), WORD(rc.cy - t - b)};
}

int BoxContentIsTransformed(const BOXCONTENTREC& c)
{
    return c.bType == kBoxCtImage || c.bType == kBoxCtEquation ? 1 : 0;
}

void BoxBeginContentFrame(const BOXCONTENTREC& c)
{
    const VIEWOPS* ops = Ops();
    if (ops == nullptr)
        return;
    OpenDrawing(*ops, c.rc.x, c.rc.y);
    if (BoxContentIsTransformed(c) == 0)
        return;
    if (c.bType == kBoxCtEquation) {
        (void)ops->PushTransform(0, 0, c.rc.cx, c.rc.cy, 0, 0, DWORD(kNoScale), DWORD(kNoScale));
        return;
    }
    (void)ops->PushTransform(0, 0, c.rc.cx, c.rc.cy, HorizontalAlignment(c.bPlacement),
                             VerticalAlignment(c.bPlacement), DWORD(c.alScale[0]), DWORD(c.alScale[1]));
}

void BoxEndContentFrame(const BOXCONTENTREC& c)
{
    const VIEWOPS* ops = Ops();
    if (ops == nullptr)
        return;
    if (BoxContentIsTransformed(c) != 0)
        (void)ops->PopTransform();
    CloseDrawing(*ops, c.rc.x, c.rc.y, c.rc.cx, c.rc.cy);
}

void BoxTextOrigin(const BOXCONTENTREC& c)
{
    const VIEWOPS* ops = Ops();
    if (ops == nullptr)
        return;
    const LONG lLeft = c.rc.x;
    const LONG lRight = LONG(c.rc.x) + c.rc.cx - 1;
    switch (c.bRotation & kBoxTextTurnBits) {
    case kBoxTextTurnLeft:
        (void)ops->MoveOrigin(lLeft, c.rc.y);
        (void)ops->SetTextRotation(2700);
        break;
    case kBoxTextTurnOver:
        (void)ops->MoveOrigin(lRight, c.rc.y);
        (void)ops->SetTextRotation(1800);
        break;
    case kBoxTextTurnBits:
        (void)ops->MoveOrigin(lRight, c.rc.y);
        (void)ops->Rotate(90 * 65536);
        (void)ops->SetTextRotation(900);
        break;
    default:
        (void)ops->MoveOrigin(lLeft, c.rc.y);
        break;
    }
}

int BoxPaintContent(BOXCONTENTREC* pContent, DRAWCTX* /*pCtx*/, VIEWSTATE* /*pView*/, UINT uFlags)
{
    const BOXCONTENTREC& c = *pContent;
    if (BoxTextIsContent(c))
        return DrawTextRecord(c, uFlags);
    if ((uFlags & kBoxDrawTransformed) != 0) {
        CGIBASE* pGi = BoxDrawDevice();
        if (pGi == nullptr)
            return 0;
        (void)pGi->TfmPush();
        if (pGi->TfmTranslate(double(c.rc.x), double(c.rc.y)) != 0) {
            (void)pGi->TfmPop();
            return kBoxDrawTransformFailed;
        }
        DrawImage(c, pGi);
        DrawEquation(c, pGi);
        (void)pGi->TfmPop();
        return 0;
    }
    BoxBeginContentFrame(c);
    DrawImage(c, BoxDrawDevice());
    DrawEquation(c, BoxDrawDevice());
    BoxEndContentFrame(c);
    return 0;
}

int BoxDrawCaption(BOXCONTENTREC* pCaption, DRAWCTX* /*pCtx*/, VIEWSTATE* /*pView*/, UINT uFlags)
{
    if (pCaption->rc.cx == 0 || pCaption->rc.cy == 0)
        return 0;
    return DrawTextRecord(*pCaption, uFlags);
}

// ---- The box ----

BYTE BoxCacheMode(DSPBOX* pBox, const VIEWSTATE* pView, bool fUsable)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr)
        return 0;
    if (DspGetLinkedItem(&g_dspPictures.box) != 0)
        return 1;
    const bool fUnwrapped = (pWork->bWrap & kWrapSidesMask) == kWrapSidesNone && (pWork->bLayer & kBoxWorkUpperLayer) == 0;
    if (fUnwrapped) {
        if (!fUsable) {
            pWork->nCacheHandle = kBoxNoCacheHandle;
        } else if (pWork->bKeep == 0) {
            DspBoxReleaseCache(pBox);
            pWork->nCacheHandle = kBoxNoCacheHandle;
        }
        return 2;
    }
    const bool fXml = g_eng.bXmlDocMode != 0;
    if ((pWork->bKindIndex == 0 && !fXml) || (pWork->bWrap & kWrapShapeMask) == kWrapShapeContour
        || (pView != nullptr && (pView->bFlags & kVwFlagModeSet) != 0) || (pWork->abFlags[1] & kBoxWorkCacheMode1) != 0)
        return 1;
    return 0;
}

int BoxDrawInView(BOXWORKREC* pWork, DRAWCTX* pCtx, VIEWSTATE* pView, UINT uFlags)
{
    UINT uFirst = 0;
    UINT uSecond = 0;
    BoxBorderPasses(pWork->border.pData, &uFirst, &uSecond);
    if (PrintView(pView)) {
        uFlags |= kBoxDrawPrinting;
        int r = 0;
        if (((r = BoxDrawBorderPass(&pWork->border, uFlags, uFirst)) & kBoxDrawStop) != 0)
            return r;
        if (((r = BoxPaintContent(&pWork->content, pCtx, pView, uFlags)) & kBoxDrawStop) != 0)
            return r;
        if (((r = BoxDrawBorderPass(&pWork->border, uFlags, uSecond)) & kBoxDrawStop) != 0)
            return r;
        if (((r = BoxDrawCaption(&pWork->caption, pCtx, pView, uFlags)) & kBoxDrawStop) != 0)
            return r;
        return 0;
    }
    if ((pWork->wDisplay & kBoxDisplayUnchanged) != 0) {
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        return kBoxDrawRedrawAll;
    }
    // While the display captures the box's rendering, only the layers of its drawing scope go
    // into it; the others are drawn around the cached image.
    const bool fCapturing = (pWork->cache.flags & kDbcRendering) != 0;
    const bool fPasses = !fCapturing || (pWork->wScope & kBoxScopeBorder) != 0;
    const bool fCaption = !fCapturing || (pWork->wScope & kBoxScopeCaption) != 0;
    int r = 0;
    if (fPasses && ((r = BoxDrawBorderPass(&pWork->border, uFlags, uFirst)) & kBoxDrawStop) != 0)
        return r;
    if (((r = BoxPaintContent(&pWork->content, pCtx, pView, uFlags)) & kBoxDrawStop) != 0)
        return r;
    if (fPasses && ((r = BoxDrawBorderPass(&pWork->border, uFlags, uSecond)) & kBoxDrawStop) != 0)
        return r;
    if (fCaption && ((r = BoxDrawCaption(&pWork->caption, pCtx, pView, uFlags)) & kBoxDrawStop) != 0)
        return r;
    return 0;
}

void BoxDrawAroundCache(DSPBOX* pBox, DRAWCTX* pCtx, bool fAfter)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr || pWork->pfnDraw != nullptr)
        return;
    UINT uFirst = 0;
    UINT uSecond = 0;
    BoxBorderPasses(pWork->border.pData, &uFirst, &uSecond);
    const bool fPasses = (pWork->wScope & kBoxScopeBorder) == 0;
    if (!fAfter) {
        if (fPasses)
            (void)BoxDrawBorderPass(&pWork->border, 0, uFirst);
        return;
    }
    if (fPasses)
        (void)BoxDrawBorderPass(&pWork->border, 0, uSecond);
    if ((pWork->wScope & kBoxScopeCaption) == 0)
        (void)BoxDrawCaption(&pWork->caption, pCtx, g_dsp.pView, 0);
}

namespace {

// The display record holds where the layout put the box: the border record takes its rectangle,
// and the content the same when it has none of its own.
void TakeDisplayRect(const DSPBOX& box, BOXWORKREC* pWork)
{
    pWork->border.rc = BoxFrameRect(box, pWork);
    // The caption stands where the layout put it from the box's corner.
    const BOXDRAWRECT& at = pWork->rcCaptionAt;
    pWork->caption.rc = at.cx != 0 && at.cy != 0
                            ? BOXDRAWRECT{SHORT(box.x + at.x), SHORT(box.y + at.y), at.cx, at.cy}
                            : BOXDRAWRECT{};
    if (pWork->content.rc.cx == 0 || pWork->content.rc.cy == 0)
        pWork->content.rc = pWork->border.rc;
    pWork->content.rcText = BoxTextIsContent(pWork->content) ? BoxRoomInside(pWork->border) : BOXDRAWRECT{};
    // Without a fill nothing else paints the room before the text: a text drawn again over
    // itself would darken its anti-aliased edges.
    pWork->content.fEraseRoom = BoxTextIsContent(pWork->content) && !HasFill(pWork->border.pFill);
    pWork->content.crRoom = BoxBackgroundColour(g_dsp.pView, nullptr);
}

RECT RectOf(const BOXDRAWRECT& r)
{
    return RECT{r.x, r.y, LONG(r.x) + r.cx, LONG(r.y) + r.cy};
}

}  // namespace

BOXDRAWRECT BoxFrameRect(const DSPBOX& box, const BOXWORKREC* pWork)
{
    static constexpr SHORT kNone[4] = {};
    // Left, top, right, bottom.
    const SHORT* o = pWork != nullptr ? pWork->anCaptionOutside : kNone;
    const LONG cx = std::max<LONG>(LONG(box.width) - o[0] - o[2], 0);
    const LONG cy = std::max<LONG>(LONG(box.height) - o[1] - o[3], 0);
    return BOXDRAWRECT{SHORT(box.x + o[0]), SHORT(box.y + o[1]), WORD(cx), WORD(cy)};
}

RECT BoxCaptureRect(const DSPBOX* pBox)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    const RECT rcBox{pBox->x, pBox->y, LONG(pBox->x) + pBox->width, LONG(pBox->y) + pBox->height};
    if (pWork == nullptr || pWork->pfnDraw != nullptr)
        return rcBox;
    TakeDisplayRect(*pBox, pWork);
    RECT rc = (pWork->wScope & kBoxScopeBorder) != 0 ? rcBox : RectOf(pWork->content.rc);
    const BOXCONTENTREC& cap = pWork->caption;
    if ((pWork->wScope & kBoxScopeCaption) != 0 && cap.rc.cx != 0 && cap.rc.cy != 0) {
        const RECT rcCap = RectOf(cap.rc);
        rc.left = std::min(rc.left, rcCap.left);
        rc.top = std::min(rc.top, rcCap.top);
        rc.right = std::max(rc.right, rcCap.right);
        rc.bottom = std::max(rc.bottom, rcCap.bottom);
    }
    return rc;
}

int BoxDrawContent(DSPBOX* pBox, DRAWCTX* pCtx)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr)
        return 0;
    if (pWork->pfnDraw != nullptr)
        return pWork->pfnDraw(pBox, pCtx);
    TakeDisplayRect(*pBox, pWork);
    BoxWorkRefreshText(pBox);
    VIEWSTATE* pView = g_dsp.pView;
    const bool fCapturing = (pWork->cache.flags & kDbcRendering) != 0;
    pWork->bCacheMode = BoxCacheMode(pBox, pView, fCapturing);
    // The nesting counter is raised for the capture and lowered on every way out of it, so that
    // a layer that stops the drawing does not leave later boxes drawn without their caches.
    if (fCapturing)
        ++g_boxDrawNest.nDepth;
    const int r = BoxDrawInView(pWork, pCtx, pView, 0);
    if (fCapturing) {
        --g_boxDrawNest.nDepth;
        if (g_boxDrawNest.fRelease && g_boxDrawNest.nDepth == 0)
            pWork->bKeep = 0;
    }
    return r == 0 ? 1 : 0;
}

COLORREF BoxBackgroundColour(const VIEWSTATE* pView, const COLORREF* pcrLinked)
{
    if (PrintView(pView))
        return DspGetPaperColor();
    if (pcrLinked != nullptr)
        return *pcrLinked;
    if (g_dspScreenSettings.fSystemColors)
        return GetSysColor(COLOR_WINDOW);
    if (pView != nullptr && pView->wViewMode != kVwViewWeb)
        return RGB(255, 255, 255);
    return DspGetPaperColor();
}

void BoxCacheDrawStarts(DSPBOX* pBox)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr)
        return;
    if (g_boxDrawNest.nDepth == 0)
        g_boxDrawNest.fRelease = false;
    if ((pWork->abFlags[0] & kBoxWorkStoreBackground) != 0)
        pWork->crBackground = BoxBackgroundColour(g_dsp.pView, nullptr);
}

namespace {

// Releases the cached rendering of every box display record of the current document.
void ReleaseDocumentCaches()
{
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    for (DWORD i = 0; i < boxes.cRecords; ++i) {
        auto* pBox = static_cast<DSPBOX*>(DAMlock(&boxes, i));
        if (pBox != nullptr && BoxWorkRecord(pBox) != nullptr)
            DspBoxReleaseCache(pBox);
    }
}

}  // namespace

void BoxStructZoomChanged(VIEWSTATE* /*pView*/, WORD /*wZoom*/)
{
    // A rendering made at the old zoom is of the wrong size at the new one.
    ReleaseDocumentCaches();
}

void BoxReleaseCaches()
{
    ReleaseDocumentCaches();
}
