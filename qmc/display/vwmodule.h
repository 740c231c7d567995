// vwmodule.h: VWMODULE, the window module's own state: the view tables made on first use, the
// shared object callbacks, the drawing view and its device origin. The display draws through it
// and owns it; the document window makes the tables (docwnd/viewtables.h) and adds its words here.
#pragma once

#include "platform/win/wintypes.h"
#include "display/viewmake.h"

struct VIEWOPS;
struct VIEWSTATE;
struct VWOBJCALLBACKS;

struct VWMODULE {
    VIEWOPS* pScreenOps;            // made by the first VwInitView; never freed
    VIEWOPS* pReducedOps;           // made by the first set-up of a kind-20 view; never freed
    VWOBJCALLBACKS* pObjCallbacks;  // made by the first VwInitView; never freed
    VIEWSTATE* pDrawView;           // the view of the last BeginDraw, or null
    POINT ptDevOrigin;              // device origin of the current view, document units
    POINT ptDevOriginPx;            // the same in pixels
    POINT ptDevOriginScreen;        // the same in screen pixels, for brush alignment
    HDC hdcMemory;                  // the off-screen line's memory DC, or null
    HPALETTE hPalette;              // the palette in use, or null
    BOOL fForeignDC;                // the document is drawn into another program's DC
    BOOL fDrawingBoxContent;        // the content of a graphics box is being drawn
    COLORREF rgbWebBackground;      // the web page's background colour, set by the text pass
};
extern VWMODULE g_vw;
