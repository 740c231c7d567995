// filepaths.h: completing a bare file name with the folder of its kind, the 8.3 name test, the
// folders last used for each kind in this run, and the check of a saved file's size.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// The folder kinds of FilQualifyWithFolder: the "Location of Files" setting, or the folder last
// used for that kind in this run. Kinds 0, 8, 9 and any above 25 use the current folder.
enum : int {
    kFilFolderCurrent = 0,
    kFilFolderDocuments = 1,                      // "Documents"
    kFilFolderCurrentDocuments = 2,
    kFilFolderTemplates = 3,                      // "Template Folder"
    kFilFolderAdditionalTemplates = 4,            // "Additional Templates Folder"
    kFilFolderSpreadsheets = 5,                   // "Spreadsheet Folder"
    kFilFolderSpreadsheetsSupplemental = 6,       // "Spreadsheet Supplemental Folder"
    kFilFolderLabels = 7,                         // the folder of the "Label File"
    kFilFolderGraphics = 10,                      // "Graphics Folder"
    kFilFolderCurrentGraphics = 11,
    kFilFolderGraphicsSupplemental = 12,          // "Graphics Supplemental Folder"
    kFilFolderCurrentGraphicsSupplemental = 13,
    kFilFolderFancyBorders = 14,                  // "Fancy Borders Folder"
    kFilFolderCurrentFancyBorders = 15,
    kFilFolderBackup = 16,                        // "Backup Folder"
    kFilFolderMacros = 17,                        // "Macro Folder"
    kFilFolderMacrosSupplemental = 18,            // "Macro Supplemental Folder"
    kFilFolderDatabases = 19,                     // "Database Folder"
    kFilFolderDatabasesSupplemental = 20,         // "Database Supplemental Folder"
    kFilFolderStylesAndVariables = 21,            // last used for style and variable files
    kFilFolderCurrentSpreadsheets = 22,
    kFilFolderCurrentSpreadsheetsSupplemental = 23,
    kFilFolderCurrentDatabases = 24,
    kFilFolderCurrentDatabasesSupplemental = 25,
};

// The folder of a kind with no trailing separator: its setting, or for a "current" kind the
// folder last used for it in this run (until one is, the setting of the kind it follows:
// Documents for 2 and 21, Graphics for 11 and so on). An empty setting, and the kinds without
// a folder of their own, give the process's current folder.
[[nodiscard]] std::string FilFolderOfKind(int nKind);
// Remembers the folder last used for a "current" kind (2, 11, 13, 15, 21 to 25) for the rest of
// the run; other kinds, a null or an empty folder are ignored.
void FilSetCurrentFolder(int nKind, LPCSTR pszFolder);
// Forgets every folder FilSetCurrentFolder remembered.
void FilResetCurrentFolders();

// Completes pszName into pszResult (cbResult bytes with the terminator). A document-management
// path is copied unchanged, and not checked. A name without a folder (no '/') is placed in the
// folder of nKind; a name with one is kept. A file name without an extension then gets "." for kinds 1 and 2
// (with the default document extension when "Use Default Document Extension" is on) and "."
// with the template extension for kinds 3 and 4; other kinds add nothing. With fCheck the
// result must pass FilCheckFileName (reporting why it does not). 1 done; 0 when the check
// fails or the result does not fit (pszResult then empty).
[[nodiscard]] int FilQualifyWithFolder(LPCSTR pszName, LPSTR pszResult, UINT cbResult, int nKind, BOOL fCheck);

// 1 when the name has the 8.3 form: at most 12 characters, no space, at most 8 characters
// before a single dot that is not the first character, at most 3 after it; else 0.
[[nodiscard]] int FilIsShortFileName(LPCSTR pszName);

// Sets g_lFilSavedSize for the file just saved at pszPath, or reports why it cannot. A
// document-management path gives 0. A native file (fNative) passes when its length is the size
// its header records at byte 20, or that size rounded up to a multiple of 512. Another file
// takes the size the file layer finds for its name. 0 when the size was set, else the message
// reported (kFilMsgSize*).
int FilCheckSavedSize(LPCSTR pszPath, BOOL fNative);
