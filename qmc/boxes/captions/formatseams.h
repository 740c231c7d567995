// formatseams.h: formatting a box's caption text for the box layout.
#pragma once

#include "boxes/model/boxattrs.h"

// SEAM: formats the caption of the block in the width *pwWidth with *pwHeight as its extra value:
// both in and out, the depth out. The full routine formats the caption's sub-document and keeps
// the results in the caption record. The stand-in records the width, leaves it as given and
// answers the height and depth the caption record last kept (wFmtHeight when not 0, wFmtDepth).
void BoxCaptionFormat(BOXATTRS* pAttrs, WORD* pwWidth, WORD* pwHeight, WORD* pwDepth);
