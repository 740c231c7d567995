// objseams.h: editing-layer routines that line editing and object clicks call, until the
// editing work lands: the opening of a note for editing.
#pragma once

#include "platform/win/wintypes.h"

// Opens the editing of the note just entered.
void CmdOpenNoteEditing();
