// fixedpoint_test.cpp: the fixed-point routines against a reference computed with 128-bit
// integers, on a table of cases that matter and on random operands of every magnitude.
#include "core/fixedpoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// Each value picks one routine, and Call and Ref both switch on it, so a new entry needs a case in
// both. Left out of both, it would yield {0, -1} on either side and the random test would see
// agreement. Failure messages print the numeric position, so kMul appears as op 0.
enum class OP { kMul, kMulRound, kDiv, kMulInt, kDivInt, kToShort, kWideMul, kMulWide,
                kWideToFixed, kWideSub, kWideCompare, kWideDivFixed, kWideDiv, kLz16 };

// value is wide enough for 16, 32 and 64-bit results alike. code holds the routine's return code,
// or 0 for kWideCompare and kLz16, whose return value is itself the result. The defaulted
// comparison covers both fields, so a correctly saturated value with the wrong code still fails.
struct RESULT {
    int64_t value;
    LONG code;
    bool operator==(const RESULT&) const = default;
};

// Lets the test library print a RESULT when a comparison fails. Negative values appear in two's
// complement, -1 as 0xffffffffffffffff, and the closing std::dec keeps hex from leaking into later
// numbers on the same stream.
std::ostream& operator<<(std::ostream& os, const RESULT& r)
{
    return os << "{0x" << std::hex << r.value << ", code 0x" << r.code << std::dec << "}";
}

// Joins the two halves into one signed value. The work is done unsigned so that neither a negative
// lHigh nor a set top bit in dwLow disturbs the other half: lHigh -1 with dwLow 5 gives
// 0xFFFFFFFF00000005.
int64_t Wide(const SYSWIDE& w)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(w.lHigh)) << 32) | w.dwLow);
}
// Hi and Lo undo Wide: -1 splits into high -1 and low 0xFFFFFFFF. The high half stays signed and
// the low half unsigned, as the wide routines take them.
LONG Hi(int64_t v) { return static_cast<LONG>(static_cast<uint64_t>(v) >> 32); }
DWORD Lo(int64_t v) { return static_cast<DWORD>(v); }

// x and y are the operands; wide operands are whole 64-bit values, split for the call.
RESULT Call(OP op, int64_t x, int64_t y)
{
    // The outputs start at zero, so a routine that fails to write its result shows up as a 0
    // instead of a random value.
    LONG l = 0;
    SHORT s = 0;
    SYSWIDE w{};
    const auto a = static_cast<LONG>(x);
    const auto b = static_cast<LONG>(y);
    switch (op) {
    // The call needs its own statement before the braces. Elements of a braced list are evaluated
    // left to right, so {l, SysFixedMul(a, b, &l)} would copy l before the routine had written it.
    case OP::kMul: { const LONG c = SysFixedMul(a, b, &l); return {l, c}; }
    case OP::kMulRound: { const LONG c = SysFixedMulRound(a, b, &l); return {l, c}; }
    case OP::kDiv: { const LONG c = SysFixedDiv(a, b, &l); return {l, c}; }
    // The cast keeps the low 16 bits of y. Ref casts the same way, so random 32-bit operands still
    // compare alike: 0x12345 is 0x2345 on both sides.
    case OP::kMulInt: { const LONG c = SysFixedMulInt(a, static_cast<SHORT>(y), &l); return {l, c}; }
    case OP::kDivInt: { const LONG c = SysFixedDivInt(a, static_cast<SHORT>(y), &l); return {l, c}; }
    case OP::kToShort: { const LONG c = SysFixedToShort(a, &s); return {s, c}; }
    case OP::kWideMul: { const LONG c = SysWideMul(a, b, &w); return {Wide(w), c}; }
    case OP::kMulWide: { const LONG c = SysFixedMulWide(a, b, &w); return {Wide(w), c}; }
    case OP::kWideToFixed: { const LONG c = SysWideToFixed(Hi(x), Lo(x), &l); return {l, c}; }
    case OP::kWideSub: { const LONG c = SysWideSub(Hi(x), Lo(x), Hi(y), Lo(y), &w); return {Wide(w), c}; }
    case OP::kWideCompare: return {SysWideCompare(Hi(x), Lo(x), Hi(y), Lo(y)), 0};
    // The dividend is wide but the divisor is a 32-bit value, so b is passed and not the halves of
    // y.
    case OP::kWideDivFixed: { const LONG c = SysWideDivFixed(Hi(x), Lo(x), b, &w); return {Wide(w), c}; }
    case OP::kWideDiv: { const LONG c = SysWideDiv(Hi(x), Lo(x), Hi(y), Lo(y), &w); return {Wide(w), c}; }
    case OP::kLz16: return {SysLeadingZeros16(static_cast<WORD>(x)), 0};
    }
    // Code -1 marks an operation without a case above.
    return {0, -1};
}

