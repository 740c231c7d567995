// textbox.cpp: a text box made from the selection, which moves into the box's text, and the
// start of editing the embedded object of the box being edited.
#include "commands/textbox.h"

#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipwrite.h"
#include "format/editnotes.h"
#include "commands/undo.h"
#include "core/token.h"
#include "display/driver/update.h"
#include "docwnd/screen.h"
#include "display/viewstate.h"
#include "docwnd/windowlock.h"
#include "engine/afteredit.h"
#include "engine/breaks.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "format/interp/interp.h"
#include "format/markgoto.h"
#include "format/state/refresh.h"
#include "graphics/gfxseams.h"
#include "graphics/pickseams.h"
#include "objects/boxitemseams.h"
#include "objects/seams.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/winuser.h"
#include "tables/breaktests.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

constexpr LONG kTbContentText = 1;
constexpr BYTE kTbHardReturn = 0xCC;
// The arguments of the set-up commands.
constexpr LONG kTbAttachToCharacter = 64;
constexpr LONG kTbSizeToContent = 2;
constexpr LONG kTbLineFitOn = 1;
constexpr LONG kTbAlignBaseline = 6;
constexpr LONG kTbAlignToMargins = 1;
constexpr LONG kTbPositionFull = 7;
constexpr LONG kTbBorderSpacingOn = 1;
constexpr LONG kTbBorderSpacing = 16;
constexpr UINT kTbBorderSides = 4;

// One run of EdtCreateTextBox that moves a selection into the new box.
struct TBMOVE {
    WFILE* pClip = nullptr;             // the temporary clip file holding the selection
    bool fRemoved = false;              // the selection is deleted from the document
    bool fSpansLines = false;           // the selection's two ends lay in different lines
    bool fInline = false;               // the text around the removed selection is no paragraph end
    std::vector<BYTE> closedBreak;      // the hard break taken out after whole paragraphs
    BYTE hBeforeReturns = kEngMarkNone; // before the two hard returns put in for a box within lines
    BYTE hPlace = kEngMarkNone;         // where the box goes
};

// The bytes of the code after the cursor (empty at the end); the cursor stays.
std::vector<BYTE> TbCodeAfterCursor()
{
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cbCode = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cbCode, &pData, &pContent) != 0 || cbCode == 0)
        return {};
    const DWORD dwAt = EngTextCursorOffset();
    const bool fWhole = EngTextMoveForwardLong(LONG(cbCode)) == 0;
    std::vector<BYTE> bytes(cbCode);
    DWORD cbCopied = cbCode;
    if (fWhole)
        EngTextCopyBefore(bytes.data(), dwAt, &cbCopied);
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwAt));
    if (!fWhole || cbCopied != cbCode)
        return {};   // never a piece of a code
    return bytes;
}

// A hard return put in after the cursor, after the after-edit update, with marker hMark carried
// past it: the marker keeps the place after the return, the cursor stays before it.
void TbReturnCarryingMark(BYTE hMark)
{
    EngAfterEditUpdate();
    const ENGMARK* pMark = EngMarkSlot(hMark);
    const bool fFollowed = pMark != nullptr && (pMark->bFlags & kEngMarkFollows) != 0;
    (void)EngMarkSetGravity(hMark);
    EngInsertByteKeepMark(kTbHardReturn);
    if (!fFollowed)
        (void)EngMarkClearBefore(hMark);
}

