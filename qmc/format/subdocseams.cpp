// subdocseams.cpp: stand-ins for the formatter's part in the texts of sub-documents.
#include "format/subdocseams.h"

#include "engine/engstate.h"

#include "display/lines/dsplists.h"
#include "engine/markers.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "engine/watchedfiles.h"
#include "format/fmtstate.h"
#include "format/interp/extremes.h"
#include "format/state/docend.h"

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
void FmtSetInitialFont(WORD wFontId, WORD /*wSizeWord*/)
{
    EngSeamRecord("FmtSetInitialFont", wFontId);
    // The text just opened has its line heights reset: its first line starts in the font in
    // force, whose ascent and descent raise the line's extremes as its selection would. Without
    // it the first line kept no height where no font was selected in it (a header's first line
    // one unit high).
    (void)FmtExtremesFromFont();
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
    // The loaded text is laid out from the top to its end before anything draws it: until then
    // the document's lists hold only its open first page, which the display takes for formatted
    // depth, so a text whose first byte is a character was never laid out. A load without
    // display, or a text without display lists, is left where it stands. The cursor comes back
    // to where the load left it, and the whole text stays marked for reformatting as the load
    // marked it, for whoever formats it next.
    DOCSTATE& d = g_eng.doc;
    if ((d.dwOpenFlags & kEngOpenNoDisplay) != 0 || d.aLists[kDspListLines].cPerBlock == 0 || EngTextLength() == 0)
        return;
    const BYTE hAt = EngMarkSave();
    if (hAt == kEngMarkNone)
        return;
    const DWORD dwDirtyStart = d.dwDirtyStart;
    const DWORD dwDirtyExtent = d.dwDirtyExtent;
    const BYTE bReformat = BYTE(d.bFmtFlags & kEngFmtReformat);
    (void)FmtFinishLoad(0);
    EngMarkReturn(hAt);
    d.dwDirtyStart = dwDirtyStart;
    d.dwDirtyExtent = dwDirtyExtent;
    d.bFmtFlags |= bReformat;
}

// SEAM: see subdocseams.h.
LONG FmtNoteLayoutFinish(LONG lStart)
{
    EngSeamRecord("FmtNoteLayoutFinish", lStart);
    return lStart;
}
