// sysnumtext.h: numbers as 16-bit text for dialog fields.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Writes uValue as decimal digits and a terminator to pwzOut (room for 11 characters);
// answers the number of digits.
UINT SysUIntToWideText(UINT uValue, LPWSTR16 pwzOut);
