// ftpserver.h: FTPSERVER, the destination of an upload of published files: a folder on a local
// or network drive (no host) or a folder on an FTP server. The upload dialogs keep the entries in
// the registry; a publish run's list of created files holds the one it uploads to.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr int kFtpNameChars = 100;
inline constexpr int kFtpHostChars = 200;
inline constexpr int kFtpUserChars = 100;
inline constexpr int kFtpPasswordChars = 100;
inline constexpr int kFtpFolderChars = 300;

struct FTPSERVER {
    DWORD reserved = 0;                      // cleared, not otherwise used
    char name[kFtpNameChars] = {};           // the entry's name: its registry value name
    char host[kFtpHostChars] = {};           // the FTP server; empty for a local or network folder
    WORD port = 0;                           // 0 for the default port
    char user[kFtpUserChars] = {};
    char password[kFtpPasswordChars] = {};   // empty when asked at connection time
    char folder[kFtpFolderChars] = {};       // destination folder on the server or disk
    BOOL stored = FALSE;                     // the entry exists in the registry
    BOOL changed = FALSE;                    // the entry must be written
    BOOL deleted = FALSE;                    // the entry must be removed
    BOOL askPassword = FALSE;                // the password is asked before connecting
    BOOL passwordGiven = FALSE;              // the password was entered in this program run
};

class CSysRegKey;

// The server entries' key, where the server dialogs keep one binary value per entry.
inline constexpr char kFtpServersKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Internet\\FTP Servers";
// The largest stored form of an entry.
inline constexpr DWORD kFtpStoredMax = 1024;
// The server dialog's controls.
inline constexpr int kFtpCtlName = 50;
inline constexpr int kFtpCtlHost = 51;
inline constexpr int kFtpCtlPort = 52;
inline constexpr int kFtpCtlUser = 53;
inline constexpr int kFtpCtlPassword = 54;
inline constexpr int kFtpCtlAskPassword = 56;
inline constexpr int kFtpCtlFolder = 57;

// Every field 0 or empty.
void FtpServerClear(FTPSERVER* pServer);
// Reads the dialog's controls: a checked box 56 sets askPassword and empties the password, else
// the password comes from 54; an empty or non-numeric port is 0; changed = 1.
void FtpServerFromDialog(FTPSERVER* pServer, HWND hDlg);
// Writes the controls: the password only when it is not asked, the port only when not 0.
void FtpServerToDialog(const FTPSERVER* pServer, HWND hDlg);
void FtpServerMarkDeleted(FTPSERVER* pServer);
// 1 when the names are equal ignoring case.
[[nodiscard]] BOOL FtpServerSameName(const FTPSERVER* pServer, const FTPSERVER* pOther);
// 1 when host, user and password are equal ignoring case and the ports are equal.
[[nodiscard]] BOOL FtpServerSameConnection(const FTPSERVER* pServer, const FTPSERVER* pOther);
// Copies host, user, password, folder, port, askPassword and passwordGiven; changed = 1.
void FtpServerCopyConnection(FTPSERVER* pServer, const FTPSERVER* pOther);
// The stored form (host, 0, u16 port, user, 0, askPassword byte, password, 0, folder, 0). The
// password is never stored: the form holds an empty one and askPassword 1. Its length, at most
// cbOut (0 when it does not fit).
DWORD FtpServerToStored(const FTPSERVER* pServer, BYTE* pOut, DWORD cbOut);
// Reads a stored form of cb bytes, field by field within cb, into the record named pszName: 1,
// or 0 for a damaged form (a field without its terminator, a missing port). A password found
// in an older form is used in this run and the entry is marked changed, so that it is written
// back without it.
BOOL FtpServerFromStored(FTPSERVER* pServer, LPCSTR pszName, const BYTE* pData, DWORD cb);
// Stored and deleted: the value is deleted (DeleteValue's result). Else 0 when not changed; else
// the stored form is written (SetValue's result) and the entry is stored and unchanged.
LONG FtpServerSave(FTPSERVER* pServer, CSysRegKey& key);
// 1 when a connection may go ahead: no host, a password that is not asked, or one given in this
// run; else the password dialog runs for the record (1 for OK, 0 for Cancel).
BOOL FtpServerAskPassword(FTPSERVER* pServer, HWND hOwner);

// The server dialogs the uploads show, which the dialogs register at start-up: the replace
// question (IDCANCEL, IDNO, 5 for yes to all, else replace) and the password dialog, which fills
// the record's password and sets passwordGiven on OK (IDOK, else refused).
struct FTPDIALOGHOOKS {
    INT_PTR (*pfnConfirmReplace)(LPCSTR pszName, HWND hOwner);
    INT_PTR (*pfnAskPassword)(FTPSERVER* pServer, HWND hOwner);
};
// Registers the dialogs (null: none).
void FtpSetDialogHooks(const FTPDIALOGHOOKS* pHooks);
// SEAM: the replace dialog (CWebConfirmDlg) of the server dialogs; until they register it, the
// call is recorded and answered IDOK (replace this file).
INT_PTR FtpRunConfirmReplace(LPCSTR pszName, HWND hOwner);
// SEAM: the password dialog (CWebPasswordDlg) of the server dialogs; until they register it, the
// call is recorded and answered IDCANCEL (no password, no connection).
INT_PTR FtpRunPasswordDialog(FTPSERVER* pServer, HWND hOwner);
