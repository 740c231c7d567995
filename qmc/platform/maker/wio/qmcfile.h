// qmcfile.h: the document container's 28-byte header: creating a document file with it
// (createQMCFile, addQMCHeader), recording the file's size and the start of its document area.
#pragma once

#include "platform/maker/wio/wio.h"

// The header at offset 0 of every document file. Fields are little-endian; the layout is
// described in docs/formats/prefix.md.
inline constexpr LONG kQmcHeaderSize = 28;
enum : LONG {
    kQmcOffSignature = 0,      // 0xFF 'Q' 'M' 'C'
    kQmcOffDocArea = 4,        // u32: file offset of the document area (the code stream)
    kQmcOffProduct = 8,        // byte: product code (1)
    kQmcOffKind = 9,           // byte: file kind (10 document, 68 prefix-only, 13 table clip ...)
    kQmcOffMajor = 10,         // byte: major version
    kQmcOffMinor = 11,         // byte: minor version
    kQmcOffProtection = 12,    // u16: 0 when the file has no password
    kQmcOffBlockSize = 14,     // u16: protected-area block size (512)
    kQmcOffRevision = 16,      // byte: header revision (5: the protection flags at 26 are present)
    kQmcOffCheckBlock = 18,    // u16: offset of the password check block (0: none)
    kQmcOffSize = 20,          // u32: the file's size as last recorded
    kQmcOffCipherMode = 24,    // u16: cipher mode of the protection (0: none)
    kQmcOffProtFlags = 26,     // u16: protection flags
};
inline constexpr BYTE kQmcHeaderRevision = 5;
inline constexpr WORD kQmcBlockSize = 512;

// Creates a document file with a fresh header (product, kind and versions as given, no
// password, document area and recorded size both at the header's end) and answers it open for
// reading and writing, positioned right after the header, its kind kWioKindDocument. A named
// file is created or emptied and held exclusively; a null name makes a new temporary file that
// wclose removes. Null with commonerr when the file cannot be opened or the header written (a
// named file is then removed again).
WFILE* createQMCFile(const QMFNAME* pName, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor);
// Writes a fresh header at offset 0 of an open file and leaves the position right after it,
// where a prefix or code stream follows. 0, or -1 with commonerr.
int addQMCHeader(WFILE* pFile, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor);
// Records lSize as the file's size in its header (offset 20). A protected file (a record with a
// cipher, see wio.h) is finished first: check block and protection fields (WioProtectFinish).
// The position is kept. 0, or -1 with commonerr: kWioErrDamaged for a file without the header,
// kWioErrBadArg for a negative size, the file layer's code when the write fails.
int updateFileHeader(WFILE* pFile, LONG lSize);

// True when the file begins with the document signature and holds a whole header. The
// position is kept.
bool WioHasQMCHeader(WFILE* pFile);
// Records the document area's offset in the header (offset 4); the position is kept. 0, or
// -1 with commonerr as updateFileHeader.
int WioSetDocAreaOffset(WFILE* pFile, LONG lOffset);
