// nameseams.h: the file-name packet of type 24, until the file layer's name packets land.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct PFXAREA;

// The packet type that holds a file name.
inline constexpr BYTE kFilNamePacketType = 24;

// SEAM: stores the file name pwzName in a new packet of type 24 of pArea: the stand-in writes its
// 16-bit characters and terminator, low byte first. Answers the id; 0 when the packet cannot be
// made or the name is null. Records the call with the answer.
[[nodiscard]] WORD FilNamePacketCreate(PFXAREA* pArea, LPCWSTR16 pwzName);
