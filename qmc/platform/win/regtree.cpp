// regtree.cpp: name comparison and lookups in the in-memory registry tree.
#include "platform/win/regtree.h"

// Compares names by folded bytes and finds values by linear scan, sub-keys through the ordered
// map. Both lookups return null on a miss.
bool RegNameEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (RegFoldChar(a[i]) != RegFoldChar(b[i]))
            return false;
    }
    return true;
}

bool REGNAMELESS::operator()(std::string_view a, std::string_view b) const
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Where plain char is signed, bytes from 0x80 up would otherwise sort before ASCII.
        const auto ca = static_cast<unsigned char>(RegFoldChar(a[i]));
        const auto cb = static_cast<unsigned char>(RegFoldChar(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // "Run" sorts before "RUNONCE"; equal lengths give false, so "Run" and "RUN" are one map key.
    return a.size() < b.size();
}

// The pointer goes into the vector, so adding or removing values can invalidate it.
REGVALUE* RegFindValue(REGKEY& key, std::string_view strName)
{
    for (REGVALUE& v : key.values) {
        if (RegNameEqual(v.strName, strName))
            return &v;
    }
    return nullptr;
}

REGKEY* RegFindSubKey(const REGKEY& key, std::string_view strName)
{
    // The transparent comparator allows this search without building a std::string.
    auto it = key.subkeys.find(strName);
    return it == key.subkeys.end() ? nullptr : it->second.get();
}

void RegDetachTree(REGKEY& key)
{
    key.bDetached = true;
    for (auto& [strName, pSub] : key.subkeys)
        RegDetachTree(*pSub);
}
