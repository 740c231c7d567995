// library.h: loading components by file name. No foreign code is ever loaded: a component is a
// table of named entry points that the program (or a test) registers in-process under the file
// name a caller would load, and LoadLibraryA finds it there.
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#include <initializer_list>
#include <string>

using FARPROC = LONG_PTR (*)();

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOALIGNMENTFAULTEXCEPT 0x0004
#define SEM_NOOPENFILEERRORBOX 0x8000
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008

// One named entry point of a component.
struct PLATENTRY {
    LPCSTR pszName;                      // exported name, compared exactly
    FARPROC pfn;
};

// Makes a component loadable under its file name (the folder part of a later load is ignored,
// ASCII letters compare folded, a name without an extension means ".dll"). Registering a name
// again replaces the entries for later loads. FALSE with ERROR_INVALID_PARAMETER for an empty name
// or an entry without a name or function.
BOOL PlatRegisterComponent(LPCSTR pszFileName, std::initializer_list<PLATENTRY> entries);
// As PlatRegisterComponent, but the component keeps the entries it has under other names: two
// components that share a file name (the writing tools' hyphenation and language modules) each
// add their own entry.
BOOL PlatAddComponentEntries(LPCSTR pszFileName, std::initializer_list<PLATENTRY> entries);
// Removes a component from the list; a module already loaded keeps its entries until freed.
BOOL PlatUnregisterComponent(LPCSTR pszFileName);
// The reference count of a loaded module, 0 for a handle that is not one.
UINT PlatLibraryRefCount(HMODULE hModule);

// Loads a registered component, or counts one more reference to it when it is loaded already
// (the same handle). Null with ERROR_MOD_NOT_FOUND for a name no component has,
// ERROR_INVALID_PARAMETER for a null name.
HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
// As LoadLibraryA; hFile must be null, the flags are accepted and change nothing here.
HMODULE WINAPI LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
// The entry of that name; null with ERROR_PROC_NOT_FOUND for an unknown name or an ordinal
// (a value below 0x10000), ERROR_MOD_NOT_FOUND for a handle that is not a loaded module.
FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Drops one reference; at 0 the module is unloaded and its handle means nothing any more.
// FALSE with ERROR_MOD_NOT_FOUND for a handle that is not a loaded module.
BOOL WINAPI FreeLibrary(HMODULE hModule);

// Makes every later load of that file name (folder ignored, as for loads) fail with dwError
// until it is set again with 0; a null name clears every such failure. For tests: the loads of
// the optional libraries tell a lack of memory (ERROR_NOT_ENOUGH_MEMORY) from a missing file.
void PlatSetLoadFailureForTest(LPCSTR pszFileName, DWORD dwError);

// The process's error mode, answering the previous one. Nothing here ever shows a box for a
// failed load, so the mode is only kept for those who read it back.
UINT WINAPI SetErrorMode(UINT uMode);

// The handle of a loaded component of that name, or null; no reference is counted
// (GetModuleHandleA asks here before it looks at the process's shared libraries).
HMODULE PlatLibraryFind(LPCSTR lpModuleName);

// The path a loaded component was loaded by (as its first LoadLibraryA gave it); FALSE for a
// handle that is not a loaded component.
BOOL PlatLibraryPath(HMODULE hModule, std::string* pstrPath);
