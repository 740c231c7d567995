// textchunks.h: how the screen's text-with-widths output cuts a run into the pieces it hands to
// the text output: at most 200 bytes each, never between the two bytes of a double-byte
// character.
#pragma once

#include "platform/win/wintypes.h"

class CActualFont;
struct VIEWSTATE;

inline constexpr UINT kDspTextChunkMax = 200;

// The length of the next piece of the cbLeft bytes at pb: all of them up to 200; otherwise 200,
// or 199 when the font's set is double-byte and the character that would be cut begins at
// index 199 (walked from the start of the piece, character by character).
[[nodiscard]] UINT DspTextChunkLength(const BYTE* pb, UINT cbLeft, BYTE bCharSet);

// Places cb characters from the pen position lPenX (document units) by their widths in document
// units (plUnits): plPositions takes each character's end, pnAdvances the pixel distance between
// consecutive positions, so no rounding piles up along the run.
void DspPlaceByUnits(const VIEWSTATE* v, LONG lPenX, const LONG* plUnits, UINT cb, int* pnAdvances, LONG* plPositions);

// The spacing the view's justification (slot 25) adds in document units: to each space
// (*plSpace) and to every other character (*plChar); none for a plain segment or no kind.
void DspViewSpacing(const VIEWSTATE* v, LONG* plSpace, LONG* plChar);

// The advances of a run of single-byte text in document units, as the layout measured it and as
// every view that places its characters draws it (the screen, the print view): each character's
// width in the font (its design advance at the font's size) and the view's justification spacing
// on a spread line, added to each space and to every other character that advances. false, and
// nothing written, when the font gives no widths.
bool DspRunUnits(const VIEWSTATE* v, CActualFont* pFont, const BYTE* text, UINT count, LONG* plUnits);
