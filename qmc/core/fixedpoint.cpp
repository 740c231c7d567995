// fixedpoint.cpp: 16.16 and 32.32 arithmetic. Products and quotients are formed on magnitudes
// with the sign applied last, so rounding is symmetric about zero where the routine says so;
// multiplication works in 16-bit halves and the wide division in 16-bit digits, so nothing
// here needs more than 64-bit machine arithmetic.
#include "core/fixedpoint.h"

#include <cstdint>

namespace {

constexpr uint64_t kMaxPos32 = 0x7FFFFFFFu;
constexpr uint64_t kMaxPos64 = 0x7FFFFFFFFFFFFFFFull;
constexpr DWORD kDigitBase = 0x10000;
constexpr int kWideDigits = 4;

uint32_t Magnitude(LONG v)
{
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

LONG Saturate32(bool bNegative, LONG* pOut, LONG nCode)
{
    *pOut = bNegative ? INT32_MIN : INT32_MAX;
    return nCode;
}

// Applies the sign to a magnitude, or saturates when it does not fit: a negative result may
// reach one more than a positive one.
LONG SignedResult32(uint64_t m, bool bNegative, LONG* pOut)
{
    if (m > kMaxPos32 + (bNegative ? 1 : 0))
        return Saturate32(bNegative, pOut, kFixOverflow);
    *pOut = static_cast<LONG>(bNegative ? 0u - static_cast<uint32_t>(m) : static_cast<uint32_t>(m));
    return kFixOk;
}

int64_t WideValue(LONG lHigh, DWORD dwLow)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(lHigh)) << 32) | dwLow);
}

void PutWide(int64_t v, SYSWIDE* pOut)
{
    pOut->lHigh = static_cast<LONG>(static_cast<uint64_t>(v) >> 32);
    pOut->dwLow = static_cast<DWORD>(static_cast<uint64_t>(v));
}

LONG SaturateWide(bool bNegative, SYSWIDE* pOut, LONG nCode)
{
    PutWide(bNegative ? INT64_MIN : INT64_MAX, pOut);
    return nCode;
}

uint64_t Magnitude64(int64_t v)
{
    return v < 0 ? 0u - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Digits of a 64-bit magnitude, least significant first.
void ToDigits(uint64_t v, WORD* pDigits)
{
    for (int i = 0; i < kWideDigits; ++i)
        pDigits[i] = static_cast<WORD>(v >> (16 * i));
}

// Shifts n digits left by s bits (0 to 15) in place; answers the bits shifted out at the top.
WORD ShiftDigitsLeft(WORD* pDigits, int n, int s)
{
    if (s == 0)
        return 0;
    WORD wCarry = 0;
    for (int i = 0; i < n; ++i) {
        const DWORD v = (static_cast<DWORD>(pDigits[i]) << s) | wCarry;
        pDigits[i] = static_cast<WORD>(v);
        wCarry = static_cast<WORD>(v >> 16);
    }
    return wCarry;
}

}  // namespace

LONG SysFixedMul(LONG a, LONG b, LONG* pOut)
{
    const bool bNegative = (a < 0) != (b < 0);
    const uint32_t ma = Magnitude(a);
    const uint32_t mb = Magnitude(b);
    const uint64_t ah = ma >> 16, al = ma & 0xFFFF;
    const uint64_t bh = mb >> 16, bl = mb & 0xFFFF;
    // The product is 32.32; of the low-by-low part only its rounded top half reaches 16.16.
    const uint64_t m = ((ah * bh) << 16) + ah * bl + al * bh + ((al * bl + 0x8000) >> 16);
    if (m == 0) {
        *pOut = 0;
        return kFixOk;
    }
    return SignedResult32(m, bNegative, pOut);
}

LONG SysFixedMulRound(LONG a, LONG b, LONG* pOut)
{
    const int64_t p = static_cast<int64_t>(a) * b;     // at most 2^62 in magnitude
    const int64_t r = (p + 0x8000) >> 16;              // arithmetic shift: halves go up
    if (r > INT32_MAX || r < INT32_MIN)
        return Saturate32(r < 0, pOut, kFixOverflow);
    *pOut = static_cast<LONG>(r);
    return kFixOk;
}

LONG SysFixedDiv(LONG a, LONG b, LONG* pOut)
{
    if (b == 0)
        return Saturate32(a < 0, pOut, kFixDivideByZero);
    const bool bNegative = (a < 0) != (b < 0);
    const uint32_t ma = Magnitude(a);
    const uint32_t mb = Magnitude(b);
    // Integer quotient, then 16 fraction bits and one rounding bit by restoring division.
    const uint64_t q = ma / mb;
    uint64_t r = ma % mb;                               // below mb, so 2r fits in 33 bits
    uint64_t f = 0;
    for (int i = 0; i < 17; ++i) {
        r <<= 1;
        f <<= 1;
        if (r >= mb) {
            r -= mb;
            f |= 1;
        }
    }
    const uint64_t m = (((q << 17) | f) + 1) >> 1;
    if (m == 0) {
        *pOut = 0;
        return kFixOk;
    }
    return SignedResult32(m, bNegative, pOut);
}

