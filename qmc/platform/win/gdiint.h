// gdiint.h: the records behind GDI handles and the routines the GDI files share. Only the
// files of the drawing layer include it.
#pragma once

#include "platform/win/region.h"
#include "platform/win/wingdi.h"
#include "platform/win/winerror.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// ---- The object table (gdiobj.cpp) ----

enum class GDIKIND : BYTE { Pen, Brush, Font, Bitmap, Region, Palette, DC };

// Every handle names one of these. A handle is a weak name: it resolves through the table on
// every call, so a deleted object's handle answers "invalid" instead of touching freed memory.
struct GDIOBJ {
    explicit GDIOBJ(GDIKIND k) : kind(k) {}
    virtual ~GDIOBJ() = default;
    GDIKIND kind;
    HGDIOBJ h = nullptr;
    bool bStock = false;          // stock objects ignore DeleteObject
    bool bDeletePending = false;  // deleted while selected: goes when the last DC lets go
};

struct PENOBJ : GDIOBJ {
    PENOBJ() : GDIOBJ(GDIKIND::Pen) {}
    DWORD dwStyle = PS_SOLID;  // style, end cap, join and type bits
    int nWidth = 0;            // logical units; 0 is one pixel whatever the mapping
    COLORREF cr = 0;
    bool bExt = false;         // made by ExtCreatePen: answers OBJ_EXTPEN
    bool bDcPen = false;       // the DC_PEN stock pen: takes its colour from the DC
    std::vector<DWORD> userStyle;
};

// A brush's pattern is a copy of the bitmap it was made from, as Win32 copies it.
struct PATTERN {
    int cx = 0, cy = 0;
    bool bMono = false;           // 0 pixels take the text colour, 1 pixels the background
    std::vector<uint32_t> px;     // 0x00RRGGBB, top-down
};

struct BRUSHOBJ : GDIOBJ {
    BRUSHOBJ() : GDIOBJ(GDIKIND::Brush) {}
    UINT style = BS_SOLID;
    COLORREF cr = 0;
    int nHatch = 0;
    HBITMAP hbmPattern = nullptr;  // what GetObject reports for a pattern brush
    PATTERN pat;
    bool bDcBrush = false;         // the DC_BRUSH stock brush
};

struct FONTOBJ : GDIOBJ {
    FONTOBJ() : GDIOBJ(GDIKIND::Font) {}
    LOGFONTW lf{};
};

// The device-independent side of a DIB section: the caller's view of the pixels.
struct DIBINFO {
    int bpp = 32;
    bool bTopDown = false;
    DWORD dwCompression = BI_RGB;
    DWORD masks[3] = {0, 0, 0};
    std::vector<RGBQUAD> colors;       // the colour table (1, 4 and 8 bits per pixel)
    size_t cbStride = 0;               // bytes per row, a multiple of 4
    std::unique_ptr<BYTE[]> pOwned;    // the bits, unless they are the surface's own
    BYTE* pBits = nullptr;
    bool bShared = false;              // 32-bit top-down: the bits are the surface's memory
};

// Every bitmap keeps its pixels in a cairo RGB24 image surface (BGRX in memory, top-down).
// A 1-bit bitmap holds only black and white there; a DIB section of another layout keeps its
// caller-visible bits in DIBINFO and is converted on each GDI call that reads or writes it.
struct BITMAPOBJ : GDIOBJ {
    BITMAPOBJ() : GDIOBJ(GDIKIND::Bitmap) {}
    ~BITMAPOBJ() override
    {
        if (surf != nullptr)
            cairo_surface_destroy(surf);
    }
    int cx = 0, cy = 0;
    int bpp = 32;                    // 1 for monochrome bitmaps
    cairo_surface_t* surf = nullptr;
    std::unique_ptr<DIBINFO> dib;    // set for DIB sections
    HDC hdcSelected = nullptr;       // a bitmap is selected into at most one DC
};

struct RGNOBJ : GDIOBJ {
    RGNOBJ() : GDIOBJ(GDIKIND::Region) {}
    REGION rgn;
};

