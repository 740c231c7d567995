// registry.h: the registry: predefined roots, keys opened by handle, typed values, and the
// text files that keep each root between runs (see docs/registry.md for the file format).
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#include <string>

// The predefined roots. Like Win32's, they are fixed handle values that never need closing;
// the 32-bit pattern is sign-extended to the pointer width.
#define QM_PREDEFINED_HKEY(v) (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(v)))))
#define HKEY_CLASSES_ROOT QM_PREDEFINED_HKEY(0x80000000)
#define HKEY_CURRENT_USER QM_PREDEFINED_HKEY(0x80000001)
#define HKEY_LOCAL_MACHINE QM_PREDEFINED_HKEY(0x80000002)
#define HKEY_USERS QM_PREDEFINED_HKEY(0x80000003)
#define HKEY_PERFORMANCE_DATA QM_PREDEFINED_HKEY(0x80000004)
#define HKEY_CURRENT_CONFIG QM_PREDEFINED_HKEY(0x80000005)
#define HKEY_DYN_DATA QM_PREDEFINED_HKEY(0x80000006)

// Value types the system names; any other 32-bit type is stored and returned as given.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11

// Access rights of a key handle.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
// Shared with other object kinds (files, events): spelled exactly as their headers spell them,
// so that either header may come first.
#ifndef READ_CONTROL
#define READ_CONTROL 0x00020000L
#endif
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000L
#endif
#ifndef STANDARD_RIGHTS_READ
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000L
#endif
#define KEY_READ ((STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) & ~SYNCHRONIZE)
#define KEY_WRITE ((STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY) & ~SYNCHRONIZE)
#define KEY_EXECUTE (KEY_READ & ~SYNCHRONIZE)
#define KEY_ALL_ACCESS ((STANDARD_RIGHTS_ALL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | \
                         KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK) & ~SYNCHRONIZE)
#ifndef MAXIMUM_ALLOWED
#define MAXIMUM_ALLOWED 0x02000000L
#endif
#ifndef GENERIC_READ
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
#endif

// Options and dispositions of RegCreateKeyExA.
#define REG_OPTION_RESERVED 0x00000000L
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// Status codes the registry answers besides those of winerror.h.

// Opening and closing keys. An empty or null sub-key opens a second handle on hKey itself (for
// RegOpenKeyA and RegCreateKeyA too: a second handle that the caller closes, never the same one).
// Sub-keys may name several levels separated by '\'. Key and value names compare with ASCII
// letters folded (other bytes must match exactly) and keep the case they were created with.
LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                               REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes,
                               PHKEY phkResult, LPDWORD lpdwDisposition);
LSTATUS WINAPI RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS WINAPI RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LSTATUS WINAPI RegCloseKey(HKEY hKey);
// Every change is on disk when the call that made it returns, so flushing only checks the handle.
LSTATUS WINAPI RegFlushKey(HKEY hKey);

// Values. The type is kept exactly as given (any 32 bits) and the data byte for byte: a REG_SZ
// stored without its terminator reads back without one.
LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                LPBYTE lpData, LPDWORD lpcbData);
LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                              const BYTE* lpData, DWORD cbData);
LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);
// The default (unnamed) value of a sub-key as text: REG_SZ only; a key without a default value
// answers an empty text.
LSTATUS WINAPI RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, PLONG lpcbData);
// Sets the default value of a sub-key (created when missing) to a REG_SZ text with its terminator.
LSTATUS WINAPI RegSetValueA(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD cbData);

// Deletes a key that has no sub-keys (5 otherwise, and nothing changes).
LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);

// Enumeration: sub-keys in name order (letters folded to upper case), values in the order they
// were first set. Past the end: 259.
LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                             LPSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime);
LSTATUS WINAPI RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName);
LSTATUS WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                             LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Counts and longest names (characters, no terminator) and longest data (bytes) of a key.
// Keys have no class, security descriptor or write time here: those answer empty and 0.
LSTATUS WINAPI RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                LPDWORD lpcbSecurityDescriptor, FILETIME* lpftLastWriteTime);

// The file that keeps a root (HKEY_CURRENT_USER and the other persisted roots), or an empty
// text for a root that is not persisted.
std::string RegRootFilePath(HKEY hRoot);
// The installation defaults that HKEY_LOCAL_MACHINE starts from when the user has no file of
// it: $QUILLMARK_DEFAULTS when set, else res/registry/hklm-defaults.txt in the source tree.
std::string RegMachineDefaultsPath();
// The installation defaults that HKEY_CLASSES_ROOT starts from when the user has no file of it:
// hkcr-defaults.txt in the folder of RegMachineDefaultsPath.
std::string RegClassesDefaultsPath();

// Forgets every root read into memory and every open handle, as if the program restarted: the
// next call reads the files again.
void RegStoreDropForTest();
// Called while a root's file is being written, after each piece: bytes written so far and the
// total. A test uses it to stop a process in the middle of a write. Null removes it.
using REGWRITEHOOK = void (*)(size_t cbDone, size_t cbTotal);
void RegSetWriteHookForTest(REGWRITEHOOK pfnHook);
