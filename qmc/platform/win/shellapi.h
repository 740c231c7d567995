// shellapi.h: the shell's calls on windows: whether a window takes dropped files, the files the
// desktop drops on it (WM_DROPFILES with a drop handle), and the device-change events of
// removable volumes (WM_DEVICECHANGE with a volume record).
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// Sets (fAccept) or clears the window's WS_EX_ACCEPTFILES style bit, which the drop injection
// honours.
void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept);

// Adds a document to the shell's list of recently used documents. The desktop keeps a list of
// its own, so the call is only reported to the seam recorder and does nothing else.
inline constexpr UINT SHARD_PATHA = 0x00000002;
void WINAPI SHAddToRecentDocs(UINT uFlags, const void* pv);

// ---- Dropped files ----

QM_DECLARE_HANDLE(HDROP);

// For iFile 0xFFFFFFFF: the number of files. Else the length of file iFile's name without its
// terminator; with a buffer, the name is copied (cut to cch - 1 characters and terminated) and
// the length copied is answered. 0 for an unknown handle or an index past the last file.
UINT WINAPI DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// Where the drop happened, in the client coordinates of the window it was dropped on; FALSE
// for an unknown handle.
BOOL WINAPI DragQueryPoint(HDROP hDrop, POINT* ppt);
// Frees the drop's record; the handle is unknown from then on.
void WINAPI DragFinish(HDROP hDrop);

// The desktop's drop (the screen presenter calls it; tests inject through it): posts
// WM_DROPFILES with a new drop handle to hWnd when the window takes files. Answers the handle,
// or null when the window is gone, takes no files or the list is empty.
HDROP PlatDropFiles(HWND hWnd, const std::vector<std::string>& files, POINT pt);
// Drop handles not yet finished (for tests that check that every drop is ended).
[[nodiscard]] size_t PlatOpenDropCount();
// The desktop's drop of a text (UTF-8) at a screen point: handed to the handler that the
// framework's drag and drop installs (it delivers the drop as a drag from another program).
// Answers whether a window took it; FALSE without a handler.
using PLATTEXTDROP = BOOL (*)(POINT ptScreen, const std::string& strText);
void PlatSetTextDropHandler(PLATTEXTDROP pfn);
BOOL PlatDropText(POINT ptScreen, const std::string& strText);

// ---- Device changes of removable volumes ----

#define DBT_DEVICEARRIVAL 0x8000
#define DBT_DEVICEQUERYREMOVE 0x8001
#define DBT_DEVICEQUERYREMOVEFAILED 0x8002
#define DBT_DEVICEREMOVEPENDING 0x8003
#define DBT_DEVICEREMOVECOMPLETE 0x8004
#define DBT_DEVTYP_VOLUME 0x00000002
#define BROADCAST_QUERY_DENY 0x424D5144

struct DEV_BROADCAST_HDR {
    DWORD dbch_size;
    DWORD dbch_devicetype;
    DWORD dbch_reserved;
};

// A volume: where a drive letter mask would name its drives, this system's record names the
// volume's mount points: dbcv_pszMounts is a list of paths, each ended by a 0, the list by an
// empty one.
struct DEV_BROADCAST_VOLUME {
    DWORD dbcv_size;
    DWORD dbcv_devicetype;       // DBT_DEVTYP_VOLUME
    DWORD dbcv_reserved;
    LPCSTR dbcv_pszMounts;
    WORD dbcv_flags;
};

// The mount points of a volume record, or none for another device type or a null record.
[[nodiscard]] std::vector<std::string> PlatVolumeMounts(const void* pData);

// Sends WM_DEVICECHANGE (uEvent, the volume record of the mount points) to every top-level
// window, as a watcher of the system's mounts does. For DBT_DEVICEQUERYREMOVE the answer is
// BROADCAST_QUERY_DENY when any window refused, else TRUE; for other events TRUE.
LRESULT PlatBroadcastVolumeEvent(UINT uEvent, const std::vector<std::string>& mounts);

// ---- Starting programs ----

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// Starts the program lpFile with the verb "open" (or a null verb, which means the same): the
// parameters are split at blanks into its arguments and the program is started without a
// shell (a name without '/' is looked up in PATH; lpDirectory, when given, is the folder that
// holds it). Answers a value above 32 on success, else SE_ERR_FNF (no such program),
// SE_ERR_ACCESSDENIED, SE_ERR_OOM, or SE_ERR_NOASSOC for any other verb, which has no handler
// here. hwnd and nShowCmd are taken and not used.
HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                               INT nShowCmd);

// ---- Web addresses ----

// Opens the address in the desktop's browser (xdg-open, as an argument vector) when the
// program runs on a desktop; headless (as in every test) the address is only recorded. TRUE
// when it was opened or recorded.
BOOL PlatOpenUrl(LPCSTR pszUrl);
// The addresses PlatOpenUrl was given, oldest first, and their reset. For tests.
const std::vector<std::string>& PlatOpenedUrlsForTest();
void PlatOpenedUrlsResetForTest();
