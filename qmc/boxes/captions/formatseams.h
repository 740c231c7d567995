// formatseams.h: formatting a box's caption text for the box layout.
#pragma once

#include "boxes/model/boxattrs.h"

// SEAM: formats the caption of the block in the width *pwWidth with *pwHeight as its extra value:
// both in and out, the depth out. The full routine formats the caption's sub-document and keeps
// the results in the caption record. The stand-in records the width and leaves width and height
// as given, with the depth the caption record last kept (wFmtDepth).
void BoxCaptionFormat(BOXATTRS* pAttrs, WORD* pwWidth, WORD* pwHeight, WORD* pwDepth);
