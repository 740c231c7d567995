// templatefill.cpp: the template fill (its bookmark information, prompts and the bookmarks filled
// from the personal information), the personal information kept in the registry, and the five
// commands that offer it and the address-book selection to macros.
#include "files/templatefill.h"

#include "cmdnumbers.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/regkey.h"
#include "core/subdocswitch.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "commands/cmdframe.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/25/templatedlgseams.h"
#include "display/driver/errstack.h"
#include "display/driver/update.h"
#include "display/wndservices.h"
#include "docwnd/screen.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "files/apphooks.h"
#include "files/fillcancel.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "merge/addrbook.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "reference/bookmarkseams.h"
#include "tools/abbrevseams.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

// Fills numbered bookmarks in the current document from the user's stored address-book entry, and
// lets macros choose and query that entry or the last address-book selection. TemplateFill drives
// the fill: the template's bookmark entry is parsed into descriptors and numbers, then either the
// prompt dialog runs or FilFillBookmarks looks up each descriptor and types its text.
// g_filPersonalInfo is the shared state, filled from the registry or from a dialog selection, and
// fLoaded tells readers whether it may be used. FilPersonalInfoField does not load anything
// itself, so a load or store has to come before it.
FILPERSONALINFO g_filPersonalInfo;
// TemplateFill reads fAskForPersonalInfo from here to decide whether it may open the address book
// when no personal information could be loaded.
FILTEMPLATEFILL g_filTemplateFill;

namespace {

// The access the personal-information key is opened with.
constexpr REGSAM kTfPiKeyAccess = 0x2001F;
// Field code of number 0, and the step and base of the others.
constexpr DWORD kTfFieldCodeBase = 30;
// Multiplying by this puts the field number in the upper 16 bits, which leaves the lower 16 bits
// for the base.
constexpr DWORD kTfFieldCodeStep = 65536;
// The query commands' cells.
constexpr int kTfMaxAddressBookParams = 5;
// AddressBookDlg answers this for surplus parameters; the four query commands answer kTokBadParam
// in the same case.
constexpr int kTfErrTooManyParams = 161;
// Answered by AddressBookSelectionFormatAddr when the entry is missing or cannot be formatted.
constexpr int kTfErrNoSelection = 160;
// The fatal message of memory running out.
constexpr int kTfFatalNoMemory = 3;
// The style of the fill's information messages.
constexpr UINT kTfInfoStyle = MB_OK | MB_ICONINFORMATION;

// What was pending when the fill began, so that what it raised can be dropped.
struct TfPENDING {
    // Both members are counts, not copies: TfDropSince compares them with the current counts to
    // know how many records to pop.
    DWORD cNotices;
    WORD cErrors;
};

// Has to be called before anything that may queue a notice or an error, because whatever is queued
// earlier is counted as belonging to someone else and is kept.
TfPENDING TfPending()
{
    return {g_eng.noticeList.cRecords, DspErrorCount()};
}

void TfDropSince(const TfPENDING& p)
{
    // With 2 notices pending before the fill and 5 now, three are popped. A pop that returns 0
    // ends the loop too, so a list that refuses to shrink cannot hang the command.
    while (g_eng.noticeList.cRecords > p.cNotices && EngPopNotice(nullptr, nullptr, 0, FALSE) != 0) {
    }
    while (DspErrorCount() > p.cErrors && DspPopError(nullptr, 0) != 0) {
    }
}

// An information box with text nText (and a caption string when nCaption is given).
void TfInform(UINT nText, UINT nCaption = 0)
{
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, nText, {}, kTfInfoStyle);
    if (nCaption != 0) {
        // The text is kept in the box itself because pszCaption only points into it; the string
        // has to live and stay unchanged until the box has been shown.
        box.strCaption = WresLoadText(kWresModuleLanguage, nCaption);
        box.pszCaption = box.strCaption.c_str();
    }
    (void)DlgMsgBoxShow(&box);
}

// The extended data of entry wId of store wStore, read within the size the store gives.
bool TfReadEntry(WORD wStore, WORD wId, std::vector<BYTE>* pData)
{
    // A negative length means failure, while zero is a valid empty entry that succeeds with empty
    // data.
    const LONG cb = WdsExtDataLength(wStore, wId);
    if (cb < 0)
        return false;
    pData->assign(size_t(cb), 0);
    if (cb == 0)
        return true;
    const LONG cRead = WdsExtDataGet(wStore, wId, pData->data(), cb);
    if (cRead < 0)
        return false;
    // Trims the buffer to what was really delivered, so a read shorter than the announced length
    // leaves no zero bytes at the end for the parser.
    pData->resize(size_t(cRead));
    return true;
}

