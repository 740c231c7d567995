// prefcommands.cpp: the preference commands: parameters checked and copied into the settings
// variables, the groups' changed flags raised, the settings that show at once passed on.
#include "core/prefcommands.h"

#include "bars/appbarcmds.h"
#include "bars/bartable.h"
#include "bars/propbar/quickfonts.h"
#include "boxes/support/upkeep.h"
#include "cmdnumbers.h"
#include "codes/revealsettings.h"
#include "codes/rvcsave.h"
#include "commands/settingsave.h"
#include "core/appstate.h"
#include "core/ctxchange.h"
#include "core/exec.h"
#include "core/exitsettings.h"
#include "core/folders.h"
#include "core/hidebars.h"
#include "core/locale.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "core/unitsetting.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/settingseams.h"
#include "dialogs/25/settingseams.h"
#include "docwnd/windowlock.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/tokenparam.h"
#include "files/closeseams.h"
#include "files/settingseams.h"
#include "files/templatestores.h"
#include "format/interp/services.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/settingseams.h"
#include "frame/appbar/statusarea.h"
#include "merge/settingseams.h"
#include "objects/settingseams.h"
#include "platform/maker/oft/settingseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wcvt/settingseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The commands these handlers send.
enum : WORD {
    kCmdCompatPrinterMetrics = 0x00FA,
    kCmdPrintCopyCount = 0x0100,
};
// The view's zoom, asked after a fitted zoom.
inline constexpr WORD kQueryCurrentViewZoom = 0x40F1;
// What DisplayZoom takes for the fitted zooms 1 to 3.
inline constexpr WORD kZoomMarginWidth = 0xFFFD;
inline constexpr WORD kZoomPageWidth = 0xFFFF;
inline constexpr WORD kZoomFullPage = 0xFFFE;
// Prefix packet 77: the compatibility word of option 4.
inline constexpr BYTE kPfxCompatWord = 77;
inline constexpr BYTE kPfxCompatWordFlags = 8;
inline constexpr LONG kPfxCompatWordBytes = 4;
// The information message and caption of PrefLanguageSet.
inline constexpr UINT kIdsLanguageSet = 4000;

// The file-system check of a path parameter: a folder must be an existing folder; a file must
// be an existing file or a name that can be made where it stands.
enum : int {
    kPathIsFile = 101,
    kPathIsFolder = 102,
    kPathIsNewName = 103,
    kPathMissingFolder = 104,
};

// A present parameter carries the type letter; an absent one passes.
bool Typed(const CQMToken& tok, UINT i, DWORD dwType)
{
    return tok.CheckParam(i, dwType, FALSE) != 0;
}

// An on/off setting from an integer parameter; false when the parameter is of another type.
template <class T>
bool ApplyFlag(const CQMToken& tok, UINT i, T& setting, bool& bChanged)
{
    if (!Typed(tok, i, kTpInteger))
        return false;
    LONG l = LONG(setting);
    int n = 0;
    tok.ApplyBoolParam(i, &n, &l);
    setting = T(l);
    bChanged = bChanged || n != 0;
    return true;
}

// An integer parameter within [lLow, lHigh] into a setting; false when it is of another type or
// out of range.
template <class T>
bool ApplyRange(const CQMToken& tok, UINT i, LONG lLow, LONG lHigh, T& setting, bool& bChanged)
{
    if (!tok.HasParam(i))
        return true;
    if (!Typed(tok, i, kTpInteger))
        return false;
    const LONG l = tok.ParamValue(i);
    if (l < lLow || l > lHigh)
        return false;
    if (LONG(setting) != l) {
        setting = T(l);
        bChanged = true;
    }
    return true;
}

// Sends a command with one cell of the given setter.
int SendOne(WORD wCommand, LONG lValue, int (CQMToken::*pfnSet)(UINT, LONG, WORD))
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) == 0)
        return kTokFailed;
    (void)(tok.*pfnSet)(0, lValue, 0);
    return tok.Send();
}

// A 16-bit text parameter copied into a buffer of cchMax characters and a terminator: false
// when it is not a 'Q' cell or longer than the buffer holds (nothing copied).
bool CopyWideParam(const CQMToken& tok, UINT i, WCHAR16* pwzDest, UINT cchMax, bool& bChanged)
{
    if (!tok.HasParam(i))
        return true;
    if (!Typed(tok, i, kTpString) || tok.ParamPointer(i) == nullptr)
        return false;
    const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
    if (wstrlen(pwz) > cchMax)
        return false;
    if (wwstrcmp(pwz, pwzDest) != 0) {
        wwstrncpy(pwzDest, pwz, cchMax + 1);
        bChanged = true;
    }
    return true;
}

// The file-system check of a path.
int CheckPath(const std::string& strPath)
{
    if (SysDirExists(strPath))
        return kPathIsFolder;
    if (SysFileExists(strPath))
        return kPathIsFile;
    const std::string strParent = SysPathParent(strPath);
    return strParent.empty() || SysDirExists(strParent) ? kPathIsNewName : kPathMissingFolder;
}

// ---- The location commands ----

enum : BYTE {
    kLocFolder,     // must name an existing folder (or be empty)
    kLocFile,       // must be a file or a new name (or be empty)
};
// One path parameter of a location command: its index, kind, setting and RuravOviz string.
struct LOCPARAM {
    UINT iParam;
    BYTE bKind;
    char* pszSetting;       // null: checked, not stored
    size_t cbSetting;
    UINT uRuravString;
};

#define LOC(i, kind, field, uString) {i, kind, g_appFileSettings.field, sizeof g_appFileSettings.field, uString}

