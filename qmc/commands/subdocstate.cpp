// subdocstate.cpp: the substructure editing state of a document window: opening it from the
// menus, stepping and closing from the feature bars, leaving it when a window closes, and the
// synchronisation of a substructure with its page.
#include "commands/subdocstate.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/boxtext.h"
#include "commands/goto.h"
#include "commands/history.h"
#include "commands/substructures.h"
#include "commands/wintitle.h"
#include "core/inputflags.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/lines/dsplists.h"
#include "docwnd/comments.h"
#include "docwnd/contextmenu.h"
#include "docwnd/docservices.h"
#include "docwnd/screen.h"
#include "docwnd/windowlock.h"
#include "engine/codes.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/markers.h"
#include "engine/pagefind.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/subdocseams.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/interp/services.h"
#include "format/markgoto.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/pendingop.h"
#include "graphics/gfxseams.h"
#include "graphics/imagebrowse.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <vector>

EDTSUBSTRUCTSTATE g_edtSubstruct{};

namespace {

constexpr LONG kSdExitNext = 15;
constexpr LONG kSdExitPrevious = 1;
constexpr UINT kSdStrHeaderWord = 2830;
constexpr UINT kSdStrFooterWord = 2831;
constexpr UINT kSdStrWatermarkWord = 2832;
constexpr UINT kSdStrNoSubstructure = 3818;
constexpr UINT kSdStrNoNext = 3819;
constexpr UINT kSdStrNoPrevious = 3820;
constexpr UINT kSdStrImageTitle = 2747;    // the title of the watermark image's file dialog
constexpr WORD kSdWatermarkImageBox = 6;   // the box that holds a watermark's image
constexpr WORD kSdCodeComment = 0x1DD4;
constexpr WORD kSdCodeEndnotePlacement = 0x14D3;
constexpr WORD kSdCmdFootnoteCreateProduct = 0x00D5;
constexpr WORD kSdViewDraft = 1;
constexpr BYTE kSdGroupHeader = 0xD6;
constexpr BYTE kSdFeatureBarOpen = 2;      // the feature-bar record's state while the bar is shown

// The menu commands and the product command each sends.
struct SDMENUROW {
    WORD wCommand;
    WORD wProduct;
    UINT uTitle;
    bool fWatermark;
};
constexpr SDMENUROW kSdMenus[] = {
    {0x82BD, 0x00CF, 5030, false}, {0x82BE, 0x00D0, 5031, false}, {0x82C0, 0x00D1, 5032, false},
    {0x82C1, 0x00D2, 5033, false}, {0x82D1, 0x00D3, 5034, true},  {0x82D2, 0x00D4, 5035, true},
};
enum : WORD {
    kSdBarHeaderClose = 0x84BF, kSdBarWatermarkClose,
};

bool SdIsHeaderKind(WORD wKind) { return wKind >= kEngKindHeaderFirst && wKind <= kEngKindFooterB; }
bool SdIsWatermarkKind(WORD wKind) { return wKind == 7 || wKind == kEngKindHeaderLast || wKind == kEngKindWatermark3; }
bool SdIsNoteKind(WORD wKind) { return wKind == kEngKindNote || wKind == kEngKindNote2 || wKind == kEngKindNoteListed; }

// Sends a product command and answers what the substructure command it ran answered (the
// executor keeps a product command's answer to itself), else the send's result.
int SdSendProduct(CQMToken& tok)
{
    g_edtSubstruct.nLastResult = 0;
    const int nResult = tok.Send();
    return g_edtSubstruct.nLastResult != 0 ? g_edtSubstruct.nLastResult : nResult;
}

int SdSendExit(LONG lAction = -1)
{
    CQMToken exit(kCmdSubstructureExit);
    if (lAction >= 0) {
        (void)exit.SetParamCount(1);
        (void)exit.SetParamInteger(0, lAction);
    }
    return SdSendProduct(exit);
}

bool SdInputIsQuiet()
{
    return (CmdAppInputStateFlags() & kAppInputQuietMask) == kAppInputQuiet;
}

// The anchor offset of the current substructure in its parent's text; false when it is none.
bool SdAnchorOfCurrent(DWORD* pdwAnchor)
{
    DOCSTATE* hParent = g_eng.doc.hParent;
    if (hParent == nullptr)
        return false;
    for (UINT i = 1; i <= EngSubDocCount(hParent); ++i) {
        const ENGSUBDOCENTRY* pEntry = EngSubDocEntry(hParent, i);
        if (pEntry != nullptr && pEntry->hDoc == g_eng.hDocCurrent) {
            *pdwAnchor = pEntry->dwAnchor;
            return true;
        }
    }
    return false;
}

// Moves raw to an absolute text offset of the current text.
void SdMoveToOffset(DWORD dwOffset)
{
    const DWORD dwHere = EngTextCursorOffset();
    if (dwOffset > dwHere)
        (void)EngTextMoveForwardLong(LONG(dwOffset - dwHere));
    else
        EngTextMoveBackLong(LONG(dwHere - dwOffset));
}

DOCWNDINFO* SdInfoOf(HWND hWnd)
{
    return hWnd != nullptr ? CmdAppDocWndInfoOf(hWnd) : nullptr;
}

}  // namespace