// The text of a token's string cell ('N' or 'Q') as 8-bit text; false for any other cell.
bool TfParamText(const CQMToken& tok, UINT i, std::string* pstrText)
{
    // An absent cell and a cell that is present but unset are treated alike, which lets callers
    // regard both as "not given".
    if (!tok.HasParam(i) || !tok.Param(i).IsSet())
        return false;
    const void* pValue = tok.ParamPointer(i);
    if (pValue == nullptr)
        return false;
    if (tok.Param(i).dwType == kTpAnsiString) {
        *pstrText = static_cast<const char*>(pValue);
        return true;
    }
    if (tok.Param(i).dwType == kTpString) {
        const auto* pwz = static_cast<LPCWSTR16>(pValue);
        size_t cch = 0;
        while (pwz[cch] != 0)
            ++cch;
        // Room for three bytes for each 16-bit unit plus the terminator: a text of 10 units gets
        // 31 bytes.
        std::vector<char> buf(cch * 3 + 1);
        Q6wzToazN(buf.data(), pwz, UINT(buf.size()));
        *pstrText = buf.data();
        return true;
    }
    return false;
}

// The Field parameter of a query: a name or a field number from 1. false for anything else.
bool TfFieldParam(const CQMToken& tok, UINT i, FILFIELDDESC* pField)
{
    // Text is tried first, so a string cell holding "12" is a field named 12; only an integer cell
    // gives a field number. Zero and negative numbers are refused.
    if (TfParamText(tok, i, &pField->strName)) {
        pField->nKind = kFilFieldByName;
        return true;
    }
    if (!tok.HasParam(i) || !tok.IsParamIntType(i) || tok.ParamValue(i) <= 0)
        return false;
    pField->nKind = kFilFieldByNumber;
    pField->lNumber = tok.ParamValue(i);
    return true;
}

// The index parameter of a selection query (from 1, default 1); 0 for a wrong one.
LONG TfIndexParam(const CQMToken& tok, UINT i)
{
    // A missing index means the first entry. Since valid indexes start at 1, 0 is free to tell the
    // caller that the parameter was wrong.
    if (!tok.HasParam(i) || !tok.Param(i).IsSet())
        return 1;
    if (!tok.IsParamIntType(i) || tok.ParamValue(i) <= 0)
        return 0;
    return tok.ParamValue(i);
}

// A 16-bit format text from a 'Q' (or 'N') cell.
bool TfFormatParam(const CQMToken& tok, UINT i, std::u16string* pwsFormat)
{
    std::string strText;
    if (!TfParamText(tok, i, &strText))
        return false;
    // The format passes through 8-bit text even when the cell was wide, because TfParamText
    // delivers both cell types that way; it is widened again here for the address formatter.
    std::vector<WCHAR16> wbuf(strText.size() + 1);
    Q6azTowzN(reinterpret_cast<LPWSTR16>(wbuf.data()), strText.c_str(), UINT(wbuf.size()));
    pwsFormat->assign(reinterpret_cast<const char16_t*>(wbuf.data()));
    return true;
}

// The field a descriptor names, read from an address-book record.
bool TfRecordField(const cABRecord& record, const FILFIELDDESC& field, std::string* pstrText)
{
    if (field.nKind == kFilFieldByName)
        return record.GetFieldByName(field.strName.c_str(), pstrText) != FALSE;
    // Numbers are turned into field codes by FilFieldCode, the same mapping FilPersonalInfoField
    // uses, so a number means the same field in a selection and in the personal information.
    return record.GetField(FilFieldCode(field.lNumber), pstrText) != FALSE;
}

// The personal information as address-book fields, for the address format.
std::vector<ABFIELD> TfPersonalInfoAsFields()
{
    // The members are given in the order id, name, value, which differs from the order PIFIELD is
    // built with in FilStorePersonalInfo.
    std::vector<ABFIELD> fields;
    for (const PIFIELD& f : g_filPersonalInfo.fields)
        fields.push_back(ABFIELD{f.dwId, f.strName, f.strValue});
    return fields;
}

// The selection's entry at index lIndex (from 1); false when there is none.
bool TfSelectionAt(cABSelection* pSelection, LONG lIndex)
{
    // This moves the selection's current entry, and callers rely on that: they read CurrentFields
    // or the record straight afterwards. Index 3 means First and then Next twice; a selection of
    // two entries fails at the second Next.
    if (pSelection == nullptr || !pSelection->First())
        return false;
    for (LONG i = 1; i < lIndex; ++i) {
        if (!pSelection->Next())
            return false;
    }
    return true;
}

// ---- Reading and writing the registry values ----

// A value's bytes: false when it is missing or cannot be read whole.
bool TfReadValue(CSysRegKey& key, LPCSTR pszName, std::vector<BYTE>* pData)
{
    DWORD cb = 0;
    // The first query passes no buffer and only asks for the size; the second one reads. An empty
    // value counts as read, with no bytes.
    if (key.QueryValue(pszName, nullptr, nullptr, nullptr, &cb, FALSE) != ERROR_SUCCESS)
        return false;
    pData->assign(cb, 0);
    if (cb == 0)
        return true;
    DWORD cbRead = cb;
    // A value that grew between the two queries is refused rather than returned in part.
    if (key.QueryValue(pszName, nullptr, nullptr, pData->data(), &cbRead, FALSE) != ERROR_SUCCESS || cbRead > cb)
        return false;
    // The value may also have shrunk since its size was asked, so only the bytes delivered are
    // kept.
    pData->resize(cbRead);
    return true;
}

