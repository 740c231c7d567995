// internal.h: declarations shared only inside the file layer.
#pragma once

#include "platform/maker/wio/wio.h"

#include <string>
#include <sys/types.h>

// wioalloc.cpp
// Sets commonerr from an errno value left by an operation on strPath (which tells a missing
// file from a missing folder) and answers the code set.
int WioSetErrorFromErrno(int nErrno, const std::string& strPath);

// wiofile.cpp
// A serial no other record the layer made has had (WFILE::dwOpenSerial).
DWORD WioNextOpenSerial();

// wiosave.cpp
// The process's file-creation mask, for files that take no other file's permissions.
mode_t WioUmask();

// wioname.cpp
// The 8-bit path a name holds, or false (commonerr kWioErrBadArg) for a kind without a path or
// text that is not valid.
bool WioPathFromName(const QMFNAME* pName, std::string& strPath);
// The plain path a namespace item of the object broker tells (its file-name property), as 8-bit
// text; empty when it tells none.
std::string WioItemPath(IMoniker* pItem);
// The path a record names as text: WioPathFromName, and for a namespace item the plain path it
// tells. False (commonerr set) when it names none.
bool WioTextPathFromName(const QMFNAME* pName, std::string& strPath);

// wioprotect.cpp
// Reads and writes at the record's position through its cipher (pCipherOps set), with the
// results of wread and wwrite.
LONG WioProtectedRead(WFILE* pFile, void* pBuffer, DWORD cb);
LONG WioProtectedWrite(WFILE* pFile, const void* pBuffer, DWORD cb);
