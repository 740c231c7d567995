// promptseams.cpp: stand-in for the commands' final prompt step.
#include "commands/promptseams.h"

// SEAM: the commands will word their state-dependent prompts here; the text stays as it is.
void CmdFinishPromptText(UINT /*uId*/, char* /*pszText*/, int /*cchText*/) {}
