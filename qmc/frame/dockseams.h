// dockseams.h: the frame's focus service for document windows, until the frame work lands.
#pragma once

// SEAM: gives the focus back to the pane of the current document window that had it last; the
// frame work will keep that pane in the window's focus record. Records its call.
void FrmRestoreDocFocus();
