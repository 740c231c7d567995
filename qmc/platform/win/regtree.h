// regtree.h: the in-memory tree of one registry root (keys, sub-keys and typed values) and the
// rule by which names compare. Shared by the store (regstore.cpp) and the file format (regfile.cpp).
#pragma once

#include "platform/win/wintypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Names compare with the ASCII letters folded to upper case; every other byte must match. That
// is enough for the names the program uses, which are ASCII; a UTF-8 name is matched exactly.
inline char RegFoldChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}
bool RegNameEqual(std::string_view a, std::string_view b);
// Orders names as enumeration lists them: by the folded bytes, unsigned.
struct REGNAMELESS {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Limits that keep a tree sound whatever a file says: a key name of at most 255 bytes, and at
// most 512 levels below a root (the walks over a tree recurse once per level).
inline constexpr size_t kRegMaxKeyName = 255;
inline constexpr size_t kRegMaxDepth = 512;

struct REGVALUE {
    std::string strName;                         // as first set; empty for the default value
    DWORD dwType = 0;                            // any 32 bits, kept exactly
    std::vector<BYTE> data;
};

struct REGKEY {
    std::string strName;                         // as created; empty for a root
    std::vector<REGVALUE> values;                // in the order they were first set
    std::map<std::string, std::shared_ptr<REGKEY>, REGNAMELESS> subkeys;
    // Set when the key is deleted; handles still holding it then answer ERROR_KEY_DELETED.
    bool bDeleted = false;
    // Set when the tree it belongs to was replaced by a fresh read of the file: handles then
    // look their key up again by path in the new tree.
    bool bDetached = false;
};

// The value of that name, or null.
REGVALUE* RegFindValue(REGKEY& key, std::string_view strName);
// The sub-key of that name, or null.
REGKEY* RegFindSubKey(const REGKEY& key, std::string_view strName);
// Marks every key of a tree as detached (see REGKEY::bDetached).
void RegDetachTree(REGKEY& key);
