// wincmdvalues.cpp: the macro-value commands (GetData, Char, GetAcceleratorText, IsTokenValid),
// the accelerator text of tooltips, and Guidelines.
#include "frame/wincmdvalues.h"

#include "boxes/support/upkeep.h"
#include "cmdnumbers.h"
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
#include "core/exec.h"
#include "engine/engstate.h"
#include "engine/nametable.h"
#include "engine/packchar.h"
#include "engine/tokenparam.h"
#include "files/odmapath.h"
#include "files/sumfields.h"
#include "files/summary.h"
#include "platform/maker/oft/oftenum.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "engine/redrawflags.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/macvalueseams.h"
#include "objects/seams.h"
#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "print/paper.h"
#include "print/varseams.h"
#include "reference/bookmarkseams.h"
#include "tables/tblnames.h"
#include "tools/abbrevseams.h"

#include <algorithm>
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
inline constexpr LONG kWinDataGroupAbbreviations = 2;
inline constexpr LONG kWinDataGroupStyles = 7;
inline constexpr LONG kWinDataGroupStylesMore = 8;
inline constexpr LONG kWinDataGroupTableNames = 9;
inline constexpr LONG kWinDataGroupTableEntries = 10;
inline constexpr LONG kWinDataGroupReplaceForms = 11;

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

// Group 0: the typefaces of the output device: 0 their count; 1 the name of face ItemNum (8-bit).
BOOL DataFaces(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    std::vector<std::string> faces;
    (void)COFTEnumFonts::EnumTypeFaces(
        nullptr,
        [](DWORD /*hFace*/, const OFTFACEDATA* pFace, void* pData) {
            static_cast<std::vector<std::string>*>(pData)->push_back(pFace->strFace);
            return 1;
        },
        &faces, kOftFaceFilterAll);
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(faces.size()));
        return TRUE;
    }
    if (lItem != kWinDataItemName || !ItemNumIn(wItemNum, faces.size()))
        return FALSE;
    pToken->SetData(kTokResultAnsiText, faces[wItemNum - 1].c_str());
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

// The answer cells of a query, asked with integer arguments as 16-bit cells or with one text;
// freed with the holder.
class CWinQuery {
public:
    CWinQuery(WORD wQuery, std::initializer_list<LONG> args)
    {
        TOKENPARAM* pArgs = args.size() != 0 ? EngParamArrayAlloc(args.size()) : nullptr;
        if (args.size() != 0 && pArgs == nullptr)
            return;
        int i = 0;
        for (LONG l : args)
            (void)pArgs[i++].SetTypeU(l, 0);
        m_pCells = TokRunEnvQuery(wQuery, pArgs, int(args.size()), &m_cCells);
        EngParamArrayFree(pArgs);
    }
    CWinQuery(WORD wQuery, LPCWSTR16 pwzArg)
    {
        TOKENPARAM* pArgs = EngParamArrayAlloc(1);
        if (pArgs == nullptr || !pArgs[0].SetString(pwzArg, 0)) {
            EngParamArrayFree(pArgs);
            return;
        }
        m_pCells = TokRunEnvQuery(wQuery, pArgs, 1, &m_cCells);
        EngParamArrayFree(pArgs);
    }
    ~CWinQuery() { EngParamArrayFree(m_pCells); }
    CWinQuery(const CWinQuery&) = delete;
    CWinQuery& operator=(const CWinQuery&) = delete;

    size_t Count() const { return m_pCells != nullptr && m_cCells > 0 ? size_t(m_cCells) : 0; }
    const TOKENPARAM& Cell(size_t i) const { return m_pCells[i]; }

private:
    TOKENPARAM* m_pCells = nullptr;
    int m_cCells = 0;
};

inline constexpr WORD kQryStyleList = 0x409A;
inline constexpr WORD kQryCurrentStyle = 0x4162;
inline constexpr WORD kQryTableNames = 0x4186;
inline constexpr WORD kQryTableEntries = 0x4187;
inline constexpr WORD kQryTableName = 0x4188;

// The name of a system style number: its cached name, or the number in decimal.
std::string SystemStyleName(UINT uNumber)
{
    LPCSTR psz = EngGetCachedString(uNumber);
    return psz != nullptr && *psz != 0 ? std::string(psz) : std::to_string(uNumber);
}

