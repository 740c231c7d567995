// groupseams.cpp: stand-ins for the engine's code handlers and packet services that the
// formatter's group-code rows call (see groupseams.h).
#include "engine/groupseams.h"

#include "engine/seamlog.h"
#include "format/handlers/handlercode.h"
#include "format/pageareas.h"

int EngApplyNoteCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("EngApplyNoteCode");
    // The code after the cursor is the note code; its first packet holds the note's text.
    FMTHCODE c{};
    if (FmtHandlerCode(&c) && c.nIds >= 1 && c.pIds != nullptr)
        FmtPlaceFootnote(WORD(c.pIds[0] | (c.pIds[1] << 8)));
    return 0;
}

int EngApplyNumberDisplay(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("EngApplyNumberDisplay");
    return 0;
}

int EngApplyStyleCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("EngApplyStyleCode");
    return 0;
}

void EngTakePacketInUse(WORD wId)
{
    EngSeamRecord("EngTakePacketInUse", wId);
}
