// tblnames.cpp: name packets, name keys and validation, the name request, the name lists and
// the name commands.
#include "tables/tblnames.h"

#include "tables/floatcell.h"

#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/win/heap.h"
#include "engine/indexedit.h"
#include "engine/markers.h"
#include "engine/namedentries.h"
#include "engine/pfxcontext.h"
#include "engine/resstring.h"
#include "format/breaks/tblstate.h"
#include "engine/notices.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "tables/calc/compile.h"
#include "tables/calc/names.h"
#include "tables/colname.h"
#include "tables/editedcell.h"
#include "tables/tblcreate.h"
#include "tables/tblkeys.h"
#include "engine/subdocopen.h"
#include "engine/keychains.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// The letters of names: ranges of 16-bit document characters by character set.
constexpr TBLCHARRANGE kNameLetters[] = {
    {0, 0x41, 0x5A}, {0, 0x61, 0x7A}, {1, 0x17, 0xF1}, {8, 0x00, 0x4E}, {8, 0x6D, 0xD6},
    {9, 0x00, 0x1A}, {9, 0x54, 0x76}, {10, 0x00, 0xC7}, {10, 0xD2, 0xF9}, {11, 0x05, 0x3E},
    {13, 0x2F, 0xC1}, {14, 0x29, 0xDB}, {0xFFFF, 0, 0},
};
constexpr TBLCHARRANGE kNameDigits[] = {{0, 0x30, 0x39}, {0xFFFF, 0, 0}};
// The further characters of set 0 a name may hold: space # $ ? @ [ ] _.
constexpr BYTE kNameMarks[] = {0x20, 0x23, 0x24, 0x3F, 0x40, 0x5B, 0x5D, 0x5F};

// The name packet of the current table (slot 4 of its definition).
constexpr size_t kNameSlot = 3;

PFXAREA* NamesArea()
{
    PFXAREA* pArea = PfxBoundArea();
    return pArea != nullptr ? pArea : g_eng.pfx.pArea;
}

WORD GetW(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
void PutW(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

// Reads a 0-terminated 16-bit name from data[off..cb): false when no terminator comes.
bool ReadName(const std::vector<BYTE>& data, size_t* pOff, size_t cbEnd, std::u16string* pName)
{
    pName->clear();
    for (size_t off = *pOff; off + 2 <= cbEnd; off += 2) {
        const WORD ch = GetW(data.data() + off);
        if (ch == 0) {
            *pOff = off + 2;
            return true;
        }
        pName->push_back(char16_t(ch));
    }
    return false;
}

std::u16string Upper(const std::u16string& s)
{
    std::u16string u = s;
    for (char16_t& ch : u)
        ch = char16_t(wtoupper(WCHAR16(ch)));
    return u;
}

}  // namespace

UINT TblNameRefBytes(BYTE bKind)
{
    return EngNamedDataBytes(bKind);
}

bool TblReadNamePacket(PFXAREA* pArea, DWORD dwId, TBLNAMEPACKET* pOut)
{
    *pOut = TBLNAMEPACKET{};
    if (pArea == nullptr || dwId == 0)
        return false;
    const int nType = getPrefixType(pArea, dwId);
    if (nType != kTblNamesTable && nType != kTblNamesFloat)
        return false;
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize < 4)
        return false;
    std::vector<BYTE> data(static_cast<size_t>(lSize));
    if (readPrefixData(pArea, dwId, 0, data.data(), lSize) != lSize)
        return false;
    const size_t cbEnd = std::min<size_t>(GetW(data.data()), data.size());
    const WORD cEntries = GetW(data.data() + 2);
    size_t off = 4;
    if (!ReadName(data, &off, cbEnd, &pOut->tableName))
        return false;
    for (WORD i = 0; i < cEntries; ++i) {
        if (off + 2 > cbEnd)
            return false;
        const size_t cbEntry = GetW(data.data() + off);
        const size_t offEnd = off + cbEntry;
        if (cbEntry < 5 || offEnd > cbEnd)
            return false;
        size_t at = off + 2;
        TBLNAMEENTRY e;
        if (!ReadName(data, &at, offEnd, &e.name) || at >= offEnd)
            return false;
        e.bKind = data[at++];
        const UINT cbRef = TblNameRefBytes(e.bKind);
        if (at + cbRef > offEnd)
            return false;
        for (UINT k = 0; k < cbRef / 2; ++k)
            e.ref[k] = GetW(data.data() + at + 2 * k);
        pOut->entries.push_back(std::move(e));
        off = offEnd;
    }
    return true;
}

DWORD TblWriteNamePacket(PFXAREA* pArea, BYTE bType, const TBLNAMEPACKET& packet)
{
    if (pArea == nullptr)
        return 0;
    std::vector<BYTE> data(4, 0);
    for (char16_t ch : packet.tableName)
        PutW(data, WORD(ch));
    PutW(data, 0);
    for (const TBLNAMEENTRY& e : packet.entries) {
        const UINT cbRef = TblNameRefBytes(e.bKind);
        PutW(data, WORD(2 * (e.name.size() + 1) + 5 + cbRef - 2));
        for (char16_t ch : e.name)
            PutW(data, WORD(ch));
        PutW(data, 0);
        data.push_back(e.bKind);
        for (UINT k = 0; k < cbRef / 2; ++k)
            PutW(data, e.ref[k]);
    }
    if (data.size() > 0xFFFF)
        return 0;
    data[0] = BYTE(data.size());
    data[1] = BYTE(data.size() >> 8);
    data[2] = BYTE(packet.entries.size());
    data[3] = BYTE(packet.entries.size() >> 8);
    const DWORD dwId = newPrefix(pArea, bType, 0, LONG(data.size()));
    if (dwId == 0)
        return 0;
    if (writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())) != LONG(data.size())) {
        (void)deletePrefix(pArea, dwId);
        return 0;
    }
    return dwId;
}

