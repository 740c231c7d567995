// recordsort.h: sorting a file of equal-size records in place with a caller's comparison.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

// Compares two records: negative, zero or positive.
using REFRECORDCOMPARE = int (*)(const void* pA, const void* pB);

// Sorts the whole records of the open file (its size divided by cbRecord; a trailing part of a
// record stays where it is) by pfnCompare and writes them back from offset 0. Records that
// compare equal keep no defined order. 0 when sorted (an empty file at once), 1 when a seek,
// read, write or allocation fails, for a record size of 0 or a null file or comparison.
[[nodiscard]] int RefSortRecordFile(WFILE* pFile, WORD cbRecord, REFRECORDCOMPARE pfnCompare);