// A text value of at most cchMax characters: its text up to the first terminator inside the
// value. false when missing or longer.
bool TfReadText(CSysRegKey& key, LPCSTR pszName, size_t cchMax, std::string* pstrText)
{
    std::vector<BYTE> data;
    if (!TfReadValue(key, pszName, &data))
        return false;
    const auto* p = reinterpret_cast<const char*>(data.data());
    // The search for the terminator is bounded by the value's size, because a registry text need
    // not be stored with one.
    const size_t cch = strnlen(p, data.size());
    if (cch > cchMax)
        return false;
    pstrText->assign(p, cch);
    return true;
}

DWORD TfGetU32(const BYTE* p)
{
    // Low byte first, whatever the machine's own order: the bytes 1E 00 01 00 give 0x0001001E.
    // TfPutU32 writes the same order, and the two must stay in step.
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void TfPutU32(std::vector<BYTE>& out, DWORD dw)
{
    // Appends exactly four bytes, the lowest first, as TfGetU32 reads them.
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(dw >> (8 * i)));
}

// The fields of a "Personal Information" value: a 32-bit count, then per field a 32-bit id, the
// name and the value, each zero-terminated. Every read stays inside the value: a field that runs
// past it ends the list, the fields before it kept.
void TfParseFields(const std::vector<BYTE>& data, std::vector<PIFIELD>* pFields)
{
    if (data.size() < 4)
        return;
    // The stored count only limits the loop. No memory is reserved from it, so an absurdly large
    // count merely ends where the data ends.
    const DWORD cFields = TfGetU32(data.data());
    size_t at = 4;
    for (DWORD i = 0; i < cFields; ++i) {
        // The offset never passes the data's size, as each step forward is checked first; that
        // keeps this unsigned subtraction from wrapping around.
        if (data.size() - at < 4)
            return;
        PIFIELD f;
        f.dwId = TfGetU32(data.data() + at);
        at += 4;
        const auto* pName = reinterpret_cast<const char*>(data.data() + at);
        const size_t cchName = strnlen(pName, data.size() - at);
        // A length equal to all the bytes left means no terminator was found, so the field is cut
        // off and is dropped as a whole.
        if (cchName == data.size() - at)
            return;
        f.strName.assign(pName, std::min(cchName, kFilPiNameMax));
        // Steps over the full stored name even when the kept name was shortened to kFilPiNameMax;
        // otherwise the rest of a long name would be read as the value.
        at += cchName + 1;
        const auto* pValue = reinterpret_cast<const char*>(data.data() + at);
        const size_t cchValue = strnlen(pValue, data.size() - at);
        if (cchValue == data.size() - at)
            return;
        f.strValue.assign(pValue, cchValue);
        at += cchValue + 1;
        pFields->push_back(std::move(f));
    }
}

}   // namespace

// ---- Bookmark information ----

DWORD FilFieldCode(LONG lNumber)
{
    // Number 1 gives 1 * 65536 + 30 = 65566. Number 0 is replaced by 30 and gives 30 * 65536 + 30
    // = 1966110, the same code as number 30. The query commands refuse 0, but a descriptor text
    // such as "0" can produce it.
    const DWORD n = lNumber == 0 ? kTfFieldCodeBase : DWORD(lNumber);
    return n * kTfFieldCodeStep + kTfFieldCodeBase;
}

// Splits the text at each bar. "Name|3||1|2" gives the descriptors Name (by name) and 3 (by
// number), then the empty item switches lists, and 1 and 2 go to the numbers. Earlier contents of
// the lists are dropped first, also when the text is null.
void FilParseBookmarkText(const char* pszText, size_t cch, FILFILLLISTS* pLists)
{
    FilFreeFillLists(pLists);
    if (pszText == nullptr)
        return;
    bool fDescriptors = true;
    size_t at = 0;
    while (at < cch) {
        const void* pBar = std::memchr(pszText + at, '|', cch - at);
        const size_t end = pBar != nullptr ? size_t(static_cast<const char*>(pBar) - pszText) : cch;
        const std::string strItem(pszText + at, end - at);
        // Steps past the bar. For the last item this lands beyond cch and ends the loop; a bar at
        // the very end of the text adds no empty item.
        at = end + 1;
        if (fDescriptors) {
            // An empty item ends the descriptors.
            if (strItem.empty()) {
                fDescriptors = false;
                continue;
            }
            FILFIELDDESC d;
            // The first character alone decides the kind, and atol then takes the leading digits:
            // "2nd" becomes field number 2, not a name.
            if (std::isdigit(static_cast<unsigned char>(strItem[0])) != 0) {
                d.nKind = kFilFieldByNumber;
                d.lNumber = std::atol(strItem.c_str());
            } else {
                d.nKind = kFilFieldByName;
                d.strName = strItem;
            }
            pLists->descriptors.push_back(std::move(d));
        } else if (!strItem.empty()) {
            // Further empty items after the separator are skipped and add no zero to the numbers.
            pLists->numbers.push_back(std::atol(strItem.c_str()));
        }
    }
}

