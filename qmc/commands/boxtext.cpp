// boxtext.cpp: entering and leaving the text or caption of a graphics box (engine states 10 and
// 11), the window title's suffix of those states and the state the window records.
#include "commands/boxtext.h"
#include "boxes/model/boxlist.h"

#include "boxes/draw/boxdraw.h"
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxstate.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/subdocstate.h"
#include "commands/wintitle.h"
#include "core/token.h"
#include "docwnd/screen.h"
#include "display/driver/drivers.h"
#include "display/driver/inplacedraw.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/modalseams.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/subdocseams.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"
#include "graphics/seams.h"
#include "objects/seams.h"
#include "print/drawseams.h"
#include "display/dspstate.h"

EDTBOXTEXTSTATE g_edtBoxText;

namespace {

constexpr LONG kBtBoxEndState = 1;
constexpr int kBtErrClass = 4;
constexpr BYTE kBtDocChangedBits = 0x03;
// Content types of a box whose own text is its content, and of an equation.
constexpr LONG kBtContentText = 1;
constexpr LONG kBtContentText2 = 2;
constexpr LONG kBtContentEquation = 4;

// The window's record of the engine state: the delay-codes text (18) is not one the window shows.
WORD BtRecordedState(WORD wState)
{
    return wState == kEngKindEditA ? 0 : wState;
}

UINT BtSuffixOf(WORD wState)
{
    return wState == kEngKindBoxText ? kEdtTitleBoxState10 : kEdtTitleBoxStateOther;
}

// The display is held: titles stay as they are.
bool BtDisplaySuspended()
{
    return g_eng.cRefreshHold != 0;
}

void BtRecordState(WORD wState)
{
    if (DOCWNDINFO* pInfo = CmdAppCurDocWndInfo())
        pInfo->subdocKind = BtRecordedState(wState);
}

// Which of a box's own texts a step wants: its caption, or the text or equation that is its
// content.
enum class BtText { Caption, Content };

// The packet of the current box's caption or content text and the document whose list holds it
// (the current one when the box names none); 0 when the box has no such text or there is no
// current box.
WORD BtBoxSubdocId(BtText which, DOCSTATE** phIn)
{
    const BOXINST* pBox = BoxCurrentInstance();
    if (pBox == nullptr)
        return 0;
    WORD wId = 0;
    if (which == BtText::Caption) {
        // The caption family keeps its text's packet in the working record.
        const BOXCAPTIONATTR& cap = pBox->working.caption;
        if ((cap.bPresence & kBoxCaptionHasText) != 0)
            wId = cap.wTextId;
    } else {
        // The content query answers nothing inside the box's own text: the box's working
        // record tells the type there.
        LONG lType = BoxQueryValue(kCmdEnvBoxContentType);
        if (lType == 0)
            lType = pBox->working.content.bType;
        if (lType == kBtContentText || lType == kBtContentText2) {
            // The content family's text record holds the packet once the text was made.
            wId = pBox->wTextId;
            if (wId == 0 && pBox->working.content.pText != nullptr)
                wId = pBox->working.content.pText->wTextId;
        }
        else if (lType == kBtContentEquation)
            wId = pBox->wEquationId;
    }
    *phIn = pBox->hBoxDoc != nullptr ? pBox->hBoxDoc : g_eng.hDocCurrent;
    return *phIn != nullptr ? wId : 0;
}

// The open sub-document of the current box's caption or content text, or null.
DOCSTATE* BtOpenBoxText(BtText which)
{
    DOCSTATE* hIn = nullptr;
    const WORD wId = BtBoxSubdocId(which, &hIn);
    return wId != 0 ? EngLookupSubDocument(hIn, wId) : nullptr;
}

// Runs a step inside hDoc and makes the document that was current current again; nothing when
// hDoc cannot be made current.
template <typename FN>
void BtInsideDocument(DOCSTATE* hDoc, FN&& fnStep)
{
    DOCSTATE* hHere = g_eng.hDocCurrent;
    if (hDoc != hHere && EngSelectDocument(hDoc) == nullptr)
        return;
    fnStep();
    if (hHere != nullptr && g_eng.hDocCurrent != hHere)
        (void)EngSelectDocument(hHere);
}

}  // namespace

bool EdtIsBoxTextState(WORD wState)
{
    return wState == kEngKindBoxText || wState == kEngKindTableText;
}