WORD EngReplaceNameEntry(WORD wTable, WORD wNamePacket, const std::u16string* pOld, const TBLNAMEENTRY* pNew)
{
    PFXAREA* pArea = NamesArea();
    if (pArea == nullptr)
        return 0;
    const BYTE bType = getPrefixType(pArea, wTable) == kEngPfxFormula ? kTblNamesFloat : kTblNamesTable;
    TBLNAMEPACKET packet;
    (void)TblReadNamePacket(pArea, wNamePacket, &packet);
    auto sameName = [](const std::u16string& a, const std::u16string& b) { return Upper(a) == Upper(b); };
    if (pOld != nullptr) {
        if (packet.tableName.empty() || !sameName(packet.tableName, *pOld))
            std::erase_if(packet.entries, [&](const TBLNAMEENTRY& e) { return sameName(e.name, *pOld); });
    }
    if (pNew != nullptr) {
        if (pNew->bKind == kTblRefTable || pNew->bKind == kTblRefFloat) {
            packet.tableName = pNew->name;
        } else {
            std::erase_if(packet.entries, [&](const TBLNAMEENTRY& e) { return sameName(e.name, pNew->name); });
            const auto at = std::find_if(packet.entries.begin(), packet.entries.end(),
                                         [&](const TBLNAMEENTRY& e) { return Upper(e.name) > Upper(pNew->name); });
            packet.entries.insert(at, *pNew);
        }
    }
    return WORD(TblWriteNamePacket(pArea, bType, packet));
}

void EngRegisterTableNames(WORD wDocument, WORD wTable, WORD wNamePacket)
{
    if (wTable == 0 || wNamePacket == 0)
        return;
    (void)EngRebuildTableNameEntries(WORD(wDocument & 0xFF), wTable, wNamePacket);
}

// ---- Keys and validation ----

UINT TblNameKey(char chKind, const void* pString, std::u16string* pKey)
{
    pKey->clear();
    if (pString == nullptr || (chKind != 'N' && chKind != 'Q'))
        return 0;
    std::u16string s;
    if (chKind == 'N') {
        for (const BYTE* p = static_cast<const BYTE*>(pString); *p != 0; ++p)
            s.push_back(char16_t(*p));
    } else {
        for (LPCWSTR16 p = static_cast<LPCWSTR16>(pString); *p != 0; ++p)
            s.push_back(char16_t(*p));
    }
    const size_t first = s.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return 0;
    const size_t last = s.find_last_not_of(u' ');
    *pKey = Upper(s.substr(first, last - first + 1));
    return UINT(pKey->size() * 2);
}

int TblInCharRanges(WCHAR16 ch, const TBLCHARRANGE* pRanges)
{
    const WORD wSet = WORD(ch >> 8);
    const BYTE b = BYTE(ch);
    for (const TBLCHARRANGE* p = pRanges; p->wSet != 0xFFFF; ++p) {
        if (p->wSet > wSet)
            break;
        if (p->wSet == wSet && b >= p->bFirst && b <= p->bLast)
            return 1;
    }
    return 0;
}

int TblIsNameLetter(WCHAR16 ch)
{
    return TblInCharRanges(ch, kNameLetters);
}

int TblIsNameLetterOrDigit(WCHAR16 ch)
{
    return TblIsNameLetter(ch) != 0 || TblInCharRanges(ch, kNameDigits) != 0 ? 1 : 0;
}

int TblIsValidName(const std::u16string& key)
{
    const size_t cch = std::min(key.find(u'\0'), key.size());
    if (cch == 0 || cch > kTblNameMaxChars)
        return 0;
    const auto otherSet = [](WCHAR16 ch) { return (ch >> 8) != 0; };
    const WCHAR16 first = WCHAR16(key[0]);
    if (TblIsNameLetter(first) == 0 && BYTE(first) != 0x5F && !otherSet(first))
        return 0;
    for (size_t i = 0; i < cch; ++i) {
        const WCHAR16 ch = WCHAR16(key[i]);
        if (otherSet(ch) || TblIsNameLetterOrDigit(ch) != 0)
            continue;
        if (std::find(std::begin(kNameMarks), std::end(kNameMarks), BYTE(ch)) == std::end(kNameMarks))
            return 0;
    }
    return 1;
}

BYTE TblNameKind(BYTE b)
{
    return b;
}

// ---- The name request ----

TBLNAMEENTRY TblNameReference(BYTE bKind, const TBLNAMECELLS& c, WORD wRow, WORD wColumn)
{
    TBLNAMEENTRY e;
    switch (bKind) {
    case kTblRefBlock:
        e.bKind = kTblRefBlock;
        e.ref = {c.wFirstRow, c.wFirstColumn, c.wLastRow, c.wLastColumn};
        break;
    case kTblRefRow:
        e.bKind = kTblRefRow;
        e.ref = {wRow, 0, 0, 0};
        break;
    case kTblRefColumn:
        e.bKind = kTblRefColumn;
        e.ref = {wColumn, 0, 0, 0};
        break;
    case kTblRefCellDown:
        e.bKind = kTblRefCell;
        e.ref = {WORD(wRow + std::max<BYTE>(c.bRowSpan, 1)), wColumn, 0, 0};
        break;
    case kTblRefCellRight:
        e.bKind = kTblRefCell;
        e.ref = {wRow, WORD(wColumn + std::max<BYTE>(BYTE(c.bColumnSpan & 0x7F), 1)), 0, 0};
        break;
    default:
        e.bKind = kTblRefCell;
        e.ref = {wRow, wColumn, 0, 0};
        break;
    }
    return e;
}

std::u16string TblAutomaticName(BOOL fFloating)
{
    WCHAR16* pwzBase = EngLoadStringW(fFloating != FALSE ? kTblAutoNameFloat : kTblAutoNameTable);
    std::u16string base;
    for (LPCWSTR16 p = pwzBase; p != nullptr && *p != 0; ++p)
        base.push_back(char16_t(*p));
    EngFreeStringW(pwzBase);
    // Four letters reach ZZZZ: 26 + 26^2 + 26^3 + 26^4 counters.
    constexpr int kCounters = 26 + 676 + 17576 + 456976;
    for (int n = 0; n < kCounters; ++n) {
        char sz[8] = {};
        TblColumnName(n, sz, sizeof sz);
        std::u16string name = base;
        for (const char* p = sz; *p != 0; ++p)
            name.push_back(char16_t(*p));
        std::vector<WCHAR16> buf(name.begin(), name.end());
        buf.push_back(0);
        KEYRESULT r{};
        if (EngSeekNamedEntry(g_eng.doc.bDocNumber, 0, buf.data(), &r) != 0)
            return name;
    }
    return base;
}

