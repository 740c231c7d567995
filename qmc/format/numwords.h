// numwords.h: numbers written in words from the loaded word tables.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Writes nValue in words (FmtNumberToWords) or ordinal words (FmtNumberToOrdinalWords) to pwzOut,
// at most cchOut characters with the terminator, compound words joined by chJoin and the first
// letter in upper case. Answers the number of characters written without the terminator.
UINT FmtNumberToWords(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin);
UINT FmtNumberToOrdinalWords(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin);
