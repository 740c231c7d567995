// charcase.h: CharUpperA and CharLowerA, case mapping of 8-bit (UTF-8) texts in place, and
// CharPrevA, the step back over one whole character.
#pragma once

#include "platform/win/wintypes.h"

// With a pointer whose value is below 0x10000, maps that one character (the low byte) and
// answers it in the pointer's value; otherwise maps the zero-terminated text in place and
// answers the pointer. ASCII letters, and the Latin letters from U+00C0 to U+017F whose other
// case takes as many UTF-8 bytes, are mapped; every other byte is left as it is.
LPSTR WINAPI CharUpperA(LPSTR lpsz);
LPSTR WINAPI CharLowerA(LPSTR lpsz);
// The start of the character before lpszCurrent (a whole UTF-8 character, never the middle of
// one); lpszStart when lpszCurrent is at or before it.
LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent);
