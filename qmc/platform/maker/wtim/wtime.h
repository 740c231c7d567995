// wtime.h: the shared library's time text: a date record's time in the user's time format.
#pragma once

#include "platform/maker/wdate/wdate.h"

#include <cstddef>
#include <string>

// Formats the record's hour, minute and second with the user's time format (the locale's
// LOCALE_STIMEFORMAT picture, read as WdateFormatPicture reads it) into pszOut (cbOut bytes
// with the terminator), cut to fit. Answers the length written; 0 for a null record or buffer.
// With kWtimeNoSeconds the seconds field and the separator before it are dropped from the
// picture ("h:mm:ss tt" reads "h:mm tt"): for a clock that changes once a minute.
constexpr unsigned kWtimeNoSeconds = 0x1;
int WtimeQmtimeToStr(const QMDATE* pTime, char* pszOut, size_t cbOut, unsigned fFlags = 0);

// The time picture without its seconds: every s or ss field is removed with the separator
// before it (or, at the picture's start, the one after it). Quoted text stays.
[[nodiscard]] std::string WtimePictureWithoutSeconds(const std::string& pic);
