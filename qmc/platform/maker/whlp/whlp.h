// whlp.h: the help service of the maker's shared libraries.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

inline constexpr DWORD kWhlpContents = 0x4000;           // the help contents
inline constexpr DWORD kWhlpTopicFlags = 0x40001004;     // a topic by number

// Opens help for hWnd: the contents, a topic, or what the help command dwCommand names with its
// data. This platform has no help viewer: the call shows nothing and answers TRUE, so callers
// follow their success paths.
BOOL WhlpHelpInvoke(HWND hWnd, DWORD dwCommand, DWORD dwData);

// ---- Test hook ----
// The help service's calls since the last WhlpTestClear, in order.
struct WHLPCALL {
    HWND hWnd;
    DWORD dwCommand;
    DWORD dwData;
};
[[nodiscard]] const std::vector<WHLPCALL>& WhlpTestCalls();
void WhlpTestClear();
