// units.cpp: document-unit conversions of fixed-point measures.
#include "commands/units.h"

#include <cstdint>

LONG CmdFixedToQMUnits(LONG lFixed)
{
    // The product needs 43 bits; C++ integer division truncates toward zero for either sign,
    // and |result| <= 2^31 * 1200 / 2^16 < 2^26 fits back into 32 bits.
    const int64_t llProduct = static_cast<int64_t>(lFixed) * 1200;
    return static_cast<LONG>(llProduct / 65536);
}
