// exitgdi.h: the display's cached drawing objects released at the main window's teardown.
#pragma once

// Deletes the screen context's cached objects (its clip regions and the paper brush, through
// DspScreenReset) and forgets the cached fill brush, which the display does not own. Records
// its call.
void DspFreeCachedGdiObjects();
