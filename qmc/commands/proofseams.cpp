// proofseams.cpp: stand-ins of the editing layer's part in the writing tools.
#include "commands/proofseams.h"

#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/codestep.h"

EDTPROOFSEAMS g_edtProofSeams{};

// SEAM: see proofseams.h.
void EdtCaseStep(BOOL fForward)
{
    EngSeamRecord("EdtCaseStep", fForward);
    (void)(fForward != FALSE ? FmtCodeAdvance() : FmtCodeRetreat());
}

// SEAM: see proofseams.h.
BOOL EdtCopyStopsAt(WORD wCode)
{
    return g_edtProofSeams.wCopyStop != 0 && wCode == g_edtProofSeams.wCopyStop;
}

// SEAM: see proofseams.h.
BOOL EdtAutoCorrectOn()
{
    return g_edtProofSeams.fAutoCorrect;
}

// SEAM: see proofseams.h.
void EdtAutoCorrect(const WCHAR16 ach[4])
{
    EngSeamRecord("EdtAutoCorrect", ach[3]);
    for (int i = 0; i < 4; ++i)
        g_edtProofSeams.achCorrected[i] = ach[i];
}

// SEAM: see proofseams.h.
int EdtProofRunStart(WORD wRequest)
{
    EngSeamRecord("EdtProofRunStart", wRequest);
    return g_edtProofSeams.iRunStart;
}

// SEAM: see proofseams.h.
void EdtProofWordStep()
{
    EngSeamRecord("EdtProofWordStep", g_edtProofSeams.lWordStep);
    for (LONG n = g_edtProofSeams.lWordStep; n > 0; --n)
        (void)FmtCodeAdvance();
    for (LONG n = g_edtProofSeams.lWordStep; n < 0; ++n)
        (void)FmtCodeRetreat();
}