// Writes the selection into a temporary clip file of its own, then deletes it and closes the
// text up around it (steps of a selection moved into a box). False, with nothing deleted, when
// the clip cannot be had or written: the box is then made without moving the text.
bool TbTakeSelection(TBMOVE* pMove)
{
    pMove->fSpansLines = g_eng.doc.selAnchor.iLine != FmtLineIndex();
    if (EdtOpenClipFile(&pMove->pClip) != 0)
        return false;
    if (EdtWriteSelectionToFile(pMove->pClip, nullptr, kClipOptHeader) != 0) {
        (void)wclose(pMove->pClip);
        pMove->pClip = nullptr;
        return false;
    }
    (void)EngBatchBegin();
    const WORD wOverrideWas = g_edtUndo.wKindOverride;
    if (g_edtUndo.wRunningCommand == kCmdBoxStyleEnd)
        g_edtUndo.wKindOverride = kEdtUndoKindBoxStyle;
    if (EngDeleteSelection(0) != kEngRangeDone) {
        g_edtUndo.wKindOverride = wOverrideWas;
        (void)EngBatchEnd();
        (void)wclose(pMove->pClip);
        pMove->pClip = nullptr;
        return false;
    }
    ++g_eng.cRefreshHold;
    pMove->fRemoved = true;
    g_eng.doc.wSelection = 0;

    const WORD wBefore = EngSkipBackWhile();
    const WORD wAfter = EngSkipForwardWhile();
    if (EngIsNotHardBreak(wBefore) == 0 && EngIsNotHardBreak(wAfter) == 0) {
        // Whole paragraphs: the empty paragraph they leave closes up, unless its end is a cell's.
        pMove->fInline = false;
        pMove->fSpansLines = false;
        if (TblIsNotCellBreak(wAfter) != 0) {
            pMove->closedBreak = TbCodeAfterCursor();
            (void)EngDeleteCodeChecked();
        }
    } else {
        pMove->fInline = true;
        if (wAfter == 0)
            pMove->fSpansLines = false;   // it ended the text: one line's box
    }
    g_boxUi.fCreatingFromSelection = 1;

    // Text over several lines of a paragraph: the box stands after two hard returns.
    const BYTE hInsert = g_eng.doc.hSavedInsertMark;
    if (pMove->fSpansLines && EngMarkSlot(hInsert) != nullptr) {
        EngMarkUpdate(hInsert);
        pMove->hBeforeReturns = EngMarkSave();
        TbReturnCarryingMark(hInsert);
        EngMarkGoto(hInsert);
        TbReturnCarryingMark(hInsert);
        (void)FmtInvalidateAll();   // steps over the second return
        EngMarkUpdate(hInsert);
    }
    pMove->hPlace = EngMarkSave();
    return true;
}

// A box that could not be made: the text the run took out goes back where it was.
void TbPutSelectionBack(TBMOVE* pMove)
{
    if (EngMarkSlot(pMove->hBeforeReturns) != nullptr && EngMarkSlot(pMove->hPlace) != nullptr)
        (void)EngDeleteBetweenMarks(0, pMove->hBeforeReturns, pMove->hPlace);
    EngMarkGoto(pMove->hPlace);
    if (!pMove->closedBreak.empty())
        EngInsertBytes(pMove->closedBreak.data(), DWORD(pMove->closedBreak.size()), 0);
    if (wfsize(pMove->pClip) > 0)
        (void)EdtInsertFile(pMove->pClip, kClipKindText, kClipFilterAll, 0);
}

// Sends a set-up command of the new box with integer arguments through the box dialog's sender.
void TbSendToBox(WORD wNumber, std::initializer_list<LONG> args)
{
    CQMToken tok(wNumber);
    if (tok.SetParamCount(UINT(args.size())) == 0)
        return;
    UINT i = 0;
    for (const LONG l : args)
        (void)tok.SetParamInteger(i++, l);
    (void)GfxSendTokenRecordResult(&tok);
}

// The border spacing commands: four sides of 'X' cells.
void TbSendBorderSpacing(WORD wNumber)
{
    CQMToken tok(wNumber);
    if (tok.SetParamCount(kTbBorderSides) == 0)
        return;
    for (UINT i = 0; i < kTbBorderSides; ++i)
        (void)tok.SetParamTypeX(i, kTbBorderSpacing);
    (void)GfxSendTokenRecordResult(&tok);
}

