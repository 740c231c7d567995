// wincmdvalues.cpp: the macro-value commands (GetData, Char, GetAcceleratorText, IsTokenValid),
// the accelerator text of tooltips, and Guidelines.
#include "commands/wincmdvalues.h"

#include "commands/settingrows.h"
#include "core/availability.h"
#include "core/brokerseams.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/runseams.h"
#include "dialogs/24/runseams.h"
#include "dialogs/25/guidelinesdlgseams.h"
#include "engine/engstate.h"
#include "files/seams.h"
#include "files/summaryseams.h"
#include "format/fonts/faceenumseams.h"
#include "frame/docwndinfo.h"
#include "display/driver/redrawflags.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/macvalueseams.h"
#include "objects/seams.h"
#include "platform/maker/qmid/keyboardseams.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "print/paperlookupseams.h"
#include "print/varseams.h"
#include "reference/bookmarkseams.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

inline constexpr WORD kWinItemNumNone = 0xFFFF;
// Char's answer when its prompt is cancelled.
inline constexpr int kWinCharCancelled = -97;

// The macro state bits Char reads: playing, and the pause bit that must be clear.
inline constexpr WORD kWinCharMacroMask = 0x12;
inline constexpr WORD kWinCharMacroPlaying = 0x02;

inline constexpr LONG kWinDataGroupFaces = 0;
inline constexpr LONG kWinDataGroupPrinters = 1;
inline constexpr LONG kWinDataGroupSummary = 5;
inline constexpr LONG kWinDataGroupSummaryField = 6;
inline constexpr LONG kWinDataGroupDocManagement = 12;
inline constexpr LONG kWinDataGroupPapers = 3;

// Whether ItemNum names an entry of a list of cItems (1 to cItems).
bool ItemNumIn(WORD wItemNum, size_t cItems)
{
    return wItemNum != 0 && wItemNum != kWinItemNumNone && wItemNum <= cItems;
}

// An 8-bit (UTF-8) text as the 16-bit result a macro reads.
void SetWideResult(CQMToken* pToken, const std::string& str)
{
    std::u16string wide(str.size() + 1, u'\0');
    const int cch = MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, reinterpret_cast<LPWSTR>(wide.data()), int(wide.size()));
    wide.resize(cch > 0 ? size_t(cch - 1) : 0);
    pToken->SetData(kTokResultWideText, wide.c_str());
}

// Group 1: the printer object's printers: 0 their count; 1 and 7 the entry of the first or
// second name list; 5 answers 1.
BOOL DataPrinters(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    const PRNINFOSEAMS& info = PrnPrinterInfo();
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(info.printerNames.size()));
        return TRUE;
    }
    constexpr LONG kItemSecondName = 7;
    constexpr LONG kItemPresent = 5;
    const std::vector<std::string>& names = lItem == kItemSecondName ? info.printerNames2 : info.printerNames;
    if (lItem != kWinDataItemName && lItem != kItemSecondName && lItem != kItemPresent)
        return FALSE;
    if (!ItemNumIn(wItemNum, names.size()))
        return FALSE;
    if (lItem == kItemPresent)
        pToken->SetResult(kTokResultInteger, 1);
    else
        SetWideResult(pToken, names[wItemNum - 1]);
    return TRUE;
}

// Group 3: the current printer's paper definitions: 0 their count; 1 the name; 3, 4 and 5 the
// width, the height (1/1200 inch) and the paper type.
BOOL DataPapers(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    const std::vector<PAPERDEF>& papers = PrnPaperList();
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(papers.size()));
        return TRUE;
    }
    if (!ItemNumIn(wItemNum, papers.size()))
        return FALSE;
    const PAPERDEF& d = papers[wItemNum - 1];
    switch (lItem) {
    case kWinDataItemName: SetWideResult(pToken, d.strName); return TRUE;
    case 3: pToken->SetResult(kTokResultInteger, d.lWidth); return TRUE;
    case 4: pToken->SetResult(kTokResultInteger, d.lHeight); return TRUE;
    case 5: pToken->SetResult(kTokResultInteger, d.bType); return TRUE;
    default: return FALSE;
    }
}

// Group 4: the bookmarks of the document's list.
BOOL DataBookmarks(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    const std::vector<WORD>& ids = RefBookmarkList();
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(ids.size()));
        return TRUE;
    }
    if (lItem != kWinDataItemName)
        return FALSE;
    if (!ItemNumIn(wItemNum, ids.size()))
        return FALSE;
    std::u16string name;
    if (g_eng.pfx.pArea == nullptr || !RefBookmarkName(g_eng.pfx.pArea, ids[wItemNum - 1], &name))
        return FALSE;
    pToken->SetData(kTokResultWideText, name.c_str());
    return TRUE;
}

