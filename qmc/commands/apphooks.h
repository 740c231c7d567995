// apphooks.h: what the editing commands ask of the application floor above them (the core's
// loop, executors, settings and services, the frame's window records, the bars and the
// dialogs), through a record that start-up fills (core/connect.h), so that the commands include
// none of them. An empty slot answers as its comment says: the "nothing there" answer.
#pragma once

#include "core/cmdtables.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "engine/windowglue.h"
#include "frame/pendingop.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;
struct DOCWNDINFO;
struct HYPHENPROMPT;
struct TOKENPARAM;

struct CMDAPPHOOKS {
    // EngRunDeferredIdle (core/mainloop.h): the actions deferred to the next idle moment.
    void (*pfnRunDeferredIdle)();
    // SysDocLanguage (core/optlibs.h): the document language's two letters; empty from an empty
    // slot.
    std::string (*pfnDocLanguage)();
    // BarRefreshMenus (bars/barrefresh.h): the menus brought up to date.
    void (*pfnRefreshMenus)();
    // g_fAppCaretFlag (core/lineedit.h) set: whether the caret is to be shown when the view
    // allows it (cleared while a graphics box is taken up for editing); nothing from an empty slot.
    void (*pfnSetCaretFlag)(BOOL fShown);
    // TokExecProductCommand (core/exec.h): runs a product command in the command frame; an empty
    // slot runs nothing and answers 2 (not available).
    int (*pfnExecProductCommand)(CQMToken* pToken);
    // TokRunEnvQuery and EngQueryEnvValue (core/exec.h): a system-variable query's cells, and its
    // first cell as an integer; an empty slot answers null with no cells, and 0.
    TOKENPARAM* (*pfnRunEnvQuery)(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
    LONG (*pfnQueryEnvValue)(WORD wNumber, int nSelector);
    // TokProductEntryForRun (core/dispatch.h): the product-command record the executor runs;
    // null from an empty slot.
    const CMDENTRY* (*pfnProductEntryForRun)(WORD wNumber);
    // AppInputStateFlags and AppDocViewDialog (core/appseams.h): the application's input-state
    // flags (0 from an empty slot) and the open dialog that hosts a document view (null).
    DWORD (*pfnInputStateFlags)();
    HWND (*pfnDocViewDialog)();
    // FrmDocWndRecords (frame/docwndrecord.h): every document window's record (none from an
    // empty slot).
    // The current window's record, the current window, the main window and the assistant's
    // pending position are the window's record's (docwnd/uphooks.h); the main window is the
    // engine's answer (EngGetMainWnd).
    std::vector<DOCWNDINFO*> (*pfnDocWndInfoList)();
    // The undo history and list-variables dialogs (dialogs/24/runseams.h, CUndoRedoHistNewDlg,
    // CListVarDlg) run modally; an empty slot shows nothing and answers 0.
    INT_PTR (*pfnUndoHistoryDialog)();
    INT_PTR (*pfnListVariablesDialog)();
    // The document-variables editor is open (dialogs/24/runseams.h, g_fDlgVarsEditorOpen);
    // FALSE from an empty slot.
    BOOL (*pfnVarsEditorOpen)();
    // EngBookmarkFindSwitch (core/subdocswitch.h): sends a bookmark find and moves to the
    // sub-document the bookmark lies in; answers the send's result (1, not found, from an empty
    // slot).
    int (*pfnBookmarkFindSwitch)(CQMToken& find, BOOL fSwitchNow);
    // TokCheckAvailable (core/availability.h): 0 (also from an empty slot) when the command is not
    // available now.
    int (*pfnCheckAvailable)(CQMToken* pToken);
    // BarEndFeaturePreview (bars/featprev/featprev.h): ends a bar's feature preview; FALSE from an
    // empty slot.
    BOOL (*pfnEndFeaturePreview)();
    // AppErrorSet on the program's error report (core/errreport.h): records message nCode of
    // class nClass (core/errclasses.h) with style dwStyle; an empty slot records nothing and
    // answers 0.
    int (*pfnErrorSet)(int nClass, int nCode, DWORD dwStyle);
    // The document windows' captions set again (frame/setcaption.h, CSetCaptionEnumerator).
    void (*pfnSetCaptions)();
    // DlgModelessFind (dialogs/21/modelessseams.h): the open modeless dialog of a template and
    // its owner document window (null, and *phOwnerDoc untouched, from an empty slot); and
    // DlgGotoRefresh (dialogs/24/seams.h): the Go To dialog brought up to date.
    HWND (*pfnModelessFind)(UINT uTemplate, HWND* phOwnerDoc);
    void (*pfnGotoRefresh)(HWND hDlg);
    // FrmGetInsertionPosition (frame/appbar/statusbox.h): the insertion point's position; 0, 0
    // from an empty slot.
    void (*pfnInsertionPosition)(LONG* plX, LONG* plY, BOOL fPageView);
    // FrmRepaintPanes (frame/docframe.h): repaints a document frame's panes; 0 from an empty slot.
    int (*pfnRepaintPanes)(HWND hFrame, int nUpdate);
    // The outline number and insert-paragraph-number dialogs (dialogs/21/outlinedlgseams.h) run
    // modally; an empty slot shows nothing and answers 0.
    INT_PTR (*pfnOutlineNumberDialog)();
    INT_PTR (*pfnInsertParagNumDialog)();
    // The hyphenation prompt's dialog (dialogs/21/formatdlgseams.h, CHyphenDlg) run modally on
    // the prompt; an empty slot answers -1, as a dialog that cannot be made does.
    INT_PTR (*pfnHyphenDialog)(HYPHENPROMPT* pPrompt);
    // The docking list of the current document window told that a command started a selection,
    // and hWnd's list told that its document context is about to go (frame/dftlist.h,
    // DftApplyStateOf); nothing from an empty slot.
    void (*pfnDockedSelectionStarted)();
    void (*pfnDockedLeave)(HWND hWnd);
    // FrmPendingOperation (frame/seams.h): the operation hWnd's window has begun and not
    // finished (frame/pendingop.h); none (kind 0) from an empty slot.
    FRMPENDINGOP (*pfnPendingOperation)(HWND hWnd);
    // FrmFeatureBarFlags (frame/featbar/featbar.h): the feature-bar flags of hWnd's frame; 0
    // from an empty slot.
    WORD (*pfnFeatureBarFlags)(HWND hWnd);
    // AppMacroClosing (core/appseams.h): a macro-controlled close runs; FALSE from an empty slot.
    BOOL (*pfnMacroClosing)();
    // FrmGetDocWndInfo (frame/paneseams.h): hWnd's document window record; null from an empty
    // slot.
    DOCWNDINFO* (*pfnDocWndInfoOf)(HWND hWnd);
    // commands and small units
    // DspSetupRevealCodesFont (format/fonts/screenfonts.h): the reveal-codes panes' font and
    // drawing objects made for hWnd's screen (made once, counted per user); nothing from an empty
    // slot.
    void (*pfnSetupRevealCodesFont)(HWND hWnd);
    // DlgRunResumeCreate (dialogs/25/resumecreatedlg.h): the resume-or-create question asked
    // modally; IDCANCEL from an empty slot.
    int (*pfnResumeCreateDialog)();
    // FrmShowDelayCodesBar (frame/featbar/delaybar.h): the delay-codes feature bar shown with its
    // tips; FALSE (it cannot be shown) from an empty slot.
    BOOL (*pfnShowDelayCodesBar)();
    // AppNoteCursorMoved (core/idleseams.h): the idle requests of what follows the insertion
    // point after a move; nothing from an empty slot.
    void (*pfnNoteCursorMoved)();
};
inline CMDAPPHOOKS g_cmdAppHooks{};

// The slots called, or their empty answers.
// AppEndModalState (core/appservices.h), through the engine's slot: ends one level of a movement
// command's selection.
inline void CmdAppEndModalState()
{
    EngCallHook(g_engHooks.pfnEndModalState);
}
inline void CmdAppNoteCursorMoved()
{
    if (g_cmdAppHooks.pfnNoteCursorMoved != nullptr)
        g_cmdAppHooks.pfnNoteCursorMoved();
}
inline void CmdAppRunDeferredIdle()
{
    if (g_cmdAppHooks.pfnRunDeferredIdle != nullptr)
        g_cmdAppHooks.pfnRunDeferredIdle();
}
// SysGetIntlString (core/locale.h), through the engine's slot: an international setting of the
// language as a new text on the engine heap; null (also from an empty slot) when it has none.
[[nodiscard]] inline LPWSTR16 CmdAppIntlString(int nItem, LPCSTR pszCode)
{
    return EngCallHook(g_engHooks.pfnSysGetIntlString, LPWSTR16(nullptr), nItem, pszCode);
}
[[nodiscard]] inline std::string CmdAppDocLanguage()
{
    return g_cmdAppHooks.pfnDocLanguage != nullptr ? g_cmdAppHooks.pfnDocLanguage() : std::string();
}
inline void CmdAppRefreshMenus()
{
    if (g_cmdAppHooks.pfnRefreshMenus != nullptr)
        g_cmdAppHooks.pfnRefreshMenus();
}
inline int CmdAppExecProductCommand(CQMToken* pToken)
{
    return g_cmdAppHooks.pfnExecProductCommand != nullptr ? g_cmdAppHooks.pfnExecProductCommand(pToken) : 2;
}
[[nodiscard]] inline TOKENPARAM* CmdAppRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    if (g_cmdAppHooks.pfnRunEnvQuery != nullptr)
        return g_cmdAppHooks.pfnRunEnvQuery(wNumber, pArgs, nArgs, pnCount);
    if (pnCount != nullptr)
        *pnCount = 0;
    return nullptr;
}
[[nodiscard]] inline LONG CmdAppQueryEnvValue(WORD wNumber, int nSelector)
{
    return g_cmdAppHooks.pfnQueryEnvValue != nullptr ? g_cmdAppHooks.pfnQueryEnvValue(wNumber, nSelector) : 0;
}
[[nodiscard]] inline const CMDENTRY* CmdAppProductEntryForRun(WORD wNumber)
{
    return g_cmdAppHooks.pfnProductEntryForRun != nullptr ? g_cmdAppHooks.pfnProductEntryForRun(wNumber) : nullptr;
}
[[nodiscard]] inline DWORD CmdAppInputStateFlags()
{
    return g_cmdAppHooks.pfnInputStateFlags != nullptr ? g_cmdAppHooks.pfnInputStateFlags() : 0;
}
[[nodiscard]] inline HWND CmdAppDocViewDialog()
{
    return g_cmdAppHooks.pfnDocViewDialog != nullptr ? g_cmdAppHooks.pfnDocViewDialog() : nullptr;
}
[[nodiscard]] inline DOCWNDINFO* CmdAppCurDocWndInfo()
{
    return EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
}
[[nodiscard]] inline std::vector<DOCWNDINFO*> CmdAppDocWndInfoList()
{
    return g_cmdAppHooks.pfnDocWndInfoList != nullptr ? g_cmdAppHooks.pfnDocWndInfoList() : std::vector<DOCWNDINFO*>{};
}
inline INT_PTR CmdAppUndoHistoryDialog()
{
    return g_cmdAppHooks.pfnUndoHistoryDialog != nullptr ? g_cmdAppHooks.pfnUndoHistoryDialog() : 0;
}
inline INT_PTR CmdAppListVariablesDialog()
{
    return g_cmdAppHooks.pfnListVariablesDialog != nullptr ? g_cmdAppHooks.pfnListVariablesDialog() : 0;
}
[[nodiscard]] inline BOOL CmdAppVarsEditorOpen()
{
    return g_cmdAppHooks.pfnVarsEditorOpen != nullptr ? g_cmdAppHooks.pfnVarsEditorOpen() : FALSE;
}
inline void CmdAppSetPendingPosition(int a, int b, int nValue = 0)
{
    EngCallHook(g_wndUpHooks.pfnSetPendingPosition, a, b, nValue);
}
inline int CmdAppBookmarkFindSwitch(CQMToken& find, BOOL fSwitchNow)
{
    return g_cmdAppHooks.pfnBookmarkFindSwitch != nullptr ? g_cmdAppHooks.pfnBookmarkFindSwitch(find, fSwitchNow) : 1;
}
[[nodiscard]] inline int CmdAppCheckAvailable(CQMToken* pToken)
{
    return g_cmdAppHooks.pfnCheckAvailable != nullptr ? g_cmdAppHooks.pfnCheckAvailable(pToken) : 0;
}
inline BOOL CmdAppEndFeaturePreview()
{
    return g_cmdAppHooks.pfnEndFeaturePreview != nullptr ? g_cmdAppHooks.pfnEndFeaturePreview() : FALSE;
}
[[nodiscard]] inline HWND CmdAppCurDocWnd()
{
    return EngCallHook(g_engHooks.pfnCurDocWnd, nullptr);
}
[[nodiscard]] inline HWND CmdAppMainWindow()
{
    return EngGetMainWnd();
}
inline void CmdAppEndDockedSelection()
{
    EngCallHook(g_wndUpHooks.pfnEndSelection);
}
inline int CmdAppErrorSet(int nClass, int nCode, DWORD dwStyle)
{
    return g_cmdAppHooks.pfnErrorSet != nullptr ? g_cmdAppHooks.pfnErrorSet(nClass, nCode, dwStyle) : 0;
}
inline void CmdAppSetCaptions()
{
    if (g_cmdAppHooks.pfnSetCaptions != nullptr)
        g_cmdAppHooks.pfnSetCaptions();
}
[[nodiscard]] inline HWND CmdAppModelessFind(UINT uTemplate, HWND* phOwnerDoc)
{
    return g_cmdAppHooks.pfnModelessFind != nullptr ? g_cmdAppHooks.pfnModelessFind(uTemplate, phOwnerDoc) : nullptr;
}
inline void CmdAppGotoRefresh(HWND hDlg)
{
    if (g_cmdAppHooks.pfnGotoRefresh != nullptr)
        g_cmdAppHooks.pfnGotoRefresh(hDlg);
}
inline void CmdAppInsertionPosition(LONG* plX, LONG* plY, BOOL fPageView)
{
    if (g_cmdAppHooks.pfnInsertionPosition != nullptr) {
        g_cmdAppHooks.pfnInsertionPosition(plX, plY, fPageView);
        return;
    }
    *plX = 0;
    *plY = 0;
}
inline int CmdAppRepaintPanes(HWND hFrame, int nUpdate)
{
    return g_cmdAppHooks.pfnRepaintPanes != nullptr ? g_cmdAppHooks.pfnRepaintPanes(hFrame, nUpdate) : 0;
}
inline INT_PTR CmdAppOutlineNumberDialog()
{
    return g_cmdAppHooks.pfnOutlineNumberDialog != nullptr ? g_cmdAppHooks.pfnOutlineNumberDialog() : 0;
}
inline INT_PTR CmdAppInsertParagNumDialog()
{
    return g_cmdAppHooks.pfnInsertParagNumDialog != nullptr ? g_cmdAppHooks.pfnInsertParagNumDialog() : 0;
}
inline INT_PTR CmdAppHyphenDialog(HYPHENPROMPT* pPrompt)
{
    return g_cmdAppHooks.pfnHyphenDialog != nullptr ? g_cmdAppHooks.pfnHyphenDialog(pPrompt) : -1;
}
inline void CmdAppDockedSelectionStarted()
{
    if (g_cmdAppHooks.pfnDockedSelectionStarted != nullptr)
        g_cmdAppHooks.pfnDockedSelectionStarted();
}
inline void CmdAppDockedLeave(HWND hWnd)
{
    if (g_cmdAppHooks.pfnDockedLeave != nullptr)
        g_cmdAppHooks.pfnDockedLeave(hWnd);
}
inline void CmdAppRefreshDocWindow(HWND hFrame)
{
    EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hFrame);
}
[[nodiscard]] inline FRMPENDINGOP CmdAppPendingOperation(HWND hWnd)
{
    return g_cmdAppHooks.pfnPendingOperation != nullptr ? g_cmdAppHooks.pfnPendingOperation(hWnd) : FRMPENDINGOP{};
}
[[nodiscard]] inline WORD CmdAppFeatureBarFlags(HWND hWnd)
{
    return g_cmdAppHooks.pfnFeatureBarFlags != nullptr ? g_cmdAppHooks.pfnFeatureBarFlags(hWnd) : 0;
}
[[nodiscard]] inline BOOL CmdAppMacroClosing()
{
    return g_cmdAppHooks.pfnMacroClosing != nullptr ? g_cmdAppHooks.pfnMacroClosing() : FALSE;
}
[[nodiscard]] inline DOCWNDINFO* CmdAppDocWndInfoOf(HWND hWnd)
{
    return g_cmdAppHooks.pfnDocWndInfoOf != nullptr ? g_cmdAppHooks.pfnDocWndInfoOf(hWnd) : nullptr;
}
