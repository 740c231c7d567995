// formatcmds.cpp: the Format menu's format commands that act directly.
#include "commands/formatcmds.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/moves.h"
#include "commands/settingsavers.h"
#include "commands/wintitle.h"
#include "core/dispatchstate.h"
#include "core/inputflags.h"
#include "core/tablesettings.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/wndservices.h"
#include "display/driver/update.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "frame/docwndinfo.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/langseams.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/reformat.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

EDTDELAYCODES g_edtDelayCodes{};

namespace {

constexpr int kFcCancelled = -97;

constexpr WORD kFcCmdDeleteNextCode = 0x0044;
constexpr WORD kFcCmdDelayCodesBegin = 0x0098;
constexpr WORD kFcCmdBackTab = 0x00A6;

constexpr WORD kFcKerningCode = 0x04D4;       // group 0xD4, subgroup 0x04, as EngCodePeek gives it
constexpr BYTE kFcLastBreakLead = 0xD0;       // codes up to here are characters and breaks
constexpr BYTE kFcWideCharLead = 0xF0;

constexpr UINT kFcStrDelayTitle = 4672;
constexpr WORD kFcKindDelayCodes = 18;
constexpr int kFcFatalNoBar = 5;

// Default tabs: the resource strings and their defaults.
constexpr UINT kFcStrTabPlaceholder = 4121;
constexpr UINT kFcStrTabOrigin = 4122;
constexpr UINT kFcStrTabOffset = 4123;
constexpr UINT kFcStrTabStep = 4124;
constexpr LONG kFcTabOriginDefault = 1200;
constexpr LONG kFcTabOffsetDefault = 0;
constexpr LONG kFcTabStepDefault = 600;
constexpr int kFcTabMaxStops = 40;
constexpr WORD kFcMarginUnset = 0xFFFF;
constexpr LONG kFcWidthUnbounded = 0x7FFF;

// Sends a command with one integer parameter; answers its result.
int FcSendInteger(WORD wCommand, LONG lValue)
{
    return TokSendIntegers(wCommand, {lValue});
}

int FcSendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

// The number of a resource string, or lDefault when the string is missing, equals the
// placeholder string or is not a whole number.
LONG FcTabNumber(UINT uString, const std::string& strPlaceholder, LONG lDefault)
{
    LPSTR psz = WresLoadString(0, uString);
    if (psz == nullptr)
        return lDefault;
    const std::string str = psz;
    WresFreeString(psz);
    if (str == strPlaceholder)
        return lDefault;
    errno = 0;
    char* pEnd = nullptr;
    const long l = std::strtol(str.c_str(), &pEnd, 10);
    if (str.empty() || pEnd == nullptr || *pEnd != 0 || errno != 0 || l < -0x7FFF || l > 0x7FFF)
        return lDefault;
    return LONG(l);
}

// Whether the code word is one the kerning search may pass: a formatting code, no character
// and no break (a character always moves the place).
bool FcMayPass(WORD w)
{
    const BYTE bLead = BYTE(w & 0xFF);
    return w != 0 && bLead > kFcLastBreakLead && bLead != kFcWideCharLead;
}

// Looks for a kerning code at the insertion point: back while the cursor's place in its line
// does not change, then forward alike. True with the cursor just before the code found;
// otherwise the cursor is back at hMark.
bool FcFindKerningCode(BYTE hMark)
{
    const LONG x = FmtCursorX();
    for (WORD w = EngCodePeekBack(); FcMayPass(w); w = EngCodePeekBack()) {
        if (FmtCodeRetreat() == 0 || FmtCursorX() != x)
            break;
        if (w == kFcKerningCode)
            return true;
    }
    EngMarkGoto(hMark);
    for (WORD w = EngCodePeek(); FcMayPass(w); w = EngCodePeek()) {
        if (w == kFcKerningCode)
            return true;
        if (FmtCodeAdvance() == 0 || FmtCursorX() != x)
            break;
    }
    EngMarkGoto(hMark);
    return false;
}

// A measure parameter in document units: the 16-bit and integer cells hold the units, the
// floating measures convert.
LONG FcMeasureParam(const CQMToken& tok, UINT i)
{
    switch (tok.Param(i).dwType) {
    case kTpTypeW: case kTpTypeX: case kTpTypeT: case kTpTypeU: case kTpInteger: case kTpTypeS: case kTpByte:
        return tok.ParamValue(i);
    default:
        return tok.GetParamMeasureLong(i);
    }
}

// A value kept for a scope and put back on every way out.
template <typename T>
class CFcKeep {
public:
    CFcKeep(T& r, T value) : m_r(r), m_saved(r) { m_r = value; }
    ~CFcKeep() { m_r = m_saved; }
    CFcKeep(const CFcKeep&) = delete;
    CFcKeep& operator=(const CFcKeep&) = delete;

private:
    T& m_r;
    T m_saved;
};

// The two-letter code of the document language (the first letter in the low byte).
void FcLanguageCode(char szCode[3])
{
    const WORD w = g_eng.wDocLanguage;
    szCode[0] = char(w & 0xFF);
    szCode[1] = char(w >> 8);
    szCode[2] = 0;
}

bool FcToolsDisabled()
{
    int cCells = 0;
    TOKENPARAM* p = CmdAppRunEnvQuery(kCmdEnvProofwellDisabledState, nullptr, 0, &cCells);
    const bool f = p != nullptr && cCells > 0 && p[0].IsSet() && p[0].GetValue() != 0;
    EngParamArrayFree(p);
    return f;
}

// Sends Language with the code, and the same to the selected table cells, as one command
// group: the nesting raised so that the macro recorder keeps LanguageDlg alone.
void FcApplyLanguage(const char szCode[3])
{
    APPCMDSTATE state{};
    AppSaveCommandState(&state);
    {
        CFcKeep<WORD> nest(g_tokDispatch.wCommandDepth, WORD(g_tokDispatch.wCommandDepth + 1));
        // The code as the command's state function takes it: two 16-bit letters and the end.
        const WCHAR16 awCode[3] = {WCHAR16(BYTE(szCode[0])), WCHAR16(BYTE(szCode[1])), 0};
        CQMToken language(kCmdLanguage);
        if (language.SetParamCount(1) != 0 && language.SetParamString(0, awCode) != 0) {
            (void)language.Send();
            CmdBeginWaitCursor();
            TblApplyTokenToCells(&language);
            CmdEndWaitCursor();
        }
        DspUpdateDisplay();
    }
    AppRestoreCommandState(&state);
}

}  // namespace

