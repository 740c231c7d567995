// numbering.cpp: numbers written in the numbering methods, and the counter level arrays.
#include "engine/numbering.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "platform/maker/qstr/wstr.h"

#include <algorithm>
#include <cassert>

// Turns 16-bit numbers into text in a numbering method and keeps the level arrays that supply
// them. EngFormatCounterLevel takes one level's value, method, width and custom set out of an
// array, has EngFormatNumberStyle build the text, then pads it. The built-in arrays sit in
// g_eng.num; EngNumState sets them up on first use, and EngCounterLevels hands out pointers into
// them, so callers read and write the live values.
const CHARPICTURE g_engCharPictures[kEngPictureChars] = {
    {u'1', kEngNumDigits},     {u'a', kEngNumLower},     {u'A', kEngNumUpper},
    {u'i', kEngNumRomanLower}, {u'I', kEngNumRomanUpper}, {u'0', kEngNumTwoDigits},
    {u'O', kEngNumWords},      {u'F', kEngNumOrdinalWords},
};

namespace {

// Decimal place p (0 for units) has its one at index 2p and its five at 2p + 1; its ten is the
// next place's one at 2p + 2. Both tables must keep this order.
constexpr char kRomanUpper[] = "IVXLCDMQWY";
constexpr char kRomanLower[] = "ivxlcdmqwy";
constexpr UINT kRomanLetters = 10;

// Bijective base 26 gives at most four letters for a 16-bit value (26 + 26^2 + 26^3 > 65535).
constexpr UINT kEngMaxColumnLetters = 4;

// Letters for methods 1, 2 and 5 into pwz; answers the count.
UINT EngWriteLetters(UINT v, UINT uMethod, LPCWSTR16 pwzSet, LPWSTR16 pwz)
{
    if (v == 0)
        v = 1;   // 0 is written as the first letter
    if (uMethod != kEngNumCustomSet && (EngNumState().bNumberOptions & kEngNumOptSpreadsheet) != 0) {
        // Like spreadsheet columns: each step takes v - 1; its remainder by 26 is the next
        // letter from the right and the quotient goes on.
        const WCHAR16 chA = uMethod == kEngNumLower ? 'a' : 'A';
        WCHAR16 rev[kEngMaxColumnLetters];
        UINT n = 0;
        // With v = 28: 27 % 26 gives b and leaves 1, then 0 % 26 gives a and leaves 0, so the
        // reversed letters read "ab". Taking 1 off first is what makes 26 come out as z instead of
        // carrying.
        while (v > 0 && n < kEngMaxColumnLetters) {
            --v;
            rev[n++] = static_cast<WCHAR16>(chA + v % 26);
            v /= 26;
        }
        for (UINT i = 0; i < n; ++i)
            pwz[i] = rev[n - 1 - i];
        return n;
    }
    WCHAR16 chLetter = 0;
    UINT cSet = 26;
    if (uMethod == kEngNumCustomSet) {
        cSet = pwzSet != nullptr ? wstrlen(pwzSet) : 0;
        // This return also keeps the remainder and the division by cSet below from dividing by
        // zero.
        if (cSet == 0)
            return 0;   // no set, nothing to cycle through
        chLetter = pwzSet[(v - 1) % cSet];
    } else {
        chLetter = static_cast<WCHAR16>((uMethod == kEngNumLower ? 'a' : 'A') + (v - 1) % 26);
    }
    // With 26 letters, 28 picks b and repeats it 27 / 26 + 1 = 2 times: "bb". From 391 on the cap
    // holds the count at 15, so 391 reads the same as 365.
    const UINT cRepeat = std::min((v - 1) / cSet + 1, kEngMaxLetterRepeat);
    for (UINT i = 0; i < cRepeat; ++i)
        pwz[i] = chLetter;
    return cRepeat;
}

UINT EngWriteDigits(UINT v, LPWSTR16 pwz)
{
    char sz[12];
    const int n = wUD2a(v, sz);
    for (int i = 0; i < n; ++i)
        pwz[i] = static_cast<BYTE>(sz[i]);
    return static_cast<UINT>(n);
}

// Level array fields.
UINT LevelCount(const WORD* pw) { return pw[0]; }
// The positions of all fields hang on the count word. For 8 levels the values are words 1 to 8,
// the methods 9 to 16, the widths 17 to 24, and the sets start at word 25.
WORD LevelValue(const WORD* pw, UINT i) { return pw[1 + i]; }
WORD LevelMethod(const WORD* pw, UINT i) { return pw[1 + pw[0] + i]; }
WORD LevelWidth(const WORD* pw, UINT i) { return pw[1 + 2 * pw[0] + i]; }
const WORD* LevelSets(const WORD* pw) { return pw + 1 + 3 * pw[0]; }

void EngResetLevelArray(WORD* pw)
{
    // Zero words stand for method digits, width 0 and, in the set area, a row of bare terminators,
    // so only the count and the values need setting afterwards.
    std::fill(pw, pw + kEngLevelArrayWords, WORD(0));
    pw[0] = kEngCounterLevelCount;
    for (UINT i = 0; i < kEngCounterLevelCount; ++i)
        pw[1 + i] = 1;
}

}  // namespace

