// pfxcache.h: the engine's cache of decoded packet headers (PFXCACHEENTRY), kept in the cache
// slots of the prefix packet services, and the list of styles and outline definitions
// anchored in the slot of id 0; whole-packet reads and the name field of box and table styles.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct PFXAREA;

// Packet types whose headers the cache decodes.
enum : BYTE {
    kPfxTypeStyle = '0',
    kPfxTypeOutline = '1',
    kPfxTypeBoxA = 'A',        // 'A' to 'D': box attribute and line styles
    kPfxTypeBoxD = 'D',
    kPfxTypeTableStyle = 'i',
};

// Bits of PFXCACHEENTRY::bWorkFlags, owned by their users and kept across refreshes.
enum : BYTE {
    kPfxWorkStyleFresh = 0x01, // the style's text was brought up to date by the style refresh
    kPfxWorkBusy = 0x02,       // a style refresh or a box command works on the packet
    kPfxWorkMatched = 0x04,    // matched by the template reconciliation
};

// The flag bit of a packet's flag byte that PfxPacketHasFlag40 tests.
inline constexpr BYTE kPfxFlag40 = 0x40;

// A cached name: at most 20 characters and the terminator.
inline constexpr size_t kPfxNameChars = 20;

// The decoded header of one packet, on the engine heap, stored in the packet's cache slot.
// Entries of styles and outline definitions are also linked in the area's named-packet list.
// For other types only the position, the working flags and the id are used.
struct PFXCACHEENTRY {
    LONG lPosition;            // the text offset where a scan first met the packet; -1 unset
    WORD wHeader;              // a style's content checksum, an outline's header word; else 0
    BYTE bKind;                // a style's kind, 255 for an outline, the type byte of 'A'-'D'
                               // and 'i'
    BYTE bFlags;               // the packet's flag byte as decoded
    BYTE bWorkFlags;           // kPfxWork* bits; 0 after the first decode
    WCHAR16 szName[kPfxNameChars + 1];   // the name, zero-terminated; empty for nameless kinds
    WORD wId;                  // the packet's own id
    PFXCACHEENTRY* pPrev;      // the next older entry of the named-packet list, null at its end
    PFXCACHEENTRY* pNext;      // the next newer entry, the sentinel for the newest
    // A text packet's parked text store (engine/textpackets.h: EngParkTextStore), freed with the
    // entry; kept across a refresh like the working flags. Null when none is parked.
    struct ENGPARKEDTEXT* pParked;
};
static_assert(sizeof(PFXCACHEENTRY::szName) == 42, "a cached name takes 42 bytes");

// The outline kind the cache stores, and the flag byte that leaves an outline nameless.
inline constexpr BYTE kPfxKindOutline = 255;
inline constexpr BYTE kPfxOutlineNameless = 0xE0;

// All of these work on the area bound in the current prefix context (PfxBindCacheReaders)
// unless they take an area; ids are passed in 32 bits and only the low 16 count.

// The packet's entry, decoded and cached on first use; later calls answer the same entry
// until the packet's slot is dropped. Null for id 0 (which is no packet: its slot holds the
// list's sentinel), with no area bound, for a missing or retired ('.') packet, a failed
// services call, an allocation that fails or a header that lies outside the packet; nothing
// half-built then stays in a slot or in the list. The first style or outline definition of an
// area makes the list's sentinel in the slot of id 0.
[[nodiscard]] PFXCACHEENTRY* PfxCacheGet(DWORD dwId);
// Decodes the packet's header into *pEntry: 0 when decoded, 1 (the entry untouched) when the
// packet is missing, retired, unreadable or shorter than its header. A success sets the links
// to null, the position to -1, the working flags to 0 and the id. Types '0' and '1' take the
// table's kind, flags, header word and name (names cut at 20 characters, never read past the
// packet); 'A'-'D' and 'i' take the flags at 2n + 7 of the child count n; other types decode
// nothing and succeed.
[[nodiscard]] int PfxCacheDecode(PFXCACHEENTRY* pEntry, DWORD dwId);
// Brings the packet's entry up to date after its header, flags or name were rewritten: the
// working flags and links stay. A packet without an entry is cached afresh (PfxCacheGet); one
// that no longer decodes (gone, retired, unreadable) loses its entry (PfxCacheDrop). Id 0 does
// nothing.
void PfxCacheRefresh(DWORD dwId);
// Clears the packet's slot (no pointer, no callback), takes its entry out of the list and
// frees it. Nothing for an id without an entry or id 0.
void PfxCacheDrop(DWORD dwId);
// The release callback stored with every slot the cache fills: unlinks the entry from its
// neighbours and frees it. Null does nothing. The services call it when the packet goes or
// its area is freed (highest id first, the sentinel's slot last).
void PfxCacheReleaseEntry(void* pEntry);

// 1 when the id is not 0 and the packet's entry has flag 0x40; else 0. Id 0 never consults
// the cache.
[[nodiscard]] int PfxPacketHasFlag40(DWORD dwId);

// A new engine-heap block holding the whole packet, its size in *plSize; the caller frees it
// with EngHeapFree. Null without touching *plSize for id 0; null with *plSize stored when the
// size is 0 or less (-1: the size could not be read); null when the block cannot be had or
// the read gives fewer bytes than the size.
[[nodiscard]] BYTE* PfxReadWholePacket(PFXAREA* pArea, DWORD dwId, LONG* plSize);
// The offset of the name-length word of a box or table style packet held whole in
// [pPacket, pPacket + cbPacket): 2n + 8 with the child-list flag 0x01 (n = the first word),
// else 6. -1 when the count word itself lies outside the packet; the caller checks the answer
// against the size before reading the name.
[[nodiscard]] LONG PfxNamedPacketNameField(const BYTE* pPacket, LONG cbPacket, BYTE bFlags);

// ---- The named-packet list: styles and outline definitions of the bound area, newest first ----

// The newest entry of the list (walk on with pPrev), or null when the list is empty or
// missing.
[[nodiscard]] PFXCACHEENTRY* PfxNamedNewest();
// Resets every listed entry's position to -1, before a scan sets them.
void PfxNamedResetPositions();
// One record of a position snapshot: {id, 16 bits; position, 32 bits}, little-endian.
inline constexpr size_t kPfxSnapshotRecord = 6;
inline constexpr size_t kPfxSnapshotHeader = 2;   // the record count, 16 bits
// A snapshot of every listed entry's {id, position}, newest first: a new engine-heap block
// of a 16-bit count and six-byte records, its size in *pcb. Null when the block cannot be had
// (*pcb 0).
[[nodiscard]] BYTE* PfxNamedSnapshot(size_t* pcb);
// Writes the positions of a snapshot back into the entries of style packets ('0') found
// under their ids; records outside the cb bytes are not read. Answers the entries written.
int PfxNamedRestore(const BYTE* pSnapshot, size_t cb);
