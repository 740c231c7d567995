// sumdocs.cpp: the summary document: the summary's records typed into a temporary document by
// the editing commands' handlers, then printed whole or saved under a name.
#include "files/sumdocs.h"

#include "cmdnumbers.h"
#include "commands/attributes.h"
#include "commands/docpasses.h"
#include "commands/tabs.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/wndservices.h"
#include "engine/codes.h"
#include "engine/doccreate.h"
#include "engine/insertion.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/windowglue.h"
#include "files/apphooks.h"
#include "files/filecache.h"
#include "files/filesave.h"
#include "files/loadcmds.h"
#include "files/openstate.h"
#include "files/summary.h"
#include "files/sumfields.h"
#include "platform/afx/printsetup.h"
#include "platform/maker/wdate/wdate.h"
#include "platform/maker/wtim/wtime.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "print/prnobject.h"
#include "print/printrun.h"

#include <string>
#include <vector>

namespace {

constexpr WORD kSumDocCmdRetrieve = 0x00EE;      // product command 238: load into the current document
constexpr WORD kSumDocCmdSave = 0x00EF;          // product command 239: save under a name
constexpr WORD kSumDocCmdPrintWhole = 0x00F9;    // product command 249: print the document whole
constexpr UINT kSumDocMsgNoPrinter = 278;
constexpr DWORD kSumDocPrintSetupFlags = 0x14000C;   // the default printer, no dialog
constexpr WCHAR16 kSumDocWideReturn = 0xF90A;    // a hard return held as a 16-bit character

// The cell arrays of the summary's records, freed when the holder goes.
class CSumDocRecords {
public:
    CSumDocRecords() = default;
    ~CSumDocRecords()
    {
        for (TOKENPARAM* p : m_cells)
            EngParamArrayFree(p);
    }
    CSumDocRecords(const CSumDocRecords&) = delete;
    CSumDocRecords& operator=(const CSumDocRecords&) = delete;
    std::vector<TOKENPARAM*> m_cells;   // four cells each: identifier, value, type, description
};

LPCWSTR16 SumDocCellText(const TOKENPARAM& cell)
{
    return cell.IsString() ? static_cast<LPCWSTR16>(cell.GetPointer()) : nullptr;
}

// KeyType with the text, through the typing road; an empty text types nothing.
void SumDocType(const std::u16string& str)
{
    if (str.empty())
        return;
    CQMToken tok(kCmdKeyType);
    if (tok.SetParamCount(1) == 0 || tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(str.c_str())) == 0)
        return;
    (void)EngTypeText(&tok);
}

// Runs a handler directly and puts the cursor after what it inserted at the cursor: sent
// through the dispatcher the formatter would carry the new code, run directly nothing does, and
// the next text would go in before it.
void SumDocRunAtCursor(int (*pfnHandler)(CQMToken*), CQMToken* pToken)
{
    const DWORD dwAt = EngTextCursorOffset();
    const DWORD cbBefore = EngTextLength();
    (void)pfnHandler(pToken);
    const DWORD dwWant = dwAt + (EngTextLength() - cbBefore);
    const DWORD dwNow = EngTextCursorOffset();
    if (dwNow < dwWant)
        (void)EngTextMoveForwardLong(LONG(dwWant - dwNow));
}

void SumDocIndent()
{
    CQMToken tok(kCmdIndent);
    SumDocRunAtCursor(CmdIndent, &tok);
}

void SumDocAttribute(WORD wCommand)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) == 0 || tok.SetParamInteger(0, kSumDocNameAttribute) == 0)
        return;
    SumDocRunAtCursor(CmdAttributeAppearance, &tok);
}

