// draw3d.h: the two drawing primitives of the bars and custom controls: a button-like frame in
// the system's button colours, and one cell of a bitmap strip drawn with a transparent colour.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FrmDrawFrame3D's flags (a button's look, BARBUTTON::wFlags among others).
enum : WORD {
    kFrm3DSunken = 0x0002,      // sunken edges
    kFrm3DLatched = 0x0004,     // latched: dithered face, sunken; gets no hover frame
    kFrm3DChecked = 0x0008,     // dithered face
    kFrm3DSolid = 0x0010,       // a solid face even when latched or checked
    kFrm3DPushed = 0x0020,      // press tracking: edges over the face, sunken
    kFrm3DOutside = 0x0040,     // with kFrm3DPushed: the pointer left the box, edges stay raised
    kFrm3DHover = 0x1000,       // edges only: the hover frame
    kFrm3DUnhover = 0x2000,     // no face: the edges painted over in the face colour
    kFrm3DEdgesFilled = 0x8000, // edges drawn with the face fill
};

// Draws a button-like frame whose face covers cx by cy pixels from (x, y) (each coordinate taken
// as an unsigned 16-bit value): the face (a checkerboard of highlight and face for a latched or
// checked style without kFrm3DSolid, else solid) unless the flags ask for edges only, then the
// edges on the face's outer rows and columns: bottom and right in shadow (highlight when
// sunken), top and left in highlight (shadow when sunken); kFrm3DUnhover paints all four in the
// face colour. A latched style with kFrm3DHover or kFrm3DUnhover draws nothing. The DC's
// colours, brush and pen are as before afterwards; every object made is deleted.
void FrmDrawFrame3D(HDC hdc, WORD wFlags, int x, int y, int cx, int cy);

// Draws the cell (xSrc, ySrc, cx, cy) of hbm at (x, y) with the colour crKey transparent; the
// invert flag inverts the cell first, the disabled flag turns its black pixels grey and its white
// ones light grey. Cells above 86 x 34 pixels are copied opaquely. On a two-colour display or
// with a black window colour the destination is inverted and the cell combined with it. Goes
// through the scratch contexts (AppCreateScratchDCs), so it allocates nothing; FALSE when they
// are missing. Answers the result of the last transfer.
BOOL FrmDrawBitmapCell(HDC hdc, int x, int y, HBITMAP hbm, int xSrc, int ySrc, int cx, int cy, COLORREF crKey,
                       BOOL fDisabled, BOOL fInvert);
