// docload.h: loading a document file's prefix into the engine: the whole prefix in place of the
// document's (open mode) or merged into it through an id map (retrieve mode).
#pragma once

#include "platform/win/wintypes.h"

struct CHARMAP;
struct PFXAREA;
struct WFILE;

// Bits of the load flags a caller passes.
inline constexpr DWORD kEngLoadNoMerge = 0x00000001;      // retrieve: types 50, 51 and 104 stay out
inline constexpr DWORD kEngLoadRetrieve = 0x00000002;     // merge into the current area
inline constexpr DWORD kEngLoadResetEdit = 0x00000100;    // a failed load resets the editing layer
inline constexpr DWORD kEngLoadKeepStyled = 0x00000400;   // keep types 83, 84 and 117
inline constexpr DWORD kEngLoadNoSetUp = 0x00008000;
inline constexpr DWORD kEngLoadFromTemplate = 0x00040000; // the template's document packets stay out
inline constexpr DWORD kEngLoadOnDemand = 0x00200000;     // packets stay in the file until used
inline constexpr DWORD kEngLoadMapOnly = 0x00800000;      // only types 6, 3 and 18
inline constexpr DWORD kEngLoadDefaultTemplate = 0x04000000;

// The loader's codes.
inline constexpr int kEngLoadErrMemory = 1;      // memory, or a packet that cannot be read
inline constexpr int kEngLoadErrDamaged = 3;     // a packet that cannot be imported, a damaged file
inline constexpr int kEngLoadErrShortHeader = 18;

// The text of a document file: the bytes from the document-area offset its header records to
// the end of the file, inserted at the cursor of the current text (which ends before them),
// then checked for codes that cannot be read by their stated sizes (EngRemoveDamagedCodes:
// such codes are removed and a notice is queued). 0; kEngLoadErrDamaged for a file without the
// header or with an offset outside the file; kEngLoadErrMemory when the text cannot be
// inserted (nothing is then inserted).
[[nodiscard]] int EngLoadDocumentText(WFILE* pFile);
// Where packet 109's 15 settings bytes lie: behind its child list of n ids (n its first word)
// and the 16-bit web flags, at 2n + 4. -1 when the packet has no first word. The loader reads
// and the writer writes them there.
[[nodiscard]] LONG EngWebSettingsOffset(PFXAREA* pArea, DWORD dwId);
// Header bytes 10 (major version) and 11 (minor version) into the out value; the file position
// is kept in every case. False (the value 0) when the byte cannot be read: the reader takes that
// as the short header it is, never as a version.
[[nodiscard]] bool EngFileMajorVersion(WFILE* pFile, BYTE* pbMajor);
[[nodiscard]] bool EngFileMinorVersion(WFILE* pFile, BYTE* pbMinor);

// Outside retrieve mode the current prefix area is freed and an empty one takes its place (none
// when memory is short). Answers nCode.
int EngLoadFail(int nCode);

// Loads pFile's prefix into the current document (see the file's comment for the modes; retrieve
// with kEngLoadRetrieve or while g_eng.fRetrieving is set). *pbVersion takes the file's minor
// version. With ppCharMap a new map of the file is made for the caller (1 when it cannot be).
// Open mode: the area is replaced by a new one holding the file's packets by the keep rules of
// the flags (packet by packet, on demand, or the map-only types), packets 52 and 94 give the two
// values and the file time, and a deletable packet 123 goes. A file whose packet directory is
// damaged or missing answers 3 (18 for a header shorter than 28 bytes, and at once for one that
// ends before its version byte 11); every failure leaves an
// empty area (EngLoadFail) except a new area that cannot be made (1). Retrieve mode: every file
// packet that holds a use of its own is imported through the id map g_eng.pImportMap, the mapped
// packets' children and texts are adopted from the last to the first; a failed import or
// adoption answers 3 and keeps what was merged. 0 on success.
[[nodiscard]] int EngLoadFilePrefix(WFILE* pFile, CHARMAP** ppCharMap, DWORD* pdwFlags, BYTE* pbVersion);

// EngLoadFilePrefix, and on a failure the clean-up: the formatter's temporary block and the
// caller's character map are freed (and *ppCharMap cleared), the editing layer is reset with
// kEngLoadResetEdit and the cursor marked dirty. Answers the loader's code.
[[nodiscard]] int EngLoadDocumentFile(WFILE* pFile, CHARMAP** ppCharMap, DWORD* pdwFlags);
