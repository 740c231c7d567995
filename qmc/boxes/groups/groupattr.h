// groupattr.h: BOXGROUPATTR, the group-list family of a box's attributes: the groups the box
// belongs to, innermost first, each with the box's offsets inside it.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

enum : WORD {
    kBoxGroupSubFlags = 0x8000,        // the change and flags words
    kBoxGroupSubEntries = 0x4000,      // the entries
};
// Member flags (the selection node's flags and the recorded-offsets bit).
enum : WORD {
    kBoxGroupMember = 0x0008,
    kBoxGroupGrouped = 0x0080,
    kBoxGroupOffsets = 0x8000,
};
// Entry flags.
enum : BYTE {
    kBoxGroupEntryOffsets = 0x01,
    kBoxGroupEntrySecond = 0x02,
    kBoxGroupEntryText = 0x04,         // made by BoxAddText
    kBoxGroupEntryTextToo = 0x08,      // counts as a text-on-shape group too
};

struct BOXGROUPENTRY {
    BYTE bFlags = 0;
    SHORT x = 0;                       // the box's x less the group's left edge
    SHORT y = 0;
    SHORT x2 = 0;
    SHORT y2 = 0;
    WORD wGroupId = 0;                 // the group packet (type 76)
};

struct BOXGROUPATTR {
    WORD wSubMask = 0;
    WORD wChange = 0;
    WORD wFlags = 0;
    std::vector<BOXGROUPENTRY> entries;   // innermost group first
};
