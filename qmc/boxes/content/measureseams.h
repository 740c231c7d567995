// measureseams.h: what the box layout asks of the content types for a content's size in a room.
#pragma once

#include "boxes/model/boxattrs.h"

// SEAM: a text content (types 1 and 2) formatted in the room *pw by *ph with the position's width
// and height flags; the full routine formats the box's text there and answers its extent. The
// stand-in records the call and leaves the room as the size.
void BoxTextContentSize(const BOXCONTENTATTR& content, BYTE bWidthFlags, BYTE bHeightFlags,
    void* pCtx, WORD* pw, WORD* ph);
// SEAM: an image's size for the room; the full routine scales the image record's picture. The
// stand-in records the call and leaves the room as the size.
void BoxImageContentSize(const BOXCONTENTATTR& content, WORD* pw, WORD* ph);
// SEAM: an equation's laid-out size; the full routine lays the equation out. The stand-in
// records the call and leaves the room as the size.
void BoxEquationContentSize(const BOXCONTENTATTR& content, WORD* pw, WORD* ph);
