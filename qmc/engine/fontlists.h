// fontlists.h: the document's fonts while it is open: the font packets (type 85) decoded into
// the entries of a block-memory font list, the rule by which two entries are the same font, the
// per-size entries of each font, and the four font lists that every prefix context owns.
#pragma once

#include "engine/strpool.h"
#include "engine/fontcacherec.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

struct PFXAREA;
struct VIEWSTATE;

// ---- The font packet ------------------------------------------------------------------------
//
// A font packet is a 24-byte header followed by the font's names. Header: four 16-bit words
// (offsets 0 to 7), words at 8 and 10, bytes at 12 to 17, a word at 18, bytes at 20 and 21, and
// at 22 the 16-bit length of the name data that follows. A length of 0 stands for 8 zero bytes
// (four empty 16-bit texts).

inline constexpr BYTE kEngFontPacketType = 85;        // 'U'
inline constexpr UINT kEngFontHeaderBytes = 24;
inline constexpr UINT kEngFontHeaderValues = 22;      // the header's values: offsets 0 to 21
inline constexpr UINT kEngFontNameLengthAt = 22;
inline constexpr UINT kEngFontEmptyNames = 8;         // the names a length of 0 stands for
// Offsets of the header values that matching and the queries name.
inline constexpr UINT kEngFontFirstCompared = 10;     // the words at 0 to 9 are never compared
inline constexpr UINT kEngFontAlwaysEqual = 16;       // this byte must always be equal
inline constexpr UINT kEngFontFlagsAt = 21;           // the flags byte: only the new record's 0 waives it

// The default entry a list without fonts starts with.
inline constexpr char16_t kEngDefaultFontFace[] = u"Times New Roman";

// One entry of a font's size table: a font at one size and angle.
struct FONTSIZEENTRY {
    WORD wSize;                // 1/3600 inch
    WORD wAngle;               // tenths of a degree
    WORD awMetrics[3];         // the display font's ascent and descent (document units) and
                               // its scale in percent (100)
    WORD wFontId;              // the font the font layer made for this size and angle
};
static_assert(sizeof(FONTSIZEENTRY) == 12, "size entries are six 16-bit words");

// An entry of the font list (the first list of FONTLISTS): one font packet in use.
struct FONTENTRY {
    WORD wPacketId;            // the font packet; 0 for an entry that has no packet yet
    BYTE abHeader[kEngFontHeaderValues];   // the packet's header values, offsets 0 to 21, as
                                           // stored (16-bit values low byte first)
    POOLREF names;             // the name data, interned in the string pool
    void* apLinks[2];          // link fields of the font layer; cleared when the entry is added
    WORD cSizes;               // entries of the size table
    FONTSIZEENTRY* pSizes;     // the size table, on the engine heap; null while empty
};

// The four font lists of a prefix context and the area they belong to. The lists are made on
// the block-memory heap; the context stack saves and restores the record whole, so it owns
// whatever lists it names.
inline constexpr int kEngFontLists = 4;
inline constexpr DWORD kEngFontListRecordsPerBlock = 5;
struct FONTLISTS {
    DAMLIST* apLists[kEngFontLists];   // 0 font entries (FONTENTRY), 1 to 3 the font layer's
                                       // actual fonts, width records and screen records
    PFXAREA* pArea;                    // the prefix area whose font packets the entries name
    FNTMAPCACHEENTRY mapCache[kFntMapCacheSize];   // the font layer's recent font maps
};

// ---- Matching, finding and adding ----------------------------------------------------------

// Whether pListed (an entry in the list) is the font pNew describes: their packet ids are equal
// and non-zero, or their names are the same pool entry and the header values from offset 10 on
// agree, a value either side leaves 0 being ignored, except the byte at 16, which must always
// be equal, and the flags byte at 21, which only pNew's 0 waives. The words at 0 to 9 are never
// compared.
[[nodiscard]] bool EngFontEntriesMatch(const FONTENTRY& pListed, const FONTENTRY& pNew);
// The index of the first entry of the list that matches the record; 0 with the index in
// *piIndex, 1 when none matches (or the list is null or cannot be read).
[[nodiscard]] int EngFontRecordFind(const FONTENTRY* pRecord, WORD* piIndex, DAMLIST* pList);
// Appends the entry with its link fields cleared; *piIndex is its index. 0, or 1 when the
// list could not grow (the list is as it was).
[[nodiscard]] int EngFontListAppend(FONTENTRY* pEntry, WORD* piIndex, DAMLIST* pList);
// The index of the entry matching the record, appended when none does. 0 with the index, or 1
// when appending failed.
[[nodiscard]] int EngFontListAdd(FONTENTRY* pRecord, WORD* piIndex, DAMLIST* pList);

