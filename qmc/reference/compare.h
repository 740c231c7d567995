// compare.h: starting a document compare from a text: the command line's "Cpr" switch and the
// compare that a handed-over line asks for.
#pragma once

#include "platform/win/wintypes.h"

// Sends DocumentCompare with the file named by pszText (a name record of kind 0 on the text)
// and the integer 1. Answers the token's result.
int CmpStartCompare(LPCSTR pszText);
