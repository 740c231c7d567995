// groupseams.h: the box engine's test of the web code 0xE1/0x00 that the formatter's group-code
// rows call.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the test of the byte after the web code's packet count: a nonzero answer is the code's
// continuation action. The stand-in records the byte and answers 0.
int BoxTextByteTest(BYTE b);
