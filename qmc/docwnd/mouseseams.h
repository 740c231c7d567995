// mouseseams.h: the document window's later pieces that the mouse code calls, until their work
// lands: the drop menu's choice and the drag's start state. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;
class CQMToken;

// What the stand-ins answer; tests set them.
struct VWMOUSESEAMS {
    int nDropMenuChoice;       // the right-button drop menu's choice, -1 when it did not run
    WORD wDragStartSubdoc;     // the sub-document state at the drag's start
    BOOL fMirroredLayout;      // the page layout mirrors odd and even pages
};
extern VWMOUSESEAMS g_vwMouseSeams;

