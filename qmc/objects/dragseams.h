// dragseams.h: the clipboard layer's rendering of a clip file in a foreign clipboard format,
// until the clipboard layer lands.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// SEAM: the clip converted to the clipboard format as a new global block, or null; records the
// format. The clipboard layer will convert through the conversion service.
[[nodiscard]] HGLOBAL ObjRenderClipAs(WFILE* pClip, UINT uFormat);
