// sumfields.cpp: the summary's field table, default list and macro commands.
#include "files/sumfields.h"

#include "core/charmap.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "files/apphooks.h"
#include "files/summary.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/docsum.h"
#include "platform/win/heap.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"
#include "tools/findseams.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The table lives in the engine state beside the heap that holds it.
FILSUMFIELDENTRY* TableEntries()
{
    return static_cast<FILSUMFIELDENTRY*>(g_eng.pSummaryFields);
}

// Entries from cFields on may hold older identifiers; FilSumDefaultAt answers 0 for them, so the
// count alone decides what the list contains.
struct FILSUMDEFAULTS {
    WORD awFields[kFilSumMaxDefaults] = {};
    int cFields = 0;
};
FILSUMDEFAULTS s_defaults;

// A decimal number of at most 16 bits, the whole text; false for anything else (a number
// past 16 bits is skipped, never cut).
bool ParseU16(const std::string& str, WORD* pw)
{
    // Spaces around the number are passed over, so a list written "17, 18" gives both identifiers.
    // Text with nothing but spaces is refused.
    size_t i = 0;
    while (i < str.size() && str[i] == ' ')
        ++i;
    size_t end = str.size();
    while (end > i && str[end - 1] == ' ')
        --end;
    if (i == end)
        return false;
    DWORD dw = 0;
    for (; i < end; ++i) {
        if (str[i] < '0' || str[i] > '9')
            return false;
        // The limit is tested after each digit, so dw cannot overflow however long the text is:
        // "65536" reaches 6553, then 65536, and is refused there.
        dw = dw * 10 + DWORD(str[i] - '0');
        if (dw > 0xFFFF)
            return false;
    }
    *pw = WORD(dw);
    return true;
}

// Adds every user field of the registry: value name the identifier in decimal (at most 10
// characters), data a 16-bit text "name,type" of at most 160 bytes. Values too long for their
// limits, identifiers or types past 16 bits, and data without a comma are skipped.
void AddUserFields()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kFilSumUserFieldsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    for (DWORD dwIndex = 0;; ++dwIndex) {
        // The buffers and their sizes are set anew on each turn because RegEnumValueA overwrites
        // the sizes. The name size goes in counting the terminator and comes back without it.
        char szName[kFilSumUserNameChars + 1] = {};
        DWORD cchName = sizeof szName;
        BYTE abData[kFilSumUserDataBytes] = {};
        DWORD cbData = sizeof abData;
        DWORD dwType = 0;
        const LSTATUS ls = RegEnumValueA(hKey, dwIndex, szName, &cchName, nullptr, &dwType, abData, &cbData);
        if (ls == ERROR_NO_MORE_ITEMS)
            break;
        // A value too long for its buffer gives ERROR_MORE_DATA and lands here; the loop goes on
        // with the next index, so one such value does not hide those after it.
        if (ls != ERROR_SUCCESS)
            continue;
        WORD wField = 0;
        // Identifier 0 is refused because FilSumDefaultAt answers 0 for "no entry".
        if (!ParseU16(std::string(szName, cchName), &wField) || wField == 0)
            continue;
        std::u16string strData;
        for (DWORD i = 0; i + 1 < cbData; i += 2) {
            // Two bytes make one character, low byte first. An odd last byte is ignored, and the
            // text ends at a zero character or at the end of the data.
            const char16_t ch = char16_t(abData[i] | (abData[i + 1] << 8));
            if (ch == 0)
                break;
            strData += ch;
        }
        // The last comma separates name and type, so the name itself may contain commas: "Name,
        // full,1" gives the name "Name, full" and type 1.
        const size_t comma = strData.rfind(u',');
        if (comma == std::u16string::npos)
            continue;
        std::string strType;
        // A character outside ASCII becomes '?', which ParseU16 refuses. Cutting it to one byte
        // could turn it into a digit: U+0131 would become '1'.
        for (size_t i = comma + 1; i < strData.size(); ++i)
            strType += strData[i] < 0x80 ? char(strData[i]) : '?';
        WORD wType = 0;
        if (!ParseU16(strType, &wType))
            continue;
        const std::u16string strName = strData.substr(0, comma);
        (void)FilSumAddField(wField, wType, reinterpret_cast<LPCWSTR16>(strName.c_str()));
    }
    RegCloseKey(hKey);
}

