// pairwalk.cpp: walking out of a paired region, and the display's after-edit hook.
#include "display/pairwalk.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "format/codestep.h"

int EngWalkOutOfPair(int iFlag)
{
    bool bBack = false;
    int nAnswer = 0;
    // Every step moves over one code of the text, so the walk ends at the latest at its end or
    // top; the depth can only fall to 0 on the way.
    while (g_eng.wPairDepth > 0) {
        bBack = (g_eng.bPairFlags & kEngPairBack) != 0;
        const WORD wCode = bBack ? FmtCodeRetreat() : FmtCodeAdvance();
        if (wCode == 0 && g_eng.bAtEnd != 0) {
            nAnswer = 1;
            break;
        }
    }
    // A backward walk, also one that met the top, leaves the line to be re-established.
    if (iFlag == 0 && bBack && (g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    return nAnswer;
}

void DspAfterEditHook()
{
    EngSeamRecord("DspAfterEditHook");
}
