// nspath.h: opening a file by the name a user or a setting gives (SysParseNamespacePath).
#pragma once

#include "platform/maker/wio/wio.h"

// Opens the file the 8-bit path names with the file layer's mode bits (kWioRead ...;
// kWioDocKind asks for its kind) and stores the file's document kind in *pwKind
// (kWioKindDocument for a document file of this program, else 0; may be null). A virtual path
// ("@DADedadar\...") is first turned into its plain path: its deepest existing part and the
// missing rest. dwReserved is
// 0. Null with the file layer's error in commonerr when the file cannot be opened.
[[nodiscard]] WFILE* SysParseNamespacePath(const char* pszPath, DWORD dwMode, DWORD dwReserved, WORD* pwKind);
