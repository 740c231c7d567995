// textseams.h: the box engine's entries into a box's text and caption, as the document
// statistics walk them, until the box engine enters box texts itself.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

// Whether the box holds a text stream (its text attributes name one, BoxTextHasStream); FALSE
// for no box.
[[nodiscard]] BOOL BoxHasTextContent(const BOXRECORD* pBox);
// SEAM: enters the box's text as the current sub-document: 1 entered, 0 not. The box engine
// will open the text's packet as a sub-document of the current one; the stand-in records the
// call and enters nothing (0).
int BoxEnterTextContent(const BOXRECORD* pBox);
// SEAM: enters the box's caption as the current sub-document: 1 entered, 0 when the box has no
// caption or it could not be entered. The stand-in records the call and answers 0.
int BoxEnterCaption(const BOXRECORD* pBox);
