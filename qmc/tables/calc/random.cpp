// random.cpp: pseudo-random numbers from the time of day.
#include "tables/calc/random.h"

#include "platform/win/clock.h"

#include <cmath>

// Keeps one 16-bit state, mixes the local time of day into it when the argument is not 0, and
// answers the state as a fraction.
WORD g_wCalcRandom = kCalcRandomSeed;

double CalcRandom(double dArg)
{
    if (dArg != 0) {
        // Only the low 16 bits count: -3.7 adds 65533, which takes 3 off the state.
        if (dArg < 0)
            g_wCalcRandom = WORD(g_wCalcRandom + WORD(long(std::fmax(std::trunc(dArg), -2147483648.0))));
        SYSTEMTIME st{};
        GetLocalTime(&st);
        // Hundredths of a second since midnight.
        const DWORD t = DWORD(st.wSecond) * 100 + DWORD(st.wMinute) * 6000 + DWORD(st.wHour) * 360000;
        const BYTE b0 = BYTE(t), b1 = BYTE(t >> 8), b2 = BYTE(t >> 16), b3 = BYTE(t >> 24);
        const BYTE bLow = BYTE(b0 ^ b2);
        const BYTE bHigh = BYTE(b1 ^ (b3 & 7) ^ bLow);
        const WORD w = WORD(bLow | (bHigh << 8));
        const WORD x = WORD(g_wCalcRandom ^ w);
        const WORD rot = WORD((x << 1) | (x >> 15));
        // From the seed at 00:00:01, w is 0x6464, x 0xD119 and rot 0xA233, so the state becomes
        // 0x0697.
        g_wCalcRandom = WORD(w + rot);
    }
    return g_wCalcRandom / 65536.0;
}
