// commentseams.h: what the comment editing asks of the formatter: the line
// pass and the refresh of its state, and the formatting mode that keeps the saved comment width.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the formatter's line pass and formatting mode; tests set the answer and read the calls in
// the seam log.
struct FMTCOMMENTSEAMS {
    BYTE fFormatMode;          // a formatting mode is on
};
extern FMTCOMMENTSEAMS g_fmtCommentSeams;

// SEAM: the line pass over the current text; records the call.
void FmtLinePass();
// SEAM: brings the formatter's state up to date with the current text; records the call.
void FmtStateRefresh();
// SEAM: 1 while a formatting mode is on (the saved comment width is used).
[[nodiscard]] int FmtFormattingModeOn();