// A 16-bit engine text as UTF-8.
std::string WideToUtf8(LPCWSTR16 pwz)
{
    if (pwz == nullptr)
        return {};
    return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(pwz), wwstrlen(pwz) / sizeof(WCHAR16));
}

// Groups 7 and 8: the styles the style list gives for list flags 23 (group 7) or 27 (group 8)
// and the Template choice (0 the document, 1 and 2 the templates): 0 their count; 1 the name
// of style ItemNum, or with ItemNum 0 the style in effect. A name that is a packed system number
// gives that style's cached name, or the number in decimal (8-bit).
BOOL DataStyles(CQMToken* pToken, LONG lGroup, LONG lItem, LONG lTemplate, WORD wItemNum)
{
    constexpr LONG kFlagsGroup7 = 23;
    constexpr LONG kFlagsGroup8 = 27;
    constexpr LONG kTemplateChoices = 3;
    if (lTemplate < 0 || lTemplate >= kTemplateChoices)
        return FALSE;
    if (lItem == kWinDataItemName && wItemNum == 0) {
        const CWinQuery current(kQryCurrentStyle, {});
        if (current.Count() == 0)
            return FALSE;
        const TOKENPARAM& c = current.Cell(0);
        std::string strName;
        if (c.IsString())
            strName = WideToUtf8(static_cast<LPCWSTR16>(c.GetPointer()));
        else if (c.IsIntType())   // a system style: its number
            strName = SystemStyleName(UINT(c.GetValue()));
        else
            return FALSE;
        pToken->SetData(kTokResultAnsiText, strName.c_str());
        return TRUE;
    }
    const CWinQuery list(kQryStyleList, {lGroup == kWinDataGroupStyles ? kFlagsGroup7 : kFlagsGroup8, lTemplate});
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(list.Count()));
        return TRUE;
    }
    if (lItem != kWinDataItemName || !ItemNumIn(wItemNum, list.Count()))
        return FALSE;
    // Each cell points to a style-list entry whose first member points to the style's name.
    const auto* ppName = static_cast<const void* const*>(list.Cell(wItemNum - 1).GetPointer());
    if (ppName == nullptr || *ppName == nullptr)
        return FALSE;
    // A text of at least one character spans the four bytes a packed number takes.
    const auto* pabName = static_cast<const BYTE*>(*ppName);
    const bool fEmpty = pabName[0] == 0 && pabName[1] == 0;
    const std::string strName = !fEmpty && EngIsPackedCharCode(pabName) ? SystemStyleName(EngUnpackCharCode(pabName))
                                                             : WideToUtf8(static_cast<LPCWSTR16>(*ppName));
    pToken->SetData(kTokResultAnsiText, strName.c_str());
    return TRUE;
}

// The records of a table-name answer: cell 0 their count (16-bit), cell 1 the records; none
// when the answer lacks either.
const TBLNAMEREC* TableRecords(const CWinQuery& q, size_t* pcRecords)
{
    *pcRecords = 0;
    if (q.Count() < 2 || q.Cell(1).GetPointer() == nullptr)
        return nullptr;
    *pcRecords = WORD(q.Cell(0).GetShort());
    return static_cast<const TBLNAMEREC*>(q.Cell(1).GetPointer());
}

// The name of a record, up to its terminator.
std::u16string TableRecordName(const TBLNAMEREC& rec)
{
    std::u16string name;
    for (size_t i = 0; i < kTblNameMaxChars && rec.wzName[i] != 0; ++i)
        name.push_back(char16_t(rec.wzName[i]));
    return name;
}