// Keeps, in order, every identifier of a comma list that the field table has; the count kept.
int KeepListed(const std::string& strList)
{
    int cKept = 0;
    size_t at = 0;
    // The comparison includes the end of the text, so an empty list is one empty piece, which
    // ParseU16 refuses. For "17,18" the pieces start at 0 and 3, and at becomes 6, past the size
    // of 5, which ends the loop.
    while (at <= strList.size() && cKept < kFilSumMaxDefaults) {
        size_t end = strList.find(',', at);
        if (end == std::string::npos)
            end = strList.size();
        WORD wField = 0;
        // FilSumFindField builds the field table when there is none yet. An identifier listed
        // twice is kept twice.
        if (ParseU16(strList.substr(at, end - at), &wField) && FilSumFindField(wField) >= 0)
            s_defaults.awFields[cKept++] = wField;
        at = end + 1;
    }
    s_defaults.cFields = cKept;
    return cKept;
}

bool IsShortOrInteger(const CQMToken* pToken, UINT i)
{
    return pToken->IsParamTypeU(i) || pToken->IsParamTypeT(i) || pToken->IsParamIntType(i);
}

// DocSumSet and DocSumSetFull: groups of cGroup parameters, each group's first the identifier.
int SetGroups(CQMToken* pToken, UINT cGroup)
{
    const UINT cParams = UINT(pToken->m_cParams);
    // Every group's identifier is checked before the first field is set, so a wrong parameter type
    // leaves the summary as it was.
    for (UINT i = 0; i < cParams; i += cGroup) {
        if (!IsShortOrInteger(pToken, i))
            return kTokBadParam;
    }
    for (UINT i = 0; i < cParams; i += cGroup) {
        const WORD wField = WORD(pToken->GetParamShort(i));
        // Each group becomes a token of its own whose identifier is the field and whose parameters
        // are the rest of the group, moved down to start at 0.
        CQMToken field(wField);
        // The last group may be short: with groups of 4 and 6 parameters, the second group starts
        // at 4 and has 6 - 4 - 1 = 1 parameter after its identifier.
        const UINT cRest = cGroup - 1 < cParams - i - 1 ? cGroup - 1 : cParams - i - 1;
        if (field.SetParamCount(cRest) == 0 && cRest > 0)
            return kTokFailed;
        for (UINT j = 0; j < cRest; ++j) {
            if (pToken->HasParam(i + 1 + j) && field.SetParamFromCell(j, pToken->Param(i + 1 + j)) == 0)
                return kTokFailed;
        }
        // The first field that fails ends the command with its code; fields of earlier groups stay
        // set.
        const int n = FilSumSetField(&field);
        if (n != 0)
            return n;
    }
    return 0;
}

} // namespace

int FilSumLoadFields()
{
    FilSumReleaseFields();
    auto* pEntries = static_cast<FILSUMFIELDENTRY*>(
        HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(FILSUMFIELDENTRY) * kFilSumMaxFields));
    if (pEntries == nullptr) {
        if (g_filAppHooks.pfnReportFatal != nullptr)
            g_filAppHooks.pfnReportFatal(kFilSumFatalNoTable);
        return 0;
    }
    // The table has to be in the engine state before the first entry is added, since
    // FilSumAddField refuses to work without one.
    g_eng.pSummaryFields = pEntries;
    g_eng.cSummaryFields = 0;
    const auto addStandard = [](int nField) {
        WCHAR16 wz[64] = {};
        WORD wType = 0;
        if (dmsDocSumString(nField, wz, int(sizeof wz / sizeof wz[0]), &wType) > 0)
            (void)FilSumAddField(WORD(nField), wType, wz);
    };
    // The choice is made when the table is built. A later change of the state bit shows only after
    // FilSumReleaseFields or another load.
    if ((g_eng.doc.dwDocState & 0x1) != 0) {
        // A document opened in open mode 2 shows only these.
        for (const int nField : {kFilSumCreationDate, kFilSumAuthor, kFilSumKeywords, kFilSumAbstract})
            addStandard(nField);
        return 1;
    }
    // The running number serves both to look up the standard name and as the field's identifier.
    for (int nField = 1; nField <= dmsDocSumStringCount(); ++nField)
        addStandard(nField);
    // User fields come after the standard ones, so they take only the room that is left, and
    // FilSumFindField, which answers the first match, finds a standard field before a user field
    // with the same identifier.
    AddUserFields();
    return 1;
}

