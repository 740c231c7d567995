// errtext.h: FormatMessageA, the texts of error codes: the system's codes, and the internet
// functions' codes (12001 and up) from their module ("wininet.dll").
#pragma once

#include "platform/win/wintypes.h"

#include <cstdarg>

inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// Copies the text of dwMessageId (with "\r\n" at its end, as the system's texts have) into
// lpBuffer of nSize bytes, cut to fit; the length copied, or 0 with ERROR_MR_MID_NOT_FOUND (317)
// for a code without a text. Only the code tables are read: FORMAT_MESSAGE_FROM_STRING, inserts
// and allocated buffers are not offered.
DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                            DWORD nSize, va_list* Arguments);