// Every present path parameter passes its check, else -95 with nothing changed: a null text,
// a text of another type, a missing folder, a file name that cannot be made.
int CheckLocations(const CQMToken& tok, const LOCPARAM* pParams, size_t cParams)
{
    for (size_t k = 0; k < cParams; ++k) {
        const LOCPARAM& p = pParams[k];
        if (!tok.HasParam(p.iParam))
            continue;
        if (!Typed(tok, p.iParam, kTpAnsiString) || tok.ParamPointer(p.iParam) == nullptr)
            return kTokBadParam;
        const std::string str = static_cast<const char*>(tok.ParamPointer(p.iParam));
        if (str.empty())
            continue;
        const int nCheck = CheckPath(str);
        if (p.bKind == kLocFolder && nCheck != kPathIsFolder)
            return kTokBadParam;
        if (p.bKind == kLocFile && nCheck != kPathIsFile && nCheck != kPathIsNewName)
            return kTokBadParam;
    }
    return 0;
}

// Hands each present path to the files settings' setter; true when any was present or changed.
bool SetLocations(const CQMToken& tok, const LOCPARAM* pParams, size_t cParams)
{
    bool bAny = false;
    for (size_t k = 0; k < cParams; ++k) {
        const LOCPARAM& p = pParams[k];
        if (!tok.HasParam(p.iParam))
            continue;
        bAny = true;
        if (p.pszSetting != nullptr)
            (void)DlgSetFileLocation(p.pszSetting, p.cbSetting, static_cast<const char*>(tok.ParamPointer(p.iParam)),
                                     p.uRuravString, g_appFileSettings.fUpdateQuickList);
    }
    return bAny;
}

// The common run of a location command: check every path, apply the update switch, set the
// paths, raise the flag when anything was given or changed.
template <size_t N>
int RunLocationCommand(const CQMToken& tok, const LOCPARAM (&params)[N], UINT iUpdate)
{
    if (const int n = CheckLocations(tok, params, N); n != 0)
        return n;
    bool bChanged = false;
    if (!ApplyFlag(tok, iUpdate, g_appFileSettings.fUpdateQuickList, bChanged))
        return kTokBadParam;
    if (SetLocations(tok, params, N) || bChanged)
        g_cmdSettingFlags.fFileLocations = 1;
    return 0;
}

// Copies an 8-bit text parameter into a field, cut to cchMax characters; false when it is not
// an 'N' cell.
bool CopyAnsiParam(const CQMToken& tok, UINT i, char* pszDest, size_t cchMax)
{
    if (!tok.HasParam(i))
        return true;
    if (!Typed(tok, i, kTpAnsiString) || tok.ParamPointer(i) == nullptr)
        return false;
    std::strncpy(pszDest, static_cast<const char*>(tok.ParamPointer(i)), cchMax);
    pszDest[cchMax] = '\0';
    return true;
}

// ---- Compatibility options ----

// Marks the whole document for reformatting and asks for a redisplay; nothing for a blank one.
void ReformatUnlessBlank()
{
    if (EngDocIsBlank() != 0)
        return;
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    (void)EngRequestRedisplay();
}

void SetCompatBit(BYTE bBit, int nState)
{
    if (nState != 0)
        g_eng.bCompatFlags |= bBit;
    else
        g_eng.bCompatFlags &= BYTE(~bBit);
}

// Option 4: bit 0 of the 32-bit word in prefix packet 77.
void SetCompatWord(int nState)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return;
    DWORD dwId = getPrefix(pArea, kPfxCompatWord, 0);
    DWORD dwWord = 0;
    if (dwId != 0) {
        BYTE ab[kPfxCompatWordBytes] = {};
        if (readPrefixData(pArea, dwId, 0, ab, kPfxCompatWordBytes) == kPfxCompatWordBytes)
            dwWord = DWORD(ab[0] | (ab[1] << 8) | (ab[2] << 16) | (DWORD(ab[3]) << 24));
    }
    dwWord = nState != 0 ? (dwWord | 1u) : (dwWord & ~1u);
    if (nState == 0 && dwId != 0 && dwWord < 2) {
        (void)deleteSinglePrefix(pArea, dwId);
        return;
    }
    if (dwId == 0) {
        if (nState == 0)
            return;
        dwId = newPrefix(pArea, kPfxCompatWord, kPfxCompatWordFlags, kPfxCompatWordBytes);
        if (dwId == 0)
            return;
    }
    const BYTE ab[kPfxCompatWordBytes] = {BYTE(dwWord), BYTE(dwWord >> 8), BYTE(dwWord >> 16), BYTE(dwWord >> 24)};
    (void)writePrefixData(pArea, dwId, 0, ab, kPfxCompatWordBytes);
}

void InvalidateCurrentWindow()
{
    if (HWND hWnd = FrmCurDocWnd(); hWnd != nullptr)
        (void)InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
}

}  // namespace

// ---- The display group ----

int CmdPrefZoom(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    if (!tok.HasParam(0) || !Typed(tok, 0, kTpInteger))
        return kTokBadParam;
    const LONG lType = tok.ParamValue(0);
    if (lType < 0 || lType > 4)
        return kTokBadParam;
    bool bChanged = false;
    if (d.wZoomType != WORD(lType)) {
        d.wZoomType = WORD(lType);
        bChanged = true;
    }
    if (lType == 0) {
        if (!tok.HasParam(1) || !Typed(tok, 1, kTpTypeU))
            return kTokBadParam;
        const LONG lPercent = WORD(tok.GetParamShort(1));
        if (lPercent < 25 || lPercent > 400)
            return kTokBadParam;
        if (d.wZoomPercent != WORD(lPercent)) {
            d.wZoomPercent = WORD(lPercent);
            bChanged = true;
        }
    }
    if (!bChanged)
        return 0;
    g_cmdSettingFlags.fDisplay = 1;
    static const WORD kFitted[] = {0, kZoomMarginWidth, kZoomPageWidth, kZoomFullPage};
    const WORD wSend = lType >= 1 && lType <= 3 ? kFitted[lType] : d.wZoomPercent;
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    (void)SendOne(kCmdDisplayZoom, wSend, &CQMToken::SetParamU16);
    (void)EngStatusNotifyB(kEngStatusSelfSent);
    if (lType >= 1 && lType <= 3) {
        // A fitted zoom: the percent the view settled on becomes the setting.
        int cCells = 0;
        TOKENPARAM* pCells = TokRunEnvQuery(kQueryCurrentViewZoom, nullptr, 0, &cCells);
        if (pCells != nullptr && cCells > 0) {
            d.wZoomPercent = WORD(pCells[0].GetValue());
            if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
                pInfo->zoomPercent = d.wZoomPercent;
        }
        (void)EngParamArrayFree(pCells);
    }
    InvalidateCurrentWindow();
    return 0;
}

