// qmfcompare.h: whether two file names name the same file.
#pragma once

#include "platform/maker/wio/wio.h"

// 0 when the two names name one file: the same path, or two paths that lead to the same file
// (links, "." and ".." parts); 1 otherwise, also when either has no path (a null record, a form
// without a path, a text that does not convert).
[[nodiscard]] int QMFileCompare(const QMFNAME* pA, const QMFNAME* pB);
