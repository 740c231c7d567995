// margins.h: what the line drawer places beside a line's text: the line number, the change bar,
// the margin marker, the corner marks of the selected named region and the outline family
// marker.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;

inline constexpr LONG kDspMarginGap = 240;          // change bars and markers stand this far out
inline constexpr LONG kDspRegionMarkWidth = 60;     // the arms of a region's corner mark
inline constexpr WORD kDspOutlineIconCode = 0x04DD; // code word of the outline family icon
inline constexpr BYTE kDspOutlineNoLevel = 9;       // the level of a marker line without one
// Bits of ENGSTATE::bDisplayOptions the decorations read.
inline constexpr BYTE kEngDisplayOutlineMarkers = 0x02;   // outline family markers are shown
inline constexpr BYTE kEngDisplaySymbols = 0x10;          // the display's symbol flag

// The pen at (x, y) starting a plain segment there: on screen without a leader (slot 27 with
// zeros) and unjustified (slot 25 with 0, 0, 0xFFFF, 0, 0), when printing a segment at x (slot
// 25 with 0, x, 0, 0, 0); the line spacing cleared (slot 28 with zeros).
void DspPlainSegmentAt(LONG x, LONG y);
// DspPlainSegmentAt, the text drawn (DspDrawString) and flushed, and when printing the line
// ended (slot 26).
void DspDrawTextAt(DRAWCTX* pCtx, LONG x, LONG y, const WCHAR16* pwz);

// Each draws inside a saved device state (slots 12 and 13); the context's text state is as
// before afterwards (sent to the view again).
//
// The line number of pLine, unless the drawing redraws the requested lines only
// (kDrawRequestedOnly) or the line shows none (kDx3ShowsNumber): the setting is the list-14
// record of LINESTATE word 7 (one further for a line with kDlLineNumDef); its font, attributes,
// colour and style; with kLnDistanceLeft the number ends at numberEdge - distance (at left when
// the distance reaches past the edge), else at left + distance; it starts at its end less its
// width, but not left of the line's left nor of the page's minLeftMargin. A setting that cannot
// be reached draws nothing.
void DspDrawLineNumber(DRAWCTX* pCtx, const DSPLINE* pLine);
// The change bar of the line when marginFlags has kDcChangeBarDue: the document's redline
// character (DOCSTATE::wRedlineChar, "|" when it was never set) in
// attributes 0x0400 and the change-bar fonts (font substitution on: those of the redline text
// that made the bar due, LdAttributeCode) or font 0, black, 240 units
// outside the text area (the row's offset and rightEnd for a table line, else areaLeft and
// areaRight): right for placement 0x02, alternating (0x06) right on odd pages, else left (the
// placement bits are the document's redline method, DspInitDrawContext). The
// engine's symbol flag is off for the flush.
void DspDrawChangeBar(DRAWCTX* pCtx, const DSPLINE* pLine);
// The margin marker of a line with kDmMarginMarker while margin markers are shown (the
// document's review switch, place and character, which DspInitDrawContext copies): the marker
// character 240 units left of areaLeft (placement 0, or an odd page with a placement other than
// 2) or right of areaRight, in blue (yellow on a pure-blue window under system colours), with
// the reviewer-colour display flag off for the time of the call.
void DspDrawMarginMarker(DRAWCTX* pCtx, const DSPLINE* pLine);
// The three above in that order: the margin decorations of the context's line at its end.
void DspDrawMarginDecor(DRAWCTX* pCtx);

// For the context's reader standing after the lead byte of a named region's start (bSub 0x60)
// or end (0x61) code: while the region display is on and the region (the code's first packet id)
// is in the tree, the pen offset's x (slot 72) plus the page's leftOffset is stored in the node
// as its start or end, with the line drawn; the end of the selected region sets the end-seen
// flag.
void DspNoteRegionPosition(DRAWCTX* pCtx, BYTE bSub);
// At the line's end: the selected region, when its start code word is 0x60D4 and its start was
// recorded on this line, gets a corner mark of kind 0 (slot 34) at its start, 60 wide and the
// line's height high (the height stored in the node, the region remembered as the one whose
// start is shown); with the end-seen flag and its end on this line, a mark of kind 1 at its end.
void DspDrawRegionMarks(DRAWCTX* pCtx);

// At the start of each line: outside printing, in the main text, with outline markers shown, a
// line with kDxOutlineA or kDxParagraphStart (not one with kDxOutlineB without kDxOutlineA that
// holds no text) makes its marker pending: level the low four bits (kDxOutlineA) or 9, right
// edge the smaller of firstX2 and areaLeft less twice the view's marker width (not left of
// boxLeft), top boxTop, height baselineY - boxTop, width boxHeight; it is drawn at once with
// the level plus the line's outline state bits (markerState 0x30).
void DspNoteOutlineMarker(DRAWCTX* pCtx);
// The pending outline marker's icon (slot 63) at its place, code (uKind << 16) + 0x04DD.
void DspDrawOutlineMarker(DRAWCTX* pCtx, UINT uKind);
