// delseams.h: what the publishing layer hears of deleted codes, until it is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: forgets the file created while publishing whose record is the packet wId (a deleted
// 0x5ED4 code of kind 13 names it). The stand-in records the id.
void FilForgetCreatedFile(WORD wId);