UINT EdtTitleTextOfKind(WORD wKind)
{
    if (wKind == kEngKindNote)
        return kEdtTitleFootnote;
    if (wKind == kEngKindNote2 || wKind == kEngKindNoteListed)
        return kEdtTitleEndnote;
    if (wKind >= kEngKindHeaderFirst && wKind <= kEngKindHeaderLast)
        return kEdtTitleHeaderA + (wKind - kEngKindHeaderFirst);
    return 0;
}

namespace {

// The page of the current text whose text holds offset dwOffset: the last of the pages up to the
// text's last page (EngLastPageIndex) whose first line starts at or before it, copied into *pPage
// with its index. False when no page is laid out or none starts there.
bool SdPageOfOffset(DWORD dwOffset, DSPPAGE* pPage, DWORD* piPage)
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->cPerBlock == 0)
        return false;
    // A text made current comes with its lists unlocked: its current page is locked again.
    if (pPages->pCurrent == nullptr && pPages->iCurrent < pPages->cRecords)
        (void)EngListSeek(pPages, pPages->iCurrent);
    const DWORD iLast = EngLastPageIndex(pPages);
    bool fFound = false;
    for (DWORD i = 0; iLast != kEngNoPage && i <= iLast; ++i) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        DWORD dwStart = 0;
        if (p == nullptr || !EngPageTextStart(*p, &dwStart) || dwStart > dwOffset)
            break;
        *pPage = *p;
        *piPage = i;
        fFound = true;
    }
    return fFound;
}

}  // namespace

WORD EdtAnchorCodeOfKind(WORD wKind)
{
    if (wKind == kEngKindNote)
        return 0x00D7;
    if (wKind == kEngKindNote2 || wKind == kEngKindNoteListed)
        return 0x02D7;
    if (wKind >= kEngKindHeaderFirst && wKind <= kEngKindHeaderLast)
        return WORD(kSdGroupHeader | ((wKind - kEngKindHeaderFirst) << 8));
    if (wKind == kEngKindWatermark3)
        return WORD(kSdGroupHeader | (kEdtSubPageBorder << 8));
    if (wKind == kEngKindComment)
        return kSdCodeComment;
    return 0;
}

void CmdSyncSubdocState()
{
    // FIXME: the object hover highlight is cleared here once the page display keeps one.
    EdtSyncSubdocWithPage();
    (void)VwShowBoxFrame();
}

