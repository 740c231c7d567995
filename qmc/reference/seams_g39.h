// seams_g39.h: the face-change code handler that the formatter's group-code row 0xD4/0x1A calls.
#pragma once

// SEAM: the face change after the cursor on the main font (iChannel 0) or the second font (1):
// records its call and answers 0; the full handler makes the code's font current.
int FmtApplyFontCode(int replay, int iChannel = 0);
