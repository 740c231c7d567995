// previewstep.cpp: opening a feature preview on the preview object.
#include "bars/featprev/previewstep.h"

#include "bars/featprev/featprev.h"
#include "commands/undo.h"
#include "core/senders.h"
#include "docwnd/screen.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/statetest.h"
#include "format/interp/services.h"
#include "graphics/gfxseams.h"
#include "display/dspstate.h"

namespace {
// The mark answered while tests have taken the preview object away: never shown, so nothing
// is ever undone through it.
EDTUNDOSTEP s_noPreview{};
}  // namespace

EDTUNDOSTEP* EngUndoBegin(HWND hOwner, DWORD dwOptions)
{
    CFeaturePreview* p = g_pFeaturePreview;
    if (p == nullptr || g_eng.pDocCur == nullptr || !EngStateTest(nullptr, CFeaturePreview::kFlagSettingProbe))
        return nullptr;
    // Characters typed ahead go into the text first: taken after the mark, ending the preview
    // would take them back with it.
    (void)VwFlushTypedChars();
    (void)EngStatusNotifyA(1);
    // Only one preview at a time: whatever the last one left is forgotten.
    p->ForgetOpeningCursor();
    p->m_dwState = 0;
    p->m_mark = EDTUNDOSTEP{};
    p->m_mark.wState = kEdtUndoStepSpent;
    (void)VwHideCaret(g_dsp.pView);
    (void)p->SetFlag(dwOptions | CFeaturePreview::kStateShowing);
    p->m_wSelSnapshot = static_cast<WORD>(g_eng.doc.wSelection & 0xFFF);
    p->m_hOwner = hOwner;
    p->m_mark.wStep = static_cast<WORD>(EdtUndoTopStepNumber());
    // The revert's Undo leaves the insertion point where the previewed change was (a paragraph's
    // codes: the paragraph's start); it goes back to where it stood as the preview opened.
    p->m_hCursor = EngMarkSave();
    p->m_pCursorDoc = g_eng.pDocCur;
    // A box being edited keeps its own change: the preview opened there takes nothing back.
    if (g_eng.pEditedBox != nullptr || g_eng.bBoxSelection != 0)
        (void)p->SetFlag(CFeaturePreview::kStateBoxContext);
    else
        g_eng.fDocChanged = 1;
    p->RestartTimer();
    GfxHideSelectionHandles();
    return &p->m_mark;
}

EDTUNDOSTEP* EngPreviewUndoMark()
{
    return g_pFeaturePreview != nullptr ? &g_pFeaturePreview->m_mark : &s_noPreview;
}
