// wmac.h: the maker's macro library as the program calls it: conversion of macro values
// between units of measure.
#pragma once

#include "platform/win/wintypes.h"

// Kinds of macro value that carry a measure.
enum : WORD {
    kWmacCentimetres = 130,
    kWmacInches = 132,
    kWmacMillimetres = 134,
    kWmacPoints = 136,
    kWmacUnits1200 = 140,   // an integer in 1/1200 inch; also the answer "not converted"
};

// A macro value: its kind, then an integer (kWmacUnits1200) or a floating measure.
struct WMACVALUE {
    WORD wKind;
    LONG lValue;    // kWmacUnits1200
    double dValue;  // kWmacCentimetres to kWmacPoints
};

// Converts a kWmacUnits1200 value in place to wTargetKind (wDefaultKind when wTargetKind is 0)
// and answers that kind; a measure (kWmacCentimetres to kWmacPoints) with the target
// kWmacUnits1200 becomes that integer, rounded to the nearest unit. Answers kWmacUnits1200 and
// leaves the value as it was for any other source or target kind.
WORD WmacValueConvert(WMACVALUE* pValue, WORD wTargetKind, WORD wDefaultKind);