void FilSumReleaseFields()
{
    FILSUMFIELDENTRY* pEntries = TableEntries();
    if (pEntries == nullptr)
        return;
    // The names are separate heap blocks made by FilSumAddField and must go before the array that
    // holds their pointers.
    for (int i = 0; i < g_eng.cSummaryFields; ++i)
        HeapFree(EngHeap(), 0, pEntries[i].pwzName);
    HeapFree(EngHeap(), 0, pEntries);
    // The null pointer is what makes FilSumFindField and FilSumGetFieldCount build the table
    // again.
    g_eng.pSummaryFields = nullptr;
    g_eng.cSummaryFields = 0;
}

int FilSumAddField(WORD wField, DWORD dwType, LPCWSTR16 pwzName)
{
    // A missing table is an error here and is not built on demand: FilSumLoadFields itself calls
    // this method while filling the table.
    if (pwzName == nullptr || TableEntries() == nullptr || g_eng.cSummaryFields >= kFilSumMaxFields)
        return -1;
    size_t cch = 0;
    while (pwzName[cch] != 0)
        ++cch;
    // The entry gets its own copy because callers pass names from local buffers that are gone when
    // they return.
    auto* pwzCopy = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), 0, (cch + 1) * sizeof(WCHAR16)));
    if (pwzCopy == nullptr)
        return -1;
    std::memcpy(pwzCopy, pwzName, (cch + 1) * sizeof(WCHAR16));
    // The count goes up only once the copy exists, so FilSumReleaseFields never meets an entry
    // without its name.
    const int i = g_eng.cSummaryFields++;
    TableEntries()[i] = FILSUMFIELDENTRY{pwzCopy, dwType, wField, 0, 0};
    return i;
}

int FilSumFindField(WORD wField)
{
    if (TableEntries() == nullptr && FilSumLoadFields() == 0)
        return -1;
    for (int i = 0; i < g_eng.cSummaryFields; ++i) {
        if (TableEntries()[i].wField == wField)
            return i;
    }
    return -1;
}

int FilSumGetFieldCount()
{
    if (TableEntries() == nullptr)
        (void)FilSumLoadFields();
    return g_eng.cSummaryFields;
}

const FILSUMFIELDENTRY* FilSumFieldEntry(int i)
{
    // Asking for the count builds the table on first use. Index -1 answers null, so the result of
    // FilSumFindField can be passed straight in. The pointer holds until the table is released or
    // loaded anew.
    if (i < 0 || i >= FilSumGetFieldCount())
        return nullptr;
    return &TableEntries()[i];
}

TOKENPARAM* FilSumStandardName(WORD wField)
{
    WCHAR16 wz[64] = {};
    (void)dmsDocSumString(wField, wz, int(sizeof wz / sizeof wz[0]), nullptr);
    // The caller owns the cell and frees it with EngParamArrayFree.
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells != nullptr && pCells[0].SetString(wz, 0) == 0) {
        EngParamArrayFree(pCells);
        return nullptr;
    }
    return pCells;
}

int FilSumLoadDefaultList()
{
    std::string strList;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kFilSumFieldsKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        // Room for 259 characters and a terminator. Registry text need not be stored with its
        // terminator, so the length is taken with strnlen, bounded by the bytes read.
        char sz[kFilSumDefaultListChars + 1] = {};
        DWORD cb = sizeof sz;
        DWORD dwType = 0;
        // A list longer than its limit is no list (ERROR_MORE_DATA), never a cut one.
        if (RegQueryValueExA(hKey, "DefaultFieldList", nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &cb)
                == ERROR_SUCCESS
            && dwType == REG_SZ)
            strList.assign(sz, strnlen(sz, cb));
        RegCloseKey(hKey);
    }
    // The built-in list passes the same filter. With the short table of fields 14, 5, 26 and 1,
    // "17,18,14,39,5,48,46,2,26,1" keeps 14, 5, 26 and 1, a count of 4.
    if (KeepListed(strList) == 0)
        (void)KeepListed(kFilSumBuiltInDefaults);
    return s_defaults.cFields;
}

