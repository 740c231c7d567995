// langseams.h: the language module's queries that the engine's character scans make.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
extern DWORD g_dwLngCharClass;

// SEAM: the class bits of a character of the double-byte and extended sets; the language
// module answers from its tables. The stand-in answers g_dwLngCharClass.
[[nodiscard]] DWORD LngCharClass(WCHAR16 ch);