int CmdPrefMergeCodes(CQMToken* pToken)
{
    bool bChanged = false;
    if (!ApplyRange(*pToken, 0, 0, 3, g_appDisplaySettings.wMergeCodes, bChanged))
        return kTokBadParam;
    if (!bChanged)
        return 0;
    g_cmdSettingFlags.fDisplay = 1;
    // The display shows codes hidden (0), shown (1) or as markers (2 for every larger value).
    const WORD w = g_appDisplaySettings.wMergeCodes;
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    (void)SendOne(kCmdMergeCodesDisplayEdit, w > 2 ? 2 : w, &CQMToken::SetParamInteger);
    (void)EngStatusNotifyB(kEngStatusSelfSent);
    return 0;
}

int CmdPrefLiteCodes(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    bool bChanged = false;
    if (!ApplyFlag(tok, 0, d.fShowSymbols, bChanged))
        return kTokBadParam;
    for (UINT i = 0; i < UINT(kAppSymbolCount); ++i) {
        if (!ApplyFlag(tok, i + 1, d.afSymbols[i], bChanged))
            return kTokBadParam;
    }
    if (bChanged) {
        g_cmdSettingFlags.fSymbols = 1;
        BoxDropFormattedRenderings();
    }
    if (tok.HasParam(0)) {
        (void)EngStatusNotifyA(kEngStatusSelfSent);
        (void)SendOne(kCmdShowSymbols, LONG(d.fShowSymbols), &CQMToken::SetParamInteger);
        (void)EngStatusNotifyB(kEngStatusSelfSent);
    } else if (bChanged) {
        (void)FrmRepaintPanes(nullptr, 1);
    }
    return 0;
}

int CmdPrefUnitsOfMeasure(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    bool bDisplay = false;
    bool bStatus = false;
    if (!ApplyRange(tok, 0, 0, 5, g_nAppUnitOfMeasure, bDisplay))
        return kTokBadParam;
    if (!ApplyRange(tok, 1, 0, 5, g_appDisplaySettings.wStatusBarDisplay, bStatus))
        return kTokBadParam;
    if (bStatus)
        FrmStatusUnitsChanged(g_appDisplaySettings.wStatusBarDisplay);
    if (bDisplay || bStatus)
        g_cmdSettingFlags.fDisplay = 1;
    return 0;
}

// ---- The ruler ----

int CmdPrefRuler(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    APPENVSETTINGS& e = g_appEnvSettings;
    bool bOnNew = false;
    bool bGrid = false;
    bool bGuides = false;
    if (!ApplyFlag(tok, 0, e.fRulerOnNew, bOnNew) || !ApplyFlag(tok, 1, e.fTabsSnapToGrid, bGrid) ||
        !ApplyFlag(tok, 2, e.fRulerGuides, bGuides))
        return kTokBadParam;
    if (bOnNew || bGrid || bGuides)
        g_cmdSettingFlags.fRuler = 1;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    // The current window follows a changed "Show Ruler on New Document", unless the bars are
    // hidden or the window is split into panes.
    if (bOnNew && pInfo != nullptr && (pInfo->rulerShown != 0) != (e.fRulerOnNew != 0) && !EngGetAppContext() &&
        !FrmDocWndSplit(pInfo))
        FrmSetDocWndFlag(pInfo, e.fRulerOnNew != 0 ? 1 : 0);
    if (bGuides && pInfo != nullptr)
        FrmRedrawRuler(pInfo->frameWnd);
    return 0;
}

int CmdRulerBarShow(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams > 1 || !Typed(tok, 0, kTpInteger))
        return kTokBadParam;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const bool bShown = pInfo != nullptr && pInfo->rulerShown != 0;
    const bool bWanted = tok.HasParam(0) ? tok.ParamValue(0) != 0 : !bShown;
    g_appEnvSettings.fRulerOnNew = bWanted ? 1 : 0;
    // The tab bar floating in the document stands in for the ruler's tab row: it goes first.
    (void)FrmDestroyFloatingTabRow();
    if (pInfo != nullptr && bWanted != bShown)
        FrmSetDocWndFlag(pInfo, bWanted ? 1 : 0);
    // The ruler group is written at once; a failure is not reported beyond the flag left up.
    g_cmdSettingFlags.fRuler = 1;
    (void)CmdSaveRulerSettings();
    return 0;
}

// ---- Environment, summary and menu ----

int CmdPrefDocSummary(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    CMDSAVEDSETTINGS& s = g_cmdSavedSettings;
    APPENVSETTINGS& e = g_appEnvSettings;
    bool bChanged = false;
    if (!CopyWideParam(tok, 0, s.awSubjectSearch, kCmdSummaryTextMax, bChanged) ||
        !CopyWideParam(tok, 1, s.awDescriptiveType, kCmdSummaryTextMax, bChanged) ||
        !ApplyFlag(tok, 2, e.fSummaryOnSave, bChanged) || !ApplyFlag(tok, 3, e.fDescriptiveAsFilename, bChanged) ||
        !ApplyFlag(tok, 4, e.fFilenameAsDescriptive, bChanged))
        return kTokBadParam;
    if (bChanged)
        g_cmdSettingFlags.fSummary = 1;
    return 0;
}

