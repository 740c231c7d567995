// pagepicture.h: the page picture, one off-screen image of a page's unchanging furniture
// (background, watermarks) that the page drawer draws once and copies while text is edited.
#pragma once

#include "platform/win/wingdi.h"

class CDIB;
struct DRAWCTX;

// What the image was drawn for: compared by the page drawer before the picture is reused.
struct PAGEPICTUREKEY {
    WORD watermarkIds[3];     // the page's three watermark areas (list 8 ids)
    WORD zoom;                // the view's zoom percentage
    WORD viewMode;            // and its view mode
    DWORD drawing;            // 1 while the picture is being drawn
};

struct PAGEPICTURE {
    CDIB* dib;                // the image, null when not made
    HBITMAP bitmap;           // the bitmap inside dib
    HGDIOBJ oldBitmap;        // what memDC held before the bitmap
    HDC memDC;                // compatible with the screen DC
    HDC savedDC;              // the screen drawing DC while drawing goes into the picture
    WORD width;               // the image size, pixels
    WORD height;
    LONG savedVisible[4];     // the view's left, top, width and height while drawing into it
    LONG savedDocSize[2];     // and its document width and height
    WORD savedClip[2];        // the context's clipTop and clipBottom
    BYTE document;            // the engine document number the image belongs to
    PAGEPICTUREKEY key;
    // What the page drawer decided for it (display/driver/picturecache.h).
    WORD hold;                // non-zero: neither tested nor drawn again (nor copied from)
    WORD matched;             // non-zero: the image is the current page's watermark layer
    WORD redraw;              // non-zero: waiting to be drawn again; cleared after each pass
    WORD failed;              // non-zero: the last preparation failed
};

// The process-wide picture; null when there is none.
extern PAGEPICTURE* g_pDspPagePicture;
inline constexpr WORD kDspPictureMaxZoom = 200;   // no picture is made above this zoom

// Makes the picture ready for the context's page in the engine's view: the image sized as the
// page in pixels (its height for the view mode), the key taken, the bitmap made again when the
// size changed (only at zoom 200 or less) and selected into a memory DC with baseline text that
// moves the current position, a transparent background and the background colour. 1, or 0 with
// everything released when no image or DC can be had.
int DspPagePicturePrepare(PAGEPICTURE* pPic, DRAWCTX* pCtx);
// Redirects screen drawing into the picture for the context's page: the view's visible rectangle,
// document size and drawing state (slot 12) saved, the clip the page's height, the view scrolled
// so that the page starts at 0, the drawing flag set; answers slot 0 over the window.
int DspPagePictureBegin(PAGEPICTURE* pPic, DRAWCTX* pCtx);
// Puts back everything Begin changed (the drawing state with slot 13) and clears the flag.
void DspPagePictureEnd(PAGEPICTURE* pPic, DRAWCTX* pCtx);
// Copies (xSrc, ySrc, cx, cy) of the picture to (x, y) of hdcDest: through the picture's bitmap
// with its key colour left out when fThroughDib, else BitBlt with dwRop. A rectangle reaching
// beyond the image first paints the destination (paper brush or white). 0 when the destination
// is the picture's own DC or the source point lies outside the image.
int DspPagePictureCopy(PAGEPICTURE* pPic, HDC hdcDest, int x, int y, int cx, int cy, int xSrc, int ySrc, DWORD dwRop,
                       BOOL fThroughDib);
// Frees the DC, the bitmap and the CDIB; the picture record stays.
void DspPagePictureRelease(PAGEPICTURE* pPic);
// Releases the process-wide picture and forgets it (the global null); a drag's hold on it ends.
// Nothing when there is none.
void DspReleaseOffscreenDC();