void EdtSyncSubdocWithPage()
{
    if ((g_edtSubstruct.bFlags & kEdtSubstructContextSet) != 0 || g_eng.doc.wContextKind == 0)
        return;
    DWORD dwAnchor = 0;
    if (!SdAnchorOfCurrent(&dwAnchor))
        return;
    // The anchor and the pages are the parent text's: it is made current meanwhile.
    DOCSTATE* hSub = g_eng.hDocCurrent;
    const WORD wKind = g_eng.doc.wContextKind;
    if (EngSelectDocument(g_eng.doc.hParent) == nullptr)
        return;
    // An endnote stands where the endnote list is placed: the first placement code after its
    // anchor. Without one it stays an endnote of kind 2, placed at the end.
    bool fPlaced = false;
    const bool fEndnote = wKind == kEngKindNote2 || wKind == kEngKindNoteListed;
    if (fEndnote) {
        const BYTE hMark = EngMarkSave();
        SdMoveToOffset(dwAnchor);
        fPlaced = EngFindCodeForward(kSdCodeEndnotePlacement) == 0;
        const DWORD dwPlacement = EngTextCursorOffset();
        EngMarkReturn(hMark);
        if (fPlaced)
            dwAnchor = dwPlacement;
    }
    DSPPAGE found{};
    DWORD iFound = 0;
    const bool fFound = SdPageOfOffset(dwAnchor, &found, &iFound);
    if (EngSelectDocument(hSub) == nullptr)
        return;
    if (fEndnote)
        g_eng.doc.wContextKind = fPlaced ? kEngKindNoteListed : kEngKindNote2;
    if (!fFound)
        return;
    // The substructure formats as on that page.
    FMTPAGEDEF& def = g_fmt.pageDef;
    def.lTextTop = found.bodyOffset;
    def.lTextBottom = found.bodyBottom;
    def.lTopMargin = found.topAreaHeight;
    def.lBottomMargin = found.bottomAreaHeight;
    def.lPageLength = found.paperHeight;
    g_edtSubstruct.iPage = iFound;
    g_edtSubstruct.bFlags |= kEdtSubstructContextSet;
}

void EdtFollowSubstructEdit()
{
    g_eng.bSubstructEdit = BYTE(EngSubDocInnermostKind());
}

void EdtLayOutOpenedSubstructure()
{
    EdtFollowSubstructEdit();
    CmdSyncSubdocState();
    (void)FmtRefreshAtCursor(0);
}

void EdtFollowEquationEdit()
{
    EdtFollowSubstructEdit();
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    if (pInfo == nullptr)
        return;
    const bool fIn = g_eng.doc.wContextKind == kEngKindBoxContent;
    if (fIn && pInfo->subdocKind == 0)
        pInfo->subdocKind = kEngKindBoxContent;
    else if (!fIn && pInfo->subdocKind == kEngKindBoxContent)
        pInfo->subdocKind = 0;
}

void EdtExitSubdocAndStep()
{
    EngSubDocLeave();
    EdtFollowSubstructEdit();
    g_edtSubstruct.bFlags &= BYTE(~kEdtSubstructContextSet);
    (void)FmtCodeAdvance();
}

