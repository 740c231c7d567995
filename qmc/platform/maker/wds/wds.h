// wds.h: the prefix packet services: prefix areas of typed packets addressed by 16-bit ids,
// with their data, use counts and cache slots; saving an area into a file and loading it back
// (at once or on demand); and the same questions asked of a file's prefix without an area.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

// A prefix area: an opaque handle, made by newPrefixArea and released by freePrefixArea.
struct PFXAREA;

// Ids are unsigned 16 bits; 0 means no packet. Routines take ids in 32-bit values and look
// only at the low 16 bits, as their callers pass them.
inline constexpr DWORD kPfxNoId = 0;
inline constexpr DWORD kPfxMaxId = 0xFFFF;
inline constexpr BYTE kPfxAnyType = 255;       // a search for any type
inline constexpr BYTE kPfxRetiredType = '.';   // a retired packet: keeps its id and its data

// Packet data and the file's prefix records store their numbers low byte first.
inline WORD WdsGetU16(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
inline void WdsPutU16(BYTE* p, WORD w)
{
    p[0] = static_cast<BYTE>(w);
    p[1] = static_cast<BYTE>(w >> 8);
}
inline void WdsPutU32(BYTE* p, DWORD dw)
{
    WdsPutU16(p, static_cast<WORD>(dw));
    WdsPutU16(p + 2, static_cast<WORD>(dw >> 16));
}
inline DWORD WdsGetU32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

// Packet flag bits that the services themselves read.
enum : BYTE {
    kPfxFlagChildList = 0x01,  // the data begins with a u16 count n and n u16 child ids
};

// The release callback of a cache slot: called once with the stored pointer when the packet
// goes or its area is freed.
using PFXRELEASEPROC = void (*)(void* pCache);

// ---- Areas ------------------------------------------------------------------------------------

// An empty area, or null when memory runs out (commonerr kWioErrNoMemory).
PFXAREA* newPrefixArea();
// Runs every stored release callback once, in descending id order and the slot of id 0 last,
// then frees the packets and the area. Files still attached to it (wSetFilePrefixArea) no
// longer answer from it. Null does nothing.
void freePrefixArea(PFXAREA* pArea);

// ---- Search -----------------------------------------------------------------------------------

// The first id at or after dwFrom (0 counts as 1) whose packet has type bType, any type for
// 255 (retired packets included); 0 when there is none.
DWORD getPrefix(PFXAREA* pArea, BYTE bType, DWORD dwFrom);
// As getPrefix for a packet whose type is any of the nTypes bytes at pTypes.
DWORD getPrefixList(PFXAREA* pArea, const BYTE* pTypes, int nTypes, DWORD dwFrom);
// The packet's type byte, 0 for a missing packet.
int getPrefixType(PFXAREA* pArea, DWORD dwId);
// The packet's flag byte, 0 for a missing packet (so a flag test on a missing packet fails).
int getPrefixFlags(PFXAREA* pArea, DWORD dwId);
// The packet's data size, -1 for a missing packet.
LONG getPrefixSize(PFXAREA* pArea, DWORD dwId);
// The use count, 0 for a missing packet. For id 0: the id bound, the highest id in use plus
// one (1 for an empty area), so that ids run from 1 to bound - 1 and a table of bound entries
// can be indexed by id. Retired packets hold their ids.
LONG getPrefixCount(PFXAREA* pArea, DWORD dwId);
// The hidden-use count, 0 for a missing packet.
LONG getHiddenPrefixCount(PFXAREA* pArea, DWORD dwId);

// ---- Change -----------------------------------------------------------------------------------

// A new packet under the lowest free id, with lSize zero bytes of data, one use and no hidden
// use. Answers its id, or 0 (area unchanged) when no id is free, the size is negative or
// memory runs out.
DWORD newPrefix(PFXAREA* pArea, BYTE bType, BYTE bFlags, LONG lSize);
// As newPrefix under the given id. 0 when the id is 0 or taken (nothing changes), else the id.
DWORD forceNewPrefix(PFXAREA* pArea, DWORD dwId, BYTE bType, BYTE bFlags, LONG lSize);
// Cuts the data to lSize bytes or extends it with zero bytes. 0, or -1 (nothing changed) for a
// missing packet, a negative size or memory that runs out.
int setPrefixSize(PFXAREA* pArea, DWORD dwId, LONG lSize);
// Set the type byte (46, ".", retires the packet) or the flag byte. 0, or -1 when missing.
int setPrefixType(PFXAREA* pArea, DWORD dwId, int nType);
int setPrefixFlags(PFXAREA* pArea, DWORD dwId, int nFlags);
// Set a count to a value of 0 to 65535. Never removes the packet. 0, or -1 when the packet is
// missing or the value out of range.
int setPrefixCount(PFXAREA* pArea, DWORD dwId, LONG lCount);
int setHiddenPrefixCount(PFXAREA* pArea, DWORD dwId, LONG lCount);
// Exchanges the data (and its sizes) of two packets; ids, types, flags, counts and cache
// slots stay with their ids. 0, or -1 when either packet is missing.
int swapPrefixes(PFXAREA* pArea, DWORD dwIdA, DWORD dwIdB);
// Copies the packet's type, flags and data into pTarget under the same id, with one use and
// no hidden use, so that codes copied with it keep their ids. When pTarget already holds a
// packet under that id (a second code of the copy refers to it), that packet gains one use
// instead. nMode is kept for the clip writer, its first caller, and not interpreted yet.
// 0, or -1 with nothing changed.
int copyPrefixPacket(PFXAREA* pArea, DWORD dwId, PFXAREA* pTarget, int nMode);
// For a packet with a child list: drops one use of every non-zero child id and empties the
// list (the count becomes 0 and the owner's data moves up to offset 2). 0 (also for a packet
// without a child list), or -1 for a missing packet, a list longer than the data, or memory.
int deleteChildren(PFXAREA* pArea, DWORD dwId);

// ---- Data -------------------------------------------------------------------------------------

// Reads up to lLength bytes from lOffset: the count read (fewer past the end, 0 at or beyond
// it), or -1 for a missing packet, bad arguments or data on demand that cannot be brought in.
LONG readPrefixData(PFXAREA* pArea, DWORD dwId, LONG lOffset, void* pBuffer, LONG lLength);
// Writes lLength bytes at lOffset, extending the packet when they reach past its end (a gap
// reads as zeros): the count written, or -1 with nothing changed.
LONG writePrefixData(PFXAREA* pArea, DWORD dwId, LONG lOffset, const void* pBuffer, LONG lLength);
// Direct access to the packet's bytes from lOffset on, with the count of bytes there up to the
// end of the packet in *plAvail. Null when the packet is missing, lOffset is not inside its
// data, or data on demand cannot be brought in. The pointer holds until the packet's data
// changes (a write, a size change, a swap) or the packet goes.
BYTE* lockPrefixData(PFXAREA* pArea, DWORD dwId, LONG lOffset, LONG* plAvail);
// A file record over lLength bytes of the packet from lOffset (-1: to the end), reading and
// writing; a write past the end of the stretch writes on into the packet, extending it past
// its end. Positions count from the stretch's start. Null with commonerr when the packet is
// missing, the stretch starts past the end of the data or memory runs out. Operations on it fail (kWioErrBadArg) once the packet or its area is gone.
WFILE* openPrefixAsSubfile(PFXAREA* pArea, DWORD dwId, LONG lOffset, LONG lLength);

// ---- Uses ---------------------------------------------------------------------------------------
// Each answers 0 when it changed a count, -1 when the packet is missing or the change cannot be
// made (a count would pass 65535, or the use to drop or move is not there: counts never go
// below 0). A packet is removed (its release callback run) when a drop leaves both counts 0.

int incrementPrefixCount(PFXAREA* pArea, DWORD dwId);
int deletePrefix(PFXAREA* pArea, DWORD dwId);
int hidePrefix(PFXAREA* pArea, DWORD dwId);        // one use becomes a hidden use
int unhidePrefix(PFXAREA* pArea, DWORD dwId);      // one hidden use becomes a use
int deleteHiddenPrefix(PFXAREA* pArea, DWORD dwId);
// Adds n (which may be negative) to the hidden count; never removes the packet.
int addHiddenPrefixCount(PFXAREA* pArea, DWORD dwId, LONG n);
// Removes the packet whatever its counts.
int deleteSinglePrefix(PFXAREA* pArea, DWORD dwId);

// ---- Cache slots --------------------------------------------------------------------------------

// 0 and the stored pointer in *ppCache (null when the slot is empty); non-zero (*ppCache null)
// for an id other than 0 without a packet. Id 0 has a slot of its own.
int getPrefixCache(PFXAREA* pArea, DWORD dwId, void** ppCache);
// Stores a pointer and its release callback, overwriting the slot without calling the
// callback it held. 0, or -1 for an id other than 0 without a packet.
int setPrefixCache(PFXAREA* pArea, DWORD dwId, void* pCache, PFXRELEASEPROC pfnRelease);

// ---- Areas and files ----------------------------------------------------------------------------

// Writes the area's prefix at the file's position (after the header, when the file has one)
// and leaves the position at its end, where the code stream follows. In a file with the
// document header the end is recorded as the document-area offset. Packets still on demand are
// brought in first. 0, or the file layer's code (also in commonerr).
int savePrefix(PFXAREA* pArea, WFILE* pFile);
// The number of bytes savePrefix writes for the area.
LONG diskPrefixSize(PFXAREA* pArea);
// Brings the file's whole prefix into the area under the same ids, types, flags, counts and
// data. The directory is checked whole first: a damaged one, or an id the area already holds,
// leaves the area as it was. 0, or the file layer's code (kWioErrDamaged for a damaged
// prefix, also in commonerr).
int loadFilePrefixes(PFXAREA* pArea, WFILE* pFile);
// As loadFilePrefixes, leaving each packet's data in the file until it is first used. The
// area keeps its own handle on the file, so reads and closes of pFile do not disturb it.
int loadFilePrefixesOnDemand(PFXAREA* pArea, WFILE* pFile);
// Brings in the data of every packet still on demand. 0, or the code of the first failure.
int loadAllDemandPackets(PFXAREA* pArea);
// Replaces the data of packet dwId of the area by that of packet dwFileId of the file: now,
// or later on first use. 0, or -1 with commonerr (the packet is missing in either, the file's
// prefix is damaged, memory runs out).
int loadPrefixData(WFILE* pFile, DWORD dwFileId, PFXAREA* pArea, DWORD dwId);
int loadPrefixDataOnDemand(WFILE* pFile, DWORD dwFileId, PFXAREA* pArea, DWORD dwId);
// Attaches an area to a file (null detaches): the file-prefix operations below then answer from
// the area, not from the file's bytes. 0, or -1 for a null file.
int wSetFilePrefixArea(WFILE* pFile, PFXAREA* pArea);

// ---- A file's prefix ----------------------------------------------------------------------------
// Each answers from a directory checked whole; a damaged directory answers as a missing packet
// with commonerr kWioErrDamaged. The last checked directory is kept for the next question about
// the same file record until a write through the record, or a change of the file's size or
// time, says the file has changed.

DWORD getFilePrefix(WFILE* pFile, BYTE bType, DWORD dwFrom);
int getFilePrefixType(WFILE* pFile, DWORD dwId);
int getFilePrefixFlags(WFILE* pFile, DWORD dwId);
LONG getFilePrefixSize(WFILE* pFile, DWORD dwId);
// For id 0: the id bound as getPrefixCount, or -1 when the file has no packet directory (or a
// damaged one).
LONG getFilePrefixCount(WFILE* pFile, DWORD dwId);
LONG getFileHiddenPrefixCount(WFILE* pFile, DWORD dwId);
LONG readFilePrefixData(WFILE* pFile, DWORD dwId, LONG lOffset, void* pBuffer, LONG lLength);
// A read-only file record over lLength bytes (-1: to the end) of a file packet from lOffset.
WFILE* openFilePrefixAsSubfile(WFILE* pFile, DWORD dwId, LONG lOffset, LONG lLength);
// The file offset of the packet's data, -1 when missing (or the file has an attached area).
LONG getFilePrefixOffset(WFILE* pFile, DWORD dwId);

// ---- Also ---------------------------------------------------------------------------------------

// A new packet of type bType, one use, holding the file name pName (kinds with a path: 0, 2,
// 4). Its id, or 0.
DWORD QmxCreatePrefixFilename(PFXAREA* pArea, const QMFNAME* pName, BYTE bType);
// The file name held by a packet QmxCreatePrefixFilename wrote, as a new record of the same kind
// (freed with wfreeQMFNAME), or null for a missing or damaged packet.
QMFNAME* readPrefixFilename(PFXAREA* pArea, DWORD dwId);
// Stores the process-wide notify state word and answers the previous one (0 at first).
int setPrefixNotifyState(int nState);
