// docfiles.h: the document-file library: making every work, scratch, temporary and prefix-only
// file with its header, carrying a password over to a new file, committing a finished temporary
// file over its target, rewriting a file's prefix, exporting a file to a foreign format, and the
// small path and code services beside them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wio/wio.h"

class CQMToken;
struct CHANGEREC;
struct DOCSTATE;
struct FILNAMEHOLDER;
struct PFXAREA;

// The header numbers of the files this library makes (product, kind, major, minor).
inline constexpr BYTE kFilProduct = 1;
inline constexpr BYTE kFilKindDocument = 10;
inline constexpr BYTE kFilKindPrefixOnly = 68;
inline constexpr BYTE kFilKindWork = 22;
inline constexpr BYTE kFilMajorDocument = 2;
inline constexpr BYTE kFilMinorDocument = 1;
inline constexpr BYTE kFilMinorOtherFormat = 2;   // a document written under another save format
inline constexpr BYTE kFilMinorScratch = 0;
// The save-format code of the program's own documents.
inline constexpr WORD kFilFormatNative = 4;
// The cipher mode of a password given to a file created directly (one reached through the
// conversion open takes the cipher's default mode, FilDefaultCipherMode).
inline constexpr WORD kFilCipherModeDirect = 512;
// The password kind of a password entered for a file about to be written.
inline constexpr WORD kFilPasswordEntered = 2;
// The file layer's flag that carries a new temporary document's password as its value.
inline constexpr DWORD kFilPasswordFlag = 0x40000000;
// Open modes these routines pass to the file layer.
inline constexpr DWORD kFilModeTempRW = 3;
inline constexpr DWORD kFilModeTempCopy = 27;
inline constexpr DWORD kFilModeReplace = 0x4000002;
inline constexpr DWORD kFilModeCreate = 0x400000B;
inline constexpr DWORD kFilModeRead = 1;
// The longest path these routines build.
inline constexpr int kFilPathMax = 300;
// Engine notice of a file that cannot be converted or is of the wrong kind.
inline constexpr WORD kFilNoticeCannotConvert = 3;

// The default save-format code: the "Default save file format index" setting as a format code
// (0 gives 6, 1 gives 4, 2 gives 3, 3 gives 67, 4 gives 69, any other 4).
[[nodiscard]] WORD FilGetSaveFormatSetting();

// ---- Making files (each answers the open file, or null) ----

// createQMCFile with the same numbers. A document-management name ("::ODMA" in its 8-bit form)
// is first passed through FilResolveDocumentPath and the file made under the local path.
[[nodiscard]] WFILE* FilCreateDocumentFile(const QMFNAME* pName, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor);
// A document file (1, 10, 2, 1) under the holder's name; a failure is queued as an engine notice
// with the file layer's code.
[[nodiscard]] WFILE* FilCreateNamedDocFile(const FILNAMEHOLDER* pName);
// A document file (1, 10, 2, 1; V0: minor 0) protected with the password when cbPassword is
// not 0 (EngSetFilePassword with wKind as flags and the mode). A password that cannot be set
// removes the new file and answers null: an unprotected file is never handed out for a
// protected one.
[[nodiscard]] WFILE* FilCreateDocFileProtected(const QMFNAME* pName, const BYTE* pPassword, UINT cbPassword, WORD wKind,
                                               WORD wMode);
[[nodiscard]] WFILE* FilCreateDocFileProtectedV0(const QMFNAME* pName, const BYTE* pPassword, UINT cbPassword,
                                                 WORD wKind, WORD wMode);
