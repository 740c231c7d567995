// hold.h: hold counters: a record of nine counted classes and a mask of the bits that are held,
// raised and lowered in pairs around operations that must not be disturbed while they run.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kEngHoldClasses = 9;
// The argument that names class 8, and the mask bit it holds.
inline constexpr UINT kEngHoldArgAll = 255;
inline constexpr WORD kEngHoldMaskAll = 0x100;

// A hold record. Class c (0 to 7) holds mask bit 1 << c; class 8 holds 0x100. The second set
// (EngNestPushB/EngNestPopB) counts the same classes apart from the mask, under an in-use word.
struct ENGHOLD {
    WORD wInUse;                       // 1 while a second-set class is counted
    WORD acHeldB[kEngHoldClasses];     // second set: per class, pushes not yet popped
    WORD wMask;                        // the bits held
    WORD acHeld[kEngHoldClasses];      // per class: pushes not yet popped
    WORD wClearedByPushB;              // the insertion flags: cleared by every second-set push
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
// Clears the word that a second-set push clears, sets the in-use word to 1 and raises the
// second-set count of the argument's class. Nothing for an argument of 0 or above 255.
void EngNestPushB(ENGHOLD* pHold, UINT uArg);
// With the in-use word 0 nothing. Otherwise lowers the second-set count of the argument's class;
// a count already at 0 stays 0 rather than wrapping. The in-use word is cleared only when every
// second-set count is 0, so a class still counted keeps the record in use.
void EngNestPopB(ENGHOLD* pHold, UINT uArg);

// The insertion flag word of the record (wClearedByPushB): bit 0x0001 is held while a pasted
// object's file is inserted; the document loader then keeps the loaded document's proofing
// state. Set ORs the mask in; Clear takes the mask's bits out and answers the inverted mask.
inline constexpr WORD kEngNestObjectFile = 0x0001;
void EngNestFlagsSet(ENGHOLD* pHold, WORD wMask);
WORD EngNestFlagsClear(ENGHOLD* pHold, WORD wMask);
