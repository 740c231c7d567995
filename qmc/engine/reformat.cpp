// reformat.cpp: reformat and redisplay requests, the line re-establishment they lead to, undo
// batches, refresh holds, and the chain that ends every edit.
#include "engine/reformat.h"

#include "engine/fmtstaterec.h"
#include "engine/fontlists.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "display/lines/dsplists.h"
#include "engine/enghooks.h"
#include "engine/namedpackets.h"
#include "engine/stylepackets.h"
#include "engine/internal.h"
#include "engine/linestate.h"
#include "engine/liststep.h"
#include "engine/markers.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/undostep.h"
#include "engine/dirtycover.h"
#include "tools/proofhold.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr BYTE kRevealShown = 0x03;
constexpr BYTE kDisplayAfterTop = 0x01;
constexpr BYTE kCodeStopWalk = 0x8C;

DOCSTATE& Doc()
{
    return g_eng.doc;
}

// The refresh a hold kept back: at the saved insertion marker, with the refresh depth raised
// so that the caret is not placed meanwhile; the cursor comes back.
void RefreshAtSavedMark()
{
    const BYTE h = EngMarkSave();
    ++g_eng.cRefreshDepth;
    EngCallHook(g_engHooks.pfnGotoSavedMark);
    EngCallHook(g_engHooks.pfnRefreshAtCursor, 0, 0);
    EngMarkReturn(h);
    --g_eng.cRefreshDepth;
}

}  // namespace

// ---- The dirty range ------------------------------------------------------------------------------

DWORD EngMarkDirty(LONG n)
{
    DOCSTATE& d = Doc();
    const DWORD q = EngTextCursorDistance() - DWORD(n) + 1;
    const bool bReformat = (d.bFmtFlags & kEngFmtReformat) != 0;
    if (bReformat || q <= d.dwDirtyStart) {
        d.dwDirtyStart = q;
        d.dwDirtyExtent = 0;
    } else if (q > d.dwDirtyStart + d.dwDirtyExtent && d.dwDirtyExtent == 0) {
        d.dwDirtyStart = q;
    } else {
        d.dwDirtyExtent = q - d.dwDirtyStart;
    }
    if (!bReformat)
        return q;
    EngCallHook(g_engHooks.pfnRecordReformatStart);
    d.bFmtFlags &= BYTE(~kEngFmtReformat);
    if (g_fmt.bSuspended == 0)
        EngCallHook(g_engHooks.pfnStoreLineDiffs);
    return q;
}

DWORD EngMarkDirtyHere()
{
    Doc().bFmtFlags |= kEngFmtReformat;
    return EngMarkDirty(0);
}

DWORD EngClampDirtyRange()
{
    DOCSTATE& d = Doc();
    if ((d.bFmtFlags & kEngFmtReformat) != 0)
        return 0;
    const DWORD c = EngTextCursorDistance();
    if (c < d.dwDirtyStart + d.dwDirtyExtent)
        return d.dwDirtyStart;
    const bool bHeld = (g_eng.bEditOptions & kEngEditHoldMask) != 0;
    const bool bReached = g_fmt.reformat.iPage != kFmtNoPage && EngCallHook(g_engHooks.pfnPageIndex, 0) >= g_fmt.reformat.iPage;
    if (bHeld || bReached)
        d.bFmtFlags |= kEngFmtReformat;
    else if (d.dwDirtyStart < c + 1)
        d.dwDirtyExtent = c - d.dwDirtyStart + 1;
    return d.dwDirtyStart;
}

void EngMarkGotoReformat(BYTE h)
{
    Doc().bFmtFlags |= kEngFmtReformat;
    EngCallHook(g_engHooks.pfnMarkGoto, h);
}

// ---- Re-establishing the line ----------------------------------------------------------------------

void EngReformatLine()
{
    DOCSTATE& d = Doc();
    if ((d.bFmtFlags & kEngFmtMovedRaw) == 0)
        return;
    // A code met on the walk back to the cursor may ask for the line again (a drop cap placed
    // anew): the line is being laid out already, and asking again from inside that walk would
    // lay it out for ever, one walk inside the other.
    if (g_eng.cReformatDepth != 0) {
        d.bFmtFlags &= BYTE(~kEngFmtMovedRaw);
        return;
    }
    if ((d.bFmtFlags & kEngFmtReformat) != 0)
        EngDirtyCoverCursor();
    const BYTE bDirection = g_eng.bPairFlags & kEngPairBack;
    EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
    const BYTE bKeep = g_eng.bSelectionKeep;
    g_eng.bSelectionKeep = 0;
    ++g_eng.cReformatDepth;

    // Formatting from the line start up to the cursor: the placeholder keeps a code after the
    // cursor, so the marker's return stops before it. A 0x00 that was not the placeholder is
    // the empty code, which carries nothing, so deleting it loses nothing.
    EngInsertByte(kCodeEmpty);
    const BYTE h = EngMarkSave();
    EngBackToLineStart();
    EngMarkReturn(h);
    if (EngCodePeek() == kCodeEmpty && g_eng.bAtEnd == 0)
        EngDeleteByte();

    g_eng.bPairFlags = BYTE((g_eng.bPairFlags & ~kEngPairBack) | bDirection);
    --g_eng.cReformatDepth;
    g_eng.bSelectionKeep = bKeep;
    EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
    if ((g_eng.bRevealCodes & kRevealShown) != 0)
        EngCallHook(g_engHooks.pfnRevealRefresh);
    d.bFmtFlags &= BYTE(~kEngFmtLineChanged);
}

