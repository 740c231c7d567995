// wiodoc.h: document files by path (WioDocCreate) and the open flags a file record was opened
// with (WioFileOpenFlags).
#pragma once

#include "platform/maker/wio/wio.h"

// Creates (or empties) the file at the 8-bit path as a document file with a fresh header
// carrying the product, kind and versions given, and answers it open for reading and writing,
// held exclusively, positioned right after the header. Null with commonerr when the path is
// null, the file cannot be created or its header not written; a file that was not there
// before is removed again then.
WFILE* WioDocCreate(const char* pszPath, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor);

// The mode bits the file record was opened with (kWioRead, kWioWrite, kWioExclusive ...);
// 0 for a null file.
[[nodiscard]] DWORD WioFileOpenFlags(const WFILE* pFile);
