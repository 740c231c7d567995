// dspseams.h: display services the command frame calls, built by the display work: the
// engine's pending-error stack and the display update driver, which serves the redraw request
// kept in ENGSTATE::redraw.
#pragma once

#include "engine/engstate.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// The scroll hold: non-zero from the start of a scroll until it ends.
extern WORD g_wDspScrollHold;

// The number of entries on the engine's pending-error stack.
[[nodiscard]] WORD DspErrorCount();
// Pushes an engine error with an optional engine text (the engine's routines that fail push).
void DspPushError(WORD wCode, LPCWSTR16 pwzText);
// Pops the newest entry: its code (the answer) and as many whole characters of its engine text
// as fit in cbText bytes with a 16-bit zero after them, into pwzText. 0 and nothing popped
// when the stack is empty.
WORD DspPopError(LPWSTR16 pwzText, size_t cbText);
// SEAM: scrolls the insertion point into view at the percentage of the window's height;
// records it.
void DspScrollCursorToPercent(int nPercent);
// SEAM: resets the page defaults of the current document for a new layout with the option;
// records it.
void DspResetPageDefaults(int nOption);
// Runs the display update driver: reformats and redraws the requested lines.
void DspUpdateDisplay();
// SEAM: takes a display record's data (kind 1 of EngDispatchByKind); records its length and
// answers 0. The display's work will store the data in its record lists.
int DspTakeRecordData(const BYTE* pData, DWORD cbData);

struct DRAWREQ;
// SEAM: draws the pages a request names; the stand-in records the call and keeps a copy of the
// request in g_dspLastDrawReq. The page drawer will lay the pages out and draw them.
void DspDrawPages(const DRAWREQ* pReq);
extern DRAWREQ g_dspLastDrawReq;

// The display flag word's bits (-1: all) are cleared.
void DspClearDisplayFlags(DWORD dwBits);

// SEAM: restores the display's state of the sub-document just left (its saved view position),
// unless the settings forbid it or the display keeps none. Records its call.
void DspSubDocStateRestore();
