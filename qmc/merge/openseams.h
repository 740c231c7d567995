// openseams.h: what the open pipeline asks of the merge layer once a document is loaded (its
// data source and its merge role) and what a save asks once a merge window's path changed,
// until the merge work lands.
#pragma once

#include "platform/win/wintypes.h"

// Associates the current document with its merge data source (query 0x4114's kind, a flag).
void MrgAttachDataSource(BYTE bKind, BOOL fFlag);
// Marks the current window as a merge form file (kind 1).
void MrgSetFormRole();
// Marks the current window as a merge text data file (kind 2).
void MrgSetDataRole();
// Marks the current window as a merge table data file (kind 4).
void MrgSetTableDataRole();
// The current merge window's path changed (nMode 2: by a save): its form and data association
// follows the new path.
void MrgUpdateDocumentLinks(int nMode);
