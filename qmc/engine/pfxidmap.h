// pfxidmap.h: PFXIDMAP, the id translation table of a packet import: file ids to document
// ids, with the packet's flag byte, on the engine heap.
#pragma once

#include "platform/win/wintypes.h"

// One translation: the file's id, the document's id, the packet's flag byte.
struct PFXIDMAPENTRY {
    WORD wFrom;
    WORD wTo;
    WORD wFlags;
};
static_assert(sizeof(PFXIDMAPENTRY) == 6, "id map entries are three 16-bit words");
// The table's header; its wCapacity entries follow it in the same block.
struct PFXIDMAP {
    WORD wCapacity;
    WORD wUsed;
};
static_assert(sizeof(PFXIDMAP) == 4, "the id map's header is two 16-bit words");
inline constexpr WORD kPfxIdMapGrowth = 8;   // entries added when the table is full

// The entries that follow the header.
[[nodiscard]] inline PFXIDMAPENTRY* PfxIdMapEntries(PFXIDMAP* pMap)
{
    return reinterpret_cast<PFXIDMAPENTRY*>(pMap + 1);
}
// An empty table with room for wCapacity entries on the engine heap; null when memory is short.
[[nodiscard]] PFXIDMAP* EngSmallTableAlloc(WORD wCapacity);
// Frees a table made by EngSmallTableAlloc and clears the pointer; null does nothing.
void PfxIdMapFree(PFXIDMAP** ppMap);
// Appends {from, to, flags}, growing the table by kPfxIdMapGrowth entries when it is full. 0, or
// 1 when it cannot grow: the table is then freed (*ppMap null) and notice 1 (out of memory)
// queued. A null table is made first.
[[nodiscard]] int PfxIdMapAdd(PFXIDMAP** ppMap, WORD wFrom, WORD wTo, WORD wFlags);
// The first entry whose from id is wFrom: 1 with its to id in *pwTo, else 0 (also for a null
// table).
[[nodiscard]] int PfxIdMapLookup(PFXIDMAP* pMap, WORD wFrom, WORD* pwTo);
// Clears bit 0x01 of the flag word of every entry of the engine's packet id table
// (ENGSTATE::pImportMap); nothing without one.
void EngClearMapFlags();
