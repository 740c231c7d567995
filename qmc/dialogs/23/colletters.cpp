// colletters.cpp: column letters of table cells.
#include "dialogs/23/colletters.h"

#include <algorithm>

namespace {

// The last column that four letters can name: 26 + 26^2 + 26^3 + 26^4 columns in all.
constexpr long kLastColumn = 26L + 26L * 26 + 26L * 26 * 26 + 26L * 26 * 26 * 26 - 1;

}  // namespace

void DlgColumnLetters(int nColumn, LPWSTR16* ppOut, UINT uFlags, int nOffset)
{
    LPWSTR16 pwz = *ppOut;
    const bool bAbsolute = (uFlags & kDlgColAbsolute) != 0;
    long lColumn = nColumn;
    if (bAbsolute)
        *pwz++ = '[';
    else
        lColumn += nOffset;
    lColumn = std::clamp(lColumn, 0L, kLastColumn);
    // Like spreadsheet columns: each step takes one off; the remainder by 26 is the next letter
    // from the right and the quotient goes on.
    WCHAR16 rev[kDlgMaxColumnLetters];
    UINT n = 0;
    for (long v = lColumn + 1; v > 0 && n < kDlgMaxColumnLetters; v /= 26) {
        --v;
        rev[n++] = static_cast<WCHAR16>('A' + v % 26);
    }
    for (UINT i = 0; i < n; ++i)
        *pwz++ = rev[n - 1 - i];
    if (bAbsolute && (uFlags & kDlgRowAbsolute) == 0)
        *pwz++ = ']';
    *pwz = 0;
    *ppOut = pwz;
}
