// rvcseams.h: the reveal-codes description of a code, until the styles' code texts are built.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// SEAM: the reveal-codes description of code wCode (its name as the reveal-codes pane shows
// it). The stand-in answers "[" + the code word in hex + "]" and records the call.
std::string RvcFormatCodeText(WORD wCode);
