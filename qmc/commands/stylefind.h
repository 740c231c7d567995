// stylefind.h: the editing layer's look back from the cursor for the style code in effect.
#pragma once

#include "platform/win/wintypes.h"

// Looks back from the cursor for a style code: skip codes and 0x21E1 are passed; the top of the
// text ends the search with 0; a code that may not be passed here (EngCodeAllowedHere) ends it
// with 0; a 0xDD code ends it with 1 after the cursor steps back over it (0x03DD and 0x09DD mark
// the line changed for reformatting); a hard break (a change of line) ends it with 0; any other
// code is stepped back over. With 1, *pwStyle is PfxStyleInEffect(nMode); with 0 it is 0.
int EdtFindStyleCodeBackward(WORD* pwStyle, int nMode);