int CmdPrefBeep(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    bool bChanged = false;
    if (!ApplyFlag(tok, 0, g_fAppBeepOnError, bChanged) ||
        !ApplyFlag(tok, 1, g_appEnvSettings.fBeepOnHyphenation, bChanged) ||
        !ApplyFlag(tok, 2, g_appEnvSettings.fBeepOnFindFailure, bChanged))
        return kTokBadParam;
    if (bChanged)
        g_cmdSettingFlags.fBeep = 1;
    return 0;
}

int CmdPrefHyphenation(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    bool bChanged = false;
    if (!ApplyRange(tok, 0, 0, 2, g_appEnvSettings.wHyphenationPrompt, bChanged))
        return kTokBadParam;
    if (!tok.HasParam(0))
        return 0;
    BYTE& b = g_eng.bHyphenFlags;
    switch (g_appEnvSettings.wHyphenationPrompt) {
    case 0: b |= kEngHyphenPromptA | kEngHyphenPromptB; break;
    case 1: b = BYTE((b | kEngHyphenPromptA) & ~kEngHyphenPromptB); break;
    default: b |= kEngHyphenPromptB; break;
    }
    g_cmdSettingFlags.fHyphenation = 1;
    return 0;
}

int CmdPrefEnvironment(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 15)
        return kTokBadParam;
    APPENVSETTINGS& e = g_appEnvSettings;
    bool bChanged = false;
    // 0 and 1: the user's name and initials, refused whole when longer than their fields.
    for (UINT i = 0; i < 2; ++i) {
        if (!tok.HasParam(i))
            continue;
        if (!Typed(tok, i, kTpString) || tok.ParamPointer(i) == nullptr)
            return kTokBadParam;
        const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
        char* pszField = i == 0 ? e.szUserName : e.szUserInitials;
        const size_t cbField = i == 0 ? sizeof e.szUserName : sizeof e.szUserInitials;
        if (wstrlen(pwz) >= cbField)
            return kTokBadParam;
        char sz[3 * kAppUserNameMax + 1] = {};
        const UINT cb = Q6wzToazN(sz, pwz, UINT(sizeof sz - 1));
        if (cb >= cbField)
            return kTokBadParam;
        if (std::strcmp(sz, pszField) != 0) {
            std::memcpy(pszField, sz, cb + 1);
            bChanged = true;
        }
    }
    // 2, 3, 4: red, green and blue; any present makes the colour, the absent ones 0.
    if (!Typed(tok, 2, kTpEnum) || !Typed(tok, 3, kTpEnum) || !Typed(tok, 4, kTpEnum))
        return kTokBadParam;
    if (tok.HasParam(2) || tok.HasParam(3) || tok.HasParam(4)) {
        BYTE abColor[4] = {};
        for (UINT i = 0; i < 3; ++i)
            abColor[i] = tok.HasParam(2 + i) ? tok.GetParamByte(2 + i) : 0;
        if (std::memcmp(abColor, e.abUserColor, 3) != 0 || e.abUserColor[3] != 0) {
            std::memcpy(e.abUserColor, abColor, sizeof abColor);
            bChanged = true;
        }
    }
    // 13 and 5 to 8, in that order.
    if (!ApplyFlag(tok, 13, e.fSlowSave, bChanged) || !ApplyFlag(tok, 5, e.fConfirmCodeDeletion, bChanged) ||
        !ApplyFlag(tok, 6, e.fConfirmFormulaDeletion, bChanged) || !ApplyFlag(tok, 7, e.fZadudezevOnSave, bChanged) ||
        !ApplyFlag(tok, 8, g_fAppHypertextKeys, bChanged))
        return kTokBadParam;
    if (tok.HasParam(8))
        (void)SendOne(kCmdHypertext, g_fAppHypertextKeys != 0 ? 1 : 0, &CQMToken::SetParamInteger);
    bool bReformat = false;
    if (!ApplyFlag(tok, 9, g_appPrintSettings.fReformatForPrinter, bReformat))
        return kTokBadParam;
    if (tok.HasParam(9))
        g_cmdSettingFlags.fReformat = 1;
    if (!ApplyFlag(tok, 14, e.fOldStyleSelection, bChanged) || !ApplyFlag(tok, 11, e.fSelectWords, bChanged))
        return kTokBadParam;
    if (tok.HasParam(11))
        (void)SendOne(kCmdAutoWordSelect, LONG(e.fSelectWords), &CQMToken::SetParamInteger);
    // 10: "Save Workspace" takes only the three values the exit knows.
    if (!ApplyRange(tok, 10, kSaveWorkspaceAlways, kSaveWorkspaceAsk, g_appExitSettings.wSaveWorkspace, bChanged))
        return kTokBadParam;
    if (!ApplyFlag(tok, 12, e.fZadudezevOnOpen, bChanged))
        return kTokBadParam;
    if (bChanged)
        g_cmdSettingFlags.fEnvironment = 1;
    return 0;
}

