// cmdseams.h: editing services that the command frame and the pre-dispatch switch call, until the
// editing work lands, and the window lock's count.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"


// SEAM: walks the document's prefix list of kind "01ADBiC" and refreshes each entry's cached
// value; records the call.
void EdtRefreshPrefixList();

struct WFILE;
// SEAM: opens the current clip file for reading (the clip inserter's open); null when there is
// no clip. The stand-in answers g_pEdtSeamReadClip and records its call.
[[nodiscard]] WFILE* EdtOpenClipForRead();
extern WFILE* g_pEdtSeamReadClip;
