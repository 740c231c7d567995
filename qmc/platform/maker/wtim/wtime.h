// wtime.h: the shared library's time text: a time record formatted with the user's time format.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// The shared library's time record: only the hour, minute and second bytes are read; the
// rest is zero.
struct WPTIME {
    WORD wReserved;
    BYTE abReserved[2];
    BYTE bHour;                // 0 to 23
    BYTE bMinute;
    BYTE bSecond;
    BYTE abPad[2];
};

// Formats the time with the user's time format (the locale's LOCALE_STIMEFORMAT picture: h, hh
// 12-hour, H, HH 24-hour, m, mm, s, ss, t, tt the morning or afternoon marker, text in single
// quotes) into pszOut (cbOut bytes with the terminator), cut to fit. Answers the length
// written; 0 for a null record or buffer.
int WtimeWptimeToStr(const WPTIME* pTime, char* pszOut, size_t cbOut);
