// wincommands.cpp: the window commands of the main frame and the document windows, document
// switching, the one-key shortcuts and browse commands, the Go To dialog, the dispatcher's range
// route and the two number-only product commands 0x0339 and 0x033A.
#include "frame/wincommands.h"

#include "cmdnumbers.h"
#include "commands/smallcodes.h"
#include "core/app.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/modelessseams.h"
#include "engine/redrawflags.h"
#include "display/dspstate.h"
#include "display/screen/pagepicture.h"
#include "docwnd/shadowcursor.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "files/upload.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "format/interp/services.h"
#include "frame/docframe.h"
#include "frame/assistant/vantelmgr.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/ruler/marginscale.h"
#include "frame/settingseams.h"
#include "objects/macvalueseams.h"
#include "objects/seams.h"
#include "platform/com/comobj.h"
#include "platform/com/comtypes.h"
#include "platform/com/variant.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/mdi.h"
#include "platform/win/winuser.h"
#include "print/varseams.h"
#include "tables/ui/tbllists.h"

#include <string>

DWORD g_dwCmdSavedWindowState = 0;
BOOL g_fCmdWindowClosing = FALSE;

namespace {

// One window command: its system command, whether it goes to the main frame, and the saved
// state bits it sets and clears.
struct WINCMDROW {
    WORD wNumber;
    UINT uSysCommand;
    BOOL fMainFrame;
    DWORD dwSet;
    DWORD dwClear;
};
constexpr WINCMDROW kWinCmdRows[] = {
    {kCmdExitQuillmarkInterface, SC_CLOSE, TRUE, 0, 0},
    {kCmdAppMaximize, SC_MAXIMIZE, TRUE, kWinStateWndMaximized, kWinStateWndMinimized},
    {kCmdAppMinimize, SC_MINIMIZE, TRUE, kWinStateWndMinimized, kWinStateWndMaximized},
    {kCmdAppMove, SC_MOVE, TRUE, 0, 0},
    {kCmdAppRestore, SC_RESTORE, TRUE, 0, kWinStateWndMaximized | kWinStateWndMinimized},
    {kCmdAppSize, SC_SIZE, TRUE, 0, 0},
    {kCmdAppTaskList, SC_TASKLIST, TRUE, 0, 0},
    {kCmdExitQuillmark, SC_CLOSE, TRUE, 0, 0},
    {kCmdDocMaximize, SC_MAXIMIZE, FALSE, 0, 0},
    {kCmdDocMinimize, SC_MINIMIZE, FALSE, 0, 0},
    {kCmdDocMove, SC_MOVE, FALSE, 0, 0},
    {kCmdDocNext, SC_NEXTWINDOW, FALSE, 0, 0},
    {kCmdWindowNext, SC_NEXTWINDOW, FALSE, 0, 0},
    {kCmdDocRestore, SC_RESTORE, FALSE, 0, 0},
    {kCmdDocSize, SC_SIZE, FALSE, 0, 0},
    {kCmdWindowPrevious, SC_PREVWINDOW, FALSE, 0, 0},
    {kCmdDocPrevious, SC_PREVWINDOW, FALSE, 0, 0},
};

const WINCMDROW* WinCmdRow(WORD wNumber)
{
    for (const WINCMDROW& row : kWinCmdRows) {
        if (row.wNumber == wNumber)
            return &row;
    }
    return nullptr;
}

}  // namespace

