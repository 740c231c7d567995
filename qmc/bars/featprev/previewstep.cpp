// previewstep.cpp: opening a live-preview step.
#include "bars/featprev/previewstep.h"

#include "bars/featprev/featprev.h"
#include "commands/undo.h"
#include "core/undoback.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

namespace {
EDTUNDOSTEP s_previewMark{};
}  // namespace

// SEAM: the feature preview's opening will also hide the caret, snapshot the selection state,
// mark a box context (flag 0x80), hold the idle refresh and start the pause timer; the stand-in
// sets the showing state, makes the undo mark and records the call.
EDTUNDOSTEP* EngUndoBegin(HWND hOwner, DWORD dwOptions)
{
    if (g_eng.pDocCur == nullptr)
        return nullptr;
    if (g_pFeaturePreview != nullptr) {
        g_pFeaturePreview->m_dwState |= CFeaturePreview::kStateShowing;
        g_pFeaturePreview->m_hOwner = hOwner;
    }
    s_previewMark = EDTUNDOSTEP{kEdtUndoMarkShown, static_cast<WORD>(EdtUndoTopStepNumber()), 0};
    EngSeamRecord("EngUndoBegin", static_cast<LONG>(dwOptions));
    return &s_previewMark;
}

EDTUNDOSTEP* EngPreviewUndoMark() { return &s_previewMark; }
