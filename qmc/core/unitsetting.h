// unitsetting.h: the user's unit of measure for values shown and handed to macros.
#pragma once

// The unit setting: 0 or 1 inches, 2 centimetres, 3 millimetres, 4 points, 5 none, 6 an
// unknown unit letter in the registry.
enum : int {
    kAppUnitInches = 1,
    kAppUnitCentimetres = 2,
    kAppUnitMillimetres = 3,
    kAppUnitPoints = 4,
    kAppUnitNone = 5,
    kAppUnitUnknown = 6,
};

// The Display reader sets it from "Units of Measure" at start-up (2 for a metric language
// when the value is missing, else 0).
extern int g_nAppUnitOfMeasure;