// ---- Commands ----

int LanguageDlg(CQMToken* /*pToken*/)
{
    char szCode[3];
    FcLanguageCode(szCode);
    const bool fWasDisabled = FcToolsDisabled();
    WUTLLANGOBJECT* pObject = WutlLanguageObject();
    if (pObject == nullptr)
        return kTokFailed;
    char szChosen[3];
    std::memcpy(szChosen, szCode, sizeof szChosen);
    DWORD dwFlags = fWasDisabled ? kWutlLangDisableTools : 0;
    BOOL fUseLrs = g_appTableSettings.fUseLrsDatabase != 0 ? TRUE : FALSE;
    const HWND hOwner = GetActiveWindow() != nullptr ? GetActiveWindow() : CmdAppMainWindow();
    if (WutlSelectLanguage(hOwner, szChosen, &dwFlags, &fUseLrs, pObject) != IDOK)
        return kFcCancelled;

    if (pObject->fUseLrs != fUseLrs) {
        pObject->fUseLrs = fUseLrs;
        g_appTableSettings.fUseLrsDatabase = fUseLrs != FALSE ? 1 : 0;
        CmdSaveLrsSwitch();
    }
    if (std::memcmp(szChosen, szCode, 2) != 0)
        FcApplyLanguage(szChosen);
    // FIXME: the language's number-format texts (international items 76 to 78) are to be
    // reloaded here once something keeps them.
    const bool fDisable = (dwFlags & kWutlLangDisableTools) != 0;
    if (fDisable != fWasDisabled)
        (void)FcSendInteger(kCmdProofwellDisable, fDisable ? 1 : 0);
    return 0;
}

int BackTab(CQMToken* /*pToken*/)
{
    CFcKeep<BYTE> release(g_eng.bMarginRelease, BYTE(g_eng.fAltTabMode != 0 ? 0 : 1));
    CQMToken tab(kFcCmdBackTab);
    const int nResult = CmdAppExecProductCommand(&tab);
    g_eng.bMarginRelease = 0;
    return nResult;
}


