// atom.h: atom tables: the process-wide global table (GlobalAddAtom and kin) and the local
// table (AddAtom and kin), each mapping case-insensitive names to 16-bit numbers.
#pragma once

#include "platform/win/wintypes.h"

// The first number of a string atom. Integer atoms (1 to 0xBFFF) stand for themselves: they
// are never stored, never counted and always found.
#define MAXINTATOM 0xC000
#ifndef MAKEINTATOM
#define MAKEINTATOM(i) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#endif

// Adds one use of a name and answers its atom. A name is a text of 1 to 255 bytes (A) or
// 16-bit units (W); names that differ only in the case of their letters are one atom, whose
// name keeps the case it was first added with. A MAKEINTATOM value or a text "#" followed by
// only decimal digits is an integer atom and answers its value. 0 with the last error set for
// an integer of 0 or from 0xC000 up, a text longer than 255 (ERROR_INVALID_PARAMETER), an empty
// text (ERROR_INVALID_NAME), or a full table (ERROR_NOT_ENOUGH_MEMORY).
ATOM WINAPI GlobalAddAtomA(LPCSTR lpString);
ATOM WINAPI GlobalAddAtomW(LPCWSTR lpString);
// The atom of a name without adding a use; an integer atom answers its value. 0 with
// ERROR_FILE_NOT_FOUND for a name not in the table, and as GlobalAddAtom for a bad name.
ATOM WINAPI GlobalFindAtomA(LPCSTR lpString);
ATOM WINAPI GlobalFindAtomW(LPCWSTR lpString);
// Drops one use of a string atom; the last use removes the name and frees its number. Answers
// 0 when done and for an integer atom, which it leaves alone; nAtom with ERROR_INVALID_HANDLE
// for a string atom that is not in the table (so a caller may test either the answer or, after
// SetLastError(0), the last error).
ATOM WINAPI GlobalDeleteAtom(ATOM nAtom);
// Copies the atom's name into lpBuffer (nSize bytes, terminator included; a longer name is cut
// to nSize - 1 bytes) and answers the bytes copied without the terminator. An integer atom's
// name is "#" and its decimal value. 0 with ERROR_INVALID_PARAMETER for atom 0, an integer
// atom of 0xC000 up, a null buffer or nSize below 1; ERROR_INVALID_HANDLE for a string atom
// not in the table.
UINT WINAPI GlobalGetAtomNameA(ATOM nAtom, LPSTR lpBuffer, int nSize);

// The same operations on this process's local table, which is separate from the global one.
ATOM WINAPI AddAtomA(LPCSTR lpString);
ATOM WINAPI FindAtomA(LPCSTR lpString);
ATOM WINAPI DeleteAtom(ATOM nAtom);
UINT WINAPI GetAtomNameA(ATOM nAtom, LPSTR lpBuffer, int nSize);
