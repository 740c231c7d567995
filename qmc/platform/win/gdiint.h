// gdiint.h: the records behind GDI handles and the routines the GDI files share. Only the
// files of the drawing layer include it.
#pragma once

#include "platform/win/region.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdix.h"
#include "platform/win/winerror.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// ---- The object table (gdiobj.cpp) ----

enum class GDIKIND : BYTE { Pen, Brush, Font, Bitmap, Region, Palette, DC, Metafile };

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
    // World space to page space, used only in GM_ADVANCED: page = (x*eM11 + y*eM21 + eDx,
    // x*eM12 + y*eM22 + eDy).
    int nGraphicsMode = GM_COMPATIBLE;
    XFORM xf{1, 0, 0, 1, 0, 0};
};

// A path under construction or finished: figures in device units, as the points were when
// they were added (so a later change of mapping or transform leaves them where they are).
struct PATHFIG {
    std::vector<POINT> pts;
    bool bClosed = false;
};
enum class PATHSTATE : BYTE { None, Open, Closed };
struct PATHREC {
    PATHSTATE state = PATHSTATE::None;
    std::vector<PATHFIG> figs;
    bool bFigureOpen = false;   // the last figure takes the next line; a move starts a new one
};

// A printer DC's document: where the PDF goes, its current page and the page to come.
struct PRNJOB {
    ~PRNJOB();
    int nDpiX = 300, nDpiY = 300;     // the job's dots per inch: the DC's device units
    int cxPage = 0, cyPage = 0;       // the page StartPage begins, in dots
    int cxCur = 0, cyCur = 0;         // the page being drawn, in dots
    std::string strPort;              // the output file CreateDCA named; empty: memory
    std::string strFile;              // this document's file, once StartDoc has opened it
    std::string strTemp;              // where it is written until EndDoc renames it
    FILE* pFile = nullptr;
    std::vector<BYTE> mem;            // the document, when it goes to memory
    cairo_surface_t* pdf = nullptr;
    cairo_surface_t* page = nullptr;  // the page's pixels (RGB24), drawn into the PDF at EndPage
    bool bVector = false;             // pages are drawn as PDF drawing, not as an image
    cairo_t* vec = nullptr;           // a vector page's drawing on the PDF, in dots
    bool bInDoc = false;
    bool bInPage = false;
    bool bWriteFailed = false;
    int nPages = 0;
};

// What a metafile DC has recorded so far (gdimeta.cpp).
struct MFRECORDER {
    std::vector<BYTE> recs;           // the records, without the header
    DWORD nRecords = 0;
    std::string strFile;              // written there at CloseMetaFile when given
};

struct SCREENVIEW;   // screendc.cpp: the windows a screen DC draws into

// Info answers queries and draws nothing; Printer draws pages of a PDF; Metafile records calls.
enum class DCKIND : BYTE { Window, Memory, Display, Info, Printer, Metafile };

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
    std::shared_ptr<SCREENVIEW> pScreen;    // display DCs: the windows under the screen image
    POINT ptOrigin{0, 0};                   // device (0,0) in surface coordinates
    REGION rgnVisible;                      // surface coordinates (window DCs)
    DCSTATE st;
    std::vector<DCSTATE> saved;
    // Information contexts and printers: the device they describe.
    int nInfoDpiX = 0, nInfoDpiY = 0;
    int cxInfo = 0, cyInfo = 0;            // the page in device pixels
    PATHREC path;
    std::unique_ptr<PRNJOB> pJob;          // printer DCs
    std::unique_ptr<MFRECORDER> pMeta;     // metafile DCs
};

