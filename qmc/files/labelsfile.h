// labelsfile.h: labels files on disk: opening one for changing (or only for reading), writing one
// anew from a prefix area, and closing an open one. A labels file is a document-container file
// of product 1 and kind 68 whose prefix holds the label definitions and whose body is empty.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;
struct WFILE;

inline constexpr BYTE kFilLabelsProduct = 1;
inline constexpr BYTE kFilLabelsKind = 68;
// The open modes: read-write held exclusively, read-only.
inline constexpr DWORD kFilLabelsModeWrite = 0x4000003;
inline constexpr DWORD kFilLabelsModeRead = 0x81;

// Opens the labels file at pszPath for reading and writing; when that fails, for reading only,
// with *pfReadOnly set. Null when it cannot be opened at all (or for a null path).
[[nodiscard]] WFILE* FilOpenLabelsFile(const char* pszPath, BOOL* pfReadOnly);
// Writes the labels file at pszPath anew from pArea: a new container beside it (the path with
// "~" appended) gets the prefix and the header's size, and only after the whole write replaces
// the old file by rename; pOpen (the old file, open; may be null) is closed before the rename.
// 0 on success; else non-zero with the old file as it was (pOpen still closed) and no file beside.
int FilWriteLabelsFile(const char* pszPath, PFXAREA* pArea, WFILE* pOpen);
// Closes the file when it is open (not null).
void FilCloseFileIfOpen(WFILE* pFile);
