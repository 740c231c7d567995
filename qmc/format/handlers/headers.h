// headers.h: the codes of headers, footers and watermarks (group 0xD6, subgroups 0 to 6): the
// slot of each kind, the page flags they set and the packets they register.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kFmtHeaderGroup = 0xD6;
inline constexpr BYTE kFmtHeaderPageBits = 0x03;   // code flags: which pages the header is on

// Forward handler (the kind is the code's subgroup): a kind above 6 has no effect (ActIgnore).
// Inside the reformat range the code gets its 7-byte saved area holding the slot as it was; a
// code with page bits must name its packet, a second packet is released unless the style tree
// keeps it; a code without page bits that changes nothing is deleted unless redundant codes are
// kept. Then the slot takes the code's values, the packet is registered at the code, the page
// settings are told and the page flag of the kind is set (kinds 4 to 6 also count a watermark).
int FmtHeaderCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: the slot from the saved area, the watermark count, the packet registered again.
void FmtHeaderBack();