int CmdPrefMenu(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    APPENVSETTINGS& e = g_appEnvSettings;
    bool bShortcuts = false;
    bool bLastOpened = false;
    bool bPrompts = false;
    if (!ApplyFlag(tok, 0, e.fDisplayShortcutKeys, bShortcuts) ||
        !ApplyFlag(tok, 1, e.fDisplayLastOpenFiles, bLastOpened) || !ApplyFlag(tok, 2, e.fDisplayQuicktips, bPrompts))
        return kTokBadParam;
    if (!bShortcuts && !bLastOpened && !bPrompts)
        return 0;
    g_cmdSettingFlags.fMenu = 1;
    // The program's menu shows the current keyboard's shortcuts, or none.
    if (bShortcuts)
        QmidMenuAssociateKeyboard(g_hQmidAppMenu, e.fDisplayShortcutKeys != 0 ? QmidKeyboardCurrent() : nullptr);
    if (bLastOpened && e.fDisplayLastOpenFiles == 0) {
        FilRecentFilesClear();
        CQMToken save(kCmdPrefSave);
        (void)save.Send();
    }
    if (bPrompts) {
        BarApplyHelpPrompts(e.fDisplayQuicktips != 0);
        // The reveal-codes pane's code prompts follow the same switch (saved with its settings).
        RvcSetHelpPrompts(e.fDisplayQuicktips);
    }
    return 0;
}

int CmdPrefEquationEditor(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams == 0)
        return 0;
    APPENVSETTINGS& e = g_appEnvSettings;
    if (!Typed(tok, 0, kTpInteger) || !Typed(tok, 1, kTpInteger))
        return kTokBadParam;
    bool bChanged = false;
    // The type is kept as a byte: its low byte is what compares.
    if (tok.HasParam(0) && tok.GetParamByte(0) != e.bEquationEditorType) {
        e.bEquationEditorType = tok.GetParamByte(0);
        bChanged = true;
    }
    (void)ApplyFlag(tok, 1, e.fEquationDialogShow, bChanged);
    if (bChanged)
        g_cmdSettingFlags.fEquation = 1;
    return 0;
}

int CmdPrefLanguageSet(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 1 || !tok.HasParam(0) || !Typed(tok, 0, kTpAnsiString) || tok.ParamPointer(0) == nullptr)
        return kTokBadParam;
    if (SysSetSuiteLanguage(static_cast<const char*>(tok.ParamPointer(0))) != 0)
        return 0;
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, kIdsLanguageSet, {}, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    (void)DlgMsgBoxShow(&box);
    return 0;
}

// ---- Code pages ----

int CmdCodePage(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 4)
        return kTokBadParam;
    WCVTCODEPAGES pages{};
    for (UINT i = 0; i < 4; ++i) {
        if (!Typed(tok, i, kTpTypeU))
            return kTokBadParam;
        if (!tok.HasParam(i))
            continue;
        pages.dwMask |= 1u << i;
        pages.awPages[i] = WORD(tok.GetParamShort(i));
    }
    if (pages.dwMask != 0)
        WcvtSetupCodepages(&pages);
    return 0;
}

int CmdCodePageDlg(CQMToken* /*pToken*/)
{
    WCVTCODEPAGES pages{};
    WcvtGetCodepages(&pages);
    const DWORD dwMask = WcvtSetupCodepagesDialog(FrmCurDocWnd(), &pages);
    if (dwMask == 0)
        return 0;
    CQMToken tok(kCmdCodePage);
    if (tok.SetParamCount(4) == 0)
        return kTokFailed;
    for (UINT i = 0; i < 4; ++i) {
        if ((dwMask & (1u << i)) != 0)
            (void)tok.SetParamU16(i, pages.awPages[i]);
    }
    return tok.Send();
}

// ---- File locations ----

int CmdPrefLocationOfDocuments(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != 8)
        return kTokBadParam;
    static const LOCPARAM kParams[] = {LOC(0, kLocFolder, szDocuments, 3013)};
    if (const int n = CheckLocations(tok, kParams, 1); n != 0)
        return n;
    if (!Typed(tok, 1, kTpInteger) || !Typed(tok, 2, kTpAnsiString) || !Typed(tok, 3, kTpInteger) ||
        !Typed(tok, 4, kTpAnsiString) || !Typed(tok, 5, kTpInteger) || !Typed(tok, 6, kTpInteger))
        return kTokBadParam;
    APPFILESETTINGS& f = g_appFileSettings;
    bool bChanged = false;
    (void)ApplyFlag(tok, 3, f.fUpdateQuickList, bChanged);
    bool bAny = SetLocations(tok, kParams, 1);
    // The switch is applied as on/off first, then kept as it was given.
    if (tok.HasParam(3))
        f.fUpdateQuickList = DWORD(tok.ParamValue(3));
    (void)ApplyFlag(tok, 1, f.fUseDefaultExtension, bChanged);
    (void)ApplyFlag(tok, 5, f.fExplorerDialogs, bChanged);
    (void)ApplyFlag(tok, 6, f.fKeepOriginalFormat, bChanged);
    int nResult = 0;
    if (tok.HasParam(2)) {
        bAny = true;
        (void)CopyAnsiParam(tok, 2, f.szDefaultExtension, sizeof f.szDefaultExtension - 1);
        if (!ObjAssociateDocExtension(f.szDefaultExtension))
            nResult = 160;
    }
    if (tok.HasParam(4)) {
        bAny = true;
        (void)CopyAnsiParam(tok, 4, f.szSaveFormat, sizeof f.szSaveFormat - 1);
    }
    if (bAny || bChanged)
        g_cmdSettingFlags.fFileLocations = 1;
    return nResult;
}

