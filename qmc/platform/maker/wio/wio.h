// wio.h: the maker's file layer as the program calls it: open-file records (wopen and kin),
// the file-name record QMFNAME, the layer's allocator and its last error, commonerr.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// ---- File-name records -----------------------------------------------------------------------

// The kinds of name a QMFNAME holds.
enum : WORD {
    kQmfnAnsi = 0,         // pValue: zero-terminated 8-bit (UTF-8) path
    kQmfnItem = 1,         // pValue: a namespace item of the object broker; its text is the path it tells
    kQmfnOem = 2,          // pValue: zero-terminated path in the OEM code page, which is UTF-8 here
    kQmfnWide = 4,         // pValue: zero-terminated 16-bit (UTF-16) path
    kQmfnOleObject = 100,  // made by the program only: pValue as kind 4, pAux the object's record
    kQmfnEmbedded = 101,   // made by the program only: pAux points at a variable holding a WFILE*
    kQmfnDdeLink = 102,    // made by the program only: pValue as kind 4, pAux the link record
};

// A file name: its kind, then what the kind says. Records that the layer makes hold their text
// in the same block, right after the record, and are released with wfreeQMFNAME.
struct QMFNAME {
    WORD wForm;
    void* pValue;
    void* pAux;
};

// A new record of kind 0, 2 or 4 holding a copy of the text that pValue points at, or of kind 1
// holding the item pointer itself, with a reference of its own (AddRef; released when the
// record is freed). Null for another kind or a null value (commonerr 22) and when
// memory runs out (commonerr 1).
QMFNAME* WioQMFNameAlloc(WORD wForm, const void* pValue);
// Releases a record the layer made (WioQMFNameAlloc, wdupQMFNAME). Null does nothing.
void WioQMFNameFree(QMFNAME* pName);
void wfreeQMFNAME(QMFNAME* pName);
// A copy of any record, text included; the pointers of kinds 1 and 100 to 102 (pValue of kind
// 1, pAux) are copied as they stand. Null for a null record or when memory runs out.
QMFNAME* wdupQMFNAME(const QMFNAME* pName);

// The macro language names a file by its path as 16-bit text. MacroNameToQMFNAME makes a
// record of kind 4 holding a copy of it (freed with wfreeQMFNAME); null for a null text.
// QMFNAMEToMacroName answers the macro name of a record in a block of the layer's allocator
// (freed with wfree): the path of kinds 0, 2 and 4, the text of kinds 100 and 102, the display
// name of a namespace item; null with commonerr for a kind without a name or a null value.
QMFNAME* MacroNameToQMFNAME(LPCWSTR pwszName);
LPWSTR QMFNAMEToMacroName(const QMFNAME* pName);

// The name as an 8-bit path in pszBuffer (cbBuffer bytes, terminator included). Kinds 0 and 2
// copy, kind 4 converts from UTF-16. Answers the length without the terminator; 0 with an empty
// buffer for a kind without a path, a text that does not fit (never cut short: a cut path names
// another file) or a 16-bit text that is not valid UTF-16.
int WioQMFNameToAnsi(const QMFNAME* pName, char* pszBuffer, int cbBuffer);
// The name as a 16-bit path in pwszBuffer, whose size is given in bytes. Answers the length in
// 16-bit units without the terminator; 0 with an empty buffer as WioQMFNameToAnsi.
int WioQMFNameToWStr(const QMFNAME* pName, WCHAR* pwszBuffer, int cbBuffer);
// The record as bytes, as the printer is handed a file to send: its form (16-bit, little-endian)
// and its path as 8-bit text (UTF-8) with a zero terminator. SizeofQMFNAME answers the byte count,
// 0 for a null record or a kind without a path; QMFNAMEToByte writes them into pOut when cbOut
// holds them all and answers the count written, else 0 with nothing written.
[[nodiscard]] DWORD SizeofQMFNAME(const QMFNAME* pName);
DWORD QMFNAMEToByte(const QMFNAME* pName, BYTE* pOut, DWORD cbOut);

// ---- Open files ------------------------------------------------------------------------------

// Open modes. Bits not listed are accepted and have no effect here.
enum : DWORD {
    kWioRead = 0x0001,          // reads allowed (also when neither read nor write is asked)
    kWioWrite = 0x0002,         // writes allowed
    kWioCreate = 0x0008,        // a named file that is missing is created
    kWioDocKind = 0x0080,       // look at the first bytes: wKind 0x8000 for a document file
    kWioTruncate = 0x0400,      // a named file opened for writing starts empty
    kWioTemporary = 0x0800,     // with no name: a new temporary file, deleted by wclose
    kWioExclusive = 0x4000000,  // with write access: no other exclusive opener at the same time
};

