// errstack.h: the engine's pending-error stack: errors that engine routines push while they run
// and the error report pops, newest first, once the command is over.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// One entry of the stack (DSPSTATE::errorList): the error code and the bytes of its engine text,
// without terminator, in a block of the engine heap (null when it has none).
struct DSPERRENTRY {
    WORD wCode;
    WORD cbArg;
    void* pArg;
};

// The number of entries on the stack (DSPSTATE::cErrors).
[[nodiscard]] WORD DspErrorCount();
// Pushes an error with an optional engine text (null or empty: none). A text longer than a
// 16-bit byte count allows is cut there; one whose bytes cannot be stored is pushed without it;
// when memory refuses the entry itself nothing is pushed.
void DspPushError(WORD wCode, LPCWSTR16 pwzText);
// Pops the newest entry: answers its code and copies as many whole characters of its text as fit
// in cbText bytes with a 16-bit zero after them into pwzText (the zero is written whenever there
// is room for it, also when the stack is empty). 0, with nothing popped, on an empty stack.
// pwzText may be null (cbText 0): only the code is answered. The entry's text is freed.
WORD DspPopError(LPWSTR16 pwzText, size_t cbText);
