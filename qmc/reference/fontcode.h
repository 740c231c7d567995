// fontcode.h: the face-change code 0xD4/0x1A as the formatter realises it.
#pragma once

// The face change after the cursor on the main font (iChannel 0) or the second font (1): the
// twin of the size code (format/handlers/fontcodes.h, FmtFontChangeCode with a face).
int FmtApplyFontCode(int replay, int iChannel = 0);
