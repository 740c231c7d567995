// watchseams.cpp: stand-ins for the style layer's refresh of watched packets.
#include "codes/watchseams.h"

#include "engine/seamlog.h"

STYWATCHSEAMS g_styWatchSeams{};

// SEAM: the style layer reads the packet's style from its template file again; recorded until
// it lands.
void StyRefreshFontPacket(DWORD dwId)
{
    EngSeamRecord("StyRefreshFontPacket", LONG(dwId));
}

// SEAM: the style layer counts the packet's named values; the test's answer until it lands.
int StyNamedPacketValues(DWORD dwId)
{
    const auto it = g_styWatchSeams.namedValues.find(dwId);
    return it != g_styWatchSeams.namedValues.end() ? it->second : 1;
}