int FilSumGetDefaultCount()
{
    return s_defaults.cFields;
}

void FilSumSetDefaultCount(int nCount)
{
    // The count is held between 0 and 100: -1 gives 0 and 150 gives 100. The identifiers
    // themselves are not touched, so raising the count brings back whatever the array holds there.
    s_defaults.cFields = nCount < 0 ? 0 : nCount > kFilSumMaxDefaults ? kFilSumMaxDefaults : nCount;
}

WORD FilSumDefaultAt(int i)
{
    return i >= 0 && i < s_defaults.cFields ? s_defaults.awFields[i] : 0;
}

int FilSumFillSelectedList(HWND hList)
{
    if (hList == nullptr)
        return 0;
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    int cAdded = 0;
    for (int i = 0; i < FilSumGetDefaultCount(); ++i) {
        const WORD wField = FilSumDefaultAt(i);
        const FILSUMFIELDENTRY* pEntry = FilSumFieldEntry(FilSumFindField(wField));
        if (pEntry == nullptr || pEntry->pwzName == nullptr)
            continue;
        // Three bytes are reserved for each 16-bit unit, plus the terminator: a name of 10 units
        // gets 31 bytes.
        std::vector<char> name(3 * size_t(wstrlen(pEntry->pwzName)) + 1);
        (void)Q6wzToaz(name.data(), pEntry->pwzName);
        const LRESULT lItem = SendMessageA(hList, LB_ADDSTRING, 0, LPARAM(name.data()));
        // LB_ERR and LB_ERRSPACE are negative; the items added so far stay in the list and are
        // counted.
        if (lItem < 0)
            break;
        // The data goes to the index the list box answered, since a sorted list box may place the
        // item elsewhere than at the end.
        SendMessageA(hList, LB_SETITEMDATA, WPARAM(lItem), LPARAM(wField));
        ++cAdded;
    }
    return cAdded;
}

int DocSummaryConfig(CQMToken* pToken)
{
    // Identifiers are stored without a look at the field table, unlike in KeepListed;
    // FilSumFillSelectedList leaves out those the table lacks. A command without parameters
    // empties the list.
    const UINT cParams = UINT(pToken->m_cParams);
    for (UINT i = 0; i < cParams && i < UINT(kFilSumMaxDefaults); ++i) {
        if (IsShortOrInteger(pToken, i))
            s_defaults.awFields[i] = WORD(pToken->GetParamShort(i));
    }
    FilSumSetDefaultCount(int(cParams));
    return 0;
}

int DocSumSet(CQMToken* pToken)
{
    // Pairs of identifier and value: 6 parameters set three fields.
    return SetGroups(pToken, 2);
}

int DocSumSetFull(CQMToken* pToken)
{
    // Each identifier is followed by up to three parameters, which FilSumSetField receives as
    // parameters 0 to 2.
    return SetGroups(pToken, 4);
}

int DocSumGet(CQMToken* pToken)
{
    if (!pToken->IsParamIntType(0))
        return kTokBadParam;
    const LONG lField = pToken->ParamValue(0);
    // The range is tested before the value is narrowed to 16 bits; otherwise 65541 would read
    // field 5.
    if (lField < 0 || lField > LONG(kFilSumLastField))
        return kTokFailed;
    TOKENPARAM* pCells = FilSumGetField(WORD(lField));
    if (pCells == nullptr)
        return kTokFailed;
    pToken->SetData(kTokResultWideText, pCells[0].GetPointer());
    EngParamArrayFree(pCells);
    return 0;
}

