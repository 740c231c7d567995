// hold.cpp: the hold counters.
#include "engine/hold.h"

#include <bit>

namespace {

WORD MaskOf(UINT uArg)
{
    return uArg == kEngHoldArgAll ? kEngHoldMaskAll : WORD(uArg);
}

}  // namespace

UINT EngHoldClass(UINT uArg)
{
    // Tested first, because the bit count below would put 255 in class 7.
    if (uArg == kEngHoldArgAll)
        return kEngHoldClasses - 1;
    if (uArg == 0 || uArg > kEngHoldArgAll)
        return kEngHoldClasses;
    // For 0x06 the bit width is 3, so the class is 2. An argument of 0 would wrap here, hence the
    // check above.
    return UINT(std::bit_width(uArg)) - 1;
}

void EngNestPush(ENGHOLD* pHold, UINT uArg)
{
    const UINT iClass = EngHoldClass(uArg);
    if (iClass >= kEngHoldClasses)
        return;
    // All the argument's bits are set, but only its highest class is counted: 0x06 sets bits 1 and
    // 2 and raises class 2 alone.
    pHold->wMask |= MaskOf(uArg);
    ++pHold->acHeld[iClass];
}

void EngNestPop(ENGHOLD* pHold, UINT uArg)
{
    if (pHold->wMask == 0)
        return;
    const UINT iClass = EngHoldClass(uArg);
    if (iClass >= kEngHoldClasses)
        return;
    if (pHold->acHeld[iClass] > 0)
        --pHold->acHeld[iClass];
    if (pHold->acHeld[iClass] != 0)
        return;
    // Each bit of the argument belongs to the class of its own position; only bits whose class
    // is no longer counted are released.
    const WORD wMask = MaskOf(uArg);
    // After pushes of 0x06 and 0x02, popping 0x06 clears bit 2 but leaves bit 1, since class 1
    // still counts one.
    for (UINT iBit = 0; iBit < kEngHoldClasses; ++iBit) {
        const WORD wBit = WORD(1u << iBit);
        if ((wMask & wBit) != 0 && pHold->acHeld[iBit] == 0)
            pHold->wMask &= WORD(~wBit);
    }
}

void EngNestPushB(ENGHOLD* pHold, UINT uArg)
{
    const UINT iClass = EngHoldClass(uArg);
    if (iClass >= kEngHoldClasses)
        return;
    // This wipes the insertion flags, so a flag meant to last through the hold must be set after
    // the push.
    pHold->wClearedByPushB = 0;
    pHold->wInUse = 1;
    ++pHold->acHeldB[iClass];
}

void EngNestPopB(ENGHOLD* pHold, UINT uArg)
{
    if (pHold->wInUse == 0)
        return;
    const UINT iClass = EngHoldClass(uArg);
    if (iClass >= kEngHoldClasses)
        return;
    if (pHold->acHeldB[iClass] > 0)
        --pHold->acHeldB[iClass];
    for (WORD c : pHold->acHeldB) {
        if (c != 0)
            return;
    }
    pHold->wInUse = 0;
}

void EngNestFlagsSet(ENGHOLD* pHold, WORD wMask)
{
    pHold->wClearedByPushB |= wMask;
}

WORD EngNestFlagsClear(ENGHOLD* pHold, WORD wMask)
{
    const WORD wInverted = WORD(~wMask);
    pHold->wClearedByPushB &= wInverted;
    // The answer is the inverted mask, not the flags left: clearing 0x0001 answers 0xFFFE.
    return wInverted;
}
