// senders.cpp: start-up's and idle's command senders and the small handlers.
#include "core/senders.h"

#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/dispatch.h"
#include "core/exitseams.h"
#include "core/idleseams.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "docwnd/loopseams.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "format/cmdseams.h"

#include <algorithm>

namespace {
constexpr WORD kSndCmdKeyType = 2;
constexpr int kTypedPerCommand = 10;

void SendWithInteger(WORD wCommand, LONG lValue)
{
    CQMToken tok(wCommand);
    tok.SetParamCount(1);
    tok.SetParamInteger(0, lValue);
    tok.Send();
}
}   // namespace

BOOL AppShowNewDialogAtStartup()
{
    const WORD wSave = g_appExitSettings.wSaveWorkspace;
    if (wSave == kSaveWorkspaceAlways || wSave == kSaveWorkspaceAsk)
        return FALSE;
    for (const char* pszSwitch : {"ddeex", "m", "mt", "Embedding", "smin", "t", "bk", "wi", "newdoc"}) {
        if (AppSwitchGiven(pszSwitch))
            return FALSE;
    }
    if (g_fAppFileArgument)
        return FALSE;
    CSysRegKey key(kAppFileNewKey, kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    DWORD dwShow = 0;
    SysRegReadDword(key, "Show at Startup", 0, &dwShow, FALSE);
    return dwShow != 0;
}

void AppApplyDisplayDefaults()
{
    EngStatusNotifyA();
    const APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    if (d.fTableGridlines != 0)
        SendWithInteger(kCmdTableGuides, 1);
    if (d.wDefaultView == 2) {
        CQMToken tok(kCmdViewTwoPage);
        tok.Send();
    }
    if (d.fGraphics == 0)
        SendWithInteger(kCmdShowBoxes, 0);
    EngStatusNotifyB();
    g_appIdleRequests.fDisplayDefaults = FALSE;
}

int VwFlushTypedChars()
{
    int c = g_vwTypedChars.c;
    g_vwTypedChars.c = 0;
    if (c <= 0)
        return 0;
    c = std::min(c, kVwTypedCharsMax);
    if (g_eng.hDocActive != nullptr)
        EngSelectDocument(g_eng.hDocActive);
    g_eng.cTypedStats += static_cast<DWORD>(c);
    // Every character goes out, ten to a command.
    for (int i = 0; i < c; i += kTypedPerCommand) {
        const int n = std::min(kTypedPerCommand, c - i);
        WCHAR16 aw[kTypedPerCommand + 1] = {};
        std::copy(g_vwTypedChars.aw + i, g_vwTypedChars.aw + i + n, aw);
        CQMToken tok(kSndCmdKeyType);
        tok.SetInternal(kTokOriginUser);
        tok.SetParamCount(1);
        tok.SetParamString(0, aw);
        tok.Send();
    }
    return c;
}

int EngSetOptionLevel(CQMToken* pToken)
{
    BYTE& b = g_eng.bOptionLevel;
    switch (pToken != nullptr && pToken->HasParam(0) ? pToken->GetParamShort(0) : -1) {
    case 0: b &= static_cast<BYTE>(~0x02); break;
    case 1: b = static_cast<BYTE>((b | 0x02) & ~0x04); break;
    case 2: b |= 0x06; break;
    default: break;
    }
    return 0;
}

int RepeatValue(CQMToken* pToken)
{
    g_tokDispatch.wRepeatPending = pToken != nullptr && pToken->HasParam(0)
                                       ? static_cast<WORD>(pToken->GetParamShort(0))
                                       : g_wAppRepeatDefault;
    return 0;
}

int TableCreateDlg(CQMToken* /*pToken*/)
{
    const bool bSelection = g_eng.pDocCur != nullptr ? g_eng.doc.wSelection != 0 : false;
    CQMToken tok(bSelection ? kCmdTableConvertDlg : kCmdTableCreateNewDlg);
    tok.Send();
    return 0;
}
