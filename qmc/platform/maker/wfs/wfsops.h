// wfsops.h: the file-system library's operations on files and folders by name (copy, move,
// delete, create and remove a folder), its expansion of environment references in a path and
// the file-name part of a path.
#pragma once

#include "platform/win/wintypes.h"

// The result code of an operation: 0 done, else minus the system's error number of the Win32
// call underneath (GetLastError), so a code is negative exactly when the operation failed.
inline constexpr int kWfsDone = 0;
// A failure the system gave no number for.
inline constexpr int kWfsFailed = -1;

// Flags of WfsFileCopy and WfsFileMove.
inline constexpr int kWfsReplaceExisting = 0x1;   // an existing target file is replaced
// Flags of WfsCreateDir.
inline constexpr int kWfsCreateParents = 0x1;     // missing folders on the way are made too

// Copies the file pszSource to pszTarget. An existing target is replaced only with
// kWfsReplaceExisting (never a folder or a read-only file); without it the target is left
// alone and -ERROR_FILE_EXISTS answered.
[[nodiscard]] int WfsFileCopy(LPCSTR pszTarget, LPCSTR pszSource, int nFlags);
// Moves or renames pszSource (a file or a folder) to pszTarget; an existing target file is
// replaced only with kWfsReplaceExisting. A file may cross file systems (copied, then removed).
[[nodiscard]] int WfsFileMove(LPCSTR pszTarget, LPCSTR pszSource, int nFlags);
// Deletes a file; a folder or a read-only file is refused (-ERROR_ACCESS_DENIED). nFlags is
// accepted for the callers' sake and changes nothing.
[[nodiscard]] int WfsFileDelete(LPCSTR pszPath, int nFlags);
// Creates a folder; with kWfsCreateParents the missing folders on its way as well. A folder that
// exists already answers -ERROR_ALREADY_EXISTS.
[[nodiscard]] int WfsCreateDir(LPCSTR pszPath, int nFlags);
// Removes an empty folder (-ERROR_DIR_NOT_EMPTY otherwise, -ERROR_DIRECTORY for a file). nFlags
// is accepted and changes nothing: a folder's contents are never removed with it.
[[nodiscard]] int WfsRemoveDir(LPCSTR pszPath, int nFlags);

// Expands the environment references of a path into pszOut (cbOut bytes with the terminator):
// "%NAME%", "${NAME}" and "$NAME" (letters, digits and '_') become the variable's value, and a
// leading "~" followed by a separator or the end becomes $HOME. A reference to a variable that is
// not set stays as written. Answers the length of the result, or -1 (pszOut untouched) when
// nothing was expanded or the result does not fit: the caller keeps its text.
int WfsExpandPath(LPCSTR pszPath, LPSTR pszOut, UINT cbOut);

// The file-name part of a path (after its last separator) into pszOut (cbOut bytes with the
// terminator); answers its length. Empty (0) for a null path, a path ending in a separator, or
// a name that does not fit.
int WfsGetFileName(LPCSTR pszPath, LPSTR pszOut, UINT cbOut);
