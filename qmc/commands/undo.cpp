// undo.cpp: undo and redo over the undo step table.
#include "commands/undo.h"

#include "commands/cmdframe.h"
#include "commands/editnotes.h"
#include "display/driver/redrawflags.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "format/fmtstate.h"

namespace {

constexpr BYTE kUndoLineBreakFirst = 0xAE;   // single-byte codes from here on are breaks
constexpr BYTE kUndoVarFirst = 0xD0;
constexpr BYTE kUndoGroupPageBreaks = 0xD2;
constexpr BYTE kUndoGroupHiddenA = 0xD6;
constexpr BYTE kUndoGroupHiddenB = 0xD7;
constexpr BYTE kUndoGroupBox = 0xDF;
constexpr BYTE kUndoViewHidesHidden = 0x02;   // DOCSTATE::bViewFlags

void WholeRedraw()
{
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

bool AsksWholeFirst(WORD wCode, BYTE bLead)
{
    switch (wCode) {
    case 0x05D4: case 0x11D1: case 0x12D1: case 0x14D1:
        return true;
    default:
        break;
    }
    if (bLead == 0xFB || bLead == 0xFC)
        return true;
    if (bLead == kUndoGroupPageBreaks)
        return (g_fmt.bLineState & kFmtLinePageStart) != 0;
    return false;
}

}  // namespace

void EdtRedrawForCode(WORD wCode)
{
    DSPREDRAWFLAGS& flags = g_eng.redraw.flags;
    if ((flags & kRedrawWhole) != 0)
        return;
    const BYTE bLead = BYTE(wCode & 0xFF);
    const BYTE bSub = BYTE(wCode >> 8);
    if (AsksWholeFirst(wCode, bLead)) {
        WholeRedraw();
        return;
    }
    // The hidden-text groups matter only while the view hides hidden text.
    if (bLead == kUndoGroupHiddenA || bLead == kUndoGroupHiddenB) {
        if ((g_eng.doc.bViewFlags & kUndoViewHidesHidden) != 0)
            WholeRedraw();
        return;
    }
    // A range open without line tracking takes every code in.
    if ((flags & (kRedrawRangeOpen | kRedrawChangedOnly)) == kRedrawRangeOpen || bLead == 0xF2 || bLead == 0xF3) {
        (void)EdtNoteChangedRange();
        return;
    }
    if (bLead < kUndoLineBreakFirst || bLead > 0xF0 || bLead == kGroupTab) {
        EdtRequestLineRedraw();
        return;
    }
    if (bLead == kUndoGroupBox || wCode == 0x00D3 || wCode == 0x01D3 || wCode == 0x07D3 || wCode == 0x0FD3) {
        WholeRedraw();
        return;
    }
    if (bLead > kUndoVarFirst) {
        (void)EdtNoteChangedRange();
        return;
    }
    BYTE bKind = 0;
    BYTE bFlags = 0;
    (void)EngBreakKindInfo(bLead, bSub, &bKind, &bFlags);
    if ((bFlags & 0x03) == 0x03 || (bKind & 0x1F) != 0)
        (void)EdtNoteChangedRange();
    else
        EdtRequestLineRedraw();
}