struct PALOBJ : GDIOBJ {
    PALOBJ() : GDIOBJ(GDIKIND::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

// What SaveDC saves: everything a DC call can change, as one plain copyable record.
struct DCSTATE {
    HPEN hPen = nullptr;
    HBRUSH hBrush = nullptr;
    HFONT hFont = nullptr;
    HBITMAP hBitmap = nullptr;      // memory DCs only
    HPALETTE hPal = nullptr;
    COLORREF crText = RGB(0, 0, 0);
    COLORREF crBk = RGB(255, 255, 255);
    COLORREF crDcBrush = RGB(255, 255, 255);
    COLORREF crDcPen = RGB(0, 0, 0);
    int nBkMode = OPAQUE;
    int nRop2 = R2_COPYPEN;
    int nPolyFill = ALTERNATE;
    int nStretch = BLACKONWHITE;
    int nArcDir = AD_COUNTERCLOCKWISE;
    FLOAT fMiterLimit = 10.0f;      // longest mitre of a wide pen's join, in pen widths
    UINT uTextAlign = TA_TOP | TA_LEFT | TA_NOUPDATECP;
    int nCharExtra = 0;
    POINT ptCur{0, 0};              // logical units
    POINT ptBrushOrg{0, 0};         // device units
    int nMapMode = MM_TEXT;
    POINT ptWinOrg{0, 0};
    POINT ptVpOrg{0, 0};
    SIZE szWinExt{1, 1};
    SIZE szVpExt{1, 1};
    std::optional<REGION> rgnClip;  // device units; none means the whole device
};

enum class DCKIND : BYTE { Window, Memory, Display, Info };   // Info: answers queries, draws nothing

struct DCOBJ : GDIOBJ {
    DCOBJ() : GDIOBJ(GDIKIND::DC) {}
    ~DCOBJ() override
    {
        if (surfOwned != nullptr)
            cairo_surface_destroy(surfOwned);
    }
    DCKIND dckind = DCKIND::Memory;
    HWND hWnd = nullptr;
    cairo_surface_t* surfWindow = nullptr;  // window DCs: the window system's surface
    cairo_surface_t* surfOwned = nullptr;   // display DCs: the screen image
    POINT ptOrigin{0, 0};                   // device (0,0) in surface coordinates
    REGION rgnVisible;                      // surface coordinates (window DCs)
    DCSTATE st;
    std::vector<DCSTATE> saved;
    // Information contexts: the device they describe.
    int nInfoDpiX = 0, nInfoDpiY = 0;
    int cxInfo = 0, cyInfo = 0;            // the page in device pixels
};

// Every GDI call holds this lock: DCs and objects may be used from several threads.
std::recursive_mutex& GdiLock();
#define GDI_LOCK std::lock_guard<std::recursive_mutex> gdiLockGuard_(GdiLock())

HGDIOBJ GdiInsert(std::unique_ptr<GDIOBJ> pObj);
GDIOBJ* GdiFromHandle(HGDIOBJ h);
template <class T>
T* GdiFromHandleAs(HGDIOBJ h, GDIKIND kind)
{
    GDIOBJ* p = GdiFromHandle(h);
    return p != nullptr && p->kind == kind ? static_cast<T*>(p) : nullptr;
}
inline DCOBJ* GdiDc(HDC hdc) { return GdiFromHandleAs<DCOBJ>(hdc, GDIKIND::DC); }
inline BITMAPOBJ* GdiBitmap(HBITMAP h) { return GdiFromHandleAs<BITMAPOBJ>(h, GDIKIND::Bitmap); }
inline RGNOBJ* GdiRgn(HRGN h) { return GdiFromHandleAs<RGNOBJ>(h, GDIKIND::Region); }
inline PENOBJ* GdiPen(HPEN h) { return GdiFromHandleAs<PENOBJ>(h, GDIKIND::Pen); }
inline BRUSHOBJ* GdiBrush(HBRUSH h) { return GdiFromHandleAs<BRUSHOBJ>(h, GDIKIND::Brush); }
inline FONTOBJ* GdiFont(HFONT h) { return GdiFromHandleAs<FONTOBJ>(h, GDIKIND::Font); }
inline PALOBJ* GdiPal(HPALETTE h) { return GdiFromHandleAs<PALOBJ>(h, GDIKIND::Palette); }
// Removes an object from the table and destroys it.
void GdiErase(HGDIOBJ h);
// Deletes an object whose deletion waited for the last DC to let go of it, once none holds it.
void GdiReleasePending(HGDIOBJ h);
// A DC fresh from the defaults: stock pen, brush, font and palette selected.
void GdiInitState(DCSTATE& st);

// ---- Bitmaps (gdibitmap.cpp) ----

// A new bitmap object of cx by cy pixels (1 or 32 bits), all black.
// Null with ERROR_NOT_ENOUGH_MEMORY or ERROR_INVALID_PARAMETER.
BITMAPOBJ* GdiNewBitmap(int cx, int cy, int bpp, HBITMAP* phbm);
// DIB sections: bits to surface before GDI reads or draws, surface to bits after it drew
// (only the rectangle prc of the surface when given).
void GdiDibPull(BITMAPOBJ& bmp);
void GdiDibPush(BITMAPOBJ& bmp, const RECT* prc = nullptr);
// Reads a caller's DIB (lines [start, start + cLines) of it) into top-down 32-bit pixels;
// rows not given are marked invalid. False when the header is bad or the size overflows.
bool GdiDibToPixels(DCOBJ* pDc, const BITMAPINFO* pbmi, UINT usage, const void* pBits, UINT start,
                    UINT cLines, std::vector<uint32_t>* pPixels, std::vector<bool>* pRowValid, int* pcx,
                    int* pcy, bool* pbTopDown);
// The stock 1 by 1 monochrome bitmap every memory DC starts with.
HBITMAP GdiStockBitmap();

// ---- Drawing surfaces (gdisurf.cpp) ----

// Where one call draws: the pixels of a DC's surface and what it may touch there.
struct GDISURF {
    uint32_t* px = nullptr;      // 0x00RRGGBB (BGRX bytes), top-down
    int stride = 0;              // in pixels
    int cx = 0, cy = 0;
    bool bMono = false;          // a 1-bit bitmap: only black and white are written
    uint32_t alpha = 0;          // top byte written with every pixel (0xFF on ARGB32 surfaces)
    cairo_surface_t* surf = nullptr;
    BITMAPOBJ* pBmp = nullptr;
    POINT org{0, 0};             // device (0,0) in surface coordinates
    REGION clip;                 // surface pixels the call may touch
    uint32_t& At(int x, int y) { return px[static_cast<size_t>(y) * stride + x]; }
};

// Prepares a DC's surface for a call; false when the DC has nothing to draw into.
bool GdiSurfBegin(DCOBJ& dc, GDISURF& s);
// Ends a call that changed the pixels inside rcSurf (surface coordinates).
void GdiSurfEnd(GDISURF& s, const RECT& rcSurf);
// The pixel value for a colour on this DC (palette colours resolved, nearest of black and
// white on a monochrome surface).
uint32_t GdiPixelFromColor(DCOBJ& dc, const GDISURF& s, COLORREF cr);
COLORREF GdiResolveColor(DCOBJ& dc, COLORREF cr);
inline uint32_t GdiRgbToPixel(COLORREF cr) { return ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }
inline COLORREF GdiPixelToRgb(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }
inline uint32_t GdiMonoPixel(uint32_t p)
{
    const uint32_t lum = ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11;
    return lum >= 128 * 100 ? 0xFFFFFF : 0;
}

// A horizontal run of pixels in device coordinates: x0 <= x < x1 on row y.
struct SPAN {
    int y, x0, x1;
};
using SPANS = std::vector<SPAN>;
// Sorts spans by row and x and merges overlaps, so that no pixel appears twice.
void GdiNormalizeSpans(SPANS& spans);
REGION GdiRegionFromSpans(SPANS spans);

// What fills a span: a pen colour, or a brush's pixel at each place.
struct PAINTSRC {
    enum Kind { None, Solid, Hatch, Pattern } kind = None;
    uint32_t fg = 0, bg = 0;     // solid or hatch colour; hatch background; pattern mono 0/1
    uint32_t fgMono1 = 0;        // monochrome patterns: the colour of 1 pixels
    bool bMonoTarget = false;    // colour patterns on a monochrome surface become black or white
    bool bTransparentBg = false; // hatch background left alone (TRANSPARENT)
    int nHatch = 0;
    const PATTERN* pat = nullptr;
    POINT org{0, 0};             // brush origin, device units
    // The source pixel at device point (x, y); false where the brush leaves the pixel alone.
    bool At(int x, int y, uint32_t* p) const;
};
PAINTSRC GdiPenSource(DCOBJ& dc, const GDISURF& s, const PENOBJ* pen);
PAINTSRC GdiBrushSource(DCOBJ& dc, const GDISURF& s, HBRUSH hbr);
// Paints spans (device coordinates) through the clip with a binary raster operation.
void GdiPaintSpans(GDISURF& s, const SPANS& spans, const PAINTSRC& src, int rop2);
// The result of a binary raster operation on a pen and a destination pixel.
uint32_t GdiRop2(int rop2, uint32_t pen, uint32_t dst);
// The result of a ternary raster operation (its bits 16..23) on pattern, source, destination.
uint32_t GdiRop3(BYTE code, uint32_t pat, uint32_t src, uint32_t dst);

// ---- Coordinates (gdidc.cpp) ----

POINT GdiLpToDp(const DCOBJ& dc, POINT pt);
POINT GdiDpToLp(const DCOBJ& dc, POINT pt);
// A logical rectangle in device units, ordered so that left <= right and top <= bottom.
RECT GdiLrToDr(const DCOBJ& dc, const RECT& rc);
// A logical length along x or y in device units (for pen widths and font heights).
int GdiLenToDevX(const DCOBJ& dc, int n);
int GdiLenToDevY(const DCOBJ& dc, int n);
int GdiDevToLenX(const DCOBJ& dc, int n);
int GdiDevToLenY(const DCOBJ& dc, int n);
// Device resolution for font sizes.
int GdiLogPixelsY();

// ---- Shapes (gdishape.cpp), shared with regions ----
SPANS GdiPolygonSpans(const std::vector<std::vector<POINT>>& polys, int nFillMode);
SPANS GdiEllipseSpans(int left, int top, int right, int bottom);
SPANS GdiRoundRectSpans(int left, int top, int right, int bottom, int w, int h);
