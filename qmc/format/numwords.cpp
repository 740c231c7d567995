// numwords.cpp: numbers in words.
#include "format/numwords.h"

// SEAM: the formatter's word writers compose the words from the word tables that the reveal
// codes layer loads; until they are built they write an empty text.
UINT FmtNumberToWords(UINT, LPWSTR16 pwzOut, UINT cchOut, WCHAR16)
{
    if (cchOut > 0)
        pwzOut[0] = 0;
    return 0;
}

// SEAM: as FmtNumberToWords.
UINT FmtNumberToOrdinalWords(UINT, LPWSTR16 pwzOut, UINT cchOut, WCHAR16)
{
    if (cchOut > 0)
        pwzOut[0] = 0;
    return 0;
}
