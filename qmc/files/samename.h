// samename.h: the one comparison of two file names.
#pragma once

#include "platform/win/wintypes.h"

struct QMFNAME;
// The one comparison of two file names: TRUE when both are given, both complete to full paths
// (against the current folder, "." and ".." worked out) and those are the same text exactly, as
// this file system tells files apart; FALSE for a name without a path.
[[nodiscard]] BOOL FilSameFileName(const QMFNAME* pA, const QMFNAME* pB);
