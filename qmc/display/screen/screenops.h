// screenops.h: the screen bodies of the view operations that move the pen and the origin, set
// the text state and colours, and switch zoom and view mode; the rest of the display's screen
// slots live beside them (transform.h, offscreen.h, clip.h, fills.h, symbols.h, icons.h).
#pragma once

#include "platform/win/wingdi.h"

struct VIEWSTATE;
struct VIEWOPS;
class CActualFont;

// The tint of colour part c (0 to 255) at uPercent (0 to 100) of its strength: c + (100 -
// uPercent) x (255 - c) / 100, so 100 keeps c and 0 gives white. The one formula of the screen's
// shades and the graphics' lightened components; each caller keeps its own rule at the edges.
[[nodiscard]] constexpr UINT DspTint(UINT c, UINT uPercent)
{
    return c + (100 - uPercent) * (255 - c) / 100;
}
// A colour part lightened by a shade in percent: c at 100 or more, else DspTint (0 is white).
[[nodiscard]] UINT DspLighten(UINT c, UINT uShade);
// The origin of the drawing view again: the device origin (pageX + pageLeft - scroll across,
// pageY + pageTop - pane origin down) into the context's originX and originY.
void DspRefreshOrigin();
// Moves the text DC's current position to the view's pen in pixels.
void DspMoveToPen();

int DspScreenTrackBar(VIEWSTATE* view, LONG x, LONG y, LONG width, LONG height);   // 6
int DspScreenPrepareDC();                                   // 11
int DspScreenPushDrawState();                               // 12
int DspScreenPopDrawState();                                // 13
int DspScreenMoveOrigin(LONG dx, LONG dy);                  // 14
int DspScreenSetPageOrigin(LONG x, LONG y);                 // 15
int DspScreenSetAttributes(UINT textFlags, UINT lineFlags); // 16
int DspScreenSetFont(CActualFont* pFont);                   // 17
int DspScreenSetTextColor(UINT r, UINT g, UINT b, UINT shade);   // 18
int DspScreenSetPenPosition(LONG x, LONG y);                // 19
int DspScreenMovePen(LONG dx, LONG dy);                     // 20
int DspScreenPenToX(LONG x);                                // 22
int DspScreenPenTo(LONG x, LONG y);                         // 23
int DspScreenPenAdvance(LONG dx);                           // 24
int DspScreenTextOut(UINT count, const BYTE* text);         // 29
int DspScreenMarkPartialDraw();                             // 39
int DspScreenClearPartialDraw();                            // 40
int DspScreenSetZoom(VIEWSTATE* view, UINT percent);        // 43
int DspScreenSetViewMode(VIEWSTATE* view, UINT mode);       // 44
int DspScreenShiftOrigin(LONG dx, LONG dy);                 // 62
int DspScreenGetPenOffset(LONG* x, LONG* y);                // 72
int DspScreenSetFillColor2(UINT r, UINT g, UINT b, UINT shade);  // 76
int DspScreenSetFillColor1(UINT r, UINT g, UINT b, UINT shade);  // 77

// Slot 30, a run with advances (display/screen/textchunks.cpp): in pieces of at most 200 bytes
// that never cut a double-byte character, each with the given widths (document units) or the
// font's own, and the view's spacing added.
int DspScreenTextOutWidths(UINT count, const BYTE* text, const WORD* widths, UINT final);