DOCSTATE* EdtBoxSubdocument()
{
    // A box may have its caption and its content text open at once: the one the user is in
    // comes first.
    DOCSTATE* hCaption = BtOpenBoxText(BtText::Caption);
    DOCSTATE* hContent = BtOpenBoxText(BtText::Content);
    if (hContent != nullptr && (hCaption == nullptr || hContent == g_eng.hDocCurrent))
        return hContent;
    return hCaption;
}

int EdtEnterBoxText(WORD wCommand)
{
    BOXINST* pBox = BoxCurrentInstance();
    if (pBox == nullptr)
        return -96;
    // The caption's command enters the caption, the content's command the box's text or
    // equation: the other of the two, open already, is not the one asked for.
    const BtText which = wCommand == kCmdBoxContentEdit ? BtText::Content : BtText::Caption;
    DOCSTATE* hIn = nullptr;
    const WORD wId = BtBoxSubdocId(which, &hIn);
    if (wId != 0 && EngLookupSubDocument(hIn, wId) != nullptr) {
        if (PfxSetCurrentLookup(wId) != 0)
            return 0;
        (void)CmdAppErrorSet(kBtErrClass, kEdtErrBoxSubdocMissing, 0);
        return -96;
    }
    // The user is in the box's other text: it is saved and left first, so that the text asked
    // for opens beside the box's document, at the box, as it does from there, and leaving it
    // comes back there.
    const BtText other = which == BtText::Caption ? BtText::Content : BtText::Caption;
    DOCSTATE* hOther = BtOpenBoxText(other);
    if (hOther != nullptr && hOther == g_eng.hDocCurrent) {
        EdtLeaveBoxText(g_eng.doc.wContextKind, /*fExitSubdocument=*/1, /*fEndBoxEditing=*/0);
        if (g_eng.hDocCurrent == hOther)
            return -96;
    }
    if (pBox->hBoxDoc == nullptr || pBox->hBoxDoc != g_eng.hDocCurrent)
        GfxSelectBoxByNumber(EdtGetCurrentBoxNumber());
    // The box lies in the document it is entered from: its text is listed there.
    if (pBox->hBoxDoc == nullptr && !EdtIsBoxTextState(g_eng.doc.wContextKind))
        pBox->hBoxDoc = g_eng.hDocCurrent;
    g_gfxSel.bEditorFlags |= kGfxEditStarted;
    g_eng.bBoxSelection = 1;
    EdtClearModeTitle();
    // The text opens from the box's code, anchored there, also when the user was brought back to
    // where they were typing after leaving one of the box's texts.
    BoxGotoCurrentCode();
    // The box's text is typed in place, inside the box on its page: the page is laid out
    // through the box (a new box is placed once its page is formatted) and its room measured.
    const bool fInPlace = wCommand == kCmdBoxContentEdit && BoxLists().wCurrentBox != 0
                          && !EdtIsBoxTextState(g_eng.doc.wContextKind) && g_eng.doc.hParent == nullptr;
    const WORD wBox = WORD(BoxLists().wCurrentBox - 1);
    LONG dx = 0, dy = 0, lWidth = 0;
    if (fInPlace) {
        const BYTE hCursor = EngMarkSave();
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
        (void)EngFormatToPage(pPage != nullptr ? pPage->numbers[0] : 0);
        EngMarkReturn(hCursor);
    }
    const bool fRoom = fInPlace && BoxTextRoomOnPage(wBox, &dx, &dy, &lWidth);
    if (fRoom)
        DspInPlaceKeepParentFormat();
    CQMToken tok(wCommand);
    const int nResult = tok.Send();
    if (nResult == 0 && fRoom && g_eng.doc.wContextKind == kEngKindBoxText)
        BoxBeginTextInPlace(wBox, dx, dy, lWidth);
    else if (fRoom)
        DspInPlaceDropParentFormat();
    if (nResult == 0)
        (void)EdtSetBoxTextTitle(g_eng.doc.wContextKind, 0);
    return nResult;
}

void EdtClearModeTitle()
{
    if ((g_eng.doc.bModified & kBtDocChangedBits) == 0 && !g_edtBoxText.strRememberedTitle.empty())
        return;
    EdtTitleUpdateMode(kEdtTitleMainText, TRUE);
    std::string title = EdtWindowTitle(CmdAppCurDocWndInfo());
    if (title.size() > kEdtBoxTitleChars)
        title.resize(kEdtBoxTitleChars);
    g_edtBoxText.strRememberedTitle = title;
}

