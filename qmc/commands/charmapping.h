// charmapping.h: the document's character map: choosing it (which converts every text of the
// document), keeping it outside the document in a map file, reading and checking map files, and
// the two queries about maps.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct CHARMAP;
struct PFXAREA;
struct QMFNAME;
struct TOKENPARAM;
struct WFILE;

// A map file: a 16-byte header (0xFF "QMC", the u32 offset of the data, product type 1, file
// type 49, six zero bytes), then the bytes of the map packet (packet 6).
inline constexpr DWORD kEdtMapHeaderBytes = 16;
inline constexpr BYTE kEdtMapProduct = 1;
inline constexpr BYTE kEdtMapFileType = 49;
// The most bytes of a map packet that are read back (its name and table at their longest).
inline constexpr LONG kEdtMapPacketMax = 647;
// Layout of a map packet: total size, kind, u16 offset of the name (7), u16 offset of the table
// (7 + name bytes + 2), the 16-bit name with its terminator, the 256-byte table.
inline constexpr LONG kEdtMapNameAt = 7;

// Errors of the map-file readers, queued as notices by the commands.
enum : int {
    kEdtMapErrType = 3,        // not a character-map file of this program
    kEdtMapErrNotOpened = 13,  // the file cannot be opened
    kEdtMapErrHeader = 18,     // the header is short or its data offset cannot be reached
    kEdtMapErrSignature = 19,  // no map-file signature
    kEdtMapErrDamaged = 28,    // the map packet does not hold together
};

// Whether cb bytes hold a whole map packet: its total size within them, the name's offset 7 and
// its terminator inside the packet, and the table offset + 256 at most the total size.
[[nodiscard]] bool EdtMapPacketValid(const BYTE* p, LONG cb);

// Opens the map file pName names for reading and checks its header; on success *ppFile stands at
// the data and 0 is answered, else one of the errors above with *ppFile null.
[[nodiscard]] int EdtOpenMapFile(const QMFNAME* pName, WFILE** ppFile);

// Both commands and both queries do nothing while a sub-document is being edited or a merge
// runs.
[[nodiscard]] bool EdtMappingBlocked();

// CreateMapFile (0x026D, Filename): writes the header and the document's packet 6 to the file,
// created empty. Nothing when the document has the built-in map (no packet 6). Notices: 1 for an
// empty packet, 25 when it cannot be read, 13 when the file cannot be created, 26 for a short
// write. 0.
int CreateMapFile(CQMToken* pToken);
// Its state function: refused (1) unless parameter 0 is a file name.
int CreateMapFileState(CQMToken* pToken);

// Query 0x413B: "US ASCII"; the document's map name (packet 6's, "US ASCII" without one); an
// estimate of the document's size on disk ('F': text length + prefix size on disk + 512). No
// cell when the map name cannot be read (a damaged packet 6) or memory runs out (notice 1).
TOKENPARAM* EdtMapNamesQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Query 0x413C (a map file name): the name stored in that map file. Errors of the reader are
// queued as notices; notice 20481 when the packet's size word is not the count read (a packet
// longer than kEdtMapPacketMax included); 28 for a packet that does not hold together.
TOKENPARAM* EdtMapFileNameQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The built-in map's name; a document with it holds no packet 6.
[[nodiscard]] const WCHAR16* EdtMapBuiltInName();
// Notices of SetDocumentMapping besides the readers' errors.
inline constexpr WORD kEdtMapNoticeNoMemory = 1;
inline constexpr WORD kEdtMapNoticeNotAFile = 21;
inline constexpr BYTE kEdtMapPacketFlags = 8;
// The longest map name packet 6 holds: the packet is read back in kEdtMapPacketMax bytes.
inline constexpr size_t kEdtMapNameMaxChars = (kEdtMapPacketMax - kEdtMapNameAt - 2 - 256) / 2;

// The bytes of packet 6 for map pMap under the name pwzName (cut to kEdtMapNameMaxChars): total
// size, kind, name offset 7, table offset 7 + name bytes + 2, the name with its terminator, and
// the table of the characters of codes 1 to 128 (the last one 0).
[[nodiscard]] std::vector<BYTE> EdtMapPacketBytes(const CHARMAP* pMap, LPCWSTR16 pwzName);
// Reads the map packet that follows a checked map file's header into *pMap. 0, or
// kEdtMapErrDamaged when the packet is short or does not hold together.
[[nodiscard]] int EdtReadMapFromFile(WFILE* pFile, CHARMAP* pMap);
// The area rebuilt for a new map: a new area holding every packet of pOld that has a use or a
// hidden use under its own id, with its type, flags, data and both counts; packet 6 replaced by
// the new map's (none for the built-in name); every text packet (flag 0x02) converted from pFrom
// to pTo, its piece count kept. Null when it cannot be made, with *pwNotice: 1 (memory), 26 (a
// write), 28 (a text packet that does not hold together); pOld is never changed.
[[nodiscard]] PFXAREA* EdtRebuildAreaForMap(PFXAREA* pOld, LPCWSTR16 pwzName, const CHARMAP* pFrom, const CHARMAP* pTo,
                                            WORD* pwNotice);
// Converts every text packet (flag 0x02) of pArea from pFrom to pTo (EngConvertPacketTextMap),
// in id order. 0; else the first failing packet's answer (26 or 28), the packets before it
// converted.
[[nodiscard]] int EdtConvertAreaTexts(PFXAREA* pArea, const CHARMAP* pFrom, const CHARMAP* pTo);
// After a load replaced a multi-byte map by the built-in one: converts the texts of the bound
// prefix area from the file's map pFrom to the built-in map. 0, or 1 when a packet cannot be
// converted or no area is bound.
[[nodiscard]] int EdtConvertAreaText(const CHARMAP* pFrom);
// SetDocumentMapping (0x026C: MapName, Location 0 internal or 1 external, Filename): the document
// gets the built-in map (Location 0) or the map of the map file (Location 1; the file must be a
// file name, else notice 21; the readers' errors as notices). Its prefix area is rebuilt for the
// new map (EdtRebuildAreaForMap) and swapped in, the font records re-derived, the main text
// converted from the old map to the new one with the insertion point kept, the whole window
// redrawn and the old map freed. Any failure queues its notice and leaves the document, its area
// and its map as they were. Nothing while a sub-document is edited or a merge runs. 0.
int SetDocumentMapping(CQMToken* pToken);
