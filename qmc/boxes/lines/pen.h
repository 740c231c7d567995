// pen.h: the device pen set from one line of a line style, and shading a colour toward white.
#pragma once

#include "platform/win/wintypes.h"

struct BORDERDATA;
struct CGIBASE;
struct LINESEGMENT;

// Zigzag lines: a line flag byte of kBoxZigzagFirst or more is a zigzag whose kind is its bits
// 6-7 and whose pen width is its bits 2-5 plus 1.
inline constexpr BYTE kBoxZigzagFirst = 64;
inline constexpr BYTE kBoxZigzagKindMask = 0xC0;
inline constexpr BYTE kBoxZigzagWidthMask = 0x3C;
// The view kind in which a black pen stays black on a black window.
inline constexpr WORD kBoxViewKindKeepsBlack = 6;

// What the pen was set to: its colour (red, green, blue, transparency; -1 each for transparent)
// when the line gave one, and the drawing state's zigzag kind (0 for a straight line).
struct BOXPENOUT {
    SHORT asColour[4];
    BYTE bZigzag;
};

// Shades a colour of three words toward white by shade s: s of 100 or more leaves it; 0 makes
// every component -1 (transparent); otherwise each component's low byte c becomes
// c + (255 - c)(100 - s)/100, at most 255.
void BoxShadeColor(SHORT* psRed, SHORT* psGreen, SHORT* psBlue, BYTE bShade);

// Whether a pen colour of red, green and blue is drawn white instead: it is exactly black, the
// window background is black and the view drawn is not of kind 6 (print). Fill colours keep theirs.
[[nodiscard]] bool BoxBlackPenShowsWhite(SHORT sRed, SHORT sGreen, SHORT sBlue);

// Sets the pen of pGi from line `line`. With pOut and no holder, or a holder without its
// use-colour bit, the pen colour is the line's, shaded, black turned white while the window
// background is black (not in view kind 6), and goes to pOut. The pen width is a zigzag's own or
// wThickness; the dash is the line's style byte (32 and above drawn as 0) or its dash array.
void BoxApplyLineToPen(CGIBASE* pGi, const BORDERDATA* pHolder, BOXPENOUT* pOut, const LINESEGMENT& line,
                       WORD wThickness);