WORD TblAdoptNamePacket(PFXAREA* pDoc, WORD wId)
{
    TBLNAMEPACKET names;
    if (pDoc == nullptr || !TblReadNamePacket(pDoc, wId, &names) || names.tableName.empty())
        return wId;
    // The table or floating cell the name is registered for: the name is taken while its code
    // stands in the text (a table cut, kept for undo, holds its packet's uses hidden only).
    std::vector<WCHAR16> buf(names.tableName.begin(), names.tableName.end());
    buf.push_back(0);
    BYTE abData[1 + 8] = {};
    WORD wSerial = 0;
    if (EngNamedEntryData(g_eng.doc.bDocNumber, 0, buf.data(), abData, &wSerial) != kKeyNextFound)
        return wId;
    const WORD wOwner = WORD(abData[1] | (abData[2] << 8));
    if (wOwner == 0 || getPrefixCount(pDoc, wOwner) <= 0)
        return wId;
    const BYTE bType = BYTE(getPrefixType(pDoc, wId));
    names.tableName = TblAutomaticName(bType == kTblNamesFloat ? TRUE : FALSE);
    const DWORD dwNew = TblWriteNamePacket(pDoc, bType, names);
    if (dwNew == 0)
        return wId;
    (void)deletePrefix(pDoc, wId);
    return WORD(dwNew);
}

WORD TblDefineOwnName(BYTE bKind, LPCWSTR16 pwzName, WORD wPacket, WORD* pwNamePacket)
{
    std::u16string key;
    if (TblNameKey('Q', pwzName, &key) == 0)
        (void)TblNameKey('Q', TblAutomaticName(bKind == kTblRefFloat).c_str(), &key);
    if (TblIsValidName(key) == 0) {
        (void)EngQueueNoticeCode(kTblNoticeBadName);
        return 0;
    }
    TBLNAMEENTRY e{key, bKind, {wPacket, 0, 0, 0}};
    const WORD wNew = EngReplaceNameEntry(wPacket, *pwNamePacket, nullptr, &e);
    if (wNew == 0)
        return 0;
    *pwNamePacket = wNew;
    EngRegisterTableNames(g_eng.doc.bDocNumber, wPacket, wNew);
    return 1;
}

WORD TblNameRequest(WORD wKindParam, LPCWSTR16 pwzName, int nMode, WORD wPacket, WORD* pwNamePacket)
{
    const BYTE bKind = TblNameKind(BYTE(wKindParam));
    TblRestoreCellSelection();
    if (bKind == 0 || bKind > kTblRefCellRight)
        return 0;
    const WORD wDoc = g_eng.doc.bDocNumber;
    if (bKind == kTblRefTable || bKind == kTblRefFloat) {
        if (nMode == kTblNameSeries)
            return 0;
        return TblDefineOwnName(bKind, pwzName, wPacket, pwNamePacket);
    }
    EngRegisterTableNames(wDoc, wPacket, *pwNamePacket);
    TBLCELLRANGE range{};
    (void)TblGetSelectedCellRange(&range);
    TBLNAMECELLS cells{WORD(range.iFirstRow), WORD(range.iFirstCol), WORD(range.iLastRow), WORD(range.iLastCol),
                       TblCurrentRow(), TblCurrentColumn(), 1, 1};
    TblCurrentCellSpans(&cells.bRowSpan, &cells.bColumnSpan);
    // The names and where each stands: one name at the current cell, or one per row or column.
    struct ONE {
        std::u16string text;
        WORD wRow, wColumn;
    };
    std::vector<ONE> names;
    if (nMode == kTblNameSeries) {
        const bool fColumns = bKind == kTblRefColumn || bKind == kTblRefCellDown;
        if (fColumns) {
            for (WORD c = cells.wFirstColumn; c <= cells.wLastColumn && c != 0xFFFF; ++c)
                names.push_back({TblCellTextAt(cells.wFirstRow, c, kTblNameMaxChars), cells.wFirstRow, c});
        } else {
            for (WORD r = cells.wFirstRow; r <= cells.wLastRow && r != 0xFFFF; ++r)
                names.push_back({TblCellTextAt(r, cells.wFirstColumn, kTblNameMaxChars), r, cells.wFirstColumn});
        }
    } else {
        std::u16string text;
        for (LPCWSTR16 p = pwzName; p != nullptr && *p != 0; ++p)
            text.push_back(char16_t(*p));
        names.push_back({text, cells.wRow, cells.wColumn});
    }
    PFXAREA* pArea = NamesArea();
    const WORD wStart = *pwNamePacket;
    WORD wCurrent = wStart;
    WORD wStatus = 0;
    for (const ONE& one : names) {
        std::u16string key;
        const std::vector<WCHAR16> buf = [&] {
            std::vector<WCHAR16> v(one.text.begin(), one.text.end());
            v.push_back(0);
            return v;
        }();
        if (TblNameKey('Q', buf.data(), &key) == 0 || TblIsValidName(key) == 0) {
            (void)EngQueueNoticeCode(kTblNoticeBadName);
            continue;
        }
        TBLNAMEENTRY e = TblNameReference(bKind, cells, one.wRow, one.wColumn);
        e.name = key;
        const WORD wNew = EngReplaceNameEntry(wPacket, wCurrent, nullptr, &e);
        if (wNew == 0)
            continue;
        // An intermediate packet of this request goes at once; the one it started with is the
        // code's and goes with the code's rewrite.
        if (wCurrent != wStart && wCurrent != 0 && pArea != nullptr)
            (void)deletePrefix(pArea, wCurrent);
        wCurrent = wNew;
        wStatus = 1;
    }
    *pwNamePacket = wCurrent;
    if (wStatus != 0)
        EngRegisterTableNames(wDoc, wPacket, wCurrent);
    return wStatus;
}