int EdtSubstructureStep(BOOL fNext)
{
    const WORD wCode = EdtAnchorCodeOfKind(g_eng.doc.wContextKind);
    DWORD dwAnchor = 0;
    if (wCode == 0 || !SdAnchorOfCurrent(&dwAnchor))
        return 1;
    EngSubDocLeave();
    EdtFollowSubstructEdit();
    g_edtSubstruct.bFlags &= BYTE(~kEdtSubstructContextSet);
    SdMoveToOffset(dwAnchor);
    if (fNext)
        (void)FmtCodeAdvance();   // past the open one's anchor
    const LONG lTarget = fNext ? kEdtFindNextSub : kEdtFindPreviousSub;
    if (EdtFindSubstructureCode(lTarget, wCode, 0) == 0 && EdtOpenSubstructureHere() == 0)
        return 0;
    // None: the one that was open opens again.
    SdMoveToOffset(dwAnchor);
    (void)EdtOpenSubstructureHere();
    (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    g_edtSubstruct.nLastResult = kEdtNoticeNoSubstructure;
    return kEdtNoticeNoSubstructure;
}

namespace {

// A window that has begun an operation on the open substructure of the current document is
// asked to finish it first: true when it was asked.
bool SdFinishPendingOperation(HWND hWnd)
{
    const FRMPENDINGOP op = CmdAppPendingOperation(hWnd);
    if (op.wKind != kFrmPendingSubdoc || op.hDoc != g_eng.hDocCurrent || op.wSubdocKind != g_eng.doc.wContextKind)
        return false;
    (void)PostMessageA(hWnd, kFrmMsgFinishPending, 0, 0);
    return true;
}

// The leave of the window's recorded state: 1 when the window has a record, else 0.
int SdLeaveRecordedState(HWND hWnd, int nArgument)
{
    DOCWNDINFO* pInfo = SdInfoOf(hWnd);
    if (pInfo == nullptr)
        return 0;
    const WORD wKind = pInfo->subdocKind;
    // Only the window's bookkeeping is undone while the input state or a macro's close keeps
    // the engine where it is, or while the feature bars hold it without letting it go.
    const WORD wBarFlags = CmdAppFeatureBarFlags(hWnd);
    const bool fMayExit = (CmdAppInputStateFlags() & kAppInputNoExit) == 0 && !CmdAppMacroClosing()
        && (wBarFlags == 0 || (wBarFlags & kFrmFeatureBarLetsExit) != 0);
    // An equation box's equation typed in the window: closing the window first closes the
    // equation into its box, as the context menu's Close does, so that the document's own
    // changes are asked about after it.
    if (wKind == kEngKindBoxContent) {
        if (fMayExit && g_eng.doc.wContextKind == wKind)
            VwCloseSubdocFromMenu();
        pInfo->subdocKind = 0;
        return 1;
    }
    if ((wKind >= 1 && wKind <= 11) || wKind == kEngKindComment || wKind == kEngKindNoteListed || wKind == kEngKindWatermark3)
        EdtRecordCursorHistory(kEdtHistoryCursor);
    const bool fExit = fMayExit && g_eng.doc.wContextKind == wKind;
    if (SdIsHeaderKind(wKind) && fExit && SdFinishPendingOperation(hWnd))
        return 1;
    if (SdIsNoteKind(wKind) || SdIsHeaderKind(wKind)) {
        EdtTitleRemoveFrom(pInfo, EdtTitleTextOfKind(wKind), TRUE);
        if (SdIsNoteKind(wKind) || fExit)
            CmdAppDockedLeave(hWnd);
        pInfo->subdocKind = 0;
        if (fExit)
            (void)SdSendExit();
        g_edtSubstruct.bFlags &= BYTE(~kEdtSubstructContextSet);
        return 1;
    }
    if (SdIsWatermarkKind(wKind)) {
        if (SdFinishPendingOperation(hWnd))
            return 1;
        if (wKind != kEngKindWatermark3)
            EdtTitleRemoveFrom(pInfo, EdtTitleTextOfKind(wKind), TRUE);
        if (fExit)
            CmdAppDockedLeave(hWnd);
        pInfo->subdocKind = 0;
        if (fExit) {
            CmdBeginWaitCursor();
            (void)SdSendExit();
            CmdEndWaitCursor();
        }
        g_edtSubstruct.bFlags &= BYTE(~kEdtSubstructContextSet);
        return 1;
    }
    if (wKind == kEngKindReference) {
        if (fExit)
            (void)SdSendExit();
        return 1;
    }
    if (wKind == kEngKindBoxText || wKind == kEngKindTableText) {
        EdtLeaveBoxText(wKind, nArgument, 0);
        return 1;
    }
    if (wKind == kEngKindComment) {
        VwCommentLeave(fExit ? TRUE : FALSE);
        return 1;
    }
    return 1;
}

}  // namespace

int CmdLeaveSubdocState(HWND hWnd, int nArgument)
{
    const int nHandled = SdLeaveRecordedState(hWnd, nArgument);
    // Whatever the window undid, the byte tells what the engine still holds.
    EdtFollowSubstructEdit();
    return nHandled;
}

int CmdRestoreSubdocState(HWND hWnd, int nArgument)
{
    const DOCWNDINFO* pInfo = SdInfoOf(hWnd);
    if (pInfo == nullptr || pInfo->subdocKind == 0)
        return 0;
    if (nArgument != 0)
        return CmdLeaveSubdocState(hWnd, nArgument);
    switch (VwResumeWindowSubdoc(pInfo->frameWnd)) {
    case kVwSubdocResumed:
        EdtFollowSubstructEdit();
        return 1;
    case kVwSubdocGone:
        // The sub-document went meanwhile: only the window's bookkeeping is left to undo.
        (void)CmdLeaveSubdocState(hWnd, 0);
        return 1;
    default:
        return 0;
    }
}

void CmdSetSubdocTitle(WORD wCode)
{
    UINT uText = kEdtTitleHeaderA;
    if (wCode == 0)
        uText = EdtTitleTextOfKind(g_eng.doc.wContextKind);
    else if (wCode == 0x01D6 || wCode == 0x02D6 || wCode == 0x03D6)
        uText = kEdtTitleHeaderA + (wCode >> 8);
    if (uText != 0)
        (void)CmdSetTitleSuffix(uText, TRUE);
    if (DOCWNDINFO* pInfo = CmdAppCurDocWndInfo())
        pInfo->subdocKind = g_eng.doc.wContextKind;
    EdtFollowSubstructEdit();
}

void EdtLeaveHeaderFooter(WORD wKind, int /*nFlags*/)
{
    if (DOCWNDINFO* pInfo = CmdAppCurDocWndInfo()) {
        EdtTitleRemoveFrom(pInfo, EdtTitleTextOfKind(wKind), TRUE);
        pInfo->subdocKind = 0;
    }
    g_edtSubstruct.bFlags &= BYTE(~kEdtSubstructContextSet);
    EdtFollowSubstructEdit();
}

void EdtLeaveWatermark(WORD wKind, int /*nFlags*/)
{
    if (DOCWNDINFO* pInfo = CmdAppCurDocWndInfo()) {
        if (wKind != kEngKindWatermark3)
            EdtTitleRemoveFrom(pInfo, EdtTitleTextOfKind(wKind), TRUE);
        pInfo->subdocKind = 0;
    }
    g_edtSubstruct.bFlags &= BYTE(~kEdtSubstructContextSet);
    EdtFollowSubstructEdit();
}

void EdtEnterWatermark(WORD wCode)
{
    const UINT uText = (wCode >> 8) == 5 ? kEdtTitleWatermarkA + 1 : kEdtTitleWatermarkA;
    // The main-text mode text goes once the document was changed: a watermark is no main text.
    if (g_eng.doc.bModified != 0)
        EdtTitleUpdateMode(kEdtTitleMainText, TRUE);
    EdtTitleUpdateMode(uText, FALSE);
    (void)CmdSetTitleSuffix(uText, TRUE);
    if (DOCWNDINFO* pInfo = CmdAppCurDocWndInfo())
        pInfo->subdocKind = g_eng.doc.wContextKind;
    EdtFollowSubstructEdit();
    (void)EngStatusNotifyA();
    CQMToken zoom(kCmdZoomToFullPage);
    (void)zoom.Send();
    (void)EngStatusNotifyB();
}

void CmdOpenNoteEditing()
{
    const UINT uText = EdtTitleTextOfKind(g_eng.doc.wContextKind);
    if (uText != 0)
        (void)CmdSetTitleSuffix(uText, TRUE);
    if (DOCWNDINFO* pInfo = CmdAppCurDocWndInfo())
        pInfo->subdocKind = g_eng.doc.wContextKind;
    EdtFollowSubstructEdit();
}

int CmdSubstructureMenu(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const SDMENUROW* pMenu = nullptr;
    for (const SDMENUROW& m : kSdMenus)
        if (m.wCommand == tok.m_wNumber)
            pMenu = &m;
    if (pMenu == nullptr)
        return -95;
    const UINT cMax = pMenu->fWatermark ? 3 : 2;
    if (tok.m_cParams < 1 || tok.m_cParams > cMax || !tok.HasParam(0) || !tok.IsParamIntType(0))
        return -95;
    const LONG lAction = tok.ParamValue(0);
    if (lAction < kEdtSubDiscontinue || lAction > kEdtSubEdit)
        return -95;
    if (tok.m_cParams > 1 && tok.HasParam(1) && (!tok.IsParamIntType(1) || tok.ParamValue(1) < 0 || tok.ParamValue(1) > 3))
        return -95;
    if (pMenu->fWatermark && tok.m_cParams > 2 && tok.HasParam(2) && (tok.ParamValue(2) < 0 || tok.ParamValue(2) > 1))
        return -95;

    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    const std::string savedTitle = EdtWindowTitle(pInfo);
    const DWORD dwSavedLength = pInfo != nullptr ? pInfo->titleLength : 0;
    const bool fOpens = lAction != kEdtSubDiscontinue;
    const bool fBarShown = pInfo != nullptr && pInfo->featureBars != nullptr;
    if (fOpens && !pMenu->fWatermark)
        g_eng.bHeaderOrFooter = pMenu->uTitle <= kEdtTitleHeaderA + 1 ? 1 : 0;

    CQMToken product(pMenu->wProduct);
    if (tok.m_cParams > 0 && product.SetParamCount(tok.m_cParams) != 0)
        for (UINT i = 0; i < tok.m_cParams; ++i)
            if (tok.HasParam(i))
                (void)product.SetParamFromCell(i, tok.Param(i));
    (void)EngStatusNotifyA();
    const int nResult = SdSendProduct(product);
    (void)EngStatusNotifyB();

    if (nResult == kEdtNoticeNoSubstructure) {
        if (pMenu->fWatermark) {
            if (!SdInputIsQuiet())
                (void)VwMessageWithArg(kSdStrNoSubstructure, pMenu->uTitle, MB_OK | MB_ICONINFORMATION);
            return nResult;
        }
        if (SdInputIsQuiet() && fOpens && pInfo != nullptr) {
            if (fBarShown && g_engSubDocState.wState == kSdFeatureBarOpen)
                EdtTitleRemoveFrom(pInfo, pMenu->uTitle, TRUE);
            pInfo->subdocKind = 0;
        }
        return nResult;
    }
    if (!fOpens || pInfo == nullptr)
        return pMenu->fWatermark ? 0 : nResult;
    // The product command may have retitled the window: the suffix goes onto the title it had.
    pInfo->titleLength = dwSavedLength;
    EdtSetWindowTitle(pInfo, savedTitle);
    (void)CmdSetTitleSuffix(pMenu->uTitle, TRUE);
    if (pMenu->fWatermark) {
        CQMToken zoom(kCmdZoomToFullPage);
        (void)zoom.SetParamCount(1);
        (void)zoom.SetParamInteger(0, 1);
        (void)zoom.Send();
        return 0;
    }
    FmtGotoSavedMark();
    (void)FmtRefreshAtCursor(0);
    pInfo->subdocKind = g_eng.doc.wContextKind;
    EdtFollowSubstructEdit();
    return nResult;
}

int CmdSubstructureBar(CQMToken* pToken)
{
    const WORD wNumber = pToken->m_wNumber;
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    if (wNumber == kSdBarHeaderClose || wNumber == kSdBarWatermarkClose) {
        (void)CmdLeaveSubdocState(pInfo != nullptr ? pInfo->frameWnd : nullptr, 0);
        return 0;
    }
    if (wNumber == kCmdWatermarkImage) {
        (void)GfxBrowseGraphicForBox(kSdWatermarkImageBox, nullptr, kSdStrImageTitle);
        return 0;
    }
    const bool fNext = wNumber == kCmdWatermarkNext || wNumber == kCmdHeaderFooterNext;
    const bool fWatermarkBar = wNumber == kCmdWatermarkNext || wNumber == kCmdWatermarkPrev;
    if (!fWatermarkBar && wNumber != kCmdHeaderFooterNext && wNumber != kCmdHeaderFooterPrev)
        return -96;
    const WORD wKind = g_eng.doc.wContextKind;
    UINT uWord = wKind == kEngKindFooterA || wKind == kEngKindFooterB ? kSdStrFooterWord : kSdStrHeaderWord;
    if (SdIsWatermarkKind(wKind))
        uWord = kSdStrWatermarkWord;
    const std::string savedTitle = EdtWindowTitle(pInfo);
    const WORD wRecorded = pInfo != nullptr ? pInfo->subdocKind : 0;
    const int nAnswer = SdSendExit(fNext ? kSdExitNext : kSdExitPrevious);
    const bool fShow = fWatermarkBar ? nAnswer != 0 : nAnswer == kEdtNoticeNoSubstructure;
    if (fShow) {
        (void)VwMessageWithArg(fNext ? kSdStrNoNext : kSdStrNoPrevious, uWord, MB_OK | MB_ICONINFORMATION);
        if (!fWatermarkBar && pInfo != nullptr)
            pInfo->subdocKind = wRecorded;
    }
    EdtSetWindowTitle(pInfo, savedTitle);
    (void)FmtRefreshAtCursor(0);
    return 0;
}

int EdtSubstructureEditState()
{
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind == 0)
        return kEdtSubstructNone;
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    return pInfo != nullptr && pInfo->subdocKind == wKind ? kEdtSubstructCurrent : kEdtSubstructOther;
}

