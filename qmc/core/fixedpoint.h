// fixedpoint.h: signed 16.16 fixed-point arithmetic with 32.32 (wide) intermediates. Every
// routine that can fail writes a saturated result and answers a code; none throws.
#pragma once

#include "platform/win/wintypes.h"

// Result codes. An overflow or a division by zero leaves the largest value of the result's
// sign in the output: 0x7FFFFFFF or 0x80000000, for wide outputs 0x7FFFFFFF:0xFFFFFFFF or
// 0x80000000:0.
enum : LONG {
    kFixOk = 0,
    kFixBadOperands = 0x60001,   // SysLongDivide: divisor not normalised, or dividend too large
    kFixOverflow = 0x60002,
    kFixDivideByZero = 0x60003,
};

// A signed 64-bit value as two halves, high first; 32.32 when it is the product of two 16.16
// values.
struct SYSWIDE {
    LONG lHigh;
    DWORD dwLow;
};

// a x b in 16.16, rounded half away from zero. Exactly -32768.0 fits; a larger magnitude is
// kFixOverflow.
LONG SysFixedMul(LONG a, LONG b, LONG* pOut);
// a x b in 16.16 from the exact signed product, rounded once by adding one half (so halves go
// up, toward positive). kFixOverflow when the integer part leaves -32768..32767.
LONG SysFixedMulRound(LONG a, LONG b, LONG* pOut);
// a / b in 16.16, rounded half up on the magnitude, the sign applied last. b = 0 is
// kFixDivideByZero (saturated by a's sign); a magnitude above 0x7FFFFFFF (0x80000000 only when
// negative) is kFixOverflow.
LONG SysFixedDiv(LONG a, LONG b, LONG* pOut);
// a (16.16) x n (an integer), result 16.16. 0 when either is 0; kFixOverflow when the integer
// part of the product's magnitude exceeds 0x7FFF.
LONG SysFixedMulInt(LONG a, SHORT n, LONG* pOut);
// a (16.16) / n (an integer), rounded half up on the magnitude. n = 0 is kFixDivideByZero.
LONG SysFixedDivInt(LONG a, SHORT n, LONG* pOut);
// a rounded to an integer: the integer part, plus 1 when bit 0x8000 is set. Above 0x7FFEFFFF
// the result is 0x7FFF with kFixOverflow.
LONG SysFixedToShort(LONG a, SHORT* pOut);

// The signed 64-bit product of two 32-bit values. Never fails.
LONG SysWideMul(LONG a, LONG b, SYSWIDE* pOut);
// The 32.32 product of two 16.16 values (it always fits: kFixOk).
LONG SysFixedMulWide(LONG a, LONG b, SYSWIDE* pOut);
// A 32.32 value rounded to 16.16 (one half added to the low half, carried into the high
// half). kFixOverflow when the integer part leaves -32768..32767.
LONG SysWideToFixed(LONG lHigh, DWORD dwLow, LONG* pOut);
// a - b in 64 bits, wrapping as the machine does.
LONG SysWideSub(LONG aHigh, DWORD aLow, LONG bHigh, DWORD bLow, SYSWIDE* pOut);
// 1 when a > b, -1 when a < b, 0 when equal: high halves signed, low halves unsigned.
int SysWideCompare(LONG aHigh, DWORD aLow, LONG bHigh, DWORD bLow);
// A wide value divided by a 16.16 divisor d, taken as the wide value d x 65536: SysWideDiv.
LONG SysWideDivFixed(LONG lHigh, DWORD dwLow, LONG d, SYSWIDE* pOut);
// Signed 64-bit by 64-bit division giving a 32.32 quotient rounded half up on the magnitude.
// A zero divisor is kFixDivideByZero, a quotient that does not fit kFixOverflow (a positive
// 0x80000000:0 included); both saturate by the quotient's sign.
LONG SysWideDiv(LONG aHigh, DWORD aLow, LONG dHigh, DWORD dLow, SYSWIDE* pOut);

// Long division on 16-bit digits, least significant first: the nNum digits at pNum by the
// nDen digits at pDen (nNum > nDen >= 1), giving nNum - nDen quotient digits and nDen
// remainder digits. The divisor must be normalised (top bit of its top digit set) and the
// dividend's top digit below the divisor's, so that the quotient fits; kFixBadOperands
// otherwise, with nothing written.
LONG SysLongDivide(const WORD* pNum, int nNum, const WORD* pDen, int nDen, WORD* pQuot, WORD* pRem);

// The number of leading zero bits of a 16-bit value; 16 for 0.
int SysLeadingZeros16(WORD v);