int EdtSetBoxTextTitle(WORD wState, int fClearMode)
{
    if (fClearMode != 0)
        EdtBoxTextPrepare(0);
    AppCaretShowHide(g_dsp.pView);
    EdtClearModeTitle();
    // A title change that left the window without a caption: the document's other frames give it
    // theirs.
    if (EdtWindowTitle(CmdAppCurDocWndInfo()).empty()) {
        CmdAppSetCaptions();
    }
    if (!BtDisplaySuspended())
        (void)CmdSetTitleSuffix(BtSuffixOf(wState), TRUE);
    BtRecordState(wState);
    // The engine's editing state follows the box text now entered, as for headers and notes:
    // SubstructureExit then leaves it.
    EdtFollowSubstructEdit();
    return 1;
}

void EdtBoxTextPrepare(int nFlag)
{
    const BOXINST* pBox = BoxCurrentInstance();
    DOCSTATE* hBoxDoc = pBox != nullptr ? pBox->hBoxDoc : nullptr;
    if (hBoxDoc == nullptr)
        return;
    if (EdtIsBoxTextState(g_eng.doc.wContextKind)) {
        BtInsideDocument(hBoxDoc, [] {
            GfxHideSelectionHandles();
            GfxSelectBoxByNumber(EdtGetCurrentBoxNumber());
        });
        return;
    }
    if (nFlag == 0 || hBoxDoc == g_eng.hDocCurrent)
        return;
    // The box document held open beside this one ends its box there, out of sight.
    BtInsideDocument(hBoxDoc, [] {
        const BYTE hMark = EngMarkSave();
        EngMarkSetFlag40(hMark);
        ++g_eng.cRefreshHold;
        CQMToken end(kCmdBoxEnd);
        if (end.SetParamCount(1) != 0 && end.SetParamInteger(0, kBtBoxEndState) != 0)
            (void)end.Send();
        EngMarkReturn(hMark);
        EngRefreshHoldRelease();
        (void)FmtRefreshAtCursor(0);
    });
}

void EdtLeaveBoxText(WORD wState, int fExitSubdocument, int fEndBoxEditing)
{
    const WORD wModal = g_engModalSeams.wModalEdit;
    const bool fNavigating = g_engSubDocState.fSwitching != FALSE;
    const bool fQuiet = (MacState() & kMacPlaying) != 0 || fNavigating || PrnIsPrinting() ||
                        (wModal != 0 && (wModal & kEngModalLetsBoxEnd) == 0);
    bool fShowCaret = true;
    if (wModal == 0 && !fNavigating) {
        EdtBoxTextPrepare(0);
    } else {
        EdtBoxTextPrepare(1);
        fShowCaret = false;
        if (wModal != 0 && fExitSubdocument != 0 && !EngOfferModalEditEnd()) {
            g_engModalSeams.wEditLock &= WORD(~kEngEditLockLeave);
            return;
        }
    }
    const bool fSuspended = BtDisplaySuspended();
    if (EdtIsBoxTextState(wState) && !fSuspended)
        EdtTitleUpdateMode(BtSuffixOf(wState), TRUE);
    if (fExitSubdocument != 0 || EdtBoxSubdocument() != nullptr) {
        if (fSuspended)
            (void)VwHideCaret(g_dsp.pView);
        CQMToken exit(kCmdSubstructureExit);
        (void)exit.Send();
    }
    const WORD wNow = g_eng.doc.wContextKind;
    if (EdtIsBoxTextState(wNow) && !fSuspended)
        (void)CmdSetTitleSuffix(BtSuffixOf(wNow), TRUE);
    bool fEnded = false;
    if (fEndBoxEditing != 0 && !fQuiet && (g_gfxSel.bEditorFlags & kGfxEditMoving) == 0) {
        GfxEndBoxEditing();
        fEnded = true;
    }
    BtRecordState(wNow);
    if (fShowCaret && !fEnded)
        AppCaretShowHide(g_dsp.pView);
}

int EdtBoxTextLeaveCheck()
{
    if (CmdAppCurDocWndInfo() == nullptr || BoxCurrentInstance() != nullptr)
        return -96;
    EdtLeaveBoxText(g_eng.doc.wContextKind, 1, 1);
    if (g_eng.hDocCurrent == nullptr)
        g_eng.bBoxSelection = 0;
    return 0;
}
