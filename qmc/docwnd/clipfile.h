// clipfile.h: the program's current clip file and the routines the clipboard, drag and proofing
// code share around it: making a clip with its prefix, writing with error reports, finishing
// it, reading its code stream byte by byte, announcing delayed formats, saving and restoring
// the whole state around a nested use, and the proofing word-rule file's path.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;
struct PFXAREA;
struct QMFNAME;
class COleDataSource;

inline constexpr int kVwClipReadBufferSize = 256;
inline constexpr int kVwClipDelayedMax = 9;
inline constexpr int kVwDictNameSize = 11;   // "pw10xx.icr" and its terminator
// Error texts of the clip file.
inline constexpr int kErrClipWrite = 2795;
inline constexpr int kErrClipHandOver = 2798;
// Under HKEY_LOCAL_MACHINE.
inline constexpr char kVwProofwellSubKey[] = "Software\\Tavix\\Proofwell\\10";

struct VWCLIPSAVED;

// The module-wide clip state.
struct VWCLIPSTATE {
    COleDataSource* pClipSource;   // the data source the clip belongs to
    WFILE* pPendingClip;           // kept until the next restore closes it
    WFILE* pCurrentClip;           // the open current clip, or null
    char szDictName[kVwDictNameSize];
    DWORD cbUnread;                // bytes of abReadBuffer not read yet
    DWORD iRead;                   // the read position in abReadBuffer
    BYTE abReadBuffer[kVwClipReadBufferSize];
    WORD cDelayedFormats;
    UINT auDelayedFormats[kVwClipDelayedMax];
    VWCLIPSAVED* pSaved;           // the innermost saved state, or null
};
extern VWCLIPSTATE g_vwClip;

// A new current clip from the clipboard layer with the prefix area written into it; 1 when no
// file could be had or the prefix could not be written.
int VwClipCreateWithPrefix(PFXAREA* pArea);
// Without a file VwClipCreateWithPrefix; nOptions 1 writes the document header first. 0, or the
// file layer's code (also pushed as an engine error).
int VwClipWritePrefix(WFILE* pFile, PFXAREA* pArea, int nOptions);
// Writes cb bytes: no file 1; nothing to write 0; a write that fails or falls short reports
// error 2795 (class 4) and answers 1.
int VwFileWrite(WFILE* pFile, const void* pBytes, DWORD cb);
int VwClipWrite(const void* pBytes, DWORD cb);
// Records the current clip's size in its header; during a drag answers that result, else
// hands the clip to the system clipboard (error 2798 when that fails; then 1). 0 without a clip.
int VwClipFinish();
// Finishes the current clip when no explicit file is given.
void VwClipFinishDefault(WFILE* pFile);
// Forgets the current clip when it is pFile (it was closed); answers pFile.
WFILE* VwClipForget(WFILE* pFile);
// With a data source its rendering of the format is delayed (1); without one the format is
// kept for later, the tenth and later refused (0).
int VwAnnounceFormat(COleDataSource* pSource, UINT uFormat);
// Saves the clip state on the private heap and clears the pending clip and the delayed formats;
// 1, or 0 with error 3 when there is no memory. Saves nest.
int VwClipStateSave();
// Puts the innermost saved state back, closing a pending clip opened since; nothing when none
// is saved.
void VwClipStateRestore();
// Opens the file (without one, the current clip) for reading its code stream: the header's
// code-stream offset, then the first buffer. 1 when no file can be had, for a short header, an
// offset outside the file, or no data; else 0.
int VwClipReadOpen(WFILE* pFile);
// The next byte of the code stream. When it was the last buffered byte the buffer is refilled:
// *pfEnd 0 when bytes came, 1 when none did. Without a clip, or with nothing left: 1, *pfEnd 1.
BYTE VwClipReadByte(int* pfEnd);
// The proofing word-rule file of a two-letter language ("pw10en.icr") in the folder of the
// proofing tools' "Location" value, or the bare name without it; a new file-name record.
QMFNAME* VwProofDictPath(const char* pszLanguage);
