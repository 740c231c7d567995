// pagetexts.h: texts generated while a page is drawn: the page number placed by the
// page-numbering settings, the messages above and below notes that continue across pages, the
// beginning of a note read for its number, and one sub-document drawn into another view.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

struct DRAWCTX;
struct DSPPAGE;
struct VIEWSTATE;

// Placeholders of the page-number text.
inline constexpr WCHAR16 kDspPnNumberFirst = 0xF920;   // 0xF920 to 0xF923: the page's four numbers
inline constexpr WCHAR16 kDspPnNumberLast = 0xF923;
inline constexpr WCHAR16 kDspPnSpace = 0xF924;
inline constexpr WCHAR16 kDspPnHyphen = 0xF925;
inline constexpr WCHAR16 kDspPnDocNumber = 0xF926;     // the engine's document-wide number
inline constexpr UINT kDspContinuedOn = 60;            // international texts of the messages
inline constexpr UINT kDspContinuedFrom = 61;

// The text of pPage's numberText packet (at most 100 bytes) with its placeholders expanded: the
// page's numbers in their styles, the document-wide number in its style, a space, a hyphen;
// every other character stands for itself. The expansion grows as it needs, so no number text
// is ever cut or written past its end. Zero-terminated; just the terminator without a text.
[[nodiscard]] std::vector<WCHAR16> DspPageNumberText(const DSPPAGE* pPage);
// Draws pPage's page number. By numberPosKind: kinds 1 to 4 and 9 at topAreaHeight, 5 to 8 and
// 10 at pageHeightPage - numberLineHeight - bottomAreaHeight (any other kind draws nothing);
// kinds 1 and 5 start at numberX, 2 and 6 are centred on it, 3 and 7 end at it, 4 and 8 end at
// it on odd pages and start there on even ones, 9 and 10 the other way round. With fErase the
// band of the full pageWidth, numberLineHeight high, is erased first. The text is drawn in
// numberAttributes, numberFont (both fonts) and numberColor (slot 18), without the highlight
// display flag, no forced attributes and no current line, at y plus the first word of the
// context's line-offset record (0 when printing with the printed origin moving); the context's
// displayFlags, forced attributes and line are as before afterwards.
void DspDrawPageNumberText(DRAWCTX* pCtx, DSPPAGE* pPage, BOOL fErase);
// The page drawer's current line offset: the first word of the context's line-offset record; 0
// without one, and when printing with the printed origin moving (DSPSTATE::bPrintOrigin 0x01).
[[nodiscard]] LONG DspLineOffsetY(const DRAWCTX* pCtx);

// The continuation message of note packet wNote: above the note (fTop) text 61 after the note's
// number at (x, y); below it text 60 ending at x + width. The message's text state (the
// engine's continuation state) is loaded first with no forced attributes and no current line,
// and the note's leading codes set the fonts (DspDrawNoteNumber without drawing); the baseline
// is y plus the line offset (DspLineOffsetY) and becomes baselineY. A missing text draws nothing.
void DspDrawContinuation(DRAWCTX* pCtx, WORD wNote, LONG x, LONG y, LONG width, BOOL fTop);
// Reads note packet wNote from its start with a reduced code set: everything up to the
// note-number style code (0xDD/0x0A whose first data byte is '$' or '!') is passed over; then
// characters, spaces, hyphens, 16-bit characters, attribute (0xF2 sets, 0xF3 clears bit n below
// 16) and highlight codes, the 0xD4 colour, shade, font, spacing and font-pair codes and tab
// codes (drawn against a temporary line 1200 wide) act, and segment ends (0x88, 0x89) flush;
// it stops at a line-ending code (0xAE to 0xD0), at 0xD4/0x09 whose first data byte is 11, or
// at the packet's end. Characters go into the run only with fDraw. The context's reader and line
// are as before afterwards. The pen is at x.
void DspDrawNoteNumber(DRAWCTX* pCtx, WORD wNote, BOOL fDraw, LONG x);

// Draws sub-document wSubDoc of the current document into pView at (x, y), clipped to (0, 0,
// width, height): pView is the current view meanwhile (in the normal view when it is in page
// view); a request of mode 0x0043 over (0, 0, width, height), all pages, area kind 13, goes to
// the page drawer between slots 9, 11, 15, 52 and 50 and slots 53 and 10, with the engine's
// drawing clip limits open. The view mode and the current view are as before afterwards.
// Answers the page drawer's result; 0 without a view.
int DspDrawSubDocToView(WORD wSubDoc, VIEWSTATE* pView, LONG x, LONG y, LONG width, LONG height);