// No data is a success with empty lists. FALSE is kept for memory running out, and then the lists
// are emptied so that no half-parsed result is used.
BOOL FilParseBookmarkInfo(const BYTE* pData, LONG cbData, FILFILLLISTS* pLists)
{
    try {
        FilFreeFillLists(pLists);
        if (pData == nullptr || cbData <= 0)
            return TRUE;
        // The decoded text takes at most three times the data's length.
        std::vector<WCHAR16> wbuf(size_t(cbData) * 3 + 1);
        const int cch = FndDecodeZovezUderiText(pData, cbData, wbuf.data(), int(wbuf.size()));
        // The decoder's count is forced into the buffer before it is used as an index: for 10
        // bytes of data the buffer has 31 units and the terminator goes to 0 to 30. A negative
        // count therefore leaves an empty text.
        wbuf[size_t(std::max(0, std::min(cch, int(wbuf.size()) - 1)))] = 0;
        std::vector<char> text(wbuf.size() * 3 + 1);
        Q6wzToazN(text.data(), wbuf.data(), UINT(text.size()));
        FilParseBookmarkText(text.data(), std::strlen(text.data()), pLists);
        return TRUE;
    } catch (const std::bad_alloc&) {
        FilFreeFillLists(pLists);
        return FALSE;
    }
}

WORD FilCurrentTemplateStore()
{
    // Goes from the current window to its binding, and from there to the template's slot in the
    // document table. 0 stands for no template, and FilFindFillEntry accepts it and finds nothing.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return 0;
    const int iStore = pInfo->binding->templateStore;
    // The slot number is checked against the table's size before it is used as an index; a
    // negative one falls out here as well.
    if (iStore < 0 || iStore >= kEngDocSlots)
        return 0;
    return EngDocSlotTable()[iStore].wDataStore;
}

WORD FilFindFillEntry(WORD wStore, const char* pszName)
{
    if (wStore == 0)
        return kWdsNoId;
    WCHAR16 awName[kWdsNameMax + 1] = {};
    Q6azTowzN(awName, pszName, kWdsNameMax + 1);
    // The fill's entries are looked up by name among the template's abbreviation resources, so
    // they share that name space.
    return WdsGetID(wStore, kQmidResAbbreviation, awName, -1);
}

BOOL FilLoadBookmarkInfo(FILFILLLISTS* pLists)
{
    // The lists are emptied before anything can return, so a template without the entry, or with
    // an unreadable one, gives TRUE and nothing to fill. FALSE means only that memory ran out.
    FilFreeFillLists(pLists);
    const WORD wStore = FilCurrentTemplateStore();
    const WORD wId = FilFindFillEntry(wStore, kFilBookmarkInfoEntry);
    if (wId == kWdsNoId) {
        // Only a template lacking the new entry but holding the old one brings up this message;
        // when both exist the new entry is used silently.
        if (FilFindFillEntry(wStore, kFilOldBookmarksEntry) != kWdsNoId)
            TfInform(kFilMsgOldTemplate);
        return TRUE;
    }
    std::vector<BYTE> data;
    try {
        if (!TfReadEntry(wStore, wId, &data))
            return TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return FilParseBookmarkInfo(data.data(), LONG(data.size()), pLists);
}

BOOL FilBookmarkInfoUsesPersonalInfo()
{
    const WORD wStore = FilCurrentTemplateStore();
    // Prompt information wins over personal information: when it is present TemplateFill tries the
    // prompt dialog, so there is no point in asking for an address-book entry.
    return FilFindFillEntry(wStore, kFilBookmarkInfoEntry) != kWdsNoId
           && FilFindFillEntry(wStore, kFilPromptInfoEntry) == kWdsNoId;
}

// FALSE means no dialog was shown, because the prompt entry is missing or unreadable, and tells
// TemplateFill to fill from the personal information instead. TRUE does not mean the user
// finished: stopping also returns TRUE.
BOOL FilRunPromptDialog(const FILFILLLISTS& lists, BOOL* pfCouldNotFill)
{
    const WORD wStore = FilCurrentTemplateStore();
    const WORD wId = FilFindFillEntry(wStore, kFilPromptInfoEntry);
    if (wId == kWdsNoId)
        return FALSE;
    std::vector<BYTE> data;
    if (!TfReadEntry(wStore, wId, &data))
        return FALSE;
    // The dialog receives the number of descriptors, not the descriptors themselves, together with
    // a copy of the numbers and the raw prompt data.
    CTemplateInformationDialog dlg(lists.descriptors.size(), std::vector<long>(lists.numbers.begin(), lists.numbers.end()),
                                   data.data(), long(data.size()));
    (void)dlg.DoModal();
    // Written after each run of the dialog, so a completed run clears the mark left by an earlier
    // stopped one.
    g_wFilTemplateFillCanceled = dlg.m_fStopped ? 1 : 0;
    // The flag is only ever raised here, never cleared, so the caller has to start it at FALSE.
    if (dlg.m_fCouldNotFill)
        *pfCouldNotFill = TRUE;
    return TRUE;
}

// For each descriptor: note the subdocument, block the bookmark, go back to that subdocument, then
// type the field's text or delete the block. One bookmark's failure does not stop the rest.
void FilFillBookmarks(const FILFILLLISTS& lists, BOOL* pfCouldNotFill)
{
    for (size_t i = 0; i < lists.descriptors.size(); ++i) {
        // The bookmark is named by the descriptor's number, from 1.
        WORD wSubdoc = 0;
        int cCells = 0;
        // The subdocument has to be read before the bookmark command runs, as it is restored
        // afterwards. The cells returned belong to this code and are freed here; without an answer
        // 0 is used.
        if (TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvCurrentSubdoc, nullptr, 0, &cCells); pCells != nullptr) {
            if (cCells > 0 && pCells[0].IsIntType())
                wSubdoc = WORD(pCells[0].GetValue());
            EngParamArrayFree(pCells);
        }
        // The third descriptor fills the bookmark named "3", so the order of descriptors in the
        // template's entry must match the bookmark names.
        const std::string strName = std::to_string(i + 1);
        WCHAR16 awName[16] = {};
        Q6azTowzN(awName, strName.c_str(), 16);
        CQMToken block(kCmdBookmarkBlock);
        if (block.SetParamCount(1) == 0 || block.SetParamString(0, awName) == 0)
            continue;
        // The quiet flag is global and is raised around this one command only; left on, it would
        // also affect bookmark commands that have nothing to do with the fill.
        g_fRefQuietBookmark = TRUE;
        const int nFound = block.Send();
        g_fRefQuietBookmark = FALSE;
        if (nFound != 0)
            continue;   // a bookmark that is not there is skipped without a word
        EngSubDocSwitch(wSubdoc, 0);

        std::string strText;
        bool fTyped = false;
        // This fails only when no personal information is loaded, and the bookmark then counts as
        // not filled. A field that is merely absent comes back as empty text and takes the
        // deleting branch.
        if (FilPersonalInfoField(lists.descriptors[i], &strText)) {
            if (strText.empty()) {
                // With nothing to type, the blocked text is deleted, so the template's placeholder
                // does not stay in the document. A successful deletion counts as filled.
                CQMToken del(kCmdDeleteCharNext);
                fTyped = del.Send() == 0;
            } else {
                std::vector<WCHAR16> wText(strText.size() + 1);
                Q6azTowzN(wText.data(), strText.c_str(), UINT(wText.size()));
                CQMToken type(kCmdKeyType);
                fTyped = type.SetParamCount(1) != 0 && type.SetParamString(0, wText.data()) != 0 && type.Send() == 0;
            }
        }
        CQMToken end(0);
        // Reached whether or not the typing worked, so each blocked bookmark is closed before the
        // next one is searched for.
        CmdEndCommand(&end);
        if (!fTyped)
            *pfCouldNotFill = TRUE;
    }
}

