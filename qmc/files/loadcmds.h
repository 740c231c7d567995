// loadcmds.h: the open path's load commands (product commands 0x00ED and 0x00EE), the steps they
// share (open, prefix load, text load, the handle kept or closed), the open services that other
// subsystems call, and the file the loads work on.
#pragma once

#include "files/namesetter.h"
#include "platform/maker/wio/wio.h"

#include <string>

class CQMToken;
struct CHARMAP;

// The internal document commands: an empty document in a new window, the load into a new
// window, the load into the current one.
inline constexpr WORD kFilCmdNewDocumentSlot = 0x00EC;
inline constexpr WORD kFilCmdOpenFile = 0x00ED;
inline constexpr WORD kFilCmdRetrieveFile = 0x00EE;
// The load error reported for an open that failed (EngReportLoadError).
inline constexpr WORD kFilLoadErrorOpen = 33327;

// Open flags passed down the open path.
inline constexpr DWORD kFilLoadOwnText = 0x00200000;    // the file becomes the document's own text
inline constexpr DWORD kFilLoadCloseAfter = 0x00400000; // the handle is closed after loading
inline constexpr DWORD kFilLoadNotOwnText = 0x01000000; // the caller asks for an insertion
inline constexpr DWORD kFilLoadRetrieve = 0x08000000;   // set by the retrieve command
inline constexpr DWORD kFilLoadNewWindow = 0x00000440;  // the retrieve into a new window
inline constexpr DWORD kFilLoadNewDocument = 0x00200400; // FilLoadIntoNewDocument's load flags
inline constexpr DWORD kFilLoadCached = 0x00080000;     // FilOpenWithCache: a cache hit's load
inline constexpr DWORD kFilLoadCachedOpen = 0x00080001; // FilOpenWithCache: an open and load
// Conversion modes of the open path's conversion opens.
inline constexpr DWORD kFilConvertRead = 1;             // read only (the open choice)
inline constexpr DWORD kFilConvertReadWrite = 3;        // read and write
// The format code whose open keeps the current file name (the web view's).
inline constexpr WORD kFilFormatKeepsName = 226;
// The redraw-request word a load leaves: the whole window, the insertion point in view.
inline constexpr WORD kFilRedrawAfterLoad = 0x84;

// Product command 0x00EC: makes an empty engine document, makes it current and gives it a
// document window of its own (g_pfnVwOpenDocumentWindow). Without a window the document is
// released again and the document that was current before is current again. The answer, also
// left in g_filOpenState.nLoadResult: 0 made, kTokFailed when no document or no window could be
// made.
int FilNewDocumentSlotCommand(CQMToken* pToken);
// Product command 0x00ED: opens the file parameter 0 names (a file-name record or a text) into a
// new document, into the current one once when g_filOpenState.fLoadIntoCurrent is set, or through
// FilLoadIntoNewDocument with fOpenIntoNewWindow. In open mode 1 or 2 the open-file cache is asked
// first (a hit sets the current format code and is rewound). After a load the current file name
// becomes a copy of the name and the file's password the document's. The handle: in open mode 1,
// or when the conversion open reported an error, closed (FilCacheCloseFile); otherwise kept by
// the window when it keeps none, else closed with the window's second kept file. 0 when loaded; kTokBadParam without a name; kTokFailed when the
// file could not be opened or loaded.
int FilOpenFileCommand(CQMToken* pToken);
// Product command 0x00EE: loads the named file into the current document (FilOpenAndLoad) with
// kFilLoadOwnText when the document is blank and no summary save-as drives the command, with
// kFilLoadRetrieve, and with kFilLoadNewWindow when the open-into-new-window flag is set (which
// is then cleared). The redraw-request word becomes 0x84. 0 when loaded, else kTokBadParam or
// kTokFailed as above.
int FilRetrieveFileCommand(CQMToken* pToken);