// A hard return (code 204) at the cursor, the cursor after it; the document is laid out again.
void SumDocHardReturn()
{
    (void)EngInsertCodeAndStep(kCodeHardReturn, 0, 0, nullptr);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

std::u16string SumDocWiden(const char* psz)
{
    std::u16string out;
    // The date and time texts are UTF-8; what they hold of it is plain letters, digits and marks.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz); *p != 0; ++p) {
        if (*p < 0x80) {
            out.push_back(char16_t(*p));
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            out.push_back(char16_t(((*p & 0x1F) << 6) | (p[1] & 0x3F)));
            ++p;
        } else if ((*p & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            out.push_back(char16_t(((*p & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
            p += 2;
        }
    }
    return out;
}

// A date value's comma text as the date text, a space and the time text.
std::u16string SumDocDateText(LPCWSTR16 pwzValue)
{
    BYTE abDate[kQmdateBytes] = {};
    (void)FilSumTextToDate(reinterpret_cast<const char16_t*>(pwzValue), abDate);
    const QMDATE date = WdateQmdateLoad(abDate);
    char szDate[64] = {};
    char szTime[64] = {};
    (void)WdateQmdateToStr(&date, szDate, sizeof szDate);
    (void)WtimeQmtimeToStr(&date, szTime, sizeof szTime);
    return SumDocWiden(szDate) + u" " + SumDocWiden(szTime);
}

// A text value typed line by line: each hard return in it becomes a hard return code followed
// by an indent, so the next line starts at the tab stop.
void SumDocTypeValue(LPCWSTR16 pwzValue)
{
    std::u16string line;
    for (const WCHAR16* p = pwzValue; p != nullptr && *p != 0; ++p) {
        if (*p != kCodeHardReturn && *p != kSumDocWideReturn) {
            line.push_back(char16_t(*p));
            continue;
        }
        SumDocType(line);
        line.clear();
        SumDocHardReturn();
        SumDocIndent();
    }
    SumDocType(line);
}

// One record: name under the attribute, ": ", indent, value, two hard returns.
void SumDocTypeRecord(const TOKENPARAM* pCells)
{
    const WORD wField = WORD(pCells[0].GetValue());
    const LONG lType = pCells[2].GetValue();
    SumDocAttribute(kCmdAttributeAppearanceOn);
    LPCWSTR16 pwzDesc = SumDocCellText(pCells[3]);
    if (pwzDesc != nullptr && pwzDesc[0] != 0) {
        SumDocType(reinterpret_cast<const char16_t*>(pwzDesc));
    } else if (TOKENPARAM* pName = FilSumStandardName(wField); pName != nullptr) {
        if (LPCWSTR16 pwz = SumDocCellText(pName[0]); pwz != nullptr)
            SumDocType(reinterpret_cast<const char16_t*>(pwz));
        EngParamArrayFree(pName);
    }
    SumDocAttribute(kCmdAttributeAppearanceOff);
    SumDocType(u": ");
    SumDocIndent();
    LPCWSTR16 pwzValue = SumDocCellText(pCells[1]);
    if (lType >= 0 && (WORD(lType) & ~kFilSumTypeFileDate) == kFilSumTypeDate && pwzValue != nullptr &&
        pwzValue[0] != 0)
        SumDocType(SumDocDateText(pwzValue));
    else
        SumDocTypeValue(pwzValue);
    SumDocHardReturn();
    SumDocHardReturn();
}

// The file name of parameter 0 as a name record: a record as it stands, a 16-bit text as a
// record of kind 4, an 8-bit text as kind 0. False without one.
bool SumDocNameOf(const CQMToken& tok, QMFNAME* pName)
{
    if (!tok.HasParam(0))
        return false;
    if (tok.ParamIsFileName(0)) {
        const auto* p = static_cast<const QMFNAME*>(tok.ParamPointer(0));
        if (p == nullptr)
            return false;
        *pName = *p;
        return true;
    }
    void* pText = tok.ParamPointer(0);
    if (pText == nullptr)
        return false;
    if (tok.ParamIsString(0))
        *pName = QMFNAME{kQmfnWide, pText, nullptr};
    else if (tok.CheckParam(0, kTpAnsiString, TRUE))
        *pName = QMFNAME{kQmfnAnsi, pText, nullptr};
    else
        return false;
    return true;
}

} // namespace

int FilSumBuildDocument(DOCSTATE* hRead, DOCSTATE* hTarget)
{
    // 1.
    if (hRead == nullptr || hTarget == nullptr || VwSetCurrentDocument(hRead) == nullptr)
        return 1;
    if (FilSumOpenPacket(FALSE) == 0)
        return 1;
    // 2.
    CSumDocRecords records;
    if (TOKENPARAM* pCount = FilSumFieldCount(); pCount != nullptr) {
        const LONG cRecords = pCount[0].GetValue();
        EngParamArrayFree(pCount);
        for (LONG i = 1; i <= cRecords; ++i) {
            if (TOKENPARAM* pCells = FilSumGetFieldAt(int(i)); pCells != nullptr)
                records.m_cells.push_back(pCells);
        }
    }
    // 3. The typing road types into the window's document; while the summary is built, the
    // target is the document worked in.
    if (VwSetCurrentDocument(hTarget) == nullptr)
        return 1;
    DOCSTATE* const hWasActive = g_eng.hDocActive;
    if (hWasActive != nullptr)
        g_eng.hDocActive = hTarget;
    CQMToken tabs(kCmdTabSet);
    if (tabs.SetParamCount(3) != 0 && tabs.SetParamInteger(0, 1) != 0 && tabs.SetParamMeasure(1, kSumDocTabStop) != 0 &&
        tabs.SetParamInteger(2, 0) != 0)
        (void)CmdTabSet(&tabs);
    // 4.
    for (const TOKENPARAM* pCells : records.m_cells)
        SumDocTypeRecord(pCells);
    // 5.
    SumDocHardReturn();
    SumDocHardReturn();
    if (hWasActive != nullptr)
        g_eng.hDocActive = hWasActive;
    return 0;
}

int DocSummaryPrint(CQMToken* /*pToken*/)
{
    // 1. The flag may already be set by a print of a document on disk that prints its summary:
    // it is put back as it was, not cleared under that print.
    const BYTE fWasTemp = g_prnRelease.fPrintingTempDoc;
    g_prnRelease.fPrintingTempDoc = TRUE;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    DOCSTATE* hTemp = EngCreateDocument(0);
    // 2.
    if (hTemp != nullptr && FilSumBuildDocument(hPrevious, hTemp) == 0 && VwSetCurrentDocument(hTemp) != nullptr) {
        if (!AfxPrintSetupDefault(kSumDocPrintSetupFlags) && g_filAppHooks.pfnAskMessage != nullptr)
            (void)g_filAppHooks.pfnAskMessage(kSumDocMsgNoPrinter, nullptr, MB_OK | MB_ICONINFORMATION);
        CQMToken print(kSumDocCmdPrintWhole);
        (void)PrnPrintWholeDocument(&print);
    }
    // 3.
    if (hPrevious != nullptr)
        (void)VwSetCurrentDocument(hPrevious);
    if (hTemp != nullptr)
        EngReleaseDocument(hTemp);
    g_prnRelease.fPrintingTempDoc = fWasTemp;
    return 0;
}

int DocSummarySaveAs(CQMToken* pToken)
{
    QMFNAME name{};
    if (pToken == nullptr || !SumDocNameOf(*pToken, &name))
        return kTokBadParam;
    const bool fAppend = !pToken->HasParam(2) || pToken->ParamValue(2) == 0;
    // 1.
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    DOCSTATE* hTemp = EngCreateDocument(0);
    if (hTemp == nullptr)
        return kTokFailed;
    const auto back = [&] {
        if (hPrevious != nullptr)
            (void)VwSetCurrentDocument(hPrevious);
        EngReleaseDocument(hTemp);
    };
    // 2. The existing file comes in with the summary's side flag, so the load takes neither its
    // name nor the window's file for the temporary document.
    if (fAppend) {
        WFILE* pWindowFile = g_filAppHooks.pfnWindowFile != nullptr ? g_filAppHooks.pfnWindowFile() : nullptr;
        CQMToken load(kSumDocCmdRetrieve);
        int nLoad = kTokFailed;
        if (load.SetParamCount(1) != 0 && load.SetParamFileName(0, &name) != 0) {
            const BYTE fWasWork = g_filOpenState.fSummaryWork;
            g_filOpenState.fSummaryWork = 1;
            nLoad = FilRetrieveFileCommand(&load);
            g_filOpenState.fSummaryWork = fWasWork;
        }
        // A file handle the load left with the window is not the window's: closed again.
        WFILE* pLeft = g_filAppHooks.pfnWindowFile != nullptr ? g_filAppHooks.pfnWindowFile() : nullptr;
        if (pLeft != nullptr && pLeft != pWindowFile) {
            if (g_filAppHooks.pfnSetWindowFile != nullptr)
                (void)g_filAppHooks.pfnSetWindowFile(pWindowFile);
            (void)FilCacheCloseFile(pLeft);
        }
        if (nLoad != 0 || g_eng.hDocCurrent != hTemp) {
            back();
            return kTokFailed;
        }
        (void)EngTextMoveForwardLong(LONG(EngTextLength()) - LONG(EngTextCursorOffset()));
        (void)EngInsertCode(kSumDocPageBreak, 0, 0, nullptr, nullptr, nullptr);
        (void)EngTextMoveForwardLong(LONG(EngTextLength()) - LONG(EngTextCursorOffset()));
    }
    // 3.
    (void)FilSumBuildDocument(hPrevious, hTemp);
    // 4. Saved in the summary's mode: the temporary document takes no name and the window keeps
    // its own file.
    if (VwSetCurrentDocument(hTemp) != nullptr) {
        CQMToken save(kSumDocCmdSave);
        const bool fFormat = pToken->HasParam(1);
        if (save.SetParamCount(fFormat ? 2 : 1) != 0 && save.SetParamFileName(0, &name) != 0 &&
            (!fFormat || save.SetParamInteger(1, pToken->ParamValue(1)) != 0)) {
            const BOOL fWasSummarySave = g_filSaveState.fSummarySave;
            g_filSaveState.fSummarySave = TRUE;
            (void)EdtSaveCommand(&save);
            g_filSaveState.fSummarySave = fWasSummarySave;
        }
    }
    // 5.
    back();
    return 0;
}