int DelayCodes(CQMToken* pToken)
{
    if (pToken->m_cParams != 1 || !pToken->HasParam(0))
        return kTokBadParam;
    CQMToken begin(kFcCmdDelayCodesBegin);
    if (begin.SetParamCount(1) == 0 || begin.SetParamFromCell(0, pToken->Param(0)) == 0)
        return kTokFailed;
    if (begin.Send() != 0 || g_eng.doc.wContextKind != kFcKindDelayCodes)
        return kTokFailed;
    if ((CmdAppInputStateFlags() & kAppInputQuietMask) == kAppInputQuiet)
        return 0;
    if (g_cmdAppHooks.pfnShowDelayCodesBar == nullptr || !g_cmdAppHooks.pfnShowDelayCodesBar()) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFcFatalNoBar);
        return kTokFailed;
    }
    LPSTR pszTitle = WresLoadString(0, kFcStrDelayTitle);
    if (pszTitle != nullptr && pszTitle[0] != 0)
        (void)CmdSetTitleSuffix(kFcStrDelayTitle, TRUE);
    WresFreeString(pszTitle);
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    g_edtDelayCodes.fRevealSwitchedOn = FALSE;
    if (pInfo != nullptr && pInfo->showCodes == 0) {
        (void)FcSendInteger(kCmdRevealCodes, 1);
        g_edtDelayCodes.fRevealSwitchedOn = TRUE;
    }
    return 0;
}

int HeaderFooterPlacement(CQMToken* pToken)
{
    if (!pToken->HasParam(0))
        return kTokBadParam;
    CQMToken place(kCmdNewHFWOccurrence);
    if (place.SetParamCount(1) == 0 || place.SetParamFromCell(0, pToken->Param(0)) == 0)
        return kTokFailed;
    return place.Send();
}

int KerningSpacing(CQMToken* pToken)
{
    if (pToken->m_cParams != 1 || !pToken->HasParam(0))
        return kTokBadParam;
    const LONG lValue = FcMeasureParam(*pToken, 0);
    const BYTE hMark = EngMarkSave();
    if (FcFindKerningCode(hMark)) {
        CFcKeep<BYTE> allow(EdtShowCodesByte(), BYTE(1));
        (void)FcSendPlain(kFcCmdDeleteNextCode);
    }
    if (lValue != 0) {
        CFcKeep<WORD> outermost(g_tokDispatch.wCommandDepth, WORD(0));
        CQMToken advance(kCmdAdvance);
        if (advance.SetParamCount(2) != 0) {
            (void)advance.SetParamInteger(0, lValue >= 0 ? 1 : 0);
            (void)advance.SetParamMeasure(1, lValue >= 0 ? lValue : -lValue);
            (void)advance.Send();
        }
    }
    EngMarkReturn(hMark);
    (void)FmtRefreshAtCursor(0);
    FmtGotoSavedMark();
    return 0;
}

int EdtSetDefaultTabs(WORD wMargin, LONG lPageWidth)
{
    LPSTR pszPlaceholder = WresLoadString(0, kFcStrTabPlaceholder);
    const std::string strPlaceholder = pszPlaceholder != nullptr ? pszPlaceholder : "";
    WresFreeString(pszPlaceholder);
    const LONG lOrigin = FcTabNumber(kFcStrTabOrigin, strPlaceholder, kFcTabOriginDefault);
    const LONG lFirst = FcTabNumber(kFcStrTabOffset, strPlaceholder, kFcTabOffsetDefault);
    LONG lStep = FcTabNumber(kFcStrTabStep, strPlaceholder, kFcTabStepDefault);
    if (lStep < 1)
        lStep = kFcTabStepDefault;
    const bool fMarginSet = wMargin != kFcMarginUnset;
    const LONG lMargin = fMarginSet ? LONG(wMargin) : 0;
    const LONG lWidth = lPageWidth < 0 ? kFcWidthUnbounded : lPageWidth;

    int cStops = 0;
    for (LONG l = lFirst; l < lWidth && cStops < kFcTabMaxStops; l += lStep)
        ++cStops;
    CQMToken tabs(kCmdTabSet);
    if (tabs.SetParamCount(UINT(1 + 2 * cStops)) == 0)
        return kTokFailed;
    (void)tabs.SetParamInteger(0, fMarginSet ? 1 : 0);
    LONG lOffset = lFirst;
    for (int i = 0; i < cStops; ++i, lOffset += lStep) {
        (void)tabs.SetParamMeasure(UINT(1 + 2 * i), lMargin + lOffset - lOrigin);
        (void)tabs.SetParamInteger(UINT(2 + 2 * i), 0);
    }
    return tabs.Send();
}
