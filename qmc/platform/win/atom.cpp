// atom.cpp: the global and local atom tables: names with use counts under numbers from 0xC000
// up, and integer atoms below that, which need no table.
#include "platform/win/atom.h"

#include "platform/win/codepage.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The longest name, in bytes (A) or 16-bit units (W).
constexpr size_t kAtomMaxName = 255;
constexpr size_t kAtomSlots = 0x10000 - MAXINTATOM;

struct ATOMENTRY {
    std::string strName;   // UTF-8, in the case of the first add; empty for a free slot
    UINT cUses = 0;
};

// One table: slot i holds atom MAXINTATOM + i. Freed slots are reused lowest first, so a
// number comes back only after its name is gone.
struct ATOMTABLE {
    std::mutex lock;
    std::vector<ATOMENTRY> entries;
    std::unordered_multimap<std::string, size_t> index;   // AtomIndexKey of a name -> its slot
    std::set<size_t> freeSlots;                            // freed slots below entries.size()
};

// A key that names equal without case always share: ASCII letters folded, every other byte
// replaced by 0x80. The case folding of lstrcmpiA maps each letter it folds to one of the same
// UTF-8 length, so equal names agree byte for byte outside ASCII positions; lstrcmpiA then
// decides among the few names that share a key.
std::string AtomIndexKey(const std::string& strName)
{
    std::string strKey(strName);
    for (char& ch : strKey) {
        if (static_cast<unsigned char>(ch) >= 0x80)
            ch = static_cast<char>(0x80);
        else if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch + 32);
    }
    return strKey;
}

ATOMTABLE& AtomGlobalTable()
{
    static ATOMTABLE s_table;
    return s_table;
}

ATOMTABLE& AtomLocalTable()
{
    static ATOMTABLE s_table;
    return s_table;
}

ATOM AtomFail(DWORD dwError)
{
    SetLastError(dwError);
    return 0;
}

// What a caller's name argument turned out to be.
struct ATOMNAME {
    bool bOk = false;
    bool bInteger = false;
    ATOM atom = 0;          // bInteger: the value
    std::string strName;    // otherwise: the name as UTF-8
    DWORD dwError = 0;      // !bOk: the reason
};

// An integer atom's value: it must lie in 1..0xBFFF.
ATOMNAME AtomNameFromInt(ULONG_PTR uValue)
{
    ATOMNAME n;
    n.bInteger = true;
    if (uValue == 0 || uValue >= MAXINTATOM) {
        n.dwError = ERROR_INVALID_PARAMETER;
        return n;
    }
    n.atom = static_cast<ATOM>(uValue);
    n.bOk = true;
    return n;
}

// "#" followed only by decimal digits names an integer atom; any other text is a string name.
// The value must lie in 1..0xBFFF: a longer run of digits is out of range however it reads.
bool AtomParseInteger(const std::string& strName, ATOMNAME& out)
{
    if (strName.size() < 2 || strName[0] != '#')
        return false;
    DWORD dwValue = 0;
    for (size_t i = 1; i < strName.size(); ++i) {
        const char ch = strName[i];
        if (ch < '0' || ch > '9')
            return false;
        if (dwValue < 0x10000)
            dwValue = dwValue * 10 + static_cast<DWORD>(ch - '0');
    }
    out = AtomNameFromInt(dwValue);
    return true;
}

ATOMNAME AtomNameFromText(std::string strName, size_t cchName)
{
    ATOMNAME n;
    if (cchName == 0) {
        n.dwError = ERROR_INVALID_NAME;
        return n;
    }
    if (cchName > kAtomMaxName) {
        n.dwError = ERROR_INVALID_PARAMETER;
        return n;
    }
    if (AtomParseInteger(strName, n))
        return n;
    n.strName = std::move(strName);
    n.bOk = true;
    return n;
}

// A pointer whose high bits are all 0 is a MAKEINTATOM value, not a text.
bool AtomIsInt(const void* p)
{
    return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0;
}

ATOMNAME AtomNameA(LPCSTR lpString)
{
    if (AtomIsInt(lpString))
        return AtomNameFromInt(reinterpret_cast<ULONG_PTR>(lpString));
    const size_t cb = std::strlen(lpString);
    if (cb > kAtomMaxName)   // checked before copying a text that may be very long
        return AtomNameFromText(std::string(), cb);
    return AtomNameFromText(std::string(lpString, cb), cb);
}

ATOMNAME AtomNameW(LPCWSTR lpString)
{
    if (AtomIsInt(lpString))
        return AtomNameFromInt(reinterpret_cast<ULONG_PTR>(lpString));
    size_t cch = 0;
    while (lpString[cch] != 0 && cch <= kAtomMaxName)
        ++cch;
    if (cch > kAtomMaxName)
        return AtomNameFromText(std::string(), cch);
    return AtomNameFromText(PlatUtf16ToUtf8(lpString, cch), cch);
}

// The slot of a stored name, compared without case; -1 when it is not there. Call locked.
int AtomFindLocked(const ATOMTABLE& t, const std::string& strName)
{
    const auto [itFirst, itEnd] = t.index.equal_range(AtomIndexKey(strName));
    for (auto it = itFirst; it != itEnd; ++it) {
        if (lstrcmpiA(t.entries[it->second].strName.c_str(), strName.c_str()) == 0)
            return static_cast<int>(it->second);
    }
    return -1;
}