// Decodes a font packet's bytes into an entry: packet id 0, the header values, the names
// interned in the string pool, no links and no sizes. 0, or 1 when the bytes are not a font
// packet (fewer than 24, a name length that runs past cb or past what the pool holds) or the
// pool cannot take the names.
[[nodiscard]] int EngFontEntryFromPacket(FONTENTRY* pEntry, const BYTE* pPacket, LONG cb);
// The packet image of an entry: the header values, the name length and the names, into
// pOut when it has room for them. The image's size, or 0 when the names cannot be read or
// cbOut is too small.
[[nodiscard]] UINT EngFontRecordToPacket(const FONTENTRY* pRecord, BYTE* pOut, UINT cbOut);
// The size of the image EngFontRecordToPacket makes, 0 when the names cannot be read.
[[nodiscard]] UINT EngFontPacketSize(const FONTENTRY* pRecord);
// Finds the record in the list, or lists it, and makes sure it has a font packet in the area:
// 0 with the listed entry's packet id in pRecord->wPacketId when an equal entry has one that the
// area still holds (a listed packet that went with its last use counts as none, and an entry
// naming the id a new packet takes forgets it);
// otherwise a new type-85 packet of the packed size is written, the listed entry (added when
// it was new) takes its id, and 1 is answered; 2 when the list cannot be read or grow, or the
// packet cannot be made (nothing is left half made). *piIndex is the entry's index.
[[nodiscard]] int EngFontPacketGetOrAdd(FONTENTRY* pRecord, WORD* piIndex, DAMLIST* pList, PFXAREA* pArea);

// ---- The font lists of a prefix context ---------------------------------------------------

// Makes the four lists for the area (records of the sizes the font layer gives, five a block)
// and lets the font layer set up its bookkeeping. 1, or 0 when one list cannot be made, in
// which case none is left and the record holds no lists.
[[nodiscard]] int EngFontListsCreate(FONTLISTS* pLists, PFXAREA* pArea);
// Frees the four lists, every size table of the font entries and the font layer's width
// tables; the record is cleared.
// A record without lists is left as it is.
void EngFontListsFree(FONTLISTS* pLists);

// The size entry of font entry iFont at a size (0 means 600) and angle: an entry of the same
// size whose angle equals the wanted one or differs from it by exactly 3600 (a full turn); when
// there is none the font layer builds the font for the size and a new entry records the size,
// the angle and the new font id. 0 with the font id in *pwFontId; 1 when the entry does not
// exist, the font cannot be built or the table cannot grow (the table is as it was).
[[nodiscard]] int EngFontSizeEntry(WORD iFont, WORD wSize, WORD wAttrs, WORD wAngle, WORD* pwFontId, WORD wFlags,
                                   FONTLISTS* pLists, VIEWSTATE* pView);

inline constexpr WORD kEngDefaultFontSize = 600;      // 1/3600 inch: 12 points

// The font in effect (ENGSTATE::curFont): what the font routines made current last.
struct ENGCURFONT {
    WORD iEntry = 0xFFFF;      // the font entry; 0xFFFF none
    WORD wSize;                // 1/3600 inch
    WORD wFontId;              // the font of its size entry
    WORD wAttrs;               // the current attributes
    WORD wAngle;               // the current text angle, tenths of a degree
    BYTE bFlags;               // the entry's flags byte (header offset 21)
};

// Makes entry iEntry of the lists the font in effect at a size (0 means 600): its flags byte
// becomes the current font flags, its size entry for the current attributes and angle is found
// or made, and the formatter applies it. 0, or 1 when the entry or its size entry cannot be
// had (the font in effect is then as it was).
[[nodiscard]] int EngFontMakeCurrent(FONTLISTS* pLists, WORD iEntry, WORD wSize);
// Gives an empty font list its default entry ("Times New Roman", every header value 0, no
// packet) and then applies the font: the formatter makes the current font current. 1 (also
// when the default cannot be added: the font layer then has nothing to select).
int EngFontListEnsureDefault(FONTLISTS* pLists);
// Brings font packet wId of the area into the lists and applies it at size wSize: an entry
// already listed under the id is made current; otherwise the packet must be of type 85 and
// longer than 23 bytes, and it is read (more than 166 bytes through the file layer's
// allocator), decoded, listed (EngFontListAdd) under its id and made current. 0 with the
// entry's index in *piIndex; the packet's type when it is not a font packet; its size when it
// is too short; 1 when it cannot be read, decoded or listed.
// The listing part of PfxLoadTypeUPacket: font packet wId of the area listed (or found listed)
// without being made current; the same answers.
[[nodiscard]] int EngFontPacketList(WORD wId, WORD* piIndex, FONTLISTS* pLists, PFXAREA* pArea);
[[nodiscard]] int PfxLoadTypeUPacket(WORD wId, WORD wSize, WORD* piIndex, FONTLISTS* pLists, PFXAREA* pArea);