void FilFreeFillLists(FILFILLLISTS* pLists)
{
    pLists->descriptors.clear();
    pLists->numbers.clear();
}

// ---- Personal information ----

int FilLoadPersonalInfo()
{
    // Whatever was in memory is dropped first, including information that was never saved. fLoaded
    // is set only at the end, so a failed load leaves it off even when some members were read.
    FilFreePersonalInfo();
    FILPERSONALINFO& pi = g_filPersonalInfo;
    CSysRegKey key(kFilPiKey, kTfPiKeyAccess);
    if (!key.IsOpen())
        return 0;
    try {
        // Without the book's name nothing was ever stored.
        if (!TfReadText(key, kFilPiValueBookName, kFilPiBookTextMax, &pi.strBookName)) {
            pi.strBookName.clear();
            // When only a later value is missing, the book's name stays in memory although 0 is
            // returned; TemplateFill uses it to preselect the book in its dialog.
            return 0;
        }
        if (!TfReadText(key, kFilPiValueBookId, kFilPiBookTextMax, &pi.strBookId))
            pi.strBookId.clear();
        std::vector<BYTE> data;
        // The type is taken only if the value is exactly four bytes long; otherwise the default
        // remains and loading goes on. The id and the provider are optional in the same way, but
        // the fields are not.
        if (TfReadValue(key, kFilPiValueType, &data) && data.size() == 4)
            pi.dwBookType = TfGetU32(data.data());
        if (!TfReadValue(key, kFilPiValueProvider, &pi.providerId))
            pi.providerId.clear();
        if (!TfReadValue(key, kFilPiValueFields, &data))
            return 0;
        TfParseFields(data, &pi.fields);
    } catch (const std::bad_alloc&) {
        // The fields read so far stay.
        (void)AppErrorSetFatal(kTfFatalNoMemory);
        return 0;
    }
    pi.fLoaded = TRUE;
    return 1;
}

