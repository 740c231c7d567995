// clipseams.h: the table clip routines the clipboard commands call for table-cell selections
// and clips, until the table clip work lands. Each records its call in the seam log.
#pragma once

struct WFILE;
struct QMFNAME;

// SEAM: pastes a table-cell clip at the insertion point; answers 0. Records the call.
int TblClipPaste(WFILE* pFile);
// SEAM: saves the table-cell selection as a document file of that name; answers 0. Records the
// call.
int TblClipSaveSelection(const QMFNAME* pName);
