// objseams.h: editing-layer routines that line editing and object clicks call, until the
// editing work lands: the cursor history and the opening of a note for editing.
#pragma once

#include "platform/win/wintypes.h"

// Records the cursor's place in the history of kind nKind (255: before an object is opened).
void EdtRecordCursorHistory(int nKind);
// Opens the editing of the note just entered.
void CmdOpenNoteEditing();
