// textseams.h: the box engine's entries into a box's text and caption, as the document
// statistics walk them.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

// Whether the box the record was made for (its model box) holds text of its own: a text content
// with a text stream (BoxHasTextContent of its content family); FALSE for linked text, another
// content, or a record of no box.
[[nodiscard]] BOOL BoxHasTextContent(const BOXRECORD* pBox);
// Enters that box's text as the current sub-document through the content's opener
// (BoxContentOpenText): 1 entered, 0 when it holds no text of its own or it cannot be opened.
int BoxEnterTextContent(const BOXRECORD* pBox);
// Enters the caption of the box whose code follows the cursor as the current sub-document (its
// attributes loaded from its style packet and code, the caption text opened with its text
// loaded): 1 entered, 0 when the box has no caption text, its attributes cannot be loaded or the
// text cannot be opened. The record is the caller's view of the same box and is not read.
int BoxEnterCaption(const BOXRECORD* pBox);
