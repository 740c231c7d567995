// printer.h: the current printer record, as far as documents read it: its resolution and its
// orientation.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the first fields of the current printer record; the print layer fills it from the
// selected printer.
struct PRNRECORD {
    LONG lResX;                // dots per inch across
    LONG lResY;                // dots per inch down
    BYTE bOrientation;         // 0 portrait, 1 landscape
};

// The current printer record; tests may change it.
[[nodiscard]] PRNRECORD* PrnCurrentRecord();