// A metafile's bytes, as GetMetaFileBitsEx hands them out (gdimeta.cpp).
struct METAOBJ : GDIOBJ {
    METAOBJ() : GDIOBJ(GDIKIND::Metafile) {}
    std::vector<BYTE> bytes;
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
// Runs f on a DC with the GDI lock held and answers its result, or fails with rFail
// (ERROR_INVALID_HANDLE) when hdc names no DC.
template <class R, class F>
R GdiWithDc(HDC hdc, R rFail, F f)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return rFail;
    }
    return f(*pDc);
}
// Removes an object from the table and destroys it.
void GdiErase(HGDIOBJ h);
// Deletes an object whose deletion waited for the last DC to let go of it, once none holds it.
void GdiReleasePending(HGDIOBJ h);
// A DC fresh from the defaults: stock pen, brush, font and palette selected.
void GdiInitState(DCSTATE& st);

// ---- Printer DCs (gdiprint.cpp) ----

// A printer DC for CreateDCA: its resolution, paper and orientation from pdm (300 dots per
// inch and Letter portrait when pdm is null), writing to the file pszPort (memory when it is
// null or empty). Null with ERROR_INVALID_PARAMETER for a resolution or paper out of range.
HDC GdiCreatePrinterDC(LPCSTR pszDevice, LPCSTR pszPort, const DEVMODEA* pdm);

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
    SCREENVIEW* pScreen = nullptr;   // a screen DC: changed pixels go back to the windows
    POINT org{0, 0};             // device (0,0) in surface coordinates
    REGION clip;                 // surface pixels the call may touch
    // A printer's vector page: no pixels (px null); what would land on pixels is drawn on
    // this cairo context, whose units are the page's dots.
    cairo_t* vec = nullptr;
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

// How far from the device origin a figure is rasterised: no surface reaches further (cairo's
// image surfaces stop at 32767 pixels), so rows and runs beyond it are never made, and a
// figure with enormous coordinates costs no more than one that covers the surface.
constexpr int kGdiCoordLimit = 1 << 16;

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
// Paints spans (device coordinates) through the clip with a binary raster operation. On a
// vector page a solid colour becomes filled rectangles; other sources go through a tile.
void GdiPaintSpans(GDISURF& s, const SPANS& spans, const PAINTSRC& src, int rop2);
// Runs a pixel drawing of a vector page on an image tile: draw gets a surface over the part
// rcSurf (surface coordinates) of the page with the same origin and clip, whose pixels start
// transparent; what it wrote is then painted on the page as an image.
void GdiVectorTile(GDISURF& s, const RECT& rcSurf, const std::function<void(GDISURF&)>& draw);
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
// The DC's own resolution: the printer's for printer and information DCs, else the display's.
int GdiDcDpiX(const DCOBJ& dc);
int GdiDcDpiY(const DCOBJ& dc);

// ---- World transforms (gdixform.cpp) ----

// True when the DC is in GM_ADVANCED with a transform other than the identity.
bool GdiXfActive(const DCOBJ& dc);
// True when the transform turns or shears, so that a box stops being a box on the device.
bool GdiXfTurns(const DCOBJ& dc);
// A logical point (world space) to device space without rounding.
void GdiLpToDpF(const DCOBJ& dc, double x, double y, double* px, double* py);
// The angle by which the transform turns the x axis, counter-clockwise as seen, in radians.
double GdiXfAngle(const DCOBJ& dc);
// The lengths by which the transform scales its x and y axes.
double GdiXfScaleX(const DCOBJ& dc);
double GdiXfScaleY(const DCOBJ& dc);

// ---- Paths (gdipath.cpp) ----

// True when the DC is between BeginPath and EndPath: figures go to the path, nothing draws.
inline bool GdiPathOpen(const DCOBJ& dc) { return dc.path.state == PATHSTATE::Open; }
// Starts a new figure at a device point.
void GdiPathMoveTo(DCOBJ& dc, POINT ptDev);
// Continues the current figure with lines to device points (one starts at ptFrom if no
// figure is open).
void GdiPathLineTo(DCOBJ& dc, POINT ptFrom, const std::vector<POINT>& ptsDev);
// Adds a figure of its own (a polygon, a rectangle, an ellipse's outline).
void GdiPathAddFigure(DCOBJ& dc, const std::vector<POINT>& ptsDev, bool bClosed);
// The area a closed path encloses, by the DC's fill mode, in device units; false without one.
bool GdiPathRegion(DCOBJ& dc, REGION* pRgn);