int CmdWindowCommand(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    const WINCMDROW* pRow = WinCmdRow(w);
    if (pRow == nullptr)
        return 0;
    if (w == kCmdExitQuillmarkInterface && WebUploadInProgress())
        return 0;
    // A macro that exits must finish its own command first: the exit comes back through the
    // main window's queue, as the automation object's close when that object plays the macro.
    if (w == kCmdExitQuillmark && (MacState() & kMacPlaying) != 0) {
        if (g_hWndMain == nullptr)
            return kTokFailed;
        const WORD wPosted = MacAutomationPlaying() ? kCmdExitQuillmarkInterface : kCmdExitQuillmark;
        PostMessageA(g_hWndMain, WM_COMMAND, wPosted, 0);
        return 0;
    }
    const HWND hTarget = pRow->fMainFrame ? g_hWndMain : FrmCurDocWnd();
    if (hTarget == nullptr || !IsWindow(hTarget))
        return kTokFailed;
    if (pRow->uSysCommand == SC_CLOSE)
        g_fCmdWindowClosing = TRUE;
    (void)EngStatusNotifyA();
    if (pRow->fMainFrame)
        (void)DefFrameProcA(hTarget, g_hWndMDIClient, WM_SYSCOMMAND, pRow->uSysCommand, 0);
    else
        (void)DefMDIChildProcA(hTarget, WM_SYSCOMMAND, pRow->uSysCommand, 0);
    (void)EngStatusNotifyB();
    g_dwCmdSavedWindowState = (g_dwCmdSavedWindowState & ~pRow->dwClear) | pRow->dwSet;
    g_fCmdWindowClosing = FALSE;
    return 0;
}

BOOL CSwitchDocEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || pInfo->frameWnd != hFrame || pInfo->documentNumber != m_wDocNumber)
        return TRUE;
    // The frame's parent is the MDI client that activates it.
    SendMessageA(GetParent(hFrame), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hFrame), 0);
    m_fFound = TRUE;
    return FALSE;
}

int CmdSwitchDoc(CQMToken* pToken)
{
    if (!pToken->IsParamIntType(0))
        return kTokBadParam;
    const LONG lNumber = pToken->ParamValue(0);
    if (lNumber < 0 || lNumber > 0xFFFF)
        return kTokFailed;
    CSwitchDocEnumerator walk{WORD(lNumber)};
    walk.EnumerateAll();
    return walk.m_fFound ? 0 : kTokFailed;
}

int CmdStyleOn(CQMToken* pToken)
{
    UINT cGiven = 0;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (pToken->HasParam(i))
            cGiven = i + 1;
    }
    CQMToken tok(kCmdStyleSystemOn);
    if (cGiven > 0) {
        if (tok.SetParamCount(cGiven) == 0)
            return kTokFailed;
        for (UINT i = 0; i < cGiven; ++i) {
            if (pToken->HasParam(i))
                (void)tok.SetParamFromCell(i, pToken->Param(i));
        }
    }
    return tok.Send();
}

WORD CmdBrowseCommand(int nKind, BOOL fNext)
{
    // {previous, next} per browse-by kind.
    static constexpr WORD kBrowse[kFrmBrowseKinds][2] = {
        {0x0039, 0x0038},   // pages
        {0x036C, 0x036B},   // tables: TablePosPreviousTable, TablePosNextTable
        {0x8173, 0x8171},   // boxes: BoxEditPrevious, BoxEditNext
        {0x0439, 0x043A},   // footnotes
        {0x043C, 0x043D},   // endnotes
        {0x043F, 0x0440},   // headings
        {0x0030, 0x0437},   // go-to history: PosGoPrevious, PosGoNext
        {0x0442, 0x0443},   // comments
        {0x0479, 0x047A},   // text boxes
        {0x0463, 0x0464},   // bookmarks
        {0x0473, 0x0474},   // image boxes
        {0x0476, 0x0477},   // equation boxes
        {0x047C, 0x047D},   // subdocuments
        {0x046F, 0x0470},   // redline
        {0x0471, 0x0472},   // strikeout
    };
    if (nKind < 0 || nKind >= int(kFrmBrowseKinds))
        return 0;
    return kBrowse[nKind][fNext ? 1 : 0];
}