// Group 0: the faces of the current output device: 0 their count; 1 the name of face ItemNum
// with its style name after a space (8-bit).
BOOL DataFaces(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    const std::vector<FNTDEVICEFACE> faces = FntEnumDeviceFaces();
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(faces.size()));
        return TRUE;
    }
    if (lItem != kWinDataItemName || !ItemNumIn(wItemNum, faces.size()))
        return FALSE;
    const FNTDEVICEFACE& f = faces[wItemNum - 1];
    const std::string strName = f.strStyle.empty() ? f.strFace : f.strFace + " " + f.strStyle;
    pToken->SetData(kTokResultAnsiText, strName.c_str());
    return TRUE;
}

// Group 12: the object broker's document-management attributes: of the current window's
// document-management path for items 1, 5, 8, 9 and 10, of the desktop entry for item 12.
BOOL DataDocManagement(CQMToken* pToken, LONG lItem)
{
    static const struct {
        LONG lItem;
        DWORD dwAttribute;
    } kAttributes[] = {{1, 20481}, {5, 20482}, {8, 20480}, {9, 20483}, {10, 20482}};
    constexpr LONG kItemDesktop = 12;
    constexpr DWORD kAttrDesktop = 20486;
    static const char kDesktopEntry[] = R"(@DADedadar\\::ODMA\\::ODMA..)";
    std::string strPath;
    DWORD dwAttribute = 0;
    if (lItem == kItemDesktop) {
        strPath = kDesktopEntry;
        dwAttribute = kAttrDesktop;
    } else {
        // FIXME: item 11 (attribute 20494 with ItemNum) is not asked yet.
        for (const auto& a : kAttributes) {
            if (a.lItem == lItem)
                dwAttribute = a.dwAttribute;
        }
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (dwAttribute == 0 || pInfo == nullptr)
            return FALSE;
        strPath = static_cast<LPCSTR>(pInfo->managementName);
        if (!FmtIsOdmaPath(strPath.c_str()))
            return FALSE;
    }
    std::string strValue;
    if (SysBrokerGetString(strPath, dwAttribute, &strValue) != 0)
        return FALSE;
    SetWideResult(pToken, strValue);
    return TRUE;
}

// The value of a summary entry as a macro reads it: a date as its six numbers separated by
// commas, anything else as its text.
std::u16string SummaryValue(const FILSUMENTRY& e)
{
    if (e.wType != kFilSumDate)
        return e.strText;
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += (i > 0 ? "," : "") + std::to_string(e.date.an[i]);
    return std::u16string(s.begin(), s.end());
}

// One item of a summary entry: 1 the field's name (a standard field's, ids 1 to 51), 2 its
// value; 5 its identifier and 6 its type (group 5), or 5 its type (group 6).
BOOL SummaryItem(CQMToken* pToken, const FILSUMENTRY& e, LONG lItem, bool fById)
{
    constexpr WORD kStandardFieldsLast = 51;
    switch (lItem) {
    case kWinDataItemName: {
        // FIXME: a user-defined field (above 51) is named by its description, which the summary
        // entries do not carry yet.
        const FILSUMFIELDDEF* pDef = e.wField <= kStandardFieldsLast ? FilSummaryFieldDef(e.wField) : nullptr;
        if (pDef == nullptr)
            return FALSE;
        pToken->SetData(kTokResultWideText, pDef->strName.c_str());
        return TRUE;
    }
    case 2: {
        const std::u16string strValue = SummaryValue(e);
        pToken->SetData(kTokResultWideText, strValue.c_str());
        return TRUE;
    }
    case 5:
        pToken->SetResult(kTokResultInteger, fById ? e.wType : e.wField);
        return TRUE;
    case 6:
        if (fById)
            return FALSE;
        pToken->SetResult(kTokResultInteger, e.wType);
        return TRUE;
    default:
        return FALSE;
    }
}

