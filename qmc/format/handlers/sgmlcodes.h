// sgmlcodes.h: SGML element codes (group 0xE1) in a document without an SGML model: element
// begins and ends shown as marks measured as text, and the step back over them.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kFmtSgmlGroup = 0xE1;

// 0xE1/0x20: the data is the element name (16-bit characters, 0-terminated) and a flags byte;
// with flags bit 0x01 the element shows as a mark measured like a space and the shown-code depth
// rises. A code whose data ends with the name has no mark.
int FmtSgmlElementCode(int replay, BYTE* pFlags, BYTE* pData);
// 0xE1/0x22: inside the reformat range the code gets its 25-byte saved area (2 when it cannot);
// with the display bit (bit 0x01 of saved byte 14) the mark '#' is measured and the shown-code
// depth goes down; inside the range the closing copies after it follow the codes recorded after
// the open element begin (FmtSyncRunFromRecord, SGML syncing); the element closes (SGML state bit 0x02, the element count).
int FmtSgmlElementEndCode(int replay, BYTE* pFlags, BYTE* pData);
// The text offset of the open element begin (0xE1/0x20 on the open-code stack); false when no
// element is open.
[[nodiscard]] bool FmtSgmlFindOpenElement(DWORD* pdwOffset);
// The step back over an element code of a document without an SGML model, by subgroup.
void FmtSgmlBack();