int CmdShortcutKey(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    if (w >= kWinCmdHeading1 && w <= kWinCmdHeading1 + 2)
        return TokSendIntegers(kCmdStyleSystemOn, {68 + (w - kWinCmdHeading1)});
    if (w == kWinCmdHeading4 || w == kWinCmdHeading5)
        return TokSendIntegers(kCmdStyleSystemOn, {71 + (w - kWinCmdHeading4)});
    if (w >= kWinCmdSpacingSingle && w <= kWinCmdSpacingSingle + 2) {
        // 1.0, 1.5 and 2.0 as 16.16 fixed-point numbers.
        const LONG lSpacing = 0x10000 + 0x8000 * LONG(w - kWinCmdSpacingSingle);
        CQMToken tok(kCmdLineSpacing);
        if (tok.SetParamCount(1) == 0)
            return kTokFailed;
        (void)tok.SetParamReal(0, lSpacing);
        return tok.Send();
    }
    if (w == kWinCmdBrowsePrevious || w == kWinCmdBrowseNext) {
        const WORD wSend = CmdBrowseCommand(FrmBrowseKind(FrmCurDocWndInfo()), w == kWinCmdBrowseNext);
        if (wSend == 0)
            return kTokFailed;
        return TokSendIntegers(wSend, {});
    }
    return kTokNotSendable;
}

int CmdGotoDialog(CQMToken* /*pToken*/)
{
    CQMToken blank(kCmdEnvDocBlank);
    (void)blank.Send();
    if (blank.m_pResult != nullptr && blank.m_cbResult >= kTokResultBaseSize &&
        WdsGetU32(blank.m_pResult + kTokResultValueAt) != 0)
        return 0;
    HWND hOwnerDoc = nullptr;
    const HWND hDlg = DlgModelessFind(kDlgGotoTemplate, &hOwnerDoc);
    if (hDlg != nullptr) {
        ShowWindow(hDlg, SW_SHOW);
        SetFocus(hDlg);
        return 0;
    }
    CGotoDlg dlg;
    return dlg.Create(g_hWndMain, FrmCurDocWnd()) ? 0 : kTokFailed;
}

int CmdRunRangeCommand(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    if (w == kCmdPosLineVeryBegin)
        return TokSendIntegers(kCmdPosLineVeryBeg, {});
    if (w == kCmdPosLineBegin)
        return TokSendIntegers(kCmdPosLineBeg, {});
    if ((w >= kWinCmdDdeLinkFirst && w <= kWinCmdDdeLinkLast) || w == kCmdDDEChangeUpdateMode)
        return ObjDdeLinkHandler(pToken);
    return 0;
}

int CmdRedisplay(CQMToken* /*pToken*/)
{
    DspReleaseOffscreenDC();
    g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>(g_eng.redraw.flags | kRedrawWhole);
    g_dsp.missedDrawCount = 0;
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo()) {
        (void)FrmRepaintPanes(pInfo->frameWnd, 1);
        const FRMWNDEXTRA* pExtra = FrmWndExtra(pInfo->frameWnd);
        if (pInfo->showCodes != 0 && pExtra != nullptr && pExtra->hRevealPane != nullptr)
            InvalidateRect(pExtra->hRevealPane, /*lpRect=*/nullptr, /*bErase=*/TRUE);
        FrmRedrawRuler(pInfo->frameWnd);
        // FIXME: the window's side panels are not refreshed yet.
        if (g_vwShadow.hWnd != nullptr && IsWindowVisible(g_vwShadow.hWnd))
            InvalidateRect(g_vwShadow.hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
        AppRefreshDocWindow(pInfo->frameWnd);
    }
    g_eng.redraw.flags = 0;
    return 0;
}

namespace {

inline constexpr UINT kWinStrUntitled = 2825;       // "Document"
inline constexpr UINT kWinStrMainTextMode = 5497;   // the title's mode text of the main text

}  // namespace

std::string CmdUntitledName(WORD wDocNumber)
{
    return WresLoadText(kWresModuleLanguage, kWinStrUntitled) + std::to_string(wDocNumber);
}

int CmdClearDoc(CQMToken* /*pToken*/)
{
    (void)EngStatusNotifyA();
    const int r = TokSendIntegers(kWinCmdRecreateDocument, {});
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo()) {
        // FIXME: the window's side-panel callbacks are not released: the side panels are not
        // built yet.
        pInfo->fileName.Empty();
        pInfo->managementName.Empty();
        AppDrawFileNameText(CmdUntitledName(pInfo->documentNumber).c_str(), 0, kWinStrMainTextMode, 0);
        if (pInfo->openFile != nullptr)
            (void)wclose(pInfo->openFile);
        pInfo->openFile = nullptr;
    }
    (void)EngStatusNotifyB();
    return r;
}

