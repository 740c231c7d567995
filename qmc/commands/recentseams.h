// recentseams.h: the program's recent-file list as the file layer adds to it, until the list is
// built.
#pragma once

#include "platform/maker/wio/wio.h"

// SEAM: adds the named file to the recent-file list when the recent-file setting is on; 1, or
// -96 when the list refuses it. The full routine puts the name at the head of the list kept in
// the registry and rebuilds the recent-work entries of the File menu; the stand-in records its
// call (1 with a name, 0 without) and answers 1.
int CmdAddRecentFile(const QMFNAME* pName);