// ---- Name lists ----

namespace {

std::vector<TBLNAMEENTRY> IndexedNameEntries(WORD wTable);

TBLNAMEREC NameRecord(const std::u16string& name, BYTE bKind, const std::array<WORD, 4>& ref)
{
    TBLNAMEREC rec{};
    const size_t cch = std::min<size_t>(name.size(), kTblNameMaxChars);
    for (size_t i = 0; i < cch; ++i)
        rec.wzName[i] = WCHAR16(name[i]);
    rec.bKind = bKind;
    std::copy(ref.begin(), ref.end(), rec.awRef);
    return rec;
}

// For each table or floating cell found (its packet in the record's first reference word):
// whether every code that names it stands in hidden text. The main text and the texts its codes
// name are scanned plainly, the document's other texts by their uses (TblLocateNameCodes); a
// packet seen in a plain text has its place filled, one seen in a hidden text its hidden flag.
std::vector<bool> HiddenOnly(const std::vector<std::pair<std::u16string, TBLNAMEREC>>& found)
{
    std::vector<bool> hidden(found.size(), false);
    PFXAREA* pArea = NamesArea();
    const LONG cIds = pArea != nullptr ? getPrefixCount(pArea, 0) : 0;
    if (found.empty() || cIds <= 0)
        return hidden;
    std::vector<NAMELOCATION> items;
    for (const auto& [name, rec] : found)
        items.push_back({rec.awRef[0], 0, 0, 0, 0});
    std::vector<BYTE> visited(size_t(cIds), 0);
    if (g_eng.pText != nullptr)
        TblScanStreamForNames(items.data(), &visited, 0, UINT(items.size()), FALSE);
    TblLocateNameCodes(items.data(), UINT(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        hidden[i] = items[i].fHidden != 0 && items[i].wFirstNamed == 0;
    return hidden;
}

}  // namespace

std::vector<TBLNAMEREC> TblListNames(WORD wNamePacket)
{
    std::vector<TBLNAMEREC> out;
    if (wNamePacket != 0) {
        TBLNAMEPACKET packet;
        if (TblReadNamePacket(NamesArea(), wNamePacket, &packet))
            for (const TBLNAMEENTRY& e : packet.entries)
                out.push_back(NameRecord(e.name, e.bKind, e.ref));
        return out;
    }
    // The document's tables and floating cells by the names they are registered under: the
    // owner-0 named entries of the document's kind.
    const WORD k0 = WORD(g_eng.doc.bDocNumber | kEngNamedKeyBit);
    KEYRANGE range{0, {k0, 0, 0, 0}, {k0, 0, 0, 0}, {k0, 0, 0xFFFF, 0xFFFF}, 0};
    std::vector<std::pair<std::u16string, TBLNAMEREC>> found;
    for (KEYRESULT r{}; EngKeyIndexNext(&range, &r) == kKeyNextFound; r = KEYRESULT{}) {
        const BYTE* pEntry = r.pBlock + r.offEntry;
        const UINT cb = KeyEntryLength(pEntry);
        std::u16string name;
        UINT off = kEngNamedNameAt;
        while (off + 2 <= cb && GetW(pEntry + off) != 0) {
            name.push_back(char16_t(GetW(pEntry + off)));
            off += 2;
        }
        off += 2;
        if (off + 3 > cb)
            continue;
        const BYTE bKind = pEntry[off];
        if (bKind != kTblRefTable && bKind != kTblRefFloat)
            continue;
        found.emplace_back(name, NameRecord(name, bKind, {GetW(pEntry + off + 1), 0, 0, 0}));
    }
    // A table or floating cell whose codes all stand in text that only hidden uses reach (a
    // deletion kept for undo, say) is left out.
    const std::vector<bool> hidden = HiddenOnly(found);
    std::vector<std::pair<std::u16string, TBLNAMEREC>> shown;
    for (size_t i = 0; i < found.size(); ++i)
        if (!hidden[i])
            shown.push_back(found[i]);
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < shown.size(); ++i)
        if (i == 0 || shown[i].first != shown[i - 1].first)
            out.push_back(shown[i].second);
    return out;
}

// ---- Lookups and commands ----

int TblLookupCellName(const std::u16string& name, WORD* pwRow, WORD* pwColumn, TBLNAMEENTRY* pEntry)
{
    TBLNAMEPACKET packet;
    if (!TblReadNamePacket(NamesArea(), g_fmtTbl.packetIds[kNameSlot], &packet))
        return 0;
    const std::u16string key = Upper(name);
    for (const TBLNAMEENTRY& e : packet.entries) {
        if (Upper(e.name) != key)
            continue;
        *pEntry = e;
        *pwRow = *pwColumn = 0;
        switch (e.bKind) {
        case kTblRefBlock:
        case kTblRefCell:
            *pwRow = e.ref[0];
            *pwColumn = e.ref[1];
            break;
        case kTblRefRow: *pwRow = e.ref[0]; break;
        case kTblRefColumn: *pwColumn = e.ref[0]; break;
        default: break;
        }
        return 1;
    }
    return 0;
}

bool TblParseNameReference(const std::u16string& text, TBLNAMEENTRY* pEntry)
{
    // The formula engine's reading of an address: a cell, a range of cells, or a row or column
    // alone (the other part left out).
    CALCADDR a;
    if (!CalcParseAddress(text, &a, true))
        return false;
    const bool fCell1 = a.nRow1 >= 0 && a.nColumn1 >= 0;
    if (a.fRange) {
        if (!fCell1 || a.nRow2 < 0 || a.nColumn2 < 0)
            return false;
        pEntry->bKind = kTblRefBlock;
        pEntry->ref = {WORD(std::min(a.nRow1, a.nRow2)), WORD(std::min(a.nColumn1, a.nColumn2)),
                       WORD(std::max(a.nRow1, a.nRow2)), WORD(std::max(a.nColumn1, a.nColumn2))};
    } else if (fCell1) {
        pEntry->bKind = kTblRefCell;
        pEntry->ref = {WORD(a.nRow1), WORD(a.nColumn1), 0, 0};
    } else if (a.nRow1 >= 0) {
        pEntry->bKind = kTblRefRow;
        pEntry->ref = {WORD(a.nRow1), 0, 0, 0};
    } else if (a.nColumn1 >= 0) {
        pEntry->bKind = kTblRefColumn;
        pEntry->ref = {WORD(a.nColumn1), 0, 0, 0};
    } else {
        return false;
    }
    return true;
}

namespace {

std::u16string ParamText(const CQMToken* pToken, UINT i)
{
    std::u16string s;
    if (pToken == nullptr || pToken->HasParam(i) == 0 || pToken->ParamIsString(i) == 0)
        return s;
    for (auto p = static_cast<LPCWSTR16>(pToken->ParamPointer(i)); p != nullptr && *p != 0; ++p)
        s.push_back(char16_t(*p));
    return s;
}

// The name packet of the table at the insertion point takes a new packet: slot 4 and the
// definition code are rewritten and the names registered again.
void TakeNamePacket(WORD wNew)
{
    // The rewrite hands the new packet's own use to the new code and releases the old packet.
    g_fmtTbl.packetIds[kNameSlot] = wNew;
    (void)TblRewriteTableCode();
    EngRegisterTableNames(g_eng.doc.bDocNumber, TblCurrentTableNumber(), wNew);
}

int BadName()
{
    (void)EngQueueNoticeCode(kTblNoticeBadName);
    return 0;
}

// Where a name command started, when its old name took it into another table or floating cell:
// the insertion point goes back there when the command ends, whatever it did. An engine failure
// unwinding through the command only frees the marker (no formatting while it unwinds).
struct NAMECMDRETURN {
    BYTE hMark = kEngMarkNone;
    NAMECMDRETURN() = default;
    NAMECMDRETURN(const NAMECMDRETURN&) = delete;
    NAMECMDRETURN& operator=(const NAMECMDRETURN&) = delete;
    ~NAMECMDRETURN()
    {
        if (hMark == kEngMarkNone)
            return;
        if (std::uncaught_exceptions() > 0)
            EngMarkFree(hMark);
        else
            EngMarkReturn(hMark);
    }
};

// The old name of a name command, qualified with the name of a table or floating cell
// ("BUDGET.TOTAL", split as a formula's name reference is), or a table's or floating cell's own
// name alone: the insertion point goes into that table or floating cell, its start kept in
// *pBack. Answers the name to look up there: the part after the qualifier, else the whole text.
// A qualifier that names nothing leaves the text whole, which then resolves to no name.
std::u16string EnterNamedTable(const std::u16string& text, NAMECMDRETURN* pBack)
{
    const std::vector<std::u16string> parts = CalcSplitNameParts(text);
    const bool fQualified = parts.size() >= 2 && !parts[0].empty();
    const std::u16string owner = fQualified ? parts[0] : text;
    if (owner.empty())
        return text;
    const BYTE h = EngMarkSave();
    if (TblGotoNamedTable(owner) == 0) {
        EngMarkFree(h);
        return text;
    }
    pBack->hMark = h;
    return fQualified ? text.substr(parts[0].size() + 1) : text;
}

}  // namespace

void TblTakeNamePacket(WORD wNew)
{
    TakeNamePacket(wNew);
}

WORD TblCurrentNamePacket()
{
    return g_fmtTbl.packetIds[kNameSlot];
}

std::u16string TblCurrentTableName()
{
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) == 0)
        return {};
    TBLNAMEPACKET names;
    if (NamesArea() == nullptr || !TblReadNamePacket(NamesArea(), TblCurrentNamePacket(), &names))
        return {};
    return names.tableName;
}

