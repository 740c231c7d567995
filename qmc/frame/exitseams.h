// exitseams.h: stand-ins for the frame routines the program's exit calls: the writing of the
// workspace and the application-wide clean-up.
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
// walk. The frame's enumerator classes will derive from it; FrmEnumChildProc (engine/pagedraw.h)
// hands it the windows of EnumChildWindows.
class CFrmWindowEnumerator {
public:
    virtual ~CFrmWindowEnumerator() = default;
    virtual BOOL Visit(HWND hWnd) = 0;
};

// Writes the open documents under the workspace key, which is made afresh. FALSE when the key
// cannot be opened or made.
BOOL AppSaveWorkspace();

// The program's clean-up at exit, the first step of ExitInstance.
void AppExitCleanup();
