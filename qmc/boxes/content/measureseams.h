// measureseams.h: what the box layout asks of the content types for a content's size in a room.
#pragma once

#include "boxes/model/boxattrs.h"

// A text content (types 1 and 2) laid out in the room *pw by *ph (textsize.cpp): the box's text
// packet in the formatter's current font, lines broken after spaces at the room's width and at
// hard returns, one line when the text is empty. A side whose flags have bit 0x01 (sized to its
// content) takes the widest line or the lines' height; a fixed side keeps the room.
void BoxTextContentSize(const BOXCONTENTATTR& content, BYTE bWidthFlags, BYTE bHeightFlags,
    void* pCtx, WORD* pw, WORD* ph);
// The measures of text packet wTextId laid out in a room lRoom wide, in the formatter's current
// font: *plWidest the widest line (counted as above), *plHeight the lines' height (the formatter's
// layout, or the open document while the user types in it; the counted lines when neither can be
// had). False when the packet's text cannot be read (no packet, or a damaged one): the measures
// are then those of one empty line.
bool BoxMeasureTextPacket(WORD wTextId, LONG lRoom, LONG* plWidest, LONG* plHeight);
// An image content (type 3) in the room *pw by *ph (image/imagecontent.cpp): the picture fitted
// into the room keeping its proportions (ImageFitRect); the room itself while the content lets
// the picture's proportions go (kBoxOptionFreeAspect) or holds no picture of a known size.
void BoxImageContentSize(const BOXCONTENTATTR& content, WORD* pw, WORD* ph);
// An equation content (type 4) in the room *pw by *ph (equation/eqncontent.cpp): the equation's
// laid-out width and height (EqnContentNaturalSize: laid out again when its font changed); the
// room itself while the content holds no source text or the engine could not lay it out.
void BoxEquationContentSize(const BOXCONTENTATTR& content, WORD* pw, WORD* ph);