TOKENPARAM* TblQueryTableName(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    const std::u16string name = TblCurrentTableName();
    if (name.empty())
        return EngQueryPacketName(wNumber, pArgs, nArgs, pnCount);
    const std::vector<WCHAR16> wz(name.c_str(), name.c_str() + name.size() + 1);
    return EngParamCellString(wz.data(), pnCount);
}

WORD TblNameListPacket(WORD wObject)
{
    if (wObject == 0)
        return 0;
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0) {
        WORD wPacket = 0, wNames = 0;
        return TblFloatingCellIds(&wPacket, &wNames) && wPacket == wObject ? wNames : 0;
    }
    return TblInTable() && TblCurrentTableNumber() == wObject ? TblCurrentNamePacket() : 0;
}

int TableNameAdd(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->HasParam(0) == 0)
        return 0;
    const std::u16string name = ParamText(pToken, 1);
    const std::vector<WCHAR16> buf = [&] {
        std::vector<WCHAR16> v(name.begin(), name.end());
        v.push_back(0);
        return v;
    }();
    // A floating cell has only its own name; its begin code takes the new name packet.
    WORD wFloat = 0, wFloatNames = 0;
    if (!TblInTable() && TblFloatingCellIds(&wFloat, &wFloatNames) && wFloat != 0) {
        if (TblNameKind(BYTE(pToken->GetParamShort(0))) != kTblRefFloat)
            return 0;
        const WORD wOld = wFloatNames;
        (void)TblNameRequest(kTblRefFloat, buf.data(), kTblNameOne, wFloat, &wFloatNames);
        if (wFloatNames != wOld)
            (void)TblFloatingCellTakeNames(wFloatNames);
        return 0;
    }
    // Every other name belongs to a table with a packet of its own.
    if (!TblInTable() || TblCurrentTableNumber() == 0)
        return 0;
    WORD wNames = g_fmtTbl.packetIds[kNameSlot];
    const WORD wOld = wNames;
    (void)TblNameRequest(WORD(pToken->GetParamShort(0)), buf.data(), kTblNameOne, TblCurrentTableNumber(), &wNames);
    if (wNames != wOld)
        TakeNamePacket(wNames);
    return 0;
}

