// tpi.h: text conversions of the maker's text-processing interface.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The largest buffer TpiQmToAnsiBuff fills, its terminator included.
inline constexpr UINT kTpiAnsiBuffMax = 512;

// Engine text to 8-bit (UTF-8) text in a caller's buffer of cbDst bytes, of which at most
// kTpiAnsiBuffMax are used: whole characters only, always terminated. Answers the bytes written
// without the terminator; 0 (and an empty text when cbDst is not 0) for a null source.
UINT TpiQmToAnsiBuff(LPCWSTR16 pwzSrc, LPSTR pszDst, UINT cbDst);
