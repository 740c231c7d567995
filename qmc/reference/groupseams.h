// groupseams.h: the generation layer's part in the formatter's group-code rows: the target of a
// cross-reference recorded while generation runs.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: records the cross-reference target code 0xD4/0x08 met while generating inside a note of
// kind 14; records its call.
void GenRecordTarget(BYTE* pFlags, BYTE* pData);