int TableNameDelete(CQMToken* pToken)
{
    NAMECMDRETURN back;
    const std::u16string name = EnterNamedTable(ParamText(pToken, 0), &back);
    if (!TblInTable() || TblCurrentTableNumber() == 0)
        return BadName();
    WORD wRow = 0, wColumn = 0;
    TBLNAMEENTRY e;
    if (name.empty() || TblLookupCellName(name, &wRow, &wColumn, &e) == 0)
        return BadName();
    const WORD wNew = EngReplaceNameEntry(TblCurrentTableNumber(), g_fmtTbl.packetIds[kNameSlot], &e.name, nullptr);
    if (wNew != 0)
        TakeNamePacket(wNew);
    return 0;
}

int TableNameChange(CQMToken* pToken)
{
    // A name qualified with its table's, or a table's or floating cell's own, is changed there.
    NAMECMDRETURN back;
    const std::u16string oldName = EnterNamedTable(ParamText(pToken, 0), &back);
    // In a floating cell: its own name, asked by that name, takes the new one.
    WORD wFloat = 0, wFloatNames = 0;
    if (!TblInTable() && TblFloatingCellIds(&wFloat, &wFloatNames) && wFloat != 0) {
        TBLNAMEPACKET packet;
        (void)TblReadNamePacket(NamesArea(), wFloatNames, &packet);
        const std::u16string newName = ParamText(pToken, 1);
        std::vector<WCHAR16> wz(newName.begin(), newName.end());
        wz.push_back(0);
        std::u16string key;
        if (oldName.empty() || packet.tableName.empty() || Upper(oldName) != Upper(packet.tableName) ||
            TblNameKey('Q', wz.data(), &key) == 0 || TblIsValidName(key) == 0)
            return BadName();
        const TBLNAMEENTRY entry{key, kTblRefFloat, {wFloat, 0, 0, 0}};
        const WORD wNew = EngReplaceNameEntry(wFloat, wFloatNames, nullptr, &entry);
        if (wNew != 0)
            (void)TblFloatingCellTakeNames(wNew);
        return 0;
    }
    if (!TblInTable() || TblCurrentTableNumber() == 0)
        return BadName();
    const WORD wTable = TblCurrentTableNumber();
    const WORD wNames = g_fmtTbl.packetIds[kNameSlot];
    TBLNAMEPACKET packet;
    (void)TblReadNamePacket(NamesArea(), wNames, &packet);
    TBLNAMEENTRY entry;
    WORD wRow = 0, wColumn = 0;
    if (!oldName.empty() && !packet.tableName.empty() && Upper(oldName) == Upper(packet.tableName))
        entry = TBLNAMEENTRY{packet.tableName, kTblRefTable, {wTable, 0, 0, 0}};
    else if (oldName.empty() || TblLookupCellName(oldName, &wRow, &wColumn, &entry) == 0)
        return BadName();
    const std::u16string oldKey = entry.name;
    const std::u16string newName = ParamText(pToken, 1);
    if (!newName.empty()) {
        std::vector<WCHAR16> buf(newName.begin(), newName.end());
        buf.push_back(0);
        std::u16string key;
        if (TblNameKey('Q', buf.data(), &key) == 0 || TblIsValidName(key) == 0)
            return BadName();
        entry.name = key;
    }
    const std::u16string newRef = ParamText(pToken, 2);
    if (!newRef.empty() && entry.bKind != kTblRefTable) {
        TBLNAMEENTRY parsed;
        if (!TblParseNameReference(newRef, &parsed))
            return 0;   // a reference that parses as none of them changes nothing
        entry.bKind = parsed.bKind;
        entry.ref = parsed.ref;
    }
    const WORD wNew = EngReplaceNameEntry(wTable, wNames, entry.bKind == kTblRefTable ? nullptr : &oldKey, &entry);
    if (wNew != 0)
        TakeNamePacket(wNew);
    return 0;
}

namespace {

TOKENPARAM* RecordCells(const std::vector<TBLNAMEREC>& recs, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(2, pnCount);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetInteger(LONG(recs.size()), 0);
    if (!recs.empty()) {
        void* p = HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, recs.size() * sizeof(TBLNAMEREC));
        if (p != nullptr) {
            std::memcpy(p, recs.data(), recs.size() * sizeof(TBLNAMEREC));
            (void)pCells[1].SetPointer(p, kTpfOwnBlock);
        } else {
            (void)pCells[0].SetInteger(0, 0);
        }
    }
    return pCells;
}

}  // namespace

TOKENPARAM* TblListNamesQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return RecordCells(TblListNames(0), pnCount);
}

TOKENPARAM* TblListEntriesQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    // The table asked for: by its name or its packet number, else the table at the insertion
    // point. That table's names come from its name packet; another table's from the key index,
    // which holds every table's names as their packets were last registered.
    const WORD wHere = TblInTable() ? TblCurrentTableNumber() : WORD(0);
    WORD wTable = wHere;
    if (nArgs > 0 && pArgs != nullptr && pArgs[0].IsSet()) {
        wTable = 0;
        if (pArgs[0].IsString()) {
            std::u16string key, its;
            const auto* pwz = static_cast<LPCWSTR16>(pArgs[0].GetPointer());
            if (pwz != nullptr && TblNameKey('Q', pwz, &key) != 0)
                for (const TBLNAMEREC& rec : TblListNames(0))
                    if (rec.bKind == kTblRefTable && TblNameKey('Q', rec.wzName, &its) != 0 && its == key)
                        wTable = rec.awRef[0];
        } else if (pArgs[0].IsTypeU() || pArgs[0].IsIntType()) {
            wTable = WORD(pArgs[0].GetValue());
        }
    }
    std::vector<TBLNAMEREC> recs;
    if (wTable != 0 && wTable == wHere && g_fmtTbl.packetIds[kNameSlot] != 0) {
        recs = TblListNames(g_fmtTbl.packetIds[kNameSlot]);
    } else if (wTable != 0 && wTable != wHere) {
        for (const TBLNAMEENTRY& e : IndexedNameEntries(wTable))
            recs.push_back(NameRecord(e.name, e.bKind, e.ref));
    }
    return RecordCells(recs, pnCount);
}

// ---- What the key index's named entries ask of the tables ----

int g_nTblDuplicateName = 0;

void TblReportDuplicateName(int nCode)
{
    g_nTblDuplicateName = nCode;
    (void)EngQueueNoticeCode(WORD(nCode));
}

