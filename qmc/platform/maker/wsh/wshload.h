// wshload.h: the shared library's second try at loading a library by name.
#pragma once

#include "platform/win/library.h"

// Tries the library again through the shared library's own search; null when it cannot be
// loaded (the last error tells why).
HMODULE WshLoadLibrary(LPCSTR pszName);

// Where the installation keeps its country setting.
inline constexpr char kWshCountryKey[] = "Software\\Tavix\\Shared Settings\\10";
inline constexpr char kWshCountryValue[] = "Country ID";
// The installation's country identifier: the low byte of the 32-bit "Country ID" under
// HKEY_LOCAL_MACHINE\Software\Tavix\Shared Settings\10; 0 when it is missing or not 4 bytes.
// A non-zero identifier asks for input-method support.
[[nodiscard]] BYTE WshGetCountryID();
