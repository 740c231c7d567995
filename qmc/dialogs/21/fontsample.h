// fontsample.h: the sample record of the font dialog, which the dialog shows and the formatter's
// font metrics fill.
#pragma once

#include "platform/win/wintypes.h"

// The sample record of the font dialog (kind 6: a drop cap).
struct FONTSAMPLE {
    BYTE bKind;
    double dPointSize;
    BYTE bMode;
};