int FilSavePersonalInfo()
{
    const FILPERSONALINFO& pi = g_filPersonalInfo;
    // Information that was not fully loaded or stored is never written, so a failed load cannot
    // overwrite the registry with partial data.
    if (!pi.fLoaded)
        return 0;
    std::vector<BYTE> value;
    try {
        // Four bytes for the count, then six per field for its id and two terminators. One field
        // "City" with the value "Oslo" takes 6 + 4 + 4 = 14 bytes, 18 in all.
        size_t cb = 4;
        for (const PIFIELD& f : pi.fields)
            cb += 6 + f.strName.size() + f.strValue.size();
        value.reserve(cb);
        TfPutU32(value, DWORD(pi.fields.size()));
        for (const PIFIELD& f : pi.fields) {
            // Id, name, zero, value, zero: the layout TfParseFields expects, so a change here
            // needs the same change there.
            TfPutU32(value, f.dwId);
            value.insert(value.end(), f.strName.begin(), f.strName.end());
            value.push_back(0);
            value.insert(value.end(), f.strValue.begin(), f.strValue.end());
            value.push_back(0);
        }
    } catch (const std::bad_alloc&) {
        (void)AppErrorSetFatal(kTfFatalNoMemory);
        return 0;
    }
    CSysRegKey key(kFilPiKey, kTfPiKeyAccess);
    if (!key.IsOpen())
        return 0;
    // Low byte first, because FilLoadPersonalInfo reads the type back with TfGetU32.
    const BYTE abType[4] = {BYTE(pi.dwBookType), BYTE(pi.dwBookType >> 8), BYTE(pi.dwBookType >> 16),
                            BYTE(pi.dwBookType >> 24)};
    // The writes are chained, so the first failure skips the rest, and values already written
    // stay. The two texts are stored with their terminators, hence the + 1.
    const bool fOk =
        key.SetValue(kFilPiValueFields, kSysRegTypeRaw, value.data(), DWORD(value.size()), FALSE, FALSE) == ERROR_SUCCESS
        && key.SetValue(kFilPiValueBookName, kSysRegTypeText, reinterpret_cast<const BYTE*>(pi.strBookName.c_str()),
                        DWORD(pi.strBookName.size() + 1), FALSE, FALSE) == ERROR_SUCCESS
        && key.SetValue(kFilPiValueBookId, kSysRegTypeText, reinterpret_cast<const BYTE*>(pi.strBookId.c_str()),
                        DWORD(pi.strBookId.size() + 1), FALSE, FALSE) == ERROR_SUCCESS
        && key.SetValue(kFilPiValueProvider, kSysRegTypeRaw, pi.providerId.data(), DWORD(pi.providerId.size()), FALSE,
                        FALSE) == ERROR_SUCCESS
        && key.SetValue(kFilPiValueType, kSysRegTypeNumber, abType, sizeof abType, FALSE, FALSE) == ERROR_SUCCESS;
    return fOk ? 1 : 0;
}

void FilFreePersonalInfo()
{
    // Assigning a fresh object also clears fLoaded, which makes the next query command load from
    // the registry again.
    g_filPersonalInfo = FILPERSONALINFO{};
}

// Replaces the personal information with the selection's current entry, which the caller must have
// positioned with First or Next. Saving is optional, and a failed save is ignored: the information
// still serves from memory.
void FilStorePersonalInfo(const cABSelection& selection, BOOL fSave, HWND hControl)
{
    FilFreePersonalInfo();
    FILPERSONALINFO& pi = g_filPersonalInfo;
    if (const std::vector<ABFIELD>* pFields = selection.CurrentFields(); pFields != nullptr) {
        // Names are cut to the limit the loader applies, so a field looks the same before and
        // after a trip through the registry.
        for (const ABFIELD& f : *pFields)
            pi.fields.push_back(PIFIELD{f.strName.substr(0, kFilPiNameMax), f.dwId, f.strText});
    }
    // The loader rejects book texts longer than this limit, so they are cut here; a longer book
    // name would make the saved information impossible to load.
    pi.strBookId = selection.m_strBookId.substr(0, kFilPiBookTextMax);
    pi.strBookName = selection.m_strBookName.substr(0, kFilPiBookTextMax);
    pi.providerId = selection.m_providerId;
    pi.dwBookType = selection.m_dwBookType;
    pi.fLoaded = TRUE;
    if (fSave)
        (void)FilSavePersonalInfo();
    if (hControl == nullptr)
        return;
    std::string strAddress;
    static const WCHAR16 kEmptyFormat[] = {' ', 0};
    (void)MrgABFormatAddress(TfPersonalInfoAsFields(), kEmptyFormat, &strAddress);
    char szClass[32] = {};
    (void)GetClassNameA(hControl, szClass, sizeof szClass);
    // A list box gets the address as an additional line, while in any other control it replaces
    // the whole text. The class name is compared without regard to case.
    if (strcasecmp(szClass, "ListBox") == 0)
        (void)SendMessageA(hControl, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strAddress.c_str()));
    else
        (void)SetWindowTextA(hControl, strAddress.c_str());
}