int CmdPrefLocationOfTemplates(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    static const LOCPARAM kParams[] = {
        LOC(0, kLocFolder, szTemplateFolder, 3014),
        LOC(1, kLocFolder, szAdditionalTemplatesFolder, 3015),
        LOC(2, kLocFile, szTemplateFile, 3016),
        LOC(3, kLocFile, szAdditionalObjectsTemplate, 5374),
    };
    if (const int n = CheckLocations(tok, kParams, 4); n != 0)
        return n;
    // The template extension is checked as a file name too; it is kept, not handed to the setter.
    static const LOCPARAM kExt[] = {{4, kLocFile, nullptr, 0, 0}};
    if (const int n = CheckLocations(tok, kExt, 1); n != 0)
        return n;
    if (!Typed(tok, 5, kTpInteger) || !Typed(tok, 6, kTpInteger))
        return kTokBadParam;
    APPFILESETTINGS& f = g_appFileSettings;
    const std::string strOldFolder = f.szTemplateFolder;
    const std::string strOldFile = f.szTemplateFile;
    const std::string strOldObjects = f.szAdditionalObjectsTemplate;
    bool bChanged = false;
    (void)ApplyFlag(tok, 5, f.fUpdateQuickList, bChanged);
    const bool bAny = SetLocations(tok, kParams, 4) || tok.HasParam(4);
    (void)CopyAnsiParam(tok, 4, g_cmdSavedSettings.szTemplateExtension,
                        sizeof g_cmdSavedSettings.szTemplateExtension - 1);
    (void)ApplyFlag(tok, 6, f.fUpdateDefaultTemplate, bChanged);
    // The slots follow their files: the default template in slot 0 (its folder plus its name, or
    // the name alone when it holds a folder of its own), the additional objects template in 1.
    if (strOldFolder != f.szTemplateFolder || strOldFile != f.szTemplateFile) {
        const std::string strName = f.szTemplateFile;
        const std::string strPath =
            strName.find('/') != std::string::npos ? strName : std::string(f.szTemplateFolder) + "/" + strName;
        FilReopenTemplateSlot(0, strPath.c_str(), (strOldFolder + "/" + strOldFile).c_str());
    }
    if (strOldObjects != f.szAdditionalObjectsTemplate)
        FilReopenTemplateSlot(1, f.szAdditionalObjectsTemplate, strOldObjects.c_str());
    AppContextChanged();
    if (bAny || bChanged)
        g_cmdSettingFlags.fFileLocations = 1;
    return 0;
}

int CmdPrefLocationOfSpreadsheetFiles(CQMToken* pToken)
{
    static const LOCPARAM kParams[] = {
        LOC(0, kLocFolder, szSpreadsheetFolder, 3017),
        LOC(1, kLocFolder, szSpreadsheetSupplemental, 3018),
        LOC(2, kLocFolder, szDatabaseFolder, 3019),
        LOC(3, kLocFolder, szDatabaseSupplemental, 3020),
    };
    return RunLocationCommand(*pToken, kParams, 4);
}

int CmdPrefLocationOfPrinterFiles(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    // The printer folders are checked; only the label file is kept.
    static const LOCPARAM kParams[] = {
        {0, kLocFolder, g_cmdSavedSettings.szPrinterFolder, sizeof g_cmdSavedSettings.szPrinterFolder, 3021},
        {1, kLocFolder, nullptr, 0, 0},
        LOC(2, kLocFile, szLabelFile, 3022),
    };
    if (!Typed(tok, 3, kTpInteger))
        return kTokBadParam;
    const int nResult = RunLocationCommand(tok, kParams, 4);
    if (nResult != 0)
        return nResult;
    if (tok.HasParam(3)) {
        g_appFileSettings.wLabelsToDisplay = WORD(tok.ParamValue(3));
        g_cmdSettingFlags.fFileLocations = 1;
    }
    return 0;
}

int CmdPrefLocationOfGraphicsFiles(CQMToken* pToken)
{
    static const LOCPARAM kParams[] = {
        LOC(0, kLocFolder, szGraphicsFolder, 3490),
        LOC(1, kLocFolder, szGraphicsSupplemental, 3023),
        LOC(3, kLocFolder, szFancyBordersFolder, 3024),
    };
    return RunLocationCommand(*pToken, kParams, 2);
}

int CmdPrefLocationOfMacroFiles(CQMToken* pToken)
{
    static const LOCPARAM kParams[] = {
        LOC(0, kLocFolder, szMacroFolder, 4514),
        LOC(1, kLocFolder, szMacroSupplemental, 3026),
    };
    return RunLocationCommand(*pToken, kParams, 2);
}

int CmdPrefBackupPath(CQMToken* pToken)
{
    static const LOCPARAM kParams[] = {LOC(0, kLocFolder, szBackupFolder, 3025)};
    // This run's backups go before the folder changes, from the old folder: left there, the next
    // start would offer them as the work of a run that crashed.
    char* const pszFolder = g_appFileSettings.szBackupFolder;
    const std::string strOld = pszFolder;
    const int nResult = RunLocationCommand(*pToken, kParams, 1);
    if (nResult != 0 || strOld == pszFolder)
        return nResult;
    const std::string strNew = pszFolder;
    std::snprintf(pszFolder, sizeof g_appFileSettings.szBackupFolder, "%s", strOld.c_str());
    FilDeleteTimedBackup(0);
    std::snprintf(pszFolder, sizeof g_appFileSettings.szBackupFolder, "%s", strNew.c_str());
    return nResult;
}

int CmdPrefMergeExtensions(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    static const LOCPARAM kExts[] = {{1, kLocFile, nullptr, 0, 0}, {3, kLocFile, nullptr, 0, 0}};
    if (const int n = CheckLocations(tok, kExts, 2); n != 0)
        return n;
    if (!Typed(tok, 0, kTpInteger) || !Typed(tok, 2, kTpInteger))
        return kTokBadParam;
    APPFILESETTINGS& f = g_appFileSettings;
    bool bChanged = false;
    (void)ApplyFlag(tok, 0, f.fUseFormExtension, bChanged);
    (void)CopyAnsiParam(tok, 1, f.szFormExtension, sizeof f.szFormExtension - 1);
    (void)ApplyFlag(tok, 2, f.fUseDataExtension, bChanged);
    (void)CopyAnsiParam(tok, 3, f.szDataExtension, sizeof f.szDataExtension - 1);
    if (bChanged || tok.HasParam(1) || tok.HasParam(3))
        g_cmdSettingFlags.fFileLocations = 1;
    return 0;
}

