// groupseams.cpp: stand-ins for the engine's code handlers and packet services that the
// formatter's group-code rows call (see groupseams.h), and the line's re-measure.
#include "engine/groupseams.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"

int EngApplyNoteCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("EngApplyNoteCode");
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

void EngRemeasureLine()
{
    // The line is stale from its start: the re-establishment goes back to the line start and
    // formats forward to the cursor again.
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    EngReformatLine();
}
