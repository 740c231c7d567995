// userfuncs.cpp: the document events' user functions and the windows blocked from running them.
#include "core/userfuncs.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "files/templatefill.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "frame/seams.h"
#include "objects/shellseams.h"
#include "engine/docslots.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/ids.h"
#include "platform/win/winuser.h"

#include <cctype>
#include <map>

namespace {

std::map<HWND, DWORD> s_blocked;
HHOOK s_hDestroyHook;

// A destroyed window's entry goes with it, so that a new window that is given the same handle
// starts unblocked. The hook lives while any entry does.
LRESULT CALLBACK UfnDestroyHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_DESTROYWND) {
        s_blocked.erase(reinterpret_cast<HWND>(wParam));
        if (s_blocked.empty() && s_hDestroyHook != nullptr) {
            const HHOOK hHook = s_hDestroyHook;
            s_hDestroyHook = nullptr;
            const LRESULT lr = CallNextHookEx(hHook, nCode, wParam, lParam);
            UnhookWindowsHookEx(hHook);
            return lr;
        }
    }
    return CallNextHookEx(s_hDestroyHook, nCode, wParam, lParam);
}

void UfnErase(HWND hWnd)
{
    s_blocked.erase(hWnd);
    if (s_blocked.empty() && s_hDestroyHook != nullptr) {
        UnhookWindowsHookEx(s_hDestroyHook);
        s_hDestroyHook = nullptr;
    }
}

bool UfnIsTemplateFiller(const char* pszName)
{
    const char* p = kAppTemplateFillerName;
    for (; *p != '\0' && *pszName != '\0'; ++p, ++pszName)
        if (std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*pszName)))
            return false;
    return *p == '\0' && *pszName == '\0';
}

}   // namespace

void AppBlockUserFunctions(HWND hWnd, DWORD dwFlag)
{
    if (hWnd == nullptr)
        return;
    if (s_hDestroyHook == nullptr)
        s_hDestroyHook = SetWindowsHookExA(WH_CBT, UfnDestroyHook, nullptr, GetCurrentThreadId());
    s_blocked[hWnd] = dwFlag;
}

DWORD AppUserFunctionsBlocked(int nEvent)
{
    const auto it = s_blocked.find(FrmCurDocWnd());
    if (it == s_blocked.end())
        return 0;
    const DWORD dwFlag = it->second;
    if (nEvent == kAppEventEndsBlock)
        UfnErase(it->first);
    return dwFlag;
}

size_t AppUserFunctionBlockCount()
{
    return s_blocked.size();
}

void AppRunEventUserFunction(int nEvent)
{
    // 1. A current document window with its record, of the right kind, not blocked.
    const HWND hWnd = FrmCurDocWnd();
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (hWnd == nullptr || !IsWindow(hWnd) || pInfo == nullptr)
        return;
    if (pInfo->documentKind == 1 && nEvent != kAppEventInTemplateWindow)
        return;
    if (AppUserFunctionsBlocked(nEvent) != 0)
        return;
    // 2. The event's association in the document.
    const DWORD dwSlot = FmtCurrentWindowDocSlot();
    const DOCSLOT* pSlots = EngDocSlotTable();
    const WORD wStore = dwSlot < DWORD(kEngDocSlots) && pSlots != nullptr ? pSlots[dwSlot].wDataStore : 0;
    QMIDASSOCRESULT assoc{};
    if (wStore == 0 || !QmidAssociationQuery(1, &wStore, static_cast<WORD>(nEvent), &assoc, kQmidAskMacro))
        return;
    const QMIDASSOCPAIR macro = assoc.pairs[kQmidAssocPairMacro];
    if (macro.wResource == kQmidResNone)
        return;
    // 3. Its name; the template filler runs directly.
    WCHAR16 awName[kAppUserFunctionNameMax + 1] = {};
    WdsGetName(WdsItem(macro.wStore, macro.wResource), awName, kAppUserFunctionNameMax);
    char szName[3 * kAppUserFunctionNameMax + 1] = {};
    Q6wzToaz(szName, awName);
    if (UfnIsTemplateFiller(szName)) {
        CQMToken empty(0);
        TemplateFill(&empty);
        return;
    }
    // 4. Any other name is a user function of the document.
    const WORD wResId = MacFindUserFunctionId(1, szName);
    EngStatusNotifyA();
    g_eng.fRunningUserFunction = 1;
    QmidUserThetaInvoke(dwSlot, QmidUserThetaGetID(dwSlot, wResId));
    g_eng.fRunningUserFunction = 0;
    EngStatusNotifyB();
}