// The document kind that mode bit kWioDocKind reports.
inline constexpr WORD kWioKindDocument = 0x8000;

// The layer's error codes, left in commonerr by a failing call.
enum : int {
    kWioErrNone = 0,
    kWioErrNoMemory = 1,       // an allocation failed
    kWioErrAccess = 4,         // cannot be opened for writing: read-only, refused or in use
    kWioErrNotFile = 11,       // the name cannot be a file (a folder, an invalid or too long name)
    kWioErrNotFound = 12,      // no file of that name in an existing folder
    kWioErrNoPath = 13,        // the folder of the name does not exist
    kWioErrIo = 20,            // a read, write or seek failed
    kWioErrDiskFull = 21,      // no room left for a write
    kWioErrBadArg = 22,        // a null file, a null name, a kind without a path, a bad origin
    kWioErrTooMany = 23,       // too many open files
    kWioErrDamaged = 24,       // a file's own structure (its header or prefix) does not hold together
};

struct WFILE;

// The cipher behind a protected file's reads and writes. The layer knows no cipher of its own:
// the password code above it hangs one of these on the record (WioProtectBegin to write a
// protected file, WioProtectOpen to read one) with the context in the record's password fields.
// Each works on one unit of cbCipherUnit bytes and answers 0 or the cipher's code.
struct WIOCIPHEROPS {
    DWORD (*pfnCrypt)(WFILE* pFile, bool bEncipher, BYTE* pUnit, DWORD cb);
    void (*pfnResetCheck)(WFILE* pFile);                           // the running check starts again
    DWORD (*pfnAddToCheck)(WFILE* pFile, const BYTE* pUnit, DWORD cb);  // one plain unit
    DWORD (*pfnStoreCheck)(WFILE* pFile);                          // into the check block
};

// A file that is not a descriptor on disk (a stretch of a prefix packet opened as a file):
// wread, wwrite, wfsize and wclose hand such a file to these operations, with the position in
// lPos managed by the layer as for any file. pfnRead and pfnWrite move at most cb bytes at the
// position and answer the count or -1 with commonerr; pfnWrite is null for a read-only stream.
// pfnSize answers the size or -1; pfnClose releases pStreamData.
struct WIOSTREAM {
    LONG (*pfnRead)(WFILE* pFile, void* pBuffer, DWORD cb);
    LONG (*pfnWrite)(WFILE* pFile, const void* pBuffer, DWORD cb);
    LONG (*pfnSize)(WFILE* pFile);
    void (*pfnClose)(WFILE* pFile);
};

// One open file. Callers read lPos and lSize; only the layer changes them.
struct WFILE {
    int fd = -1;
    DWORD dwMode = 0;
    LONG lPos = 0;             // current position in bytes from the start
    LONG lSize = 0;            // size in bytes as of the last call on this record
    WORD wKind = 0;            // kWioKindDocument when kWioDocKind found the document signature
    bool bDeleteOnClose = false;
    QMFNAME* pName = nullptr;  // kind 0, the absolute path; owned by the record
    DWORD dwOpenSerial = 0;    // differs for every record the layer makes, never 0
    DWORD dwWrites = 0;        // raised by every write through this record
    DWORD dwPrefixArea = 0;    // serial of the prefix area attached by wSetFilePrefixArea (0: none)
    const WIOSTREAM* pStream = nullptr;  // set for a file that is not a descriptor (fd stays -1)
    void* pStreamData = nullptr;         // the stream's own record, released by pfnClose
    // Password protection, set by EngSetFilePassword or EngOpenFilePassword. The three blocks
    // are process-heap blocks, wiped and freed by WioDropProtection (wclose runs it).
    BYTE bProtectState = 0;              // 0x80: the read buffer still holds unprotected bytes
    WORD wProtectFlags = 0;
    WORD cbPassword = 0;                 // at most 64
    BYTE* pPasswordBlock = nullptr;      // 64 bytes
    BYTE* pCheckBlock = nullptr;         // 128 bytes
    void* pCipherContext = nullptr;      // the cipher's context for the mode
    DWORD dwProtectedStart = 0;          // where the protected area starts, at least 512
    DWORD cbCipherUnit = 0;
    WORD wCipherMode = 0;                // 512 or 768
    const WIOCIPHEROPS* pCipherOps = nullptr;  // set while reads and writes pass the cipher
    LONG lPlainEnd = 0;                  // with pCipherOps: the end of the file's data
    // Marks the program's opens leave on the record for those who load it: the format the file
    // was converted from (0 none given), and whether it was opened as a template.
    WORD wSourceFormat = 0;
    bool bTemplate = false;
    // The flags of wflags and wSetFlags beside the writable bit, and whether writes through this
    // record were turned off (wSetFlags without kWioFlagWritable).
    DWORD dwUserFlags = 0;
    bool bWritesRefused = false;
    // A record opened for a save (WioFileBeginSave): fd is then a shadow file beside the file,
    // which WioStreamCommit renames over it and WioStreamRevert (or wclose) drops; fdTarget is
    // the file's own descriptor meanwhile. pszShadow (wmalloc) is null while no save is open.
    int fdTarget = -1;
    char* pszShadow = nullptr;
    LONG lTargetPlainEnd = 0;            // lPlainEnd of the file itself, given back by a revert
};

