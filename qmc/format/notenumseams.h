// notenumseams.h: the formatter's running note numbers at the insertion point, until the
// formatter keeps them as it passes note codes.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the running number of the notes of one code word (0x00D7 footnotes, 0x02D7 endnotes)
// at the cursor: how many of them stand before it. The stand-in counts the codes with raw steps
// back to the top of the current text and comes back raw, leaving the cursor and the running
// measures as they were; the full routine reads the number the formatter keeps, which also
// follows the codes that set a note number. Records its call with the code word.
[[nodiscard]] DWORD FmtRunningNoteNumber(WORD wNoteCode);
