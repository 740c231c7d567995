// pairs.h: keeping the closing copy of a paired code in step with its opening copy.
#pragma once

#include "platform/win/wintypes.h"

// Gives a code the packet id wId in its second data word (cbData bytes at pData): when it held
// another id, the old packet is deleted, the new one's use count raised, and the answer is 1;
// with the same id, or data too short to hold the word, 0.
int FmtSwapCodePacket(WORD wId, BYTE* pData, UINT cbData);

// Brings the closing copy of a paired code after the cursor (its flags and data pointers) in
// step with its opening copy (the opening code's cbOpen bytes at pOpen), by the code word:
// headers and footers (group 0xD6), number sets (0xD8), numbering methods (0xD9), prefixed,
// border and outline codes go to their copies; 0xD1/0x11 takes the 82-byte page definition and,
// from an opening code of at least 245 bytes, the 81-byte form description at code offset 163 (a
// shorter opening code marks the closing data's first byte 0xFF); 0xD1/0x12 takes 100 data
// bytes, 0xD1/0x14 two; 0xD1/0x18 and 0xD3/0x10 the packet id; 0xD4/0x1A and 0x4E the font
// packet, 0xD4/0x1B and 0x4F the size word (data offset 4), each clearing the first data byte;
// every other code the generic data copy. Never reads or writes past either code. 1 when a
// packet id changed, else 0 (also when the closing code is not the code after the cursor or the
// opening code does not parse).
int FmtSyncPairedCode(WORD wCode, const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
