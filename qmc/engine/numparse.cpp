// numparse.cpp: reading numbers written in the numbering methods back.
#include "engine/numbering.h"

namespace {

constexpr UINT kMaxNumber = 0xFFFF;

// The value of a roman letter of the accepted case(s), or 0.
UINT RomanValue(WCHAR16 ch, bool bLower, bool bUpper)
{
    static constexpr char kUpper[] = "IVXLCDMQWY";
    static constexpr UINT kValues[] = {1, 5, 10, 50, 100, 500, 1000, 5000, 10000, 50000};
    for (UINT i = 0; i < 10; ++i) {
        if (bUpper && ch == static_cast<WCHAR16>(kUpper[i]))
            return kValues[i];
        if (bLower && ch == static_cast<WCHAR16>(kUpper[i] - 'A' + 'a'))
            return kValues[i];
    }
    return 0;
}

bool IsLower(WCHAR16 ch) { return ch >= 'a' && ch <= 'z'; }
bool IsUpper(WCHAR16 ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsDigit(WCHAR16 ch) { return ch >= '0' && ch <= '9'; }
WCHAR16 ToLower(WCHAR16 ch) { return IsUpper(ch) ? static_cast<WCHAR16>(ch - 'A' + 'a') : ch; }

// What a reader accepts and where it stops.
struct NUMREADER {
    UINT uMethod;
    bool bStrict;       // every character must belong; else stop at the first that does not
    bool bAnyCase;      // letters of either case (lenient method 1)
    bool bRomanLower;
    bool bRomanUpper;
};

// Reads a number from p. True with the value and the end of what was read, false when a
// strict reader meets a character that does not belong or the value passes 65535.
bool ReadNumber(const NUMREADER& r, LPCWSTR16 p, UINT* pnValue, LPCWSTR16* ppEnd)
{
    UINT v = 0;
    switch (r.uMethod) {
    case kEngNumDigits:
        for (; *p != 0; ++p) {
            if (!IsDigit(*p)) {
                if (r.bStrict)
                    return false;
                break;
            }
            v = v * 10 + (*p - '0');
            if (v > kMaxNumber)
                return false;
        }
        break;
    case kEngNumLower:
    case kEngNumUpper: {
        auto belongs = [&](WCHAR16 ch) {
            if (r.bAnyCase)
                return IsLower(ch) || IsUpper(ch);
            return r.uMethod == kEngNumLower ? IsLower(ch) : IsUpper(ch);
        };
        if (*p == 0)
            break;
        if (!belongs(*p)) {
            if (r.bStrict)
                return false;
            break;
        }
        const WCHAR16 chFirst = ToLower(*p++);
        v = chFirst - 'a' + 1;
        // Every further letter repeats the first and counts 26 more.
        for (; *p != 0; ++p) {
            if (!belongs(*p) || ToLower(*p) != chFirst) {
                if (r.bStrict)
                    return false;
                break;
            }
            v += 26;
            if (v > kMaxNumber)
                return false;
        }
        break;
    }
    case kEngNumRomanLower:
    case kEngNumRomanUpper:
        while (*p != 0) {
            const UINT one = RomanValue(*p, r.bRomanLower, r.bRomanUpper);
            if (one == 0) {
                if (r.bStrict)
                    return false;
                break;
            }
            // A letter before a greater one counts the difference: IV is 4, IIII is 4 as well.
            const UINT next = p[1] != 0 ? RomanValue(p[1], r.bRomanLower, r.bRomanUpper) : 0;
            if (next > one) {
                v += next - one;
                p += 2;
            } else {
                v += one;
                ++p;
            }
            if (v > kMaxNumber)
                return false;
        }
        break;
    default:
        return false;
    }
    *pnValue = v;
    *ppEnd = p;
    return true;
}

bool AnyAboveByte(LPCWSTR16 p)
{
    for (; *p != 0; ++p) {
        if (*p > 0xFF)
            return true;
    }
    return false;
}

}  // namespace

int EngTextToNumber(UINT uMethod, WORD* pnValue, LPCWSTR16* ppText)
{
    LPCWSTR16 p = *ppText;
    if (AnyAboveByte(p))
        return 1;
    const NUMREADER r {uMethod, /*bStrict=*/true, /*bAnyCase=*/false, uMethod == kEngNumRomanLower,
                       uMethod == kEngNumRomanUpper};
    UINT v = 0;
    if (!ReadNumber(r, p, &v, &p))
        return 1;
    *pnValue = static_cast<WORD>(v);
    *ppText = p;
    return 0;
}

int EngParseNumberLenient(UINT uMethod, WORD* pnValue, LPCWSTR16* ppText, BOOL bBothCases)
{
    LPCWSTR16 p = *ppText;
    if (*p == ' ')
        ++p;   // one space only: two spaces before the number read as no number
    const NUMREADER r {uMethod, /*bStrict=*/false, /*bAnyCase=*/uMethod == kEngNumLower,
                       uMethod == kEngNumRomanLower || bBothCases, uMethod == kEngNumRomanUpper || bBothCases};
    UINT v = 0;
    if (!ReadNumber(r, p, &v, &p) || v == 0)
        return 1;
    *pnValue = static_cast<WORD>(v);
    *ppText = p;
    return 0;
}