int TblNewSerial(WORD wKind, WORD wOwner, WORD wHash)
{
    // The index itself says which serials are taken under the key's first three words.
    const WORD k0 = WORD(wKind | kEngNamedKeyBit);
    const WORD wNext = EngKeyNextSequence(k0, wOwner, wHash);
    if (wNext != 0)
        return wNext;
    // 0 is free, or all 65,536 serials are taken and the count came round to 0.
    KEYRESULT seek{{k0, wOwner, wHash, 0}, nullptr, 0, 0};
    if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound)
        return -1;
    return 0;
}

namespace {

// Whether a table's or floating cell's own name entry (owner 0, kind 5 or 6) is registered.
bool OwnNameRegistered(WORD wTable)
{
    const WORD k0 = WORD(g_eng.doc.bDocNumber | kEngNamedKeyBit);
    KEYRANGE range{0, {k0, 0, 0, 0}, {k0, 0, 0, 0}, {k0, 0, 0xFFFF, 0xFFFF}, 0};
    for (KEYRESULT r{}; EngKeyIndexNext(&range, &r) == kKeyNextFound; r = KEYRESULT{}) {
        const BYTE* pEntry = r.pBlock + r.offEntry;
        const UINT cb = KeyEntryLength(pEntry);
        UINT off = kEngNamedNameAt;
        while (off + 2 <= cb && GetW(pEntry + off) != 0)
            off += 2;
        off += 2;
        if (off + 3 <= cb && (pEntry[off] == kTblRefTable || pEntry[off] == kTblRefFloat) && GetW(pEntry + off + 1) == wTable)
            return true;
    }
    return false;
}

}  // namespace

int TblResolveNameLists(TBLNAMELIST* pLists, int cLists)
{
    if (cLists <= 0)
        return 0;
    std::vector<NAMELOCATION> items(size_t(cLists), NAMELOCATION{});
    for (int i = 0; i < cLists; ++i)
        items[size_t(i)].wId = pLists[i].wListId;
    // The main text first, then the texts of the other packets.
    PFXAREA* pArea = NamesArea();
    const LONG cIds = pArea != nullptr ? getPrefixCount(pArea, 0) : 0;
    std::vector<BYTE> visited(size_t(std::max<LONG>(cIds, 1)), 0);
    if (g_eng.hDocCurrent != nullptr && EngCurrentParent() == nullptr)
        TblScanStreamForNames(items.data(), &visited, 0, UINT(cLists), FALSE);
    for (LONG id = 1; id < cIds; ++id) {
        const int nFlags = getPrefixFlags(pArea, DWORD(id));
        if (nFlags > 0 && (nFlags & kTblPfxFlagText) != 0)
            TblScanStreamForNames(items.data(), &visited, WORD(id), UINT(cLists), FALSE);
    }
    int cFound = 0;
    for (int i = 0; i < cLists; ++i) {
        pLists[i].wTableId = items[size_t(i)].wFirstNamed;
        pLists[i].fFound = pLists[i].wTableId != 0 && OwnNameRegistered(pLists[i].wTableId) ? 1 : 0;
        if (pLists[i].fFound != 0)
            ++cFound;
    }
    return cFound;
}

void TblDropNames(WORD wTableId)
{
    EngKeyIndexDeleteEntries(g_eng.doc.bDocNumber, wTableId);
}

WORD TblCursorTablePacket()
{
    return TblInTable() ? TblCurrentTableNumber() : 0;
}

void TblRefreshNameAtCursor(WORD wTableId)
{
    // Only a table and its own list of names: a pair the rebuild takes, so it never comes back here.
    if (TblCursorTablePacket() == wTableId && g_fmtTbl.packetIds[kNameSlot] != 0 &&
        getPrefixType(NamesArea(), wTableId) == kEngPfxTable &&
        getPrefixType(NamesArea(), g_fmtTbl.packetIds[kNameSlot]) == kTblNamesTable)
        (void)EngRebuildTableNameEntries(g_eng.doc.bDocNumber, wTableId, g_fmtTbl.packetIds[kNameSlot]);
}

// ---- Names when tables are split and joined, and after a recalculation ----

namespace {

// Puts e into the entries in name order; an entry of its name already there stays.
void InsertByName(std::vector<TBLNAMEENTRY>* pEntries, const TBLNAMEENTRY& e)
{
    const std::u16string key = Upper(e.name);
    const auto at = std::find_if(pEntries->begin(), pEntries->end(),
                                 [&](const TBLNAMEENTRY& x) { return Upper(x.name) >= key; });
    if (at != pEntries->end() && Upper(at->name) == key)
        return;
    pEntries->insert(at, e);
}

// The row words of an entry of a kind that has rows: a block's first and last row, a row's or a
// cell's row.
// The names of table wTable as the key index holds them (owner wTable), in name order: each its
// name, its kind and its reference words; the table's own name (kinds 5 and 6) left out.
std::vector<TBLNAMEENTRY> IndexedNameEntries(WORD wTable)
{
    std::vector<TBLNAMEENTRY> entries;
    const WORD k0 = WORD(g_eng.doc.bDocNumber | kEngNamedKeyBit);
    KEYRANGE range{0, {k0, wTable, 0, 0}, {k0, wTable, 0, 0}, {k0, wTable, 0xFFFF, 0xFFFF}, 0};
    for (KEYRESULT r{}; EngKeyIndexNext(&range, &r) == kKeyNextFound; r = KEYRESULT{}) {
        const BYTE* pEntry = r.pBlock + r.offEntry;
        const UINT cb = KeyEntryLength(pEntry);
        TBLNAMEENTRY e;
        UINT off = kEngNamedNameAt;
        while (off + 2 <= cb && GetW(pEntry + off) != 0) {
            e.name.push_back(char16_t(GetW(pEntry + off)));
            off += 2;
        }
        off += 2;
        if (off + 1 > cb || e.name.empty())
            continue;
        e.bKind = pEntry[off++];
        const UINT cbRef = TblNameRefBytes(e.bKind);
        if (off + cbRef > cb || e.bKind == kTblRefTable || e.bKind == kTblRefFloat)
            continue;
        for (UINT k = 0; k < cbRef / 2; ++k)
            e.ref[k] = GetW(pEntry + off + 2 * k);
        InsertByName(&entries, e);
    }
    return entries;
}

bool HasRows(BYTE bKind)
{
    return bKind == kTblRefBlock || bKind == kTblRefRow || bKind == kTblRefCell || bKind == kTblRefCellDown ||
           bKind == kTblRefCellRight;
}

}  // namespace

