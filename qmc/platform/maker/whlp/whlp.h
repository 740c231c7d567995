// whlp.h: the help service of the maker's shared libraries.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr DWORD kWhlpContents = 0x4000;           // the help contents
inline constexpr DWORD kWhlpTopicFlags = 0x40001004;     // a topic by number

// SEAM: the help service will open the help viewer at the contents or a topic; the stand-in
// records the flags and the topic and answers TRUE.
BOOL WhlpHelpInvoke(HWND hWnd, DWORD dwFlags, DWORD dwTopic);