// ---- Metafile recording (gdimeta.cpp) ----

// The calls a metafile records, by the number its records carry (docs/formats/metafile.md).
enum : WORD {
    kMfMoveTo = 1, kMfLineTo, kMfPolyline, kMfPolylineTo, kMfPolygon, kMfPolyPolygon, kMfPolyPolyline,
    kMfPolyBezier, kMfPolyBezierTo, kMfRectangle, kMfRoundRect, kMfEllipse, kMfArc, kMfPie, kMfChord,
    kMfFillRect, kMfExtTextOutW, kMfExtTextOutA, kMfSetTextColor, kMfSetBkColor, kMfSetBkMode,
    kMfSetTextAlign, kMfSetROP2, kMfSetPolyFillMode, kMfSetTextCharacterExtra, kMfSetMapMode,
    kMfSetWindowOrg, kMfSetWindowExt, kMfSetViewportOrg, kMfSetViewportExt, kMfSaveDC, kMfRestoreDC,
    kMfSelectPen, kMfSelectBrush, kMfSelectFont, kMfSetGraphicsMode, kMfSetWorldTransform,
    kMfModifyWorldTransform, kMfBeginPath, kMfEndPath, kMfAbortPath, kMfCloseFigure, kMfStrokePath,
    kMfFillPath, kMfStrokeAndFillPath, kMfSelectClipPath, kMfIntersectClipRect, kMfExcludeClipRect,
    kMfSetPixel, kMfPatBlt, kMfSetArcDirection, kMfStretchDIBits, kMfDrawIcon,
    kMfLastOp = kMfDrawIcon
};

// The recorder of a metafile DC, or null for any other handle. Call with the GDI lock held.
MFRECORDER* GdiMetaRecorder(HDC hdc);
// Records one call of opcode op with its integer arguments (and optional trailing data).
BOOL GdiMetaRecord(MFRECORDER& mf, WORD op, std::initializer_list<LONG> args, const void* pData = nullptr,
                   size_t cbData = 0);
// Records a call when hdc is a metafile DC: true then (the caller answers success and draws
// nothing), false for every other DC. Takes the GDI lock.
bool GdiMetaCall(HDC hdc, WORD op, std::initializer_list<LONG> args, const void* pData = nullptr, size_t cbData = 0);
// Records PolyPolygon or PolyPolyline: nCounts figures of counts[i] points each.
bool GdiMetaPolyCall(HDC hdc, WORD op, const POINT* apt, const DWORD* counts, DWORD nCounts);
// Records StretchDIBits with its arguments (destination, source, usage, raster operation) and
// the whole DIB; false when the DIB's header is not one a metafile can keep.
bool GdiMetaRecordDib(MFRECORDER& mf, std::initializer_list<LONG> args, const BITMAPINFO* pbmi, const void* pBits);
// Records FillRect with the definition of its brush.
BOOL GdiMetaRecordFillRect(MFRECORDER& mf, DCOBJ& dc, const RECT& rc, HBRUSH hbr);
// Records the definition of a pen, brush or font selected into a metafile DC.
void GdiMetaRecordSelect(MFRECORDER& mf, const DCOBJ& dc, const GDIOBJ& obj);

// ---- Shapes (gdishape.cpp), shared with regions ----
SPANS GdiPolygonSpans(const std::vector<std::vector<POINT>>& polys, int nFillMode);
SPANS GdiEllipseSpans(int left, int top, int right, int bottom);
SPANS GdiRoundRectSpans(int left, int top, int right, int bottom, int w, int h);