// Sizes and aligns a new text box to stand where the text stood.
void TbSetUpTextBox(const TBMOVE& move)
{
    if (move.fInline) {
        TbSendToBox(kCmdBoxAttachTo, {kTbAttachToCharacter});
        TbSendToBox(kCmdBoxHeight, {kTbSizeToContent});
        TbSendToBox(kCmdBoxWidth, {kTbSizeToContent});
        TbSendToBox(kEdtCmdBoxLineFit, {kTbLineFitOn});
        if (!move.fSpansLines)
            TbSendToBox(kCmdBoxVerticalAlignment, {kTbAlignBaseline});
    } else {
        CQMToken align(kCmdBoxHorizontalAlignment);
        if (align.SetParamCount(3) != 0) {
            (void)align.SetParamInteger(0, kTbAlignToMargins);
            (void)align.SetParamInteger(1, kTbPositionFull);
            (void)align.SetParamMeasure(2, 0);
            (void)GfxSendTokenRecordResult(&align);
        }
    }
    TbSendToBox(kCmdBorderSetSpacing, {kTbBorderSpacingOn});
    TbSendBorderSpacing(kCmdBorderInsideSpacing);
    TbSendBorderSpacing(kCmdBorderOutsideSpacing);
}

// The style name the box is made with: the name buffer for a negative kind, else none.
std::string TbStyleName()
{
    if (g_boxUi.lCreateKind >= 0)
        return {};
    char sz[kBoxStyleNameChars * 4] = "";
    (void)TpiQmToAnsiBuff(g_boxUi.awzCreateStyle, sz, sizeof sz);
    return sz;
}

}  // namespace

int EdtCreateTextBox(LONG lBoxKind, LPCWSTR16 pwzStyle)
{
    CmdBeginWaitCursor();
    g_boxUi.lCreateKind = lBoxKind;
    TBMOVE move;
    const bool fMoving = g_eng.doc.wSelection != 0 && TbTakeSelection(&move);
    if (pwzStyle != nullptr) {
        UINT i = 0;
        for (; i + 1 < kBoxStyleNameChars && pwzStyle[i] != 0; ++i)
            g_boxUi.awzCreateStyle[i] = pwzStyle[i];
        g_boxUi.awzCreateStyle[i] = 0;
    }
    GfxHideSelectionHandles();
    const bool fMade = AppBoxCreateOrEdit(1, TbStyleName()) != FALSE;
    if (!fMade && fMoving) {
        TbPutSelectionBack(&move);
        (void)EngBatchEnd();
    }
    if (fMade && fMoving) {
        if (BoxQueryValue(kCmdEnvBoxContentType) == kTbContentText)
            TbSetUpTextBox(move);
        (void)EngBatchEnd();
    }
    int nEdit = 0;
    if (fMade) {
        CQMToken edit(kCmdBoxTextEdit);
        nEdit = edit.Send();
    }
    if (fMade && fMoving) {
        // Into the end of the box's text; a box whose text could not be entered has the text put
        // back where it stood, beside the box, rather than at the end of the document.
        if (nEdit == 0) {
            FmtRunToEnd();
            (void)EdtNoteChangedRange();
        } else {
            EngMarkGoto(move.hPlace);
        }
        if (wfsize(move.pClip) > 0)
            (void)EdtInsertFile(move.pClip, kClipKindText, kClipFilterAll, 0);
    }
    if (fMoving) {
        (void)wclose(move.pClip);
        EngMarkFree(move.hPlace);
        EngMarkFree(move.hBeforeReturns);
        EngRefreshHoldRelease();
    }
    if (fMade && fMoving) {
        if (g_dsp.pView != nullptr && g_dsp.pView->hWnd != nullptr)
            (void)InvalidateRect(g_dsp.pView->hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
        DspUpdateDisplay();
    }
    g_boxUi.fCreatingFromSelection = 0;
    (void)VwShowBoxFrame();
    CmdEndWaitCursor();
    return 0;
}

int EdtEditBoxObject()
{
    CmdBeginWaitCursor();
    void* pItem = ObjFindBoxObject(0);
    if (pItem == nullptr) {
        const LONG lBox = CmdAppQueryEnvValue(kCmdEnvBoxNumber, 0);
        if (ObjCreateBoxItemFromDrawing(CmdAppCurDocWnd(), lBox) == 1)
            pItem = ObjFindBoxObject(0);
    }
    const int nResult = pItem != nullptr && ObjActivateBoxItem(pItem, 1, 0) != 0 ? 1 : 0;
    CmdEndWaitCursor();
    return nResult;
}