// ---- Import ----

int CmdPrefMetafileOptions(CQMToken* pToken)
{
    bool bChanged = false;
    if (!ApplyRange(*pToken, 0, 0, 2, g_appImportSettings.wMetafileOption, bChanged))
        return kTokBadParam;
    if (bChanged)
        g_mrgImportFlags.fMetafile = 1;
    return 0;
}

int CmdPrefImportOptions(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    APPIMPORTSETTINGS& im = g_appImportSettings;
    char* const apszFields[4] = {im.szFieldDelimiters, im.szRecordDelimiters, im.szStripCharacters,
                                 im.szEncapsulation};
    const size_t acbFields[4] = {sizeof im.szFieldDelimiters, sizeof im.szRecordDelimiters,
                                 sizeof im.szStripCharacters, sizeof im.szEncapsulation};
    // Each field holds at most four characters (fewer when its buffer is smaller).
    constexpr UINT kImportFieldMax = 4;
    bool bChanged = false;
    for (UINT i = 0; i < 4; ++i) {
        if (!tok.HasParam(i))
            continue;
        if (!Typed(tok, i, kTpString) || tok.ParamPointer(i) == nullptr)
            return kTokBadParam;
        const auto* pwzParam = static_cast<LPCWSTR16>(tok.ParamPointer(i));
        const UINT cch = wstrlen(pwzParam);
        if (cch > kImportFieldMax)
            return kTokBadParam;
        WCHAR16 awText[kImportFieldMax + 1] = {};
        wwstrncpy(awText, pwzParam, kImportFieldMax + 1);
        (void)Q6wzFix(awText, 2);
        (void)Q6wzFix(awText, 1);
        char sz[3 * kImportFieldMax + 1] = {};
        const UINT cb = Q6wzToaz(sz, awText);
        if (cb >= acbFields[i])
            return kTokBadParam;
        if (std::strcmp(sz, apszFields[i]) != 0) {
            std::memcpy(apszFields[i], sz, cb + 1);
            bChanged = true;
        }
    }
    if (bChanged)
        g_mrgImportFlags.fDelimiters = 1;
    return 0;
}

// ---- Printing ----

int CmdPrefPrintCopies(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    CMDSAVEDSETTINGS& s = g_cmdSavedSettings;
    if (!Typed(tok, 0, kTpTypeU))
        return kTokBadParam;
    if (tok.HasParam(0) && LONG(WORD(tok.GetParamShort(0))) != s.lPrintCopies) {
        s.lPrintCopies = WORD(tok.GetParamShort(0));
        (void)SendOne(kCmdPrintCopyCount, s.lPrintCopies, &CQMToken::SetParamU16);
    }
    bool bChanged = false;
    if (!ApplyRange(tok, 1, 0, 1, s.lCopiesGeneratedBy, bChanged))
        return kTokBadParam;
    if (bChanged)
        (void)SendOne(kCmdPrintCopiesBy, s.lCopiesGeneratedBy, &CQMToken::SetParamEnum);
    return 0;
}

int CmdPrefPrintDoc(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    CMDSAVEDSETTINGS& s = g_cmdSavedSettings;
    struct PRINTPARAM {
        LONG* pl;
        LONG lHigh;
        WORD wCommand;
    };
    const PRINTPARAM params[] = {
        {&s.lGraphicsQuality, 3, kCmdPrintGraphicsQuality},
        {&s.lTextQuality, 3, kCmdPrintTextQuality},
        {&s.lPrintColor, 1, kCmdPrintInkColor},
    };
    for (UINT i = 0; i < 3; ++i) {
        bool bChanged = false;
        if (!ApplyRange(tok, i, 0, params[i].lHigh, *params[i].pl, bChanged))
            return kTokBadParam;
        // The ink colour goes out as 1 for full colour, else 0.
        if (bChanged)
            (void)SendOne(params[i].wCommand, i == 2 ? (*params[i].pl == 1 ? 1 : 0) : *params[i].pl,
                          &CQMToken::SetParamInteger);
    }
    return 0;
}

int CmdPrefPrintRedline(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    APPPRINTSETTINGS& p = g_appPrintSettings;
    bool bChanged = false;
    if (!ApplyRange(tok, 0, 0, 3, p.wRedlineMethod, bChanged))
        return kTokBadParam;
    if (tok.HasParam(1)) {
        if (!Typed(tok, 1, kTpString) || tok.ParamPointer(1) == nullptr)
            return kTokBadParam;
        const WCHAR16 wChar = *static_cast<LPCWSTR16>(tok.ParamPointer(1));
        if (wChar != p.wRedlineCharacter) {
            p.wRedlineCharacter = wChar;
            bChanged = true;
        }
    }
    if (bChanged)
        g_cmdSettingFlags.fRedline = 1;
    return 0;
}

namespace {

WORD ClampRatio(LONG l)
{
    return WORD(l < 1 ? 1 : l > 999 ? 999 : l);
}

}  // namespace

