// rebuildview.h: product command 250, sent after every change of printer: the current document's
// print view bound again to the current printer and the document formatted against it.
#pragma once

class CQMToken;

// Marks the current document for reformatting from the top, binds its print view again to the
// current printer (FntRebindPrintView), formats the document to its end against it and returns
// to where the cursor was; when parameter 1 is set and not 0 and the document is not blank, the
// whole display is redrawn. 0; -96 when the print view could not be bound (the fatal error or
// message is already set by the set-up). Without a current document or print view, 0.
int PrnRebuildPrintView(CQMToken* pToken);
