// filesave.h: the document save pipeline: the current document written to a file in the native
// format or, through a native temporary form, in a foreign one; the temporary copy the HTML
// publisher takes; and the state the save commands set and read.
#pragma once

#include "engine/docpassword.h"
#include "files/docfiles.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The internal save commands: save under a name (the document takes it) and save a copy.
inline constexpr WORD kFilCmdSaveAs = 0x00EF;
inline constexpr WORD kFilCmdSaveCopy = 0x03D3;

// Save errors of the pipeline beside the file layer's codes; each is also the notice queued.
enum : WORD {
    kFilSaveErrConvert = 3,     // the conversion failed (message 2805 carries the converter's text)
    kFilSaveErrReadOnly = 4,    // the target is read-only or cannot be opened again
    kFilSaveErrWrite = 14,      // a write failed
    kFilSaveErrCancelled = 36,  // refused at the password question
};

// The format codes the pipeline treats apart, beside kFilFormatNative (4, files/docfiles.h).
enum : WORD {
    kFilFormatCompound = 6,
    kFilFormatCompoundForeign = 69,
    kFilFormatHtml = 226,
};

// Modes of a temporary copy (FILSAVESTATE::bTempCopyMode).
enum : BYTE {
    kFilTempCopyNone = 0,
    kFilTempCopyPublish = 1,    // the HTML publisher saves
    kFilTempCopyPreview = 2,    // the browser preview saves
};


// What the save pipeline keeps between saves and what its callers set around a save.
struct FILSAVESTATE {
    WORD wSaveError;           // the last save's error; 0 after a save that completed
    WORD cbNewPassword;        // a password typed in the save dialog since the last save; 0 none
    BYTE abNewPassword[kEngPasswordMax];
    WORD wPasswordKind;        // the stored password's kind: 2 once a typed one replaced it
    WORD wCipherMode;          // 512 or 768 while a save applies a password; 0 otherwise
    BOOL fTimedBackup;         // the timed backup saves
    BYTE bTempCopyMode;        // kFilTempCopy*
    BOOL fCompare;             // document compare saves
    BOOL fSummarySave;         // the summary's save-as saves
};
extern FILSAVESTATE g_filSaveState;

// Saves the current document as the token of command 239 or 979 asks: parameter 0 the target's
// name record (made from the document's name, or a suggested one, when the token has none), 1
// the format code (native without it), 2 and 3 the HTML writer's options and path. The outcome
// is g_filSaveState.wSaveError (0 saved) and the notices queued; a save that queued any notice
// did not complete. The answer is the save error.
int FilSaveDocument(CQMToken* pToken);
// The current document written into a new temporary native file, answered open (deleted when
// closed); the document's modified bits stay as they were. Null on failure, logged in the
// publish log.
[[nodiscard]] WFILE* FilSaveTemporaryCopy();
// What FilClearStorage answers without a file (the storage layer's invalid-parameter code).
inline constexpr int kFilStgInvalidParameter = int(0x80030057);
// Copies the converted storage of a compound temporary file into the target's storage. No file
// has a storage here: -1.
[[nodiscard]] int FilCopyStorage(WFILE* pFile, WFILE* pTemp);
// Removes every element of the storage of an open compound file: STG_E_INVALIDPARAMETER
// without a file, 0 without a storage (every file here).
[[nodiscard]] int FilClearStorage(WFILE* pFile);
// The original backup's name of a target: its extension replaced by ".BK!" (a name without one
// gains it).
void FilOriginalBackupName(LPCSTR pszTarget, char* pszOut, UINT cbOut);