void TblSplitNamePacket(const TBLNAMEPACKET& source, WORD wSplitRow, TBLNAMEPACKET* pFirst, TBLNAMEPACKET* pSecond)
{
    pFirst->tableName = source.tableName;
    pFirst->entries.clear();
    for (const TBLNAMEENTRY& e : source.entries) {
        if (!HasRows(e.bKind)) {
            // A column and anything without rows belong to both tables.
            pFirst->entries.push_back(e);
            if (e.bKind == kTblRefColumn)
                InsertByName(&pSecond->entries, e);
            continue;
        }
        const WORD wTop = e.ref[0];
        const WORD wBottom = e.bKind == kTblRefBlock ? e.ref[2] : wTop;
        if (wBottom < wSplitRow) {
            pFirst->entries.push_back(e);
            continue;
        }
        TBLNAMEENTRY moved = e;
        moved.ref[0] = WORD(wTop >= wSplitRow ? wTop - wSplitRow : 0);
        if (e.bKind == kTblRefBlock)
            moved.ref[2] = WORD(wBottom - wSplitRow);
        InsertByName(&pSecond->entries, moved);
        if (wTop < wSplitRow) {
            // A block across the split: its rows above it stay with the first table.
            TBLNAMEENTRY kept = e;
            kept.ref[2] = WORD(wSplitRow - 1);
            pFirst->entries.push_back(kept);
        }
    }
}

TBLNAMEPACKET TblJoinNamePackets(const TBLNAMEPACKET& first, const TBLNAMEPACKET& second, WORD wRowOffset)
{
    TBLNAMEPACKET out = first;
    for (TBLNAMEENTRY e : second.entries) {
        if (HasRows(e.bKind)) {
            e.ref[0] = WORD(e.ref[0] + wRowOffset);
            if (e.bKind == kTblRefBlock)
                e.ref[2] = WORD(e.ref[2] + wRowOffset);
        }
        const std::u16string key = Upper(e.name);
        const auto it = std::find_if(out.entries.begin(), out.entries.end(),
                                     [&](const TBLNAMEENTRY& x) { return Upper(x.name) == key; });
        if (it == out.entries.end()) {
            InsertByName(&out.entries, e);
            continue;
        }
        // One name in both: two blocks over the same columns that meet become one block; else the
        // first table's entry stands.
        if (it->bKind == kTblRefBlock && e.bKind == kTblRefBlock && it->ref[1] == e.ref[1] && it->ref[3] == e.ref[3] &&
            DWORD(it->ref[2]) + 1 == e.ref[0])
            it->ref[2] = e.ref[2];
    }
    return out;
}

WORD TblSplitNames(WORD wFirstTable, WORD wFirstNames, WORD wSecondTable, WORD wSecondNames, WORD wSplitRow,
                   WORD* pwSecondNames)
{
    PFXAREA* pArea = NamesArea();
    TBLNAMEPACKET source, first, second;
    if (pArea == nullptr || pwSecondNames == nullptr || !TblReadNamePacket(pArea, wFirstNames, &source))
        return 0;
    if (wSecondNames != 0)
        (void)TblReadNamePacket(pArea, wSecondNames, &second);
    TblSplitNamePacket(source, wSplitRow, &first, &second);
    const WORD wFirstNew = WORD(TblWriteNamePacket(pArea, kTblNamesTable, first));
    if (wFirstNew == 0)
        return 0;
    const WORD wSecondNew = WORD(TblWriteNamePacket(pArea, kTblNamesTable, second));
    if (wSecondNew == 0) {
        (void)deletePrefix(pArea, wFirstNew);
        return 0;
    }
    EngRegisterTableNames(g_eng.doc.bDocNumber, wFirstTable, wFirstNew);
    EngRegisterTableNames(g_eng.doc.bDocNumber, wSecondTable, wSecondNew);
    *pwSecondNames = wSecondNew;
    return wFirstNew;
}

WORD TblJoinNames(WORD wFirstTable, WORD wFirstNames, WORD wSecondTable, WORD wSecondNames, WORD wRowOffset)
{
    PFXAREA* pArea = NamesArea();
    if (pArea == nullptr)
        return 0;
    TBLNAMEPACKET first, second;
    (void)TblReadNamePacket(pArea, wFirstNames, &first);
    (void)TblReadNamePacket(pArea, wSecondNames, &second);
    const WORD wNew = WORD(TblWriteNamePacket(pArea, kTblNamesTable, TblJoinNamePackets(first, second, wRowOffset)));
    if (wNew == 0)
        return 0;
    if (wSecondTable != 0)
        TblDropNames(wSecondTable);
    EngRegisterTableNames(g_eng.doc.bDocNumber, wFirstTable, wNew);
    return wNew;
}

WORD TblRefreshNamesFromIndex(WORD wTable, WORD /*wFlags*/)
{
    PFXAREA* pArea = NamesArea();
    if (pArea == nullptr || wTable == 0)
        return 0;
    // Only the table at the insertion point: its definition code takes the new packet (a packet
    // written for another table would be named by no code).
    if (!TblInTable() || TblCurrentTableNumber() != wTable || getPrefixType(pArea, wTable) != kEngPfxTable)
        return 0;
    TBLNAMEPACKET packet;
    (void)TblReadNamePacket(pArea, g_fmtTbl.packetIds[kNameSlot], &packet);
    packet.entries = IndexedNameEntries(wTable);
    if (packet.entries.empty() && packet.tableName.empty())
        return 0;
    const WORD wNew = WORD(TblWriteNamePacket(pArea, kTblNamesTable, packet));
    if (wNew != 0)
        TakeNamePacket(wNew);
    return wNew;
}
