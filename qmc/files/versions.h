// versions.h: the version commands over the suite's versioning component and the launchers of
// four dialogs of the file layer.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;
struct HWND__;

// The versioning component's registration: the default value of this key under
// HKEY_CLASSES_ROOT is the path of its server library.
inline constexpr char kFilVersionsServerKey[] = "CLSID\\{6D3B2A41-7C0E-4F5A-9E21-3B8C4D5E6F70}\\InProcServer32";
// The component's two further libraries, loaded from the server library's folder first.
inline constexpr char kFilVersionsImplodeLibrary[] = "IMPLODE.DLL";
inline constexpr char kFilVersionsSupportLibrary[] = "QMVERSUP.DLL";
// The server library's entry points:
//   archive  int (HWND hWndMain, LPCSTR pszPath): keeps the document's current version;
//   info     int (LPCSTR pszPath, DWORD* pdwVersions): non-zero with the count of versions kept;
//   retrieve int (HWND hWndMain, LPCSTR pszPath, LPCSTR pszTarget): 1 when a chosen version was
//            written to pszTarget.
inline constexpr char kFilVersionsArchiveEntry[] = "VersionArchive";
inline constexpr char kFilVersionsInfoEntry[] = "VersionInformation";
inline constexpr char kFilVersionsRetrieveEntry[] = "VersionRetrieve";
using FILVERSIONARCHIVE = int (*)(HWND hWndMain, LPCSTR pszPath);
using FILVERSIONINFO = int (*)(LPCSTR pszPath, DWORD* pdwVersions);
using FILVERSIONRETRIEVE = int (*)(HWND hWndMain, LPCSTR pszPath, LPCSTR pszTarget);

// Texts and messages.
inline constexpr UINT kFilMsgVersionOpened = 3449;       // the retrieved version opened as %s
inline constexpr UINT kFilStrRetrieveTitle = 3451;
inline constexpr UINT kFilStrRetrieveText = 3452;
inline constexpr UINT kFilMsgReplaceWithVersion = 3453;
inline constexpr UINT kFilMsgSaveBeforeArchive = 3454;
inline constexpr UINT kFilMsgNoVersionsUnsaved = 3455;
inline constexpr UINT kFilMsgNoVersioning = 3456;

// 1 when the component's registration can be read and the server library it names exists.
[[nodiscard]] BOOL FilVersionsInstalled();
// Loads the component's three libraries and its entry points once: 0 loaded, -96 when the
// registration, a library or an entry point is missing (nothing stays loaded then).
[[nodiscard]] int FilLoadVersions();
// Lets the component's libraries go, so the next use loads them again.
void FilUnloadVersions();

// The first free name beside the document for a retrieved version: 1, 2, ... put before the
// extension ("doc.qmd": "doc1.qmd", then "doc2.qmd"). Empty when none is free below 10,000.
[[nodiscard]] std::string FilVersionTargetName(LPCSTR pszPath);
// Retrieves a version of the document at pszPath (the component loaded) beside it and, when the
// user lets it replace the open document, closes that window and renames the version over the
// document in one step (the document stays when the rename fails); then opens the document or
// the version. 1 done, 0 when nothing was archived, the component wrote nothing, or the
// replacement or the open could not be made (the version written is then removed).
[[nodiscard]] int FilRetrieveVersion(LPCSTR pszPath);

// The version commands: 0 done; 160 (archive) or -96 (retrieve) without the component.
int TavixVersionArchiveCurrentDlg(CQMToken* pToken);
int TavixVersionRetrieveCurrentDlg(CQMToken* pToken);
int TavixVersionRetrieveDocumentDlg(CQMToken* pToken);

// The launchers of UndeleteDlg (0x8004), WordLetterspaceDlg (0x801A), InternetPublisherDlg
// (0x804D) and AssociateDlg (0x80A5): each runs its dialog modally and answers 1.
int FilLaunchUndeleteDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int FilLaunchWordLetterspaceDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int FilLaunchInternetPublisherDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int FilLaunchAssociateDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
