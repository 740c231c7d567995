// wstr.cpp: the 16-bit string library's length, copy, comparison and case functions.
#include "platform/maker/qstr/wstr.h"

#include "platform/maker/qstr/charset.h"

// Measures, copies, joins and compares zero-terminated 16-bit texts. The loops stop at the zero
// character and test no pointer for null. Case work goes through the character-set table, and the
// paired names forward to one implementation.
UINT wstrlen(LPCWSTR16 pwz)
{
    UINT n = 0;
    while (pwz[n] != 0)
        ++n;
    return n;
}

UINT wwstrlen(LPCWSTR16 pwz)
{
    return wstrlen(pwz) * 2;
}

LPWSTR16 wwstrcpy(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc)
{
    // The test follows the copy, so the terminator is copied too, even from an empty source.
    UINT i = 0;
    do {
        pwzDst[i] = pwzSrc[i];
    } while (pwzSrc[i++] != 0);
    return pwzDst;
}

LPWSTR16 wstrcpy(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc)
{
    return wwstrcpy(pwzDst, pwzSrc);
}

LPWSTR16 wwstrncpy(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc, UINT nChars)
{
    UINT i = 0;
    for (; i < nChars && pwzSrc[i] != 0; ++i)
        pwzDst[i] = pwzSrc[i];
    // Continues from the same i: two characters with nChars 5 leave three zeros.
    for (; i < nChars; ++i)
        pwzDst[i] = 0;
    return pwzDst;
}

LPWSTR16 wwstrcat(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc)
{
    wwstrcpy(pwzDst + wstrlen(pwzDst), pwzSrc);
    return pwzDst;
}

LPWSTR16 wstrcat(LPWSTR16 pwzDst, LPCWSTR16 pwzSrc)
{
    return wwstrcat(pwzDst, pwzSrc);
}

int wwstrcmp(LPCWSTR16 a, LPCWSTR16 b)
{
    for (;; ++a, ++b) {
        // Settles prefixes too, as the shorter text's 0 is the lower value.
        if (*a != *b)
            return *a < *b ? -1 : 1;
        if (*a == 0)
            return 0;
    }
}

int wwstricmp(LPCWSTR16 a, LPCWSTR16 b)
{
    for (;; ++a, ++b) {
        const WCHAR16 chA = CsToLower(*a);
        const WCHAR16 chB = CsToLower(*b);
        if (chA != chB)
            return chA < chB ? -1 : 1;
        if (chA == 0)
            return 0;
    }
}

WCHAR16 wtolower(WCHAR16 ch)
{
    return CsToLower(ch);
}

WCHAR16 wtoupper(WCHAR16 ch)
{
    return CsToUpper(ch);
}

int wisupper(WCHAR16 ch)
{
    return CsToLower(ch) != ch ? 1 : 0;
}

int wUD2a(DWORD dwValue, char* pszOut)
{
    char digits[10];   // 4,294,967,295 has ten
    int n = 0;
    // Digits come lowest first, so 120 is stored as 0, 2, 1 and then reversed; the do loop gives 0
    // its one digit.
    do {
        digits[n++] = static_cast<char>('0' + dwValue % 10);
        dwValue /= 10;
    } while (dwValue != 0);
    for (int i = 0; i < n; ++i)
        pszOut[i] = digits[n - 1 - i];
    pszOut[n] = '\0';
    return n;
}
