// placechars.h: placing the characters of a screen text run where the printer layout puts them,
// keeping the screen font's own spacing as far as the layout allows.
#pragma once

#include "platform/win/wintypes.h"

class CActualFont;
struct QMFM;

// The code page of a double-byte screen font's character set (932, 949, 936, 950 for 128, 129,
// 134, 136); 0 for a single-byte set.
[[nodiscard]] UINT DspDbcsCodePage(BYTE bCharSet);
// Whether b starts a two-byte character in a font of the character set: tested through the
// set's own code page (IsDBCSLeadByteEx with DspDbcsCodePage), never the process's; every byte
// of a single-byte set stands alone. Text output, its widths and its chunking share this test.
[[nodiscard]] BOOL DspIsLeadByteOfSet(BYTE bCharSet, BYTE b);

// Places the cb bytes of pb on the screen. plDocAdvances holds each byte's advance in document
// units; plPositions receives the document position after each byte (a double-byte character's
// two bytes share the position after the character) and pnAdvances the pixel advance of each
// byte, as the text output hands them to ExtTextOut (a double-byte character's advance sits on
// its trail byte, the lead byte's is 0). Positions start at the current view's text x
// (EngCurrentView()->draw.penX, its pixel x by FrmScaleX), or at 0 in a view whose text is turned
// (lRotation neither 0 nor 360 degrees). Unless fNoAdjust, each character takes the ideal
// advance of the layout with one-pixel differences carried so that the font's own widths come
// back where they can; with a space wider than 4 pixels the carries left move into the spaces.
// Widths come from qmfm (fixed pitch, double-byte width) or the screen font's width table. A
// lead byte with no trail byte in the run is measured as a single byte. Answers the pixels by
// which the run's start must move (the first character's share of a difference of 2 or more).
int DspPlaceRunChars(const BYTE* pb, int cb, CActualFont* pScreenFont, const QMFM& qmfm, int* pnAdvances,
                     LONG* plPositions, const LONG* plDocAdvances, BOOL fNoAdjust);
