// doctablestate.h: the decoded table at a document's insertion point, kept with the document
// while another one is current.
#pragma once

struct DOCSTATE;

// The engine's document swap (pfnDocumentTableState, engine/docselect.h): kEngTableStateKeep
// keeps the formatter's table state (the current cell, the table's size and position, its
// column records and id slots, FMTTABLESTATE) and the table's layout record (TBLLAYOUT) for hDoc
// as it stops being current; kEngTableStateTake puts them back as it is current again, so that
// the cell the insertion point stands in is the one it stood in (nothing when nothing was kept);
// kEngTableStateForget drops what was kept for a document being released.
void TblDocumentTableState(const DOCSTATE* hDoc, int nHow);
