// seams_c68.h: the editing layer's refresh hold pair, which click and type and QuickFormat hold
// around their runs of edits, until the editing layer's own lands.
#pragma once

// SEAM: raises the refresh hold; the editing layer will count it.
void EdtRefreshHold();
// SEAM: lowers the refresh hold; the editing layer will refresh at the cursor when it reaches 0
// and nRefresh asks for it. Records nRefresh.
void EdtRefreshRelease(int nRefresh);
