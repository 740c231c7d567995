// alignseams.cpp: stand-ins for the formatter's services of the alignment codes' layout step
// (see alignseams.h).
#include "format/alignseams.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"


// Static storage starts zeroed, so until something sets it the answers are the column's left
// limit, angle 0 and no wrap record.
FMTALIGNSEAMS g_fmtAlignSeams;

WORD FmtLeftmostTabPosition()
{
    EngSeamRecord("FmtLeftmostTabPosition");
    return g_fmtAlignSeams.wLeftmostTab != 0 ? g_fmtAlignSeams.wLeftmostTab : g_fmt.wColLeft;
}

SHORT FmtFormatRecordAngle2()
{
    EngSeamRecord("FmtFormatRecordAngle2");
    return g_fmtAlignSeams.sAngle2;
}

BOOL FmtWrapRecordKept()
{
    EngSeamRecord("FmtWrapRecordKept");
    return g_fmtAlignSeams.fWrapRecord != 0 ? TRUE : FALSE;
}

void FmtWrapRecordSet(WORD wStart, WORD wEnd)
{
    EngSeamRecord("FmtWrapRecordSet", wStart);
    // Leaves fWrapRecord as it was: storing a range does not make FmtWrapRecordKept answer TRUE.
    g_fmtAlignSeams.wWrapStart = wStart;
    g_fmtAlignSeams.wWrapEnd = wEnd;
}

void FmtOverlapQueue(const FMTALIGNOVERLAP* pFill, WORD wTarget)
{
    // pFill only picks the logged name; its fields are not read.
    EngSeamRecord(pFill != nullptr ? "FmtOverlapQueue(fill)" : "FmtOverlapQueue", wTarget);
}