ENGNUMSTATE& EngNumState()
{
    if (!g_eng.num.bReady)
        EngNumStateReset();
    return g_eng.num;
}

void EngNumStateReset()
{
    // Reads g_eng.num directly: EngNumState would call back here without end while bReady is still
    // false.
    ENGNUMSTATE& st = g_eng.num;
    for (WORD* pw : st.aawLevels)
        EngResetLevelArray(pw);
    st.wTabLevel = 0;
    st.bNumberOptions = 0;
    st.bChanged = false;
    st.bReady = true;
}

void EngFormatRoman(BOOL bLower, WORD nValue, LPWSTR16* ppOut)
{
    const char* pszLetters = bLower ? kRomanLower : kRomanUpper;
    LPWSTR16 pwz = *ppOut;
    char szDigits[8];
    const int cDigits = nValue == 0 ? 0 : wUD2a(nValue, szDigits);
    // Each decimal digit is written on its own, highest place first: 1949 gives M, CM, XL, IX.
    for (int k = 0; k < cDigits; ++k) {
        const UINT p = static_cast<UINT>(cDigits - 1 - k);   // 0 = units
        const UINT d = static_cast<UINT>(szDigits[k] - '0');
        const WCHAR16 one = static_cast<BYTE>(pszLetters[2 * p]);
        // 16-bit values never need a five or ten past Y; the guard keeps the reads in the table.
        const WCHAR16 five = 2 * p + 1 < kRomanLetters ? static_cast<BYTE>(pszLetters[2 * p + 1]) : one;
        const WCHAR16 ten = 2 * p + 2 < kRomanLetters ? static_cast<BYTE>(pszLetters[2 * p + 2]) : one;
        switch (d) {
        case 4: *pwz++ = one; *pwz++ = five; break;
        case 9: *pwz++ = one; *pwz++ = ten; break;
        default:
            if (d >= 5)
                *pwz++ = five;
            // After a five, d % 5 ones remain: 7 is V and two I's, while 5 adds none.
            for (UINT i = 0; i < d % 5; ++i)
                *pwz++ = one;
            break;
        }
    }
    *pwz = 0;
    *ppOut = pwz;
}

LPWSTR16 EngFormatNumberStyle(WORD nValue, UINT uMethod, LPCWSTR16 pwzSet, LPWSTR16 pwzOut, UINT cchOut)
{
    assert(cchOut > 0 && "a number text needs room for its terminator");
    WCHAR16 text[kEngNumberTextChars] = {};
    UINT n = 0;
    switch (uMethod) {
    case kEngNumDigits:
        n = EngWriteDigits(nValue, text);
        break;
    case kEngNumTwoDigits:
        if (nValue < 10)
            text[n++] = '0';
        n += EngWriteDigits(nValue, text + n);
        break;
    case kEngNumLower:
    case kEngNumUpper:
    case kEngNumCustomSet:
        n = EngWriteLetters(nValue, uMethod, pwzSet, text);
        break;
    case kEngNumRomanLower:
    case kEngNumRomanUpper: {
        LPWSTR16 pwz = text;
        EngFormatRoman(uMethod == kEngNumRomanLower, nValue, &pwz);
        n = static_cast<UINT>(pwz - text);
        break;
    }
    case kEngNumWords:
        // The words are asked for only once the load hook answers non-zero; otherwise n stays 0
        // and the text is empty.
        if (EngCallHook(g_engHooks.pfnLoadNumberWords, false))
            n = EngCallHook(g_engHooks.pfnNumberToWords, 0u, nValue, text, kEngNumberTextChars, WCHAR16('-'));
        break;
    case kEngNumOrdinalWords:
        if (EngCallHook(g_engHooks.pfnLoadNumberWords, false) && EngCallHook(g_engHooks.pfnLoadOrdinalWords, false))
            n = EngCallHook(g_engHooks.pfnNumberToOrdinalWords, 0u, nValue, text, kEngNumberTextChars,
                            WCHAR16('-'));
        break;
    default:
        break;
    }
    // Cuts the text to both buffers, including a length answered by a hook. cchOut must be at
    // least 1, since cchOut - 1 would wrap round for 0.
    n = std::min({n, kEngNumberTextChars - 1, cchOut - 1});
    std::copy(text, text + n, pwzOut);
    pwzOut[n] = 0;
    return pwzOut + n;
}

