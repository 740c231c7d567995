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