// A nameless scratch document (1, 10, 2, 0) that wclose removes, with the password as above.
[[nodiscard]] WFILE* FilCreateScratchDocFile(const BYTE* pPassword, UINT cbPassword, WORD wKind, WORD wMode);
// A temporary document (wtopen 3, header 1, 10, 2, 1); with a password, in the cipher mode of
// the file the current document's window keeps (512 when it keeps none), and the password as
// the value of the file layer's flag 0x40000000. Without a password only the header is written.
[[nodiscard]] WFILE* FilCreateTempDocFile(const BYTE* pPassword, UINT cbPassword, WORD wKind);
// A new document file with a temporary name beside the open file (WioTempFileName in its
// folder), opened with mode 27, with the header (1, 10, 2, 1) and the open file's password in
// its cipher mode. The file stays on disk after wclose: the caller commits or deletes it.
[[nodiscard]] WFILE* FilCreateTempCopyFile(WFILE* pOpen);
// Closes pOld when given, then makes a prefix-only file (1, 68, 0, 0) holding the area's prefix
// with its size in the header. A file whose prefix or size cannot be written is removed (null).
[[nodiscard]] WFILE* FilCreatePrefixFile(const QMFNAME* pName, PFXAREA* pArea, WFILE* pOld);
// A work file (1, 22, 2, 0) under the holder's name; with fTemporary the holder first takes a
// new temporary name in the temporary-files folder. A failure is queued as an engine notice.
[[nodiscard]] WFILE* FilCreateWorkFile(FILNAMEHOLDER* pName, BOOL fTemporary);
// Opens a document file of this program, or with fReplace makes a new one in place of whatever
// is there: see docfiles.cpp. Notice 3 is queued for a file of another kind (not replacing) or
// one that cannot be removed (replacing).
[[nodiscard]] WFILE* FilOpenOrReplaceDocFile(const QMFNAME* pName, BOOL fReplace);
[[nodiscard]] WFILE* FilReplaceDocFile(const QMFNAME* pName);

// The states FilCreateOutputFile leaves.
enum : int {
    kFilOutputMade = 0,        // the name holder's file was made or opened
    kFilOutputCancelled = 1,
    kFilOutputRefused = 2,
    kFilOutputRenamed = 3,     // the new-name holder holds the name to use
};
// The file a save writes into: the name is qualified and checked (FndCheckWriteTarget), with
// the ".qmd" extension tried when the first check refuses; *pnState says how it ended. With
// flag 0x2 the file is made directly (minor 1 when the default save format is native, else 2;
// a password in mode 512), otherwise opened through the conversion open (mode 768). Null when
// refused, cancelled or when the file cannot be had.
[[nodiscard]] WFILE* FilCreateOutputFile(FILNAMEHOLDER* pName, FILNAMEHOLDER* pNewName, int* pnState, DWORD dwFlags,
                                         const BYTE* pPassword, UINT cbPassword, WORD wKind);
inline constexpr DWORD kFilOutputDirect = 0x2;

// ---- Writing a document ----

// Saves the document, which must be the current one, into the open file from its position on
// (EngWriteDocument: its option packets, prefix and text). 0, or the writer's error;
// kWioErrBadArg when the document is not current or no file is given.
[[nodiscard]] int FilSaveToOpenFile(DOCSTATE* hDoc, WFILE* pFile);

// ---- Finishing and closing ----

// Records the file's size in its header and closes it. 0, or the file layer's code when the
// header cannot be written (queued as an engine notice) or the close fails; closed either way.
int FilCloseUpdatedFile(WFILE* pFile);
// wclose's answer; -1 for null.
int FilCloseFile(WFILE* pFile);
// For enumerations that must go on: closes the file when given and answers 1.
int FilCloseFileCallback(void* pContext, WFILE* pFile, LONG lIgnored);
// Closes the finished temporary file and, when fSuccess, moves it over the target in one atomic
// rename: 1. When the work failed or the move cannot be made (a read-only target included), the
// target is left as it was, the temporary file is removed, and the answer is 0.
int FilCommitTempFile(BOOL fSuccess, const QMFNAME* pTarget, WFILE* pTemp);
// With a file-name parameter at iParam: writes pArea as that file's new prefix and keeps its
// text byte for byte. The new file is written beside the old one and replaces it only once
// complete; a protected file keeps its own password and cipher mode. A short read or write
// throws CQuillmarkException with the file layer's code and leaves the old file untouched.
// Without the parameter: marks a template store modified (see FilTemplateStoreModified).
void FilReplaceFilePrefix(PFXAREA* pArea, CQMToken* pToken, UINT iParam);
// The store FilReplaceFilePrefix marks without a file-name parameter, for the parameter's value:
// store 2 while the document-state bit 0 is set (value 1), else 0 for 1 and for 2 the active
// document's template store when it is a structured document, else 1; -1 for none.
[[nodiscard]] int FilPrefixStoreFor(LONG lValue);
// Whether FilReplaceFilePrefix marked the template store iStore (0 to 16) modified since
// FilTemplateStoresClear.
[[nodiscard]] BOOL FilTemplateStoreModified(int iStore);
void FilTemplateStoresClear();
// Converts the open document file into the target holder's file in the format wFormat (see
// docfiles.cpp); closes both. Answers the last close's result.
int FilExportDocFile(WFILE* pFile, const FILNAMEHOLDER* pTarget, WORD wFormat);

