// outlineeditseams.h: the outline-definition editing object of the styles and outlines, as the
// formatter runs it when it turns an old outline definition into a named outline style.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"

// SEAM: runs an outline-definition editing object on the outline style pwzName, between the
// commands OutlineStyleEditBegin and OutlineStyleEditEnd: it loads a definition and writes it to
// the style through its own commands. The stand-in writes nothing and records its call.
void StyOutlineEditorRun(LPCWSTR16 pwzName);
