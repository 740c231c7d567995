// editseams.h: engine routines of later engine work as the application core calls them: the
// built-in line style, the removal of the writing tools'
// pending code pair, and the insert and delete of text at the cursor.
#pragma once

#include "engine/engstate.h"

// Writes the built-in line style ("B") into the packet again.
void EngLineStyleMakeBuiltIn(DWORD dwId);
// Deletes cChars characters after the cursor; 0, or the engine's error.
int EngDeleteChars(int cChars);
// Inserts a counted text (a 16-bit count, then that many bytes of characters) at the cursor; 0,
// or the engine's error.
int EngInsertCountedText(const BYTE* pCounted);

// What the stand-ins answer; tests set it.
struct ENGEDITSEAMS {
    int nDeleteError;
    int nInsertError;
};
extern ENGEDITSEAMS g_engEditSeams;
