// shellseams.h: stand-in for the frame windows' part that requests from outside the program
// reach (the link window): command prompts.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers from; tests set it.
struct FRMSHELLSEAMS {
    const char* pszPrompt;                       // the prompt text of every command, or null: none
};
extern FRMSHELLSEAMS g_frmShellSeams;

// Writes the prompt text of command uId into pszBuffer (at most cchMax characters and a
// terminator); answers its length, 0 when the command has none.
int FrmGetPromptText(UINT uId, char* pszBuffer, int cchMax);
