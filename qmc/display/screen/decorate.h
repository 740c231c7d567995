// decorate.h: the decoration lines of screen text (underlines, double and styled underlines,
// strike-outs) and the two width routines of the text output: the font's widths of a run's bytes
// and the spacing added to them.
#pragma once

#include "platform/win/wingdi.h"

class CActualFont;

// Line patterns of the styled underlines, 24 bits read from the top bit down: a clear bit is
// dash, a set bit gap, each bit a cell of twice the pen width.
inline constexpr DWORD kDspPatternDotted = 0x555555;
inline constexpr DWORD kDspPatternDashed = 0x111111;
inline constexpr DWORD kDspPatternDashDot = 0x145145;
inline constexpr DWORD kDspPatternDashDotDot = 0x151515;
// The underline styles of lineFlags 0x0E00.
enum : WORD {
    kDspStyleDotted = 0x0200,
    kDspStyleDashed = 0x0400,
    kDspStyleDashDot = 0x0600,
    kDspStyleDashDotDot = 0x0800,
    kDspStyleWave = 0x0A00,
    kDspStyleThick = 0x0C00,
};

// Draws the decoration lines between two pixel points of the drawing view's text DC: an
// underline (flags 0x4000 single, 0x0800 double) or a strike-out (0x2000). (dx, dy) is the
// double-line offset (its size across the line gives the thickness: 2 or less a 1-pixel pen,
// else half of it) or, for a strike-out, where the line stands from the baseline. Offsets are
// scaled by the zoom unless view mode 6 or zoom 100 or a strike-out. The end is cut at the view's
// decoration limit along the page angle. The underline's first line stands half the offset
// from the baseline, the second of a double underline (dx, dy) further; a styled underline
// (dotted, dashed, dash-dot, dash-dot-dot, wave, thick) is drawn single in its style. Colour:
// red for redline text unless kept in its own colour, else fillColor2 with lineFlags 0x1000
// without 0x0020, else the text colour; in drawing mode 4 black. Leaves the DC's current
// position at (x1, y1) and answers that MoveToEx's result.
BOOL DspDrawTextLine(LONG x0, LONG y0, LONG x1, LONG y1, LONG dx, LONG dy, UINT flags);
// A patterned line of the given thickness from (x0, y0) to (x1, y1), horizontal or vertical, in
// the DC's brush: each pattern bit a cell of twice the width, a clear bit dash, a set bit gap.
void DspDrawPatternLine(HDC hdc, LONG x0, LONG y0, LONG x1, LONG y1, LONG width, DWORD dwPattern);
// A trapezoid wave between the line and the line moved by dy (horizontal) or dx (vertical), in
// the DC's pen.
void DspDrawWaveLine(HDC hdc, LONG x0, LONG y0, LONG x1, LONG y1, LONG dx, LONG dy, LONG width);

// One 32-bit width per byte of the run from the font's 256-entry width table (device units of
// its font document); zeros for a null font or a font without widths.
void DspGetCharWidths(const BYTE* pb, UINT cb, CActualFont* pFont, int* pnWidths);
// Adds spacing to the width array (16-bit entries when f16, else 32-bit): the space extra to
// each space, the char extra to every other character, the wide extra to a two-byte character
// (DspIsLeadByteOfSet by the character set; it covers two entries and the extra goes onto the
// first). With a fraction (1/256 units) the drawing view's spacingCarry grows by it on each
// space (spacingTarget 0) or each other character (else), and its whole part goes onto that
// character's extra, the carry keeping the rest.
void DspAddCharSpacing(const BYTE* pb, void* pWidths, UINT cb, int nSpaceExtra, int nCharExtra, int nWideExtra,
                       BYTE bCharSet, int nFraction, BOOL f16);