int EdtResumeSubstructure()
{
    CmdSyncSubdocState();
    if (g_eng.pText != nullptr)
        (void)FmtRefreshAtCursor(0);
    return 0;
}

int EdtOpenSubdocAtCursor()
{
    if (!EdtAnchorIsLive()) {
        (void)EngQueueNoticeCode(kEdtNoticeNoSubstructure);
        return kEdtNoticeNoSubstructure;
    }
    return EdtOpenSubstructureHere();
}

int CmdFootnoteCreate(CQMToken* /*pToken*/)
{
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    const std::string base = EdtWindowTitle(pInfo).substr(0, pInfo != nullptr ? pInfo->titleLength : 0);
    CQMToken create(kSdCmdFootnoteCreateProduct);
    (void)create.Send();
    if (pInfo == nullptr)
        return 0;
    // The creation may retitle the window; the note's mode text goes onto the document's title.
    if (pInfo->viewMode != kSdViewDraft)
        EdtSetWindowTitle(pInfo, base);
    (void)CmdSetTitleSuffix(kEdtTitleFootnote, TRUE);
    pInfo->subdocKind = g_eng.doc.wContextKind;
    EdtFollowSubstructEdit();
    return 0;
}

BOOL EdtSubDocPageExtent(LONG* plTop, LONG* plBottom)
{
    if (g_eng.doc.wContextKind == 0 || (g_edtSubstruct.bFlags & kEdtSubstructContextSet) == 0)
        return FALSE;
    *plTop = g_fmt.pageDef.lTextTop;
    *plBottom = g_fmt.pageDef.lTextBottom;
    return TRUE;
}

BOOL EdtSubstructContextPage(DWORD* piPage)
{
    if ((g_edtSubstruct.bFlags & kEdtSubstructContextSet) == 0)
        return FALSE;
    *piPage = g_edtSubstruct.iPage;
    return TRUE;
}
