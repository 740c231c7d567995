// wres.h: the language resource library: the program's texts by module and number, read from
// the resource file that the build makes from res/en (quillmark.qrs beside the program, or the
// file or folder that QUILLMARK_RESOURCES names).
#pragma once

#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

#include <string>

inline constexpr UINT kWresModuleLanguage = 0;      // the language resource library's texts
inline constexpr UINT kWresModuleShared = 0xFFFB;   // the texts of the maker's shared libraries
inline constexpr char kWresFileName[] = "quillmark.qrs";
inline constexpr char kWresPathVariable[] = "QUILLMARK_RESOURCES";


// A heap copy of text uNumber of module uModule (UTF-8), which the caller gives back to
// WresFreeString; an empty text answers an empty copy. NULL when the module holds no such text
// (ERROR_RESOURCE_NAME_NOT_FOUND), no resource file could be loaded
// (ERROR_RESOURCE_DATA_NOT_FOUND) or memory ran out (ERROR_NOT_ENOUGH_MEMORY). The first call
// loads the file from WresDefaultPath when none was given with WresUseFile.
LPSTR WresLoadString(UINT uModule, UINT uNumber);
// Frees a text of WresLoadString; NULL is allowed.
void WresFreeString(LPSTR psz);

// Loads the resource file at pszPath in place of the one in use. FALSE when it cannot be read
// (ERROR_FILE_NOT_FOUND and kin) or is damaged (ERROR_INVALID_DATA); the file in use then stays.
BOOL WresUseFile(LPCSTR pszPath);
// Forgets the file in use; the next WresLoadString looks for the default file again.
void WresReset();

// Where the resource file is looked for: QUILLMARK_RESOURCES when set (a file, or a folder that
// holds quillmark.qrs), else quillmark.qrs in the folder of the program library.
std::string WresDefaultPath();
