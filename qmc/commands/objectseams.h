// objectseams.h: the editing layer's step that the object commands of the page display take to
// move to a code of a kind, until the editing commands land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct EDTOBJSEAMS {
    int nGotoAnswer;             // EdtGotoCodeOfKind: 0 the code stands at the position
};
extern EDTOBJSEAMS g_edtObjSeams;

// SEAM: moves the insertion point forwards or backwards until a code of the kind (8 headers,
// footers and watermarks, 9 and 10 the two kinds of notes) stands at the position; 0 when it
// does, nonzero when it is not there. Records the position, then the kind; answers nGotoAnswer.
[[nodiscard]] int EdtGotoCodeOfKind(DWORD dwPosition, int iKind);
