// exitseams.h: the workspace key and record constants (one set, shared by the writer,
// frame/workspace.*, and the reader, core/startdocs.*) and the window walk's stand-in.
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

// SEAM: a walk over windows: each window is handed to Visit, which answers FALSE to end the
// walk. The frame's enumerator classes will derive from it; FrmEnumChildProc (frame/viewwindow.h)
// hands it the windows of EnumChildWindows.
class CFrmWindowEnumerator {
public:
    virtual ~CFrmWindowEnumerator() = default;
    virtual BOOL Visit(HWND hWnd) = 0;
};
