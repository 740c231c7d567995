// resources.cpp: the menu library's resources in the program's store and the templates' data
// stores (walk, lookup, copy, delete) and the association tables the data stores keep.
#include "platform/maker/qmid/resources.h"

#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wres/reskeys.h"
#include "platform/maker/wres/resmenu.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The module of the resource library that holds store 0's resources of a type; 0 for a type
// the program's store has none of.
UINT ProgramModule(WORD wType)
{
    switch (wType) {
    case kQmidResToolbar: return kWresToolbarType;
    case kQmidResMenu: return kResModuleMenus;
    case kQmidResKeyboard: return kResModuleKeyboards;
    default: return 0;
    }
}

// The module that names store 0's resources of a type (toolbars carry their names inside).
UINT NamesModule(WORD wType)
{
    switch (wType) {
    case kQmidResMenu: return kQmidMenuNamesModule;
    case kQmidResKeyboard: return kQmidKeyboardNamesModule;
    default: return 0;
    }
}

// Copies a UTF-8 name into 16-bit characters (what the store's names are); each byte of a
// multi-byte sequence is decoded, anything outside the basic plane is dropped.
std::u16string Utf16Of(const std::string& str)
{
    std::u16string out;
    for (size_t i = 0; i < str.size();) {
        const auto b = static_cast<unsigned char>(str[i]);
        int cMore = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : 3;
        char32_t ch = cMore == 0 ? b : cMore == 1 ? (b & 0x1F) : cMore == 2 ? (b & 0x0F) : (b & 0x07);
        ++i;
        for (; cMore > 0 && i < str.size(); --cMore, ++i)
            ch = (ch << 6) | (static_cast<unsigned char>(str[i]) & 0x3F);
        if (ch <= 0xFFFF)
            out.push_back(char16_t(ch));
    }
    return out;
}

bool PutName(const std::u16string& name, WCHAR16* pwzName, int cchName)
{
    if (pwzName == nullptr || cchName <= 0)
        return !name.empty();
    const size_t cch = std::min(name.size(), size_t(cchName - 1));
    std::copy_n(name.begin(), cch, pwzName);
    pwzName[cch] = 0;
    return !name.empty();
}

size_t NameLength(const WCHAR16* pwz)
{
    size_t n = 0;
    while (pwz[n] != 0)
        ++n;
    return n;
}

// The name of store 0's resource, empty when it has none (or there is no such resource).
std::u16string ProgramName(WORD wType, WORD wId)
{
    if (wType == kQmidResToolbar) {
        WCHAR16 aw[kWdsNameMax + 1] = {};
        return QmidBarName(0, wId, aw, kWdsNameMax + 1) ? std::u16string(aw, aw + NameLength(aw)) : std::u16string();
    }
    const UINT uModule = NamesModule(wType);
    if (uModule == 0)
        return {};
    LPSTR psz = WresLoadString(uModule, wId);
    if (psz == nullptr)
        return {};
    std::u16string name = Utf16Of(psz);
    WresFreeString(psz);
    return name;
}

// The numbers of store 0's resources of a type that the library lists, ascending: those with a
// name.
std::vector<UINT> ProgramNumbers(WORD wType)
{
    std::vector<UINT> numbers = WresModuleNumbers(wType == kQmidResToolbar ? kWresToolbarType : NamesModule(wType));
    numbers.erase(std::remove_if(numbers.begin(), numbers.end(),
                                 [&](UINT n) { return n >= kQmidResNone || ProgramName(wType, WORD(n)).empty(); }),
                  numbers.end());
    return numbers;
}

// ---- Association tables ----
// A data store's association table is one resource of type kQmidResAssociations named
// "Associations" whose data is a 16-bit record count, then per record a 16-bit feature and four
// 16-bit resource ids of this store (kQmidAssocToolbar .. kQmidAssocMacro order; kQmidAssocNone
// for none), little-endian. A record whose ids are all none is dropped.
constexpr char16_t kAssocTableName[] = u"Associations";
constexpr size_t kAssocRecordBytes = 10;

struct ASSOCRECORD {
    WORD wFeature = 0;
    WORD awId[4] = {kQmidAssocNone, kQmidAssocNone, kQmidAssocNone, kQmidAssocNone};
};

WORD AssocWord(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
void AssocPutWord(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w & 0xFF));
    v.push_back(BYTE(w >> 8));
}

