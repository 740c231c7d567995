// subdocseams.cpp: stand-ins for the formatter's part in the texts of sub-documents.
#include "format/subdocseams.h"

#include "engine/engstate.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"

// SEAM: see subdocseams.h.
int FmtLeaveToParentAnchor()
{
    EngSeamRecord("FmtLeaveToParentAnchor");
    g_eng.doc.wEditState = 0;
    return 1;
}

// SEAM: see subdocseams.h.
FMTPAGEDEF* FmtLockPageDefinition()
{
    return g_fmt.fHasPageDef ? &g_fmt.pageDef : nullptr;
}

// SEAM: see subdocseams.h.
LONG FmtTextHeightMeasure()
{
    return g_fmt.lTextHeightMeasure;
}

// SEAM: see subdocseams.h.
LONG FmtAdjustHeaderSpacing(LONG v)
{
    EngSeamRecord("FmtAdjustHeaderSpacing", v);
    return v;
}

// SEAM: see subdocseams.h.
void FmtLoadSubDocText(WORD wPacketId)
{
    EngSeamRecord("FmtLoadSubDocText", wPacketId);
}

// SEAM: see subdocseams.h.
const FMTHEADERREC* FmtLockHeaderRecord(WORD wIndex)
{
    if (wIndex == 0xFFFF || wIndex >= g_fmt.headers.size())
        return nullptr;
    return &g_fmt.headers[wIndex];
}

// SEAM: see subdocseams.h.
void FmtResetDocFormatting()
{
    EngSeamRecord("FmtResetDocFormatting");
}

// SEAM: see subdocseams.h.
void FmtSetInitialFont(WORD wFontId, WORD /*wSizeWord*/)
{
    EngSeamRecord("FmtSetInitialFont", wFontId);
}

// SEAM: see subdocseams.h.
void FmtEndPacketEdit()
{
    EngSeamRecord("FmtEndPacketEdit");
}

// SEAM: see subdocseams.h.
FMTHEADERREC* FmtCurrentHeaderRecord()
{
    if (g_fmt.iHeaderCurrent >= g_fmt.headers.size())
        return nullptr;
    return &g_fmt.headers[g_fmt.iHeaderCurrent];
}

// SEAM: see subdocseams.h.
void FmtDocumentLoaded()
{
    EngSeamRecord("FmtDocumentLoaded");
}

// SEAM: see subdocseams.h.
LONG FmtNoteLayoutFinish(LONG lStart)
{
    EngSeamRecord("FmtNoteLayoutFinish", lStart);
    return lStart;
}