void EngRemeasureLine()
{
    Doc().bFmtFlags |= kEngFmtMovedRaw;
    EngReformatLine();
}

int EngBackToLineStart()
{
    int iResult = kEngLineAtTop;
    // Each round moves the cursor back by at least one code, so the walk ends at the top.
    // The runs of codes kept hidden for undo the walk stands inside (it starts outside any).
    int nKept = 0;
    for (;;) {
        EngSkipBackChars();
        const WORD wCode = EngCodePeekBack();
        if (wCode == 0 && g_eng.bAtEnd != 0)
            break;   // the top; an empty code 0x00 before the cursor answers 0 without it
        const UINT iBreak = EngBreakIndex(wCode);
        // A hard break kept hidden for undo (an undone row's or cell's start, a deleted return)
        // ends no line as the formatter lays the text out, so the line goes on before it. Taken
        // as the line's start it had the line measured from there, and the caret drawn away from
        // the insertion point. A soft return kept there still ends its line.
        if (iBreak != kEngNoBreak && !(nKept > 0 && EngIsNotHardBreak(wCode) == 0)) {
            const BYTE bFlags = EngBreakFlags(iBreak);
            if ((bFlags & (kEngBreakPageEnd | kEngBreakHardPage)) != 0) {
                g_fmt.bLineState |= kFmtLinePageStart;
                iResult = kEngLineAfterPageEnd;
            } else {
                g_fmt.bLineState &= BYTE(~kFmtLinePageStart);
                iResult = kEngLineAfterBreak;
            }
            if (EngIsNotHardBreak(wCode) != 0)
                g_fmt.bLineState |= kFmtLineSoftStart;
            else
                g_fmt.bLineState &= BYTE(~kFmtLineSoftStart);
            break;
        }
        if (EngCodeRetreat() == 0 && g_eng.bAtEnd != 0)
            break;
        (void)EngTrackKeptRunBack(&nKept);
    }
    if (iResult == kEngLineAtTop) {
        g_fmt.bLineState &= BYTE(~kFmtLineSoftStart);
        g_fmt.bLineState |= kFmtLinePageStart;
        // At the main text's top the settings in force are its top's: its document's initial
        // codes, whatever another document formatted since left in the formatter's state (one
        // for all documents); no code of the text before the cursor would put them back. A
        // document without initial codes keeps the running settings as they stand.
        if (Doc().wContextKind == 0 && Doc().wEditState == 0 && Doc().wTextId == 0 &&
            EngSystemStyleId(kPfxInitialCodesStyle) != 0)
            EngCallHook(g_engHooks.pfnResetTopSettings);
    }
    FmtResetLineState();
    Doc().bFmtFlags &= BYTE(~kEngFmtMovedRaw);
    EngDirtyCoverCursor();
    return iResult;
}

void EngClearAttributeCounts(DOCSTATE& d)
{
    std::fill(std::begin(d.attrOnCount), std::end(d.attrOnCount), BYTE(0));
    std::fill(std::begin(d.attrTrackCount), std::end(d.attrTrackCount), WORD(0));
    d.attrOnMask = 0;
}

void EngCloseOpenHighlight(DOCSTATE& d)
{
    d.highlightOn = 0;
    d.highlightOpenColor[0] = d.highlightOpenColor[1] = d.highlightOpenColor[2] = 0;
    d.highlightOpenColor[3] = 0xFF;
    FMTCODESTACK& st = g_fmt.codeStack;
    UINT cKept = 0;
    for (UINT i = 0; i < st.cEntries && i < kFmtCodeStackMax; ++i)
        if (st.aEntries[i].wCode != kFmtStackHighlight)
            st.aEntries[cKept++] = st.aEntries[i];
    st.cEntries = cKept;
}

