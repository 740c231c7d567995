// resource.h: binary resources of the language resource library by type and number, through
// the Win32 resource calls (FindResourceA, LoadResource, LockResource, SizeofResource).
// There is one resource module, so the module handle is not looked at.
#pragma once

#include "platform/win/winuser.h"

// MAKEINTRESOURCE is in winuser.h.
// Resource types (numbers 1 to 255 only).
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)

#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif

// The resource lpName (a number, or "#number") of type lpType (a number from 1 to 255, or
// "#number", or the named type "GIF"). NULL with ERROR_RESOURCE_TYPE_NOT_FOUND for another named
// or an out-of-range type,
// ERROR_RESOURCE_NAME_NOT_FOUND when there is no such resource. A found resource stays in
// memory for the rest of the run, so its handle and data never go stale.
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID WINAPI LockResource(HGLOBAL hResData);
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
// Nothing to free: resources stay loaded.
inline BOOL FreeResource(HGLOBAL) { return FALSE; }
