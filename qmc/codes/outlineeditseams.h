// outlineeditseams.h: the outline-definition editing object of the styles and outlines and the
// re-opening of a style, as the formatter runs them: it turns an old outline definition into a
// named outline style and steps back over style-off codes.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: runs an outline-definition editing object on the outline style pwzName, between the
// commands OutlineStyleEditBegin and OutlineStyleEditEnd: it loads a definition and writes it to
// the style through its own commands. The stand-in writes nothing and records its call.
void StyOutlineEditorRun(LPCWSTR16 pwzName);

// SEAM: opens style wPacket again for the text before a style-off code the formatter steps back
// over; the style tree will take the style up again. Records the packet.
void StyReopenStyle(WORD wPacket);