namespace {

// Code classes of the proposals' text.
constexpr BYTE kSumSubjectStop = 0x87;
constexpr size_t kSumExtCharBytes = 4;
constexpr size_t kSumCutMinTaken = 500;
constexpr size_t kSumCutWindow = 125;
// Far more than the 1025 bytes an abstract keeps, because codes that are left out of the proposal
// still use up raw bytes.
constexpr DWORD kSumScanBytes = 0x10000;   // raw bytes read for a proposal

// Folds the single-byte codes into few classes: 183 to 185 and 202 to 204 count as hard returns;
// 128, 180 to 182, 186 to 188, 199 to 201 and 205 to 207 as soft spaces; the others stand for
// themselves.
BYTE SumClass(BYTE b)
{
    if (b <= 127 || (b >= 129 && b <= 179) || (b >= 189 && b <= 198) || b >= 208)
        return b;
    if ((b >= 183 && b <= 185) || (b >= 202 && b <= 204))
        return kCodeHardReturn;
    return kCodeSoftSpace;
}

// Needs at least one byte. The subgroup is the byte after the lead byte, so a group code cut off
// after its lead byte does not stop the subject.
bool SubjectStops(const BYTE* pb, size_t cb)
{
    if (pb[0] == kCodeHardReturn || pb[0] == kSumSubjectStop)
        return true;
    if (pb[0] != kGroupBreak || cb < 2)
        return false;
    for (const BYTE bSub : {4, 5, 6, 23, 24, 25, 73}) {
        if (pb[1] == bSub)
            return true;
    }
    return false;
}

// Up to cbMax raw bytes of the current text from dwFrom; the cursor stays where it was.
std::vector<BYTE> TextBytes(DWORD dwFrom, DWORD cbMax)
{
    const DWORD dwAt = EngTextCursorOffset();
    const DWORD dwEnd = EngTextLength();
    if (dwFrom >= dwEnd)
        return {};
    // Comparing the bytes left with cbMax avoids a sum that could overflow. In a text of 100000
    // bytes, 65536 from 10000 end at 75536; from 50000 only 50000 are left, so the end is 100000.
    const DWORD dwTo = dwEnd - dwFrom > cbMax ? dwFrom + cbMax : dwEnd;
    // EngTextCopyBefore reads what lies before the cursor, so the cursor first goes to the end of
    // the range; c then tells how many bytes really came.
    EngTextMoveRawTo(dwTo);
    std::vector<BYTE> bytes(dwTo - dwFrom);
    DWORD c = DWORD(bytes.size());
    EngTextCopyBefore(bytes.data(), dwFrom, &c);
    bytes.resize(c);
    EngTextMoveRawTo(dwAt);
    return bytes;
}

} // namespace

std::vector<BYTE> FilSumCollectCodes(const BYTE* pb, size_t cb, size_t cbMax, bool fSubject, size_t* pcbWordEnd)
{
    const std::string strSeparators = fSubject ? std::string() : WresLoadText(kWresModuleLanguage, kFilSumSeparatorsString);
    std::vector<BYTE> out;
    if (pcbWordEnd != nullptr)
        *pcbWordEnd = 0;
    for (size_t i = 0; i < cb && out.size() < cbMax;) {
        const BYTE b = pb[i];
        // Tested before anything is copied, so the stopping code is not part of the subject.
        if (fSubject && SubjectStops(pb + i, cb - i))
            break;
        if (b <= kCodeSingleLast) {
            out.push_back(b);
            // The position is taken after the separator was added, so a cut at it keeps the
            // separator as the last byte.
            if (b >= kCodeCharFirst && b <= kCodeCharLast && strSeparators.find(char(b)) != std::string::npos &&
                pcbWordEnd != nullptr)
                *pcbWordEnd = out.size();
            ++i;
            continue;
        }
        // A size of 0 gives no place where the next code starts; going on would stay at the same
        // byte forever.
        const UINT cbCode = EngRawCodeSize(pb + i, cb - i);
        if (cbCode == 0)
            break;
        if (b == kCodeExtChar) {
            // An extended character goes in whole or ends the collection: with a limit of 1025 it
            // still fits after 1021 bytes, but not after 1022.
            if (cbCode != kSumExtCharBytes || out.size() + kSumExtCharBytes > cbMax)
                break;
            out.insert(out.end(), pb + i, pb + i + kSumExtCharBytes);
        } else if (b == kGroupBreak) {
            out.push_back(b);
        }
        i += cbCode;
    }
    return out;
}