// Group 9: the document's tables and floating cells: 0 their count; 1 the name of ItemNum;
// 5 whether it is a table (as an 'A' value).
BOOL DataTableNames(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    const CWinQuery q(kQryTableNames, {});
    size_t cRecords = 0;
    const TBLNAMEREC* pRecords = TableRecords(q, &cRecords);
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(cRecords));
        return TRUE;
    }
    if (!ItemNumIn(wItemNum, cRecords))
        return FALSE;
    const TBLNAMEREC& rec = pRecords[wItemNum - 1];
    constexpr LONG kItemIsTable = 5;
    if (lItem == kWinDataItemName) {
        const std::u16string name = TableRecordName(rec);
        pToken->SetData(kTokResultWideText, name.c_str());
        return TRUE;
    }
    if (lItem == kItemIsTable) {
        pToken->SetResult(kTokResultTypeA, rec.bKind == kTblRefTable ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

// Group 10: the names defined in the current table (the one the table-name query names): 1 the
// name of ItemNum; 2 and 5 the first and second values of its record.
BOOL DataTableEntries(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    const CWinQuery table(kQryTableName, {});
    if (table.Count() == 0 || !table.Cell(0).IsString() || table.Cell(0).GetPointer() == nullptr)
        return FALSE;
    const CWinQuery q(kQryTableEntries, static_cast<LPCWSTR16>(table.Cell(0).GetPointer()));
    size_t cRecords = 0;
    const TBLNAMEREC* pRecords = TableRecords(q, &cRecords);
    if (!ItemNumIn(wItemNum, cRecords))
        return FALSE;
    const TBLNAMEREC& rec = pRecords[wItemNum - 1];
    const auto Value = [&rec](size_t i) { return LONG(rec.awRef[i]); };
    switch (lItem) {
    case kWinDataItemName: {
        const std::u16string name = TableRecordName(rec);
        pToken->SetData(kTokResultWideText, name.c_str());
        return TRUE;
    }
    case 2: pToken->SetResult(kTokResultInteger, Value(0)); return TRUE;
    case 5: pToken->SetResult(kTokResultInteger, Value(1)); return TRUE;
    default: return FALSE;
    }
}

// Group 11: the replacement forms of the search word: 0 their count; 2 form ItemNum.
BOOL DataReplaceForms(CQMToken* pToken, LONG lItem, WORD wItemNum)
{
    const CWinQuery q(kCmdEnvReplaceString, {});
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, LONG(q.Count()));
        return TRUE;
    }
    constexpr LONG kItemForm = 2;
    if (lItem != kItemForm || !ItemNumIn(wItemNum, q.Count()))
        return FALSE;
    const TOKENPARAM& c = q.Cell(wItemNum - 1);
    if (!c.IsString() || c.GetPointer() == nullptr)
        return FALSE;
    pToken->SetData(kTokResultWideText, c.GetPointer());
    return TRUE;
}

// Group 2: the abbreviation entries of the current document's store set or, with Template set,
// of its template's: 0 their count; 1 the name of entry ItemNum; 2 its text.
BOOL DataAbbreviations(CQMToken* pToken, LONG lItem, LONG lTemplate, WORD wItemNum)
{
    const int nSet = lTemplate != 0 ? kPrfStoreSetTemplate : kPrfStoreSetCurrent;
    const int cEntries = PrfCountAbbreviations(nSet);
    if (lItem == kWinDataItemCount) {
        pToken->SetResult(kTokResultInteger, cEntries);
        return TRUE;
    }
    if (!ItemNumIn(wItemNum, size_t(std::max(cEntries, 0))))
        return FALSE;
    constexpr LONG kItemText = 2;
    std::u16string str;
    if (lItem == kWinDataItemName) {
        if (PrfAbbreviationName(wItemNum, &str, nSet) != wItemNum)
            return FALSE;
    } else if (lItem == kItemText) {
        if (PrfAbbreviationText(wItemNum, &str, nSet) != wItemNum)
            return FALSE;
    } else {
        return FALSE;
    }
    pToken->SetData(kTokResultWideText, str.c_str());
    return TRUE;
}

// A summary record as a macro reads it (a date's value is its six numbers separated by commas).
struct SUMMARYITEM {
    WORD wField;
    std::u16string strValue;
    LONG lType;
    std::u16string strDescription;
};

std::u16string SummaryCellText(const TOKENPARAM& cell)
{
    const auto* pwz = static_cast<const char16_t*>(cell.GetPointer());
    return pwz != nullptr ? std::u16string(pwz) : std::u16string();
}

// The record at a position from 1 (four cells: identifier, value, type, description).
bool SummaryAt(int iPosition, SUMMARYITEM* pItem)
{
    TOKENPARAM* pCells = FilSumGetFieldAt(iPosition);
    if (pCells == nullptr)
        return false;
    *pItem = SUMMARYITEM{WORD(pCells[0].GetValue()), SummaryCellText(pCells[1]), pCells[2].GetValue(),
                         SummaryCellText(pCells[3])};
    EngParamArrayFree(pCells);
    return true;
}

