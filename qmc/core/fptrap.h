// fptrap.h: the floating-point trap that an evaluation runs inside, so that a floating-point
// fault ends it as an ordinary engine error, and the release of the engine's private heap.
//
// Floating-point faults do not interrupt the program here, and an exception may not leave a
// signal handler: the trap clears the exception flags when it is installed, and the evaluation
// asks AppCheckFpTrap afterwards, which turns a raised flag into the handler's exception from
// ordinary code.
#pragma once

#include "platform/win/wintypes.h"

// Subcodes of a floating-point fault, and the engine errors they become.
enum : int {
    kAppFpeInvalid = 0x81,
    kAppFpeZeroDivide = 0x83,
    kAppFpeOverflow = 0x84,
    kAppFpeUnderflow = 0x85,
};
enum : int {
    kAppErrFpOther = 29,
    kAppErrFpInvalid = 30,
    kAppErrFpOverflow = 31,
    kAppErrFpUnderflow = 32,
    kAppErrFpZeroDivide = 33,
};

// Installs the trap: the floating-point exception flags are cleared and AppCheckFpTrap watches
// them. 1 when that failed, else 0.
[[nodiscard]] int AppInstallFpTrap();
// Puts the default floating-point environment back (rounding, masks, flags).
void AppResetFpu();
// Stops the checks.
void AppRemoveFpTrap();
// Whether the trap is installed.
[[nodiscard]] bool AppFpTrapInstalled();
// Does not return: throws CQuillmarkException with the error of the subcode (invalid 30, zero
// divide 33, overflow 31, underflow 32, any other 29).
[[noreturn]] void AppFpSignalHandler(int nSignal, int nSubcode);
// With the trap installed, a raised invalid, zero-divide, overflow or underflow flag (in that
// order) is cleared and handed to AppFpSignalHandler. Nothing otherwise.
void AppCheckFpTrap();

// Destroys the engine's private heap (EngHeap) when it exists and forgets its handle, so that a
// second call does nothing. Always 1.
int AppReleasePrivateHeap();
