// filemgmt.h: the file-management commands that macros and dialogs use: copy, move, delete and
// change the attributes of files, create and remove folders, test what a name is, change the
// working folder, and insert the current file's name; and the folder selector that the file
// dialogs set before they open.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The attribute bits FileChangeAttributes passes on: read-only, hidden, system, archive. Only
// read-only has a meaning on this platform (the owner's write permission); the others are
// accepted and change nothing.
inline constexpr DWORD kFilAttributeMask = 0x27;
// FilSelectDefaultFolder's kind that selects no folder.
inline constexpr int kFilSelectNoFolder = 255;
// What the file commands keep.
struct FILMGMTSTATE {
    LONG lLastResult;      // the file-system library's code of the last create, remove, copy,
                           // delete or move (0 done, negative failed)
    int nSelectedKind;     // the folder kind FileChangeDir sets outside automation; -1 none
    BOOL fFolderRedirect;  // the engine's folder-redirect flag: FileChangeDir sets kind 21
};
extern FILMGMTSTATE g_filMgmt;

// Selects the folder the next FileChangeDir sets and the file dialogs start in: 1 the current
// graphics folder (kind 11), 2 kind 13, 3 kind 15, kFilSelectNoFolder none, any other value the
// current documents folder (kind 2).
void FilSelectDefaultFolder(int nKind);

// The handler of InsertFilename (0x8151), InsertFilenameWithPath (0x8185), FileChangeAttributes
// (0x828B), DirectoryCreate (0x828E), FileRemoveDirectory (0x828F), FileCopy (0x8296),
// FileDelete (0x82AE), FileMove (0x82AF), FileChangeDir (0x82B8), FileExists (0x82C2) and
// DirectoryExists (0x82C3). Names are completed against the current documents folder.
// - The two inserts send product command 0x0335 or 0x0336 and answer its result.
// - Every other command needs parameter 0 as a non-empty text, else -95.
// - FileChangeAttributes: the file must exist (-98); the attributes are parameter 1, or the OR
//   of parameters 1 to n - 1, masked by 0x27; -96 when they cannot be set.
// - Create, remove, copy, delete and move: copy and move need a non-empty destination (-95) and
//   an existing source (-98), delete an existing file (-98). The file-system library's code
//   goes into g_filMgmt.lLastResult and, when the call gives one parameter more than its names
//   (the flag, passed to the library), back into that parameter as an 'F' cell; -96 when the
//   code is negative, else 0.
// - FileChangeDir: from the macro automation server (origin 2) the folders of kinds 11 and 13
//   and the current documents folder take the folder; otherwise kind 21 with the folder-redirect
//   flag, else the selected folder (FilSelectDefaultFolder), if any.
// - FileExists, DirectoryExists: parameter 1 a non-empty text (-95); cell 129 receives 1 for a
//   file (a folder), else 0, and is handed to the macro variable parameter 0 names.
// -93 for another number.
int FilFileCommand(CQMToken* pToken);
