// settingsavers.cpp: the one-setting savers and the as-you-go modes that follow the correction
// switches.
#include "commands/settingsavers.h"

#include "cmdnumbers.h"
#include "commands/settingrows.h"
#include "core/displaysettings.h"
#include "core/settingkeys.h"
#include "core/tablesettings.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "tools/asyougo.h"
#include "tools/settingseams.h"

namespace {

// Opens the key at the path and writes the rows; silent either way.
template <size_t N>
void SaveRowsAt(const std::string& strPath, const SAVEROW (&rows)[N])
{
    CSysRegKey key(strPath.c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return;
    (void)CmdWriteSettingRows(key, rows);
}

// The VuvuvIvovevo option commands and the value each writes.
enum : WORD {
    // Not a row of kVuvuvRows, because parameter 0 decides which of two registry values this
    // command writes; WriteVuvuvOption handles it after both tables.
    kCmdProofAsYouGo = 0x040C,
};
// Parameter 0 of command 0x040C that asks for the prompt option rather than a proofing mode.
inline constexpr WORD kProofAskPrompt = 0xFFFF;

// Ties a command number to the one registry value its parameter 0 is stored in; cbWidth is the
// byte count handed to the writer, 4 in the flag rows and 2 in the short one.
struct VUVUVROW {
    WORD wCommand;
    const char* pszName;
    DWORD dwType;
    DWORD cbWidth;
};
// Searched from the top, first match wins. An option that stores just parameter 0 needs only a row
// here.
constexpr VUVUVROW kVuvuvRows[] = {
    {kCmdVuvuvIvovevo, "VuvuvIvovevo", kSysRegTypeFlag, 4},
    {kCmdCapBeginSentence, "Capitalize First Letter of Sentence", kSysRegTypeFlag, 4},
    {kCmdIrregularCap, "Two Initial Capitals", kSysRegTypeFlag, 4},
    {kCmdSingleSpaceInSentence, "Double to Single Space in Sentence", kSysRegTypeFlag, 4},
    {kCmdEndOfSentenceSpacing, "Space(s) at End of Sentence", kSysRegTypeShort, 2},
    {kCmdUseRegQuotesWithNumbers, "Regular Quotes with Numbers", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoQuickIndentSet, "Tabs to Indent", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoQuickBulletsSet, "QuickBullets Format-As-You-Go", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoQuickLinesSet, "QuickLines Format-As-You-Go", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoQuickOrdinalsSet, "QuickOrdinals Format-As-You-Go", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoCapsFixSet, "CapsFix Format-As-You-Go", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoAutoCreateException, "Create Exception list automatically", kSysRegTypeFlag, 4},
    {kCmdDavidOvez, "DavidOvezs", kSysRegTypeFlag, 4},
    {kCmdZovezUderi, "ZovezUderi", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoOtherWords, "Replace word if we can", kSysRegTypeFlag, 4},
    {kCmdVuvuvIvovevoQuickSymbolsSet, "QuickSymbols", kSysRegTypeFlag, 4},
};

// The three values of a smart-quote command: on/off, then the open and close characters.
struct QUOTENAMES {
    WORD wCommand;
    // The index is also the parameter's index in the token, so the order must stay on/off, open,
    // close.
    const char* apszNames[3];
};
constexpr QUOTENAMES kQuoteRows[] = {
    {kCmdSingleSmartQuote, {"Single SmartQuotes", "Single SmartQuote Open", "Single SmartQuote Close"}},
    {kCmdDoubleSmartQuote, {"Double SmartQuotes", "Double SmartQuote Open", "Double SmartQuote Close"}},
};

// A parameter the token does not give leaves its stored value untouched instead of writing a zero.
void WriteParam(CSysRegKey& key, const CQMToken& tok, UINT i, const char* pszName, DWORD dwType, DWORD cbWidth)
{
    if (!tok.HasParam(i))
        return;
    (void)CmdWriteSettingNumber(key, pszName, dwType, DWORD(tok.ParamValue(i)), cbWidth);
}

// Looks for the command in the plain rows, then the smart-quote rows, then as 0x040C; a command
// found in none of them writes nothing.
void WriteVuvuvOption(CSysRegKey& key, const CQMToken& tok)
{
    const WORD wCommand = tok.m_wNumber;
    for (const VUVUVROW& row : kVuvuvRows) {
        if (row.wCommand == wCommand) {
            WriteParam(key, tok, 0, row.pszName, row.dwType, row.cbWidth);
            return;
        }
    }
    for (const QUOTENAMES& q : kQuoteRows) {
        if (q.wCommand != wCommand)
            continue;
        WriteParam(key, tok, 0, q.apszNames[0], kSysRegTypeFlag, 4);
        // Stops at the token's own count: with two parameters the on/off value and the open
        // character are written and the stored close character stays.
        for (UINT i = 1; i < 3 && i < tok.m_cParams; ++i)
            WriteParam(key, tok, i, q.apszNames[i], kSysRegTypeShort, 2);
        return;
    }
    if (wCommand != kCmdProofAsYouGo || !tok.HasParam(0))
        return;
    // Compared as an unsigned 16-bit value: a signed short with the bits 0xFFFF would otherwise be
    // promoted to -1 and not equal 65535.
    if (WORD(tok.GetParamShort(0)) == kProofAskPrompt) {
        // 0xFFFF only marks the request, so the value comes from the proofing bridge's current
        // option, reduced to 0 or 1.
        const DWORD fPrompt = PrfAsYouGoOptions(kPrfOptionPrompt) != 0 ? 1 : 0;
        (void)CmdWriteSettingNumber(key, "PromptAsYouGo", kSysRegTypeFlag, fPrompt, 4);
        return;
    }
    (void)CmdWriteSettingNumber(key, "ProofReadAsYouGo", kSysRegTypeByte, tok.GetParamByte(0), 1);
}

}  // namespace

void CmdSaveColorModel()
{
    static const SAVEROW kRows[] = {
        SAVE_NUM("Color Display Model", kSysRegTypeNumber, g_appDisplaySettings.wColorDisplayModel, 2),
    };
    SaveRowsAt(CmdSettingsKeyPath("Color Printing Palette"), kRows);
}

void CmdSaveLrsSwitch()
{
    static const SAVEROW kRows[] = {SAVE_FLAG("Use LRS Database", g_appTableSettings.fUseLrsDatabase)};
    // The shared key is passed as it stands; the group names go through CmdSettingsKeyPath first.
    SaveRowsAt(kAppSharedSettingsKey, kRows);
}

void CmdSaveZovezUderiFormat()
{
    static const SAVEROW kRows[] = {SAVE_FLAG("Expand with Format Codes", g_appTableSettings.fExpandWithCodes)};
    SaveRowsAt(CmdSettingsKeyPath("ZovezUderi"), kRows);
}

void CmdSaveOutlineTab()
{
    static const SAVEROW kRows[] = {
        SAVE_FLAG("Tab Every", g_appTableSettings.fOutlineTabEvery),
        SAVE_SHORT("Tab Value", g_appTableSettings.wOutlineTabValue),
    };
    SaveRowsAt(CmdSettingsKeyPath("Outline"), kRows);
}

void CmdSaveDragLimit()
{
    static const SAVEROW kRows[] = {SAVE_LONG("Drag Limit", g_appDisplaySettings.dwDragLimit)};
    SaveRowsAt(CmdSettingsKeyPath("Display"), kRows);
}

// Collects all six states before the key is opened, then writes all of them, so an item the token
// no longer lists goes back to 0. A null token stores six zeros.
void CmdSaveMakeItFit(const CQMToken* pToken)
{
    static const struct {
        LONG lItem;
        const char* pszName;
    } kItems[] = {{1, "Left Margin"}, {2, "Right Margin"}, {4, "Top Margin"},
                  {8, "Bottom Margin"}, {16, "Font Size"}, {32, "Line Spacing"}};
    DWORD afOn[6] = {};
    for (UINT i = 0; pToken != nullptr && i < pToken->m_cParams; ++i) {
        if (!pToken->HasParam(i) || !pToken->CheckParam(i, 'I', TRUE))
            continue;
        for (size_t k = 0; k < 6; ++k) {
            // The codes are compared whole, not as a bit mask: parameters 1 and 2 turn on the left
            // and right margins, while a single 3 matches nothing.
            if (pToken->ParamValue(i) == kItems[k].lItem)
                afOn[k] = 1;
        }
    }
    CSysRegKey key(CmdSettingsKeyPath("Make It Fit").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return;
    for (size_t k = 0; k < 6; ++k)
        (void)CmdWriteSettingNumber(key, kItems[k].pszName, kSysRegTypeFlag, afOn[k], 4);
}

void CmdSaveVuvuvIvovevoOption(const CQMToken* pToken)
{
    if (pToken == nullptr || pToken->m_cParams == 0)
        return;
    CSysRegKey key(CmdSettingsKeyPath("VuvuvIvovevo").c_str(), kSysRegDefaultAccess);
    // Returning here also skips the mode switch below, so the as-you-go modes stay as they were.
    if (!key.IsOpen())
        return;
    WriteVuvuvOption(key, *pToken);
    // The modes are worked out from the switches in g_eng, not from the token, so g_eng must
    // already hold the new setting when this saver is called.
    EdtSwitchOnWantedProofModes();
}

// ---- The as-you-go modes ----

BYTE EdtWantedAutoProofModes(int which)
{
    // The correction switches as one word: bAutoFlags1 the low byte, bAutoFlags2 the high.
    const WORD wSwitches = WORD(g_eng.bAutoFlags1 | (g_eng.bAutoFlags2 << 8));
    // The mask covers the whole high byte but only 0x43 of the low one: any bit of bAutoFlags2
    // counts, while bAutoFlags1 = 0x04 alone does not.
    const bool bAny = (wSwitches & (0x0003 | 0x0040 | 0x0100 | 0x7E00 | 0x8000)) != 0;
    const int p = (wSwitches & 0x8000) != 0 ? 1 : 0;
    // For example, bAutoFlags1 = 0x01 alone gives 8 here and 1 below; bAutoFlags2 = 0x80 gives 9
    // and 0; no switch at all gives 0 and 9.
    if (which == 1)
        return BYTE(bAny ? p + kPrfWordHookCorrect : p);
    return BYTE(bAny ? 1 - p : kPrfWordHookReplace);
}

void EdtSwitchOnWantedProofModes()
{
    (void)AppProofNeedWordHook(EdtWantedAutoProofModes(1));
}

// Asks for a fixed set of modes without looking at the correction switches, unlike
// EdtSwitchOnWantedProofModes.
void EdtSwitchOnCorrectionModes()
{
    (void)AppProofNeedWordHook(kPrfWordHookReplace);
}

void EdtSwitchOffUnwantedProofModes()
{
    const BYTE bOptions = PrfAsYouGoOptions(0xFF);
    // With options 0x01 and no switch set this is 0xFE & 9, so 8 is passed on. The AND with a byte
    // also clears the high bits that ~ sets after promotion to int.
    PrfAsYouGoModesOff(BYTE(~bOptions & EdtWantedAutoProofModes(0)));
}
