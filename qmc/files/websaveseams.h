// websaveseams.h: what the save pipeline asks of the publish log, until the log lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: appends the text to the open publish log and answers what the write answered, else 0.
// The stand-in records the text's length and answers 0: no log is open.
int WebLogWrite(LPCSTR pszText);
