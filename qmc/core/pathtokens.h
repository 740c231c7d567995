// pathtokens.h: path tokens such as "$PERSONAL$" in machine-wide settings, the registry tree
// copy that seeds a user's settings from the machine's with the tokens expanded, and the copy of
// default files into the user's folders.
#pragma once

#include "platform/win/wintypes.h"

#include <optional>
#include <string>

// The key below HKEY_LOCAL_MACHINE whose values, named like tokens, override the folders.
inline constexpr const char* kSysPathTokensKey = "Software\\Tavix\\Kitwarden\\9\\PathTokens";

// One row of the token table: the token (its dollar signs included) and the shell folder id.
struct SYSPATHTOKEN {
    const char* pszToken;
    int nFolderId;
};
inline constexpr int kSysPathTokenCount = 36;
extern const SYSPATHTOKEN g_sysPathTokens[kSysPathTokenCount];

// Replaces the tokens in a text: first by the trimmed, non-empty values of the PathTokens key,
// then by the folders they map to (a token whose folder is unknown stays). Nothing when no
// token was replaced; the caller keeps its text.
std::optional<std::string> SysExpandPathTokens(const std::string& strText);

// Flags of SysRegCopyTree and SysMigrateFiles.
inline constexpr DWORD kSysCopyDestFailed = 0x01;     // destination key not created or opened
inline constexpr DWORD kSysCopySourceFailed = 0x02;   // source key (or the migration key) did not open
inline constexpr DWORD kSysCopyBadSource = 0x04;      // source (or migration key) path unusable
inline constexpr DWORD kSysCopyBadDest = 0x08;        // destination path unusable, or inside the source
inline constexpr DWORD kSysCopyFolderFailed = 0x10;   // a folder named by an expanded value not made
inline constexpr DWORD kSysMigrateCopyFailed = 0x20;  // a file copy failed
inline constexpr DWORD kSysMigrateNoFolders = 0x40;   // the key's folders are missing or unusable
inline constexpr DWORD kSysMigrateNoSource = 0x80;    // a listed file does not exist

// Copies the values of one key path to another ("HKEY_LOCAL_MACHINE\Software\..."), values the
// destination lacks (or holds empty) always and others only with bOverwrite; texts go through
// token expansion, and with bCreateFolders the folders they name are made. bRecurse copies the
// sub-keys the same way. Answers the OR of the flags above, the sub-keys' included.
DWORD SysRegCopyTree(const std::string& strSource, const std::string& strDest, BOOL bRecurse,
                     BOOL bCreateFolders, BOOL bOverwrite);
// Copies the files listed by a key's "FILE_" values from its SOURCEPATH folder to its
// DESTINATIONPATH folder (both token-expanded); existing ones only with bOverwrite. bRecurse
// does the same for the sub-keys. Answers the OR of the flags above.
DWORD SysMigrateFiles(const std::string& strKeyPath, BOOL bRecurse, BOOL bOverwrite);

// Seeds the user's branch from the machine's at start-up: the "Location of Files", "SGML" and
// "Third Party" trees, then the file migration.
void SysSeedUserSettings(BOOL bOverwrite);