// ---- The reference: each routine's rule written directly on 128-bit integers ----------------

RESULT Fit32(i128 v, bool bNegative, LONG code = kFixOverflow)
{
    // The saturated side comes from bNegative, which the caller derives from the operands or the
    // rounded result. The range is uneven: -0x80000000 (-32768.0) fits, while +0x80000000 becomes
    // INT32_MAX with the overflow code.
    if (v > INT32_MAX || v < INT32_MIN)
        return {bNegative ? INT32_MIN : INT32_MAX, code};
    return {static_cast<int64_t>(v), kFixOk};
}

// The same rule as Fit32 at 64 bits. v must still be the full 128-bit result, since a value
// already cut to 64 bits could no longer be seen to overflow.
RESULT Fit64(i128 v, bool bNegative)
{
    if (v > INT64_MAX || v < INT64_MIN)
        return {bNegative ? INT64_MIN : INT64_MAX, kFixOverflow};
    return {static_cast<int64_t>(v), kFixOk};
}

// Working in 128 bits lets the magnitude of INT64_MIN, 2^63, be represented, which a 64-bit
// negation could not do.
i128 Abs(i128 v) { return v < 0 ? -v : v; }

// Magnitude n / d rounded half up, the sign applied.
i128 DivHalfUp(i128 n, i128 d)
{
    // d must not be zero; callers handle that case first. The sign is set aside here so that
    // halves round away from zero on both sides.
    const bool bNegative = (n < 0) != (d < 0);
    // Adding half the divisor before dividing, with both terms doubled to stay in integers, rounds
    // half up. 1 / 2 gives (2 + 2) / 4 = 1, and 1 / 3 gives (2 + 3) / 6 = 0. The largest dividend
    // used, 2^63 * 2^32 = 2^95, can be doubled without overflow.
    const i128 m = (2 * Abs(n) + Abs(d)) / (2 * Abs(d));
    return bNegative ? -m : m;
}

