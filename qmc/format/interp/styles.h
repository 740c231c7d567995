// styles.h: the style codes that open a style (0xDD/0x00, 0x04 and 0x0A): the style's outline
// level, its packet and the paragraph style left open.
#pragma once

#include "platform/win/wintypes.h"

// The kind letter of style packet wPacket, or 0xFF when it has none or it is not one of the
// named kinds (16 to 126, 236, 237).
[[nodiscard]] BYTE FmtStylePacketKind(WORD wPacket);
// Handlers of 0xDD/0x00 (FmtApplyStyleOn) and 0xDD/0x0A (FmtApplyStyleOnA): inside the reformat
// range the code is checked against its packet (2 ends the call; a failed repair gives
// ActInterpretNext); a style with an outline level below 16 gets an 18-byte saved area and
// advances the level; 0xDD/0x00 takes its packet in use for the paragraph; the style's kind is
// noted and the code is finished.
int FmtApplyStyleOn(int replay, BYTE* pFlags, BYTE* pData);
int FmtApplyStyleOnA(int replay, BYTE* pFlags, BYTE* pData);
// Handler of 0xDD/0x04, a paragraph style begin: while another paragraph style is open a hard
// return goes in front of it first (ActInterpretNext); otherwise as FmtApplyStyleOn, and the
// style becomes the open paragraph style.
int FmtApplyStyleBegin(int replay, BYTE* pFlags, BYTE* pData);