// The table of a store; empty for a store without one. A table whose count claims more records
// than its data holds is read as far as whole records go.
std::vector<ASSOCRECORD> ReadAssociations(WORD wStore)
{
    std::vector<ASSOCRECORD> records;
    const WORD wId = WdsGetID(wStore, kQmidResAssociations, reinterpret_cast<const WCHAR16*>(kAssocTableName), -1);
    std::vector<BYTE> data;
    if (wId == kWdsNoId || !QmidResourceData(wStore, kQmidResAssociations, wId, data) || data.size() < 2)
        return records;
    const size_t cClaimed = AssocWord(data.data());
    const size_t cHeld = (data.size() - 2) / kAssocRecordBytes;
    for (size_t i = 0; i < std::min(cClaimed, cHeld); ++i) {
        const BYTE* p = data.data() + 2 + i * kAssocRecordBytes;
        ASSOCRECORD r;
        r.wFeature = AssocWord(p);
        for (int k = 0; k < 4; ++k)
            r.awId[k] = AssocWord(p + 2 + 2 * k);
        records.push_back(r);
    }
    return records;
}

bool WriteAssociations(WORD wStore, const std::vector<ASSOCRECORD>& records)
{
    std::vector<BYTE> data;
    AssocPutWord(data, WORD(records.size()));
    for (const ASSOCRECORD& r : records) {
        AssocPutWord(data, r.wFeature);
        for (WORD w : r.awId)
            AssocPutWord(data, w);
    }
    const auto* pwName = reinterpret_cast<const WCHAR16*>(kAssocTableName);
    const WORD wOld = WdsGetID(wStore, kQmidResAssociations, pwName, -1);
    if (wOld != kWdsNoId && !WdsDelete(wStore, wOld))
        return false;
    return WdsAdd(wStore, kQmidResAssociations, pwName, -1, data.data(), LONG(data.size())) != kWdsNoId;
}

// The resource type each association kind names.
constexpr WORD kAssocTypes[4] = {kQmidResToolbar, kQmidResMenu, kQmidResKeyboard, kQmidResMacro};
// The association kind behind each pair of a query's answer.
constexpr int kPairKinds[4] = {kQmidAssocMenu, kQmidAssocKeyboard, kQmidAssocToolbar, kQmidAssocMacro};

}  // namespace

bool QmidResourceData(WORD wStore, WORD wType, WORD wId, std::vector<BYTE>& out)
{
    out.clear();
    if (wId == kQmidResNone)
        return false;
    if (wStore == kQmidProgramResources) {
        const UINT uModule = ProgramModule(wType);
        if (uModule == 0)
            return false;
        DWORD cb = 0;
        const std::unique_ptr<void, void (*)(LPVOID)> pData(WresLoadData(uModule, wId, &cb), WresFreeData);
        if (pData == nullptr)
            return false;
        const auto* pb = static_cast<const BYTE*>(pData.get());
        out.assign(pb, pb + cb);
        return true;
    }
    if (WdsGetType(wStore, wId) != wType)
        return false;
    const LONG cb = WdsExtDataLength(wStore, wId);
    if (cb < 0)
        return false;
    out.resize(size_t(cb));
    return cb == 0 || WdsExtDataGet(wStore, wId, out.data(), cb) == cb;
}

bool QmidResourceName(WORD wStore, WORD wType, WORD wId, WCHAR16* pwzName, int cchName)
{
    if (pwzName != nullptr && cchName > 0)
        pwzName[0] = 0;
    if (wId == kQmidResNone)
        return false;
    if (wStore == kQmidProgramResources)
        return PutName(ProgramName(wType, wId), pwzName, cchName);
    if (WdsGetType(wStore, wId) != wType)
        return false;
    WCHAR16 aw[kWdsNameMax + 1] = {};
    if (WdsGetName(WdsItem(wStore, wId), aw, kWdsNameMax) <= 0)
        return false;
    return PutName(std::u16string(aw, aw + NameLength(aw)), pwzName, cchName);
}

WORD QmidResFindFirst(WORD wStore, WORD wType, WCHAR16* pwzName, int cchName)
{
    return QmidResFindNext(wStore, wType, 0, pwzName, cchName);
}

WORD QmidResFindNext(WORD wStore, WORD wType, WORD wPrevious, WCHAR16* pwzName, int cchName)
{
    if (pwzName != nullptr && cchName > 0)
        pwzName[0] = 0;
    WORD wId = kQmidResNone;
    if (wStore == kQmidProgramResources) {
        for (UINT n : ProgramNumbers(wType)) {
            if (n > wPrevious) {
                wId = WORD(n);
                break;
            }
        }
    } else if (wPrevious != kQmidResNone) {
        wId = WdsNextResource(wStore, wType, wPrevious);
    }
    if (wId != kQmidResNone)
        (void)QmidResourceName(wStore, wType, wId, pwzName, cchName);
    return wId;
}

