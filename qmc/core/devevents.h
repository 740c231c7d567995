// devevents.h: the display and volume events the main frame passes on: a new display mode
// rebuilds the off-screen surface and rearranges document windows that no longer fit; a
// removable volume is refused while the program uses it, and documents on it let their files go.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// Texts of the volume messages.
inline constexpr UINT kStrVolumeCaption = 3784;
inline constexpr UINT kStrVolumeRemovedSave = 3994;       // followed by 3995
inline constexpr UINT kStrVolumeHasDocs = 3996;           // followed by 3997; %s the documents
inline constexpr UINT kStrVolumeUsedByProgram = 3998;     // followed by 3999
inline constexpr UINT kVolumeUsedStyle = 0x1040;          // MB_SYSTEMMODAL | MB_ICONINFORMATION
inline constexpr UINT kVolumeAskStyle = 0x1024;           // MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNO
inline constexpr UINT kVolumeRemovedStyle = 0x40;
// The component whose presence on a volume keeps it in use.
inline constexpr char kVolumeComponentName[] = "VELMO100.DLL";

// After a display change: nothing when the depth and resolution word are those of the last
// change; else the off-screen surface is made again for the new screen, the display's buffer
// released and, unless the active document window is maximised, the document windows cascaded
// when one reaches past the MDI client's right or bottom edge. Answers 1.
LRESULT AppOnDisplayChange(HWND hWnd, UINT uDepth, DWORD dwResolution);
// The answer to WM_DEVICECHANGE for a volume event (pData a DEV_BROADCAST_VOLUME): 1, or
// BROADCAST_QUERY_DENY when the removal of a volume is refused.
LRESULT AppOnDeviceChange(UINT uEvent, const void* pData);
// 1 when pszPath lies on no removed volume (a relative path counts as available), else 0,
// after telling the user when fReport is set.
int AppCheckDriveAvailable(LPCSTR pszPath, BOOL fReport);
// Whether the program's executable, temporary folder or the component lies on the volume.
[[nodiscard]] BOOL AppDriveUsedByProgram(LPCSTR pszMount);
// Whether an open document's file lies on the volume; the names are added to *pstrNames, one a
// line.
BOOL AppListDocsOnDrive(LPCSTR pszMount, std::string* pstrNames);
// Lets go of the files of the open documents on the volume (they stay open), each document's
// text read in to its end first. FALSE when some text could not be read in; its file is let go
// all the same, since the volume is going.
BOOL AppReleaseDocsOnDrive(LPCSTR pszMount);
// Forgets the removed volumes and the last display mode (for a new start in tests).
void AppResetDeviceState();
