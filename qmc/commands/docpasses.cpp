// docpasses.cpp: passes over the whole document: the reformat to its end, the save wrapper, the
// leave-substructure dispatcher and the page orientation.
#include "commands/boxtext.h"
#include "commands/apphooks.h"
#include "commands/docpasses.h"

#include "commands/dates.h"
#include "commands/history.h"
#include "commands/seams.h"
#include "commands/statusdialog.h"
#include "commands/subdocstate.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/lines/scrollcursor.h"
#include "engine/breaks.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/subdoctexts.h"
#include "engine/textstore.h"
#include "files/filesave.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linereset.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/fonts/fontdoc.h"
#include "merge/noteseams.h"
#include "platform/maker/wds/wds.h"
#include "print/paper.h"
#include "tables/tblpos.h"
#include "tables/editedcell.h"
#include "tools/delseams.h"
#include "tools/moveseams.h"

namespace {

constexpr WORD kDpCodeEnvelopeEnd = 0x25D4;   // 0xD4/0x25, stepped back over on envelopes
// Steps allowed for each byte of text (a step may also pass codes the formatter puts in) and
// beyond them, as the load's pass allows: a stepper that stops moving cannot hang the pass.
constexpr DWORD kDpStepsPerByte = 4;
constexpr DWORD kDpStepsExtra = 4096;

bool DpIsPageBreak(WORD wStepped)
{
    const UINT iBreak = EngBreakIndex(wStepped);
    if (iBreak == kEngNoBreak)
        return false;
    return (EngBreakFlags(iBreak) & (kEngBreakPageEnd | kEngBreakHardPage)) != 0;
}

bool DpUserCancelled()
{
    return (CmdStatusDialog(kCmdStatusPoll, 0, 0) & 0xFFFF) != 0;
}

// Formats forward to the end of the text, polling at page breaks. True when cancelled.
bool DpFormatToEnd()
{
    const DWORD dwBudget = kDpStepsPerByte * EngTextLength() + kDpStepsExtra;
    for (DWORD i = 0; i < dwBudget; ++i) {
        if (EngTextCursorAtEnd()) {
            (void)FmtCodeAdvance();   // the step at the end completes the document
            return false;
        }
        if (DpIsPageBreak(FmtCodeAdvance()) && DpUserCancelled())
            return true;
    }
    return false;
}

}  // namespace

int EdtReformatDocument()
{
    (void)CmdStatusDialog(kCmdStatusOpen, 0, 0);
    EdtRecordCursorHistory(kEdtHistoryCursor);
    g_eng.bFmtPassRunning = 1;
    const bool bCancelled = DpFormatToEnd();
    g_eng.bFmtPassRunning = 0;
    // An envelope's text ends in front of its closing 0xD4/0x25 code, not after it.
    if (g_fmt.settings.abPageDef[kEdtPageDefPaperType] == kPaperTypeEnvelope
        && EngCodePeekBack() == kDpCodeEnvelopeEnd)
        (void)FmtCodeRetreat();
    FndResetWrapStart();
    CmdAppRunDeferredIdle();
    return bCancelled ? 1 : 0;
}

int EdtReformatCommand(CQMToken* /*pToken*/)
{
    PrfInvalidateAllProofing();
    (void)EdtReformatDocument();
    EngFinishEdit();
    // The pass leaves the insertion point at the document's end (the end of the document
    // command is this one): its line comes into the window.
    DspKeepCursorLineInView();
    return 0;
}

int EdtSaveCommand(CQMToken* pToken)
{
    // The save takes the document's own text; the sub-documents left stay open, so the innermost
    // can be made current again.
    DOCSTATE* const hInnermost = EngCurrentParent() != nullptr ? g_eng.hDocCurrent : nullptr;
    if (hInnermost != nullptr)
        EngLeaveAllSubDocs();
    if (TblCellSelMode() != 0)
        TblRestoreCellSelection();
    const int nResult = FilSaveDocument(pToken);
    // Date codes show the save's date: the whole document is laid out again.
    if (g_eng.pfx.pArea != nullptr && getPrefix(g_eng.pfx.pArea, kEdtDatePacketType, 0) != 0) {
        const BYTE hMark = EngMarkSave();
        (void)EngGotoTop();
        g_eng.redraw.flags = WORD((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
        EngFinishEdit();
        EngMarkReturn(hMark);
        (void)FmtRefreshAtCursor(0);
    }
    if (hInnermost != nullptr) {
        DspUpdateDisplay();
        (void)EngSelectDocument(hInnermost);
    }
    return nResult;
}

WORD EdtLeaveSubstructure(WORD wKind, int nFlags)
{
    switch (wKind) {
    case kEngKindNote:
    case kEngKindNote2:
    case kEngKindNoteListed:
        FnoteLeaveNote(wKind, nFlags);
        break;
    case kEngKindHeaderFirst:
    case kEngKindHeaderFirst + 1:
    case kEngKindFooterA:
    case kEngKindFooterB:
        EdtLeaveHeaderFooter(wKind, nFlags);
        break;
    case kEngKindBoxText:
    case kEngKindTableText:
        EdtLeaveBoxText(wKind, nFlags, 0);
        break;
    default:
        return wKind;
    }
    g_eng.bEditState &= BYTE(~kEngEditStateReformat);
    return 0;
}

void EdtApplyPageOrientation(BYTE bLandscape)
{
    const bool bDefLandscape = g_fmt.settings.abPageDef[kEdtPageDefLandscape] != 0;
    if ((bLandscape != 0) != bDefLandscape)
        FmtSetFontOrientation(bLandscape);
    FmtResetPageDefaults(0, kFmtBreakPage);
}
