// objseams.cpp: stand-ins of the editing routines that line editing and object clicks call.
// Each records its call in the seam log.
#include "commands/objseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the editing layer will open the note's editing window.
void CmdOpenNoteEditing()
{
    EngSeamRecord("CmdOpenNoteEditing");
}