int CmdPublishToFax(CQMToken* /*pToken*/)
{
    if (!PrnPrinterInfo().fFax)
        return 0;
    g_fPrnFaxPrint = TRUE;
    (void)TokSendIntegers(kCmdQMPrint, {});
    g_fPrnFaxPrint = FALSE;
    return 0;
}

int CmdPowerTableSpeedFormat(CQMToken* /*pToken*/)
{
    TblUpdateCurrentStyle();
    CQMToken tok(kCmdTableApplyStyle);
    if (tok.SetParamCount(2) == 0)
        return kTokFailed;
    (void)TblSetStyleParam(&tok, 0);
    (void)tok.SetParamInteger(1, 1);   // ResetAttributes
    return tok.Send();
}

int CmdAssistantShow(CQMToken* /*pToken*/)
{
    IDispatch* pPanel = FrmAssistantDispatch();
    if (pPanel == nullptr)
        return 0;
    // Property 1 of the panel is its shown state; a property put names its value
    // DISPID_PROPERTYPUT.
    constexpr DISPID kDispIdPropertyPut = -3;
    constexpr DISPID kDispIdPanelShown = 1;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    DISPID named = kDispIdPropertyPut;
    DISPPARAMS params{&value, &named, 1, 1};
    (void)pPanel->Invoke(kDispIdPanelShown, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
    return 0;
}

int EdtQuickFormatMode(LONG lMode)
{
    return TokSendIntegers(kCmdQuickFormat, {lMode}) == 0 ? 1 : 0;
}

int EdtQuickFormatOff()
{
    return EdtQuickFormatMode(0);
}

namespace {

inline constexpr WORD kWinCode3ED4 = 0x3ED4;
inline constexpr BYTE kWinCode3ED4Flags = 3;
inline constexpr LONG kWinCode3ED4First = 0xD000;
inline constexpr LONG kWinCode3ED4Last = 0xFEFE;

}  // namespace

int CmdInsertCode3ED4(CQMToken* pToken)
{
    if (g_eng.pText == nullptr || !pToken->HasParam(0))
        return 0;
    const WORD wChar = WORD(pToken->ParamValue(0));
    const BYTE ab[3] = {kWinCode3ED4Flags, BYTE(wChar), BYTE(wChar >> 8)};
    (void)EdtInsertVarCode(BYTE(kWinCode3ED4), BYTE(kWinCode3ED4 >> 8), ab, sizeof ab);
    return 0;
}

int EdtCode3ED4State(CQMToken* pToken)
{
    if (pToken->m_cParams != 1 || !pToken->HasParam(0))
        return 1;
    const LONG l = pToken->ParamValue(0);
    return l >= kWinCode3ED4First && l <= kWinCode3ED4Last ? 0 : 1;
}

int CmdPlaceFromEnd(CQMToken* pToken)
{
    if (g_eng.pText == nullptr || !pToken->HasParam(0))
        return 0;
    const LONG n = pToken->ParamValue(0);
    const DWORD dwLength = EngTextLength();
    // A count beyond the text (a macro's) would put the insertion point outside it.
    if (n < 0 || DWORD(n) > dwLength)
        return 0;
    if (DWORD(n) == dwLength) {
        FmtRunToEnd();
    } else {
        // Markers keep their distance to the end of their text, which is n here: the place is
        // offset L - n from the top. The insertion marker takes it when there is one; otherwise
        // a marker of the moment does.
        const BYTE hInsert = g_eng.doc.hSavedInsertMark;
        if (ENGMARK* pMark = EngMarkSlot(hInsert); pMark != nullptr) {
            pMark->wTextId = g_eng.doc.wTextId;
            pMark->dwDist = DWORD(n);
            FmtGotoSavedMark();
        } else {
            const BYTE h = EngMarkSave();
            pMark = EngMarkSlot(h);
            if (pMark == nullptr)
                return 0;
            pMark->dwDist = DWORD(n);
            EngMarkReturn(h);
        }
    }
    (void)FmtRefreshAtCursor(0);
    return 0;
}