BOOL FilPersonalInfoDialog(HWND hParent, int /*nDialog*/, HWND hControl, BOOL fSave)
{
    ABDLGREQUEST request;
    request.nMode = kFilABModePersonalInfo;
    request.strTitle = WresLoadText(kWresModuleLanguage, kFilStrPersonalInfoTitle);
    request.strOkText = WresLoadText(kWresModuleLanguage, kFilStrPersonalInfoOk);
    const FILPERSONALINFO& pi = g_filPersonalInfo;
    // The book's id is preferred, but only from complete information; otherwise the name is used,
    // which may be all that a failed load left behind.
    request.strBook = pi.fLoaded && !pi.strBookId.empty() ? pi.strBookId : pi.strBookName;
    cABSelection* pSelection = nullptr;
    // OK alone is not enough: an empty selection is treated like a cancelled dialog and the stored
    // information stays unchanged.
    if (MrgABRunDialog(hParent, request, &pSelection) != IDOK || pSelection == nullptr || !pSelection->First())
        return FALSE;
    FilStorePersonalInfo(*pSelection, fSave, hControl);
    return TRUE;
}

// FALSE means only that nothing is loaded. An unknown field gives TRUE with empty text, so callers
// cannot tell it from a field stored empty.
BOOL FilPersonalInfoField(const FILFIELDDESC& field, std::string* pstrText)
{
    pstrText->clear();
    const FILPERSONALINFO& pi = g_filPersonalInfo;
    if (!pi.fLoaded)
        return FALSE;
    const DWORD dwCode = FilFieldCode(field.lNumber);
    for (const PIFIELD& f : pi.fields) {
        // Names are compared without regard to case, numbers by their field code. The first match
        // wins when several fields share a name or code.
        const bool fMatch = field.nKind == kFilFieldByName ? strcasecmp(f.strName.c_str(), field.strName.c_str()) == 0
                                                           : f.dwId == dwCode;
        if (fMatch) {
            *pstrText = f.strValue;
            return TRUE;
        }
    }
    return TRUE;
}

// ---- Commands ----

int TemplateFill(CQMToken* /*pToken*/)
{
    // 1. The lists, the handles, the errors pending before the fill.
    FILFILLLISTS lists;
    GfxHideSelectionHandles();
    if (g_eng.hDocCurrent == nullptr || g_eng.pText == nullptr)
        return 0;   // no document to fill
    // Counted before the dialogs and the fill, so that step 6 removes only what they added.
    const TfPENDING pending = TfPending();
    BOOL fCouldNotFill = FALSE;

    // 2. Personal information the bookmarks need and nobody stored yet: ask for an entry.
    if (FilBookmarkInfoUsesPersonalInfo() && !FilLoadPersonalInfo() && g_filTemplateFill.fAskForPersonalInfo) {
        TfInform(kFilMsgAskPersonalInfo, kFilStrPersonalInfoCaption);
        ABDLGREQUEST request;
        request.nMode = kFilABModeTemplateFill;
        request.strBook = g_filPersonalInfo.strBookName;
        cABSelection* pSelection = nullptr;
        const HWND hMain = g_filAppHooks.pfnMainWindow != nullptr ? g_filAppHooks.pfnMainWindow() : nullptr;
        if (MrgABRunDialog(hMain, request, &pSelection) == IDOK && pSelection != nullptr && pSelection->First())
            FilStorePersonalInfo(*pSelection, TRUE, nullptr);
    }

    // 3 to 5. The bookmark information, the prompts, else the fill from the personal information.
    if (!FilLoadBookmarkInfo(&lists))
        return kTokFailed;
    const BOOL fPrompted = FilRunPromptDialog(lists, &fCouldNotFill);
    // An attempt that showed the prompt dialog rules out the fill from personal information, even
    // if the user stopped it.
    if (!fPrompted && !lists.descriptors.empty()) {
        // Holds back refreshing while the bookmarks are filled one by one. The hold is a count, so
        // it must be lowered exactly once, and before the refresh in step 6.
        ++g_eng.cRefreshHold;
        CmdBeginWaitCursor();
        FilFillBookmarks(lists, &fCouldNotFill);
        CmdEndWaitCursor();
        --g_eng.cRefreshHold;
    }

    // 6. The cursor goes to the template's mark; what the fill queued is dropped.
    CQMToken find(kCmdZadudezevFind);
    (void)CmdZadudezev(&find);
    // Comes after the search for the mark, so anything that search queues is removed as well.
    TfDropSince(pending);
    (void)FmtRefreshAtCursor(0);
    (void)VwShowBoxFrame();
    DspUpdateDisplay();
    FilFreeFillLists(&lists);
    if (fCouldNotFill)
        TfInform(kFilMsgCouldNotFill);
    return 0;
}

int PersonalInfoDlg(CQMToken* pToken)
{
    const HWND hMain = g_filAppHooks.pfnMainWindow != nullptr ? g_filAppHooks.pfnMainWindow() : nullptr;
    if (!g_filPersonalInfo.fLoaded)
        (void)FilLoadPersonalInfo();
    const BOOL fChosen = FilPersonalInfoDialog(hMain, 0, nullptr, TRUE);
    // The choice is reported through the token's result, 1 or 0; the command itself succeeds even
    // when the user cancels.
    pToken->SetResult(kTokResultTypeA, fChosen ? 1 : 0);
    return 0;
}