// Computes what Call should return for the same operands, using wide intermediates so that range
// checks come after the exact result. Operands are narrowed just as in Call, or the two would be
// judging different inputs.
RESULT Ref(OP op, int64_t x, int64_t y)
{
    const auto a = static_cast<LONG>(x);
    const auto b = static_cast<LONG>(y);
    switch (op) {
    case OP::kMul: {
        const bool bNeg = (a < 0) != (b < 0);
        // Rounds the magnitude and then restores the sign. For a = -1, b = 0x8000 the magnitude is
        // 0x8000, plus 0x8000 is 0x10000, shifted is 1, so the result is -1.
        const i128 m = (Abs(i128(a) * b) + 0x8000) >> 16;
        return Fit32(bNeg ? -m : m, bNeg);
    }
    case OP::kMulRound: {
        // Rounds the signed product, so halves go up towards positive infinity. The operands -1
        // and 0x8000 give -0x8000 + 0x8000 = 0, where kMul gives -1.
        const i128 r = (i128(a) * b + 0x8000) >> 16;
        return Fit32(r, r < 0);
    }
    case OP::kDiv:
        // Division by zero saturates by the sign of the dividend; a zero dividend counts as
        // positive and gives INT32_MAX.
        if (b == 0)
            return {a < 0 ? INT32_MIN : INT32_MAX, kFixDivideByZero};
        // Multiplying by 65536 first keeps 16 fraction bits in the quotient. 0x20000 / 0x30000
        // becomes 43690.67, which rounds to 0xAAAB.
        return Fit32(DivHalfUp(i128(a) * 65536, b), (a < 0) != (b < 0));
    case OP::kMulInt: {
        const auto n = static_cast<SHORT>(y);
        const i128 p = i128(a) * n;
        const bool bNeg = (a < 0) != (n < 0);
        // The limit applies to the integer part of the magnitude, so it is the same for both
        // signs. 0x10000 times -0x8000 has integer part 0x8000 and counts as overflow, although
        // -0x80000000 would fit in 32 bits.
        if ((Abs(p) >> 16) > 0x7FFF)
            return {bNeg ? INT32_MIN : INT32_MAX, kFixOverflow};
        return {static_cast<int64_t>(p), kFixOk};
    }
    case OP::kDivInt: {
        const auto n = static_cast<SHORT>(y);
        if (n == 0)
            return {a < 0 ? INT32_MIN : INT32_MAX, kFixDivideByZero};
        // The divisor is a plain integer, so the dividend needs no scaling. 0x10001 / 2 is 0x8000
        // and a half, which rounds to 0x8001.
        return Fit32(DivHalfUp(a, n), (a < 0) != (n < 0));
    }
    case OP::kToShort:
        // The limit is tested before rounding. 0x7FFEFFFF still rounds to 0x7FFF with kFixOk, but
        // 0x7FFF0000, exactly 32767.0, already reports overflow. No lower test is needed, because
        // the smallest input rounds to -32768, which fits.
        if (a > 0x7FFEFFFF)
            return {0x7FFF, kFixOverflow};
        return {static_cast<int64_t>((i128(a) + 0x8000) >> 16), kFixOk};
    case OP::kWideMul:
    // One formula serves both: the raw product of two 16.16 values is already a 32.32 value. Its
    // magnitude is at most 2^62, so it cannot overflow 64 bits.
    case OP::kMulWide: return {static_cast<int64_t>(i128(a) * b), kFixOk};
    case OP::kWideToFixed: {
        // Drops 16 of the 32 fraction bits, halves going up. The sum is made in 128 bits because
        // INT64_MAX + 0x8000 would overflow a 64-bit integer.
        const i128 r = (i128(x) + 0x8000) >> 16;
        return Fit32(r, x < 0);
    }
    // Subtracts unsigned because the result is meant to wrap, which signed arithmetic does not
    // allow. Wrapping is not reported: the code is kFixOk for any operands.
    case OP::kWideSub: return {static_cast<int64_t>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y)), kFixOk};
    case OP::kWideCompare: return {x > y ? 1 : x < y ? -1 : 0, 0};
    // Multiplying by 65536 turns the 16.16 divisor into 32.32, after which the wide rule applies.
    // A zero divisor stays zero and so takes the divide-by-zero branch there.
    case OP::kWideDivFixed: return Ref(OP::kWideDiv, x, int64_t(b) * 65536);
    case OP::kWideDiv:
        if (y == 0)
            return {x < 0 ? INT64_MIN : INT64_MAX, kFixDivideByZero};
        // Scaling by 2^32 keeps 32 fraction bits: 1 / 3 gives 0x55555555. The result overflows as
        // soon as the quotient reaches 2^31 in whole units.
        return Fit64(DivHalfUp(i128(x) * (i128(1) << 32), y), (x < 0) != (y < 0));
    case OP::kLz16: {
        // Takes one off 16 for each bit up to the highest set one: 0xFF has eight, leaving 8, and
        // 0 skips the loop and stays 16.
        int n = 16;
        for (uint32_t v = static_cast<WORD>(x); v != 0; v >>= 1)
            --n;
        return {n, 0};
    }
    }
    return {0, -1};
}

// Builds a wide operand from its halves. high counts whole units in 32.32, so W(-3, 0) is -3.0,
// while W(-1, 0x80000000) is -0x80000000 as a raw integer, or -0.5.
constexpr int64_t W(int64_t high, uint32_t low) { return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low); }
constexpr int64_t kMax32 = INT32_MAX, kMin32 = INT32_MIN;

