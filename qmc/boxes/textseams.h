// textseams.h: the box engine's entries into a box's text and caption, as the document
// statistics walk them; the caption's entry is a stand-in until the box record names its caption.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

// Whether the box holds a text stream (its text attributes name one, BoxTextHasStream); FALSE
// for no box.
[[nodiscard]] BOOL BoxHasTextContent(const BOXRECORD* pBox);
// Enters the box's text as the current sub-document (FmtTextContentOpen): 1 entered, 0 when the
// box holds no text stream or it cannot be opened.
int BoxEnterTextContent(const BOXRECORD* pBox);
// SEAM: enters the box's caption as the current sub-document: 1 entered, 0 when the box has no
// caption or it could not be entered. The stand-in records the call and answers 0.
int BoxEnterCaption(const BOXRECORD* pBox);
