// borderseams.cpp: the stand-in of the default border-style packet. It records its call.
#include "dialogs/22/borderseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

namespace {
// The packet type of a line or border style ("B").
constexpr BYTE kPacketTypeBorder = 66;
}

// SEAM: an empty packet of the border type; the box dialogs will fill it with the default
// border's sides, corners and fill.
WORD DlgNewDefaultBorderPacket()
{
    EngSeamRecord("DlgNewDefaultBorderPacket");
    if (g_eng.pfx.pArea == nullptr)
        return 0;
    return WORD(newPrefix(g_eng.pfx.pArea, kPacketTypeBorder, 0, 0));
}
