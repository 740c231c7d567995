// datastore.h: the data store: named resources of 16-bit types (toolbars, menus, keyboards,
// macros, abbreviations) kept as packets of a prefix area, opened over a template's area and
// file, over a file alone, or over a file by name.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wds/wds.h"

// A resource is one packet of type kWdsResourcePacketType in the store's area; its id is the
// packet's id. Layout in docs/formats/datastore.md.
inline constexpr BYTE kWdsResourcePacketType = 'R';
inline constexpr WORD kWdsNoId = 0xFFFF;          // WdsGetID: no resource of that name
inline constexpr int kWdsNameMax = 255;           // characters of a resource name

// Open modes. Bit 0x2: the store writes its area back into its own file when flushed (only a
// store that opened its own file, WdsDataStoreOpen, has one to write).
inline constexpr int kWdsModeRead = 1;
inline constexpr int kWdsModeWrite = 2;

// Opens a data store over the prefix area attached to the open file (the caller keeps both and
// frees them after closing the store); a null file gives a store over the area alone (a template
// being made, which has no file yet). Answers the store's id (1 to 65535), or 0 when the area is
// null or no id is free.
[[nodiscard]] WORD WdsDataStoreOpenPFA(PFXAREA* pArea, WFILE* pFile, int nMode);
// Opens a data store over an open document file: its prefix is loaded into an area the store
// owns (freed by the close); the caller keeps the file. 0 when the file's prefix is damaged or
// memory runs out.
[[nodiscard]] WORD WdsDataStoreOpenOFA(WFILE* pFile, int nMode);
// Opens the document file at the 8-bit path (read only, or read and write with kWdsModeWrite)
// and a data store over its prefix; the store owns both. 0 when the file is missing, no document
// file, or its prefix cannot be read.
[[nodiscard]] WORD WdsDataStoreOpen(const char* pszPath, int nMode);
// Flushes (WdsDataStoreFlush) and closes the store: an area or file it owns is freed or closed.
// 0, or -1 for an id that names no open store (and the flush's failure otherwise, the store being
// closed all the same).
int WdsDataStoreClose(WORD wStore);
// Brings the store's records into its area; a store that owns its file and was opened with
// kWdsModeWrite writes the area into it (beside the old file, then renamed over it, so a failed
// write leaves the old file whole) and is no longer modified. 0, or -1 (nothing written).
int WdsDataStoreFlush(WORD wStore);
// Whether the store changed since it was opened or last written; FALSE for no store.
[[nodiscard]] BOOL WdsDataStoreModified(WORD wStore);
// Marks the store changed (fModified) or unchanged.
void WdsDataStoreSetModified(WORD wStore, BOOL fModified);
// The area a store answers from; null for no store.
[[nodiscard]] PFXAREA* WdsDataStoreArea(WORD wStore);

// The id of the resource of type wType named by cbName bytes of 16-bit text at pwName (-1: up to
// its terminator), names compared exactly; kWdsNoId when there is none (or no store).
[[nodiscard]] WORD WdsGetID(WORD wStore, WORD wType, const WCHAR16* pwName, int cbName);
// Adds a resource of type wType with the name and extended data (cbData bytes, may be 0) and
// marks the store modified. Its id, or kWdsNoId when the store is missing, the name is empty or
// too long, a resource of that type and name exists or memory runs out.
[[nodiscard]] WORD WdsAdd(WORD wStore, WORD wType, const WCHAR16* pwName, int cbName, const void* pData, LONG cbData);
// Deletes resource wId and marks the store modified; FALSE when the store has no such resource.
BOOL WdsDelete(WORD wStore, WORD wId);
// The type of resource wId; 0 when there is none.
[[nodiscard]] WORD WdsGetType(WORD wStore, WORD wId);
// The resource after wId (0: the first) of type wType (0: any), in id order; kWdsNoId at the end.
[[nodiscard]] WORD WdsNextResource(WORD wStore, WORD wType, WORD wId);

// A data-store item: a store and a resource in one word, as associations keep them.
constexpr DWORD WdsItem(WORD wStore, WORD wId)
{
    return (DWORD(wStore) << 16) | wId;
}
// The name of item dwItem into pwzOut (at most cchMax characters and a terminator): the
// characters written, 0 (an empty text when there is room) for no such resource.
int WdsGetName(DWORD dwItem, WCHAR16* pwzOut, int cchMax);
// The size of the resource's extended data, -1 when there is no such resource.
[[nodiscard]] LONG WdsExtDataLength(WORD wStore, WORD wId);
// Copies up to cbBuffer bytes of the extended data into pBuffer: the count, or -1.
LONG WdsExtDataGet(WORD wStore, WORD wId, void* pBuffer, LONG cbBuffer);

// How many stores are open (for tests that check nothing is left open).
[[nodiscard]] int WdsOpenStoreCount();
