// highlight.h: highlighting: the highlight codes 0xFB (on) and 0xFC (off) with their four bytes
// red, green, blue and shade, the commands that put them in and take them out, the highlighter
// mode of a document window, and whether highlight codes are shown and printed.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// 1 when highlight codes are not to be shown: the engine's flag (DSPSTATE::fHideHighlight) is
// set, or there is no current document window; else 0.
[[nodiscard]] int EdtHighlightHidden();

// 1 when highlighting is printed: in a web document, without a current document window, or
// when the window's print-highlighting byte is set; else 0.
[[nodiscard]] int EdtHighlightIsPrinted();

// The value option and the current value of the value-pair codes 0xFB/0xFC, which the code
// writer reads as it inserts one: the option is on while the insertion point lies in
// highlighted text (the formatter's open highlight), and the current value is the colour in
// force there, its four bytes read as one little-endian 32-bit value (0 without one).
[[nodiscard]] BOOL EdtHighlightValueOption();
[[nodiscard]] DWORD EdtHighlightCurrentValue();

// After a mouse selection with the window's highlighter on: sends HighlightToggle when a
// selection exists (the mouse-release code calls it).
void EdtHighlightAfterMouseSelect();

// HighlightToggle (0x8532). With a selection: when both ends lie in highlighting of the
// highlighter's colour the highlighting goes (as HighlightRemove); otherwise QuickFormat is
// switched off, the on code goes over the selection, the selection ends and the line is
// reformatted and shown. Without one (a document window is needed, else -96): the highlighter
// mode is switched off when on (mouse cursor 1); when off, the on code before a highlighted
// insertion point is deleted, or else the on code is inserted there and the mode is switched
// on (mouse cursor 21). Answers 0.
int HighlightToggle(CQMToken* pToken);
// HighlightPrint (0x8533): flips the window's print-highlighting byte and repaints its panes;
// -96 without a document window.
int HighlightPrint(CQMToken* pToken);
// HighlightRemove (0x8534): over a selection the off code carrying the highlighter's colour with
// red + 1 (so that the code writer never finds it equal to the colour in force and always
// closes the highlighting at the start and opens it again at the end); without one, the on code
// before a highlighted insertion point is deleted. Answers 0.
int HighlightRemove(CQMToken* pToken);
// HighlightColor (0x8535) (Red, Green, Blue, Shade): stores the four bytes (a parameter not
// given keeps its byte; a value outside 0 to 255 answers -95 and changes nothing) and saves the
// "Highlight" settings group. Answers 0.
int HighlightColor(CQMToken* pToken);
