// cursorstate.cpp: see cursorstate.h.
#include "engine/cursorstate.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"

#include <algorithm>
#include <cstring>

// Tracks whether what the bars show about the cursor has gone out of date. A snapshot fills the
// cursor record and marks a comparison as due; the test then compares fresh formatter and document
// values with the copy last shown and gathers differences as mask bits. The bits stay until the
// bars report the state as shown, which replaces the copy and clears the mask and pending flag.
CURSORSTATE g_engCursorState{};
ENGCURSORSHOWN g_engCursorShown{};

void EngSnapshotCursorState(UINT /*uMeasure*/)
{
    if (g_eng.pDocCur == nullptr)
        return;
    const DOCSTATE& doc = *g_eng.pDocCur;
    CURSORSTATE& c = g_engCursorState;
    c.wLineColumn = g_fmt.iColumn;
    c.wPage = WORD(EngCallHook(g_engHooks.pfnPageCounter, 0) + 1);
    c.wJustify = g_fmt.justifyKind;
    c.wLineSpacing = g_fmt.spacing.wLineSpacing;
    c.wMarginLeft = g_fmt.wParaLeft;
    c.wMarginRight = g_fmt.wParaRight;
    const bool fInTable = (doc.bTableState & kEngTableIn) != 0;
    c.nCellColumn = fInTable ? static_cast<SHORT>(g_fmt.iCellColumn) : kEngCellNone;
    c.nCellRow = fInTable ? static_cast<SHORT>(g_fmt.iCellRow) : kEngCellNone;
    c.bTableFlags1 = doc.bTableState;
    c.bTableFlags2 = doc.bTableCursor;
    c.bMarker = doc.hSavedInsertMark;
    c.bSelMode = doc.bSelMode;
    c.bCodeState = g_fmt.bCodeState;
    // Set even when no field has changed; the comparison in EngCursorStateChanged decides that.
    g_engCursorShown.fPending = 1;
}

namespace {

// The current values in the copy's shape (mask and flags left 0).
ENGCURSORSHOWN CursorShownNow()
{
    // The current document is read below without a test, so a caller must check pDocCur first, as
    // both callers here do.
    ENGCURSORSHOWN now{};
    std::copy(std::begin(g_fmt.awFontState), std::end(g_fmt.awFontState), now.awFontState);
    now.wParaLeft = g_fmt.wParaLeft;
    now.wParaRight = g_fmt.wParaRight;
    now.wLineSpacing = g_fmt.spacing.wLineSpacing;
    now.lSpaceAbove = g_fmt.spacing.lSpaceAbove;
    now.lSpaceBelow = g_fmt.spacing.lSpaceBelow;
    now.bFmtFlags = g_eng.pDocCur->bFmtFlags;
    now.wSelection = g_eng.pDocCur->wSelection;
    now.bTableState = g_eng.pDocCur->bTableState;
    now.wZoomH = g_eng.wZoomH;
    now.wZoomV = g_eng.wZoomV;
    std::copy(g_fmt.tabStops.begin(), g_fmt.tabStops.end(), now.asTabStops);
    std::copy(g_fmt.tabKinds.begin(), g_fmt.tabKinds.end(), now.abTabKinds);
    now.bTabRelative = g_fmt.tabRelative;
    return now;
}

}  // namespace

int EngCursorStateChanged()
{
    ENGCURSORSHOWN& shown = g_engCursorShown;
    // The mask and pending flag are kept while updates are off, so a change can still be reported
    // afterwards.
    if (shown.fBarUpdatesOff != 0 || g_eng.pDocCur == nullptr)
        return 0;
    if (shown.fPending == 0)
        return shown.dwMask != 0 ? 1 : 0;
    const ENGCURSORSHOWN now = CursorShownNow();
    // The first comparison covers the font state and the tab set the ruler's tab row shows.
    if (!std::equal(std::begin(now.awFontState), std::end(now.awFontState), shown.awFontState) ||
        !std::equal(std::begin(now.asTabStops), std::end(now.asTabStops), shown.asTabStops) ||
        !std::equal(std::begin(now.abTabKinds), std::end(now.abTabKinds), shown.abTabKinds) ||
        now.bTabRelative != shown.bTabRelative)
        shown.dwMask |= kEngCursorFontChanged;
    // This mask fills the low 12 bits, so it also sets kEngCursorUnitsChanged (0x400).
    if (now.wParaLeft != shown.wParaLeft || now.wParaRight != shown.wParaRight
        || now.wLineSpacing != shown.wLineSpacing || now.lSpaceAbove != shown.lSpaceAbove
        || now.lSpaceBelow != shown.lSpaceBelow || now.bFmtFlags != shown.bFmtFlags
        || now.wSelection != shown.wSelection || now.bTableState != shown.bTableState)
        shown.dwMask |= kEngCursorParaChanged;
    if (now.wZoomH != shown.wZoomH || now.wZoomV != shown.wZoomV)
        shown.dwMask |= kEngCursorZoomChanged;
    // After a zoom change, for example, the mask is not 0 and the flag stays 1, so later calls
    // compare again and can add bits.
    if (shown.dwMask == 0)
        shown.fPending = 0;
    return shown.dwMask != 0 ? 1 : 0;
}

void EngCursorStateShown()
{
    if (g_eng.pDocCur == nullptr)
        return;
    // The fresh copy has this flag at 0, so it is carried across; otherwise showing the state
    // would turn bar updates back on.
    const BYTE fOff = g_engCursorShown.fBarUpdatesOff;
    g_engCursorShown = CursorShownNow();
    g_engCursorShown.fBarUpdatesOff = fOff;
}