// A protected document file, as seen through a record with pCipherOps: the bytes before the
// protected-area start S (dwProtectedStart) are stored as they are; at S lies the check block
// (kWioCheckBlockBytes, written by updateFileHeader), and the data from S on follows it in whole
// enciphered units of cbCipherUnit bytes, the last one zero-filled past the data's end. Reads,
// writes, seeks and sizes count the data only, as if the check block and the padding were not
// there; the header's recorded size (offset 20) is the data's end.
inline constexpr DWORD kWioCheckBlockBytes = 128;

// Makes pFile, whose password fields (blocks, context, dwProtectedStart, cbCipherUnit, mode and
// flags) are set, write and read through pOps from now on; what the file already holds from S on
// is enciphered in place. 0, or -1 with commonerr (the record is then left as it was).
int WioProtectBegin(WFILE* pFile, const WIOCIPHEROPS* pOps);
// Makes pFile, a protected file whose password fitted, read and write through pOps: the data's
// end is the header's recorded size where it agrees with the file's length, else what the length
// gives. 0, or -1 with commonerr.
int WioProtectOpen(WFILE* pFile, const WIOCIPHEROPS* pOps);
// Finishes a protected file (updateFileHeader runs it): with protection flag 0x01 every unit's
// plain bytes, in order, go through the running check, which is stored in the check block; then
// the check block is written at S and the header's protection fields (offsets 12 to 27) are
// set. 0, or -1 with commonerr.
int WioProtectFinish(WFILE* pFile);

// Wipes and frees the record's password block, check block and cipher context, clears the
// password length and takes the cipher off the record's reads and writes. Null is allowed.
void WioDropProtection(WFILE* pFile);

// A file record over a stream: position 0, size from pfnSize. Null (commonerr) when the record
// cannot be allocated, and pfnClose has then already released pStreamData.
WFILE* WioStreamOpen(const WIOSTREAM* pStream, void* pStreamData, DWORD dwMode);