// Group 5: the document summary's entries by position (0 their count); group 6: the entry of
// field ItemNum.
BOOL DataSummary(CQMToken* pToken, LONG lGroup, LONG lItem, WORD wItemNum)
{
    const int cEntries = FilSummaryEntryCount();
    if (lGroup == kWinDataGroupSummary) {
        if (lItem == kWinDataItemCount) {
            pToken->SetResult(kTokResultInteger, cEntries);
            return TRUE;
        }
        if (!ItemNumIn(wItemNum, size_t(cEntries)))
            return FALSE;
        return SummaryItem(pToken, *FilSummaryEntry(wItemNum), lItem, false);
    }
    for (int i = 1; i <= cEntries; ++i) {
        const FILSUMENTRY* pEntry = FilSummaryEntry(i);
        if (pEntry->wField == wItemNum)
            return SummaryItem(pToken, *pEntry, lItem, true);
    }
    return FALSE;
}

// The list routine of a group: sets the token's result and answers TRUE, or FALSE when the
// group, item or ItemNum has no answer.
BOOL DataListRoutine(CQMToken* pToken, LONG lGroup, LONG lItem, WORD wItemNum)
{
    switch (lGroup) {
    case kWinDataGroupFaces:
        return DataFaces(pToken, lItem, wItemNum);
    case kWinDataGroupDocManagement:
        return DataDocManagement(pToken, lItem);
    case kWinDataGroupSummary:
    case kWinDataGroupSummaryField:
        return DataSummary(pToken, lGroup, lItem, wItemNum);
    case kWinDataGroupPrinters:
        return DataPrinters(pToken, lItem, wItemNum);
    case kWinDataGroupPapers:
        return DataPapers(pToken, lItem, wItemNum);
    case kWinDataGroupBookmarks:
        return DataBookmarks(pToken, lItem, wItemNum);
    default:
        // FIXME: the named-item, style and query-list groups answer nothing yet.
        return FALSE;
    }
}

// The text of a string parameter (16-bit or 8-bit) as UTF-8; empty for any other cell.
std::string ParamText(const CQMToken* pToken, UINT i)
{
    if (pToken->ParamIsString(i)) {
        const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(i));
        if (pwz == nullptr)
            return {};
        return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(pwz), wwstrlen(pwz) / sizeof(WCHAR16));
    }
    if (pToken->HasParam(i) && pToken->Param(i).dwType == kTpAnsiString) {
        const auto* psz = static_cast<const char*>(pToken->ParamPointer(i));
        return psz != nullptr ? std::string(psz) : std::string();
    }
    return {};
}

// The accelerator text of a command in the current keyboard, at most kWinAccelTextMax
// characters; false when the command has no key.
bool AccelText(WORD wNumber, std::string* pstrText)
{
    const int iKey = QmidKeyboardMenuIndexFind(wNumber);
    if (iKey < 0)
        return false;
    char sz[kWinAccelTextMax + 1] = {};
    const int cch = QmidKeyboardAccelBuildText(iKey, sz, sizeof sz);
    pstrText->assign(sz, cch > 0 ? size_t(cch) : 0);
    return true;
}

}  // namespace

void CmdReturnMacroValue(CQMToken* pToken, DWORD dwKind, const void* pData, LONG lValue)
{
    if (dwKind == kTokResultWideText || dwKind == kTokResultAnsiText)
        pToken->SetData(dwKind, pData);
    else
        pToken->SetResult(dwKind, lValue);
    if (pToken->m_dwOrigin != kTokOriginLinkWindow)
        MacReturnTokenValue(MacState(), pToken);
}

int CmdGetData(CQMToken* pToken)
{
    if (pToken->m_dwOrigin == kTokOriginLinkWindow && pToken->HasParam(0) && pToken->ParamValue(0) != 0)
        return kTokFailed;
    const WORD wItemNum =
        pToken->m_cParams == 5 && pToken->HasParam(4) ? WORD(pToken->ParamValue(4)) : kWinItemNumNone;
    if (!pToken->HasParam(1))
        return kTokFailed;
    const LONG lGroup = pToken->ParamValue(1);
    if (lGroup < 0 || lGroup >= kWinDataGroups)
        return kTokFailed;
    const LONG lItem = pToken->HasParam(2) ? pToken->ParamValue(2) : 0;
    if (!DataListRoutine(pToken, lGroup, lItem, wItemNum))
        return kTokFailed;
    if (pToken->m_dwOrigin != kTokOriginLinkWindow)
        MacReturnTokenValue(MacState(), pToken);
    return 0;
}

