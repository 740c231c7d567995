// symbols.h: the symbol glyphs of hidden codes (spaces, tabs, returns and the like) drawn from
// the symbol strips, one strip per page angle with cells 10 pixels wide, and the screen slots 56
// and 57 that draw and ask for them.
#pragma once

#include "platform/win/wingdi.h"

// The strips' bitmap numbers for page angles 0, 90, 180 and 270 degrees.
inline constexpr WORD kDspSymbolStrips[4] = {7409, 7557, 7558, 7559};
inline constexpr int kDspSymbolCell = 10;     // pixels across one cell
inline constexpr int kDspCellSpaceDot = 70;   // the visible-space dot

// The strip of the quarter turn (0 to 3) selected into the strip DC, loaded on first use and kept
// for the process; the strip DC, or null when the DC or the bitmap cannot be had. *pcy gets the
// strip's height.
[[nodiscard]] HDC DspSelectSymbolStrip(int q, int* pcy);
// The raster operation that puts a strip cell on hdc: SRCINVERT when the system window colour is
// black, else SRCCOPY on a two-colour device and SRCAND otherwise.
[[nodiscard]] DWORD DspSymbolRop(HDC hdc);
// Frees the strips and the strip DC; the next use loads them again.
void DspFreeSymbolStrips();

// The cell offset of a code's symbol in the strip, or -1 when the code has no symbol.
[[nodiscard]] int DspSymbolCellOffset(DWORD dwCode, UINT uSubgroup);
// Slot 56: the symbol of a hidden code at the pen, when symbols are shown and no output device is
// drawn; f - 1 pixels square, f the ascent metric of the current font.
int DspScreenDrawSymbol(DWORD dwCode, UINT uSubgroup);
// Slot 57: 1 exactly for codes with a symbol while the view's show-codes byte is set.
int DspScreenShowsCodeAsSymbol(DWORD dwCode, UINT uSubgroup);