// Opens the file pName names (any kind with a path) with the mode bits above, or with a null
// name and kWioTemporary a new temporary file in the per-user temporary folder. The position
// starts at 0. Null with commonerr on failure.
WFILE* wopen(const QMFNAME* pName, DWORD dwMode);
// The folder the layer makes its temporary files in (the per-user temporary folder), into
// pszBuffer of cbBuffer bytes. Answers the length without the terminator, or 0 (and an empty
// buffer when there is room for one) when it does not fit: a cut folder names another one.
int WioGetTempFilesPath(char* pszBuffer, int cbBuffer);
// A new temporary file: wopen(null, dwMode | kWioTemporary).
WFILE* wtopen(DWORD dwMode);
// Closes the file (and removes a temporary). 0, or -1 with commonerr when the last writes could
// not be completed; the record is freed either way. A null file answers -1 (kWioErrBadArg).
int wclose(WFILE* pFile);
// Up to cb bytes from the position, which moves past them. Fewer at the end of the file (0 once
// there); -1 with commonerr when the read fails.
LONG wread(WFILE* pFile, void* pBuffer, DWORD cb);
// Writes cb bytes at the position, which moves past them. A short count when the disk fills
// (commonerr kWioErrDiskFull); -1 with commonerr when nothing can be written.
LONG wwrite(WFILE* pFile, const void* pBuffer, DWORD cb);
// Moves the position: nOrigin 0 from the start, 1 from the position, 2 from the end. A
// position past the end is allowed (a later write fills the gap with zero bytes); before the
// start is refused. Answers the new position, or -1 with commonerr.
LONG wseek(WFILE* pFile, LONG lOffset, int nOrigin);
// The position, or -1 for a null file.
LONG wtell(WFILE* pFile);
// The size of the file now, or -1 with commonerr.
LONG wfsize(WFILE* pFile);
// The file's time stamp: its last modification in seconds since 1 January 1970 (UTC), cut to
// 32 bits. 0 and the stamp, or -1 for a null file, a stream without a descriptor or a failed
// stat.
int wfiletime(WFILE* pFile, DWORD* pdwStamp);
// The file's name (kind 0, absolute path), owned by the record; null for a null file.
const QMFNAME* wfilename(WFILE* pFile);
// Removes the file a name names. 0, or -1 with commonerr (kWioErrAccess for a read-only file,
// kWioErrNotFile for a folder).
int wdelete(const QMFNAME* pName);
// Removes the file at an 8-bit path, as wdelete does. 0, or -1 with commonerr (also for a null
// path).
int WioFileDelete(LPCSTR pszPath);
// Opens the file at an 8-bit path with the mode bits above, as wopen does with a kind-0 name.
// Null with commonerr (also for a null path).
WFILE* WioFileOpen(LPCSTR pszPath, DWORD dwMode);
// Moves the file at pszOld to the name pszNew in one step: a file already at pszNew is replaced
// atomically, so that at every moment one of the two files is there under the new name. 0, or
// -1 with commonerr, and then both files are as they were.
int WioFileRename(LPCSTR pszOld, LPCSTR pszNew);
// Makes a new empty file with a name of its own in the folder pszFolder ("" or null: the
// temporary-files folder): pszPrefix (at most its first three characters; null: "qm"), six
// characters that make it unique, then ".tmp". The file is created, so that no other call gets
// the same name; its path goes into pszBuffer (cbBuffer bytes). Answers the path's length, or 0
// with commonerr (and an empty buffer when there is room for one) when the folder is missing or
// the path does not fit.
int WioTempFileName(LPCSTR pszFolder, LPCSTR pszPrefix, LPSTR pszBuffer, int cbBuffer);

// ---- Record flags and namespace items (wioflags.cpp) --------------------------------------------

// The record's flags: kWioFlagWritable while writes through it are allowed (opened for writing
// and not turned off since), and the other bits last given to wSetFlags. 0 for a null file.
inline constexpr DWORD kWioFlagWritable = 0x2;
[[nodiscard]] DWORD wflags(WFILE* pFile);
// Sets the record's flags: without kWioFlagWritable every later write through it is refused
// (kWioErrAccess); with it a record opened for writing writes again. The other bits are kept for
// wflags. 0, or -1 (kWioErrBadArg) for a null file.
int wSetFlags(WFILE* pFile, DWORD dwFlags);

struct IMoniker;
// The namespace item a form-1 name holds, with a reference of its own (the caller releases it);
// null (kWioErrBadArg) for another form or an empty name.
[[nodiscard]] IMoniker* WioQMFNameToMoniker(const QMFNAME* pName);
// Opens the file a namespace item names: the plain path the item tells (its file-name
// property), opened as wopen opens a kind-0 name with the mode, *pwKind (may be null) taking
// the record's document kind. Null with commonerr: kWioErrBadArg for a null item or one that
// tells no path, else the open's error (kWioErrNotFound for a missing file). The save modes
// below open the file for a save (WioFileOpenForSave): its writes land only at the commit.
enum : DWORD {
    kWioModeSave = 0x400000B,           // a document file written by a save
    kWioModeSaveCompound = 0x2400000B,  // the same for a compound target
    kWioModeReopenCompound = 0x24000003,
    kWioModeSaveTemp = 0x40B,           // the converted form of a foreign save, made empty
};
[[nodiscard]] WFILE* WioMonikerOpen(IMoniker* pItem, DWORD dwMode, WORD* pwKind);

// ---- Saves: writes that land whole or not at all (wiosave.cpp) --------------------------------

