// dspseams.h: display services the command frame calls, built by the display work: the
// engine's pending-error stack, the redraw-request word and the display update driver.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// The redraw-request word: non-zero while a redraw of changed lines is requested.
extern WORD g_wDspRedrawRequest;

// The number of entries on the engine's pending-error stack.
[[nodiscard]] WORD DspErrorCount();
// Pushes an engine error with an optional engine text (the engine's routines that fail push).
void DspPushError(WORD wCode, LPCWSTR16 pwzText);
// Pops the newest entry: its code (the answer) and as many whole characters of its engine text
// as fit in cbText bytes with a 16-bit zero after them, into pwzText. 0 and nothing popped
// when the stack is empty.
WORD DspPopError(LPWSTR16 pwzText, size_t cbText);
// Runs the display update driver: reformats and redraws the requested lines.
void DspUpdateDisplay();

// The display flag word's bits (-1: all) are cleared.
void DspClearDisplayFlags(DWORD dwBits);
