// commentseams.h: what the comment editing asks of the formatter: the first line record and the widest line of the current text, the line
// pass and the refresh of its state, and the formatting mode that keeps the saved comment width.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the formatter's line records and line pass; tests set the answers and read the calls in
// the seam log.
struct FMTCOMMENTSEAMS {
    LONG lLineHeight;          // the first line record's height
    LONG lLineTop;             // and its top
    DWORD cLines;              // lines of the current text
    LONG lWidestLine;          // the widest line of the current text
    BYTE fFormatMode;          // a formatting mode is on
};
extern FMTCOMMENTSEAMS g_fmtCommentSeams;

// SEAM: the height and top of the current text's first line record; answers the line count.
DWORD FmtFirstLineRecord(LONG* plHeight, LONG* plTop);
// SEAM: the widest line of the current text, following soft and hard line ends and skipping
// hidden codes.
[[nodiscard]] LONG FmtWidestLine();
// SEAM: the line pass over the current text; records the call.
void FmtLinePass();
// SEAM: brings the formatter's state up to date with the current text; records the call.
void FmtStateRefresh();
// SEAM: 1 while a formatting mode is on (the saved comment width is used).
[[nodiscard]] int FmtFormattingModeOn();
