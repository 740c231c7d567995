// dropcapcode.cpp: the DropCap code and the markers around a drop cap's characters.
#include "format/handlers/dropcapcode.h"

#include "display/lines/dsplists.h"
#include "engine/codeover.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/dropcaprec.h"
#include "format/fmtstate.h"
#include "format/handlers/dropcap.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"

#include <algorithm>

namespace {

constexpr BYTE kCellNoDropCap = 0x20;

// The drop cap a marker names by its data: the index of its record.
void MarkerIndex(const BYTE* pData)
{
    if (pData == nullptr)
        return;
    const DWORD i = DWORD(pData[0]) | DWORD(pData[1]) << 8 | DWORD(pData[2]) << 16 | DWORD(pData[3]) << 24;
    if (i < g_fmt.dropCaps.size())
        g_fmt.dropCapIndex = i;
}

void CapLine(const FMTDROPCAPREC& rec)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->pCurrent != nullptr || pLines->cRecords != 0)
        EngListSeek(pLines, rec.startLine + rec.lineOffset);
}

} // namespace

bool FmtDropCapMarkerStray()
{
    const FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeDropCap) == 0)
        return true;
    // The cap under way must be the one a DropCap code began on this line, before the marker: a
    // state left from a walk back over the markers of a code that is gone does not count.
    return f.dropCapCodeLine != g_eng.doc.aLists[kDspListLines].iCurrent + 1 || EngTextCursorOffset() < f.dropCapCodeEnd;
}

int FmtDropCapStrayMarker()
{
    FMTSTATE& f = g_fmt;
    // Inside deleted text kept for undo the marker stays as it is: undo gives it back with its
    // cap.
    if (EngKeptDepth() != 0)
        return ActMove;
    // The DropCap code the marker belonged to is gone (an undo took it, or its paragraph was
    // cut): the marker goes, no cap is under way, and the text from here is laid out anew.
    f.fmtMode &= WORD(~(kFmtModeDropCap | kFmtModeDropCapEnd));
    f.bDropCapState &= BYTE(~kFmtDropCapCollecting);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    // A walk back over the cap's markers took its font: the line is as tall as its text.
    FmtDropCapTextExtremes();
    return ActDelete;
}

FMTDROPCAPREC& FmtDropCapRecord()
{
    FMTSTATE& f = g_fmt;
    if (f.dropCaps.size() <= f.dropCapIndex)
        f.dropCaps.resize(size_t(f.dropCapIndex) + 1);
    return f.dropCaps[f.dropCapIndex];
}

int FmtDropCapCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    // A DropCap code in deleted text kept for undo (an undo took it away) begins no cap.
    if (EngKeptDepth() != 0)
        return ActMove;
    if (f.lineCodeChars != 0 || (f.fmtMode & kFmtModeDropCap) != 0 || (f.bDropCapState & kFmtDropCapOnLine) != 0)
        return ActIgnore;
    if ((g_eng.doc.bTableState & kEngTableIn) != 0 && (f.bContextFlags & kCellNoDropCap) != 0)
        return ActIgnore;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActIgnore;
    if (replay == 0) {
        // A cap laid out anew takes a record of its own: the markers of the caps outside the
        // range name theirs, which stay as they are.
        f.dropCapIndex = DWORD(std::max<size_t>(f.dropCaps.size(), g_eng.doc.aLists[kDspListTextStates].cRecords));
        FMTDROPCAPREC& rec = FmtDropCapRecord();
        rec = FMTDROPCAPREC{};
        if (EngCallHook(g_engHooks.pfnDropCapDefRead, FALSE, c.pIds, c.nIds, c.pData, c.cbData, &rec) == FALSE)
            return ActIgnore;
    }
    f.fmtMode |= kFmtModeDropCap;
    f.bDropCapState |= kFmtDropCapCollecting;
    f.dropCapCodeEnd = EngTextCursorOffset() + c.cbTotal;
    f.dropCapCodeLine = g_eng.doc.aLists[kDspListLines].iCurrent + 1;
    return ActMove;
}

int FmtDropCapBack()
{
    FMTSTATE& f = g_fmt;
    f.fmtMode &= WORD(~kFmtModeDropCap);
    f.bDropCapState &= BYTE(~kFmtDropCapCollecting);
    return 0;
}

int FmtDropCapStartMarker(int replay, BYTE* /*pFlags*/, BYTE* pData)
{
    FMTSTATE& f = g_fmt;

    if (FmtDropCapMarkerStray())
        return FmtDropCapStrayMarker();
    if (replay == 0)
        return ActDelete;
    MarkerIndex(pData);
    FMTDROPCAPREC& rec = FmtDropCapRecord();
    rec.startTextChars = f.lineTextChars;
    rec.startOffset = EngTextCursorOffset();
    rec.startLine = g_eng.doc.aLists[kDspListLines].iCurrent;
    (void)FmtDropCapApplySnapshot(rec, kFmtDropCapCapState);
    const LONG lStart = LONG(f.lineWidth2) - rec.awWidthAdjust[0] - rec.awWidthAdjust[1];
    if (lStart < LONG(f.lowWidthMark))
        f.lowWidthMark = WORD(std::max<LONG>(lStart, 0));
    f.bDropCapState &= BYTE(~kFmtDropCapCollecting);
    return ActMove;
}

int FmtDropCapStartBack()
{
    FMTSTATE& f = g_fmt;
    (void)FmtDropCapApplySnapshot(FmtDropCapRecord(), kFmtDropCapTextState);
    f.bDropCapState |= kFmtDropCapCollecting;
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    return 0;
}

int FmtDropCapEndMarkerCode(int replay, BYTE* /*pFlags*/, BYTE* pData)
{
    FMTSTATE& f = g_fmt;
    if (replay == 0)
        return ActDelete;
    MarkerIndex(pData);
    const FMTDROPCAPREC& rec = FmtDropCapRecord();
    (void)FmtDropCapApplySnapshot(rec, kFmtDropCapTextState);
    FmtDropCapTextBeside(rec);
    CapLine(rec);
    f.bDropCapState |= kFmtDropCapOnLine;
    f.fmtMode = WORD((f.fmtMode & ~kFmtModeDropCap) | kFmtModeDropCapEnd);
    if (rec.charCount == 0 || f.lineTextChars == 0)
        f.bDropCapState |= kFmtDropCapPlaced | kFmtDropCapOnLine;
    ++f.dropCapIndex;
    return ActMove;
}

int FmtDropCapEndBack()
{
    FMTSTATE& f = g_fmt;
    if (f.dropCapIndex != 0)
        --f.dropCapIndex;
    const FMTDROPCAPREC& rec = FmtDropCapRecord();
    (void)FmtDropCapApplySnapshot(rec, kFmtDropCapCapState);
    CapLine(rec);
    f.bDropCapState &= BYTE(~(kFmtDropCapPlaced | kFmtDropCapOnLine));
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    f.fmtMode = WORD((f.fmtMode & ~kFmtModeDropCapEnd) | kFmtModeDropCap);
    return 0;
}
