// cmdtarget.cpp: finding handlers in message maps, routing commands to them, and command
// state through CCmdUI.
#include "platform/afx/cmdtarget.h"

#include "platform/win/cursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY s_entries[] = {{AFXMSGKIND::End, 0, nullptr, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP s_map = {nullptr, &s_entries[0]};
    return &s_map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage)
{
    // A derived class's entry comes before its base's, so a class overrides what it maps again.
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap == nullptr ? nullptr : pMap->pfnGetBaseMap()) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->kind != AFXMSGKIND::End; ++p) {
            if (p->kind == AFXMSGKIND::Message && p->nMessage == nMessage)
                return p;
            if (p->kind == AFXMSGKIND::Registered && *p->pnMessage == nMessage && nMessage != 0)
                return p;
        }
    }
    return nullptr;
}

namespace {

// Whether an entry answers this command call.
bool CmdEntryMatches(const AFX_MSGMAP_ENTRY& e, UINT nID, int nCode)
{
    if (nID < e.nID || nID > e.nLastID)
        return false;
    if (nCode == CN_UPDATE_COMMAND_UI)
        return e.kind == AFXMSGKIND::UpdateUI;
    if (HIWORD(nCode) == WM_NOTIFY)
        return (e.kind == AFXMSGKIND::Notify || e.kind == AFXMSGKIND::NotifyEx) && WORD(e.nCode) == LOWORD(nCode);
    return (e.kind == AFXMSGKIND::Command || e.kind == AFXMSGKIND::CommandEx) && e.nCode == UINT(nCode);
}

} // namespace

IUnknown* CCmdTarget::GetInterfaceHook(const void* /*piid*/)
{
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap == nullptr ? nullptr : pMap->pfnGetBaseMap()) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->kind != AFXMSGKIND::End; ++p) {
            if (!CmdEntryMatches(*p, nID, nCode))
                continue;
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            const AFX_MSGCALL call = {WM_COMMAND, 0, 0, nID, pExtra};
            if (p->kind == AFXMSGKIND::UpdateUI) {
                CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
                pCmdUI->m_bContinueRouting = FALSE;
                p->pfnCall(this, call);
                return !pCmdUI->m_bContinueRouting;
            }
            // A handler that answers FALSE lets the command go on to the next entry and target.
            if (p->pfnCall(this, call) != FALSE)
                return TRUE;
        }
    }
    return FALSE;
}

namespace {

// Wait cursors nest: the first Begin shows the wait cursor and the matching last End puts
// back the cursor that was there before.
thread_local int t_nWaitCursorCount = 0;
thread_local HCURSOR t_hcurWaitRestore = nullptr;

} // namespace

void CCmdTarget::BeginWaitCursor()
{
    const HCURSOR hcurOld = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (t_nWaitCursorCount++ == 0)
        t_hcurWaitRestore = hcurOld;
}

void CCmdTarget::EndWaitCursor()
{
    if (t_nWaitCursorCount == 0)
        return;
    if (--t_nWaitCursorCount == 0)
        SetCursor(t_hcurWaitRestore);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (t_nWaitCursorCount > 0)
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void CCmdUI::Enable(BOOL)
{
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int) {}
void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}
void CCmdUI::SetText(LPCTSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!bResult && bDisableIfNoHandler && !m_bEnableChanged) {
        // No state handler: the item is enabled exactly when some target carries the command out.
        AFX_CMDHANDLERINFO info = {nullptr};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}
