// exitseams.h: the workspace key and record constants (one set, shared by the writer,
// frame/workspace.*, and the reader, core/startdocs.*).
#pragma once

#include "platform/win/wintypes.h"

// The workspace key and what it holds: "DocFiles" (a 16-bit count) and one 352-byte record per
// document, "Document1", "Document2", ...; the start-up reads them back.
inline constexpr char kAppProductKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10";
inline constexpr char kAppWorkspaceSubKey[] = "Workspace";
inline constexpr char kWorkspaceCountValue[] = "DocFiles";
inline constexpr char kWorkspaceDocValuePrefix[] = "Document";
inline constexpr DWORD kWorkspaceRecordSize = 352;
inline constexpr DWORD kWorkspacePathSize = 260;        // the path at offset 0, with its terminator
inline constexpr DWORD kWorkspaceViewModeAt = 300;      // 32-bit view mode
