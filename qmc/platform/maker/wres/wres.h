// wres.h: the language resource library: the program's texts by module and number, read from
// the resource file that the build makes from res/en (quillmark.qrs beside the program, or the
// file or folder that QUILLMARK_RESOURCES names).
#pragma once

#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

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
// Text uNumber of module uModule as a string, empty when it cannot be loaded.
[[nodiscard]] std::string WresLoadText(UINT uModule, UINT uNumber);
// The numbers of the texts (and binary resources) module uModule holds, ascending; empty when
// there is no such module or no resource file.
[[nodiscard]] std::vector<UINT> WresModuleNumbers(UINT uModule);
// Frees a text of WresLoadString or WresFormatString; NULL is allowed.
void WresFreeString(LPSTR psz);
// A heap copy of pszFormat with "%1" to "%9" replaced by the arguments of those numbers (an
// argument not given, or null, by nothing) and "%%" by "%"; any other '%' stays as it is.
// Freed with WresFreeString. NULL for a null format or when memory runs out.
LPSTR WresFormatString(LPCSTR pszFormat, const LPCSTR* ppszArgs, int cArgs);

// Loads the resource file at pszPath in place of the one in use. FALSE when it cannot be read
// (ERROR_FILE_NOT_FOUND and kin) or is damaged (ERROR_INVALID_DATA); the file in use then stays.
BOOL WresUseFile(LPCSTR pszPath);
// Forgets the file in use; the next WresLoadString looks for the default file again.
void WresReset();

// Where the resource file is looked for: QUILLMARK_RESOURCES when set (a file, or a folder that
// holds quillmark.qrs), else quillmark.qrs in the folder of the program library.
std::string WresDefaultPath();

// ---- Binary resources ----
// A binary resource of the language resource library lives in the module numbered by its type
// (0x100 to 0x1FF), written as a text of hexadecimal byte pairs (blanks between pairs allowed).
inline constexpr UINT kWresFirstDataType = 0x100;
inline constexpr UINT kWresLastDataType = 0x1FF;
// The help assistant's element-name tables: binary resources of their own type.
inline constexpr UINT kWresElementNamesType = 0x7CA4;
// The resources of the named type "GIF" (small pictures the published pages use).
inline constexpr UINT kWresGifType = 0x7C47;
// The program's own bar resources (res/en/toolbars.txt), by bar number.
inline constexpr UINT kWresToolbarType = 0x8004;

// A heap copy of the bytes of resource uNumber of type uType, their count in *pcbData; the
// caller gives it back to WresFreeData. NULL when there is none (ERROR_RESOURCE_NAME_NOT_FOUND,
// or ERROR_RESOURCE_TYPE_NOT_FOUND for a type outside the binary range and not
// kWresElementNamesType or kWresGifType), when its text is not
// byte pairs (ERROR_INVALID_DATA) or when memory runs out. An empty resource answers a
// one-byte block and a count of 0.
LPVOID WresLoadData(UINT uType, UINT uNumber, DWORD* pcbData);
// Frees a block of WresLoadData; NULL is allowed.
void WresFreeData(LPVOID pData);