TEST(FixedPoint, TableOfCases)
{
    // Operands and results are raw integers, not scaled numbers: 1.5 is written 0x18000. Routines
    // with a single operand carry a y of 0, which is ignored.
    struct ROW { const char* name; OP op; int64_t x; int64_t y; int64_t value; LONG code; };
    const ROW rows[] = {
        {"mul 1.5 x 2", OP::kMul, 0x18000, 0x20000, 0x30000, kFixOk},
        {"mul 256 x 256 overflows", OP::kMul, 0x01000000, 0x01000000, kMax32, kFixOverflow},
        {"mul overflow saturates negative", OP::kMul, -0x01000000, 0x01000000, kMin32, kFixOverflow},
        {"mul exactly -32768.0", OP::kMul, kMin32, 0x10000, kMin32, kFixOk},
        {"mul +32768.0 overflows", OP::kMul, kMin32, -0x10000, kMax32, kFixOverflow},
        {"mul half rounds away from zero", OP::kMul, 1, 0x8000, 1, kFixOk},
        {"mul negative half rounds away from zero", OP::kMul, -1, 0x8000, -1, kFixOk},
        {"mul below half is zero", OP::kMul, 1, 0x7FFF, 0, kFixOk},
        {"mulround negative half goes up", OP::kMulRound, -1, 0x8000, 0, kFixOk},
        {"mulround positive half goes up", OP::kMulRound, 1, 0x8000, 1, kFixOk},
        {"mulround overflow", OP::kMulRound, 0x01000000, 0x01000000, kMax32, kFixOverflow},
        {"mulround exactly -32768.0", OP::kMulRound, kMin32, 0x10000, kMin32, kFixOk},
        {"div by zero", OP::kDiv, 0x10000, 0, kMax32, kFixDivideByZero},
        {"div negative by zero", OP::kDiv, -0x10000, 0, kMin32, kFixDivideByZero},
        {"div 1 / 3", OP::kDiv, 0x10000, 0x30000, 0x5555, kFixOk},
        {"div 2 / 3 rounds up", OP::kDiv, 0x20000, 0x30000, 0xAAAB, kFixOk},
        {"div -2 / 3", OP::kDiv, -0x20000, 0x30000, -0xAAAB, kFixOk},
        {"div half rounds up on the magnitude", OP::kDiv, 1, 0x20000, 1, kFixOk},
        {"div negative half", OP::kDiv, -1, 0x20000, -1, kFixOk},
        {"div overflow", OP::kDiv, kMax32, 0x8000, kMax32, kFixOverflow},
        {"div -32768 / 1 fits", OP::kDiv, kMin32, 0x10000, kMin32, kFixOk},
        {"div -32768 / -1 overflows", OP::kDiv, kMin32, -0x10000, kMax32, kFixOverflow},
        {"mulint zero fixed", OP::kMulInt, 0, 5, 0, kFixOk},
        {"mulint zero integer", OP::kMulInt, 0x12345, 0, 0, kFixOk},
        {"mulint 1.5 x 3", OP::kMulInt, 0x18000, 3, 0x48000, kFixOk},
        {"mulint largest", OP::kMulInt, 0x10000, 0x7FFF, 0x7FFF0000, kFixOk},
        {"mulint overflow", OP::kMulInt, 0x40000000, 2, kMax32, kFixOverflow},
        {"mulint -32768.0 has integer part 0x8000", OP::kMulInt, 0x10000, -0x8000, kMin32, kFixOverflow},
        {"divint by zero", OP::kDivInt, 0x10000, 0, kMax32, kFixDivideByZero},
        {"divint negative by zero", OP::kDivInt, -5, 0, kMin32, kFixDivideByZero},
        {"divint half up", OP::kDivInt, 0x10001, 2, 0x8001, kFixOk},
        {"divint negative half up on the magnitude", OP::kDivInt, -0x10001, 2, -0x8001, kFixOk},
        {"divint -32768 / -1 overflows", OP::kDivInt, kMin32, -1, kMax32, kFixOverflow},
        {"toshort 1.5", OP::kToShort, 0x18000, 0, 2, kFixOk},
        {"toshort -1.5", OP::kToShort, -0x18000, 0, -1, kFixOk},
        {"toshort just below half", OP::kToShort, 0x17FFF, 0, 1, kFixOk},
        {"toshort 32767.5", OP::kToShort, 0x7FFF8000, 0, 0x7FFF, kFixOverflow},
        {"toshort 32767.0 is above the limit", OP::kToShort, 0x7FFF0000, 0, 0x7FFF, kFixOverflow},
        {"toshort at the limit", OP::kToShort, 0x7FFEFFFF, 0, 0x7FFF, kFixOk},
        {"toshort -32768", OP::kToShort, kMin32, 0, -32768, kFixOk},
        {"widemul largest", OP::kWideMul, kMin32, kMin32, W(0x40000000, 0), kFixOk},
        {"widemul mixed signs", OP::kWideMul, -3, 0x7FFFFFFF, -3 * int64_t{0x7FFFFFFF}, kFixOk},
        {"mulwide 1.5 x -2 in 32.32", OP::kMulWide, 0x18000, -0x20000, W(-3, 0), kFixOk},
        {"widetofixed half", OP::kWideToFixed, W(0, 0x8000), 0, 1, kFixOk},
        {"widetofixed carries into the high half", OP::kWideToFixed, W(0, 0xFFFF8000), 0, 0x10000, kFixOk},
        {"widetofixed largest", OP::kWideToFixed, W(0x7FFF, 0xFFFF7FFF), 0, kMax32, kFixOk},
        {"widetofixed rounds past the largest", OP::kWideToFixed, W(0x7FFF, 0xFFFF8000), 0, kMax32, kFixOverflow},
        {"widetofixed rounds up to -32768", OP::kWideToFixed, W(-0x8001, 0xFFFF8000), 0, kMin32, kFixOk},
        {"widetofixed below -32768", OP::kWideToFixed, W(-0x8001, 0xFFFF7FFF), 0, kMin32, kFixOverflow},
        {"widetofixed largest wide", OP::kWideToFixed, INT64_MAX, 0, kMax32, kFixOverflow},
        {"widesub borrows", OP::kWideSub, W(1, 0), W(0, 1), W(0, 0xFFFFFFFF), kFixOk},
        {"widesub to minus one", OP::kWideSub, 0, 1, -1, kFixOk},
        {"widecompare low halves unsigned", OP::kWideCompare, W(0, 0x80000000), W(0, 1), 1, 0},
        {"widecompare high halves signed", OP::kWideCompare, W(-1, 0), W(0, 0), -1, 0},
        {"widecompare equal", OP::kWideCompare, W(-1, 5), W(-1, 5), 0, 0},
        {"widediv by zero", OP::kWideDiv, W(1, 0), 0, INT64_MAX, kFixDivideByZero},
        {"widediv negative by zero", OP::kWideDiv, -1, 0, INT64_MIN, kFixDivideByZero},
        {"widediv one half", OP::kWideDiv, 1, 2, W(0, 0x80000000), kFixOk},
        {"widediv one third", OP::kWideDiv, 1, 3, W(0, 0x55555555), kFixOk},
        {"widediv two thirds rounds up", OP::kWideDiv, 2, 3, W(0, 0xAAAAAAAB), kFixOk},
        {"widediv half of the last bit rounds up", OP::kWideDiv, 1, W(2, 0), 1, kFixOk},
        {"widediv negative half on the magnitude", OP::kWideDiv, -1, W(2, 0), -1, kFixOk},
        {"widediv integer part 2^32 from a small divisor", OP::kWideDiv, W(1, 0), 1, INT64_MAX, kFixOverflow},
        {"widediv positive 0x80000000:0 saturates", OP::kWideDiv, W(0, 0x80000000), 1, INT64_MAX, kFixOverflow},
        {"widediv negative 0x80000000:0 fits", OP::kWideDiv, W(-1, 0x80000000), 1, INT64_MIN, kFixOk},
        {"widediv large equal operands", OP::kWideDiv, W(0x12345678, 0x9ABCDEF0), W(0x12345678, 0x9ABCDEF0), W(1, 0), kFixOk},
        {"widediv large negative divisor", OP::kWideDiv, W(0x40000000, 0), W(-0x20000000, 0), W(-2, 0), kFixOk},
        {"widedivfixed by 2.0", OP::kWideDivFixed, W(0, 0x10000), 0x20000, W(0, 0x8000), kFixOk},
        {"widedivfixed by zero", OP::kWideDivFixed, W(3, 0), 0, INT64_MAX, kFixDivideByZero},
        {"leading zeros of 0", OP::kLz16, 0, 0, 16, 0},
        {"leading zeros of 1", OP::kLz16, 1, 0, 15, 0},
        {"leading zeros of 0x00FF", OP::kLz16, 0xFF, 0, 8, 0},
        {"leading zeros of 0x8000", OP::kLz16, 0x8000, 0, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const RESULT expected{r.value, r.code};
        EXPECT_EQ(Call(r.op, r.x, r.y), expected);
        // Checking the reference against the same hand-written result guards the random test,
        // which has nothing but Ref to compare with.
        EXPECT_EQ(Ref(r.op, r.x, r.y), expected) << "the reference disagrees with the case";
    }
}

// Operands of every magnitude: a random value shifted right by a random amount, random sign,
// and now and then an extreme.
class OPERANDS {
public:
    int64_t Next32()
    {
        switch (m_rng() % 16) {
        case 0: return kMin32;
        case 1: return kMax32;
        case 2: return 0;
        default: break;
        }
        // One draw fills all 32 bits, so negative values are as likely as positive ones.
        const auto v = static_cast<int32_t>(m_rng());
        // The shift keeps the sign and spreads the magnitudes: by 0 the value stays whole, by 31
        // only 0 or -1 is left. Without it, small operands would hardly occur.
        return v >> (m_rng() % 32);
    }
    int64_t Next64()
    {
        switch (m_rng() % 16) {
        case 0: return INT64_MIN;
        case 1: return INT64_MAX;
        case 2: return 0;
        default: break;
        }
        // Two 32-bit draws make one 64-bit value, and the first is widened before the shift so
        // that its bits are not lost.
        const auto v = static_cast<int64_t>((static_cast<uint64_t>(m_rng()) << 32) | m_rng());
        return v >> (m_rng() % 64);
    }
private:
    // The fixed seed makes a failing case come back when the same build is run again.
    std::mt19937 m_rng{20261214};
};

TEST(FixedPoint, RandomOperandsAgreeWithTheReference)
{
    // One generator serves both loops, so adding or moving an operation changes the operands drawn
    // for those after it.
    OPERANDS gen;
    const OP ops32[] = {OP::kMul, OP::kMulRound, OP::kDiv, OP::kMulInt, OP::kDivInt, OP::kToShort,
                        OP::kWideMul, OP::kMulWide};
    for (OP op : ops32) {
        int nFailures = 0;
        // Stops after five failures per operation, so a broken routine does not flood the output
        // and the remaining operations still run.
        for (int i = 0; i < 20000 && nFailures < 5; ++i) {
            const int64_t x = gen.Next32();
            const int64_t y = gen.Next32();
            if (Call(op, x, y) != Ref(op, x, y)) {
                ++nFailures;
                ADD_FAILURE() << "op " << static_cast<int>(op) << " x 0x" << std::hex << x << " y 0x" << y
                              << ": " << Call(op, x, y) << " reference " << Ref(op, x, y);
            }
        }
    }
    const OP ops64[] = {OP::kWideDiv, OP::kWideToFixed, OP::kWideSub, OP::kWideCompare, OP::kWideDivFixed};
    for (OP op : ops64) {
        int nFailures = 0;
        for (int i = 0; i < 50000 && nFailures < 5; ++i) {
            const int64_t x = gen.Next64();
            // The divisor of kWideDivFixed is 32 bits wide, so it is drawn at that width to get
            // the 32-bit extremes and a full spread of magnitudes.
            const int64_t y = op == OP::kWideDivFixed ? gen.Next32() : gen.Next64();
            if (Call(op, x, y) != Ref(op, x, y)) {
                ++nFailures;
                ADD_FAILURE() << "op " << static_cast<int>(op) << " x 0x" << std::hex << x << " y 0x" << y
                              << ": " << Call(op, x, y) << " reference " << Ref(op, x, y);
            }
        }
    }
}

TEST(FixedPoint, LongDivideRefusesOperandsItCannotDivide)
{
    // Digits are 16 bits with the lowest first, so this is 0x700056781234, the value n is given
    // below.
    const WORD num[3] = {0x1234, 0x5678, 0x7000};
    // The top digit has its high bit set, as the accepted call needs; notNormal has 0x4000 there
    // and is refused.
    const WORD normal[2] = {0x0001, 0x8000};
    const WORD notNormal[2] = {0x0001, 0x4000};
    const WORD small[2] = {0x0001, 0x7000};
    // The fill patterns show whether a refused call has touched its outputs.
    WORD quot[2] = {0xAAAA, 0xAAAA};
    WORD rem[2] = {0xBBBB, 0xBBBB};
    EXPECT_EQ(SysLongDivide(num, 3, notNormal, 2, quot, rem), kFixBadOperands);
    EXPECT_EQ(SysLongDivide(num, 3, small, 2, quot, rem), kFixBadOperands) << "top digit not below the divisor's";
    EXPECT_EQ(quot[0], 0xAAAA) << "nothing written";
    EXPECT_EQ(rem[0], 0xBBBB);
    ASSERT_EQ(SysLongDivide(num, 3, normal, 2, quot, rem), kFixOk);
    const uint64_t n = 0x700056781234ull, d = 0x80000001ull;
    // Long division worked by hand gives 0xE000 with remainder 0x56773234, so the quotient fits
    // one digit.
    EXPECT_EQ(quot[0], static_cast<WORD>(n / d));
    EXPECT_EQ(rem[0] | (rem[1] << 16), static_cast<uint32_t>(n % d));
}

}  // namespace
