// captiongeom.h: a box caption's size, the room it adds to the box and its place along its side.
#pragma once

#include "boxes/model/boxattrs.h"
#include "format/breaks/boxwork.h"

// Sizes the caption from the box's size and ranges and formats it (BoxCaptionFormat).
void BoxSizeCaption(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork);
// Grows the laid-out size and the caption extents of its side by the caption.
void BoxAddCaptionExtents(const BOXATTRS& attrs, BOXLAYOUTWORK* pWork);
// The caption's place relative to the box's top-left corner, in the caption record's runtime
// words (awCaptionRect: x, y, width, height).
void BoxPlaceCaption(BOXATTRS* pAttrs, const BOXLAYOUTWORK& work, SHORT aRect[4]);
// The start along a side from c0 long n for a caption z long: aligned by bPosition, then moved by
// the offset (a fraction of n with kBoxCapOffsetPercent), kept inside the side.
[[nodiscard]] SHORT BoxCaptionAlongSide(BYTE bPosition, SHORT nOffset, SHORT c0, SHORT n, SHORT z);
