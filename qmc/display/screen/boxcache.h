// boxcache.h: the cached rendering of graphics boxes whose contents are slow to draw: drawn once
// into a CDIB and copied while nothing that affects their look has changed; and the small box
// routines of the page drawing.
#pragma once

#include "platform/win/wingdi.h"

class CDIB;
struct DRAWCTX;
struct DSPBOX;
struct VIEWSTATE;

// Bits of DSPBOXCACHE::flags.
enum : BYTE {
    kDbcValid = 0x01,         // the cached image is valid
    kDbcRendering = 0x04,     // drawing goes into the cache
    kDbcPageBackground = 0x08,// the page background was drawn into the cache
    kDbcKeyed = 0x10,         // the cache was filled with the transparent key (a background image)
};

// The cache block of a box, part of the box engine's working record.
struct DSPBOXCACHE {
    CDIB* dib;                // the cached image, null none
    HBITMAP bitmap;           // a plain bitmap the graphics layer cached instead, null none
    HDC memDC;                // holds the image while it is drawn
    HGDIOBJ oldBitmap;
    HDC savedDC;              // curDC while drawing goes into the cache
    SHORT x, y, cx, cy;       // the box's pixel rectangle
    LONG savedPlacement[2];   // the view's pageLeft and pageTop
    LONG savedScroll[4];      // its scroll left and top, window width and height
    DWORD backgroundKey;      // the colour value of the cache's first pixel after the fill
    BYTE flags;               // kDbc*
    // The draw state remembered after drawing (compared before the image is reused).
    LONG rememberedView[7];   // pageLeft, pageTop, scroll left and top, window width and height, zoom
    LONG rememberedBox[4];    // the box's x, y, width and height
};

// Set while the page caches draw backgrounds into box caches: the cache is then filled with the
// paper colour and no page background is drawn under the box. FIXME: the page caches will set it.
extern BOOL g_fDspBoxCacheBackgroundMode;

// Opens cached rendering of the box over its rectangle (document units, page-relative): 0 for a
// box with a pending content change, one its engine cannot cache or a turned page; 1 at once
// while it renders into its cache; otherwise a CDIB of the box's pixel size filled with the
// background, curDC, the placement and the scroll redirected to it, kDbcRendering set. With the
// page background shown (outside background-caching mode, output device states 0, 2 and 14) its
// image is first tiled into the cache as it lies under the box on the page, and
// kDbcPageBackground set. 0 with the cache released when the bitmap or DC cannot be made.
int DspBoxCacheBegin(DSPBOX* pBox, const RECT& rcBox);
// Closes it (only while rendering): everything put back, the drawing state popped (slot 13);
// answers whether the page background is shown.
BOOL DspBoxCacheEnd(DSPBOX* pBox);
// On an unrotated page: the box's cache flags into *pbFlags, true when the box has no pending
// content change and holds a cached image.
bool DspBoxHasCache(const DSPBOX* pBox, BYTE* pbFlags);
// A control box: its window moved to the box when its rectangle changed, and whether it meets
// the area painted. Any other box: 0 when the cached image is valid and the box and the view are
// as remembered, else the valid flag cleared and 1.
int DspBoxNeedsRedraw(DSPBOX* pBox, const DRAWCTX* pCtx);
// After drawing: the draw state remembered, lOffset added to the box's drawn right edge, the
// image valid. Nothing while printing.
void DspBoxRememberState(DSPBOX* pBox, LONG lOffset);
// True for a box of content kind 3 whose control flag is set.
bool DspBoxIsControl(const DSPBOX* pBox);
// Frees the box's cached image and lets the graphics layer drop what it cached.
void DspBoxReleaseCache(DSPBOX* pBox);
// How the screen shows a box, as the box engine's display options answer (BoxScreenShowing).
enum : BYTE {
    kDspBoxShown = 0,         // drawn as it is
    kDspBoxLeftOut = 1,       // not drawn at all (a box set not to print, suppressed boxes hidden)
    kDspBoxFrameOnly = 2,     // its rectangle's frame in the guide colour, nothing inside (boxes hidden)
};
// Draws the box through its content drawer with caching and writes the extent drawn. On the
// screen a box the display options leave out draws nothing and one they hide draws its frame
// only; its cached image is kept for when it is shown again. Printing draws every box.
void DspBoxDrawCached(DRAWCTX* pCtx, DSPBOX* pBox, LONG* plLeft, LONG* plRight);
// Conversions for box drawing: at the printer's resolution and 1200 units an inch for a view that
// draws for an output device, at the view's scale otherwise.
[[nodiscard]] LONG DspBoxToDocY(const VIEWSTATE* pView, LONG lPixels);
[[nodiscard]] LONG DspBoxToPixelX(const VIEWSTATE* pView, LONG lValue);
// SEAM: the printer's horizontal and vertical dots per inch; FALSE (nothing written) when it has
// none. Answers the output resolution the conversions above use, both ways; the page display
// will ask the printer's device for each axis.
BOOL DspQueryPrinterResolution(LONG* plDpiX, LONG* plDpiY);
