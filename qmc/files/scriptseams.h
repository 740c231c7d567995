// scriptseams.h: the template's macro triggers that the open checks for a window, until the
// template commands land.
#pragma once

#include "platform/win/wintypes.h"

// Checks the macro triggers of the template record iTemplate for the window hFrame (a template
// whose macros run when a document based on it opens).
void FilCheckScriptTemplate(HWND hFrame, int iTemplate);
