// profile.h: reading private-profile files: text files of "[section]" lines and "key=value"
// lines, with ';' starting a comment line.
#pragma once

#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

// Reads the value of a key of a section of the file (section and key names compare without
// regard to ASCII case; blanks around names and values are dropped, and one pair of quotes
// around a value). A null section lists the file's section names, a null key the section's key
// names, each ended by a 0 and the list by another. When there is no such value, the default
// (null: empty) with its trailing blanks dropped. A file name without a folder names a file in
// the program's per-user data folder. Answers the characters copied without the terminator;
// a value cut to the buffer answers nSize - 1 (nSize - 2 for a cut list). A file that cannot
// be read answers as a missing value does, with ERROR_FILE_NOT_FOUND as the last error.
DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);

// Sets the value of a key of a section of the file (a file name without a folder as above): the
// key's line is replaced, a missing key is added at the end of its section and a missing section
// at the end of the file (which is made when missing). The file is written whole beside itself
// and renamed over the old one. FALSE (with the last error) for a null argument or a failed write;
// deleting keys and sections (null key or value) is not supported.
BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);

// The per-user "win.ini" of the profile functions, read as GetPrivateProfileStringA reads it.
DWORD WINAPI GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize);
// A number of "win.ini": the value's leading decimal digits (an optional '-' first); the default
// when the value is missing or does not start with a digit.
UINT WINAPI GetProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault);
