// linedraw.h: the line drawer: the codes of a run of visible lines turned into text runs, pen
// moves and the view's text state, every position taken from the display lists; the line end
// that steps to the next line; the text state, segment starts and tab codes it draws with.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// Answers of DspEndOfLine.
enum : int {
    kDspLineEndStop = 0,     // the run ends
    kDspLineEndNext = 1,     // the next line is set up: read on
    kDspLineEndReopened = 2, // the reader was reopened at runOffset: read on at once
};

// Draws lines runFirst to runLast of the context (the first set up by DspBeginLine): opens the
// reader at runOffset when the run is in a sub-document or within the formatted lines and
// runOffset is not 0, the line is line 0 or kDcCellPosition asks for it (else the reader is
// cleared, so the first read ends the line); prepares the line (outline marker, erasing,
// decorations, the text state, the highlight, underline and text colours), puts the pen at
// (segmentX, baselineY) and starts the first segment; then reads code by code (see the file)
// until DspEndOfLine ends the run. Clears the mode-flag bits 0x50 at the end and answers
// DspClearDisplayFlags' result. The link-colour flag is cleared at the start; without a view or
// a line nothing is drawn.
DWORD DspDrawLineRun(DRAWCTX* pCtx);
// Whether line iLine of the context's run holds laid-out text to draw: a line of a sub-document,
// a line before the formatter's line or the line it stands on (the text's last line stays the
// formatter's current line once formatting reached the end), or a line its laid-out page lists
// (a jump back to the top puts the formatter on the first line while the pages below stay laid
// out). Other records are left over from longer text and draw empty.
[[nodiscard]] bool DspLineInText(const DRAWCTX* pCtx, DWORD iLine);

// The end of the context's line at line-ending code (nCode, nSub): see the file. Answers
// kDspLineEndStop, kDspLineEndNext or kDspLineEndReopened.
int DspEndOfLine(DRAWCTX* pCtx, int nCode, int nSub);

// The font that shows actual font wFont with attribute bits wAttributes: its attribute
// variants through the formatter's font cache (asked of the font library when not known yet);
// wFont itself without a cache or without variants.
[[nodiscard]] WORD DspSelectFonts(WORD wFont, WORD wAttributes);

// Flushes the run and sends the context's text state to the view: the attribute word
// (attributes with forcedAttributes; 0x0400 with printSettings bits 0x06 notes
// kDcNotedShadedText, does not choose the font and is left out of the word when printing), the
// font of fontId for those attributes (DspSelectFonts, slot 17) and the attribute and
// display-flag words (slot 16) when any of them differs from what was sent last; the baseline
// shift (slot 21: for superscript up by what the font's ascent differs from that of the font
// without super- and subscript, for subscript down by what their descents differ, else 0; a
// variant whose metrics hold the shift and one that is only smaller both move the right way)
// and the font's
// spacing above and below the baseline (slot 28).
void DspApplyTextState(DRAWCTX* pCtx);

// Starts the next segment of the line in the view: the line's first segment sends its position
// and width (slot 27) and its justification (slot 25: kind, 5 sent as 3, start, characters and
// space extra) and advances segmentIndex; a later one sends slot 27 with its index and slot 25
// reset (count 0xFFFF). When printing, slot 25 gets the segment's kind, start, characters and
// space extra, or zeros with the start. Past the line's segment count the segment set-up runs
// again (BoxSegmentSetup).
void DspSegmentStart(DRAWCTX* pCtx);

// Draws the tab or alignment code 0xE0 whose group byte the context's reader has just read,
// with flag byte bFlag (its subgroup); the reader ends after the code (and after the codes a
// leader merged). See the file.
void DspDrawTabCode(DRAWCTX* pCtx, BYTE bFlag);

// Called at the last line of a band of lines that share one vertical position (the context's
// lineIndex): steps back over the lines with kDxSharesBand to the band's first line, whose top
// is the band's top; the calling line's bottom is its bottom. Each line of the band (set up by
// DspBeginLine with kDx2TopToRow and its underhang cleared) gets the part of the band above its
// top and the part below its bottom redrawn where they are not empty: erased, its fills, borders
// and guidelines repainted, the display line ended (slot 42, not without page furniture) and the
// part added to rects (kDcRectsCollected). For the part above, the line takes the first line's
// kindFlags 0x0104 and extraFlags 0x0240 in place of its own 0x0180; for the part below it
// drops kindFlags 0x0104 and takes the calling line's extraFlags 0x0180 in place of its 0x0240.
// Every line record is as before afterwards. The walk goes on while a line has kDx2BandGoesOn
// and ends at the end of the list; the context's line is the last line handled.
void DspRedrawBesideAnchor(DRAWCTX* pCtx);

// Loads attributes, fontId and fontId2 of the context from the first (or, with bSecond, the
// second) saved state of the DSPTEXTSTATE record whose index is the 32-bit word at data offset
// nDataOffset of the code whose lead byte the context's reader has just read; answers fontId2.
// A missing record changes nothing.
WORD DspReadSavedState(DRAWCTX* pCtx, int nDataOffset, bool bSecond);

// Generated numbers of the context's line (a single-area drawing of a line with kDxPageNumbers):
// its codes read once from the context's reader without drawing; each page-number code's current
// number and stored text are measured and their difference summed per segment; a leader tab
// (flag 0x02) takes its segment's sum into the 16-bit adjustment word at its data offset 15,
// written into the text, and the sum starts again. A line with segments whose last segment is
// centred then moves segmentX left by half the sum left over, one aligned right or on a decimal
// point (kinds 3 and 5 up) by all of it, outside printing. The context's reader and text state
// are as before afterwards.
void DspAdjustGeneratedWidths(DRAWCTX* pCtx);

// The line drawer's handlers for a reader standing after a code's lead byte, for readers of
// other texts drawn with the line drawer's state (note numbers): a 0xD4 code of subgroup bSub
// (true when the handler read past the code itself), an attribute code 0xF2 or 0xF3, a
// highlight code (0xFB on, 0xFC off).
bool DspLineFormatCode(DRAWCTX* pCtx, BYTE bSub);
void DspLineAttributeCode(DRAWCTX* pCtx, BYTE bCode);
void DspLineHighlightCode(DRAWCTX* pCtx, bool bOn);
