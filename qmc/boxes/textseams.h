// textseams.h: the box engine's entries into a box's text and caption, as the document
// statistics walk them.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

// Whether the box holds a text stream (its text attributes name one, BoxTextHasStream); FALSE
// for no box.
[[nodiscard]] BOOL BoxHasTextContent(const BOXRECORD* pBox);
// Enters the box's text as the current sub-document (FmtTextContentOpen): 1 entered, 0 when the
// box holds no text stream or it cannot be opened.
int BoxEnterTextContent(const BOXRECORD* pBox);
// Enters the caption of the box whose code follows the cursor as the current sub-document (its
// attributes loaded from its style packet and code, the caption text opened with its text
// loaded): 1 entered, 0 when the box has no caption text, its attributes cannot be loaded or the
// text cannot be opened. The record is the caller's view of the same box and is not read.
int BoxEnterCaption(const BOXRECORD* pBox);
