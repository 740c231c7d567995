// exitcopy.cpp: the commands SubstructureExit, EditCut and EditCopy.
#include "commands/exitcopy.h"

#include "boxes/content/contentcmds.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "codes/styledefs.h"
#include "commands/apphooks.h"
#include "commands/boxtext.h"
#include "commands/subdocstate.h"
#include "commands/selection.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "docwnd/windowlock.h"
#include "engine/comments.h"
#include "engine/codeover.h"
#include "engine/enghooks.h"
#include "engine/markers.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "graphics/boxselect.h"
#include "graphics/gfxseams.h"
#include "graphics/seams.h"
#include "sgml/exitseams.h"
#include "tables/subdocexit.h"

namespace {
constexpr WORD kKindSgmlElement = 16;
constexpr BYTE kNoteGroup = 0xD7;
constexpr int kNoteAnchorCodesMax = 64;   // the note code, its number style's codes, its end

bool IsNoteKind(WORD wKind)
{
    return wKind == kEngKindNote || wKind == kEngKindNote2 || wKind == kEngKindNoteListed;
}

// Back in the text from a note, the insertion point stands in front of the note's code: it moves
// over the note's reference (the code, the number between, the closing code), so that what is
// typed next follows the reference.
void StepOverNoteReference()
{
    const WORD wOpen = EngCodePeek();
    if (LOBYTE(wOpen) != kNoteGroup || (HIBYTE(wOpen) & 1) != 0)
        return;
    const WORD wClose = WORD(wOpen + 0x0100);
    for (int i = 0; i < kNoteAnchorCodesMax; ++i) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0 || FmtCodeAdvance() == 0)
            return;
        if (wCode == wClose)
            return;
    }
}

// Back in the text from a comment, the insertion point stands in front of the comment's code: it
// moves over the code, so that what is typed next follows the comment.
void StepOverCommentCode()
{
    if (EngCodePeek() == kEngCommentCode)
        (void)FmtCodeAdvance();
}

constexpr LONG kFmtExitNext = 15;
constexpr LONG kFmtExitPrevious = 1;
}  // namespace

int SubstructureExit(CQMToken* pToken)
{
    // Next (15) and Previous (1) step to the next or previous substructure of the open kind.
    const LONG lAction = pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lAction == kFmtExitNext || lAction == kFmtExitPrevious)
        return EdtSubstructureStep(lAction == kFmtExitNext ? TRUE : FALSE);
    // The equation editor closes through the box's equation content.
    if (BoxEquationExit() == 0) {
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        return 0;
    }
    if ((g_eng.doc.bTableState & kEngTableIn) != 0) {
        const int iCheck = TblSubstructureExitCheck();
        if (iCheck != 0)
            return iCheck;
    }
    if (g_eng.doc.wContextKind == kKindSgmlElement) {
        const int iLeave = SgmLeaveElement();
        if (iLeave != 0)
            return iLeave;
    }
    // FIXME: the edit kept in place for a token from the user, the pending command re-run, the
    // token's parameter paths (1 and 14) and the box layer's open edit join with the
    // sub-document display work.
    // A style's codes opened by StyleCodes go back into the style edit, not over its packet.
    if (StyCodesEditCurrent()) {
        const int iLeft = StyCodesEditLeave();
        FmtGotoSavedMark();
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        if (iLeft != 0)
            (void)EngQueueNoticeCode(WORD(iLeft));
        return 0;
    }
    const WORD wKindLeft = g_eng.doc.wContextKind;
    const DOCSTATE* hLeft = g_eng.hDocCurrent;
    EngSubDocLeave();
    EdtFollowSubstructEdit();
    FmtGotoSavedMark();
    if (IsNoteKind(wKindLeft))
        StepOverNoteReference();
    else if (wKindLeft == kEngKindComment && g_eng.hDocCurrent != hLeft)
        StepOverCommentCode();
    else if (EdtIsBoxTextState(wKindLeft) && g_eng.hDocCurrent != hLeft) {
        // The box stays under edit, the user back in the text where it was made: the box is the
        // graphic being edited (the mode follows the current box), so that typing there ends its
        // edit first (the pre-dispatch) and then types as in any text.
        BoxReturnToUser();
    }
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

namespace {

// A box a click selected in the window (not taken up for editing) is cut or copied as its code
// in the text: the code is selected and the text command runs on it, as the box engine's own cut
// and copy of a box replay the command over its code. Copy leaves the box selected and the
// insertion point where it was; Cut takes the box out of the text, and so out of the selection.
int ClipSelectedBox(WORD wBox, WORD wTextCommand)
{
    const BYTE hBack = EngMarkSave();
    if (BoxSeekCode(WORD(wBox - 1)) != 0) {
        EngMarkReturn(hBack);
        return kTokFailed;
    }
    // The selection's anchor is put at the code itself: taking it formats the line to the
    // cursor, which at a box code leaves the anchor past the code. The cursor steps over the
    // code, which the selection then holds.
    const DWORD dwCode = EngTextCursorOffset();
    (void)EdtSelectOn(kCmdSelectOn, kSelChar, /*lExtent=*/0, kSelOptionsPlain);
    EngTextMoveRawTo(dwCode);
    EngMarkUpdate(g_eng.doc.hSelAnchor);
    (void)EngStepOverCode();
    (void)FmtRefreshAtCursor(0);
    const int iResult = TokSendIntegers(wTextCommand, {});
    if (wTextCommand == kCmdCut) {
        EngMarkFree(hBack);
        GfxEndImageEditMode();
        return iResult;
    }
    (void)TokSendIntegers(kCmdSelectOff, {});
    EngMarkReturn(hBack);
    return iResult;
}

// The Edit menu's Cut and Copy: the graphic's own command in a graphic editing mode, the box a
// click selected as its code, else the text command on the selection.
int EditClip(WORD wGraphicCommand, WORD wTextCommand)
{
    CmdBeginWaitCursor();
    int iResult = 0;
    if (const WORD wBox = GfxSelectedBoxNumber(); AppGraphicEditMode() == 0 && wBox != 0) {
        iResult = ClipSelectedBox(wBox, wTextCommand);
    } else if (AppGraphicEditMode() != 0) {
        CQMToken token(wGraphicCommand);
        iResult = token.Send();
    } else {
        // The command always runs; only the automatic selection of the word depends on the view.
        if (EdtWindowLocked() == FALSE && (EngDisplayOptions() & kFmtViewAutoSelect) != 0
            && EdtWordBeforeSelectable() != 0)
            FmtRefreshAtCursor(0);
        CQMToken token(wTextCommand);
        iResult = token.Send();
    }
    CmdAppRefreshMenus();
    return iResult;
}

}  // namespace

int EditCopy(CQMToken* /*pToken*/)
{
    return EditClip(kFmtCmdGraphicCopy, kCmdCopy);
}

int EditCut(CQMToken* /*pToken*/)
{
    return EditClip(kFmtCmdGraphicCut, kCmdCut);
}
