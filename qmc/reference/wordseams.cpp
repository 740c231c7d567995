// wordseams.cpp: selecting the word at the cursor for a command.
// SEAM: the reference tools find the word's ends through the word-break tables and select it;
// the stand-in records the call and answers g_fRefSeamWordSelectable.
#include "reference/wordseams.h"

#include "engine/seamlog.h"

BOOL g_fRefSeamWordSelectable = TRUE;

BOOL EdtSelectWordForCommand(int nFlags)
{
    EngSeamRecord("EdtSelectWordForCommand", nFlags);
    return g_fRefSeamWordSelectable;
}

// SEAM: the notes work opens the note's text for editing; the stand-in records the code word.
void FnoteEnterNote(WORD wCode)
{
    EngSeamRecord("FnoteEnterNote", wCode);
}
