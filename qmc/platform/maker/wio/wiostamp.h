// wiostamp.h: an open file's date and time in the file system's packed 16-bit form, and its
// name as an 8-bit path.
#pragma once

#include "platform/maker/wio/wio.h"

// The file's last modification as local time in the packed 16-bit date (day, month, years since
// 1980) and time (two-second units, minutes, hours) words. 0, or -1 with both
// words 0 when the time cannot be read or lies before 1980.
int WioFileGetTime(WFILE* pFile, WORD* pwDate, WORD* pwTime);
// The file's name as an 8-bit path into pszBuffer (cbBuffer bytes); its length, or 0 (and an
// empty buffer when there is room) for a null file or a name that does not fit.
int WioFileName(WFILE* pFile, LPSTR pszBuffer, int cbBuffer);