ATOM AtomAdd(ATOMTABLE& t, const ATOMNAME& n)
{
    if (!n.bOk)
        return AtomFail(n.dwError);
    if (n.bInteger)
        return n.atom;
    std::lock_guard<std::mutex> guard(t.lock);
    const int iFound = AtomFindLocked(t, n.strName);
    if (iFound >= 0) {
        ++t.entries[iFound].cUses;
        return static_cast<ATOM>(MAXINTATOM + iFound);
    }
    size_t iFree = t.entries.size();
    if (!t.freeSlots.empty()) {
        iFree = *t.freeSlots.begin();
        t.freeSlots.erase(t.freeSlots.begin());
    }
    if (iFree == kAtomSlots)
        return AtomFail(ERROR_NOT_ENOUGH_MEMORY);
    if (iFree == t.entries.size())
        t.entries.emplace_back();
    t.entries[iFree].strName = n.strName;
    t.entries[iFree].cUses = 1;
    t.index.emplace(AtomIndexKey(n.strName), iFree);
    return static_cast<ATOM>(MAXINTATOM + iFree);
}

ATOM AtomFind(ATOMTABLE& t, const ATOMNAME& n)
{
    if (!n.bOk)
        return AtomFail(n.dwError);
    if (n.bInteger)
        return n.atom;
    std::lock_guard<std::mutex> guard(t.lock);
    const int iFound = AtomFindLocked(t, n.strName);
    if (iFound < 0)
        return AtomFail(ERROR_FILE_NOT_FOUND);
    return static_cast<ATOM>(MAXINTATOM + iFound);
}

ATOM AtomDelete(ATOMTABLE& t, ATOM nAtom)
{
    if (nAtom < MAXINTATOM)
        return 0;   // integer atoms (and 0) have nothing to drop
    std::lock_guard<std::mutex> guard(t.lock);
    const size_t i = nAtom - MAXINTATOM;
    if (i >= t.entries.size() || t.entries[i].cUses == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nAtom;
    }
    ATOMENTRY& e = t.entries[i];
    if (--e.cUses != 0)
        return 0;
    const auto [itFirst, itEnd] = t.index.equal_range(AtomIndexKey(e.strName));
    for (auto it = itFirst; it != itEnd; ++it) {
        if (it->second == i) {
            t.index.erase(it);
            break;
        }
    }
    e.strName.clear();
    t.freeSlots.insert(i);
    return 0;
}

UINT AtomCopyName(const std::string& strName, LPSTR lpBuffer, int nSize)
{
    const size_t cb = std::min(strName.size(), static_cast<size_t>(nSize) - 1);
    std::memcpy(lpBuffer, strName.data(), cb);
    lpBuffer[cb] = '\0';
    return static_cast<UINT>(cb);
}

UINT AtomGetName(ATOMTABLE& t, ATOM nAtom, LPSTR lpBuffer, int nSize)
{
    if (nAtom == 0 || lpBuffer == nullptr || nSize < 1)
        return AtomFail(ERROR_INVALID_PARAMETER);
    if (nAtom < MAXINTATOM)
        return AtomCopyName("#" + std::to_string(nAtom), lpBuffer, nSize);
    std::lock_guard<std::mutex> guard(t.lock);
    const size_t i = nAtom - MAXINTATOM;
    if (i >= t.entries.size() || t.entries[i].cUses == 0)
        return AtomFail(ERROR_INVALID_HANDLE);
    return AtomCopyName(t.entries[i].strName, lpBuffer, nSize);
}

}  // namespace

ATOM WINAPI GlobalAddAtomA(LPCSTR lpString) { return AtomAdd(AtomGlobalTable(), AtomNameA(lpString)); }
ATOM WINAPI GlobalAddAtomW(LPCWSTR lpString) { return AtomAdd(AtomGlobalTable(), AtomNameW(lpString)); }
ATOM WINAPI GlobalFindAtomA(LPCSTR lpString) { return AtomFind(AtomGlobalTable(), AtomNameA(lpString)); }
ATOM WINAPI GlobalFindAtomW(LPCWSTR lpString) { return AtomFind(AtomGlobalTable(), AtomNameW(lpString)); }
ATOM WINAPI GlobalDeleteAtom(ATOM nAtom) { return AtomDelete(AtomGlobalTable(), nAtom); }

UINT WINAPI GlobalGetAtomNameA(ATOM nAtom, LPSTR lpBuffer, int nSize)
{
    return AtomGetName(AtomGlobalTable(), nAtom, lpBuffer, nSize);
}

ATOM WINAPI AddAtomA(LPCSTR lpString) { return AtomAdd(AtomLocalTable(), AtomNameA(lpString)); }
ATOM WINAPI FindAtomA(LPCSTR lpString) { return AtomFind(AtomLocalTable(), AtomNameA(lpString)); }
ATOM WINAPI DeleteAtom(ATOM nAtom) { return AtomDelete(AtomLocalTable(), nAtom); }

UINT WINAPI GetAtomNameA(ATOM nAtom, LPSTR lpBuffer, int nSize)
{
    return AtomGetName(AtomLocalTable(), nAtom, lpBuffer, nSize);
}
