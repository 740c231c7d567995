// devgrid.h: the device grid every border coordinate is snapped to: the document units of one
// device pixel on each axis of the current view, snapping and rounding rectangles through the
// device, the side bits of an area and the drawing state the pieces share.
#pragma once

#include "platform/win/wintypes.h"

struct CGIBASE;
struct VIEWSTATE;

// Side mask bits of an area, and the two fill options the same word carries.
enum : UINT {
    kBdaLeft = 0x01,
    kBdaRight = 0x02,
    kBdaTop = 0x04,
    kBdaBottom = 0x08,
    kBdaAllSides = 0x0F,
    kBdaGradientOnScreen = 0x20,   // draw gradients on the screen too
    kBdaGradientBox = 0x40,        // a gradient spans the area's gradient box
};
// The view kind that draws for the printer.
inline constexpr WORD kBdaPrintView = 6;

// The drawing state, one for the program, set before each drawing.
struct BOXDRAWSTATE {
    LONG ux = 1, uy = 1;       // document units per device pixel
    bool fBandFill = false;    // print view: rectangles go out as rectangle commands
    BYTE bZigzag = 0;          // the pen's zigzag kind (0 straight)
    bool fResKnown = false;    // the printer's resolution was asked
    LONG lDpiX = 0, lDpiY = 0;
};
extern BOXDRAWSTATE g_boxDraw;

// The graphics interface of the current view: the printer's base while printing, else the
// screen device; null without a view.
[[nodiscard]] CGIBASE* BoxDrawDevice();

// Device grid. 1 for a view of kind 6 whose printer resolution is known (asked once of the page
// display; a failed query answers 0); any other view clears the known flag and answers 0.
[[nodiscard]] int BoxIsPrinterView(const VIEWSTATE* pView);
// The document units of a horizontal device distance.
[[nodiscard]] LONG BoxDeviceUnitsX(const VIEWSTATE* pView, LONG lPixels);
// The vertical device pixels of a document distance, and back (BoxDocUnitsY).
[[nodiscard]] LONG BoxDeviceUnitsY(const VIEWSTATE* pView, LONG lDistance);
[[nodiscard]] LONG BoxDocUnitsY(const VIEWSTATE* pView, LONG lPixels);
// Sets ux and uy from the current view; neither is ever 0.
void BoxSetDeviceGrid();
// Rounds each coordinate down to the grid.
void BoxSnapRect(POINT* pTopLeft, POINT* pBottomRight);
// Sets the grid, takes each coordinate to device pixels and back, then lowers right and bottom
// by one unit.
void BoxRectToDevice(POINT* pTopLeft, POINT* pBottomRight);
// The rectangle transform a column border's frame and a table row's band go through: on the
// screen the rectangle is snapped to the device grid, when printing it is rounded through the
// device (right and bottom then one unit lower).
void BoxTransformRectScreen(RECT* pRect);
void BoxTransformRectPrint(RECT* pRect);
// The thickness t on grid g: g (t div g - 1) + 1; below one pixel wBelow (0 for side lines and
// corner pieces, 1 for shadows, rules and separators).
[[nodiscard]] WORD BoxSnapThickness(WORD t, LONG g, WORD wBelow);
