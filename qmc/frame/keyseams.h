// keyseams.h: what the document window's keyboard asks of the ruler, the live-preview drag and
// the review and feature bars.
#pragma once

#include "platform/win/wintypes.h"

struct EDTUNDOSTEP;

// What the stand-ins answer; tests set them.
struct FRMKEYSEAMS {
    UINT uReviewTakes;             // the mnemonic the review bar takes, 0 none
};
extern FRMKEYSEAMS g_frmKeySeams;

// Ends a running ruler drag of either kind (the margin scale's or a tab bar's): focus back to the
// document window, capture released, its timer killed; FALSE when none runs. Defined with the
// ruler's mouse (frame/ruler/rulermouse.cpp).
BOOL FrmEndRulerDrag();
// Cancels the live preview of a resting drag: the readout ends, the drag's guide lines come off
// (a guideline drag of the document window keeps its records for the release) and the preview
// step's undo mark is answered and forgotten, null when no step was opened. Defined with the
// ruler's mouse (frame/ruler/rulermouse.cpp).
EDTUNDOSTEP* FrmCancelPreviewDrag();
// SEAM: the document review bar presses the control of the mnemonic; FALSE when none has it.
BOOL FrmReviewBarMnemonic(UINT uChar);
