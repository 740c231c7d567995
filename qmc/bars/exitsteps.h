// exitsteps.h: the bars' part of the main window's teardown: the changed template stores written
// back, store 0 closed, the private-heap record list and the toolbars let go.
#pragma once

#include "platform/win/wintypes.h"

// Writes store iStore (0 to 16) back when it has a file, a data store, state bit 0x02 (opened for
// writing) and either its changed flag or a modified data store: FilFlushTemplateStore(iStore,
// TRUE), which also closes it. Any other store is left as it is. Records its call with the index.
void BarSaveTemplateSlot(int iStore);
// Closes document slot iStore: for a slot other than 0 the toolbars of its template first
// (BarCloseTemplateBars), then its data store, its prefix area and its file, the three fields
// cleared. A slot without a file is left alone. Records its call with the index.
void BarCloseDocumentSlot(int iStore);
// SEAM: frees the application's list of private-heap records and forgets it; the bars' issue
// keeps the list. Records its call.
void BarFreeHeapRecordList();
// Closes (BarDetachToolbar) every one of the 13 bar records that holds a window.
void BarDetachAllToolbars();