// Opens the named file (FilOpenForLoad) and loads it (FilFinishLoad): 1 when the open step
// answered an error (queued as a notice unless it was -1; a handle is closed), -1 when no file
// was opened, else the text load's result.
int FilOpenAndLoad(const QMFNAME* pName, DWORD dwFlags);
// FilOpenAndLoad with the insert flag set for the call: the text goes in at the cursor and the
// handle is never kept by the window.
int FilOpenAndLoadInsert(const QMFNAME* pName, DWORD dwFlags);
// Opens the named file through the conversion open and loads its prefix: *pdwFlags loses
// kFilLoadOwnText where the document cannot take the file as its own text (not blank, open
// mode 1, kFilLoadNotOwnText, inserting, the open choice, a file opened read-only and
// unshared). *ppFile the handle or null; *ppMap the file's character map for the text load.
// 0 loaded; -1 no file (or an error with a handle, which the caller closes); else the prefix
// load's code.
int FilOpenForLoad(const QMFNAME* pName, DWORD* pdwFlags, CHARMAP** ppMap, WFILE** ppFile);
// Loads the text of the open file into the current document (EngFinishDocumentOpen); after a
// good load with a typed password the file's password becomes the document's. The handle is
// closed (FilCacheCloseFile) in open mode 1 or with kFilLoadCloseAfter, and when inserting or
// the window keeps a file already; otherwise the window keeps it. The text load's result.
int FilFinishLoad(DWORD dwFlags, CHARMAP* pMap, WFILE* pFile);
// Loads the open file into a new document made current (with kFilLoadNewDocument) and asks for
// the whole window's redraw; clears the open-into-new-window flag. 1 when no document could be
// made current (nothing loaded), else the load's result (FmtLoadFileIntoDocument).
int FilLoadIntoNewDocument(WFILE* pFile);

// Open services of the merge, sort, reference and document subsystems; each answers the open
// file or null. Files answered from or put into the cache are released with FilCacheCloseFile.
// Cache hit rewound, else a read-only conversion open that caches; then the prefix load with
// the load value's flags (3). A failed prefix load gives the file back and answers null.
[[nodiscard]] WFILE* FilOpenDataFile(const QMFNAME* pName, CHARMAP** ppMap);
// As FilOpenDataFile, the conversion open tried read-write, then read-only; without ppMap the
// file is answered at once; the prefix load's flags are 2.
[[nodiscard]] WFILE* FilOpenDataFileAnyFormat(const QMFNAME* pName, CHARMAP** ppMap);
// Cache hit rewound, else a read-only conversion open that caches.
[[nodiscard]] WFILE* FilOpenCachedOrConvert(const QMFNAME* pName);
// A read-only conversion open, not cached.
[[nodiscard]] WFILE* FilOpenForReading(const QMFNAME* pName);
// wopen read-write and exclusive; when that fails read-only, with *pfFellBack 1.
[[nodiscard]] WFILE* FilOpenReadWriteOrRead(const QMFNAME* pName, BOOL* pfFellBack);
// wopen read-only; a failure queues the file layer's error as a notice.
[[nodiscard]] WFILE* FilOpenNamedFile(const FILNAMEHOLDER* pHolder);
// Opens a subdocument by the name a master document gives (8-bit form): found as it stands or,
// for a bare name, in the documents folder, then the current folder; a name without a dot is
// tried again with ".qmd". Found: a read-only conversion open, *pnAnswer 0, and *pstrFound the
// name it was found under when given. Not found: message 3862 (caption 5477, yes/no), *pnAnswer
// 1 when the user chose yes, null.
[[nodiscard]] WFILE* FilOpenSubdocument(const char* pszName, int* pnAnswer, std::string* pstrFound = nullptr);
// Loads the named file with open mode 1 for the call: a cache hit with kFilLoadCached
// (FmtLoadFileIntoDocument, the hit given back afterwards), else FilOpenAndLoad with
// kFilLoadCachedOpen. The load's result.
int FilOpenWithCache(const QMFNAME* pName);
// Open mode 2 (a merge run) when fMerge, else 0.
void FilSetOpenMode(BOOL fMerge);

// The file the load commands and the template stores work on; null when none. A load sets it
// for its own run and puts the previous one back.
[[nodiscard]] WFILE* FilCurrentFile();
void FilSetCurrentFile(WFILE* pFile);

// Idle job 6's end of a background read: pFile is the file whose last block the text store just
// read. When the current window keeps that file and it is not open for writing, it is closed
// (FilCacheCloseFile) and the window's field cleared.
void FilCloseLoadedFile(WFILE* pFile);