int CmdChar(CQMToken* pToken)
{
    if ((MacState() & kWinCharMacroMask) != kWinCharMacroPlaying)
        return kTokRefused;
    const std::string strPrompt = ParamText(pToken, 1);
    CMacroCharacterInputDlg dlg(strPrompt.c_str());
    if (dlg.DoModal() != IDOK) {
        pToken->m_dwOrigin = kTokOriginUser;
        return kWinCharCancelled;
    }
    CmdReturnMacroValue(pToken, kTokResultInteger, nullptr, dlg.m_wKey);
    return 0;
}

int CmdGetAcceleratorText(CQMToken* pToken)
{
    std::string strText;
    if (pToken->HasParam(1))
        (void)AccelText(WORD(pToken->ParamValue(1)), &strText);
    CmdReturnMacroValue(pToken, kTokResultAnsiText, strText.c_str(), 0);
    return 0;
}

int CmdIsTokenValid(CQMToken* pToken)
{
    if (pToken->m_cParams < 2 || !pToken->HasParam(1))
        return kTokBadParam;
    CQMToken probe(WORD(pToken->ParamValue(1)));
    const LONG lValid = TokCheckAvailable(&probe) != 0 ? 1 : 0;
    CmdReturnMacroValue(pToken, kTokResultTypeA, nullptr, lValid);
    return 0;
}

int EdtAppendAcceleratorText(WORD wNumber, char* pszText, size_t cbSize)
{
    std::string strAccel;
    if (!AccelText(wNumber, &strAccel))
        return 1;
    const size_t cchText = std::strlen(pszText);
    if (cchText + strAccel.size() + 2 > cbSize)
        return 0;
    pszText[cchText] = '\n';
    std::memcpy(pszText + cchText + 1, strAccel.c_str(), strAccel.size() + 1);
    return 1;
}

int CmdGuidelines(CQMToken* pToken)
{
    const auto& kGuides = kAppGuideValues;
    constexpr UINT kGuideCount = std::size(kAppGuideValues);
    DWORD& dwBits = g_appDisplaySettings.dwGuidelineFlags;
    pToken->SetResult(kTokResultInteger, LONG(dwBits));
    if (pToken->m_cParams != kGuideCount)
        return 0;
    for (UINT i = 0; i < kGuideCount; ++i) {
        if (pToken->HasParam(i) && !pToken->IsParamIntType(i))
            return kTokBadParam;
    }
    CSysRegKey key(CmdSettingsKeyPath("Display").c_str(), kSysRegDefaultAccess);
    for (UINT i = 0; i < kGuideCount; ++i) {
        if (pToken->HasParam(i))
            (void)CmdWriteSettingNumber(key, kGuides[i].pszName, kSysRegTypeNumber, DWORD(pToken->ParamValue(i)), 4);
    }
    for (UINT i = 0; i < kGuideCount; ++i) {
        if (!pToken->HasParam(i))
            continue;
        if (pToken->ParamValue(i) == 0) {
            dwBits &= ~kGuides[i].dwBit;
            continue;
        }
        const bool fWasClear = (dwBits & kGuides[i].dwBit) == 0;
        dwBits |= kGuides[i].dwBit;
        // Print preview shows no guidelines: a guide switched on there offers to leave it.
        if (fWasClear && g_appPreview.fOn) {
            DLGMSGBOX box{};
            DlgMsgBoxInitArgs(&box, kWinStrLeavePreviewForGuides, {}, MB_YESNO | MB_ICONQUESTION);
            if (DlgMsgBoxShow(&box) == IDYES) {
                CQMToken preview(kCmdPrintPreview);
                (void)preview.Send();
            }
        }
    }
    // The whole window is redrawn with the guides as they now are; a pending reposition stays.
    g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo())
        FrmRepaintDocPanes(pInfo);
    return 0;
}

namespace {

// Builds the dialog class for the command on the stack and runs it modally.
template <class DLG>
int WinRunDialog(WPARAM wCommand)
{
    DLG dlg{UINT(wCommand)};
    return int(dlg.DoModal());
}

}  // namespace

int CmdLaunchQuickStylesDlg(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM wParam, LPARAM /*lParam*/)
{
    return WinRunDialog<CQuickStylesDlg>(wParam);
}

int CmdLaunchQuickStylesUnlinkDlg(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM wParam, LPARAM /*lParam*/)
{
    return WinRunDialog<CQuickStylesUnlinkDlg>(wParam);
}

int CmdLaunchGuidelinesDlg(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM wParam, LPARAM /*lParam*/)
{
    return WinRunDialog<CGuidelinesDlg>(wParam);
}