LONG SysFixedMulInt(LONG a, SHORT n, LONG* pOut)
{
    if (a == 0 || n == 0) {
        *pOut = 0;
        return kFixOk;
    }
    const bool bNegative = (a < 0) != (n < 0);
    const uint64_t m = static_cast<uint64_t>(Magnitude(a)) * Magnitude(n);
    if ((m >> 16) > 0x7FFF)
        return Saturate32(bNegative, pOut, kFixOverflow);
    return SignedResult32(m, bNegative, pOut);
}

LONG SysFixedDivInt(LONG a, SHORT n, LONG* pOut)
{
    if (n == 0)
        return Saturate32(a < 0, pOut, kFixDivideByZero);
    const bool bNegative = (a < 0) != (n < 0);
    const uint64_t ma = Magnitude(a);
    const uint64_t mn = Magnitude(n);
    const uint64_t m = (2 * ma + mn) / (2 * mn);
    if (m == 0) {
        *pOut = 0;
        return kFixOk;
    }
    return SignedResult32(m, bNegative, pOut);
}

LONG SysFixedToShort(LONG a, SHORT* pOut)
{
    if (a > 0x7FFEFFFF) {
        *pOut = 0x7FFF;
        return kFixOverflow;
    }
    *pOut = static_cast<SHORT>((a >> 16) + ((a & 0x8000) != 0 ? 1 : 0));
    return kFixOk;
}

LONG SysWideMul(LONG a, LONG b, SYSWIDE* pOut)
{
    PutWide(static_cast<int64_t>(a) * b, pOut);
    return kFixOk;
}

LONG SysFixedMulWide(LONG a, LONG b, SYSWIDE* pOut)
{
    // 16 + 16 fraction bits: the exact product is already 32.32, and two 32-bit magnitudes
    // never pass 2^62.
    return SysWideMul(a, b, pOut);
}

LONG SysWideToFixed(LONG lHigh, DWORD dwLow, LONG* pOut)
{
    const int64_t w = WideValue(lHigh, dwLow);
    // Shift first and round from the bits shifted out, so that the largest wide value cannot
    // overflow while one half is added.
    const int64_t r = (w >> 16) + (((w & 0xFFFF) + 0x8000) >> 16);
    if (r > INT32_MAX || r < INT32_MIN)
        return Saturate32(w < 0, pOut, kFixOverflow);
    *pOut = static_cast<LONG>(r);
    return kFixOk;
}

LONG SysWideSub(LONG aHigh, DWORD aLow, LONG bHigh, DWORD bLow, SYSWIDE* pOut)
{
    const uint64_t d = static_cast<uint64_t>(WideValue(aHigh, aLow)) - static_cast<uint64_t>(WideValue(bHigh, bLow));
    PutWide(static_cast<int64_t>(d), pOut);
    return kFixOk;
}

int SysWideCompare(LONG aHigh, DWORD aLow, LONG bHigh, DWORD bLow)
{
    if (aHigh != bHigh)
        return aHigh > bHigh ? 1 : -1;
    if (aLow != bLow)
        return aLow > bLow ? 1 : -1;
    return 0;
}

LONG SysWideDivFixed(LONG lHigh, DWORD dwLow, LONG d, SYSWIDE* pOut)
{
    const int64_t wd = static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(d)) << 16);
    return SysWideDiv(lHigh, dwLow, static_cast<LONG>(static_cast<uint64_t>(wd) >> 32), static_cast<DWORD>(wd), pOut);
}

