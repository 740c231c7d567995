// styleonoff.h: switching a style on or off at the cursor: its code and the codes it brings.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

inline constexpr BYTE kEngStyleOn = 0;
inline constexpr BYTE kEngStyleOff = 1;
inline constexpr BYTE kEngStyleNoLevel = 0xFF;
// The codes of a style switched on and off.
inline constexpr WORD kEngStyleOnCode = 0x04DD;
inline constexpr WORD kEngStyleOffCode = 0x05DD;
// The code areas of a style's text (0-based): the formatting codes, further on codes (a bullet,
// counter codes), the off codes; the fourth is not set by the style commands. The on code brings
// the first two, the off code the third.
inline constexpr UINT kEngStyleAreaFormat = 0;
inline constexpr UINT kEngStyleAreaMoreOn = 1;
inline constexpr UINT kEngStyleAreaOff = 2;
// The bit of g_eng.bCurOutlineFlags of an outline that numbers paragraphs without level styles.
inline constexpr BYTE kEngOutlineNumbersOnly = 0x04;

// Switches style wId on (bOff kEngStyleOn) or off (kEngStyleOff) at the cursor, which ends after
// what was inserted.
// On: the on code {0xDD, 0x04, the id listed, data 0 0 bLevel} (bLevel 0xFF: no level), then the
// style's on codes (EngStyleOnCodes), copied from its packet; off: its off codes
// (EngStyleOffCodes), then the off code {0xDD, 0x05, the id listed, data 0 0 bLevel}. Each packet the copied
// codes list gains a use; a paragraph number among them gets its number from the current outline
// (EngRebuildParagraphNumber). Codes of the packet are taken whole and in order: a section whose
// stated size runs past the packet brings nothing, and a damaged code ends the copy there.
// With nFlag 0, switching on while the current outline numbers paragraphs without level styles
// inserts a paragraph number (level bLevel, 0 for none) in place of the style.
// 0; 1 when no code could be written (nothing inserted).
int EngStyleOnOff(WORD wId, BYTE bOff, BYTE bLevel, int nFlag);

// The whole codes of area iArea (kEngStyleArea...) of style wId's text, read from its packet;
// empty when the style has none or its header cannot be trusted (sizes past the packet). A
// damaged code ends the run: what follows it is left out.
std::vector<BYTE> EngStyleSectionCodes(WORD wId, UINT iArea);
// The codes style wId's on code brings: its first area, then its second.
std::vector<BYTE> EngStyleOnCodes(WORD wId);
// The codes style wId's off code ends: its third area.
std::vector<BYTE> EngStyleOffCodes(WORD wId);
// Inserts the whole codes of codes at the cursor as a style's codes go in: each packet they list
// gains a use and each paragraph number among them gets its number from the current outline; the
// cursor ends after them.
void EngInsertStyleCodes(const std::vector<BYTE>& codes);
