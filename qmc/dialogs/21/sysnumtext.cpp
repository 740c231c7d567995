// sysnumtext.cpp: numbers as 16-bit text.
#include "dialogs/21/sysnumtext.h"

UINT SysUIntToWideText(UINT uValue, LPWSTR16 pwzOut)
{
    WCHAR16 rev[10];   // 4,294,967,295 has ten digits
    UINT n = 0;
    do {
        rev[n++] = static_cast<WCHAR16>('0' + uValue % 10);
        uValue /= 10;
    } while (uValue != 0);
    for (UINT i = 0; i < n; ++i)
        pwzOut[i] = rev[n - 1 - i];
    pwzOut[n] = 0;
    return n;
}