LPWSTR16 EngFormatCounterLevel(UINT iLevel, const WORD* pwLevels, LPWSTR16 pwzOut, UINT cchOut)
{
    assert(cchOut > 0 && "a level text needs room for its terminator");
    if (iLevel >= LevelCount(pwLevels)) {
        pwzOut[0] = 0;
        return pwzOut + 1;
    }
    // The custom set of this level: the sets follow the width words, one per level in order.
    const WORD* pwSet = LevelSets(pwLevels);
    // Sets vary in length, so the level's own set is found only by stepping over the terminator of
    // each one before it.
    for (UINT i = 0; i < iLevel; ++i)
        pwSet += wstrlen(pwSet) + 1;
    WCHAR16 text[kEngNumberTextChars];
    const LPWSTR16 pwzEnd = EngFormatNumberStyle(LevelValue(pwLevels, iLevel), LevelMethod(pwLevels, iLevel) & 0x3F,
                                                 pwSet, text, kEngNumberTextChars);
    const UINT cText = static_cast<UINT>(pwzEnd - text);
    // A width comes from a document's counter definition, so it is held to what a level shows.
    const UINT uWidth = std::min<UINT>(LevelWidth(pwLevels, iLevel), kEngMaxLevelWidth);
    // Width 2 and value 7 give 2 + 1 - 1 = 2 zeros, "007"; "123" is already longer than the width
    // and gets none. Width 0 means no padding.
    const UINT cPad = uWidth != 0 && cText <= uWidth ? uWidth + 1 - cText : 0;
    UINT n = 0;
    // Zeros and text share the room, with one character held back for the terminator; a short
    // buffer loses the end of the text.
    for (; n < cPad && n + 1 < cchOut; ++n)
        pwzOut[n] = '0';
    for (UINT i = 0; i < cText && n + 1 < cchOut; ++i)
        pwzOut[n++] = text[i];
    pwzOut[n] = 0;
    return pwzOut + n + 1;
}

int EngCounterLevels(UINT uKind, WORD** ppwLevels)
{
    if (uKind < kEngCounterFirstKind || uKind > kEngCounterLastKind)
        return 3;
    ENGNUMSTATE& st = EngNumState();
    // The mark is set by the lookup itself, because callers write through the pointer unseen; a
    // caller that only reads kind 6 sets it too.
    if (uKind == 6)
        st.bChanged = true;
    *ppwLevels = st.aawLevels[uKind - kEngCounterFirstKind];
    return 0;
}

int EngNumberRecord(UINT uKind, WORD** ppwRecord)
{
    *ppwRecord = nullptr;
    // A failed lookup leaves the pointer alone, so the null stored beforehand is what the caller
    // gets; EngSetNumberLevel accepts it.
    return EngCounterLevels(uKind, ppwRecord);
}

void EngSetNumberLevel(WORD* pwRecord, UINT iLevel, WORD nValue)
{
    if (pwRecord != nullptr && iLevel < LevelCount(pwRecord))
        pwRecord[1 + iLevel] = nValue;
}

UINT EngCounterLevelMethod(UINT iLevel, const WORD** ppwPos)
{
    const WORD* pw = *ppwPos;
    // The 0 answered here is also the digits method; only the unmoved *ppwPos tells the two apart.
    if (iLevel >= LevelCount(pw))
        return 0;
    *ppwPos = LevelSets(pw);
    return LevelMethod(pw, iLevel) & 0x3F;
}

UINT EngSetCounterLevel(WORD nValue, UINT iLevel, UINT uMode, WORD* pwLevels)
{
    const UINT n = LevelCount(pwLevels);
    if (iLevel >= n)
        return n;
    pwLevels[1 + iLevel] = nValue;
    if (uMode == kEngLevelModeTab) {
        EngNumState().wTabLevel = nValue;
        return iLevel;
    }
    // Setting level 1 of 2, 3, 4 to 5 in mode 0 gives 2, 5, 1; other modes reaching this point
    // give 2, 5, 0. Levels above iLevel in the outline keep their values.
    const WORD wReset = uMode == 0 ? 1 : 0;
    for (UINT i = iLevel + 1; i < n; ++i)
        pwLevels[1 + i] = wReset;
    return wReset;
}