// Packet 37, the initial font: a word, the id of its font packet and its size (0 stands for
// 600).
inline constexpr BYTE kEngInitialFontPacket = 37;
inline constexpr LONG kEngInitialFontBytes = 6;
struct ENGFONTREF {
    WORD wFirst;
    WORD wPacketId;
    WORD wSize;
};
// Makes the document's initial font (packet 37: its font packet at its size, 0 standing for
// 600) the font in effect, as it is at the top of the main text. Nothing changes when the area
// holds no such packet, or its font cannot be listed or had at that size.
void EngMakeInitialFontCurrent();
// Copies the three words of packet 37's data (6 bytes, low byte first).
void EngFontRefCopy(ENGFONTREF* pOut, const BYTE* pData);
// Reads the first six bytes of packet dwRef (37 or 53) of the area; a size of 0 is written back
// as 600. 0; 1 when the packet is shorter or cannot be read; 2 when the size cannot be written.
[[nodiscard]] int EngFontRefRead(PFXAREA* pArea, DWORD dwRef, ENGFONTREF* pRef);

// The prefix context push's font step for a new area: the font lists in force go to *pSaved and
// new ones are made for the current area (g_eng.pfx.context.pArea); the initial font of packet
// 37 becomes the font in effect. A failed write-back of packet 37 or a large font packet that
// cannot be read into memory throws CQuillmarkException(1); any other failure queues late
// notice 3 and sets up the default initial font (FmtFontSetupDefault). While the Asian-text mode
// is set the Asian font set-up runs afterwards. Answers 0.
int EngFontListsReset(FONTLISTS* pSaved);
// The pop's counterpart: frees the lists in force and gives the saved ones back.
void EngFontListsRestore(FONTLISTS* pSaved);

// ---- Styles marked in a file, changed packets, and the packets a write rewrote --------------

// The styles that carry a level mark in a file are the level styles of the outline
// definitions: every id of every definition's child list (at most eight each), definition by
// definition and level by level, empty levels (id 0) included, so that the index of a style in
// the list names its definition's level. The load takes the mark out again
// (PfxOutlineStripLevelCode). The index is one byte in the mark: the list holds at most 256.
inline constexpr size_t kEngFontMarkListMax = 256;

// The list for the area into *pIds (emptied first). 0; 1 when a definition cannot be read
// (the list then holds what was read before it).
[[nodiscard]] int EngFontMarkList(PFXAREA* pArea, std::vector<WORD>* pIds);

// Tells the engine that the data of packet wId of the area changed under it: the packet cache
// decodes it again when the area is the one bound (PfxCacheRefresh), and a font-list entry of
// the current prefix context listed under the id takes the packet's header values and names
// again, losing its size table when they changed (the sizes are built anew on their next use).
// An entry whose packet no longer decodes as a font keeps what it had. Id 0 does nothing.
void EngFontPacketChanged(PFXAREA* pArea, WORD wId);

// One packet a native write rewrote for the file: its former data, to be put back after the
// write. Kept in ENGSTATE::pFontRewrites, oldest first; each record is one engine-heap block
// with the data behind it.
struct ENGFONTREWRITE {
    ENGFONTREWRITE* pNext;
    DWORD cbData;              // the size of the former data
    WORD wPacket;              // the packet rewritten
    PFXAREA* pArea;            // the area that holds it
    BYTE* pData;               // the former data (inside this block)
};
// A new record holding a copy of cb bytes at pData, appended to ENGSTATE::pFontRewrites; null
// (nothing appended) when memory runs out.
ENGFONTREWRITE* EngFontRewriteAppend(PFXAREA* pArea, WORD wPacket, const BYTE* pData, DWORD cb);
// Takes the oldest record off the list; null when the list is empty. The caller frees it with
// EngHeapFree.
ENGFONTREWRITE* EngFontRewriteTake();
