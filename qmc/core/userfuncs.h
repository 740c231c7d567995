// userfuncs.h: the user functions that a document's template associates with document events,
// and the windows whose documents may not run them.
#pragma once

#include "platform/win/wintypes.h"

// The document events 257 to 269; 261 is the only one that runs in a window of frame kind 1, and
// 265 also ends the window's block.
inline constexpr int kAppEventInTemplateWindow = 0x105;
inline constexpr int kAppEventEndsBlock = 0x109;
inline constexpr int kAppUserFunctionNameMax = 130;
inline constexpr char kAppTemplateFillerName[] = "<dfiller>";

// Blocks (dwFlag non-zero) the user functions of a document window: the file layer does so when
// the user declined a template's functions. The entry goes when the window is destroyed.
void AppBlockUserFunctions(HWND hWnd, DWORD dwFlag);
// The current document window's block flag (0 without an entry); event 265 removes the entry.
[[nodiscard]] DWORD AppUserFunctionsBlocked(int nEvent);
// Runs the user function that the current document's template associates with an event: nothing
// without a current document window and its record, for a blocked window, in a window of frame
// kind 1 for any event but 261, or without an association; the name "<dfiller>" (in any case)
// runs the template filler.
void AppRunEventUserFunction(int nEvent);
// How many windows have an entry (tests).
[[nodiscard]] size_t AppUserFunctionBlockCount();
