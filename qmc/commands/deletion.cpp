// deletion.cpp: the forward deletions: the Delete key's next code, the selection, and the rest
// of the line and of the page.
#include "commands/deletion.h"

#include "commands/cmdframe.h"
#include "commands/editnotes.h"
#include "commands/moves.h"
#include "commands/rectseams.h"
#include "commands/selection.h"
#include "core/app.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "docwnd/viewstate.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/undostream.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "codes/rvcseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/delseams.h"
#include "tables/tblseams.h"

#include <string>

namespace {

constexpr WORD kSelectDeleteMode = 0x31;
constexpr WORD kLineDeleteMode = 9;
constexpr WORD kPageDeleteMode = 1;

void EndSelection()
{
    CQMToken tok(kEdtCmdSelectOff);
    CmdEndCommand(&tok);
}

// Asks whether the code after the cursor may go (text 3839 with the code's description as ^0);
// true only for Yes.
bool ConfirmCodeDeletion(WORD wCode)
{
    std::string text = WresLoadText(kWresModuleLanguage, kEdtConfirmCodeDeleteText);
    const std::string desc = RvcFormatCodeText(wCode);
    const size_t at = text.find("^0");
    if (at != std::string::npos)
        text.replace(at, 2, desc);
    return MessageBoxA(g_hWndMain, text.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The end of DeleteToEndOfLine and DeleteToEndOfPage: the range from the remembered place to the
// cursor goes as the selection, and the cursor comes back.
void DeleteToHere(BYTE hStart, WORD wMode)
{
    BYTE& hInsert = g_eng.doc.hSavedInsertMark;
    if (hInsert == kEngMarkNone)
        hInsert = EngMarkSaveBefore();
    else
        EngMarkUpdate(hInsert);
    (void)EngDeleteSelection(wMode);
    EngMarkReturn(hStart);
    if (hInsert != kEngMarkNone)
        EngMarkUpdate(hInsert);
}

// Steps back before the break code the cursor just crossed, so that the break stays.
void KeepBreakBehind()
{
    const WORD wBack = EngCodePeekBack();
    if (wBack != 0 && EngBreakIndex(wBack) != kEngNoBreak && EngBreakKindsDisjoint(wBack, 0xFF, 0xFF) == 0)
        (void)FmtCodeRetreat();
}

// The rest of the line, or of the page, goes; the break the walk stops at stays. Nothing with a
// selection active.
void DeleteToLineOrPageEnd(bool bPage)
{
    if (g_eng.doc.wSelection != 0)
        return;
    const BYTE hStart = EngMarkHere();
    (void)EdtNoteChangedRange();
    (void)EdtSelectOn(0, 1, 0, 0);
    int iEnd = EngForwardToLineEnd();
    while (bPage && iEnd == 2)
        iEnd = EngForwardToLineEnd();
    if (iEnd != 1)
        KeepBreakBehind();
    DeleteToHere(hStart, bPage ? kPageDeleteMode : kLineDeleteMode);
}

}  // namespace

int SelectDelete(CQMToken* pToken)
{
    const WORD wKind = g_eng.doc.wSelection;
    if ((wKind & kSelGroupBlock) != 0) {
        EdtRectangleLines();
        EndSelection();
    } else if ((wKind & kSelGroupTable) != 0) {
        TableDeleteBlock(pToken);
        EndSelection();
    } else {
        (void)EngDeleteSelection(kSelectDeleteMode);
    }
    return 0;
}

int DeleteNextCode(CQMToken* pToken)
{
    if (g_eng.doc.wSelection != 0)
        return SelectDelete(pToken);
    bool bDeleted = false;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0)
            break;
        if (EngIsSkipCode(w) || w == kEdtCodeMovePassA || w == kEdtCodeMovePassB) {
            (void)FmtCodeAdvance();
            continue;
        }
        if (w >= 0x80) {
            // Over the code and back: learns what the formatter makes of it, the line re-made.
            if (FmtCodeAdvance() == kEdtStepUncounted)
                continue;
            (void)FmtCodeRetreat();
            if (!EdtShowCodesByte() != 0 && EngCodeAllowedHere(BYTE(w & 0xFF), BYTE(w >> 8)) != 0) {
                if (!EdtMove51On()) {
                    (void)FmtCodeAdvance();
                    continue;
                }
                if (g_appEnvSettings.fConfirmCodeDeletion != 0 && !ConfirmCodeDeletion(w)) {
                    (void)FmtCodeAdvance();
                    break;
                }
            }
        }
        const DWORD dwLength = EngTextLength();
        ++g_eng.cDeleteKeyNesting;
        EngSetReformatFlag();
        --g_eng.cDeleteKeyNesting;
        bDeleted = EngTextLength() != dwLength;
        if (bDeleted)
            EdtRefreshCursorState();
        break;
    }
    if (!bDeleted) {
        g_eng.bSlideFlags &= BYTE(~kEngSlideBack);
        EngFinishEdit();
        if (!EdtMove51On() && !EdtShowCodesByte() != 0)
            FmtRepeatUpdate();
    }
    (void)FmtRefreshAtCursor(0);
    return 0;
}

int DeleteToEndOfLine(CQMToken* /*pToken*/)
{
    DeleteToLineOrPageEnd(false);
    return 0;
}

int DeleteToEndOfPage(CQMToken* /*pToken*/)
{
    DeleteToLineOrPageEnd(true);
    return 0;
}
