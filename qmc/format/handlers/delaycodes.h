// delaycodes.h: the delayed codes: the delay code 0xD1/0x15 puts the codes of its packet off by
// a number of pages; its entries wait in a table sorted by due page until a page start inserts
// them between the markers 0xD1/0x16 and 0xD1/0x17.
#pragma once

#include "platform/win/wintypes.h"

// Adds an entry (key: the packet of the delayed codes, its state word, the due page): before
// the first entry with a lower due page, after those with the same. 1 when no room can be made
// (notice 1 queued; never more than kFmtDelayMaxEntries), else 0.
[[nodiscard]] int FmtDelayedCodeAdd(WORD wKey, WORD wState, WORD wDuePage);
// Takes the entry of the key out: 1 with its state in *pwState, 0 when the key is absent.
[[nodiscard]] int FmtDelayedCodeRemove(WORD wKey, WORD* pwState);
// Inverts the state word of the key's entry, or, when the key is not in the table and delay
// codes were met, the state word found in the text (a 0xD1/0x16 list backward, else a delay code
// forward); always asks for a full reformat (step flag 0x08).
void FmtDelayedCodeToggle(WORD wKey);
// 0xD1/0x15 forward: a code without its packet is deleted with its contents (ActDeleteNested);
// else its entry goes into the table (ActIgnore when no room can be made).
int FmtDelayCode(int replay, BYTE* pFlags, BYTE* pData);
// 0xD1/0x15 backward: the entry comes out again and its state goes back into the code.
int FmtDelayCodeBack(BYTE* pFlags, BYTE* pData);
// 0xD1/0x16 forward: the listed entries leave the table; the suppress-break bit 0x01 is set.
int FmtDelayCodeStep(int replay, BYTE* pFlags, BYTE* pData);
// 0xD1/0x16 backward: the listed entries return to the table; the suppress-break bit is cleared.
int FmtDueCodesBack(BYTE* pFlags, BYTE* pData);
