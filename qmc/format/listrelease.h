// listrelease.h: what the formatter gives back from the records of a document's lists before
// the lists themselves are reset.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

struct DSPBORDERREF;
struct DSPTABLE;

// Releases what the records of list iList (one of 5, 7, 16, 17 and 21 of a document's 27 lists)
// own, leaving the records themselves to the list's reset.
void FmtReleaseListRecords(DAMLIST* pList, UINT iList);
// Frees a border reference record's style and fill and nulls both. The record is packed and
// may stand at any address in its list's block, so its pointers are read and written through
// the record, never through their own addresses, which need not be aligned.
void FmtBorderRefFree(DSPBORDERREF* pRef);
// Frees the line style and the border settings a table record owns (its default line,
// DSPTABLE::defaultStyle, and its outer border, DSPTABLE::borders, loaded as the table's first row
// opened) and nulls them. A packed record: read and written through it.
void FmtReleaseTableLines(DSPTABLE* pTable);
// Releases what one record of list iList owns, when a list is cut back (EngTrimListEntries).
void FmtReleaseListRecord(UINT iList, void* pRecord);
// The positions of the 27 lists at the start of page record iPage (the page list, list 1), into
// adwPositions. FALSE when the page list holds no such record.
[[nodiscard]] BOOL FmtListPositionsAtPage(DWORD iPage, DWORD adwPositions[27]);
