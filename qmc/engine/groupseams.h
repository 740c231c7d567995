// groupseams.h: the engine's code handlers and packet services that the formatter's group-code
// rows call: the note and style codes and packets taken in use.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the note code 0xD7/0x00 and the style code 0xDD/0x06: each records its call and answers
// 0; the full handlers apply the note and apply the style.
int EngApplyNoteCode(int replay, BYTE* pFlags, BYTE* pData);
int EngApplyStyleCode(int replay, BYTE* pFlags, BYTE* pData);
// SEAM: takes packet wId in use for the formatting pass; records the id.
void EngTakePacketInUse(WORD wId);