// Starts a save on an open named file: from now on its writes go to a shadow file beside it (a
// copy of the file, empty when the record was opened with kWioTruncate) and its reads see what
// was written; the file on disk keeps its content until WioStreamCommit. Answers 0 (also when a
// save is open already), -1 with commonerr (kWioErrBadArg for a null file or a stream, the
// file layer's code when the shadow cannot be made).
int WioFileBeginSave(WFILE* pFile);
// Whether a save is open on the record.
[[nodiscard]] bool WioFileInSave(const WFILE* pFile);
// Opens the file at pszPath for a save with the mode bits (a missing file is made only at the
// commit, so a failed save leaves no file behind): the record's writes go to its shadow as
// WioFileBeginSave says. A read-only file refuses the open with kWioErrAccess. Null with
// commonerr.
[[nodiscard]] WFILE* WioFileOpenForSave(LPCSTR pszPath, DWORD dwMode);
// Makes what was written the file's content: with pTemp, the content of pTemp (its shadow when
// it is itself in a save) replaces the file's, and the record then reads the new file; without
// it, the record's shadow is renamed over the file. Either is one rename, so the file on disk is
// the old one or the new one whole. dwFlags is 0. 0 (also with nothing to commit), or -1 with
// commonerr, and then the save stays open so that WioStreamRevert can drop it.
int WioStreamCommit(WFILE* pFile, WFILE* pTemp, DWORD dwFlags);
// Drops what was written since the save began: the record reads the file as it is on disk
// again. 0 (also with no save open), -1 for a null file.
int WioStreamRevert(WFILE* pFile);
// With lLow and lHigh both -1: cuts the file at the position (a protected file at the end of the
// unit holding it). Otherwise sets the size to lLow (lHigh must be 0). 0, or -1 with commonerr.
int WioStreamSetSize(WFILE* pFile, LONG lLow, LONG lHigh);
// The position, as wtell.
[[nodiscard]] LONG WioFileTell(WFILE* pFile);
// Attribute bits of WioFileGetAttributes.
enum : DWORD {
    kWioAttrReadOnly = 0x01,   // no writer may open it
    kWioAttrFolder = 0x10,
};
// The attributes of the file at pszPath into *pdwAttr: 0, or -1 with commonerr (kWioErrNotFound
// for a missing file).
int WioFileGetAttributes(LPCSTR pszPath, DWORD* pdwAttr);
// Copies the file at pszFrom to pszTo, replacing what is there in one rename once the copy is
// whole. 0, or -1 with commonerr (pszTo as it was).
int WioFileCopy(LPCSTR pszTo, LPCSTR pszFrom);
// A new temporary file in the temporary-files folder, open with the mode bits (11: read, write,
// create), deleted when closed. Null with commonerr.
[[nodiscard]] WFILE* WioTempFileOpen(DWORD dwMode);
// Makes the next WioStreamCommit fail with kWioErrIo before it renames anything (tests).
void WioFailNextCommitForTest();

// ---- Memory and errors -----------------------------------------------------------------------

// The layer's allocator: blocks for the program's buffers that the layer's callers free with
// wfree. Null with commonerr kWioErrNoMemory when memory runs out; wfree of null does nothing.
void* wmalloc(size_t cb);
void wfree(void* p);

// The code of the layer's last failure; callers read it after a failing call and may set it.
extern int commonerr;
// commonerr, for callers that ask by function.
int WioFileError();

// The file layer's state flags. Set and clear answer the flags as they were before.
// kWioFlagQuiet: the layer asks nothing of the user (raised while a workspace is reopened, a
// recent document is opened or a macro opens a file).
inline constexpr DWORD kWioFlagQuiet = 0x40000000;
DWORD WioFlagsSet(DWORD dwFlags);
DWORD WioFlagsClear(DWORD dwFlags);
[[nodiscard]] DWORD WioFlags();
// Gives one flag of the flag word a value (a pointer the caller keeps alive, for example the
// password block of a workspace being reopened): sets the flag with a non-null value, clears it
// with null. dwFlag must be a single bit, else nothing changes and null is answered; dwReserved
// is 0. Answers the flag's value as it was before.
const void* WioFlagValueSet(DWORD dwFlag, const void* pValue, DWORD dwReserved);
// The value last given to the single-bit flag dwFlag, or null (also once the flag is cleared).
[[nodiscard]] const void* WioFlagValue(DWORD dwFlag);

// The file part of a name (what follows its last '/') as a zero-terminated 16-bit text in a
// block of the layer's allocator, which the caller frees with wfree; the display form of a long
// path. Null for a null record, a kind without a path, or when memory runs out.
[[nodiscard]] WCHAR* trunc(const QMFNAME* pName);