// ---- Names and paths ----

// The program's folder, ending with "/", into pszBuffer (cbBuffer bytes); the module's name
// stays whole when it has no "/". Answers the length, 0 when it does not fit.
int FilGetModuleFolder(LPSTR pszBuffer, int cbBuffer);
// Opens "QM" + the language's two letters + ".QRS" in the program's folder for reading. Null
// with the file layer's code queued as a notice.
[[nodiscard]] WFILE* FilOpenKeywordFile();
// The local path of a name: every name here is local, so the name is copied unchanged (at most
// cbLocal bytes), *ppHandle is set to null when given, and the answer is 1.
int FilResolveDocumentPath(LPCSTR pszName, LPSTR pszLocal, int cbLocal, int* pnState, void** ppHandle);
// At load, for packets of types 50 and 51: the packet's name becomes the kept name of its kind
// (a copy of the file layer's); 1 when no name can be loaded, which fails the load.
int FilCheckNamePacketA(DWORD dwId);
int FilCheckNamePacketB(DWORD dwId);
// 1 when no file of that name exists (the file system says 103, missing): no open file is kept
// in a cache here, so none can stand for it. 0 for an existing file or folder, and for a name
// the file system cannot judge.
[[nodiscard]] int FilFileIsMissing(const QMFNAME* pName);
// The names the two checks keep; null before one was loaded.
[[nodiscard]] const QMFNAME* FilCheckedNameA();
[[nodiscard]] const QMFNAME* FilCheckedNameB();

// ---- Other services ----

// With the engine's confirm-on-code-deletion option off answers 0 at once; otherwise asks with
// message 3839 (the code's description as ^0, style 0x2124) and answers 1 unless the answer was
// yes. The cursor comes back to where it was.
int FilConfirmCodeAction(WORD wCode, DWORD dwPosition);
// Clears the pending word of the current document's change record when it has one; answers it.
CHANGEREC* FilClearChangePending();
// 1, 2, 3 give 900, 1800, 2700 tenths of a degree; anything else 0.
[[nodiscard]] int FilRotationToTenths(int nCode);
// The file-name record of a macro-language file name: the name as 8-bit text, rewritten by the
// merge when it names one of its data sources, as a 16-bit name record (MacroNameToQMFNAME);
// null for no name or when the record cannot be made. The caller frees it (wfreeQMFNAME).
[[nodiscard]] QMFNAME* FilMacroNameToQMFName(LPCWSTR pwszName);
// For each of the 15 groups in turn, one bit per item (acnt[group] items, their flag bytes in
// pbItemFlags one after the other), set for an item whose flag byte is not 0, packed least
// significant bit first into consecutive bytes of pbTarget from bit 0 of its first byte.
// Answers the number of bytes written.
inline constexpr int kFilFieldGroups = 15;
int FilPackFieldFlags(BYTE* pbTarget, const WORD* pwCounts, const BYTE* pbItemFlags);
// Asks the formatter's code query whether the text (whole) holds the code of kind 1 to 4 (codes
// 36, 83, 165, 130; 0 for another kind): 1 when it answers 0.
[[nodiscard]] int FilQueryCodeKind(int nKind, const WCHAR16* pwzText, void* pRecord);
