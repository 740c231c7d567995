// outlineset.cpp: the outline settings last applied and the restart of outline numbering.
#include "core/outlineset.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/cmdspace.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/heap.h"

namespace {
OUTLINESET s_working;
OUTLINESET s_sets[2];

// A set's own copy of a name on the private heap (null for no name), its old one freed; nothing
// changes when the set holds that very text already. A set never borrows another's name, so a
// name replaced in one never leaves another pointing at freed memory.
void OutlineTakeName(OUTLINESET& set, const WCHAR16* pwzName)
{
    if (set.pwzName == pwzName)
        return;
    WCHAR16* pwzCopy = nullptr;
    if (pwzName != nullptr) {
        const SIZE_T cb = (wwstrlen(pwzName) + 1) * sizeof(WCHAR16);
        pwzCopy = static_cast<WCHAR16*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, cb));
        if (pwzCopy != nullptr)
            wwstrcpy(pwzCopy, pwzName);
    }
    if (set.pwzName != nullptr)
        HeapFree(AppHeap(), 0, set.pwzName);
    set.pwzName = pwzCopy;
}

void OutlineCopyFields(OUTLINESET& dst, const OUTLINESET& src)
{
    dst.dwStyleId = src.dwStyleId;
    dst.dwSysOrUser = src.dwSysOrUser;
    dst.bCreateOrResume = src.bCreateOrResume;
    dst.dwSelector = src.dwSelector;
}
}   // namespace

DWORD EngOutlineSettingsApply(const OUTLINESET* pSettings, BOOL fRememberOnly)
{
    // 1. Applied: the caller's name borrowed, quietly.
    if (!fRememberOnly) {
        CQMToken tok(kCmdOutlineApply);
        tok.SetParamCount(5);
        tok.SetParamString(0, pSettings->pwzName, kTpfBorrowed);
        tok.SetParamInteger(1, static_cast<LONG>(pSettings->dwSysOrUser & 0xFF));
        tok.SetParamTypeE(2, static_cast<LONG>(pSettings->dwStyleId));
        tok.SetParamInteger(3, pSettings->bCreateOrResume);
        tok.SetParamInteger(4, 0);
        ++g_eng.cRefreshHold;
        tok.Send();
        EngRefreshHoldRelease();
        DspUpdateDisplay();
    }
    // 2. Remembered: the working copy keeps a name of its own.
    OutlineTakeName(s_working, pSettings->pwzName);
    OutlineCopyFields(s_working, *pSettings);
    EngOutlineSettingsStore();
    // 3.
    return pSettings->dwSelector;
}

void EngOutlineSettingsStore()
{
    OUTLINESET& set = s_sets[s_working.dwSelector != 0 ? 1 : 0];
    OutlineTakeName(set, s_working.pwzName);
    OutlineCopyFields(set, s_working);
}

void EngOutlineSettingsGet(OUTLINESET* pOut, int nWhich)
{
    *pOut = s_sets[nWhich == 1 ? 1 : 0];
}

void EngOutlineRestartNumbering()
{
    static const WCHAR16 kOne[] = {'1', 0};
    const TOKHANDLER pfnNumber = TokHandlerOf(kCmdOutlineSetParagraphNumber, kTokTypeProduct);
    if (pfnNumber == nullptr)
        return;
    CQMToken tok(0);
    tok.SetParamCount(1);
    tok.SetParamString(0, kOne, kTpfBorrowed);
    pfnNumber(&tok);
}

void EngOutlineSettingsFree()
{
    for (OUTLINESET* pSet : {&s_working, &s_sets[0], &s_sets[1]}) {
        OutlineTakeName(*pSet, nullptr);
        *pSet = OUTLINESET{};
    }
}