LONG SysWideDiv(LONG aHigh, DWORD aLow, LONG dHigh, DWORD dLow, SYSWIDE* pOut)
{
    const int64_t a = WideValue(aHigh, aLow);
    const int64_t d = WideValue(dHigh, dLow);
    const bool bNegative = (a < 0) != (d < 0);
    if (d == 0)
        return SaturateWide(a < 0, pOut, kFixDivideByZero);
    const uint64_t ma = Magnitude64(a);
    const uint64_t md = Magnitude64(d);
    // A divisor below 2^32 at or under the dividend's high half gives an integer part of 2^32
    // or more, which no 32.32 value holds.
    if ((md >> 32) == 0 && (ma >> 32) >= md)
        return SaturateWide(bNegative, pOut, kFixOverflow);

    // The 32.32 quotient is (ma x 2^32) / md: the dividend gets two zero digits below it.
    WORD den[kWideDigits];
    ToDigits(md, den);
    int nDen = kWideDigits;
    while (den[nDen - 1] == 0)
        --nDen;
    constexpr int kNumDigits = kWideDigits + 3;      // two fraction digits and one for the shift
    WORD num[kNumDigits] = {};
    ToDigits(ma, num + 2);
    const int s = SysLeadingZeros16(den[nDen - 1]);
    ShiftDigitsLeft(den, nDen, s);
    num[kNumDigits - 1] = ShiftDigitsLeft(num, kNumDigits - 1, s);

    WORD quot[kNumDigits] = {};
    WORD rem[kWideDigits] = {};
    if (SysLongDivide(num, kNumDigits, den, nDen, quot, rem) != kFixOk)
        return SaturateWide(bNegative, pOut, kFixBadOperands);   // cannot happen: the operands are prepared above
    const int nQuot = kNumDigits - nDen;
    for (int i = kWideDigits; i < nQuot; ++i) {
        if (quot[i] != 0)
            return SaturateWide(bNegative, pOut, kFixOverflow);
    }
    uint64_t q = 0;
    for (int i = kWideDigits - 1; i >= 0; --i)
        q = (q << 16) | (i < nQuot ? quot[i] : 0);
    // Both remainder and divisor carry the same normalising shift, so they compare as they
    // stand: round up when the remainder is at least half the divisor.
    uint64_t r = 0, v = 0;
    for (int i = nDen - 1; i >= 0; --i) {
        r = (r << 16) | rem[i];
        v = (v << 16) | den[i];
    }
    if (r >= v - r) {
        if (q == UINT64_MAX)
            return SaturateWide(bNegative, pOut, kFixOverflow);
        ++q;
    }
    if (q > kMaxPos64 + (bNegative ? 1 : 0))
        return SaturateWide(bNegative, pOut, kFixOverflow);
    PutWide(static_cast<int64_t>(bNegative ? 0 - q : q), pOut);
    return kFixOk;
}

LONG SysLongDivide(const WORD* pNum, int nNum, const WORD* pDen, int nDen, WORD* pQuot, WORD* pRem)
{
    if (nDen < 1 || nNum <= nDen || (pDen[nDen - 1] & 0x8000) == 0 || pNum[nNum - 1] >= pDen[nDen - 1])
        return kFixBadOperands;
    WORD u[kWideDigits * 4];
    if (nNum > static_cast<int>(sizeof(u) / sizeof(u[0])))
        return kFixBadOperands;
    for (int i = 0; i < nNum; ++i)
        u[i] = pNum[i];
    const DWORD vTop = pDen[nDen - 1];
    const DWORD vNext = nDen >= 2 ? pDen[nDen - 2] : 0;
    // One quotient digit per step, from the top. The estimate from the top two dividend digits
    // and the top divisor digit is at most two too large once the divisor is normalised; the
    // test against the next divisor digit removes nearly every excess, and the add-back below
    // the rest.
    for (int j = nNum - nDen - 1; j >= 0; --j) {
        const DWORD uTop = (static_cast<DWORD>(u[j + nDen]) << 16) | u[j + nDen - 1];
        DWORD qhat = uTop / vTop;
        DWORD rhat = uTop % vTop;
        while (qhat >= kDigitBase
               || (nDen >= 2 && static_cast<uint64_t>(qhat) * vNext > ((static_cast<uint64_t>(rhat) << 16) | u[j + nDen - 2]))) {
            --qhat;
            rhat += vTop;
            if (rhat >= kDigitBase)
                break;
        }
        // u[j .. j + nDen] -= qhat x divisor.
        int64_t borrow = 0;
        DWORD carry = 0;
        for (int i = 0; i < nDen; ++i) {
            const DWORD p = qhat * pDen[i] + carry;
            carry = p >> 16;
            const int64_t t = static_cast<int64_t>(u[i + j]) - (p & 0xFFFF) + borrow;
            u[i + j] = static_cast<WORD>(t);
            borrow = t >> 16;
        }
        const int64_t t = static_cast<int64_t>(u[j + nDen]) - carry + borrow;
        u[j + nDen] = static_cast<WORD>(t);
        if (t < 0) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            DWORD c = 0;
            for (int i = 0; i < nDen; ++i) {
                const DWORD s = static_cast<DWORD>(u[i + j]) + pDen[i] + c;
                u[i + j] = static_cast<WORD>(s);
                c = s >> 16;
            }
            u[j + nDen] = static_cast<WORD>(u[j + nDen] + c);
        }
        pQuot[j] = static_cast<WORD>(qhat);
    }
    for (int i = 0; i < nDen; ++i)
        pRem[i] = u[i];
    return kFixOk;
}

int SysLeadingZeros16(WORD v)
{
    int n = 0;
    for (WORD bit = 0x8000; bit != 0 && (v & bit) == 0; bit >>= 1)
        ++n;
    return n;
}