int EngGotoTop()
{
    if ((Doc().bFmtFlags & kEngFmtReformat) != 0)
        EngBackToLineStart();
    if (Doc().wEditState != 0 || Doc().wTextId != 0) {
        // A sub-document's text is short: step back code by code, characters raw.
        for (;;) {
            const WORD wCode = EngCodePeekBack();
            if (wCode == 0 && g_eng.bAtEnd != 0)
                break;
            const BYTE b = BYTE(wCode & 0xFF);
            if (b >= kCodeCharFirst && b <= kCodeCharLast) {
                EngTextStepBackRaw();
                continue;
            }
            if (EngCodeRetreat() == 0 && g_eng.bAtEnd != 0)
                break;
        }
    } else {
        g_eng.bDisplayBits &= BYTE(~kDisplayAfterTop);
        if (EngTextCursorOffset() > 0) {
            EngTextCommitAll();
            // The jump is raw, so the attributes the formatter counted up to the old place
            // would stay in force; at the top of the text no attribute is on yet.
            EngClearAttributeCounts(Doc());
            // Nor the font of the old place: the text's top reads in the document's initial
            // font. Kept, the first font code met on the way down read as repeating it and was
            // deleted (a size given to a word of the second paragraph, then a move to the top
            // and down again, lost the size's start and left the rest of the text without it).
            EngMakeInitialFontCurrent();
            // Nor the height of the old place's line: the top line is as tall as its own text.
            // Kept, the first line's end moved the next line down by a large size's height met
            // elsewhere, and the page's text reached that much deeper than its lines.
            EngLineStartReset();
            // Nor is a highlight open there: left open from the old place, the highlight-on
            // code met again on the way down finds "its" colour open and is deleted as
            // redundant, and the highlighted text loses its highlight.
            EngCloseOpenHighlight(Doc());
        }
        // Nor is a table open there, also when the walk back to the line start already reached
        // the top: a formatter that stood in a cell would take the table's own definition, laid
        // out again from the top, for one inside it and turn the table into text (a table the
        // text starts with is entered again at its definition).
        Doc().bTableState &= BYTE(~kEngTableIn);
        g_fmt.lTablePos = kFmtTablePosUnset;
        g_fmt.iCellRow = g_fmt.iCellColumn = -1;
        // No table was passed before the top: a table definition sizes its saved area by the
        // columns of the table before it, and would grow by the columns of the last table laid out.
        g_fmt.cTableColumns = 0;
        // Nor is a style open before the top: the open-style word of the old place would make the
        // first paragraph style's code met end a paragraph that no code opened.
        g_fmt.wOpenStyle = 0;
        // No table, row or cell lies before the top: a layout from there writes the first table's
        // records from the lists' first ones again (else it appended a second set after the old,
        // which the page display does not read).
        for (UINT iList : {UINT(kDspListTables), UINT(kDspListRows), UINT(kDspListCells), UINT(kDspListKeptRows),
                           UINT(kDspListKeptRows2), UINT(kDspListRowPos)}) {
            DAMLIST& l = Doc().aLists[iList];
            if (l.cRecords != 0 && l.cPerBlock != 0)
                (void)EngListSeek(&l, 0);
        }
        // Nor the attributes of a cell the cursor stood in.
        (void)EngCallHook(g_engHooks.pfnSyncAttrWord, 0);
    }
    return EngBackToLineStart();
}

// ---- Batches, redisplay and refresh holds ----------------------------------------------------------

WORD EngBatchBegin()
{
    const WORD wPrev = g_eng.cUpdateBatch++;
    if (wPrev == 0) {
        g_eng.bUpdateRequest |= kEngUpdatePending;
        EngUndoStepClose();
        g_eng.hBatchDoc = g_eng.hDocCurrent;
        g_eng.wBatchSerial = g_eng.doc.wSerial;
    }
    return wPrev;
}

int EngBatchEnd()
{
    if (g_eng.cUpdateBatch > 1) {
        --g_eng.cUpdateBatch;
        return 0;
    }
    g_eng.cUpdateBatch = 0;
    g_eng.hBatchDoc = nullptr;
    g_eng.bUpdateRequest |= kEngUpdatePending;
    EngUndoStepClose();
    return 0;
}

int EngRequestRedisplay()
{
    g_eng.wUndoChange |= kEngChangeViews;
    g_eng.bUpdateRequest |= kEngUpdatePending;
    return 1;
}

// A release without a hold must not wrap the count to 255 and hold every later refresh; it
// refreshes as the release that brings the count to 0 does.
void EngRefreshHoldRelease()
{
    if (g_eng.cRefreshHold > 0)
        --g_eng.cRefreshHold;
    if (g_eng.cRefreshHold != 0)
        return;
    RefreshAtSavedMark();
}

void EngRefreshHoldReset()
{
    g_eng.cRefreshHold = 0;
    RefreshAtSavedMark();
}

// ---- The end of an edit ---------------------------------------------------------------------------

void EngFinishEdit()
{
    if ((g_eng.bEditOptions & kEngEditWalkHardBreak) != 0) {
        g_eng.bPairFlags &= BYTE(~kEngPairBack);
        for (;;) {
            const WORD wCode = EngCodePeek();
            if ((wCode == 0 && g_eng.bAtEnd != 0) || wCode == kCodeStopWalk)
                break;
            if (EngIsNotHardBreak(wCode) == 0) {
                g_eng.bPairFlags |= kEngPairBack;
                break;
            }
            if (EngCodeAdvance() == 0 && g_eng.bAtEnd != 0)
                break;
        }
    }
    EngLeavePairRegion();
    EngAfterEditSkipMerge();
    EngAfterEditSkipMarked();
    EngAfterEditSkipEmpty();
    EngAfterEditSkipSpecial();
    EngSkipLeadingCodes();
    EngCallHook(g_engHooks.pfnAfterEditDisplay);
    EngCallHook(g_engHooks.pfnAfterEditHook);
    EngAfterEditWalkOut();
}
