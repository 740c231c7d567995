// noteseams.h: a stand-in for leaving a footnote or endnote's text, until the notes work lands.
#pragma once

#include "platform/win/wintypes.h"

// Leaves the note of the kind (1 footnote, 2 and 14 endnotes) for the document's text.
void FnoteLeaveNote(WORD wKind, int nFlags);
