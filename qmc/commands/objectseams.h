// objectseams.h: the editing layer's steps that the object commands of the page display take
// (moving to a code of a kind, opening a header, footer or watermark, the substructure state),
// until the editing commands land.
#pragma once

#include "platform/win/wintypes.h"

// The substructure editing states EdtSubstructureEditState answers.
enum : int {
    kEdtSubstructNone = 0,       // no substructure is being edited
    kEdtSubstructCurrent = 1,    // the one being edited is the current one
    kEdtSubstructOther = 2,      // another one is being edited
};

// What the stand-ins answer; tests set it.
struct EDTOBJSEAMS {
    int nGotoAnswer;             // EdtGotoCodeOfKind: 0 the code stands at the position
    int nOpenAnswer;             // EdtOpenSubdocAtCursor
    int nSubstructState;         // EdtSubstructureEditState
    int nResumeAnswer;           // EdtResumeSubstructure
};
extern EDTOBJSEAMS g_edtObjSeams;

// SEAM: moves the insertion point forwards or backwards until a code of the kind (8 headers,
// footers and watermarks, 9 and 10 the two kinds of notes) stands at the position; 0 when it
// does, nonzero when it is not there. Records the position, then the kind; answers nGotoAnswer.
[[nodiscard]] int EdtGotoCodeOfKind(DWORD dwPosition, int iKind);
// SEAM: opens the header, footer or watermark whose code stands at the cursor for editing;
// records the call and answers nOpenAnswer (0 success).
[[nodiscard]] int EdtOpenSubdocAtCursor();
// SEAM: the substructure editing state (kEdtSubstruct*); answers nSubstructState.
[[nodiscard]] int EdtSubstructureEditState();
// SEAM: resumes the saved substructure; records the call and answers nResumeAnswer.
[[nodiscard]] int EdtResumeSubstructure();
