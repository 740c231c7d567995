// update.h: the display update driver, through which every change reaches the screen: it reads
// the redraw request (ENGSTATE::redraw) and draws nothing, the whole visible area, or the
// requested lines with the formatter kept ahead of them.
#pragma once

#include "platform/win/wintypes.h"

// The drawing modes the driver asks the page drawer for.
inline constexpr WORD kDspModeWhole = 0x40;        // every page the visible area shows
inline constexpr WORD kDspModeRange = 0x0C;        // from firstLine, on while no input waits
inline constexpr WORD kDspModeOneLine = 0x8C;      // only the one requested line

// Serves the redraw request. Nothing while DSPSTATE::paintSuppressCount is non-zero, the word is
// 0 or the view is windowless (kVwFlagWindowless), and without a current text. Otherwise a pending line change is reformatted
// (FmtReformatCurrentLine), the reformat range covers the cursor and a pending line format is
// finished. While the document window holds drawing back, a whole-area request only formats
// down to the bottom of the visible area, and the request is dropped. Else, between BeginDraw
// and EndDraw with drawingDocument set: a whole-area request (kRedrawWhole) formats down to the
// visible bottom and draws the visible pages in mode kDspModeWhole, first repositioning the view
// (EngUpdateScrollRange, EngScrollToPage) when kRedrawReposition is set; a range request formats
// ahead through lastLine and draws from firstLine in mode kDspModeRange, or kDspModeOneLine for
// a one-line request. The loop ends when the word has neither kRedrawRangeOpen nor kRedrawWhole,
// when drawHoldCount is non-zero after a pass (the rest waits), or when the page drawer refused
// a range it had not taken over (the request waits for the next call). After the pass a pending
// caps-lock fix presses and releases VK_CAPITAL once.
void DspUpdateDisplay();

// The display object's drawing hold (DSPSTATE::drawHoldCount), raised around an output drawn
// outside the update driver (the typed-text echo): while it is held the page drawer refuses to
// draw and a pass leaves the rest of its request waiting. The release lowers it, not below 0.
void FmtDrawHoldAdd();
void SysDrawHoldRelease();

// 1 while the update driver's pass runs (DSPSTATE::drawingDocument is set), else 0.
[[nodiscard]] int DspIsDrawing();
