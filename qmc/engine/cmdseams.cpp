// cmdseams.cpp: stand-ins of engine routines that the command frame calls, until the engine
// work that owns them lands. Each records its call in the seam log.
#include "engine/cmdseams.h"

#include "engine/seamlog.h"
#include "core/token.h"
#include "engine/engstate.h"

// SEAM: records the number; the reveal-codes pane will note the command.
void EngNoteCommandForCodes(WORD wNumber)
{
    EngSeamRecord("EngNoteCommandForCodes", wNumber);
}
