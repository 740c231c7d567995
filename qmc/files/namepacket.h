// namepacket.h: file names kept in prefix packets: the short and long forms of a name, the
// writer and readers of a name packet (an index of children, a long-name child or long-name
// record, an embedded copy of the file), and the same read straight from a document file.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wio/wio.h"

struct PFXAREA;

// The packet type of a document's own file-name packet (the landed writers' type 24).
inline constexpr BYTE kFilNamePacketType = 24;

// Packet types the name packets are made of.
enum : BYTE {
    kFilPktLongNameChild = 7,      // the long 16-bit name, a child of the name packet (mode 0)
    kFilPktLongNameRecord = 63,    // a long-name record (mode 1), made with flags 8
    kFilPktEmbeddedFile = 111,     // the embedded copy of the named file, a child
};
inline constexpr BYTE kFilLongNameRecordFlags = 8;

// Tags of a name packet's index entries, and the answers of FilNameGetLongAndShort.
enum : WORD {
    kFilNameTagEmbedded = 1,       // the child holds the embedded copy of the file
    kFilNameTagLong = 0x9801,      // the child holds the long name: the short form differs
    kFilNameTagItem = 0x9802,      // the child holds the name of a namespace item
    kFilNameNoName = 0xFFFF,       // FilNameGetLongAndShort: the name has no text
};

// Where the writer puts, and the reader looks for, the long form of a name.
enum : int {
    kFilNameModeChild = 0,         // a type-7 child listed in the packet's index
    kFilNameModeRecord = 1,        // a type-63 long-name record naming the packet
};

// The limits of the texts: a long name in 300 16-bit units, a short one in 128, and at most
// 600 bytes loaded from any packet.
inline constexpr UINT kFilLongNameUnits = 300;
inline constexpr UINT kFilShortNameUnits = 128;
inline constexpr LONG kFilNameLoadBytes = 600;

// Whether a packet type (its low byte) is one of the file-name packet types, whose packets hold
// a name's short form and may have a long form beside it: 7, 12, 22, 24, 25, 36, 50, 51, 64,
// 88 and 89.
[[nodiscard]] BOOL FilIsNamePacketType(int nType);

// Where the short form of a path comes from: GetShortPathNameA's contract (the length, or the
// size needed when cchBuffer is too small, or 0 on failure). The default is GetShortPathNameA,
// which answers the path as given; FilSetShortNameSource replaces it (null restores the
// default) and answers the one it replaced.
using FILSHORTNAMEPROC = DWORD (*)(LPCSTR pszLong, LPSTR pszShort, DWORD cchBuffer);
FILSHORTNAMEPROC FilSetShortNameSource(FILSHORTNAMEPROC pfnSource);

// The long and short 16-bit (UTF-16) forms of a name, each terminated within its buffer (sizes
// in 16-bit units). A namespace item's long form is its display name. Answers kFilNameNoName
// for a name without text (both buffers emptied), kFilNameTagItem for a namespace item,
// kFilNameTagLong when the two forms differ without regard to case, else 0, in which case the
// short buffer takes the long text, so that a stored short name keeps the long name's case.
WORD FilNameGetLongAndShort(const QMFNAME* pName, WCHAR16* pwLong, UINT cchLong, WCHAR16* pwShort, UINT cchShort);

// Writes the name into a new packet of bType with bFlags (and 0x01 when it gets an index):
// for a file-name packet type the short form, with the long form in a type-7 child (mode 0)
// or a long-name record (mode 1) when it differs; for any other type the whole name as 16-bit
// text with its terminator (forms 0, 2 and 4). With bEmbed the packet lists a type-111 child
// holding a copy of the named file, first in its index. Answers the packet's id, or 0 for a
// name without text, a form the packet cannot hold, or any failure: then neither the packet
// nor a child of it is left behind. A long-name record that cannot be written is removed and
// the packet still answered.
[[nodiscard]] DWORD FilStoreNamePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, BYTE bEmbed, const QMFNAME* pName,
                                       int nMode);
// Writes an embedded file's packet for a form-101 name: flags | 0x01, the index {1, child, 1},
// the name " ", and a type-111 child holding the bytes of the open file *pName->pAux (when
// there is one), copied from its start. 0, with nothing left behind, when a packet cannot be
// made or written or the copy fails.
[[nodiscard]] DWORD FilStoreEmbeddedFilePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, const QMFNAME* pName);
// Copies the file the name names into the type-111 child (tag 1) of the name packet. FALSE
// when the packet lists no such child, the child or the file cannot be opened, or a read or
// write fails.
[[nodiscard]] BOOL FilCopyFileIntoPacket(PFXAREA* pArea, DWORD dwPacket, const QMFNAME* pName);

// Reads the name a packet holds into a new record of form 4 (the record, then its text, one
// block of hHeap, or of the process heap for null; freed with HeapFree on that heap). In mode
// 0 a long-name child (tag 0x9801) gives the long name; in mode 1 a long-name record that
// matches gives it, and the records of this packet that no longer match are deleted. At most
// 600 bytes are read; a text cut there has its last 16-bit unit set to 0, one read whole is
// ended after its last byte. Null for a missing packet, an index
// or record that does not fit in its packet, a failed read or no memory.
[[nodiscard]] QMFNAME* FilLoadNamePacket(PFXAREA* pArea, DWORD dwPacket, int nMode, HANDLE hHeap);
// The long name of the long-name record (type 63) that belongs to the packet and whose short
// name equals pShort's text without regard to case, as FilLoadNamePacket makes its records;
// stale records of the packet met on the way are deleted. Null when none matches.
[[nodiscard]] QMFNAME* FilFindLongNameRecord(PFXAREA* pArea, DWORD dwPacket, const QMFNAME* pShort, int nMode,
                                             HANDLE hHeap);
// Reads the name a packet of a document file holds (the long-name child's data when the index
// has a 0x9801 entry, else the packet's data after its index) into pBuffer (kFilNameLoadBytes
// + 2 bytes, zeroed first), ended as FilLoadNamePacket ends its texts. Answers the byte count read, or -1 for a missing
// packet, an index that does not fit in its packet or a failed read.
LONG FilReadFileNamePacket(WFILE* pFile, DWORD dwPacket, BYTE* pBuffer);
// Moves a name packet just written (dwNew) into packet dwTarget: dwTarget takes its flags and
// data, its former children (listed in its index) and long-name records are deleted, the
// long-name records of dwNew are made to name dwTarget, and dwNew goes. FALSE when the two
// cannot be exchanged: dwNew and its children are deleted and dwTarget is left as it was.
BOOL FilMoveNamePacket(PFXAREA* pArea, DWORD dwNew, DWORD dwTarget);
