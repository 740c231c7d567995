// internal.h: records and helpers shared only inside the prefix packet services.
#pragma once

#include "platform/maker/wds/wds.h"

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

// A file that packets on demand still read from: the services' own descriptor on it (a
// duplicate of the opener's, so that the opener may read, seek or close as it likes), shared
// by every packet that refers to it and closed with the last reference.
struct PFXDEMANDSRC {
    int fd = -1;
    LONG nRefs = 0;
    dev_t dev = 0;             // the file it reads, to share one record per file and area
    ino_t ino = 0;
};

// One packet. Data lives in one heap block of cbAlloc bytes, or, while on demand, in the
// demand source at lDemandPos (cbData bytes, pbData null).
struct PFXPACKET {
    BYTE bType = 0;
    BYTE bFlags = 0;
    WORD wUses = 0;
    WORD wHidden = 0;
    LONG cbData = 0;
    LONG cbAlloc = 0;
    BYTE* pbData = nullptr;
    PFXDEMANDSRC* pDemand = nullptr;
    LONG lDemandPos = 0;                   // file offset of the data while on demand
    void* pCache = nullptr;
    PFXRELEASEPROC pfnRelease = nullptr;
};

// An area: a table of packets indexed by id (slot 0 never holds one), the id bound, the cache
// slot of id 0, and a serial by which files and subfiles refer to it without holding it.
struct PFXAREA {
    DWORD dwSerial = 0;
    PFXPACKET** ppSlots = nullptr;         // cSlots entries, from the heap
    DWORD cSlots = 0;
    DWORD dwBound = 1;                     // highest id in use + 1
    DWORD dwFreeHint = 1;                  // no id below this one is free
    void* pCache0 = nullptr;
    PFXRELEASEPROC pfnRelease0 = nullptr;
    PFXDEMANDSRC* pLastSrc = nullptr;      // the source of the last single on-demand packet (one reference)
    PFXAREA* pPrevLive = nullptr;          // the list of live areas
    PFXAREA* pNextLive = nullptr;
};

// area.cpp
// Blocks of the process heap; null with commonerr kWioErrNoMemory.
void* WdsAlloc(size_t cb);
void* WdsReAlloc(void* p, size_t cb);
void WdsFree(void* p);
// The id's packet, or null for a null area, id 0 or a missing packet.
PFXPACKET* WdsPacket(PFXAREA* pArea, DWORD dwId);
// The live area with this serial, or null.
PFXAREA* WdsAreaFromSerial(DWORD dwSerial);
// Room in the slot table for ids up to dwId. False (commonerr) when memory runs out.
bool WdsEnsureSlots(PFXAREA* pArea, DWORD dwId);
// Puts a packet into a free slot that WdsEnsureSlots made room for. Cannot fail.
void WdsInsertPacket(PFXAREA* pArea, DWORD dwId, PFXPACKET* pPacket);
// Takes the packet out of its slot, runs its release callback, frees it.
void WdsRemovePacket(PFXAREA* pArea, DWORD dwId);
// A new packet record with cb zero bytes of data; null (commonerr) when memory runs out.
PFXPACKET* WdsNewPacket(BYTE bType, BYTE bFlags, LONG cb);
// Frees a packet record that is in no slot (its data and demand reference too; no callback).
void WdsFreePacket(PFXPACKET* pPacket);

// data.cpp
// Brings the data of a packet on demand into memory. False with commonerr when it cannot.
bool WdsBringIn(PFXPACKET* pPacket);
// Makes the data cb bytes long, new bytes zero. False (nothing changed) when memory runs out.
bool WdsResizeData(PFXPACKET* pPacket, LONG cb);
// Replaces a packet's data by cb bytes of the demand source at lPos (taking a reference).
void WdsSetDemand(PFXPACKET* pPacket, PFXDEMANDSRC* pSrc, LONG lPos, LONG cb);
// Drops one reference of a demand source, closing it with the last.
void WdsReleaseSrc(PFXDEMANDSRC* pSrc);
// A demand source on the file a descriptor reads, or null (commonerr) when the descriptor
// cannot be duplicated or memory runs out. One reference.
PFXDEMANDSRC* WdsNewSrc(int fd);
// A file record over a stretch of a packet (openPrefixAsSubfile), writable or not.
WFILE* WdsOpenPacketStream(PFXAREA* pArea, DWORD dwId, LONG lOffset, LONG lLength, bool bWritable);
// Reads exactly cb bytes at lPos of the source. False with commonerr (kWioErrDamaged for a
// file that has become shorter).
bool WdsSrcRead(const PFXDEMANDSRC* pSrc, LONG lPos, void* pBuffer, LONG cb);

// diskfmt.cpp: the prefix as it lies in a file (see docs/formats/prefix.md).
struct PFXDISKENTRY {
    WORD wId;
    BYTE bType;
    BYTE bFlags;
    WORD wUses;
    WORD wHidden;
    DWORD dwOffset;                        // from the prefix's start
    DWORD dwSize;
};
struct PFXDISKDIR {
    LONG lStart = 0;                       // file offset of the prefix
    DWORD cbPrefix = 0;                    // its length, directory and data included
    DWORD nEntries = 0;
};
enum class PFXFIND { kFound, kNone, kFailed };
// Finds the file's prefix and checks its whole directory. kNone: the file has no prefix
// (commonerr left alone); kFailed: damaged (kWioErrDamaged) or unreadable (the layer's code).
// pfnVisit, when given, sees every entry in id order after it passed its checks; it answers
// false to fail the scan (having set commonerr).
PFXFIND WdsScanFile(WFILE* pFile, PFXDISKDIR& dir, bool (*pfnVisit)(const PFXDISKENTRY&, void*), void* pCtx);
// The first entry at or after dwFrom (0 counts as 1) of type bType (255: any), as getPrefix.
PFXFIND WdsFirstFileEntry(WFILE* pFile, BYTE bType, DWORD dwFrom, PFXDISKDIR& dir, PFXDISKENTRY& entry);
// Finds one entry of a checked directory. kNone also for a missing id.
PFXFIND WdsFindFileEntry(WFILE* pFile, DWORD dwId, PFXDISKDIR& dir, PFXDISKENTRY& entry);
// Reads cb bytes at lOffset of any file, keeping its position. The count read or -1.
LONG WdsReadAt(WFILE* pFile, LONG lOffset, void* pBuffer, LONG cb);

// fileprefix.cpp
// The area attached to a file, or null.
PFXAREA* WdsAttachedArea(WFILE* pFile);
