// cmdseams.h: editing services that the command frame and the pre-dispatch switch call, until the
// editing work lands, and the window lock's count.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"


// SEAM: the selection layer's anchor for a movement selection: answers g_edtSeams.fSelAnchor
// (non-zero when an anchor could be set) and records the call.
[[nodiscard]] int EdtSelectionAnchor();
// SEAM: walks the document's prefix list of kind "01ADBiC" and refreshes each entry's cached
// value; records the call.
void EdtRefreshPrefixList();

// SEAM: the moves of select-by: back to the top of the cursor's page and forward to its end
// (the formatter's page walks), and the walk backward or forward, character run by character
// run and code by code, while the counter of a chapter (unit 2) or volume (unit 3) keeps its
// value. Each records its call (the walk with unit + 16 when forward).
void FmtBackToPageTop();
void FmtForwardToPageEnd();
void EdtCounterWalk(int nUnit, BOOL fForward);
struct WFILE;
// SEAM: opens the current clip file for reading (the clip inserter's open); null when there is
// no clip. The stand-in answers g_pEdtSeamReadClip and records its call.
[[nodiscard]] WFILE* EdtOpenClipForRead();
extern WFILE* g_pEdtSeamReadClip;
