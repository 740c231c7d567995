// builtinseams.h: the built-in table style, until the table engine lands.
#pragma once

#include "platform/win/wintypes.h"

// Writes the built-in table style ("i") into the packet again.
void TblMakeBuiltInStyle(DWORD dwId);
