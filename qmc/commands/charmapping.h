// charmapping.h: the document's character map kept outside it: writing the map to a map file,
// reading and checking map files, and the two queries about maps.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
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
