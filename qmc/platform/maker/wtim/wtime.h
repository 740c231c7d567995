// wtime.h: the shared library's time text: a date record's time in the user's time format.
#pragma once

#include "platform/maker/wdate/wdate.h"

#include <cstddef>

// Formats the record's hour, minute and second with the user's time format (the locale's
// LOCALE_STIMEFORMAT picture, read as WdateFormatPicture reads it) into pszOut (cbOut bytes
// with the terminator), cut to fit. Answers the length written; 0 for a null record or buffer.
int WtimeQmtimeToStr(const QMDATE* pTime, char* pszOut, size_t cbOut);
