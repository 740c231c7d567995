// charmoveseams.cpp: stand-in for the editing layer's move by characters.
#include "commands/charmoveseams.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"

// SEAM: see charmoveseams.h.
void EdtMoveByChars(LONG n)
{
    EngSeamRecord("EdtMoveByChars", n);
    g_fmt.docCharCount = DWORD(LONG(g_fmt.docCharCount) + n);
}