WORD QmidResFind(WORD wStore, WORD wType, const WCHAR16* pwzName)
{
    if (pwzName == nullptr || pwzName[0] == 0)
        return kQmidResNone;
    if (wStore != kQmidProgramResources)
        return WdsGetID(wStore, wType, pwzName, -1);
    const std::u16string want(pwzName, pwzName + NameLength(pwzName));
    for (UINT n : ProgramNumbers(wType))
        if (ProgramName(wType, WORD(n)) == want)
            return WORD(n);
    return kQmidResNone;
}

BOOL QmidResExists(WORD wStore, WORD wType, const WCHAR16* pwzName)
{
    return QmidResFind(wStore, wType, pwzName) != kQmidResNone ? TRUE : FALSE;
}

WORD QmidResCopy(WORD wTarget, WORD wSource, const WCHAR16* pwzName, WORD wId, WORD wType)
{
    if (wTarget == kQmidProgramResources || WdsDataStoreArea(wTarget) == nullptr || pwzName == nullptr ||
        pwzName[0] == 0)
        return kQmidResNone;
    std::vector<BYTE> data;
    if (!QmidResourceData(wSource, wType, wId, data))
        return kQmidResNone;
    // A resource of that name is replaced; when the store refuses the copy, the old one goes
    // all the same (the caller asked for it to be replaced).
    const WORD wOld = WdsGetID(wTarget, wType, pwzName, -1);
    if (wOld != kWdsNoId && !WdsDelete(wTarget, wOld))
        return kQmidResNone;
    return WdsAdd(wTarget, wType, pwzName, -1, data.data(), LONG(data.size()));
}

BOOL QmidResDelete(WORD wStore, WORD wType, const WCHAR16* pwzName)
{
    if (wStore == kQmidProgramResources || pwzName == nullptr)
        return FALSE;
    const WORD wId = WdsGetID(wStore, wType, pwzName, -1);
    return wId != kWdsNoId && WdsDelete(wStore, wId) ? TRUE : FALSE;
}

BOOL QmidAssociationSet(WORD wFeature, const QMIDASSOCSET* pSet)
{
    if (pSet == nullptr)
        return FALSE;
    for (int k = 0; k < 4; ++k) {
        const QMIDASSOCENTRY& e = pSet->entries[k];
        if (e.lId == kQmidAssocUnchanged)
            continue;
        if (e.wStore == kQmidProgramResources || WdsDataStoreArea(e.wStore) == nullptr)
            return FALSE;
        const WORD wId = e.lId == kQmidAssocClear ? kQmidAssocNone : WORD(e.lId);
        std::vector<ASSOCRECORD> records = ReadAssociations(e.wStore);
        auto it = std::find_if(records.begin(), records.end(),
                               [&](const ASSOCRECORD& r) { return r.wFeature == wFeature; });
        if (it == records.end()) {
            if (wId == kQmidAssocNone)
                continue;   // nothing to clear
            records.push_back(ASSOCRECORD{wFeature});
            it = records.end() - 1;
        }
        it->awId[k] = wId;
        if (std::all_of(std::begin(it->awId), std::end(it->awId), [](WORD w) { return w == kQmidAssocNone; }))
            records.erase(it);
        if (!WriteAssociations(e.wStore, records))
            return FALSE;
    }
    return TRUE;
}

BOOL QmidAssociationQuery(int cStores, const WORD* pwStores, WORD wContext, QMIDASSOCRESULT* pOut, int nAskMask)
{
    if (pOut == nullptr)
        return FALSE;
    *pOut = QMIDASSOCRESULT{};
    if (pwStores == nullptr || cStores <= 0)
        return FALSE;
    for (int i = 0; i < cStores; ++i) {
        const WORD wStore = pwStores[i];
        if (wStore == kQmidProgramResources)
            continue;   // the program's store associates nothing: its defaults are the caller's
        const std::vector<ASSOCRECORD> records = ReadAssociations(wStore);
        const auto it = std::find_if(records.begin(), records.end(),
                                     [&](const ASSOCRECORD& r) { return r.wFeature == wContext; });
        if (it == records.end())
            continue;
        for (int iPair = 0; iPair < 4; ++iPair) {
            if ((nAskMask & (1 << iPair)) != 0 || pOut->pairs[iPair].wResource != kQmidResNone)
                continue;
            const int k = kPairKinds[iPair];
            const WORD wId = it->awId[k];
            // An association with a resource since deleted names nothing.
            if (wId == kQmidAssocNone || WdsGetType(wStore, wId) != kAssocTypes[k])
                continue;
            pOut->pairs[iPair] = QMIDASSOCPAIR{wStore, wId};
        }
    }
    return TRUE;
}
