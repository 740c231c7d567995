// filecache.h: the open-file cache, a ring of up to ten files kept open between uses so that a
// merge reads the same data file again without reopening or converting it once more.
#pragma once

#include "platform/maker/wio/wio.h"

inline constexpr int kFilCacheSlots = 10;
inline constexpr WORD kFilCacheClearedKind = 6;    // the kind of an entry that holds nothing
// Format codes whose entries are dropped when a merge run ends, unless a merge run cached or
// looked them up.
inline constexpr WORD kFilCacheTransientKindA = 163;
inline constexpr WORD kFilCacheTransientKindB = 406;
// The open mode of a merge run (FILOPENSTATE::bOpenMode, files/openstate.h).
inline constexpr BYTE kFilOpenModeMerge = 2;

// One entry of the ring.
struct FILCACHEENTRY {
    char* pszPath;             // the path (private heap, length + 1 bytes), null in a free entry
    WORD wTime;                // the file's DOS time word when it was cached
    WORD wDate;                // its DOS date word
    WFILE* pFile;              // the open file
    DWORD fTransient;          // 1: dropped at the end of a merge run (FilCacheDropTransient)
    WORD wKind;                // the file's format code; kFilCacheClearedKind when free
    DWORD cHolds;              // users reading the handle now: a hit or a cached open takes one,
                               // FilCacheCloseFile gives it back
};

// The cache block: allocated zeroed on the first cached open, freed by FilCacheFree.
struct FILCACHE {
    BYTE iNext;                // the slot the next entry takes, 0 to 9
    BYTE fFull;                // 1 when all ten slots hold entries (iNext is then the oldest)
    FILCACHEENTRY aEntries[kFilCacheSlots];
};

// The fatal-error index reported when the cache's memory runs out.
inline constexpr int kFilCacheFatalNoMemory = 5;

// Records pFile as the open file of pszPath with its format code; the caller holds the file (one
// hold). A full ring recycles the oldest entry: its path is freed and its file closed, or, while
// a user still holds it, closed when the last holder lets go. Kinds kFilCacheTransientKindA and
// B are marked transient outside a merge run. The file's time and date are taken from the disk
// (0 when it cannot be found). 0; -1 when the block or the path's copy cannot be allocated
// (fatal error 5 reported, the file not cached and still the caller's).
int FilCacheAdd(WFILE* pFile, const char* pszPath, WORD wKind);
// The cached file that pName names (FilSameFileName), unrewound, with its kind in *pwKind, and
// one hold taken on it; an entry whose file changed on disk or vanished is dropped silently
// (FilCacheRemove) and the search goes on. In a merge run a hit loses its transient mark. Null
// when no entry answers (*pwKind untouched).
[[nodiscard]] WFILE* FilCacheLookup(const QMFNAME* pName, WORD* pwKind);
// Drops the entry of the file that pszPath names (the one rule of FilSameFileName): its path
// freed, its file closed (held: closed by its last holder), the later entries moved down one
// place. A full ring becomes not full with its next slot at 9, else the next slot drops by one.
// Nothing when no entry names it.
void FilCacheRemove(const char* pszPath);
// Drops, as FilCacheRemove does, every entry marked transient.
void FilCacheDropTransient();
// 1 when the cache keeps the handle open: an entry of the ring holds it, or it left the ring
// while held and its holders have not all let go.
[[nodiscard]] BOOL FilCacheHolds(WFILE* pFile);
// What a user does with a file it is done with: a file the cache keeps stays open, one hold is
// given back and the answer is 1 (a file that left the ring is closed when its last hold goes);
// any other file is closed with the result of wclose.
int FilCacheCloseFile(WFILE* pFile);
// Frees every path, closes every file (those that left the ring while held included), frees the
// block and forgets it.
void FilCacheFree();

// The block, or null before the first cached open; for the open path's tests.
[[nodiscard]] const FILCACHE* FilCacheBlock();
// The entries in use: 10 when the block is full, else the next slot; 0 without a block.
[[nodiscard]] int FilCacheCount();
