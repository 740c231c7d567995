// promptseams.h: the editing commands' last step in completing a command's prompt text, until
// the commands that word their prompts are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the final step of a command prompt (pszText, cchText bytes) for command uId; the full
// step will word the prompt of the commands whose text depends on the document's state. Leaves
// the text as it is.
void CmdFinishPromptText(UINT uId, char* pszText, int cchText);