size_t FilSumCutAbstract(size_t cbTaken, size_t cbLastWordEnd)
{
    // With 1025 bytes taken, a word end at 1000 is 25 back and the text is cut there; one at 880
    // is 145 back, so all 1025 stay. The word end must not exceed cbTaken, or the subtraction
    // wraps; FilSumCollectCodes keeps to that.
    if (cbTaken >= kSumCutMinTaken && cbLastWordEnd > 0 && cbTaken - cbLastWordEnd <= kSumCutWindow)
        return cbLastWordEnd;
    return cbTaken;
}

std::u16string FilSumCodesToText(const BYTE* pb, size_t cb)
{
    const CHARMAP* pMap = g_eng.doc.pDocCharMap;
    // Frees only a default map made here; the document's own map is used without being owned.
    std::unique_ptr<CHARMAP, void (*)(CHARMAP*)> pDefault(nullptr, SysCharMapFree);
    if (pMap == nullptr) {
        pDefault.reset(SysCharMapNewDefault());
        pMap = pDefault.get();
    }
    std::u16string str;
    bool fLeading = true;
    for (size_t i = 0; i < cb; ++i) {
        const BYTE c = SumClass(pb[i]);
        if (fLeading && (c == kCodeSoftSpace || c == kCodeHardReturn))
            continue;
        fLeading = false;
        if (c >= kGroupBreak) {
            // Codes from 208 up are dropped, but for the 16-bit character after an extended one.
            if (c == kCodeExtChar) {
                // An extended character cut short ends the text: its bytes are no characters.
                if (i + 2 >= cb)
                    break;
                // The low byte comes first: 240, 0x41, 0x26, 240 gives U+2641, and the closing 240
                // is passed over so that it does not start another character.
                str += char16_t(pb[i + 1] | (pb[i + 2] << 8));
                // The code closes with its lead byte again.
                i += i + 3 < cb && pb[i + 3] == kCodeExtChar ? 3 : 2;
            }
            continue;
        }
        if (c == kCodeSoftSpace)
            str += u' ';
        else if (c == kCodeHyphenChar)
            str += u'-';
        else if (c >= kCodeCharFirst && c <= kCodeCharLast)
            str += char16_t(pMap != nullptr ? SysCharMapToChar(pMap, c) : c);
        else if (c != 0)
            str += char16_t(c);
    }
    return str;
}

TOKENPARAM* FilSumExtract(LPCWSTR16 pwzSearch)
{
    std::u16string strAbstract;
    std::u16string strSubject;
    // Without a current text both proposals are empty cells, not a failure.
    if (g_eng.pText != nullptr) {
        const DWORD dwAt = EngTextCursorOffset();
        const std::vector<BYTE> top = TextBytes(0, kSumScanBytes);
        size_t cbWordEnd = 0;
        std::vector<BYTE> abstract =
            FilSumCollectCodes(top.data(), top.size(), kFilSumAbstractBytes, false, &cbWordEnd);
        abstract.resize(FilSumCutAbstract(abstract.size(), cbWordEnd));
        strAbstract = FilSumCodesToText(abstract.data(), abstract.size());
        if (pwzSearch != nullptr && pwzSearch[0] != 0) {
            // The search runs from the top wherever the cursor was. TextBytes puts the cursor back
            // only to where the search left it.
            EngTextMoveRawTo(0);
            if (FndRunSearch(pwzSearch, kFndForward) == 0) {
                const std::vector<BYTE> after = TextBytes(EngTextCursorOffset(), kSumScanBytes);
                const std::vector<BYTE> subject =
                    FilSumCollectCodes(after.data(), after.size(), kFilSumSubjectBytes, true, nullptr);
                strSubject = FilSumCodesToText(subject.data(), subject.size());
            }
            // Done whether the text was found or not, since the move to the top has already
            // displaced the cursor.
            EngTextMoveRawTo(dwAt);
        }
    }
    // Cell 0 is the abstract and cell 1 the subject; the caller frees both with EngParamArrayFree.
    TOKENPARAM* pCells = EngParamArrayAlloc(2);
    if (pCells == nullptr)
        return nullptr;
    if (pCells[0].SetString(reinterpret_cast<LPCWSTR16>(strAbstract.c_str()), 0) == 0 ||
        pCells[1].SetString(reinterpret_cast<LPCWSTR16>(strSubject.c_str()), 0) == 0) {
        EngParamArrayFree(pCells);
        return nullptr;
    }
    return pCells;
}
