// numwords.cpp: numbers in words and ordinal words, composed from the word tables.
#include "format/numwords.h"

#include "codes/wordtables.h"

#include <algorithm>

namespace {

// The text being composed: characters beyond its room are dropped, never written.
struct WORDTEXT {
    LPWSTR16 pwz;
    UINT cchRoom;              // characters it may hold without the terminator
    UINT cch = 0;
    WCHAR16 chJoin;

    void Put(LPCWSTR16 pwzWord)
    {
        for (; *pwzWord != 0 && cch < cchRoom; ++pwzWord)
            pwz[cch++] = *pwzWord;
    }
    void Join()
    {
        if (cch < cchRoom)
            pwz[cch++] = chJoin;
    }
};

constexpr UINT kTensBase = 18;   // the tens word of t tens stands at 18 + t

void FmtNumberWords(WORDTEXT& t, UINT n)
{
    if (n <= 20) {
        t.Put(RvcNumberWord(n));
        return;
    }
    if (n < 100) {
        t.Put(RvcNumberWord(kTensBase + n / 10));
        if (n % 10 != 0) {
            t.Join();
            t.Put(RvcNumberWord(n % 10));
        }
        return;
    }
    const UINT uUnit = n < 1000 ? 100 : 1000;
    FmtNumberWords(t, n / uUnit);
    t.Join();
    t.Put(RvcNumberWord(uUnit == 100 ? kRvcWordHundred : kRvcWordThousand));
    if (n % uUnit != 0) {
        t.Join();
        FmtNumberWords(t, n % uUnit);
    }
}

// Ordinal words up to 100: the tens word is ordinal when no units follow it.
void FmtOrdinalWordsSmall(WORDTEXT& t, UINT n)
{
    if (n <= 20) {
        t.Put(RvcOrdinalWord(n));
        return;
    }
    const UINT uTens = kTensBase + n / 10;
    if (n % 10 == 0) {
        t.Put(RvcOrdinalWord(uTens));
        return;
    }
    t.Put(RvcNumberWord(uTens));
    t.Join();
    t.Put(RvcOrdinalWord(n % 10));
}

void FmtOrdinalWords(WORDTEXT& t, UINT n)
{
    if (n <= 100) {
        FmtOrdinalWordsSmall(t, n);
        return;
    }
    if (n % 1000 == 0) {
        FmtNumberWords(t, n / 1000);
        t.Join();
        t.Put(RvcOrdinalWord(kRvcWordThousand));
        return;
    }
    if (n % 100 == 0) {
        FmtNumberWords(t, n / 100);
        t.Join();
        t.Put(RvcOrdinalWord(kRvcWordHundred));
        return;
    }
    FmtNumberWords(t, n - n % 100);
    t.Join();
    FmtOrdinalWordsSmall(t, n % 100);
}

// Ends the text and upper-cases its first letter.
UINT FmtFinishWords(WORDTEXT& t)
{
    t.pwz[t.cch] = 0;
    if (t.cch > 0 && t.pwz[0] >= 'a' && t.pwz[0] <= 'z')
        t.pwz[0] = WCHAR16(t.pwz[0] - 'a' + 'A');
    return t.cch;
}

WORDTEXT FmtWordText(LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin)
{
    return WORDTEXT{pwzOut, std::min(cchOut - 1, kFmtNumberWordsMax), 0, chJoin};
}

} // namespace

UINT FmtNumberToWords(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin)
{
    if (cchOut == 0)
        return 0;
    WORDTEXT t = FmtWordText(pwzOut, cchOut, chJoin);
    if (RvcLoadNumberWords())
        FmtNumberWords(t, nValue);
    return FmtFinishWords(t);
}

UINT FmtNumberToOrdinalWords(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin)
{
    if (cchOut == 0)
        return 0;
    WORDTEXT t = FmtWordText(pwzOut, cchOut, chJoin);
    if (RvcLoadNumberWords() && RvcLoadOrdinalWords())
        FmtOrdinalWords(t, nValue);
    return FmtFinishWords(t);
}
