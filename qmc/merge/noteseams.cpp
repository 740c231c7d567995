// noteseams.cpp: leaving a note's text.
// SEAM: the notes work closes the note's editing state and returns to the note's reference;
// the stand-in records the kind.
#include "merge/noteseams.h"

#include "engine/seamlog.h"

void FnoteLeaveNote(WORD wKind, int /*nFlags*/)
{
    EngSeamRecord("FnoteLeaveNote", wKind);
}