int CmdPrefPrintSizeRatio(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    WORD* aw = g_appPrintSettings.awSizes;   // Fine, Small, Large, Very Large, Extra Large, Super/Subscript
    bool bChanged = false;
    for (UINT i = 0; i < UINT(kAppPrintSizes); ++i) {
        if (!tok.HasParam(i))
            continue;
        if (!Typed(tok, i, kTpTypeU))
            return kTokBadParam;
        const WORD w = ClampRatio(WORD(tok.GetParamShort(i)));
        if (w != aw[i]) {
            aw[i] = w;
            bChanged = true;
        }
    }
    if (!bChanged)
        return 0;
    g_cmdSettingFlags.fSizeRatios = 1;
    pftSetRelSizePercentages(aw[4], aw[3], aw[2], aw[1], aw[0], aw[5]);
    ReformatUnlessBlank();
    return 0;
}

int CmdAttributeSizeRatios(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (!tok.HasParam(0) || !Typed(tok, 0, kTpInteger) || !tok.HasParam(1) || !Typed(tok, 1, kTpTypeU))
        return kTokBadParam;
    const LONG lAttrib = tok.ParamValue(0);
    if (lAttrib < 0 || lAttrib > 6)
        return kTokBadParam;
    // Attributes 0 extra large, 1 very large, 2 large, 3 small, 4 fine, 5 and 6 super/subscript
    // against the settings' order Fine to Super/Subscript.
    static const int kIndex[7] = {4, 3, 2, 1, 0, 5, 5};
    g_appPrintSettings.awSizes[kIndex[lAttrib]] = ClampRatio(WORD(tok.GetParamShort(1)));
    g_cmdSettingFlags.fSizeRatios = 1;
    return 0;
}

int CmdPrefTOA(CQMToken* pToken)
{
    bool bChanged = false;
    if (!ApplyFlag(*pToken, 0, g_appTableSettings.fToaUnderlining, bChanged) ||
        !ApplyFlag(*pToken, 1, g_appTableSettings.fToaDashRuns, bChanged))
        return kTokBadParam;
    if (bChanged)
        g_cmdSettingFlags.fToa = 1;
    return 0;
}

int CmdPrefPrintEnvironment(CQMToken* pToken)
{
    bool bChanged = false;
    if (!ApplyFlag(*pToken, 0, g_appPrintSettings.fReformatForPrinter, bChanged))
        return kTokBadParam;
    if (bChanged)
        g_cmdSettingFlags.fReformat = 1;
    return 0;
}

int CmdPrefPrintListDisplay(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (!Typed(tok, 1, kTpInteger))
        return kTokBadParam;
    if (tok.HasParam(1))
        g_cmdSavedSettings.dwPrinterListDisplay = DWORD(tok.ParamValue(1));
    return 0;
}

// ---- Dialogs ----

int CmdPrefDocSummaryDlg(CQMToken* /*pToken*/)
{
    CPrefSummaryDlg dlg;
    (void)dlg.DoModal();
    return 1;
}

int CmdSetPasswordDlg(CQMToken* /*pToken*/)
{
    CSetPwrdDlg dlg;
    (void)dlg.DoModal();
    return 1;
}

int CmdPrefLocationDlg(CQMToken* /*pToken*/)
{
    CFileSettingsSheet sheet;
    (void)sheet.DoModal();
    return 0;
}

int CmdEnvironmentSettingsDlg(CQMToken* /*pToken*/)
{
    CEnvSettingsSheet sheet;
    (void)sheet.DoModal();
    if (!sheet.Changed())
        return 0;
    CQMToken save(kCmdPrefSave);
    return save.Send();
}

int CmdPrefCompatibilityDlg(CQMToken* pToken)
{
    const LONG lParam = pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    (void)DlgRunCompatibilitySheet(lParam);
    return 0;
}

// ---- Compatibility options ----

int EdtApplyCompatibilityOption(int nState, int nOption)
{
    switch (nOption) {
    case 0:
        SetCompatBit(kEngCompatFlagMinimumHeightBoxes, nState);
        ReformatUnlessBlank();
        return 0;
    case 3: {
        CmdBeginWaitCursor();
        CQMToken tok(kCmdCompatPrinterMetrics);
        const QMFNAME name{kQmfnAnsi, const_cast<char*>(""), nullptr};
        if (tok.SetParamCount(1) != 0 && tok.SetParamFileName(0, &name) != 0)
            (void)tok.Send();
        CmdEndWaitCursor();
        DspRefreshStatusBox(kStatusBoxPrinter);
        return 0;
    }
    case 4:
        SetCompatWord(nState);
        InvalidateCurrentWindow();
        return 0;
    case 5:
        SetCompatBit(kEngCompatFlagOption5, nState);
        ReformatUnlessBlank();
        return 0;
    default:
        return 1;
    }
}

// ---- The saver ----

BOOL CmdSaveSettings()
{
    // Every writer runs, in this order, whatever the ones before it answered.
    BOOL fAll = AppHideBarsWriteSettings() != 0;
    fAll = CmdSaveDisplaySettings() && fAll;
    fAll = CmdSaveSummarySettings() && fAll;
    fAll = CmdSaveEnvironmentSettings() && fAll;
    fAll = CmdSaveRulerSettings() && fAll;
    fAll = CmdSaveFileLocations() && fAll;
    fAll = CmdSaveHighlightSettings() && fAll;
    fAll = MrgSaveImportOptions() && fAll;
    fAll = CmdSavePrintSettings() && fAll;
    fAll = CmdSaveToaSettings() && fAll;
    fAll = RvcSaveSettings() && fAll;
    fAll = BarSaveAppBarSettings() && fAll;
    fAll = CmdSaveTableSettings() && fAll;
    fAll = FntSaveRazazOvezo() && fAll;
    fAll = DlgWriteSgmlGroup() && fAll;
    // The macro security level is always written and never fails the save.
    (void)AppWriteVbaSecurityLevel(g_appUndoSettings.wVbaSecurityLevel);
    return fAll;
}

int CmdPrefSave(CQMToken* /*pToken*/)
{
    return CmdSaveSettings() ? 0 : kTokFailed;
}
