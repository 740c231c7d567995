// keyseams.h: what the document window's keyboard asks of the ruler, the feature preview and
// the review and feature bars, until the frame work builds them.
#pragma once

#include "platform/win/wintypes.h"

struct EDTUNDOSTEP;

// What the stand-ins answer; tests set them.
struct FRMKEYSEAMS {
    BOOL fRulerDrag;               // a ruler drag (of either kind) runs
    EDTUNDOSTEP* pPreviewMark;     // the live preview's undo mark
    UINT uReviewTakes;             // the mnemonic the review bar takes, 0 none
    UINT uFeatureTakes;            // the mnemonic the feature bar takes, 0 none
};
extern FRMKEYSEAMS g_frmKeySeams;

// SEAM: ends a running ruler drag (focus back, capture released, its timer killed); FALSE when
// none ran. Records the call when it ends one.
BOOL FrmEndRulerDrag();
// SEAM: marks the live-preview drag cancelled, hides its readout and erases its guide lines;
// answers the preview's undo mark. Records the call.
EDTUNDOSTEP* FrmCancelPreviewDrag();
// SEAM: the document review bar presses the control of the mnemonic; FALSE when none has it.
BOOL FrmReviewBarMnemonic(UINT uChar);
// SEAM: the feature bar's mnemonic search; FALSE when none has it.
BOOL FrmFeatureBarMnemonic(UINT uChar);
