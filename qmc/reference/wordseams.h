// wordseams.h: a stand-in for selecting the word at the cursor for a command, until the
// reference tools' word routines are built.
#pragma once

#include "platform/win/wintypes.h"

// Selects the word at the cursor for a command (nFlags 1: the command changes it); FALSE when
// there is no word there.
BOOL EdtSelectWordForCommand(int nFlags);
// What the stand-in answers; tests set it.
extern BOOL g_fRefSeamWordSelectable;

// Enters the text of the note under the cursor; wCode is the note's code word (group in the
// low byte, sub-group in the high byte).
void FnoteEnterNote(WORD wCode);
