// units.cpp: document-unit conversions of fixed-point measures.
#include "commands/units.h"

#include <cstdint>
#include <limits>

LONG CmdFixedToQMUnits(LONG lFixed)
{
    // The product needs 43 bits; C++ integer division truncates toward zero for either sign,
    // and |result| <= 2^31 * 1200 / 2^16 < 2^26 fits back into 32 bits.
    const int64_t llProduct = static_cast<int64_t>(lFixed) * 1200;
    return static_cast<LONG>(llProduct / 65536);
}

LONG CmdQMUnitsToFixed(LONG lUnits)
{
    // Rounded on the magnitude, so a half goes away from zero for either sign: (|u| * 65536 +
    // 600) / 1200, the sign put back. The magnitude of a 32-bit input fits in 64 bits easily.
    const int64_t llMagnitude = lUnits < 0 ? -static_cast<int64_t>(lUnits) : static_cast<int64_t>(lUnits);
    const int64_t llFixed = (llMagnitude * 65536 + 600) / 1200;
    const int64_t llSigned = lUnits < 0 ? -llFixed : llFixed;
    constexpr int64_t llMax = std::numeric_limits<LONG>::max();
    constexpr int64_t llMin = std::numeric_limits<LONG>::min();
    return static_cast<LONG>(llSigned > llMax ? llMax : (llSigned < llMin ? llMin : llSigned));
}
