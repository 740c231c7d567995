// stylerecord.h: the style record that the style editors work on, whose header mirrors the first
// 184 bytes of a style packet (engine/pfxlayout.h).
#pragma once

#include "platform/win/wintypes.h"

inline constexpr size_t kStyRecordNameText = 152;   // name and text bytes held from offset 32
inline constexpr size_t kStyRecordSections = 4;

struct STYRECORD {
    WORD awLead[3];            // the packet's words at 0, 2 and 4
    DWORD cbName;              // the names' bytes: the packet's text offset less 32
    DWORD acbSection[kStyRecordSections];   // the sizes of the four text sections
    BYTE bKind;
    BYTE bFlags;
    WORD wChecksum;
    WORD wSecondName;          // the second name's offset less 32
    BYTE abNameText[kStyRecordNameText];   // names and the start of the text, from offset 32
};
