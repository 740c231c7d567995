// watchseams.h: the style layer's part in refreshing watched packets, until the styles work lands.
#pragma once

#include "platform/win/wintypes.h"

#include <map>

// What the stand-ins answer from; tests set it.
struct STYWATCHSEAMS {
    std::map<DWORD, int> namedValues;   // StyNamedPacketValues by packet id (absent: 1)
};
extern STYWATCHSEAMS g_styWatchSeams;

// Derives a font packet ("0", "1") again from its file.
void StyRefreshFontPacket(DWORD dwId);
// The number of named values the packet has.
int StyNamedPacketValues(DWORD dwId);
