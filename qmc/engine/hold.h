// hold.h: hold counters: a record of nine counted classes and a mask of the bits that are held,
// raised and lowered in pairs around operations that must not be disturbed while they run.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kEngHoldClasses = 9;
// The argument that names class 8, and the mask bit it holds.
inline constexpr UINT kEngHoldArgAll = 255;
inline constexpr WORD kEngHoldMaskAll = 0x100;

// A hold record. Class c (0 to 7) holds mask bit 1 << c; class 8 holds 0x100.
struct ENGHOLD {
    WORD wMask;                        // the bits held
    WORD acHeld[kEngHoldClasses];      // per class: pushes not yet popped
};

// The class an argument counts under: 8 for 255, else the number of its highest set bit. An
// argument of 0 names no class (kEngHoldClasses).
[[nodiscard]] UINT EngHoldClass(UINT uArg);

// Sets the argument's mask bits (0x100 for 255, else the argument itself) and raises the count
// of its class. Nothing for an argument of 0 or above 255.
void EngNestPush(ENGHOLD* pHold, UINT uArg);
// With an empty mask nothing. Otherwise lowers the count of the argument's class (never below
// 0); when that count is 0 afterwards, clears those of the argument's mask bits whose own class
// has no count left, so that a push with several bits never clears another class's hold.
void EngNestPop(ENGHOLD* pHold, UINT uArg);
