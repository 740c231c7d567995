// codestep.cpp: the backward byte guarantee and the reset of the running measures at the top of
// the document (the steps themselves are format/state/step.cpp).
#include "format/codestep.h"

#include "display/lines/dsplists.h"
#include "engine/codeover.h"
#include "engine/internal.h"
#include "format/breaks/linestart.h"
#include "format/breaks/pagetrans.h"
#include "format/fmtstate.h"
#include "engine/fmtgroupstate.h"

#include <cstring>

void FmtResetTopState()
{
    FMTSTATE& f = g_fmt;
    // The line and page lists start again at their first records, as a walk back to the top
    // leaves them: the cursor jumped there without formatting, and the line, page and vertical
    // position it left would otherwise stay the running state (a move to the top scrolled to
    // the line the cursor came from). The line record in hand goes back into its place first.
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->pCurrent != nullptr && pLines->cbRecord >= sizeof(DSPLINE))
        std::memcpy(pLines->pCurrent, &f.lineRec, sizeof(DSPLINE));
    if (pLines->cPerBlock != 0) {
        f.bLineState = BYTE((f.bLineState | kFmtLinePageStart) & ~kFmtLineSoftStart);
        FmtResetPageList();
        (void)FmtMakeLineCurrent(0);
    }
    // The running widths are positions on the page: the top line starts at its line start.
    f.lineWidth = f.lineStartX;
    f.lineWidth2 = f.lineStartX2;
    // No code stands before the top, so no alignment is in force there: one left open by the
    // text formatted last (another document's, or this one's before an edit took its code out)
    // would gather the top line's text and write its targets into whatever now lies at its
    // record's offset.
    f.alignState = 0;
    f.grp.align = FMTALIGNRUN{};
    f.grp.align.awStart[kAlignWidth2] = f.lineWidth2;
    f.grp.align.awStart[kAlignWidth] = f.lineWidth;
    f.lineChars = f.lineTextChars = f.lineCodeChars = 0;
    f.lineSpaces = f.lineSpaceWidth = 0;
    f.lineBreakPoints = f.fmtChangeCount = 0;
    f.fWrapPending = 0;
    f.lastCharWide = 0;
    f.docCharCount = 0;
    // No justification code has been read at the top: the text starts left-aligned, not in the
    // kind the text laid out before (another document's) ended with.
    f.justifyKind = 0;
    f.segmentTotal = 0;
    EngKeptDepthReset();
    // At the top no revision mark is open and no serial has been met.
    FMTGROUPSTATE& g = f.grp;
    g.wRevisionSerial = 0;
    g.bRevOpen1 = g.bRevOpen2 = g.bRevLine = 0;
}
