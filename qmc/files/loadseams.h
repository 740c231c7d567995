// loadseams.h: the stand-in for the watched files' data reload, until the template stores read
// it; and the one comparison of two file names.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;
struct CHARMAP;

// SEAM: re-reads the data of both watched files and rebuilds what depends on them (mode as the
// caller gives it), then closes both files. Records its call with the mode.
void FilReloadWatchedData(int nMode);

struct QMFNAME;
// The one comparison of two file names: TRUE when both are given, both complete to full paths
// (against the current folder, "." and ".." worked out) and those are the same text exactly, as
// this file system tells files apart; FALSE for a name without a path.
[[nodiscard]] BOOL FilSameFileName(const QMFNAME* pA, const QMFNAME* pB);