// One item of a summary record: 1 the field's name (a standard field's for ids 1 to 51, a
// user-defined field's description above), 2 its value; 5 its identifier and 6 its type
// (group 5), or 5 its type (group 6).
BOOL SummaryItem(CQMToken* pToken, const SUMMARYITEM& e, LONG lItem, bool fById)
{
    switch (lItem) {
    case kWinDataItemName: {
        // A user-defined field is named by the description it carries; without one it has none.
        if (e.wField > kFilSumLastStandard) {
            if (e.strDescription.empty())
                return FALSE;
            pToken->SetData(kTokResultWideText, e.strDescription.c_str());
            return TRUE;
        }
        TOKENPARAM* pName = FilSumStandardName(e.wField);
        const std::u16string strName = pName != nullptr ? SummaryCellText(pName[0]) : std::u16string();
        EngParamArrayFree(pName);
        if (strName.empty())
            return FALSE;
        pToken->SetData(kTokResultWideText, strName.c_str());
        return TRUE;
    }
    case 2:
        pToken->SetData(kTokResultWideText, e.strValue.c_str());
        return TRUE;
    case 5:
        pToken->SetResult(kTokResultInteger, fById ? e.lType : e.wField);
        return TRUE;
    case 6:
        if (fById)
            return FALSE;
        pToken->SetResult(kTokResultInteger, e.lType);
        return TRUE;
    default:
        return FALSE;
    }
}

// Group 5: the document summary's records by position (0 their count); group 6: the record of
// field ItemNum.
BOOL DataSummary(CQMToken* pToken, LONG lGroup, LONG lItem, WORD wItemNum)
{
    TOKENPARAM* pCount = FilSumFieldCount();
    const int cEntries = pCount != nullptr ? int(pCount[0].GetValue()) : 0;
    EngParamArrayFree(pCount);
    SUMMARYITEM item{};
    if (lGroup == kWinDataGroupSummary) {
        if (lItem == kWinDataItemCount) {
            pToken->SetResult(kTokResultInteger, cEntries);
            return TRUE;
        }
        if (!ItemNumIn(wItemNum, size_t(cEntries)) || !SummaryAt(wItemNum, &item))
            return FALSE;
        return SummaryItem(pToken, item, lItem, false);
    }
    for (int i = 1; i <= cEntries; ++i) {
        if (SummaryAt(i, &item) && item.wField == wItemNum)
            return SummaryItem(pToken, item, lItem, true);
    }
    return FALSE;
}

// The list routine of a group: sets the token's result and answers TRUE, or FALSE when the
// group, item or ItemNum has no answer.
BOOL DataListRoutine(CQMToken* pToken, LONG lGroup, LONG lItem, LONG lTemplate, WORD wItemNum)
{
    switch (lGroup) {
    case kWinDataGroupStyles:
    case kWinDataGroupStylesMore:
        return DataStyles(pToken, lGroup, lItem, lTemplate, wItemNum);
    case kWinDataGroupTableNames:
        return DataTableNames(pToken, lItem, wItemNum);
    case kWinDataGroupTableEntries:
        return DataTableEntries(pToken, lItem, wItemNum);
    case kWinDataGroupReplaceForms:
        return DataReplaceForms(pToken, lItem, wItemNum);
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
    case kWinDataGroupAbbreviations:
        return DataAbbreviations(pToken, lItem, lTemplate, wItemNum);
    default:
        return FALSE;
    }
}

// The text of a string parameter (16-bit or 8-bit) as UTF-8; empty for any other cell.
std::string ParamText(const CQMToken* pToken, UINT i)
{
    if (pToken->ParamIsString(i))
        return WideToUtf8(static_cast<LPCWSTR16>(pToken->ParamPointer(i)));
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
    const LONG lTemplate = pToken->HasParam(3) ? pToken->ParamValue(3) : 0;
    if (!DataListRoutine(pToken, lGroup, lItem, lTemplate, wItemNum))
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
    // The windows' views show and hit-test the guides as they now are; the whole window is
    // redrawn with them; a pending reposition stays.
    FrmRefreshViewGuides();
    BoxDropFormattedRenderings();
    g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo())
        (void)FrmRepaintPanes(pInfo->frameWnd, 1);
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

int CmdLaunchRetiredDlg(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}
