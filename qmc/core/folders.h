// folders.h: path and folder operations used while seeding a user's settings (join, normalise,
// root, folder tests, the folder-creation probe, file copy), the registry path helpers, and the
// mapping from shell folder ids to the user's folders on this system (see docs/folders.md).
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// White space off both ends.
std::string SysTrim(const std::string& str);

// Trims both parts; the second alone when the first is empty, else first, one separator,
// second; either result normalised.
std::string SysPathJoin(const std::string& strFirst, const std::string& strSecond);
// Every pair of separators becomes one in a single left-to-right pass (three in a row become
// two), one trailing separator goes (the root "/" stays whole), and the text is trimmed.
std::string SysPathNormalize(const std::string& strPath);
// The text before the last separator; empty without one.
std::string SysPathParent(const std::string& strPath);
// "/" for an absolute path, empty for a relative one.
std::string SysPathRoot(const std::string& strPath);
// True when the path names an existing folder ("/" included).
bool SysDirExists(const std::string& strPath);
// True when the name is an existing file (not a folder).
bool SysFileExists(const std::string& strName);

// The running program's own file path (GetModuleFileNameA with no module), of any length;
// empty when it cannot be read.
std::string SysProgramPath();
// The program's folder with its trailing separator; empty when the path cannot be read.
std::string SysProgramFolder();
// The current folder with a trailing separator; empty when it cannot be read.
std::string SysCurrentFolder();

// What a folder path is good for.
inline constexpr int kSysFolderEmpty = 0;        // empty text
inline constexpr int kSysFolderIsDir = 1;        // an existing folder, or the root itself
inline constexpr int kSysFolderMissing = 2;      // missing, or not a folder
inline constexpr int kSysFolderBadRoot = 4;      // the root is not a folder (a relative path has none)
inline constexpr int kSysFolderRootLocked = 16;  // the root cannot be listed
inline constexpr int kSysFolderLocked = 64;      // the path cannot be read
int SysClassifyFolder(const std::string& strPath);

// True when a file can be made in the folder. An existing folder gets a test file (made and
// removed); a missing one is probed by creating the missing folders and removing them again,
// deepest first, so the disk ends as it was. A relative path is never usable.
bool SysFolderUsable(const std::string& strPath);
// Creates the folder and its missing parents; true when it exists afterwards.
bool SysMakeFolderTree(const std::string& strPath);
// Copies a file over the destination, creating the destination's folders and clearing its
// read-only attribute first.
bool SysCopyFileTo(const std::string& strSource, const std::string& strDest);
// A name in the folder that no file has: the folder joined with a drawn number printed as five
// digits; 100 draws, then an empty text.
std::string SysUniqueFileName(const std::string& strFolder);
// Replaces the source of numbers SysUniqueFileName draws (0 to 32767); null restores the
// default.
using SYSRANDOMPROC = int (*)();
void SysSetRandomForTest(SYSRANDOMPROC pfnRandom);

// The predefined root of an exact root name ("HKEY_LOCAL_MACHINE"), null for anything else.
HKEY SysRegRootFromName(const std::string& strName);
// The trimmed value that "key path\value name" names under the root, or an empty text on any
// failure (a key that does not open, a missing value, one of 255 bytes or more).
std::string SysRegReadValuePath(HKEY hRoot, const std::string& strPath);
// Registry key paths joined with one backslash (both parts trimmed).
std::string SysRegJoin(const std::string& strFirst, const std::string& strSecond);

// The folders that one token expansion works out, built only when a token needs one.
struct SYSFOLDERCACHE {
    std::string strPersonal;        // My Documents: the user's documents folder (created)
    std::string strPrograms;        // no counterpart: empty
    std::string strSendTo;          // no counterpart: empty
    std::string strStartMenu;       // no counterpart: empty
    std::string strStartup;         // no counterpart: empty
    std::string strWindows;         // the program's per-user data folder
    std::string strSystem;          // the same folder
    std::string strMyPictures;      // the user's pictures folder (created)
    std::string strCommonStartup;   // no counterpart: empty
};
// Fills the record; the documents and pictures folders are created when missing.
void SysFolderCacheBuild(SYSFOLDERCACHE& cache);
// How many records have been built in this process, so a test can see when one was.
int SysFolderCacheBuildCount();
// The folder for a shell folder id, empty when it has no counterpart here.
std::string SysFolderForId(const SYSFOLDERCACHE& cache, int nId);