// Takes up to five optional parameters: two integers (selection type, current selections), then
// three texts (book, title, OK text). Those left out keep the request's defaults.
int AddressBookDlg(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams > kTfMaxAddressBookParams)
        return kTfErrTooManyParams;
    ABDLGREQUEST request;
    for (UINT i = 0; i < 2; ++i) {
        if (!tok.HasParam(i) || !tok.Param(i).IsSet())
            continue;
        if (!tok.IsParamIntType(i))
            return kTokBadParam;
        (i == 0 ? request.lSelectionType : request.lCurrentSelections) = tok.ParamValue(i);
    }
    std::string* const apText[3] = {&request.strBook, &request.strTitle, &request.strOkText};
    for (UINT i = 2; i < 5; ++i) {
        if (!tok.HasParam(i) || !tok.Param(i).IsSet())
            continue;
        // Cells 2, 3 and 4 map to entries 0, 1 and 2 of the table above, so the order of that
        // table is the order of the macro's parameters.
        if (!TfParamText(tok, i, apText[i - 2]))
            return kTokBadParam;
    }
    const HWND hMain = g_filAppHooks.pfnMainWindow != nullptr ? g_filAppHooks.pfnMainWindow() : nullptr;
    cABSelection* pSelection = nullptr;
    // Only OK or cancel is handed back here; macros read the entries through the two selection
    // queries, which go to MrgABLastSelection.
    const int nAnswer = MrgABRunDialog(hMain, request, &pSelection);
    pToken->SetResult(kTokResultTypeA, nAnswer == IDOK ? 1 : 0);
    return 0;
}

int AddressBookSelectionFormatAddr(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    std::u16string wsFormat;
    if (tok.m_cParams > 2 || !TfFormatParam(tok, 0, &wsFormat))
        return kTokBadParam;
    const LONG lIndex = TfIndexParam(tok, 1);
    if (lIndex == 0)
        return kTokBadParam;
    cABSelection* pSelection = MrgABLastSelection();
    std::string strAddress;
    // The order of the tests matters: the selection must be moved to the entry before its fields
    // are asked for, and the fields must exist before they are passed on.
    if (!TfSelectionAt(pSelection, lIndex) || pSelection->CurrentFields() == nullptr
        || !MrgABFormatAddress(*pSelection->CurrentFields(), reinterpret_cast<const WCHAR16*>(wsFormat.c_str()),
                               &strAddress)) {
        pToken->SetResult(kTokResultWideText, 0);
        // A missing entry is an error here, while AddressBookSelectionGetField answers the same
        // case with an empty result and success.
        return kTfErrNoSelection;
    }
    std::vector<WCHAR16> wOut(strAddress.size() + 1);
    Q6azTowzN(wOut.data(), strAddress.c_str(), UINT(wOut.size()));
    pToken->SetData(kTokResultWideText, wOut.data());
    return 0;
}

int PersonalInfoFormatAddr(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    std::u16string wsFormat;
    if (tok.m_cParams > 1 || !TfFormatParam(tok, 0, &wsFormat))
        return kTokBadParam;
    // Loads on first need and keeps the result, so later queries do not read the registry again;
    // after a failed load the next query tries once more.
    if (!g_filPersonalInfo.fLoaded)
        (void)FilLoadPersonalInfo();
    std::string strAddress;
    if (!g_filPersonalInfo.fLoaded
        || !MrgABFormatAddress(TfPersonalInfoAsFields(), reinterpret_cast<const WCHAR16*>(wsFormat.c_str()),
                               &strAddress)) {
        pToken->SetResult(kTokResultWideText, 0);
        return kTokFailed;
    }
    std::vector<WCHAR16> wOut(strAddress.size() + 1);
    Q6azTowzN(wOut.data(), strAddress.c_str(), UINT(wOut.size()));
    pToken->SetData(kTokResultWideText, wOut.data());
    return 0;
}

int AddressBookSelectionGetField(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    FILFIELDDESC field;
    // The descriptor is filled by the check itself, and the parameter count is tested first.
    if (tok.m_cParams > 2 || !TfFieldParam(tok, 0, &field))
        return kTokBadParam;
    const LONG lIndex = TfIndexParam(tok, 1);
    if (lIndex == 0)
        return kTokBadParam;
    cABSelection* pSelection = MrgABLastSelection();
    std::string strText;
    // An index past the end and a field the entry lacks give the same empty result, so a macro can
    // step through entries without an error stopping it.
    if (!TfSelectionAt(pSelection, lIndex) || !TfRecordField(*pSelection, field, &strText)) {
        pToken->SetResult(kTokResultAnsiText, 0);
        return 0;
    }
    pToken->SetData(kTokResultAnsiText, strText.c_str());
    return 0;
}

int PersonalInfoGetField(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    FILFIELDDESC field;
    if (tok.m_cParams > 1 || !TfFieldParam(tok, 0, &field))
        return kTokBadParam;
    if (!g_filPersonalInfo.fLoaded)
        (void)FilLoadPersonalInfo();
    std::string strText;
    // Only missing personal information leads here; an unknown field passes on and is returned as
    // empty text below.
    if (!FilPersonalInfoField(field, &strText)) {
        pToken->SetResult(kTokResultAnsiText, 0);
        return 0;
    }
    pToken->SetData(kTokResultAnsiText, strText.c_str());
    return 0;
}
